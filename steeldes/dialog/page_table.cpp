/*
 * Holds the page table and answers questions about it from a PageState that the caller fills;
 * nothing here keeps state of its own. PageApplies is the central rule: the walks step through the
 * raw table order and skip the pages it rejects, and the page list filters by it. Labels and
 * titles are worked out separately, without asking whether the page applies.
 */
#include "steeldes/dialog/page_table.h"

#include <algorithm>
#include <array>

#include "framecalc/kernel/float_text.h"

namespace steeldes {
namespace {

// PageOf indexes this array by page number, so each row must stand at the position its Number
// gives.
const std::array<PageInfo, kPageCount> kPages = {{
    {0, 7100, &NoCheck},
    {1, 7110, &SectionStressCheck},
    {2, 7120, &LocalStabilityCheck},
    {3, 7133, &HoleCheck},
    {4, 7140, &TensionCheck},
    {5, 7150, &NoCheck},
    {6, 7160, &CompressionCheck},
    {7, 7170, &NoCheck},
    {8, 7180, &BendingCheck},
    {9, 7190, &CompressionBendingCheck},
    {10, 7200, &ShearCheck},
    {11, 7210, &BendingCheckForShearPage},
    {12, 7220, &WebCheck},
    {13, 7230, &WebComplexStressCheck},
    {14, 7240, &NoCheck},
    {15, 7121, &NoCheck},
    {16, 7125, &ConnectorCheck},
}};

bool Valid(int n) { return n >= 0 && n < kPageCount; }

}  // namespace

// The checked at() throws std::out_of_range for a bad page; a negative n turns into a huge index
// through the cast. Callers that may hold kNoPage need a range test first, as PageHasCheck does.
const PageInfo& PageOf(int n) { return kPages.at(static_cast<std::size_t>(n)); }

bool PageHasCheck(int n) { return Valid(n) && PageOf(n).Check != &NoCheck; }

bool IsBuiltUp(std::uint8_t kind) { return kind >= 1 && kind <= 10; }

// Pages without a case of their own (0, 1, 3 and 14) apply to every member, which gives both walks
// a page to stop at.
bool PageApplies(int n, const PageState& s) {
  switch (n) {
    case 2: return s.SectionClass == 4 && !IsBuiltUp(s.SectionKind);
    case 4: return s.Compressed || s.Tensioned;
    case 5: return s.Compressed || s.BendsX || s.BendsY;
    case 6: return s.Compressed;
    case 7: return s.LateralBucklingApplies;
    case 8: return s.BendsX || s.BendsY;
    case 9: return s.Compressed && (s.BendsX || s.BendsY);
    case 10: return s.HasShearArea && (s.BendsX || s.BendsY);
    case 11: return s.BendsX || s.BendsY;
    case 12: return s.HasWebPanels;
    case 13: return s.SectionClass == 4 && s.HasWebPanels;
    case 15:
    case 16: return IsBuiltUp(s.SectionKind);
    default: return Valid(n);
  }
}

// Together with TableNextPage this forms one chain with two branches: 1, 2, 3 for a simple section
// and 1, 15, 16, 3 for a built-up one. A change to a link here needs its counterpart there.
int TablePrevPage(int n, const PageState& s) {
  switch (n) {
    case 0: return kNoPage;
    case 2: return 1;
    case 3: return IsBuiltUp(s.SectionKind) ? kConnectorResistancePage : 2;
    case 15: return 1;
    case 16: return kConnectorSlendernessPage;
    default: return Valid(n) ? n - 1 : kNoPage;
  }
}

int TableNextPage(int n, const PageState& s) {
  switch (n) {
    case 1: return IsBuiltUp(s.SectionKind) ? kConnectorSlendernessPage : 2;
    case 14: return kNoPage;
    case 15: return kConnectorResistancePage;
    case 16: return 3;
    default: return Valid(n) ? n + 1 : kNoPage;
  }
}

// Each step moves towards the start of the chain, so the loop ends at an applicable page or at
// kNoPage. From page 3 with a simple class 1 section the table gives 2, which does not apply, and
// the result is 1.
int PrevPage(int n, const PageState& s) {
  int p = TablePrevPage(n, s);
  while (p != kNoPage && !PageApplies(p, s)) p = TablePrevPage(p, s);
  return p;
}

int NextPage(int n, const PageState& s) {
  int p = TableNextPage(n, s);
  while (p != kNoPage && !PageApplies(p, s)) p = TableNextPage(p, s);
  return p;
}

// The kind passed in, not the one in the state, decides whether 15 and 16 are listed. If only the
// state is built-up, neither they nor page 2 appear, because PageApplies rejects 2.
std::vector<int> PageListItems(std::uint8_t startSectionKind, const PageState& s) {
  std::vector<int> items = {0, 1};
  if (IsBuiltUp(startSectionKind)) {
    items.push_back(kConnectorSlendernessPage);
    items.push_back(kConnectorResistancePage);
  } else if (PageApplies(2, s)) {
    items.push_back(2);
  }
  for (int n = 3; n <= 14; ++n)
    if (PageApplies(n, s)) items.push_back(n);
  return items;
}

int PageListSelection(const std::vector<int>& items, int startPage) {
  const auto own = std::find(items.begin(), items.end(), startPage);
  if (own != items.end()) return static_cast<int>(own - items.begin());
  // The place a page has in the list order: 15 and 16 stand where 2 does.
  const auto order = [](int n) { return n >= kConnectorSlendernessPage ? 2 * 100 + n : n * 100; };
  int selection = 0;
  // The items stand in rising order, so the last smaller one wins. For start page 16 and items 0,
  // 1, 3 the orders 0, 100 and 300 are compared with 216, which selects index 1.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (order(items[i]) < order(startPage)) selection = static_cast<int>(i);
  return selection;
}

std::vector<int> DocumentPageOrder(std::uint8_t sectionKind) {
  std::vector<int> pages = {0, 1};
  if (IsBuiltUp(sectionKind)) {
    pages.push_back(kConnectorSlendernessPage);
    pages.push_back(kConnectorResistancePage);
  } else {
    pages.push_back(2);
  }
  for (int n = 3; n <= 14; ++n) pages.push_back(n);
  return pages;
}

std::uint16_t PageTitleText(int n, bool compressed) {
  if (n == 4 && compressed) return kCompressedPage4TitleText;
  return static_cast<std::uint16_t>(kPageTitleText + n);
}

std::string PageLabel(int n, const PageState& s) {
  switch (n) {
    case 2:
      if (s.SectionClass >= 1 && s.SectionClass <= 3) return "2-3";
      if (s.SectionClass == 4) {
        static const char* const kStates[] = {"2-4k", "2-4n", "2-4o"};
        // The bound protects the three-entry table; a higher state gives an empty label.
        return s.LocalStabilityState <= 2 ? kStates[s.LocalStabilityState] : "";
      }
      return "";
    case 3: return s.HasHoles ? "3" : "3s";
    case 4: return s.EccentricConnection ? "4m" : "4";
    case 6: return IsBuiltUp(s.SectionKind) ? "6w" : "6";
    case 8: return s.SectionClass <= 2 ? "8-12" : "8-34";
    case 9: {
      std::string label = "9";
      if (s.BendsX) label += 'x';
      if (s.BendsY) label += 'y';
      // A bare number means that no axis qualified, so the label becomes empty and the page adds
      // no block. Pages 10 and 11 end the same way.
      return label == "9" ? "" : label;
    }
    case 10: {
      std::string label = "10";
      // The letter names the direction of the shear resistance, which pairs with bending about the
      // other axis: BendsX with ShearResistanceY gives "10y".
      if (s.BendsY && s.ShearResistanceX) label += 'x';
      if (s.BendsX && s.ShearResistanceY) label += 'y';
      return label == "10" ? "" : label;
    }
    case 11: {
      std::string label = "11";
      const bool x = s.BendsX && s.ShearForceY;
      if (x) label += 'x';
      if (s.BendsY && s.ShearForceX) label += 'y';
      if (x && s.SymmetricIProfile) label += 'i';
      return label == "11" ? "" : label;
    }
    case 15: return s.Battens ? "w1p" : "w1k";
    case 16: return s.Battens ? "w2p" : "w2k";
    default: return Valid(n) ? std::to_string(n) : "";
  }
}

std::string RatioText(double utilisation, bool connectorPage) {
  std::string text = framecalc::kernel::FloatToText(8, 3, utilisation);
  // The unrounded value is compared, so 0.9996 prints as 1,000 but still gets " < ".
  text += utilisation < 1 ? " < " : " > ";
  if (connectorPage) text += ' ';
  return text + "1";
}

}  // namespace steeldes
