/*
 * Draws reinforcement on the side view of a member: design section marks, bar groups and stirrup
 * zones. Positions come as a fraction of the member's length, are multiplied by that length to
 * give metres, and MemberAxis turns them with an offset across the axis into device points.
 * FaceOffsetsAt supplies the concrete faces that marks, zone ticks, dimension lines and stirrups
 * are measured from, so tapered members are followed throughout. The drawing functions that choose
 * pens save the device state first and give it back on return.
 */
#include "rcdesign/drawing/member_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "rcdesign/drawing/draw_support.h"
#include "rcdesign/drawing/member_axis.h"
#include "rcdesign/model/bar_groups.h"

namespace rcdesign {

namespace fk = framecalc::kernel;
using namespace rcdesign::drawing;

namespace {

double MemberLength(const MemberContext& member) { return member.Design.TaskBar(member.Bar).Length; }

}  // namespace

// Interpolates linearly between the end sections and turns mm into m: MaxY of 300 and 500 at p =
// 0.25 gives 350, so Top is 0.35. Without an end section the member counts as uniform; without a
// start section both offsets are 0.
FaceOffsets FaceOffsetsAt(const DesignContext& context, double p) {
  const framecalc::sections::TPrzekroj* a = context.Member.StartSection;
  const framecalc::sections::TPrzekroj* b = context.Member.EndSection != nullptr ? context.Member.EndSection : a;
  if (a == nullptr) return {};
  return {(a->MaxY + (b->MaxY - a->MaxY) * p) / 1000, (a->MinY + (b->MinY - a->MinY) * p) / 1000};
}

void DrawDesignSectionMarks(platform::Dc& dc, const MemberContext& member) {
  const SavedDc saved(dc);
  dc.SelectPen(platform::Pen::Solid(1, HighlightColour()));
  const MemberAxis axis(member.Design.TaskTables(), member.Bar);
  const double length = MemberLength(member);
  for (const auto& section : member.Design.DesignSections) {
    const double s = section->Position * length;
    const FaceOffsets f = FaceOffsetsAt(member.Design, section->Position);
    // An eighth of the depth when the axis lies between the faces: 0.3 and -0.3 give 0.075 m, and
    // the mark reaches that far to each side of the axis.
    const double r = (std::fabs(f.Top) + std::fabs(f.Bottom)) / 8;
    // The sign of Kind turns the ticks: a positive Kind points them to the member's start, a
    // negative one to its end, and 0 leaves a plain line.
    const double tick = -section->Kind * r;
    dc.MoveTo(axis.At(s + tick, r));
    dc.LineTo(axis.At(s, r));
    dc.LineTo(axis.At(s, -r));
    dc.LineTo(axis.At(s + tick, -r));
  }
}

// Uses whatever pen and raster mode the caller has selected, which lets the plain and the XOR
// drawing share it. The six shape points are joined in array order.
void DrawBarAlongMember(platform::Dc& dc, const MemberContext& member, TPretGlb& group) {
  std::array<Point2, 6> p{};
  BarShapeAlongMember(member.Design, group, p);
  const MemberAxis axis(member.Design.TaskTables(), member.Bar);
  dc.MoveTo(axis.At(p[0].x, p[0].y));
  for (std::size_t i = 1; i < p.size(); ++i) dc.LineTo(axis.At(p[i].x, p[i].y));
}

void HighlightBarGroupAlongMember(platform::Dc& dc, const MemberContext& member, TPretGlb* group) {
  if (group == nullptr) return;
  const drawing::SavedDc saved(dc);
  // XOR with this colour turns a pixel of the text colour into the highlight colour, since T ^ (H
  // ^ T) = H. It counts on the bars having been drawn in the text colour before.
  dc.SelectPen(platform::Pen::Solid(2, drawing::HighlightColour() ^ drawing::TextColour()));
  dc.SetRasterOp(platform::RasterOp::XorPen);
  DrawBarAlongMember(dc, member, *group);
}

void DrawBarsAlongMember(platform::Dc& dc, const MemberContext& member) {
  const SavedDc saved(dc);
  dc.SelectPen(platform::Pen::Solid(Units(1), TextColour()));
  for (const auto& group : member.Record.BarGroups) DrawBarAlongMember(dc, member, *group);
}

void DrawZoneLimits(const TStrefa& zone, platform::Dc& dc, const MemberContext& member) {
  const SavedDc saved(dc);
  const MemberAxis axis(member.Design.TaskTables(), member.Bar);
  const double length = MemberLength(member);
  // The order matters: the wide black stroke goes first and the narrow white one on top of it,
  // which leaves a black rim that shows on light and dark grounds.
  for (const auto& [width, colour] : {std::pair{Units(3), platform::kBlack}, std::pair{Units(1), platform::kWhite}}) {
    dc.SelectPen(platform::Pen::Solid(width, colour));
    for (const double p : {zone.Start, zone.End}) {
      const FaceOffsets f = FaceOffsetsAt(member.Design, p);
      dc.MoveTo(axis.At(p * length, f.Top));
      // Tick length follows the member's length, not its depth: 0.21 m on a 6 m member.
      dc.LineTo(axis.At(p * length, f.Top + 0.035 * length));
      dc.MoveTo(axis.At(p * length, f.Bottom));
      dc.LineTo(axis.At(p * length, f.Bottom - 0.035 * length));
    }
  }
}

void DrawZoneLabels(const TStrefa& zone, platform::Dc& dc, const MemberContext& member) {
  const SavedDc saved(dc);
  const MemberAxis axis(member.Design.TaskTables(), member.Bar);
  const double length = MemberLength(member);
  // The symbol unit in world units.
  const double w = WorldLength(TextScale());
  dc.SelectPen(platform::Pen::Solid(1, TextColour()));
  const FaceOffsets fa = FaceOffsetsAt(member.Design, zone.Start);
  const FaceOffsets fb = FaceOffsetsAt(member.Design, zone.End);
  const double a = zone.Start * length, b = zone.End * length;
  // The end ticks run from 15 to 30 units below the bottom face and the dimension line crosses
  // them at 25. On a tapered member it slopes with the face.
  dc.MoveTo(axis.At(a, fa.Bottom - 15 * w));
  dc.LineTo(axis.At(a, fa.Bottom - 30 * w));
  dc.MoveTo(axis.At(b, fb.Bottom - 15 * w));
  dc.LineTo(axis.At(b, fb.Bottom - 30 * w));
  dc.MoveTo(axis.At(a, fa.Bottom - 25 * w));
  dc.LineTo(axis.At(b, fb.Bottom - 25 * w));
  platform::Font font;
  font.face = "ARIAL";
  font.height = fk::ZoomFontSize(fk::Parametry2D().HNumWym, TextScale());
  dc.SelectFont(font);
  dc.SetTextColor(TextColour());
  dc.SetBkColor(platform::kWhite);
  // The text sits on the dimension line, so its opaque white ground breaks the line behind it.
  dc.SetBkMode(platform::BkMode::Opaque);
  dc.SetTextAlign(platform::kTaCenter | platform::kTaBaseline);
  dc.TextOut(axis.At((a + b) / 2, (fa.Bottom + fb.Bottom) / 2 - 25 * w),
             fk::FloatToText(8, 1, (zone.End - zone.Start) * length * 100));
}

std::vector<double> ZoneStirrupPositions(const TStrefa& zone, double length) {
  std::vector<double> out;
  if (zone.Spacing == 0) return out;
  // A zone a whole number of spacings long keeps its last stirrup although
  // the quotient comes out a hair below that number.
  const auto last = static_cast<long>(std::trunc((zone.End - zone.Start) * length / zone.Spacing + 1e-9));
  // Both ends count: a 3 m zone at 0.2 m spacing gives last = 15 and 16 stirrups. SpacingSo shifts
  // the whole row.
  for (long k = 0; k <= last; ++k) out.push_back(zone.Start * length + zone.SpacingSo + k * zone.Spacing);
  return out;
}

void DrawZoneStirrups(const TStrefa& zone, platform::Dc& dc, const MemberContext& member) {
  const double beta = (180 - zone.StirrupAngle) * std::numbers::pi / 180;
  // At 180 degrees the stirrup would lie along the member and sin β would be 0, leaving no
  // crossing with level bar lines.
  if (zone.Spacing == 0 || FloatSign(180 - zone.StirrupAngle) == 0) return;
  const SavedDc saved(dc);
  dc.SelectPen(platform::Pen::Solid(1, TextColour()));
  const MemberAxis axis(member.Design.TaskTables(), member.Bar);
  const double length = MemberLength(member);
  const double cover = member.Design.Options.DefaultCover / 1000;
  // The bar lines as t = c0 + c1·s.
  const FaceOffsets f0 = FaceOffsetsAt(member.Design, 0);
  // The bar lines are the faces moved inward by the cover; their slope is the change of the face
  // over the whole member.
  const FaceOffsets f1 = FaceOffsetsAt(member.Design, 1);
  const double topC0 = f0.Top - cover, topC1 = (f1.Top - f0.Top) / length;
  const double botC0 = f0.Bottom + cover, botC1 = (f1.Bottom - f0.Bottom) / length;
  const double cb = std::cos(beta), sb = std::sin(beta);
  const double lo = zone.Start * length, hi = zone.End * length;
  for (const double s : ZoneStirrupPositions(zone, length)) {
    // Along the stirrup: (s + λ·cos β, λ·sin β); where it meets each bar line.
    const auto meet = [&](double c0, double c1) { return (c0 + c1 * s) / (sb - c1 * cb); };
    std::array<double, 2> lambda{meet(topC0, topC1), meet(botC0, botC1)};
    // A leaning stirrup that would leave the zone is cut at the limit: λ is worked out again so
    // that s + λ·cos β lands on lo or hi.
    for (double& l : lambda) {
      const double x = s + l * cb;
      if (cb != 0 && x < lo) l = (lo - s) / cb;
      if (cb != 0 && x > hi) l = (hi - s) / cb;
    }
    dc.MoveTo(axis.At(s + lambda[0] * cb, lambda[0] * sb));
    dc.LineTo(axis.At(s + lambda[1] * cb, lambda[1] * sb));
  }
}

}  // namespace rcdesign
