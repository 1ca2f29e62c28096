/*
 * Draws a reinforcement sheet on a device context: the member's elevation, its bars pulled out
 * below it and its cross-sections to the right, or the same sheet as a placeable metafile. The bar
 * groups are first turned into one ordered list, whose order gives the bar numbers in both the
 * pulled-out rows and the section labels. Drawing then goes through a single shared frame, map_,
 * which the elevation sets for metres and the sections set for millimetres, so coordinates and
 * lengths must be in the unit of the frame in force. The bar shapes, their order, the section
 * slots and the texts come from free functions that need no device.
 */
#include "rcdesign/drawing/sheet/reinforcement_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>

#include "framecalc/kernel/float_text.h"
#include "platform/core/wmf_writer.h"

namespace rcdesign::drawing {
namespace {

using framecalc::kernel::FloatToText;
using platform::Point;

// For lengths in metres this is 0.01 mm: smaller differences count as equal when bars are compared
// and when a section position is tested against the member's ends.
constexpr double kDeadBand = 1e-5;
int Sign(double v) { return v > kDeadBand ? 1 : (v < -kDeadBand ? -1 : 0); }
std::int32_t Round(double v) { return static_cast<std::int32_t>(std::lround(v)); }
double Dist(SheetPoint a, SheetPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The bar's axis distance from the face (m): the diameter rounded up to the
// next ribbed size plus half the bar.
double AxisFromFace(double d) {
  static constexpr double kSizes[] = {6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 28, 32, 36, 40};
  // A 13 mm bar takes 14, giving (14 + 6.5) / 1000 = 0.0205 m. Above 40 mm no size fits and the
  // diameter itself stays, so 50 mm gives 0.075 m. The 1e-9 keeps an exact size from slipping to
  // the next one.
  double up = d;
  for (double s : kSizes)
    if (s >= d - 1e-9) {
      up = s;
      break;
    }
  return (up + 0.5 * d) / 1000;
}

// Holds references to the device, member and settings, so it must not outlive them;
// DrawReinforcementSheet uses it as a temporary. Draw fills bars_ before anything else, as the
// rows, the cut labels and their numbers all read it.
class Sheet {
 public:
  Sheet(platform::Dc& dc, const SheetMember& m, const SheetSettings& s) : dc_(dc), m_(m), s_(s), f_(s.TextFactor) {}

  void Draw() {
    bars_ = DrawnBars(m_);
    DrawMember();
    DrawSections();
  }

 private:
  platform::Dc& dc_;
  const SheetMember& m_;
  const SheetSettings& s_;
  double f_;
  std::vector<TPretRys> bars_;
  // Written by PlaceCutLabels and read by WriteCutLabels, which therefore has to come second for
  // the same cut.
  std::array<int, 4> labelCount_{};  // labels per side of the cut in hand
  // The world-to-sheet frame in force. Its y origin grows down the sheet, so adding to OriginY
  // moves what follows lower, and subtracting from OriginX moves it to the right.
  SheetFrame map_;

  void Font(int height, int width, int escapement = 0) {
    platform::Font font;
    font.face = "Arial";
    font.height = height;
    font.width = width;
    font.escapement = escapement;
    font.charSet = platform::kAnsiCharset;
    dc_.SelectFont(font);
  }
  void Pen(platform::Color c, platform::PenStyle style = platform::PenStyle::Solid) {
    dc_.SelectPen(platform::Pen{style, 0, c});
  }
  void Text(Point p, const std::string& text) {
    // The swap is made after mapping and touches texts alone; lines and circles keep their
    // coordinates.
    if (s_.SwapTextCoordinates) std::swap(p.x, p.y);
    dc_.TextOut(p, text);
  }
  void Line(SheetPoint a, SheetPoint b) {
    dc_.MoveTo(map_(a));
    dc_.LineTo(map_(b));
  }
  // Depends on the current scale: at 500 units per metre, 100 units are 0.2 m. A result must not
  // be carried over to another frame.
  double Units(double u) const { return u / map_.Scale; }  // sheet units as world length
  // Measured in the font now selected, in sheet units, so Font has to be called first and the
  // result divided by the scale before it is used as a world length.
  int Width(const std::string& text) const { return dc_.GetTextExtent(text).cx; }

  // Works from the group's own shape, not from the regrouped points of the drawn bar, and through
  // the current frame. The same routine thus serves the elevation and, with OriginY moved, the
  // rows below it.
  void DrawBarShape(const SheetBarGroup& group) {
    auto p = BarShapeOnSheet(group, m_);
    std::vector<Point> line;
    for (auto q : p) line.push_back(map_(q));
    dc_.Polyline(line);
    // The same limit as the hook length in MakeDrawnBar, so hooks are drawn just for the bars
    // whose length includes them.
    if (m_.SteelIndex >= 5) return;
    double r = 3 * group.Diameter / 1000, L = m_.Length;
    // Turns the hook towards the inside of the member: down for an end above the axis, up for one
    // below. With an inclined top y is measured up from the bottom face, otherwise down from the
    // top face as a negative value, hence the two tests.
    auto hookSign = [&](SheetPoint q, bool atEnd) {
      if (m_.TopInclined) return q.y > (atEnd ? m_.BottomEnd : m_.BottomStart) ? -1.0 : 1.0;
      return q.y <= -(atEnd ? m_.TopEnd : m_.TopStart) ? 1.0 : -1.0;
    };
    (void)L;
    Line(p[0], {p[0].x + r, p[0].y + hookSign(p[0], false) * r});
    Line(p[5], {p[5].x - r, p[5].y + hookSign(p[5], true) * r});
  }

  void DrawMember() {
    // Sheet units are 0.1 mm, so a metre at 1:20 is 10000 / 20 = 500 units.
    const double L = m_.Length, H = m_.Depth(), se = 10000 / s_.Scale;
    const bool up = m_.TopInclined;
    const double sg = up ? 1 : -1;
    // Puts the member's start 100 units (times the text factor) from the left edge and its top 350
    // from the upper edge. With an inclined top y = 0 is the bottom face, so the depth is added to
    // bring the top to that height.
    map_ = {-L / 2 - 100 * f_ / se, 350 * f_ / se + (up ? H : 0), se};
    // Scale title.
    Font(Round(90 * f_), Round(40 * f_));
    dc_.SetTextColor(s_.OtherTexts);
    dc_.SetTextAlign(platform::kTaCenter | platform::kTaBottom);
    Text({map_(0, 0).x, Round(100 * f_)}, ScaleTitle(s_.Scale));
    // Axes.
    Pen(s_.Axis, platform::PenStyle::DashDot);
    if (up)
      Line({-L / 2, m_.BottomStart}, {L / 2, m_.BottomEnd});
    else
      Line({-L / 2, -m_.TopStart}, {L / 2, -m_.TopEnd});
    Line({-L / 2, 0}, {-L / 2, sg * m_.DepthStart()});
    Line({L / 2, 0}, {L / 2, sg * m_.DepthEnd()});
    // Outline and the support edges.
    Pen(s_.Outline);
    const double bA = m_.BeyondA, bB = m_.BeyondB;
    // The strips beyond the supports keep the depth of their end, and only the span between them
    // slopes. The last point repeats the first because a polyline does not close itself.
    std::vector<Point> outline{map_(L / 2 + bB, 0),
                               map_(-L / 2 - bA, 0),
                               map_(-L / 2 - bA, sg * m_.DepthStart()),
                               map_(-L / 2, sg * m_.DepthStart()),
                               map_(L / 2, sg * m_.DepthEnd()),
                               map_(L / 2 + bB, sg * m_.DepthEnd()),
                               map_(L / 2 + bB, 0)};
    dc_.Polyline(outline);
    for (double x : {m_.SupportEdgeA, L - m_.SupportEdgeB}) {
      double face = up ? 0 : -m_.DepthAt(x);
      Line({x - L / 2, face}, {x - L / 2, face - Units(35 * f_)});
    }
    // Section marks.
    if (!s_.Positions.empty()) {
      Font(Round(55 * f_), Round(27 * f_));
      Pen(s_.SectionMarks);
      dc_.SetTextAlign(platform::kTaLeft | platform::kTaBottom);
      for (const auto& slot : SectionSlots(s_.Positions, L)) {
        // A position outside the member gets no mark but has already used its letter, so the marks
        // agree with the letters of the cuts.
        if (!slot.Drawn) continue;
        double xw = slot.X - L / 2;
        double upper = up ? m_.DepthAt(slot.X) : 0, lower = up ? 0 : -m_.DepthAt(slot.X);
        std::string letter(1, slot.Letter);
        Line({xw, upper + Units(20 * f_)}, {xw, upper + Units(90 * f_)});
        Text(map_(xw + Units(20 * f_), upper + Units(50 * f_)), letter);
        Line({xw, lower - Units(20 * f_)}, {xw, lower - Units(90 * f_)});
        Text(map_(xw + Units(up ? 20 : 20 * f_), lower - Units(90 * f_)), letter);
      }
    }
    // Stirrups.
    if (m_.StirrupsOn) {
      Pen(s_.Stirrups);
      const double c = m_.Cover / 1000;
      for (const auto& z : m_.Zones) {
        // Also keeps the division below from a zero spacing.
        if (z.Spacing <= 0) continue;
        // A zone a whole number of spacings long ends on a stirrup: the
        // quotient may come out a hair below the whole number.
        int n = static_cast<int>((z.End - z.Start) * L / z.Spacing + 1e-9);
        // Both ends of the count are included: a zone from 0 to 0.5 of a 6 m member at 0.15 m has
        // n = 20 and gets 21 stirrups, all moved by the zone's own offset.
        for (int k = 0; k <= n; ++k) {
          double x = z.Start * L + z.SpacingSo + k * z.Spacing;
          if (up)
            Line({x - L / 2, c}, {x - L / 2, m_.DepthAt(x) - c});
          else
            Line({x - L / 2, -c}, {x - L / 2, c - m_.DepthAt(x)});
        }
      }
    }
    // Bars and the schedule under the elevation.
    Pen(s_.Bars);
    for (const auto& g : m_.Groups) DrawBarShape(g);
    dc_.SetTextAlign(platform::kTaLeft | platform::kTaBottom);
    // Moves the origin below the elevation. With a level top the member hangs down from y = 0, so
    // its depth has to be passed once more than with an inclined top.
    map_.OriginY += up ? H : 2 * H;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
      const auto& b = bars_[i];
      map_.OriginY += Units(100 * f_);
      bool bend = b.PartLength[2] != 0 || b.PartLength[4] != 0;
      if (bend && i == 0) map_.OriginY += H;
      // A bent bar gets a further member depth of room when its outer parts could meet those of
      // the row above: when one of the two bends up and the upper one has a shorter outer part, or
      // one does not and the upper one has a longer outer part. Both may hold, which adds the
      // depth twice.
      if (bend && i > 0) {
        const auto& p = bars_[i - 1];
        if ((p.BendsUp || b.BendsUp) && (p.PartLength[1] < b.PartLength[1] || p.PartLength[5] < b.PartLength[5]))
          map_.OriginY += H;
        if ((!p.BendsUp || !b.BendsUp) && (p.PartLength[1] > b.PartLength[1] || p.PartLength[5] > b.PartLength[5]))
          map_.OriginY += H;
      }
      double kept = map_.OriginY;
      // Cancels the bar's own height in the member, so its part 3 starts exactly at the row's
      // level. The row origin is put back afterwards, or the offsets would add up from bar to bar.
      map_.OriginY += b.Points[2].y;
      Pen(s_.Bars);
      DrawBarShape(m_.Groups[static_cast<std::size_t>(b.GroupIndex)]);
      DrawLabels(static_cast<int>(i) + 1, b);
      map_.OriginY = kept;
    }
  }

  // The text angle in tenths of a degree, counter-clockwise: a part rising at 45 degrees gives
  // 450, a falling one -450.
  static int Escapement(SheetPoint a, SheetPoint b) {
    if (Dist(a, b) == 0) return 0;
    return Round(10 * std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi);
  }
  static SheetPoint Mid(SheetPoint a, SheetPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
  static std::string Cm(double m) { return FloatToText(8, 0, m * 100); }

  void DrawLabels(int number, const TPretRys& b) {
    Pen(s_.BarLabels);
    dc_.SetTextColor(s_.BarLabels);
    const int t = Round(40 * f_);
    const auto& P = b.Points;
    // Part n runs from point n - 1 to point n, and the text is turned to lie along it. This
    // changes both font and alignment, so upright text after it must set them again.
    auto turned = [&](int part, SheetPoint at, const std::string& text, bool centred) {
      Font(t, Round(0.4 * t), Escapement(P[part - 1], P[part]));
      dc_.SetTextAlign((centred ? platform::kTaCenter : platform::kTaLeft) | platform::kTaBottom);
      Text(map_(at), text);
    };
    SheetPoint m3 = Mid(P[2], P[3]);
    turned(3, {m3.x, m3.y + Units(7 * f_)}, DrawnBarLabel(number, b), true);
    const double* p = b.PartLength.data();
    // A plain straight bar without hooks is left out, since its label already gives the total
    // length.
    if (p[2] != 0 || p[4] != 0 || b.HookLength != 0) {
      // Outer parts that join part 3 without a bend are counted with it: parts of 1.0, 0, 3.0, 0.5
      // and 0.8 m give 4.0 m, written as 400, while the 0.5 and 0.8 get their own texts.
      double straight = p[3] + (p[2] == 0 ? p[1] : 0) + (p[4] == 0 ? p[5] : 0);
      turned(3, {m3.x, m3.y - Units(10 * f_ + t)}, Cm(straight), true);
    }
    if (p[2] != 0) {
      SheetPoint m1 = Mid(P[0], P[1]);
      turned(1, {m1.x, m1.y + Units(7 * f_)}, Cm(p[1]), true);
      turned(2, Mid(P[1], P[2]), Cm(p[2]), false);
    }
    if (p[4] != 0) {
      SheetPoint m5 = Mid(P[4], P[5]);
      turned(5, {m5.x, m5.y + Units(7 * f_)}, Cm(p[5]), true);
      turned(4, Mid(P[3], P[4]), Cm(p[4]), false);
    }
    if (b.HookLength != 0) {
      Font(t, Round(0.4 * t));
      dc_.SetTextAlign(platform::kTaRight | platform::kTaBottom);
      Text(map_(P[0].x - Units(20 * f_), P[0].y - Units(t / 2.0)), Cm(b.HookLength));
      dc_.SetTextAlign(platform::kTaLeft | platform::kTaBottom);
      Text(map_(P[5].x + Units(20 * f_), P[5].y - Units(t / 2.0)), Cm(b.HookLength));
    }
  }

  void DrawSections() {
    if (s_.Positions.empty()) return;
    // From here the world unit is the millimetre: at 1:10 a millimetre is one sheet unit. Member
    // extents are in metres and are multiplied by 1000.
    const double L = m_.Length, H = m_.Depth(), sp = 10 / s_.SectionScale;
    const double a = std::max(m_.LeftStart, m_.LeftEnd) * 1000, b = std::max(m_.RightStart, m_.RightEnd) * 1000;
    const double top = std::max(m_.TopStart, m_.TopEnd) * 1000;
    // The first term is the elevation's length on the sheet expressed in this frame. The section's
    // left edge so falls 700 units (times the text factor) past that length, which leaves 600
    // after the elevation, as that begins at 100.
    map_ = {-L * 1000 * s_.SectionScale / s_.Scale - a - 100 * f_ / sp - 600 * f_ / sp, top + 350 * f_ / sp, sp};
    const double firstX = map_.OriginX;
    auto slots = SectionSlots(s_.Positions, L);
    for (std::size_t k = 0; k < slots.size(); ++k) {
      if (slots[k].Drawn) DrawCut(slots[k]);
      // Done for undrawn slots too, so an out-of-range position leaves its place empty and the
      // others stay where they are.
      map_.OriginY += H * 1000 + 400 * f_ / sp;
      char next = static_cast<char>(slots[k].Letter + 1);
      // A new column begins after B, D and F, and later letters run on down the fourth one, as in
      // SectionSlots. The size test keeps OriginX on the last used column, which the centring of
      // the title below relies on.
      if ((next == 'C' || next == 'E' || next == 'G') && k + 1 < slots.size()) {
        map_.OriginX -= (a + b) + 400 * f_ / sp;
        map_.OriginY = top + 350 * f_ / sp;
      }
    }
    Font(Round(80 * f_), Round(35 * f_));
    Pen(s_.OtherTexts);
    dc_.SetTextColor(s_.OtherTexts);
    dc_.SetTextAlign(platform::kTaLeft | platform::kTaBottom);
    map_.OriginY = top + 350 * f_ / sp;
    // Halfway between the first and last column. With OriginY reset, the title comes out 100 units
    // (times the text factor) from the top, level with the elevation's title.
    map_.OriginX = (map_.OriginX + firstX) / 2;
    std::string title = ScaleTitle(s_.SectionScale);
    Text(map_(-Width(title) / 2.0 / sp, top + 250 * f_ / sp), title);
  }

  // The cut at x: the section the member gives there with its bars, or the
  // member's extents interpolated at x (an outline and the stirrup line).
  SheetSection CutAt(double x) const {
    // The member's own section wins if it gives one. The interpolated fallback has no bars, so
    // such a cut shows just its outline and stirrup line, without bar labels.
    if (m_.SectionAt)
      if (auto section = m_.SectionAt(x)) return *section;
    const double t = m_.Length > 0 ? x / m_.Length : 0;
    auto lerp = [t](double s, double e) { return (s + (e - s) * t) * 1000; };
    const double xmin = -lerp(m_.LeftStart, m_.LeftEnd), xmax = lerp(m_.RightStart, m_.RightEnd);
    const double ymin = -lerp(m_.BottomStart, m_.BottomEnd), ymax = lerp(m_.TopStart, m_.TopEnd);
    const double c = m_.Cover;
    SheetSection s;
    s.Outlines.push_back({{xmin, ymax}, {xmax, ymax}, {xmax, ymin}, {xmin, ymin}});
    s.StirrupLine = {{xmin + c, ymax - c}, {xmax - c, ymax - c}, {xmax - c, ymin + c}, {xmin + c, ymin + c}};
    return s;
  }

  void Closed(const std::vector<SheetPoint>& ring) {
    if (ring.size() < 2) return;
    std::vector<Point> line;
    for (auto q : ring) line.push_back(map_(q));
    line.push_back(line.front());
    dc_.Polyline(line);
  }

  // The cut as a program that draws its own cuts sees it.
  class OwnCut final : public SheetCut {
   public:
    OwnCut(Sheet& sheet, const SectionSlot& slot, const SheetSection& section)
        : SheetCut(sheet.dc_, sheet.s_, slot, section, sheet.map_), sheet_(sheet) {}
    void Text(Point at, const std::string& text) override { sheet_.Text(at, text); }
    int PlaceBarLabels(double xmin, double xmax, double ymin, double ymax) override {
      return sheet_.PlaceCutLabels(Section, xmin, xmax, ymin, ymax)[2];
    }
    void WriteBarLabels(double topStart) override { sheet_.WriteCutLabels(Section, topStart); }

   private:
    Sheet& sheet_;
  };

  void DrawCut(const SectionSlot& slot) {
    const SheetSection cut = CutAt(slot.X);
    if (m_.DrawCut) {
      OwnCut own(*this, slot, cut);
      // A true result means the cut is finished; on false the standard drawing follows.
      if (m_.DrawCut(own)) return;
    }
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const auto& ring : cut.Outlines)
      for (auto q : ring) {
        xmin = std::min(xmin, q.x);
        xmax = std::max(xmax, q.x);
        ymin = std::min(ymin, q.y);
        ymax = std::max(ymax, q.y);
      }
    // Without any outline point the limits are still crossed over, and zeros keep the title and
    // labels at finite places.
    if (xmin > xmax) xmin = xmax = ymin = ymax = 0;
    Pen(s_.SectionOutline);
    for (const auto& ring : cut.Outlines) Closed(ring);
    Pen(s_.Stirrups, platform::PenStyle::Dot);
    Closed(cut.StirrupLine);
    // Bars: solid circles of their diameter in the bar colour.
    Pen(s_.Bars);
    dc_.SelectBrush(platform::Brush::Solid(s_.Bars));
    for (const auto& bar : cut.Bars) {
      const double r = std::abs(bar.Diameter) / 2;
      // World y points up and sheet y down, so the upper left corner takes centre y plus the
      // radius. The absolute value lets a negative diameter draw at its size.
      const Point lo = map_(bar.Centre.x - r, bar.Centre.y + r), hi = map_(bar.Centre.x + r, bar.Centre.y - r);
      dc_.Ellipse({lo.x, lo.y, hi.x, hi.y});
    }
    dc_.SelectBrush(platform::Brush::Null());
    // Title.
    Font(Round(55 * f_), Round(28 * f_));
    Pen(s_.SectionMarks);
    dc_.SetTextAlign(platform::kTaLeft | platform::kTaBottom);
    std::string title = std::string(1, slot.Letter) + "-" + std::string(1, slot.Letter);
    const double w = Width(title), sp = map_.Scale;
    // Places the title so that it ends 30 units left of the section; the line under it has exactly
    // the text's width.
    SheetPoint at{xmin - (30 + w) / sp, ymax + 70 * f_ / sp};
    Text(map_(at), title);
    Line(at, {xmin - 30 / sp, at.y});
    DrawCutLabels(cut, xmin, xmax, ymin, ymax);
  }

  // The bars of a drawn bar's group in the cut.
  static std::vector<SheetPoint> CentresOf(const SheetSection& cut, const TPretRys& bar) {
    std::vector<SheetPoint> out;
    for (const auto& b : cut.Bars)
      if (b.Group == bar.GroupIndex) out.push_back(b.Centre);
    return out;
  }

  // Each drawn bar labelled on the side of the section it lies near, the
  // labels of one side spread along it, with leaders to its bars.
  void DrawCutLabels(const SheetSection& cut, double xmin, double xmax, double ymin, double ymax) {
    const std::array<int, 4> count = PlaceCutLabels(cut, xmin, xmax, ymin, ymax);
    Font(Round(40 * f_), Round(15 * f_));
    Pen(s_.BarLabels);
    // Centres the top row on x = 0 but never starts it left of the section: four labels 100 mm
    // apart would begin at -200, and with the section's edge at -150 they begin at -150.
    WriteCutLabels(cut, std::max(-count[2] / 2.0 * (100 * f_ / map_.Scale), xmin));
  }

  // Each drawn bar's side and its label's first point; the count per side.
  std::array<int, 4> PlaceCutLabels(const SheetSection& cut, double xmin, double xmax, double ymin, double ymax) {
    const double step = 100 * f_ / map_.Scale;
    std::array<int, 4> count{};
    // Each drawn bar takes a side and a place in its row even when the cut has none of its bars;
    // WriteCutLabels then leaves that place blank.
    for (auto& bar : bars_) {
      SheetPoint mean;
      const auto centres = CentresOf(cut, bar);
      for (auto c : centres) {
        mean.x += c.x;
        mean.y += c.y;
      }
      if (!centres.empty()) {
        mean.x /= static_cast<double>(centres.size()) * bar.Count;
        mean.y /= static_cast<double>(centres.size()) * bar.Count;
      }
      // Near means within eight diameters, 128 mm for a 16 mm bar. The order of the tests matters:
      // a corner bar goes to the top or bottom before a side is tried, and whatever is near no
      // face goes to the right.
      const double d8 = 8 * bar.Diameter;
      if (d8 > std::abs(mean.y - ymax)) {
        bar.LabelSide = 2;
        bar.LabelPoint = {0, ymax + step};
      } else if (d8 > std::abs(mean.y - ymin)) {
        bar.LabelSide = 3;
        bar.LabelPoint = {0, ymin - step};
      } else if (d8 > std::abs(mean.x - xmin)) {
        bar.LabelSide = 0;
        bar.LabelPoint = {xmin - step, 0};
      } else {
        bar.LabelSide = 1;
        bar.LabelPoint = {xmax + step, 0};
      }
      ++count[bar.LabelSide];
    }
    labelCount_ = count;
    return count;
  }

  // The labels spread along their sides, the row above from xTop, written
  // with the font and pen in use; a bottom label one font height lower.
  void WriteCutLabels(const SheetSection& cut, double xTop) {
    const double step = 100 * f_ / map_.Scale;
    const std::array<int, 4>& count = labelCount_;
    std::array<int, 4> k{};
    // Three labels on the left stand at 1.5, 0.5 and -0.5 steps, on the bottom at -1.5, -0.5 and
    // 0.5. All places are fixed here before the first leader is drawn.
    for (auto& bar : bars_) {
      const int i = k[bar.LabelSide]++;
      switch (bar.LabelSide) {
        case 0: bar.LabelPoint.y = (count[0] / 2.0 - i) * step; break;
        case 1: bar.LabelPoint.y = (count[1] / 2.0 - i) * step; break;
        case 2: bar.LabelPoint.x = xTop; xTop += step; break;
        default: bar.LabelPoint.x = (i - count[3] / 2.0) * step; break;
      }
    }
    dc_.SetTextAlign(platform::kTaLeft | platform::kTaBottom);
    for (std::size_t n = 0; n < bars_.size(); ++n) {
      auto& bar = bars_[n];
      const auto centres = CentresOf(cut, bar);
      for (auto c : centres) Line(bar.LabelPoint, c);
      if (centres.empty()) continue;
      // The index in bars_ plus one, the same number the bar's row carries under the elevation.
      const std::string text = SectionBarLabel(static_cast<int>(n) + 1);
      const double w = Width(text) / map_.Scale;
      if (bar.LabelSide == 0) bar.LabelPoint.x += w;
      SheetPoint at = bar.LabelPoint;
      if (bar.LabelSide == 3) at.y -= dc_.State().font.height / map_.Scale;
      Text(map_(at), text);
      Line(bar.LabelPoint, {bar.LabelPoint.x + w, bar.LabelPoint.y});
    }
  }
};

}  // namespace

// Flips y, as the sheet's runs downwards, and rounds to whole units: with OriginY 2 and Scale 500,
// y = 1.5 maps to 250.
Point SheetFrame::operator()(double x, double y) const {
  return {Round((x - OriginX) * Scale), Round((OriginY - y) * Scale)};
}

double SheetMember::Depth() const { return std::max(DepthStart(), DepthEnd()); }
double SheetMember::DepthAt(double x) const {
  return Length > 0 ? DepthStart() + (DepthEnd() - DepthStart()) * x / Length : DepthStart();
}
double SheetMember::BottomAt(double x) const {
  return Length > 0 ? BottomStart + (BottomEnd - BottomStart) * x / Length : BottomStart;
}
double SheetMember::TopAt(double x) const {
  return Length > 0 ? TopStart + (TopEnd - TopStart) * x / Length : TopStart;
}

std::array<int, 2> SheetSize(int index) {
  static constexpr std::array<std::array<int, 2>, 5> kSizes{{{1188, 820}, {820, 594}, {594, 420}, {420, 297}, {297, 210}}};
  // An index out of range takes the nearest listed size. Sizes are in millimetres.
  return kSizes[static_cast<std::size_t>(std::clamp(index, 0, 4))];
}

std::array<SheetPoint, 6> BarShapeOnSheet(const SheetBarGroup& group, const SheetMember& m) {
  auto p = group.Shape;
  const double L = m.Length, e = AxisFromFace(group.Diameter);
  // The height is shifted before x is centred, because BottomAt and TopAt expect x from the
  // member's start.
  for (auto& q : p) {
    q.y += m.TopInclined ? m.BottomAt(q.x) : -m.TopAt(q.x);
    q.x -= L / 2;
  }
  const double dh = m.DepthEnd() - m.DepthStart();
  // A bar that begins at the member's end is carried on past it, to stop its axis distance short
  // of the outline: 0.3 m beyond and a 16 mm bar (0.024 m) give 0.276 m. With nothing beyond, the
  // reach is negative and pulls the end inside. A bar on the inclined side also follows the slope,
  // so Length must not be zero.
  if (std::abs(group.Start) < kDeadBand) {
    double reach = m.BeyondA - e;
    p[0].x -= reach;
    if (m.TopInclined && p[0].y > m.BottomStart) p[0].y -= reach / L * dh;
    if (!m.TopInclined && p[0].y < -m.TopStart) p[0].y += reach / L * dh;
  }
  if (std::abs(group.End - 1) < kDeadBand) {
    double reach = m.BeyondB - e;
    p[5].x += reach;
    if (m.TopInclined && p[5].y > m.BottomEnd) p[5].y += reach / L * dh;
    if (!m.TopInclined && p[5].y < -m.TopEnd) p[5].y -= reach / L * dh;
  }
  return p;
}

TPretRys MakeDrawnBar(const SheetMember& m, int groupIndex) {
  const auto& g = m.Groups[static_cast<std::size_t>(groupIndex)];
  TPretRys b;
  b.GroupIndex = groupIndex;
  b.Count = 1;
  b.Diameter = g.Diameter;
  // Four diameters rounded to a whole centimetre: 16 mm gives 0.064 m and so 0.06 m.
  b.HookLength = m.SteelIndex > 4 ? 0 : std::round(4 * g.Diameter / 1000 * 100) / 100;
  b.Points = BarShapeOnSheet(g, m);
  double sum = 0;
  for (int i = 1; i <= 5; ++i) sum += b.PartLength[i] = Dist(b.Points[i - 1], b.Points[i]);
  b.TotalLength = sum + 2 * b.HookLength;
  auto& P = b.PartLength;
  auto& Q = b.Points;
  // A bar with one bend whose longest piece is an outer one is renumbered so that this piece
  // becomes part 3, where the main label goes: 0, 0, 1.0, 0.5, 3.0 becomes 1.0, 0.5, 3.0, 0, 0.
  // The next test is the mirror case and cannot undo this one. The right-hand lists are built
  // whole before assignment, so they read the old values.
  if (Sign(P[2]) == 0 && Sign(P[4]) != 0 && Sign(P[5] - P[3]) > 0) {
    P = {0, P[3], P[4], P[5], 0, 0};
    Q = {Q[0], Q[3], Q[4], Q[5], Q[5], Q[5]};
  }
  if (Sign(P[2]) != 0 && Sign(P[4]) == 0 && Sign(P[1] - P[3]) > 0) {
    P = {0, 0, 0, P[1], P[2], P[3]};
    Q = {Q[0], Q[0], Q[0], Q[1], Q[2], Q[5]};
  }
  // True when neither outer part lies lower than the middle one, which includes a straight level
  // bar.
  b.BendsUp = !(Sign(Q[1].y - Q[2].y) < 0 || Sign(Q[4].y - Q[3].y) < 0);
  return b;
}

// Negative puts a before b. Bars more than half the smaller end depth apart in height are ordered
// by height alone, the upper first: at 0.5 m depth that is above 0.25 m. Otherwise bent bars
// precede those lacking the same bend, and the part lengths decide last, where the middle part
// runs short to long for bars bending up and long to short for the rest.
int CompareDrawnBars(const SheetMember& m, const TPretRys& a, const TPretRys& b) {
  const double dy = a.Points[2].y - b.Points[2].y;
  if (std::abs(dy) > std::min(m.DepthStart(), m.DepthEnd()) / 2 && Sign(dy) != 0) return -Sign(dy);
  const auto& A = a.PartLength;
  const auto& B = b.PartLength;
  if (A[2] == 0 && B[2] != 0) return 1;
  if (A[4] == 0 && B[4] != 0) return 1;
  if (a.BendsUp && !b.BendsUp) return 1;
  int r = 0;
  if (a.BendsUp && b.BendsUp) r = Sign(A[3] - B[3]);
  if (!a.BendsUp && !b.BendsUp) r = Sign(B[3] - A[3]);
  if (r != 0) return r;
  if ((r = Sign(A[1] - B[1])) != 0) return r;
  return Sign(A[5] - B[5]);
}

std::vector<TPretRys> DrawnBars(const SheetMember& m) {
  std::vector<TPretRys> bars;
  for (std::size_t i = 0; i < m.Groups.size(); ++i) {
    TPretRys bar = MakeDrawnBar(m, static_cast<int>(i));
    // After the last element that does not come after the new one, so that
    // equal bars keep their list order.
    auto at = bars.begin();
    for (auto it = bars.begin(); it != bars.end(); ++it)
      if (CompareDrawnBars(m, *it, bar) <= 0) at = it + 1;
    bars.insert(at, bar);
  }
  return bars;
}

std::vector<SectionSlot> SectionSlots(std::string_view positions, double length) {
  std::vector<SectionSlot> slots;
  std::string text(positions);
  std::size_t from = 0;
  int k = 0;
  // Every token between single blanks takes a letter, and an empty or unreadable one counts as
  // position 0: "1,5 3.0" gives A at 1.5 and B at 3.0. An empty string gives no slots.
  while (from <= text.size() && !text.empty()) {
    std::size_t blank = text.find(' ', from);
    std::string token = text.substr(from, blank == std::string::npos ? std::string::npos : blank - from);
    // strtod reads a point as the decimal sign in the C locale, so a typed comma is changed first.
    std::replace(token.begin(), token.end(), ',', '.');
    char* end = nullptr;
    double x = token.empty() ? 0 : std::strtod(token.c_str(), &end);
    if (!token.empty() && (end == nullptr || *end != '\0')) x = 0;
    SectionSlot s;
    s.Letter = static_cast<char>('A' + k);
    s.X = x;
    s.Drawn = Sign(x) >= 0 && Sign(x - length) <= 0;
    s.Column = std::min(k / 2, 3);
    // Two slots in each of the first three columns, the rest in the fourth: the sixth (k = 5) is
    // column 2, slot 1, and the ninth (k = 8) column 3, slot 2. DrawSections must wrap at the same
    // letters.
    s.Slot = k < 6 ? k % 2 : k - 6;
    slots.push_back(s);
    ++k;
    if (blank == std::string::npos) break;
    from = blank + 1;
  }
  return slots;
}

std::string SectionBarLabel(int number) { return "Nr " + FloatToText(8, 0, number); }

std::string ScaleTitle(double scale) { return "Skala 1:" + FloatToText(8, 0, scale); }

std::string DrawnBarLabel(int number, const TPretRys& bar) {
  // The sign before the diameter is "o" for a bar with hooks and "#" for one without; the length
  // is in metres and includes both hooks.
  return "Nr" + FloatToText(8, 0, number) + "   " + std::to_string(bar.Count) + (bar.HookLength != 0 ? "o" : "#") +
         FloatToText(8, 0, bar.Diameter) + "  L=" + FloatToText(8, 2, bar.TotalLength);
}

void DrawReinforcementSheet(platform::Dc& dc, const SheetMember& member, const SheetSettings& settings) {
  // Interpolation and bar reach divide by the length, so a member without one draws nothing; the
  // metafile is then a blank sheet.
  if (member.Length <= 0) return;
  Sheet(dc, member, settings).Draw();
}

std::string ReinforcementSheetMetafile(const SheetMember& member, const SheetSettings& settings,
                                       platform::WmfMapMode mapping) {
  platform::WmfWriter wmf;
  const auto size = SheetSize(settings.Sheet);
  // Window units are 0.1 mm, so 297 by 210 becomes 2970 by 2100. The 254 units per inch given with
  // the bounds state the same unit.
  const int w = 10 * size[0], h = 10 * size[1];
  wmf.SetMapMode(mapping);
  wmf.SetWindowOrg(0, 0);
  wmf.SetWindowExt(w, h);
  DrawReinforcementSheet(wmf, member, settings);
  if (mapping == platform::WmfMapMode::LoMetric) return wmf.PlaceableBytes({0, -h, w, 0}, 254);
  return wmf.PlaceableBytes({0, 0, w, h}, 254);
}

}  // namespace rcdesign::drawing
