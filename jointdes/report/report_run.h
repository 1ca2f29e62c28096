#pragma once
// What one program's connection reports keep between renders, held by the
// main dialog that builds them: the report build (a preview renders the
// same report again at every change of scale or language, and what a kind
// prints once per node is decided once per build, not per render), the
// gusset plate's last decision, the flags the gusset dialogs set, and where
// the task name comes from.
#include <cstdint>
#include <functional>
#include <string>


namespace jointdes {
class TPolacz0;
struct ConnectionNode;
struct KindContext;
}  // namespace jointdes

namespace jointdes::report {

// What a gusset report prints of the node's plate besides the bar's own
// welds: the plate-to-chord joints and the drawing of the node.
struct GussetReportParts {
  bool Joints = false;
  bool Drawing = false;
};

// The next report draws the plate and repeats the chord checks once the
// dialog has changed anything.
struct GussetReportPending {
  bool Drawing = false;
  bool Chords = false;
};

// Where the program keeps the task name that came with the design command.
using TaskNameSource = std::function<std::string()>;

struct ReportRun {
  std::uint32_t Build = 0;
  TaskNameSource TaskName;
  // The node the next report is of, set by the dialog before it builds; not owned.
  const ConnectionNode* Node = nullptr;
  // The kind context the end, cleat and stiffener writers read, set with the
  // node; not owned.
  KindContext* Kinds = nullptr;
  // Set by the gusset dialogs and the main dialog; the next gusset report
  // takes them.
  GussetReportPending GussetPending;
  // The gusset decision of the last build, for the renders of that build.
  struct GussetDecision {
    bool Valid = false;
    std::uint32_t Build = 0;
    const TPolacz0* Connection = nullptr;
    GussetReportParts Parts;
  } LastGusset;

  // A preview starts a build before it opens.
  std::uint32_t BeginBuild() { return ++Build; }
};

// Fills the text with the writer of the connection's kind; false (the text
// unchanged) for a kind without a report writer, or for a writer that needs
// the kind context when the run has none.
bool WriteKindReport(std::string& text, TPolacz0& connection, ReportRun& run);

}  // namespace jointdes::report
