#pragma once
// Load combinations: every criterion ("Zawsze" groups and "Ewentualnie"
// groups) is expanded into candidate group sets, each candidate is checked
// against the group relation table, and every admissible one is solved and
// merged into the combination envelopes (envelopes.h).
//
// Criterion syntax: terms separated by "+", a term is one or more
// alternatives separated by "/", an alternative is exactly one letter of an
// existing group; blanks are ignored. The run's parser is the only rule: the
// criteria dialog checks a text with CheckCriterionText, so a text that the
// dialog accepts is one that the run expands.
#include <cstdint>
#include <functional>
#include <string>

#include "framecalc/analysis/envelopes.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {

inline constexpr std::uint16_t kTextBadCombination = 273;      // "Zła specyfikacja kombinacji. "
inline constexpr std::uint16_t kTextStopCombinations = 278;    // "Przerwać kombinacje ?"
inline constexpr std::uint16_t kTextCombinationsCaption = 280;  // "KOMBINATORYKA"


// The working length of a criterion text; longer texts are cut.
inline constexpr std::size_t kCriterionTextLength = 100;
// Letters collected from the optional terms.
inline constexpr std::size_t kMaxChosenLetters = 24;

// The product over the "+"-terms of the number of alternatives; 1 for an
// empty text.
std::int32_t CountAlternatives(const std::string& text);
// The number of "+" plus 1 when the trimmed text is not empty, else 0.
std::uint8_t CountTerms(const std::string& text);
// The estimated number of candidates of a criterion (its texts as stored),
// saturated at the largest int32.
std::int32_t EstimateCombinations(const model::LogKombRec& criterion);

// A criterion text as the run reads it: cut to kCriterionTextLength, blanks
// removed, "," turned into "." (which no rule accepts).
std::string NormaliseCriterionText(const std::string& text);

// Reads the alternative at position p (characters already consumed) of a
// normalised text. Next is where the following alternative of the same term
// starts (the next term's start when TermEnds), NextTerm where the next term
// starts (past the end when there is none); false when the alternative is
// not a single letter of `usedGroups`.
struct TCriterionAlternative {
  char Letter = 0;
  std::size_t Next = 0;
  std::size_t NextTerm = 0;
  bool TermEnds = false;
};
[[nodiscard]] bool ParseCriterionAlternative(const std::string& text, std::size_t p, std::uint32_t usedGroups,
                                             TCriterionAlternative& alternative);

// The syntax rule of a criterion text for the criteria dialog: true when
// the run can expand it (empty is correct). A text longer than the working
// length is refused, since the run would cut it. Letters must be upper case.
bool CheckCriterionText(const std::string& text, std::uint32_t usedGroups);
// With the model's GrupyUzyte.
bool CheckCriterionText(const std::string& text);

// How a candidate is evaluated: EvaluateCombination, unless a test follows
// the candidates with an evaluator of its own (nullptr restores it).
// Returns the previous one. The evaluator returns false when the candidate
// failed.
using TCombinationEvaluator = std::function<bool()>;
TCombinationEvaluator SetCombinationEvaluator(TCombinationEvaluator evaluator);

// Forms and solves every admissible combination and fills the envelopes.
// True: every criterion was expanded, CombinationResultsValid is set. False:
// an error was shown, or the user stopped the run. Runs on `tables` (the
// windows pass model::Model()), on the paths `options` choose.
[[nodiscard]] bool RunCombinations(model::TModelTables& tables, const TCombinationOptions& options = {});

}  // namespace framecalc::analysis
