/*
 * Turns typed text and section facts into the decisions the dialog shows. Typed values pass
 * through ReadTypedNumber and then a limiter, which returns nothing when the record should stay as
 * it is. Page rules start at PageApplies, ApplicablePages gathers its answers into an array, and
 * listing and stepping read that array through one shared test. No state is kept between calls.
 */
#include "timbdesold/dialog/design_dialog_rules.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/numeric_edit_logic.h"

namespace timbdesold {

TypedNumberText ReadTypedNumber(std::string_view text) {
  try {
    const double v = framecalc::kernel::ParseFloatEditText(text);
    // "INF" reads as a number in the kit, but no design value is infinite.
    if (std::isfinite(v)) return {v, {}};
  } catch (const framecalc::kernel::NumberConversionError& e) {
    return {std::nullopt, e.what()};
  }
  // Reached when the text parsed but gave an infinite or undefined value.
  return {std::nullopt, "Zły format liczby: '" + std::string(text) + "'"};
}

namespace {

using framecalc::kernel::FloatSign;

bool Changed(double value, double current) { return FloatSign(value - current) != 0; }

// The range test comes before the index, so a page number outside the array gives false instead of
// reading past it.
bool Listed(const PageApplicability& applies, int page) {
  return page == 0 || page == 1 || (page >= 2 && page < kPageCount && applies[static_cast<std::size_t>(page)]);
}

}  // namespace

// The change is tested before the limits apply: typing 50 over a current 100 still returns 100.
// With a 6 m bar, 7000 becomes 6000.
std::optional<double> TypedBattenSpacing(double typed, double current, double lengthM) {
  double l1 = std::fabs(typed);
  if (!Changed(l1, current)) return std::nullopt;
  if (l1 < 100) {
    l1 = 100;
  } else if (l1 > lengthM * 1000) {
    l1 = lengthM * 1000;
  }
  return l1;
}

// Here the limit comes first, so typing 25 over a current 20 becomes 20 and counts as no change.
std::optional<double> TypedConnectorDiameter(double typed, double current) {
  const double d = std::min(std::fabs(typed), 20.0);
  if (!Changed(d, std::fabs(current))) return std::nullopt;
  return d;
}

std::optional<double> TypedConnectorSpacing(double typed, double current) {
  const double e1 = std::min(std::fabs(typed), 1000.0);
  if (FloatSign(e1) == 0 || !Changed(e1, std::fabs(current))) return std::nullopt;
  return e1;
}

SectionControls ControlsFor(std::uint8_t kind, char firstShape, bool singleProfile) {
  SectionControls c;
  // Set before the early return below, so a single solid rectangle still offers the glued option.
  c.Glued = kind == 0 && firstShape != 'R';
  const bool solid = kind == 0 && singleProfile && (firstShape == 'B' || firstShape == 'R');
  if (solid) return c;
  c.Connectors = kind >= 15 && kind <= 20;
  c.Battens = kind >= 21 && kind <= 24;
  return c;
}

std::vector<int> ListedPages(const PageApplicability& applies) {
  std::vector<int> listed;
  for (int page = 0; page < kPageCount; ++page) {
    if (Listed(applies, page)) listed.push_back(page);
  }
  return listed;
}

// Relies on the list being ascending, as ListedPages builds it. With pages 0, 1, 4, 8 listed and
// page 6 current, the answer is position 2, page 4. An empty list gives 0.
int ListedPosition(const std::vector<int>& listed, int currentPage) {
  int position = 0;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (listed[i] <= currentPage) position = static_cast<int>(i);
  }
  return position;
}

// The search starts beside the given page, so that page need not be listed itself.
std::optional<int> PreviousPage(const PageApplicability& applies, int page) {
  for (int p = page - 1; p >= 0; --p) {
    if (Listed(applies, p)) return p;
  }
  return std::nullopt;
}

std::optional<int> NextPage(const PageApplicability& applies, int page) {
  for (int p = page + 1; p < kPageCount; ++p) {
    if (Listed(applies, p)) return p;
  }
  return std::nullopt;
}

bool PageApplies(int page, const PageFacts& f) {
  const bool bent = f.BendingX || f.BendingY;
  const bool solid = f.SingleRect || f.SingleRound;
  const bool battened = f.SectionKind >= 21 && f.SectionKind <= 24;
  switch (page) {
    case 0: case 1: case 2: case 3: case 12: return true;
    case 4: return f.Compression || bent;
    case 5: return f.Tension;
    case 6: return bent && solid;
    case 7: return bent && !solid;
    case 8: return f.Compression;
    case 9: return f.Compression && bent;
    case 10: {
      // A battened section needs bending about the axis shown; other kinds pass. Compression alone
      // therefore brings up the page for kinds 15 to 20 but not for 21 to 24.
      const bool axis = (f.ShearAboutY ? f.BendingY : f.BendingX) || !battened;
      return axis && (bent || (f.Compression && f.SectionKind >= 15 && f.SectionKind <= 24));
    }
    case 11: return battened && (f.Compression || bent);
    case kPageJointA: return f.BarsAtA > 1;
    case kPageJointB: return f.BarsAtB > 1;
    default: return false;
  }
}

PageApplicability ApplicablePages(const PageFacts& facts) {
  PageApplicability applies{};
  for (int page = 0; page < kPageCount; ++page) applies[static_cast<std::size_t>(page)] = PageApplies(page, facts);
  return applies;
}

bool PageHasCheck(int page) {
  switch (page) {
    case 2: case 5: case 6: case 7: case 8: case 9: case 10: case 11: return true;
    default: return false;
  }
}

std::string PageLabel(int page, bool secondCompressionBlock, std::string_view jointTemplate) {
  // Joint pages are settled before the number is used, so they never appear as "13" or "14".
  if (page == kPageJointA || page == kPageJointB) return std::string(jointTemplate);
  if (page == 8 && secondCompressionBlock) return "8z";
  if (page < 0 || page >= kPageCount) return {};
  return std::to_string(page);
}

// The sign may stand anywhere: "0.85 < 1" holds, while "1.2 > 1" or a line without a relation
// counts as failing.
ResultColour ResultLineColour(std::string_view text) {
  return text.find('<') != std::string_view::npos ? ResultColour::Holds : ResultColour::Fails;
}

}  // namespace timbdesold
