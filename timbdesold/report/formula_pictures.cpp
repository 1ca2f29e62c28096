/*
 * Typesets formulas and paints a section sketch into in-memory Windows metafiles and hands each
 * back as RTF picture text. A Formula keeps a running position x on a base line: an element
 * measures its text, draws at x and moves x on, so the calls have to come in reading order, with
 * Picture last. The sketch is given its box beforehand, so it is recorded once, after the shared
 * world mapping has been set to fit the section. ReplaceSectionField links that sketch to the
 * report by taking the box size from the RTF in front of the field.
 */
#include "timbdesold/report/formula_pictures.h"

#include <algorithm>
#include <cstdlib>

#include "designkernel/rtf_picture.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/results/report_pictures.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_drawing.h"
#include "platform/core/wmf_player.h"
#include "timbdesold/report/formula_layout.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::report {

namespace {

// Weight 0 leaves the choice to the font mapper and serves the body text; brackets ask for 100,
// the thinnest, because they are set at 1.5 or 2.5 times the body height.
platform::Font FormulaFont(std::int32_t height, std::int32_t weight) {
  platform::Font font;
  font.face = "Times New Roman";
  font.height = height;
  font.weight = weight;
  font.charSet = platform::kAnsiCharset;
  return font;
}

constexpr platform::TextAlign kBottomLeft = platform::kTaBottom | platform::kTaLeft;
constexpr platform::TextAlign kBottomCentre = platform::kTaBottom | platform::kTaCenter;

}  // namespace

PictureContext ReportPictureContext() {
  return {&framecalc::results::ReportReferenceDevice().Measure(), ReportDigits()};
}

std::string RtfPictureText(std::string_view wmfBytes, std::int32_t widthTwips, std::int32_t heightTwips) {
  return designkernel::RtfPictureGroup(wmfBytes, widthTwips, heightTwips);
}

// ---- the layout elements

Formula::Formula(const PictureContext& context, std::int32_t height, std::int32_t baseline, Align align)
    : y0(baseline), wmf_(*context.Measure), height_(height), align_(align) {
  wmf_.SetWindowOrg(0, 0);
  // This is the standing alignment. T and OnBase choose their anchor from align_, so an element
  // that switches the alignment has to put the old one back before it returns.
  wmf_.SetTextAlign(align == Align::BottomCentre ? kBottomCentre : kBottomLeft);
  wmf_.SetTextColor(platform::Color{0});
  wmf_.SetBkMode(platform::BkMode::Transparent);
  wmf_.SelectFont(FormulaFont(kBodyHeight, 0));
}

std::int32_t Formula::Width(std::string_view text) const {
  return text.empty() ? 0 : std::max<std::int32_t>(0, wmf_.GetTextExtent(text).cx);
}

void Formula::T(std::string_view text) {
  const std::int32_t w = Width(text);
  if (!text.empty()) {
    // The bottom lies 120 below the base line, which centres a 240 high line on the fraction bar:
    // with y0 at 310 it covers about 190 to 430. Centred alignment needs the middle of the text as
    // its anchor, hence x + w / 2.
    wmf_.TextOut({align_ == Align::BottomCentre ? x + w / 2 : x, y0 + kBodyHeight / 2}, text);
  }
  x += w;
}

void Formula::OnBase(std::string_view text) {
  const std::int32_t w = Width(text);
  if (!text.empty()) wmf_.TextOut({align_ == Align::BottomCentre ? x + w / 2 : x, y0}, text);
  x += w;
}

void Formula::Centred(std::string_view text, std::int32_t px, std::int32_t py) {
  const platform::TextAlign old = wmf_.SetTextAlign(kBottomCentre);
  wmf_.TextOut({px, py}, text);
  wmf_.SetTextAlign(old);
}

void Formula::F(std::string_view numerator, std::string_view denominator) {
  const std::int32_t w = std::max(Width(numerator), Width(denominator));
  const platform::TextAlign old = wmf_.SetTextAlign(kBottomCentre);
  if (!numerator.empty()) wmf_.TextOut({x + w / 2, y0}, numerator);
  if (!denominator.empty()) wmf_.TextOut({x + w / 2, y0 + kBodyHeight}, denominator);
  wmf_.SetTextAlign(old);
  Line(x, y0, x + w, y0);
  x += w;
}

void Formula::BracketAt(std::string_view bracket, std::int32_t height, std::int32_t py) {
  const platform::Font body = wmf_.SelectFont(FormulaFont(height, 100));
  const platform::TextAlign old = wmf_.SetTextAlign(kBottomLeft);
  wmf_.TextOut({x, py}, bracket);
  // Measured while the bracket font is still selected; after the body font returns the same sign
  // would come out too narrow and the next element would run into it.
  x += std::max<std::int32_t>(0, wmf_.GetTextExtent(bracket).cx);
  wmf_.SetTextAlign(old);
  wmf_.SelectFont(body);
}

void Formula::B(std::string_view bracket) { BracketAt(bracket, kLargeBracketHeight, y0 + 264); }

void Formula::SmallB(std::string_view bracket) { BracketAt(bracket, kSmallBracketHeight, y0); }

void Formula::R(std::string_view radicand) {
  const std::int32_t wi = Width("i"), wa = Width("a");
  // The sign is drawn with strokes instead of a glyph: a short lead-in at half body height, down
  // to the base line, then up to 312 above it, 72 clear of a 240 high radicand. The widths of "i"
  // and "a" only scale the strokes.
  wmf_.MoveTo({x, y0 - kBodyHeight / 2});
  wmf_.LineTo({x + wi / 2, y0 - kBodyHeight / 2});
  x += wi;
  wmf_.LineTo({x + wa / 2, y0});
  wmf_.LineTo({x + wa, y0 - 312});
  x += wa;
  const std::int32_t w = Width(radicand);
  const platform::TextAlign old = wmf_.SetTextAlign(kBottomLeft);
  wmf_.TextOut({x, y0}, radicand);
  wmf_.SetTextAlign(old);
  wmf_.MoveTo({x, y0 - 312});
  wmf_.LineTo({x + w, y0 - 312});
  wmf_.LineTo({x + w, y0 - kBodyHeight});
  x += w;
}

void Formula::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  wmf_.MoveTo({x1, y1});
  wmf_.LineTo({x2, y2});
}

std::string Formula::Picture() const {
  platform::WmfWriter out(wmf_.Measure());
  // The extent can be written only now, since x is the full width only after the last element.
  out.SetWindowExt(x, height_);
  (void)platform::PlayWmf(wmf_.Bytes(), out);
  return RtfPictureText(out.Bytes(), x, height_);
}

// ---- the general pictures

std::string FractionToRtfPicture(const PictureContext& context, std::optional<std::string_view> prefix,
                                 std::string_view numerator, std::string_view denominator,
                                 std::optional<std::string_view> suffix) {
  // The bar sits at half the height: the numerator takes 70 to 310, the denominator 310 to 550,
  // and 70 stays free above and below.
  Formula f(context, 620, 310, Formula::Align::BottomCentre);
  if (prefix) f.T(*prefix);
  f.F(numerator, denominator);
  if (suffix) f.T(*suffix);
  return f.Picture();
}

std::string RootToRtfPicture(const PictureContext& context, std::optional<std::string_view> prefix,
                             std::string_view radicand, std::optional<std::string_view> suffix) {
  Formula f(context, 376, 340, Formula::Align::BottomLeft);
  if (prefix) f.OnBase(*prefix);
  f.R(radicand);
  if (suffix) f.OnBase(*suffix);
  return f.Picture();
}

namespace {

// The overall height right of the section and the width below it, each text
// beside its line rather than on it, so a narrow or flat section does not
// put its text over the ticks.
void DrawSketchDimensions(const framecalc::sections::TPrzekroj& section, platform::Dc& dc, std::int32_t h,
                          std::int32_t gap, std::int32_t tick, std::int32_t rightOffset, std::int32_t belowOffset) {
  namespace fk = framecalc::kernel;
  const fk::Parametry2DModel& o = fk::Parametry2D();
  const framecalc::sections::ChainUnits u = framecalc::sections::SectionChainUnits(section);
  const auto text = [&](double v) { return fk::FloatToText(8, u.Decimals, u.K * v); };
  platform::Font font;
  font.face = "Arial";
  font.height = h;
  const platform::Font oldFont = dc.SelectFont(font);
  const platform::Pen oldPen = dc.SelectPen(platform::Pen::Solid(0, fk::ColorRGB(o.KolorWymiar)));
  const platform::Color oldText = dc.SetTextColor(fk::ColorRGB(o.KolorWymiar));
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
  const auto line = [&](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    dc.MoveTo({x1, y1});
    dc.LineTo({x2, y2});
  };
  const std::int32_t top = fk::WorldToDevY(section.MaxY), bottom = fk::WorldToDevY(section.MinY);
  const std::int32_t left = fk::WorldToDevX(section.MinX), right = fk::WorldToDevX(section.MaxX);
  const std::int32_t x = right + rightOffset;
  line(x - tick, top, x + tick, top);
  line(x - tick, bottom, x + tick, bottom);
  line(x, top, x, bottom);
  const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaLeft | platform::kTaTop);
  // Raising the text's top by half its height centres it on the line: for a line from 100 to 500
  // and h = 120 it starts at 240 and ends at 360.
  dc.TextOut({x + gap, (top + bottom) / 2 - h / 2}, text(section.MaxY - section.MinY));
  const std::int32_t y = bottom + belowOffset;
  line(left, y - tick, left, y + tick);
  line(right, y - tick, right, y + tick);
  line(left, y, right, y);
  dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  dc.TextOut({(left + right) / 2, y + gap}, text(section.MaxX - section.MinX));
  dc.SetTextAlign(oldAlign);
  dc.SetBkMode(oldMode);
  dc.SetTextColor(oldText);
  dc.SelectPen(oldPen);
  dc.SelectFont(oldFont);
}

}  // namespace

std::string SectionToRtfPicture(const PictureContext& context, framecalc::sections::TPrzekroj& section,
                                std::int32_t width, std::int32_t height) {
  namespace fk = framecalc::kernel;
  const double dx = section.MaxX - section.MinX, dy = section.MaxY - section.MinY;
  // Written as negated comparisons so that a NaN extent is turned away too, before the shared
  // mapping is touched.
  if (!(dx > 0) || !(dy > 0) || width <= 0 || height <= 0) return {};
  platform::WmfWriter wmf(*context.Measure);
  wmf.SetWindowExt(width, height);
  wmf.SetWindowOrg(0, 0);
  // The drawing calls below take no mapping argument and work from this state. It is not put back
  // on return, so whoever draws next has to set its own values.
  fk::WorldMappingState& m = fk::WorldMapping();
  constexpr double kTextScale = 15;
  m.WorldTextScale = kTextScale;
  // What stands beside the section, in the frame's units: the axes a tenth
  // of the larger extent beyond it with their letters above and below, the
  // height's line and text on the right, the width's line and text below.
  const std::int32_t h = fk::ZoomFontSize(fk::Parametry2D().HNumWym, kTextScale);
  const auto gap = static_cast<std::int32_t>(h / 3), tick = static_cast<std::int32_t>(h / 3);
  const std::string heightText = fk::FloatToText(8, 2, dy), widthText = fk::FloatToText(8, 2, dx);
  const double charWidth = 0.6 * h;
  // The rooms follow the offsets passed to DrawSketchDimensions: right of the axes come 1.5 h to
  // the line, the gap and the text; below them 2 h, the gap and one line of text. The rest is
  // spare. A change to those offsets has to be matched here.
  const double rightRoom = 2 * h + gap + charWidth * static_cast<double>(heightText.size());
  const double belowRoom = 3.5 * h + tick + gap;
  const double aboveRoom = 1.5 * h, leftRoom = 0.5 * h + charWidth * static_cast<double>(widthText.size()) / 2;
  const double e = 0.1 * std::max(dx, dy);
  // The section and its axes fill what the texts leave; a frame too small
  // for them gets the section with a fifth of its extent round it.
  double scale = std::min((width - leftRoom - rightRoom) / (dx + 2 * e),
                          (height - aboveRoom - belowRoom) / (dy + 2 * e));
  double originX = 0, originY = 0;
  // The scale is zero or negative when the texts alone fill the frame. Otherwise the unused part
  // is halved: with 2800 by 2400 left for 14 by 24 units, the scale is the smaller of 200 and 100,
  // and of the 1400 unused across, 700 goes on either side.
  if (scale > 0) {
    const double usedW = leftRoom + (dx + 2 * e) * scale + rightRoom;
    const double usedH = aboveRoom + (dy + 2 * e) * scale + belowRoom;
    originX = section.MinX - e - ((width - usedW) / 2 + leftRoom) / scale;
    originY = section.MaxY + e + ((height - usedH) / 2 + aboveRoom) / scale;
  } else {
    // The 1.6 is made up of 0.2 of the extent to the left and above, the section itself, and 0.4
    // to the right and below, where the dimension lines go. What stays unused in one direction is
    // split evenly by the origin.
    scale = std::min(width / (1.6 * dx), height / (1.6 * dy));
    originX = section.MinX - 0.2 * dx - (width / scale - 1.6 * dx) / 2;
    originY = section.MaxY + 0.2 * dy + (height / scale - 1.6 * dy) / 2;
  }
  m.WorldOriginX = originX;
  m.WorldOriginY = originY;
  m.WorldScaleX = scale;
  m.WorldScaleY = scale;
  framecalc::sections::DrawSection(section, wmf, true, platform::PenStyle::Solid);
  framecalc::sections::DrawSectionAxes(section, wmf);
  // The lines stand beyond the axes' ends and their letters.
  const auto beyondAxis = static_cast<std::int32_t>(e * scale);
  DrawSketchDimensions(section, wmf, h, gap, tick, beyondAxis + 3 * h / 2, beyondAxis + 2 * h);
  return RtfPictureText(wmf.Bytes(), width, height);
}

namespace {

// The number after the last control word `word` before `end`; 0 for none.
std::int32_t LastControlValue(const std::string& text, std::string_view word, std::size_t end) {
  // A match may start no later than the field, so the nearest earlier control word wins. RTF
  // writes an exact frame height as a negative number, hence the absolute value: \absh-2400 gives
  // 2400.
  const std::size_t at = text.rfind(word, end);
  if (at == std::string::npos) return 0;
  return static_cast<std::int32_t>(std::labs(std::strtol(text.c_str() + at + word.size(), nullptr, 10)));
}

}  // namespace

void ReplaceSectionField(std::string& text, std::string_view field, const PictureContext& context,
                         framecalc::sections::TPrzekroj& section) {
  const std::size_t at = text.find(field);
  if (at == std::string::npos) return;
  // Without a frame the sketch takes a box of 3 inches.
  constexpr std::int32_t kDefaultBox = 4320;
  std::int32_t width = LastControlValue(text, "\\absw", at);
  std::int32_t height = LastControlValue(text, "\\absh", at);
  if (width == 0) width = kDefaultBox;
  if (height == 0) height = kDefaultBox;
  // Only the first field becomes a sketch.
  text.replace(at, field.size(), SectionToRtfPicture(context, section, width, height));
}

}  // namespace timbdesold::report
