#pragma once
// The eleven check panels of the 1984-code design dialog, free of widgets:
// their templates, which of them apply to the bar, the list the panel combo
// shows, the neighbours of "< Wstecz" and "Dalej >", and the colour rule of
// their result texts.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace concdesold {

inline constexpr int kPanelCount = 11;
inline constexpr int kMainReinforcementPanel = 2;
inline constexpr int kCapacityPanel = 5;
inline constexpr int kObliqueSectionPanel = 7;
inline constexpr int kCracksPanel = 8;
inline constexpr int kDeflectionsPanel = 9;
inline constexpr int kDrawingPanel = 10;
inline constexpr std::uint16_t kPanelTitleBase = 831;  // 831 + index

struct PanelInfo84 {
  int Template = 0;        // dialog resource of the panel
  bool HasSearch = false;  // a search of its own for "Wy&szukaj"
};

// Index 0 to 10; any other index has no entry.
std::optional<PanelInfo84> PanelInfo84Of(int index);

// What the panels' applicability reads of the section state, the record
// and the section at end A.
struct PanelFacts84 {
  bool Compressed = false;
  bool Tensioned = false;
  bool Bent1 = false;  // largest in-plane moment not 0
  bool Bent2 = false;  // largest out-of-plane moment not 0
  bool Slender1 = false;
  bool Slender2 = false;
  double Eta1 = 1;
  double Eta2 = 1;
  bool BarsInSection = false;   // the bar collection holds bars
  bool RecordHasGroups = false; // the design record holds bar groups
  double RatioSum = 0;          // initial µa + µac of the options
  double MainBarArea = 0;       // cm², the main bars of the section
  char ShapeAtA = 'B';          // shape letter of the first profile at end A
};

bool PanelApplies84(int index, const PanelFacts84& facts);
// Panels 0, 1 and 2 always, 3 to 10 when they apply, in index order.
std::vector<int> ListedPanels84(const PanelFacts84& facts);
// The combo line to select for the current panel: its own line, or the last
// line when the panel is not listed.
int ComboLineOf(const std::vector<int>& listed, int current);
// The panel a design opens with: the one asked for, listed or not; an index
// outside 0..10 gives 0.
int OpeningPanel(int asked);
std::optional<int> PreviousPanel84(int index, const PanelFacts84& facts);
std::optional<int> NextPanel84(int index, const PanelFacts84& facts);

// The member view is repainted when these panels are left: by the combo,
// by "< Wstecz" and by "Dalej >".
enum class PanelStep { Combo, Back, Next };
bool RepaintViewWhenLeaving(int panel, PanelStep step);

// The diagram the member view shows on a panel: panels 6 and 7 always
// shear (kind 1), the others the view's kind.
int DiagramKindOnPanel(int kind, int panel);

struct TextColour84 {
  std::uint8_t R = 0, G = 0, B = 0;
  bool operator==(const TextColour84&) const = default;
};
// Tags above 400: red when the text holds ">" or "!", dark blue otherwise;
// other tags keep their colour.
std::optional<TextColour84> PanelTextColour(int tag, std::string_view text);
// Statics tagged 401 to 499 are bold.
bool PanelTextBold(int tag);

}  // namespace concdesold
