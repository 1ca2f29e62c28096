/*
 * Supplies the cross-sections of a member's drawing sheet, both as data and as drawing calls on
 * the sheet's device. SheetMemberOf84 attaches two callbacks: one returns the section at a
 * position as outlines and bars, the other draws a cut there. Both build a fresh view through
 * BuildView, so neither relies on an earlier call. Drawing a cut changes shared colours and the
 * world mapping, which LentDrawingState saves and restores; the mark and labels follow after that,
 * placed with the cut's own frame.
 */
#include "concdesold/dialog/panels/drawing_sheet84.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>

#include "concdesold/checks/design_context.h"
#include "concdesold/checks/drawings84.h"
#include "concdesold/checks/section_state.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/profile_drawing.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_drawing.h"
#include "rcdesign/drawing/section_drawing.h"
#include "rcdesign/drawing/sheet/sheet_input.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
namespace cd = rcdesign::drawing;

namespace {
// Sheet units per drawing millimetre at the cross-sections' scale.
double ScaleUnit(double k, double scale) { return scale > 0 ? 10 * k / scale : 0; }

// The section at x as the section window builds it, in state of its own.
struct SectionView {
  rcdesign::OutlineState Outline;
  // Both users of a view test Slot.Section for null before they read the rest.
  rcdesign::SectionSlot Slot;
  TZCollection Bars;
};

std::unique_ptr<SectionView> BuildView(DesignContext& context, const rcdesign::ZelbetRecord& record, double x) {
  auto view = std::make_unique<SectionView>();
  const double length = context.Shared.Member.Length;
  // The section builder takes the position as a fraction of the length. A length that is not
  // positive gives 0, which avoids a division by zero.
  BuildSectionView(context, record, view->Outline, view->Slot, view->Bars, length > 0 ? x / length : 0);
  return view;
}

// The sheet numbers only the record's groups that exist.
int SheetGroupIndex(const rcdesign::ZelbetRecord& record, std::int32_t group) {
  // A negative, out-of-range or empty group gives -1, meaning that the bar has no group on the
  // sheet.
  if (group < 0 || static_cast<std::size_t>(group) >= record.BarGroups.size() ||
      !record.BarGroups[static_cast<std::size_t>(group)])
    return -1;
  // Counts the existing groups before this one: if slot 1 of three is empty, group 2 gets index 1.
  int index = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(group); ++i)
    if (record.BarGroups[i]) ++index;
  return index;
}

cd::SheetSection SheetSectionOf(const SectionView& view, const rcdesign::ZelbetRecord& record) {
  cd::SheetSection s;
  rcdesign::AddSheetOutlines(view.Outline, s);
  for (const auto& bar : view.Bars)
    if (bar->Present != 0)
      s.Bars.push_back({{bar->Centre.x, bar->Centre.y}, std::fabs(bar->Diameter), SheetGroupIndex(record, bar->Group)});
  return s;
}

platform::Font Arial(SheetFont size) {
  platform::Font font;
  font.face = "Arial";
  font.height = size.Height;
  font.width = size.Width;
  font.charSet = platform::kAnsiCharset;
  return font;
}

// The options' text and dimension colours, the profiles' drawing colours
// and the world mapping, lent to a cut and given back however it ends.
class LentDrawingState {
 public:
  // The current values are copied here, so the object must exist before the first colour or
  // mapping is changed.
  LentDrawingState()
      : text_(fk::Parametry2D().KolorTekst),
        dimension_(fk::Parametry2D().KolorWymiar),
        profiles_(fs::ProfileDrawColors()),
        mapping_(fk::WorldMapping()) {}
  ~LentDrawingState() {
    fk::Parametry2D().KolorTekst = text_;
    fk::Parametry2D().KolorWymiar = dimension_;
    fs::ProfileDrawColors() = profiles_;
    fk::WorldMapping() = mapping_;
  }
  // A copy would write the saved values back a second time, at the end of its own life, so copying
  // is ruled out.
  LentDrawingState(const LentDrawingState&) = delete;
  LentDrawingState& operator=(const LentDrawingState&) = delete;

  fk::TColor Dimension() const { return dimension_; }

 private:
  fk::TColor text_, dimension_;
  fs::ProfileColors profiles_;
  fk::WorldMappingState mapping_;
};

// KolorTekst and KolorWymiar as the drawings read them: the options for
// the section model's drawings, the profiles' colours for the outlines.
void SetTextColour(fk::TColor c) {
  // Both stores are set together because the drawing calls in a cut do not all read the same one.
  fk::Parametry2D().KolorTekst = c;
  fs::ProfileDrawColors().KolorTekst = fk::ColorRGB(c);
}
void SetDimensionColour(fk::TColor c) {
  fk::Parametry2D().KolorWymiar = c;
  fs::ProfileDrawColors().KolorWymiar = fk::ColorRGB(c);
}

}  // namespace

std::vector<SheetCrossSection> SheetCrossSections(const std::string& positions, double length) {
  std::vector<SheetCrossSection> out;
  std::istringstream in(positions);
  std::string word;
  char letter = 'A';
  while (in >> word) {
    const double x = fk::TextToFloat(word);
    if (x >= 0 && x <= length) out.push_back({letter, x});
    // Advances for skipped positions too: "0 9 2" on a length of 6 gives A at 0 and C at 2.
    ++letter;
  }
  return out;
}

SheetFont SectionMarkFont(double k, double t) {
  return {static_cast<int>(std::lround(55 * k * t)), static_cast<int>(std::lround(28 * k * t))};
}

SheetFont BarLabelFont(double k, double t) {
  return {static_cast<int>(std::lround(40 * k * t)), static_cast<int>(std::lround(15 * k * t))};
}

// Each letter is made a string first, since adding characters directly would add their codes.
std::string SectionMarkText(char letter) { return std::string(1, letter) + "-" + std::string(1, letter); }

SectionMarkPlace SectionMarkPlaceOf(double e1, double e2, double w, double k, double t, double scale) {
  const double s = ScaleUnit(k, scale);
  SectionMarkPlace p;
  // A scale that is not positive makes s zero; returning the default place avoids dividing by it.
  if (s <= 0) return p;
  // With k = t = 1 and a scale of 20, s is 0.5, so the text stands 70 / 0.5 = 140 above e1.
  const double x = e1 + 70 * k * t / s;
  // The text begins the mark's width plus 30 units left of e2, and the line ends 30 units left of
  // it, so the line is as long as the mark.
  p.Text = {x, e2 - (30 * k + w) / s};
  p.LineEnd = {x, e2 - 30 * k / s};
  return p;
}

double BarLabelStart(int labelCount, double e2, double k, double t, double scale) {
  const double s = ScaleUnit(k, scale);
  if (s <= 0) return e2;
  // Four labels with k = t = 1 and s = 0.5 give -400. An e2 of -150 is larger and wins, while with
  // -500 the result is -400.
  return std::max(-labelCount * 0.5 * 100 * k * t / s, e2);
}

std::optional<cd::SheetSection> SheetSectionAt84(DesignContext& context, const rcdesign::ZelbetRecord& record,
                                                 double x) {
  const auto view = BuildView(context, record, x);
  // An empty outline counts as no section, even where the slot holds one.
  if (view->Slot.Section == nullptr || view->Outline.OutlineEdgesList.empty()) return std::nullopt;
  return SheetSectionOf(*view, record);
}

bool DrawSheetCut84(DesignContext& context, const rcdesign::ZelbetRecord& record, cd::SheetCut& cut) {
  const auto view = BuildView(context, record, cut.Slot.X);
  // Returns before the device is touched, so a false result leaves nothing to undo.
  if (view->Slot.Section == nullptr) return false;
  fs::TPrzekroj section(*view->Slot.Section);  // the outline drawing takes a section to edit
  platform::Dc& dc = cut.Device;
  const fk::Parametry2DModel& options = fk::Parametry2D();
  // Pairs with RestoreDC at the end, which takes back the fonts, pens, colours and alignment
  // selected in between. A new return between the two would have to restore as well.
  const int saved = dc.SaveDC();
  {
    // The inner scope ends the loan before the mark is written. The colours read from `options`
    // below are other fields than the two being lent, so they keep their values throughout.
    const LentDrawingState lent;
    fk::SetWorldScale(dc, cut.Frame.OriginX, cut.Frame.Scale, cut.Frame.OriginY, cut.Frame.Scale, 1);
    SetTextColour(options.RysKolorKonturPrzek);
    SetDimensionColour(options.RysKolorOsie);
    fs::DrawOutlines(section, dc, platform::PenStyle::Solid);
    // Puts the user's dimension colour back before the bar line and the bars are drawn; only the
    // outlines use the axis colour.
    SetDimensionColour(lent.Dimension());
    SetTextColour(options.RysKolorStrzemiona);
    rcdesign::DrawInsetOutlineDotted(dc, view->Outline.BarLineVertices, view->Outline.OutlineEdgesList);
    // A shadow bar only erases on a window; the sheet has nothing to erase.
    SetTextColour(options.RysKolorPretyZbr);
    for (const auto& bar : view->Bars)
      if (bar->Present != 0) DrawSectionBar(*bar, dc);
  }
  // The mark over the left of the section, underlined towards it.
  const double k = kSheetUnitsPerMm, t = cut.Settings.TextFactor, scale = cut.Settings.SectionScale;
  // Across is the section's y and along is its x, which is why the calls to cut.Frame below pass Y
  // first and then X.
  const double e1 = section.MaxY, e2 = section.MinX;
  const platform::Color markColour = fk::ColorRGB(options.RysKolorOznaczeniePrzek);
  dc.SelectFont(Arial(SectionMarkFont(k, t)));
  dc.SelectPen(platform::Pen::Solid(1, markColour));
  dc.SetTextColor(markColour);
  dc.SetTextAlign(platform::kTaLeft | platform::kTaBottom);
  const std::string mark = SectionMarkText(cut.Slot.Letter);
  // The mark's font has to be selected by now, because GetTextExtent measures with the current
  // font.
  const SectionMarkPlace place = SectionMarkPlaceOf(e1, e2, dc.GetTextExtent(mark).cx, k, t, scale);
  const platform::Point at = cut.Frame(place.Text.Y, place.Text.X);
  cut.Text(at, mark);
  dc.MoveTo(at);
  dc.LineTo(cut.Frame(place.LineEnd.Y, place.LineEnd.X));
  // The bar labels.
  const int above = cut.PlaceBarLabels(section.MinX, section.MaxX, section.MinY, section.MaxY);
  const platform::Color labelColour = fk::ColorRGB(options.RysKolorOpisPretow);
  dc.SelectFont(Arial(BarLabelFont(k, t)));
  dc.SelectPen(platform::Pen::Solid(1, labelColour));
  dc.SetTextColor(labelColour);
  cut.WriteBarLabels(BarLabelStart(above, e2, k, t, scale));
  dc.RestoreDC(saved);
  return true;
}

cd::SheetMember SheetMemberOf84(DesignContext& context, const rcdesign::ZelbetRecord& record) {
  cd::SheetMember m = rcdesign::SheetMemberOf(context.Shared, record, context.Options.DefaultCover);
  // The context and record are captured by reference and read again at each call, so later changes
  // to them show in the next section or cut.
  m.SectionAt = [&context, &record](double x) { return SheetSectionAt84(context, record, x); };
  m.DrawCut = [&context, &record](cd::SheetCut& cut) { return DrawSheetCut84(context, record, cut); };
  return m;
}

}  // namespace concdesold
