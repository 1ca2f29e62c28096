#pragma once
// The design form's page tree without a window: the fifteen pages with
// their node texts and parents, which of them a bar's section keeps, the
// tree index each kept page gets (its tag, the check number of the
// utilisation record), and the colour of the governing check's node.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "timbdes/checks/design_state.h"

namespace timbdes {

using designmodule::TZadanie;

enum TPageIndex : int {
  kTabCechyPrzek = 0,
  kTabSilyPrzek,
  kTabOslabienia,
  kTabPodciecia,
  kTabDlugosciW,
  kTabSGN,
  kTabOsiowa,
  kTabZginanie,
  kTabZginanieZloz,
  kTabScinanie,
  kTabSkrecanie,
  kTabPrzewiazki,
  kTabSGU,
  kTabWezelA,
  kTabWezelB,
};
inline constexpr int kPageCount = 15;

struct TPageNode {
  const char* Name;  // the page's name
  const char* Text;  // the node's text
  int Parent;        // page index of the parent node, -1 at the root
};
extern const std::array<TPageNode, kPageCount> kPageNodes;

// The pages a section keeps, in tree order, and each page's tag: its index
// in the shortened tree, -1 for a page whose node was removed.
struct TPageArrangement {
  std::vector<int> Tree;
  std::array<int, kPageCount> Tags{};
  bool Has(int page) const { return Tags[static_cast<std::size_t>(page)] >= 0; }
};

// The arrangement for a section of `kind` whose first profile has shape
// `firstShape` (' ' without one).
TPageArrangement ArrangePages(std::uint8_t kind, char firstShape);
// The same read off the bar's section at its start (kind 0, no shape
// without one).
TPageArrangement ArrangePagesFor(const TZadanie& task, int barIndex);

// The checks' view of the tags.
TPageTags PageTagsOf(const TPageArrangement& arrangement);

// The tree index to select after arranging: the remembered one, or the
// last node when the tree is now shorter.
int SelectedAfterArrange(int remembered, const TPageArrangement& arrangement);

// What the batten, connector and notch controls show for a section kind.
struct TKindControls {
  bool BattenSpacing = false;    // BevelL1, SLabelL1, LabelL1, El1: kinds 21..24
  bool BattenThickness = false;  // LabelT1, LabelT2, Et_przew: kinds 23, 24
  bool Connectors = false;       // GroupBoxLacznikiZloz: kinds 15..18
};
TKindControls KindControlsOf(std::uint8_t kind);

// The colour of a tree node as the form draws it: a node whose text holds
// "." is the governing check's; the number before its last two characters
// gives red from 100 up and blue below (their light twins when the node is
// selected). Other nodes: `ordinary`.
framecalc::kernel::TColor NodeTextColour(std::string_view text, bool selected,
                                         framecalc::kernel::TColor ordinary);
inline constexpr framecalc::kernel::TColor kLightRed = 0xB0B0FF;
inline constexpr framecalc::kernel::TColor kLightBlue = 0xFFB0B0;

}  // namespace timbdes
