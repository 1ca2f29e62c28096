#pragma once
// The check panels of the design dialog, free of widgets: their table,
// which of them apply to the section under the cursor, the neighbours that
// "< Wstecz" and "Dalej >" step to, the panels the report visits and the
// colour rule of their result texts.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace rcdesign {
struct SectionStateRec;
}

namespace concdes {

inline constexpr int kPanelCount = 12;
inline constexpr int kDrawingPanel = 11;
inline constexpr int kMainReinforcementPanel = 2;
inline constexpr int kCapacityPanel = 5;
inline constexpr int kStirrupPanel = 6;
inline constexpr std::uint16_t kPanelTitleBase = 831;  // 831 + index

struct PanelInfo {
  int Template = 0;       // dialog resource of the panel
  bool HasSearch = false; // a search routine of its own for "Wy&szukaj"
};

// Index 0 to 11; any other index has no entry.
std::optional<PanelInfo> PanelInfoOf(int index);

// What applicability reads of the section under the cursor.
struct PanelFacts {
  bool Compressed = false;
  bool Tensioned = false;
  bool HasM1 = false;
  bool HasM2 = false;
  double Eta1 = 1;
  double Eta2 = 1;
  double As1 = 0;  // cm², bars of the current section
  double As2 = 0;
  char Shape = 'B';  // shape letter of the first profile at the bar's start
};

PanelFacts FactsOf(const rcdesign::SectionStateRec& state, char shape);

bool PanelApplies(int index, const PanelFacts& facts);
// Panels 0 and 1 always, the others when they apply, in index order.
std::vector<int> ListedPanels(const PanelFacts& facts);
std::optional<int> PreviousApplicablePanel(int index, const PanelFacts& facts);
std::optional<int> NextApplicablePanel(int index, const PanelFacts& facts);
// 0 to 10; the stirrup panel only with stirrups; the drawing panel never.
std::vector<int> ReportPanels(bool stirrupsOn);
// Envelope mode and its check box count on these panels only.
bool EnvelopePanel(int index);
// Help context a shown panel leaves on the dialog.
int PanelHelpContext(int index);

struct PanelTextColour {
  std::uint8_t R = 0, G = 0, B = 0;
  bool operator==(const PanelTextColour&) const = default;
};
// Tags 401 to 499: red when the text holds ">" or "!", dark blue otherwise;
// 501 to 599 the other way round; every other tag keeps its colour.
std::optional<PanelTextColour> ResultColour(int tag, std::string_view text);
bool ResultBold(int tag);

}  // namespace concdes
