#pragma once
// The reactions listing of a supported node: the text file "Reakcje." in
// the working folder with the node's reactions V, H, M computed three times,
// for design loads, for design loads with the long-term parts and for
// characteristic loads with the long-term parts. The node dialog of the
// per-load-case reaction window lists the current load case, the one of the
// envelope window seven extreme combinations of the node's reaction
// envelope. Each listing replaces the file of the previous one.
//
// Whatever happens, the user's DesignLoads and LongTermPart options and
// group sets are the ones of before the listing when it returns: they are
// saved with the task.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "framecalc/model/combination_results.h"

namespace framecalc::analysis {

// Windows drops the trailing dot of "Reakcje.", so the file users know is "Reakcje".
inline constexpr const char* kReactionsFileName = "Reakcje";

// The labels of the three settings, in their order in a group of lines.
inline constexpr const char* kLabelUltimate = "  SGN C";
inline constexpr const char* kLabelUltimateLongTerm = "  SGN D";
inline constexpr const char* kLabelServiceLongTerm = "  SGU C";

// One static analysis of the current load state; true when its results are
// in the model tables and valid.
using TReactionsAnalysis = std::function<bool()>;
// RunStaticAnalysis, failing also for results the user stopped before they
// converged (they would be listed as if they were valid).
[[nodiscard]] bool RunReactionsAnalysis();

// Where and under which task name the listing is written.
struct TReactionsListingTarget {
  std::filesystem::path Folder;  // the working folder (FolderRoboczy)
  std::string TaskName;          // NazwaZadania; a folder in front of it is dropped
  std::filesystem::path File() const { return Folder / kReactionsFileName; }
};
// The options' working folder and the given task name.
TReactionsListingTarget ReactionsListingTarget(const std::string& taskName);

// A reaction in the listing: a blank or "-", one digit, a point, 14 digits,
// "E", the exponent's sign and four digits (23 characters).
std::string ReactionValueText(double x);
// The header line without its line end: "<task>"  wezel: <node>.
std::string ReactionsHeaderLine(const std::string& taskName, int node);

// Keeps DesignLoads, LongTermPart, ActiveGroups and MinFactorGroups as they
// were at construction and puts them back (with the groups' working factors
// recomputed) at Restore() or at destruction, whichever comes first.
class TLoadOptionsGuard {
 public:
  TLoadOptionsGuard();
  ~TLoadOptionsGuard();
  TLoadOptionsGuard(const TLoadOptionsGuard&) = delete;
  TLoadOptionsGuard& operator=(const TLoadOptionsGuard&) = delete;
  void Restore();

 private:
  std::uint8_t designLoads_;
  std::uint8_t longTermPart_;
  std::uint32_t activeGroups_;
  std::uint32_t minFactorGroups_;
  bool restored_ = false;
};

// Sets ActiveGroups and MinFactorGroups from the entry's combination, then
// for each of the three settings sets the options, runs the analysis and
// writes the node's reaction line with its label; then the empty line. False
// at the first analysis that fails (nothing more is written) or when the
// stream fails. The options and sets stay as last set: the caller restores.
[[nodiscard]] bool WriteReactionLines(std::ostream& out, int node, const model::TKombForce& entry,
                                      const TReactionsAnalysis& analysis = RunReactionsAnalysis);

// The listing of the current load case of `node`. True when the whole
// listing was written; a failed analysis ends it (its message shown by the
// analysis), a file that cannot be created or written with an error box.
// After a whole listing the analysis runs once more under the user's
// options, so that the windows again show the results they showed.
[[nodiscard]] bool ExportNodeReactions(int node, const TReactionsListingTarget& target,
                                       const TReactionsAnalysis& analysis = RunReactionsAnalysis);
[[nodiscard]] bool ExportNodeReactions(int node, const std::string& taskName);

// The listing of seven combinations of the node's reaction envelope, in this
// order: largest H (smallest V among equal H), smallest H (smallest V),
// largest V and smallest V (each the variant with the larger |M|, the one
// with the smallest M when equal), largest resultant, largest M and smallest
// M (largest V among equal M). A node without a reaction record: false,
// nothing written and nothing analysed.
[[nodiscard]] bool ExportEnvelopeReactions(int node, const TReactionsListingTarget& target,
                                           const TReactionsAnalysis& analysis = RunReactionsAnalysis);
[[nodiscard]] bool ExportEnvelopeReactions(int node, const std::string& taskName);

// The seven entries of a reaction record that the envelope listing takes,
// in listing order.
std::array<const model::TKombForce*, 7> EnvelopeReactionEntries(const model::TKombReakRec& rec);

}  // namespace framecalc::analysis
