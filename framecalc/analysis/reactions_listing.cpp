/*
 * Lists a node's reactions by changing the load options in the shared model tables, running the
 * static analysis and reading the node's record after each run. ExportNodeReactions does this for
 * the current load case; ExportEnvelopeReactions does it for seven combinations through
 * WriteReactionLines, which also sets the load groups. A TLoadOptionsGuard saves the options
 * before the first change. After a whole listing FinishListing closes the file, restores the
 * options and analyses once more, while an early return restores them through the guard alone.
 */
#include "framecalc/analysis/reactions_listing.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>

#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/cp1250.h"

namespace framecalc::analysis {

namespace {

constexpr const char* kLineEnd = "\r\n";

struct TSetting {
  std::uint8_t DesignLoads;
  std::uint8_t LongTermPart;
  const char* Label;
};
constexpr TSetting kSettings[] = {
    {1, 0, kLabelUltimate},
    {1, 1, kLabelUltimateLongTerm},
    {0, 1, kLabelServiceLongTerm},
};

// The run-time library's input-output error codes that a listing can meet.
constexpr int kIoPathNotFound = 3;
constexpr int kIoAccessDenied = 5;
constexpr int kIoDiskWriteError = 101;

void ShowIoError(int code) {
  kernel::AppMessageBox("I/O error " + std::to_string(code) + ".", kernel::kMbOk | kernel::kMbIconError);
}

// Errors other than a missing path count as access denied, including an errno still at 0, the
// value set before the file is opened.
int CreateErrorCode(int error) {
  return error == ENOENT || error == ENOTDIR ? kIoPathNotFound : kIoAccessDenied;
}

// The listing file, open for writing; an error box when it cannot be.
class TListingFile {
 public:
  explicit TListingFile(const std::filesystem::path& path) {
    errno = 0;
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) ShowIoError(CreateErrorCode(errno));
  }
  bool IsOpen() const { return out_.is_open(); }
  std::ostream& Stream() { return out_; }
  // Closes the file; false (reported) when something could not be written.
  bool Close() {
    out_.close();
    // Stream errors are sticky, so this one test also finds a line that failed long before the
    // close.
    if (out_.fail()) {
      ShowIoError(kIoDiskWriteError);
      return false;
    }
    return true;
  }

 private:
  std::ofstream out_;
};

void WriteReactionLine(std::ostream& out, int node, const char* label) {
  const model::TWezelRec& w = model::Model().Node(node);
  // ReactY goes before ReactX to give the order V, H, M; the values are those of the latest
  // analysis.
  out << ReactionValueText(w.ReactY) << ' ' << ReactionValueText(w.ReactX) << ' ' << ReactionValueText(w.ReactM)
      << label << kLineEnd;
}

void SetOptions(const TSetting& setting) {
  model::TModelTables& m = model::Model();
  m.DesignLoads = setting.DesignLoads;
  m.LongTermPart = setting.LongTermPart;
}

// Ends a listing whose lines are all written: closes the file, puts the
// user's options back and analyses under them again.
bool FinishListing(TListingFile& file, TLoadOptionsGuard& options, const TReactionsAnalysis& analysis) {
  // The options must be back before the last analysis, or the tables would keep results of the
  // last listed setting. That analysis does not affect the return value, which speaks only of the
  // file.
  const bool written = file.Close();
  options.Restore();
  analysis();
  return written;
}

}  // namespace

bool RunReactionsAnalysis() { return RunStaticAnalysis(model::Model()) && StaticResultsValid(); }

TReactionsListingTarget ReactionsListingTarget(const std::string& taskName) {
  return {kernel::Parametry2D().FolderRoboczy, taskName};
}

std::string ReactionValueText(double x) {
  std::string text = kernel::FormatExponent(x, 15, 4);
  // The file uses a point whatever the kernel's decimal separator is. The blank in place of a plus
  // sign keeps the columns aligned: 12.5 is written as 1.25000000000000E+0001 with one blank
  // before it.
  std::replace(text.begin(), text.end(), kernel::kDecimalSeparator, '.');
  if (text.empty() || text[0] != '-') text.insert(text.begin(), ' ');
  return text;
}

std::string ReactionsHeaderLine(const std::string& taskName, int node) {
  const std::string name = std::filesystem::path(taskName).filename().string();
  return "\"" + name + "\"  wezel: " + std::to_string(node);
}

TLoadOptionsGuard::TLoadOptionsGuard() {
  const model::TModelTables& m = model::Model();
  designLoads_ = m.DesignLoads;
  longTermPart_ = m.LongTermPart;
  activeGroups_ = m.ActiveGroups;
  minFactorGroups_ = m.MinFactorGroups;
}

TLoadOptionsGuard::~TLoadOptionsGuard() { Restore(); }

void TLoadOptionsGuard::Restore() {
  // After an explicit Restore the destructor does nothing, so it cannot overwrite options changed
  // in between.
  if (restored_) return;
  restored_ = true;
  model::TModelTables& m = model::Model();
  m.DesignLoads = designLoads_;
  m.LongTermPart = longTermPart_;
  m.ActiveGroups = activeGroups_;
  m.MinFactorGroups = minFactorGroups_;
  // The working factors depend on the fields just put back, so they are recomputed last.
  model::ComputeGroupFactors();
}

bool WriteReactionLines(std::ostream& out, int node, const model::TKombForce& entry,
                        const TReactionsAnalysis& analysis) {
  model::TModelTables& m = model::Model();
  m.ActiveGroups = model::TagToGroupSet(entry.Tag.Groups);
  m.MinFactorGroups = model::TagToGroupSet(entry.Tag.MinFactorGroups);
  for (const TSetting& setting : kSettings) {
    SetOptions(setting);
    if (!analysis()) return false;
    WriteReactionLine(out, node, setting.Label);
  }
  out << kLineEnd;
  // A write error in this or an earlier group shows here and spares the caller the remaining
  // analyses; a full envelope listing takes 7 * 3 of them and a final one, 22 in all.
  return static_cast<bool>(out);
}

bool ExportNodeReactions(int node, const TReactionsListingTarget& target, const TReactionsAnalysis& analysis) {
  TLoadOptionsGuard options;
  // Opening empties the previous listing before the first analysis, so a failed analysis leaves a
  // file with only the lines written so far.
  TListingFile file(target.File());
  if (!file.IsOpen()) return false;
  std::ostream& out = file.Stream();
  out << platform::Utf8ToCp1250(ReactionsHeaderLine(target.TaskName, node)) << kLineEnd;
  for (const TSetting& setting : kSettings) {
    SetOptions(setting);
    if (!analysis()) {
      file.Close();
      return false;
    }
    WriteReactionLine(out, node, setting.Label);
  }
  out << kLineEnd;
  return FinishListing(file, options, analysis);
}

bool ExportNodeReactions(int node, const std::string& taskName) {
  return ExportNodeReactions(node, ReactionsListingTarget(taskName));
}

std::array<const model::TKombForce*, 7> EnvelopeReactionEntries(const model::TKombReakRec& rec) {
  using namespace model;
  // Yields addresses inside the record, not copies, so the record must outlive the result. The
  // comparison is strict: moments of -40 and 25 select a, equal magnitudes select b.
  auto largerAbsM = [](const TKombForce& a, const TKombForce& b) {
    return std::fabs(a.Values[2]) > std::fabs(b.Values[2]) ? &a : &b;
  };
  return {
      &rec.Blocks[kBlockMaxReactX][1],
      &rec.Blocks[kBlockMinReactX][1],
      largerAbsM(rec.Blocks[kBlockMaxReactY][2], rec.Blocks[kBlockMaxReactY][3]),
      largerAbsM(rec.Blocks[kBlockMinReactY][2], rec.Blocks[kBlockMinReactY][3]),
      &rec.MaxResultant,
      &rec.Blocks[kBlockMaxReactM][2],
      &rec.Blocks[kBlockMinReactM][2],
  };
}

bool ExportEnvelopeReactions(int node, const TReactionsListingTarget& target,
                             const TReactionsAnalysis& analysis) {
  const model::TKombReak& records = model::CombinationArrays().Reak;
  const auto rec = std::find_if(records.begin(), records.end(),
                                [node](const model::TKombReakRec& r) { return r.Node == node; });
  // Returns before the file is opened, so the previous listing stays as it was.
  if (rec == records.end()) return false;
  // The record is copied: the analyses must not reach it through the table.
  const model::TKombReakRec record = *rec;

  TLoadOptionsGuard options;
  TListingFile file(target.File());
  if (!file.IsOpen()) return false;
  std::ostream& out = file.Stream();
  out << platform::Utf8ToCp1250(ReactionsHeaderLine(target.TaskName, node)) << kLineEnd;
  for (const model::TKombForce* entry : EnvelopeReactionEntries(record)) {
    // False means a failed analysis or a failed write; in the second case Close shows the error
    // box.
    if (!WriteReactionLines(out, node, *entry, analysis)) {
      file.Close();
      return false;
    }
  }
  return FinishListing(file, options, analysis);
}

bool ExportEnvelopeReactions(int node, const std::string& taskName) {
  return ExportEnvelopeReactions(node, ReactionsListingTarget(taskName));
}

}  // namespace framecalc::analysis
