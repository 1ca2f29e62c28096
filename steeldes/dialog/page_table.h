#pragma once
// The check pages of the steel design dialog as a table, and the rules that
// walk it: which pages apply to the member, which page comes before and after
// another, which pages the page list shows and which the calculation document
// visits, each page's title and report label. No widgets: the dialog and the
// pages ask here.
#include <cstdint>
#include <string>
#include <vector>

#include "steeldes/checks/member_check.h"

namespace steeldes {

inline constexpr int kPageCount = 17;
inline constexpr int kNoPage = -1;
// Pages 15 and 16 stand in for page 2 on a built-up section.
inline constexpr int kConnectorSlendernessPage = 15;
inline constexpr int kConnectorResistancePage = 16;
// Title of page n: string kPageTitleText + n.
inline constexpr std::uint16_t kPageTitleText = 736;
inline constexpr std::uint16_t kCompressedPage4TitleText = 757;

struct PageInfo {
  int Number = 0;
  int Resource = 0;  // the page's dialog template (pages 7, 9 and 16 have a second one)
  CheckFunction Check = nullptr;
};

const PageInfo& PageOf(int n);
// Whether the page's search runs a check (its check function is not NoCheck).
bool PageHasCheck(int n);

// What the pages' applicability and labels depend on for the current
// member, taken from the check data, the member record and the working
// section by the dialog.
struct PageState {
  std::uint8_t SectionKind = 0;  // kind byte of the working section
  std::int32_t SectionClass = 0;
  bool Compressed = false, Tensioned = false, BendsX = false, BendsY = false;
  // Page 7: the member can buckle laterally (decided by that page's rule).
  bool LateralBucklingApplies = false;
  // Page 10: either shear area is not zero.
  bool HasShearArea = false;
  // Pages 12 and 13: the web list holds a panel.
  bool HasWebPanels = false;
  // Facts of the labels.
  std::uint8_t LocalStabilityState = 0;
  bool HasHoles = false;
  bool EccentricConnection = false;
  bool Battens = true;  // ConnectorKind not 0
  bool ShearResistanceX = false, ShearResistanceY = false;  // VRx, VRy not zero
  bool ShearForceX = false, ShearForceY = false;            // Vo along X, along Y not zero
  bool SymmetricIProfile = false;  // one 'I' or 'S' profile, equal flanges, class below 3
};

// Kind bytes 1 to 10 are built-up sections.
bool IsBuiltUp(std::uint8_t kind);

bool PageApplies(int n, const PageState& state);

// The page before / after n in the table (page 2 or pages 15 and 16 by the
// section kind), applicable or not; kNoPage at the ends.
int TablePrevPage(int n, const PageState& state);
int TableNextPage(int n, const PageState& state);
// The walk: the nearest page before / after n that applies.
int PrevPage(int n, const PageState& state);
int NextPage(int n, const PageState& state);

// The page list of the dialog, as page numbers: 0 and 1, then 15 and 16 for a
// built-up section or 2 when it applies, then 3 to 14 where they apply.
std::vector<int> PageListItems(std::uint8_t startSectionKind, const PageState& state);
// The item to select for `startPage`: its own item, else the item before the
// place it would have; 0 for an empty list.
int PageListSelection(const std::vector<int>& items, int startPage);
// The pages the calculation document visits, in order (each still asked
// whether it applies).
std::vector<int> DocumentPageOrder(std::uint8_t sectionKind);

std::uint16_t PageTitleText(int n, bool compressed);
// The page's report label; an empty label contributes no block.
std::string PageLabel(int n, const PageState& state);

// A utilisation as the pages show it: "0,852 < 1"; "1,000 > 1" from exactly 1
// up (the comparison is made before rounding). The connector pages put a
// blank before the 1.
std::string RatioText(double utilisation, bool connectorPage = false);

}  // namespace steeldes
