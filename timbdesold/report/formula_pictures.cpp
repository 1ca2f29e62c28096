#include "timbdesold/report/formula_pictures.h"

#include <algorithm>
#include <cstdlib>

#include "designkernel/rtf_picture.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/results/report_pictures.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_drawing.h"
#include "platform/core/wmf_player.h"
#include "timbdesold/report/formula_layout.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::report {

namespace {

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
  x += std::max<std::int32_t>(0, wmf_.GetTextExtent(bracket).cx);
  wmf_.SetTextAlign(old);
  wmf_.SelectFont(body);
}

void Formula::B(std::string_view bracket) { BracketAt(bracket, kLargeBracketHeight, y0 + 264); }

void Formula::SmallB(std::string_view bracket) { BracketAt(bracket, kSmallBracketHeight, y0); }

void Formula::R(std::string_view radicand) {
  const std::int32_t wi = Width("i"), wa = Width("a");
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
  out.SetWindowExt(x, height_);
  (void)platform::PlayWmf(wmf_.Bytes(), out);
  return RtfPictureText(out.Bytes(), x, height_);
}

// ---- the general pictures

std::string FractionToRtfPicture(const PictureContext& context, std::optional<std::string_view> prefix,
                                 std::string_view numerator, std::string_view denominator,
                                 std::optional<std::string_view> suffix) {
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

std::string SectionToRtfPicture(const PictureContext& context, framecalc::sections::TPrzekroj& section,
                                std::int32_t width, std::int32_t height) {
  const double dx = section.MaxX - section.MinX, dy = section.MaxY - section.MinY;
  if (!(dx > 0) || !(dy > 0) || width <= 0 || height <= 0) return {};
  platform::WmfWriter wmf(*context.Measure);
  wmf.SetWindowExt(width, height);
  wmf.SetWindowOrg(0, 0);
  framecalc::kernel::WorldMappingState& m = framecalc::kernel::WorldMapping();
  m.WorldTextScale = 15;
  m.WorldOriginX = section.MinX - 0.2 * dx;
  m.WorldOriginY = section.MaxY + 0.2 * dy;
  const double wx = 1.6 * dx, wy = 1.6 * dy;
  const double scale = std::min(width / wx, height / wy);
  m.WorldScaleX = scale;
  m.WorldScaleY = scale;
  m.WorldOriginX -= (width / scale - wx) / 2;
  m.WorldOriginY += (height / scale - wy) / 2;
  framecalc::sections::DrawSection(section, wmf, true, platform::PenStyle::Solid);
  framecalc::sections::DrawSectionAxes(section, wmf);
  framecalc::sections::DrawSectionOverallDims(section, wmf);
  return RtfPictureText(wmf.Bytes(), width, height);
}

namespace {

// The number after the last control word `word` before `end`; 0 for none.
std::int32_t LastControlValue(const std::string& text, std::string_view word, std::size_t end) {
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
