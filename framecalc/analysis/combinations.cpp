/*
 * Expands the load-combination criteria into sets of load groups and evaluates the admissible
 * ones. A run prepares the model, saves the user's sets, checks the criteria against the group
 * relations and then walks them by recursion: one letter from each Always term, one from each
 * Optional term, then the subsets of the optional letters. A candidate reaches the evaluator
 * through the model's ActiveGroups and MinFactorGroups rather than as arguments, so both are saved
 * before the walk and FinishCombinations decides whether they come back. Errors and stop requests
 * travel as flags, which the recursive steps test after their calls.
 */
#include "framecalc/analysis/combinations.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "framecalc/analysis/band_matrix.h"
#include "framecalc/analysis/envelopes.h"
#include "framecalc/analysis/model_preparation.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"

namespace framecalc::analysis {

using model::Model;
using model::TModelTables;

namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

std::string Trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Caps only from above. Callers cap after each multiplication, so the factors stay at or below
// about 2^31 and the int64 product cannot overflow.
std::int64_t Saturated(std::int64_t v) { return std::min(v, kInt32Max); }

// From n = 31 on the result stays at 2^31, one above the cap, which avoids an oversized shift and
// still saturates once it is multiplied and capped.
std::int64_t Power2(int n) { return n >= 31 ? kInt32Max + 1 : std::int64_t{1} << n; }

// The state of one run, owned by RunCombinations and handed to its steps.
struct TRun {
  // The normalised texts of the criterion being walked. The recursive steps hold positions into
  // them, so they must not change during a walk.
  std::string Always;
  std::string Optional;
  std::string Chosen;  // the chosen optional letters
  // How many letters of Chosen each candidate of the current CombineSubsets pass takes, from 1 to
  // Chosen.size().
  std::size_t SubsetSize = 0;
  std::int64_t Counter = 0;  // LicznikKombinacji
  bool Error = false;
  // A candidate's solution failed: its sets stay active for the user to
  // see.
  bool CandidateFailed = false;
  // True once the two saved sets below hold the user's values. Restoring them earlier would
  // overwrite the model with zeros.
  bool SetsSaved = false;
  std::uint32_t SavedActive = 0;
  std::uint32_t SavedMinimum = 0;
  // From the run's first evaluation to its end.
  std::optional<TCombinationEvaluation> Evaluation;
};

// The two reasons to unwind: an error of this run, or the solver's shared stop flag.
bool Stopped(const TRun& run) { return run.Error || SolverState().PrzerwanieObliczen; }

void ShowBadCriterion(TRun& run) {
  run.Error = true;
  kernel::ShowMessageBox(kernel::ResText2(kTextCombinationsCaption), kernel::ResText(kTextBadCombination),
                         kernel::kMbOk | kernel::kMbIconError);
}

// Does nothing while there is no progress window, so the steps need not check for one.
void SetProgress(int id, const std::string& text) {
  if (SolverState().StanObliczen) SolverState().StanObliczen->SetItemText(id, text);
}

// After an evaluated candidate: a pending stop request is confirmed or
// withdrawn.
void AskStop() {
  TSolverState& s = SolverState();
  if (!s.PrzerwanieObliczen) return;
  s.PrzerwanieObliczen =
      kernel::ShowMessageBox(kernel::ResText2(kTextCombinationsCaption), kernel::ResText(kTextStopCombinations),
                             kernel::kMbYesNo | kernel::kMbIconQuestion) == kernel::kIdYes;
}

// Whether `letter` names a permanent group with two factors, taken a
// second time at its lower factor.
bool HasLowerFactor(char letter) {
  const TModelTables& m = Model();
  if (m.DesignLoads == 0) return false;
  for (int i = 1; i <= m.GroupCount; ++i) {
    const model::TGrupaObcRec& g = m.Group(i);
    if (g.Letter == letter) return kernel::FloatSign(g.GammaMax - g.GammaMin) != 0 && g.Kind == model::kGroupPermanent;
  }
  return false;
}

// The second test rejects a candidate in which a group marked for its lower factor is absent. With
// A marked and C chosen alone, the set {C} was already met in the pass where A was not marked, so
// it is not solved twice.
bool Admissible(std::uint32_t set) {
  const TModelTables& m = Model();
  return model::IsCombinationAllowed(set) && (m.MinFactorGroups & ~set) == 0;
}

// Holds the replacement evaluator for the whole process; while it is empty, Evaluate falls back on
// EvaluateCombination.
TCombinationEvaluator& Evaluator() {
  static TCombinationEvaluator e;
  return e;
}

// A failure sets both flags: Error ends the walk, and CandidateFailed tells FinishCombinations to
// leave the failing sets in the model.
void Evaluate(TRun& run) {
  const bool solved = Evaluator() ? Evaluator()() : EvaluateCombination(*run.Evaluation);
  if (!solved) run.Error = run.CandidateFailed = true;
}

// Walks the subsets of SubsetSize letters in ascending positions, so no choice of positions
// repeats. i and j count from 1, and depth is the number of letters taken including the current
// one. For Chosen "ABC" and size 2 the candidates are AB, AC and BC; starting from C finds no
// second letter and yields nothing.
void CombineSubsets(TRun& run, std::uint32_t set, std::size_t i, std::size_t depth) {
  TModelTables& m = Model();
  for (std::size_t j = i; j <= run.Chosen.size(); ++j) {
    if (!ContinueCalculation(kTextStopCombinations, kTextCombinationsCaption)) return;
    const std::uint32_t with = set | model::GroupLetterBit(run.Chosen[j - 1]);
    if (depth < run.SubsetSize) {
      CombineSubsets(run, with, j + 1, depth + 1);
    } else {
      m.ActiveGroups = with;
      const bool admissible = Admissible(with);
      // Inadmissible candidates are counted too, because the estimate shown beside the counter
      // does not take the relations into account.
      ++run.Counter;
      SetProgress(kProgressItem, std::to_string(run.Counter));
      if (m.SecondOrder != 0) {
        SetProgress(kProgressIteration, "0");
        SetProgress(kProgressAccuracy, "");
      }
      if (admissible) Evaluate(run);
      AskStop();
    }
    if (Stopped(run)) return;
  }
}

// Takes one alternative from each optional term, collecting the letters, and past the last term
// runs the subsets of every size from 1 up. The empty subset is left out because CombineAlwaysPart
// has already evaluated the bare set. An empty optional text gives no letters and so no
// candidates.
void CombineOptionalPart(TRun& run, std::uint32_t set, std::size_t p, const std::string& letters) {
  TModelTables& m = Model();
  if (p >= run.Optional.size()) {
    run.Chosen = letters;
    for (std::size_t k = 1; k <= letters.size(); ++k) {
      run.SubsetSize = k;
      run.Chosen = letters;
      CombineSubsets(run, set, 1, 1);
      if (Stopped(run)) return;
    }
    return;
  }
  TCriterionAlternative alt;
  for (std::size_t q = p;;) {
    if (!ParseCriterionAlternative(run.Optional, q, m.UsedGroups, alt)) {
      ShowBadCriterion(run);
      return;
    }
    const std::size_t nextTerm = alt.NextTerm;
    std::string more = letters + alt.Letter;
    // Letters beyond the limit are dropped, but the remaining terms are still parsed, so a syntax
    // error in them is still reported.
    if (more.size() > kMaxChosenLetters) more.resize(kMaxChosenLetters);
    CombineOptionalPart(run, set, nextTerm, more);
    if (!Stopped(run) && HasLowerFactor(alt.Letter)) {
      // The rest of the walk is repeated with this group at its lower factor. Marks made by outer
      // levels stay set, so two such groups A and B go through all four pairings of their factors.
      m.MinFactorGroups |= model::GroupLetterBit(alt.Letter);
      CombineOptionalPart(run, set, nextTerm, more);
      // After an error the mark stays, since it belongs to the failing candidate that the user is
      // to see.
      if (!run.Error) m.MinFactorGroups &= ~model::GroupLetterBit(alt.Letter);
    }
    if (Stopped(run) || alt.TermEnds) return;
    q = alt.Next;
  }
}

// Takes one alternative from each Always term and adds its bit to the set. Past the last term the
// set is evaluated alone first and then extended by the optional part. An empty text reaches that
// point at once with the empty set.
void CombineAlwaysPart(TRun& run, std::uint32_t set, std::size_t p) {
  TModelTables& m = Model();
  if (p >= run.Always.size()) {
    ++run.Counter;
    SetProgress(kProgressItem, kernel::FloatToText(8, 0, static_cast<double>(run.Counter)));
    m.ActiveGroups = set;
    if (Admissible(set)) {
      Evaluate(run);
    } else if (!run.Always.empty()) {
      // A set made of Always letters alone must be allowed by the relations, so a single forbidden
      // choice ends the run: with "A/B+C", B and C excluding each other is enough. With an empty
      // Always text the set is merely skipped.
      ShowBadCriterion(run);
    }
    AskStop();
    if (!Stopped(run)) CombineOptionalPart(run, set, 0, {});
    return;
  }
  TCriterionAlternative alt;
  for (std::size_t q = p;;) {
    if (!ParseCriterionAlternative(run.Always, q, m.UsedGroups, alt)) {
      ShowBadCriterion(run);
      return;
    }
    const std::size_t nextTerm = alt.NextTerm;
    const std::uint32_t with = set | model::GroupLetterBit(alt.Letter);
    CombineAlwaysPart(run, with, nextTerm);
    if (!Stopped(run) && HasLowerFactor(alt.Letter)) {
      m.MinFactorGroups |= model::GroupLetterBit(alt.Letter);
      CombineAlwaysPart(run, with, nextTerm);
      if (!run.Error) m.MinFactorGroups &= ~model::GroupLetterBit(alt.Letter);
    }
    if (Stopped(run) || alt.TermEnds) return;
    q = alt.Next;
  }
}

// The common end of a run once the sets have been saved, whether it succeeded, failed or was
// stopped. The sets are settled before the change message is posted, and a stop takes precedence
// over an error in the flag that is sent.
void FinishCombinations(TRun& run) {
  TModelTables& m = Model();
  TSolverState& s = SolverState();
  model::FreeBarResults(m.BarRecordCount);
  run.Evaluation.reset();
  // Any other error (the result tables, a wrong criterion) has no failing
  // sets to show: the user's sets come back.
  if (!run.Error || !run.CandidateFailed) {
    m.ActiveGroups = run.SavedActive;
    m.MinFactorGroups = run.SavedMinimum;
  }
  AnalysisHost().RestoreCursor();
  const std::uint32_t flag = s.PrzerwanieObliczen
                                 ? kernel::kChangeCombinationsStopped
                                 : (run.Error ? kernel::kChangeAnalysisFailed : kernel::kChangeCombinationsEnded);
  AnalysisHost().PostModelChanged(0, flag);
  FreeElementMatrices();
}

// The first criterion takes part even when blank, so a run has at least one criterion to walk; the
// others need some text.
bool TakesPart(int number, const model::LogKombRec& c) {
  return number == 1 || !Trimmed(c.Always).empty() || !Trimmed(c.Optional).empty();
}

}  // namespace

// For "A/B+C/D/E" the "+" closes the first term with 2 and the return multiplies in the last
// term's 3, giving 6.
std::int32_t CountAlternatives(const std::string& text) {
  std::int64_t product = 1;
  std::int64_t alternatives = 1;
  for (char ch : text) {
    if (ch == '/') ++alternatives;
    if (ch == '+') {
      product = Saturated(product * alternatives);
      alternatives = 1;
    }
  }
  return static_cast<std::int32_t>(Saturated(product * alternatives));
}

std::uint8_t CountTerms(const std::string& text) {
  if (Trimmed(text).empty()) return 0;
  return static_cast<std::uint8_t>(std::min<std::size_t>(std::count(text.begin(), text.end(), '+') + 1, 255));
}

// For Optional "A/B+C" and no Always text: 2 alternatives times (2^2 - 1) subsets gives 6, plus
// the bare set gives 7. Each named permanent group with two factors then doubles the result. That
// can exceed the real count: Optional "A" with two factors is estimated at 4, while the walk
// counts 3.
std::int32_t EstimateCombinations(const model::LogKombRec& criterion) {
  const TModelTables& m = Model();
  int lower = 0;
  if (m.DesignLoads != 0) {
    for (int i = 1; i <= m.GroupCount; ++i) {
      const model::TGrupaObcRec& g = m.Group(i);
      const bool named = criterion.Always.find(g.Letter) != std::string::npos ||
                         criterion.Optional.find(g.Letter) != std::string::npos;
      if (named && kernel::FloatSign(g.GammaMax - g.GammaMin) != 0 && g.Kind == model::kGroupPermanent) ++lower;
    }
  }
  const std::int64_t c = Saturated(CountAlternatives(criterion.Optional) * (Power2(CountTerms(criterion.Optional)) - 1));
  std::int64_t result = Saturated((c + 1) * CountAlternatives(criterion.Always));
  result = Saturated(result * Power2(lower));
  return static_cast<std::int32_t>(result);
}

std::string NormaliseCriterionText(const std::string& text) {
  std::string out;
  // The cut comes before the blanks are dropped, so blanks use up part of the length.
  for (char ch : text.substr(0, kCriterionTextLength)) {
    if (ch == ' ') continue;
    out += ch == ',' ? '.' : ch;
  }
  return out;
}

// In "A/B+C" at p = 0, r is 4 and s is 2, so the letter is A, Next is 2 and NextTerm is 4. At p =
// 2 both distances are 2: B ends its term and Next is 4. On the last term NextTerm lands one past
// the end, which the walkers take as finished.
bool ParseCriterionAlternative(const std::string& text, std::size_t p, std::uint32_t usedGroups,
                               TCriterionAlternative& alternative) {
  // Distances from p as the run counts them: r to the "+" (or one past the
  // end), s to the "/" when it comes before the "+".
  const std::size_t n = text.size();
  const std::size_t plus = text.find('+', p);
  const std::size_t r = plus == std::string::npos ? n - p + 1 : plus - p + 1;
  const std::size_t slash = text.find('/', p);
  std::size_t s = slash == std::string::npos ? r : slash - p + 1;
  if (s > r) s = r;
  // A distance of 2 means exactly one character before the separator. This also refuses an empty
  // alternative and a position at the end of the text, so reading text[p] below stays within
  // bounds.
  if (s != 2) return false;
  const char letter = text[p];
  if (!model::GroupSetHas(usedGroups, letter)) return false;
  alternative.Letter = letter;
  alternative.TermEnds = s == r;
  alternative.NextTerm = p + r;
  alternative.Next = p + (alternative.TermEnds ? r : s);
  return true;
}

bool CheckCriterionText(const std::string& text, std::uint32_t usedGroups) {
  if (text.size() > kCriterionTextLength) return false;
  const std::string t = NormaliseCriterionText(text);
  // As the run walks it: after a "/" another alternative must follow, even
  // at the end of the text; after a "+" the end of the text is the end.
  TCriterionAlternative alt;
  // Starting as if a term had just ended lets an empty text pass without entering the loop.
  alt.TermEnds = true;
  for (std::size_t p = 0; p < t.size() || !alt.TermEnds; p = alt.Next) {
    if (!ParseCriterionAlternative(t, p, usedGroups, alt)) return false;
  }
  return true;
}

TCombinationEvaluator SetCombinationEvaluator(TCombinationEvaluator evaluator) {
  TCombinationEvaluator old = std::move(Evaluator());
  Evaluator() = std::move(evaluator);
  return old;
}

bool CheckCriterionText(const std::string& text) { return CheckCriterionText(text, Model().UsedGroups); }

namespace {

// Runs the steps in a fixed order: guard, preparation, saving of the sets, result tables, check of
// the criteria, walk. Until the sets are saved a failure returns directly; afterwards it must go
// through FinishCombinations.
bool RunCombinationsGuarded(TRun& run, const TCombinationOptions& options) {
  TAnalysisGuard guard;
  if (!guard.Acquired()) return false;
  TModelTables& m = Model();
  TSolverState& s = SolverState();
  TAnalysisHost& host = AnalysisHost();

  EmergencySaveBeforeRun(host);
  s.PrzerwanieObliczen = false;
  s.WymiarUkladu = FrameExtent();
  if (m.SecondOrder != 0) AllocateElementMatrices();
  m.ResultsValid = 0;
  host.ShowWaitCursor();

  if (!PrepareAnalysisModel()) {
    host.PostModelChanged(0, kernel::kChangeAnalysisFailed);
    host.RestoreCursor();
    return false;
  }

  bool anyCriterion = false;
  for (const model::LogKombRec& c : m.CombinationCriteria) anyCriterion |= !c.Always.empty() || !c.Optional.empty();
  // With all texts empty, the letters from GroupLettersText become the first criterion's optional
  // part. This is written into the model and remains there after the run.
  if (!anyCriterion) m.CombinationCriteria[0].Optional = model::GroupLettersText();

  run.SavedActive = m.ActiveGroups;
  run.SavedMinimum = m.MinFactorGroups;
  run.SetsSaved = true;
  // The walk builds its own lower-factor marks from none; a leftover mark would make Admissible
  // reject every set without that group.
  m.MinFactorGroups = 0;

  model::FreeBarResults(m.BarRecordCount);
  s.MacierzUkladu.CopyFrom(s.MacierzRobocza);
  run.Evaluation.emplace(options);

  if (!model::InitCombinationResults(m.UsedGroups)) {
    run.Error = true;
    FinishCombinations(run);
    FreeMatrixRows();
    return false;
  }

  std::int64_t estimate = 0;
  for (int i = 0; i < model::kCombinationCriteriaCount; ++i) {
    const model::LogKombRec& c = m.CombinationCriteria[static_cast<std::size_t>(i)];
    if (TakesPart(i + 1, c)) estimate = Saturated(estimate + EstimateCombinations(c));
  }
  s.StanObliczen = host.CreateProgress(m.SecondOrder != 0 ? "Komb_II" : "Komb_I");
  SetProgress(kProgressTotal, "/ (" + kernel::FloatToText(8, 0, static_cast<double>(estimate)) + ")");
  run.Counter = 0;
  host.DisableActiveWindow();

  // Undoes the window changes made above, then finishes the run. It returns false so that callers
  // can write return fail().
  auto fail = [&] {
    host.EnableActiveWindow();
    s.StanObliczen.reset();
    FinishCombinations(run);
    FreeMatrixRows();
    return false;
  };

  // All criteria are checked before the first candidate is solved: a group whose relation to
  // itself is kRelationAlways must be named in one of the texts, and no group may stand in both.
  // Syntax is checked only during the walk.
  for (int i = 0; i < model::kCombinationCriteriaCount; ++i) {
    const model::LogKombRec& c = m.CombinationCriteria[static_cast<std::size_t>(i)];
    if (!TakesPart(i + 1, c)) continue;
    const std::string always = NormaliseCriterionText(c.Always);
    const std::string optional = NormaliseCriterionText(c.Optional);
    for (int g = 1; g <= m.GroupCount; ++g) {
      const char letter = m.Group(g).Letter;
      const bool inAlways = always.find(letter) != std::string::npos;
      const bool inOptional = optional.find(letter) != std::string::npos;
      if ((m.Relation(g, g) == model::kRelationAlways && !inAlways && !inOptional) || (inAlways && inOptional)) {
        ShowBadCriterion(run);
        return fail();
      }
    }
  }

  for (int i = 0; i < model::kCombinationCriteriaCount; ++i) {
    const model::LogKombRec& c = m.CombinationCriteria[static_cast<std::size_t>(i)];
    if (!TakesPart(i + 1, c)) continue;
    run.Always = NormaliseCriterionText(c.Always);
    run.Optional = NormaliseCriterionText(c.Optional);
    CombineAlwaysPart(run, 0, 0);
    if (Stopped(run)) return fail();
  }

  host.EnableActiveWindow();
  s.StanObliczen.reset();
  // Set before FinishCombinations posts the end of the run, so that whoever handles the message
  // finds the results marked valid.
  m.CombinationResultsValid = 1;
  model::TaskState().TaskSaved = 0;
  FinishCombinations(run);
  FreeMatrixRows();
  FreeSubBarLoads();
  return true;
}

}  // namespace

bool RunCombinations(model::TModelTables& tables, const TCombinationOptions& options) {
  const model::TModelInUse inUse(tables);
  // Declared outside the try block so that the handler can still read the saved sets. The analysis
  // guard, local to the guarded function, has already been released when the handler runs.
  TRun run;
  try {
    return RunCombinationsGuarded(run, options);
  } catch (const std::logic_error&) {
    // A model that breaks the tables' bounds ends the run, not the program;
    // the user's sets come back.
    if (run.SetsSaved) {
      run.Error = true;
      // Cleared so that FinishCombinations restores the user's sets even if a candidate had failed
      // before the exception.
      run.CandidateFailed = false;
      FinishCombinations(run);
    }
    EndRunAfterRangeError(!run.SetsSaved);
    return false;
  }
}

}  // namespace framecalc::analysis
