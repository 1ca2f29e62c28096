/*
 * Draws stress lines over the cross-section at one point of a bar. Reinitialise sets the end
 * sections, the material and the stress scale; ShowAt then builds the section at the given
 * position and computes its lines, and PaintWindow only draws what is stored. The material can be
 * changed from the keyboard, which asks the owning dialog to refresh. The lines stay until the
 * next ShowAt or Clear.
 */
#include "framecalc/results/ui/case_section_stress_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/bar_point_results.h"
#include "framecalc/results/result_searches.h"
#include "framecalc/results/ui/case_stresses_dialog.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/dc.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TRysPrzekNap::TRysPrzekNap(TDialogNaprezPr* owner, int startSection, int endSection)
    : TOknoPrzekZM(owner, "", startSection, endSection), dialog_(owner), section_(startSection, startSection, 0) {
  // If the owner has no drawing yet, this call finds no bar and leaves the stress scale at 0 until
  // Reinitialise runs again.
  Reinitialise(startSection, endSection);
}

void TRysPrzekNap::Reinitialise(int startSection, int endSection) {
  StartSection = startSection;
  EndSection = endSection;
  const int windowMaterial = ResultSettings().MaterialNaprezen;
  // The choice rests on the start section's materials alone, as it does in KeyDown.
  Material = FirstViewMaterial(SectionMaterials(startSection), windowMaterial);
  // The stress scale: half the deeper end section for the bar's largest stress.
  const auto depth = [](int number) {
    // The depth is the sum of both ordinates without their signs; a number with no section counts
    // as depth 0.
    const sections::TPrzekroj* s = sections::SectionTable().Get(number);
    return s != nullptr ? std::abs(s->OrdTop) + std::abs(s->OrdBottom) : 0.0;
  };
  const double d = std::max(depth(startSection), depth(endSection));
  const int bar = dialog_ != nullptr && dialog_->Drawing != nullptr ? dialog_->Drawing->Bar : 0;
  const double largest =
      bar >= 1 && model::Model().ResultsValid != 0 ? std::abs(model::FindBarsMaxStress2(0, bar, bar, false).Value) : 0;
  // With d = 0.4 and a largest stress of 200000 the scale is 0.000001, so that stress is drawn 0.2
  // long, half the depth. A largest stress under 0.001 gives scale 0, which avoids a huge factor.
  StressScale = largest < 0.001 ? 0 : 0.5 * d / largest;
}

void TRysPrzekNap::ShowAt(int bar, double x, double n, double m) {
  const model::TModelTables& model = model::Model();
  const double length = bar >= 1 && bar <= model.BarCount ? model.Bar(bar).Length : 0;
  // The position becomes a fraction of the bar's length: x = 1.5 on a bar of 6 gives 0.25. A bar
  // number out of range or a zero length gives 0.
  section_ = TSectionAlongBar(StartSection, EndSection, length > 0 ? x / length : 0);
  // Relies on section_ being set just before; without a section the lines are emptied rather than
  // left from the last position.
  lines_ = section_.Get() != nullptr ? SectionStressLines(*section_.Get(), Material, n, m) : TSectionStressLines{};
}

void TRysPrzekNap::Clear() { lines_ = {}; }

// ShowAt replaces section_, so ask again after it instead of keeping the pointer.
sections::TPrzekroj* TRysPrzekNap::VaryingSection() const { return section_.Get(); }

bool TRysPrzekNap::KeyDown(int key, Qt::KeyboardModifiers mods) {
  if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
    const std::vector<int> materials = SectionMaterials(StartSection);
    Material = key == Qt::Key_PageDown ? NextMaterial(materials, Material) : PreviousMaterial(materials, Material);
    // The stored lines still belong to the former material here; ShowAt computes them for the new
    // one.
    if (dialog_ != nullptr) dialog_->Refresh(0, kRefreshMaterial);
    return true;
  }
  return TOknoPrzekZM::KeyDown(key, mods);
}

void TRysPrzekNap::DrawFocusFrame(platform::Color color) {
  auto dc = WindowDc();
  // With no context to draw on, the frame is left to PaintWindow, which draws it while HasFocus is
  // set.
  if (!dc) return;
  dc->SelectPen(platform::Pen::Solid(1, color));
  dc->SelectBrush(platform::Brush::Null());
  dc->Rectangle({0, 0, width(), height()});
}

void TRysPrzekNap::focusInEvent(QFocusEvent* event) {
  HasFocus = true;
  TOknoPrzekZM::focusInEvent(event);
  DrawFocusFrame(ResultOptionRgb(kernel::Parametry2D().KolorTekst));
}

void TRysPrzekNap::focusOutEvent(QFocusEvent* event) {
  HasFocus = false;
  TOknoPrzekZM::focusOutEvent(event);
  // Drawing over the frame in the background colour removes it without a full repaint.
  DrawFocusFrame(ResultOptionRgb(kernel::Parametry2D().KolorTla));
}

// Calls QWidget directly, past the base window, so that Tab moves the focus to another widget.
bool TRysPrzekNap::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

namespace {

// Each channel a third: the other materials' lines of a composite section.
platform::Color ThirdColour(platform::Color full) {
  // Each channel is shifted down to its own byte before the division, so no remainder spills into
  // its neighbour: 255 becomes 85.
  return platform::RGB(static_cast<std::uint8_t>((full & 0xFF) / 3), static_cast<std::uint8_t>(((full >> 8) & 0xFF) / 3),
                       static_cast<std::uint8_t>(((full >> 16) & 0xFF) / 3));
}

// A stress line across the section: the base line, the ordinates at its
// steps and the closing line. Gives the closing line's ends.
std::pair<platform::Point, platform::Point> DrawStressLine(platform::Dc& dc, const geometry::DrawingContext& ctx,
                                                           const sections::TPrzekroj& section, const TStressLine& line,
                                                           platform::Color color, int penWidth, double stressScale) {
  const TStressLineWorld w = StressLineWorld(section, line, stressScale);
  const auto dev = [&ctx](kernel::PointF p) { return ctx.WorldToDev(p.x, p.y); };
  dc.SelectPen(platform::Pen::Solid(penWidth, color));
  const platform::Point a0 = dev(w.A), b0 = dev(w.B);
  const platform::Point qa0 = dev(w.QA), qb0 = dev(w.QB);
  // Both ends are included: 4 divisions give 5 ordinates, at 0, 0.25, 0.5, 0.75 and 1 of the way.
  for (int i = 0; i <= line.Divisions; ++i) {
    const double t = static_cast<double>(i) / line.Divisions;
    dc.MoveTo({static_cast<std::int32_t>(std::lround(a0.x + t * (b0.x - a0.x))),
               static_cast<std::int32_t>(std::lround(a0.y + t * (b0.y - a0.y)))});
    dc.LineTo({static_cast<std::int32_t>(std::lround(qa0.x + t * (qb0.x - qa0.x))),
               static_cast<std::int32_t>(std::lround(qa0.y + t * (qb0.y - qa0.y)))});
  }
  dc.MoveTo(qa0);
  dc.LineTo(qb0);
  return {qa0, qb0};
}

}  // namespace

void TRysPrzekNap::PaintWindow(platform::Dc& dc) {
  TOknoPrzekZM::PaintWindow(dc);
  if (HasFocus) {
    dc.SelectPen(platform::Pen::Solid(1, ResultOptionRgb(kernel::Parametry2D().KolorTekst)));
    dc.SelectBrush(platform::Brush::Null());
    dc.Rectangle({0, 0, width(), height()});
  }
  const sections::TPrzekroj* section = section_.Get();
  if (section == nullptr || (lines_.Faint.empty() && !lines_.Marked)) return;
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  const platform::Color highlight = ResultOptionRgb(o.KolorWyroznione);
  const platform::Color faint = ThirdColour(ResultOptionRgb(o.KolorWykresy));
  const int penWidth = std::max(1, static_cast<int>(std::lround(SizeFactor)));
  const platform::Pen oldPen = dc.SelectPen(platform::Pen::Solid(penWidth, highlight));
  // The faint lines come first so that the marked one lies on top.
  for (const TStressLine& line : lines_.Faint) DrawStressLine(dc, ctx, *section, line, faint, penWidth, StressScale);
  const auto ends = lines_.Marked ? std::optional(DrawStressLine(dc, ctx, *section, *lines_.Marked, highlight,
                                                                 penWidth, StressScale))
                                  : std::nullopt;
  dc.SelectPen(oldPen);
  if (!ends) return;
  const auto [qa0, qb0] = *ends;
  const int h = static_cast<int>(std::lround(o.HNumWyn * SizeFactor));
  platform::Font font;
  font.face = "ARIAL";
  font.height = h;
  const platform::Font oldFont = dc.SelectFont(font);
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextColor(highlight);
  dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  // Each text away from the other end; level ends move neither.
  const int away = (qa0.y > qb0.y) - (qa0.y < qb0.y);
  dc.TextOut({qa0.x, qa0.y + away * h - h / 2}, kernel::FloatToText(12, ResultDigits(), lines_.Marked->SigmaA / 1000));
  dc.TextOut({qb0.x, qb0.y - away * h - h / 2}, kernel::FloatToText(12, ResultDigits(), lines_.Marked->SigmaB / 1000));
  dc.SelectFont(oldFont);
}

}  // namespace framecalc::results
