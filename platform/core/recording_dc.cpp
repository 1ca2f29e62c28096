/*
 * Turns the calls made on a device into a list of records that can be read back as text. State
 * changes arrive through OnStateChanged and drawings through the Do methods; both append through
 * Add, which stores a copy of the device state in the record. DcRecord::ToString works from the
 * record alone, so a line shows the state as it was at the call, not as it is now. Lines and Text
 * build on it, and IsDrawingCall decides which records count as drawings.
 */
#include "platform/core/recording_dc.h"

namespace platform {
namespace {

std::string PointText(Point p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

std::string RectText(Rect r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

std::string PointsText(const PointList& points) {
  std::string out;
  for (const Point& p : points) {
    // The separator goes before every point but the first, as in "(0,0) (5,5)"; an empty list
    // gives an empty string.
    if (!out.empty()) out += ' ';
    out += PointText(p);
  }
  return out;
}

const char* RasterOpText(RasterOp op) {
  switch (op) {
    case RasterOp::Not: return "not";
    case RasterOp::XorPen: return "xor";
    case RasterOp::CopyPen: return "copy";
  }
  // Reached only by a value outside the cases above. Without a default, a compiler can warn when
  // an enumerator is added.
  return "?";
}

const char* FillModeText(PolyFillMode mode) { return mode == PolyFillMode::Winding ? "winding" : "alternate"; }

const char* BkModeText(BkMode mode) { return mode == BkMode::Transparent ? "transparent" : "opaque"; }

// The parts of the state that shape a drawing call, after its arguments.
std::string StateSuffix(const DcRecord& r) {
  const DcState& s = r.state;
  std::string out;
  switch (r.call) {
    case DcCall::LineTo:
    case DcCall::Polyline:
    case DcCall::Arc:
      // Open figures are only stroked, so the brush is left out.
      out += " " + PenText(s.pen);
      break;
    case DcCall::Polygon:
    case DcCall::PolyPolygon:
      // The fill mode decides which parts of crossing or nested outlines are filled, so it is
      // named for these two calls only.
      out += " " + PenText(s.pen) + " " + BrushText(s.brush) + " " + FillModeText(s.polyFillMode);
      break;
    case DcCall::Rectangle:
    case DcCall::Ellipse:
    case DcCall::Chord:
    case DcCall::Pie:
      out += " " + PenText(s.pen) + " " + BrushText(s.brush);
      break;
    case DcCall::FillRegion:
      // The brush that came with the call, not the one selected in the state.
      out += " " + BrushText(r.brush);
      break;
    case DcCall::TextOut:
      out += " " + FontDescription(s.font) + " " + ColorText(s.textColor) + " " + TextAlignText(s.textAlign) + " " +
             BkModeText(s.bkMode);
      // A transparent background does not paint this colour, so two such texts that differ only in
      // it read alike.
      if (s.bkMode == BkMode::Opaque) out += " " + ColorText(s.bkColor);
      break;
    default:
      break;
  }
  // The raster mode does not touch text, and the focus frame always inverts.
  if (r.call != DcCall::TextOut && r.call != DcCall::FocusRect && s.rasterOp != RasterOp::CopyPen) {
    // Copy is the ordinary mode and goes unnamed; a line mentions only "xor" or "not".
    out += std::string(" ") + RasterOpText(s.rasterOp);
  }
  // The clip applies to text and focus frames too, so it stands outside the cases above and ends
  // the line.
  if (s.clip) out += (s.clipEllipse ? " clipellipse" : " clip") + RectText(*s.clip);
  return out;
}

}  // namespace

// Relies on the order in which DcCall is declared: what stands before LineTo is a state change,
// LineTo and what follows it a drawing. A new enumerator has to go on the right side of it.
bool IsDrawingCall(DcCall call) { return call >= DcCall::LineTo; }

const char* DcCallName(DcCall call) {
  // ToString opens its line with this name, so changing one changes the recorded text.
  switch (call) {
    case DcCall::SelectPen: return "SelectPen";
    case DcCall::SelectBrush: return "SelectBrush";
    case DcCall::SelectFont: return "SelectFont";
    case DcCall::SetTextColor: return "SetTextColor";
    case DcCall::SetBkColor: return "SetBkColor";
    case DcCall::SetBkMode: return "SetBkMode";
    case DcCall::SetTextAlign: return "SetTextAlign";
    case DcCall::SetRasterOp: return "SetRasterOp";
    case DcCall::SetPolyFillMode: return "SetPolyFillMode";
    case DcCall::MoveTo: return "MoveTo";
    case DcCall::SetClipRect: return "SetClipRect";
    case DcCall::SetClipEllipse: return "SetClipEllipse";
    case DcCall::ClearClip: return "ClearClip";
    case DcCall::SaveDC: return "SaveDC";
    case DcCall::RestoreDC: return "RestoreDC";
    case DcCall::LineTo: return "LineTo";
    case DcCall::Polyline: return "Polyline";
    case DcCall::Polygon: return "Polygon";
    case DcCall::PolyPolygon: return "PolyPolygon";
    case DcCall::Rectangle: return "Rectangle";
    case DcCall::Ellipse: return "Ellipse";
    case DcCall::Arc: return "Arc";
    case DcCall::Chord: return "Chord";
    case DcCall::Pie: return "Pie";
    case DcCall::TextOut: return "TextOut";
    case DcCall::FocusRect: return "FocusRect";
    case DcCall::FillRegion: return "FillRegion";
  }
  return "?";
}

std::string PenText(const Pen& pen) {
  const char* style = "solid";
  switch (pen.style) {
    case PenStyle::Solid: style = "solid"; break;
    case PenStyle::Dash: style = "dash"; break;
    case PenStyle::Dot: style = "dot"; break;
    case PenStyle::DashDot: style = "dashdot"; break;
    // A null pen draws nothing, so its width and colour are dropped and all null pens read the
    // same.
    case PenStyle::Null: return "pen(null)";
  }
  return std::string("pen(") + style + "," + std::to_string(pen.width) + "," + ColorText(pen.color) + ")";
}

std::string BrushText(const Brush& brush) {
  switch (brush.style) {
    case BrushStyle::Null: return "brush(null)";
    case BrushStyle::Solid: return "brush(solid," + ColorText(brush.color) + ")";
    case BrushStyle::Hatched: break;
  }
  // Indexed by the numeric value of the hatch, so the order of the names must follow that of the
  // enumerators.
  static const char* const kHatch[] = {"horizontal", "vertical", "fdiagonal", "bdiagonal", "cross", "diagcross"};
  const auto h = static_cast<std::size_t>(brush.hatch);
  // A value past the table prints "?"; a negative one does too, as the cast makes it huge.
  return std::string("brush(") + (h < 6 ? kHatch[h] : "?") + "," + ColorText(brush.color) + ")";
}

std::string FontDescription(const Font& font) {
  // Face and height are always given; the other attributes appear only when they differ from the
  // plain value, as in font("F",-12,italic).
  std::string out = "font(\"" + font.face + "\"," + std::to_string(font.height);
  if (font.width != 0) out += ",width " + std::to_string(font.width);
  if (font.weight != kFwNormal) out += ",w" + std::to_string(font.weight);
  if (font.italic) out += ",italic";
  if (font.underline) out += ",underline";
  if (font.escapement != 0) out += ",esc " + std::to_string(font.escapement);
  // The East-European set shows the text as it stands, as the default set
  // does (a metafile writes the default set so); only a set that reads the
  // bytes otherwise is named.
  if (font.charSet != kDefaultCharset && font.charSet != kEastEuropeCharset)
    out += ",charset " + std::to_string(font.charSet);
  return out + ")";
}

std::string TextAlignText(TextAlign align) {
  std::string out;
  // The alignment is a packed value: each direction is cut out by its mask and compared whole.
  // What is neither centre nor right reads as left, and below what is neither baseline nor bottom
  // reads as top.
  switch (align & kTaHorizontalMask) {
    case kTaCenter: out = "center"; break;
    case kTaRight: out = "right"; break;
    default: out = "left"; break;
  }
  switch (align & kTaVerticalMask) {
    case kTaBaseline: out += "|baseline"; break;
    case kTaBottom: out += "|bottom"; break;
    default: out += "|top"; break;
  }
  // A flag of its own, added to either choice: "center|baseline|updatecp".
  if (align & kTaUpdateCp) out += "|updatecp";
  return out;
}

std::string DcRecord::ToString() const {
  std::string out = DcCallName(call);
  const DcState& s = state;
  switch (call) {
    case DcCall::SelectPen: out += " " + PenText(s.pen); break;
    case DcCall::SelectBrush: out += " " + BrushText(s.brush); break;
    case DcCall::SelectFont: out += " " + FontDescription(s.font); break;
    case DcCall::SetTextColor: out += " " + ColorText(s.textColor); break;
    case DcCall::SetBkColor: out += " " + ColorText(s.bkColor); break;
    case DcCall::SetBkMode: out += std::string(" ") + BkModeText(s.bkMode); break;
    case DcCall::SetTextAlign: out += " " + TextAlignText(s.textAlign); break;
    case DcCall::SetRasterOp: out += std::string(" ") + RasterOpText(s.rasterOp); break;
    case DcCall::SetPolyFillMode: out += std::string(" ") + FillModeText(s.polyFillMode); break;
    // OnStateChanged stores the new position as the record's one point.
    case DcCall::MoveTo: out += " " + PointText(points.at(0)); break;
    case DcCall::SetClipRect:
    case DcCall::SetClipEllipse: out += " " + RectText(rect); break;
    case DcCall::ClearClip: break;
    case DcCall::SaveDC:
    case DcCall::RestoreDC: out += " " + std::to_string(level); break;
    case DcCall::LineTo: out += " " + PointText(points.at(0)) + "-" + PointText(points.at(1)); break;
    case DcCall::Polyline:
    case DcCall::Polygon: out += " " + PointsText(points); break;
    case DcCall::PolyPolygon:
      // Brackets keep the rings apart: two rings read "[(0,0) (9,0) (9,9)] [(2,2) (4,2) (4,4)]".
      for (const PointList& ring : rings) out += " [" + PointsText(ring) + "]";
      break;
    case DcCall::Rectangle:
    case DcCall::Ellipse:
    case DcCall::FocusRect:
    // A filled region is shown by its bounds alone, so regions of different shape with equal
    // bounds give the same line; the record's region tells them apart.
    case DcCall::FillRegion: out += " " + RectText(rect); break;
    case DcCall::Arc:
    case DcCall::Chord:
    case DcCall::Pie:
      // The box comes first, then the start and end points as the caller gave them.
      out += " " + RectText(rect) + " " + PointText(points.at(0)) + " " + PointText(points.at(1));
      break;
    case DcCall::TextOut: out += " " + PointText(points.at(0)) + " \"" + text + "\""; break;
  }
  // The line of a state change already names the value it set; only a drawing needs the state
  // around it.
  if (IsDrawingCall(call)) out += StateSuffix(*this);
  return out;
}

RecordingDc::RecordingDc() : measure_(&ApproximateTextMeasure()) {}
// Only the address is kept, so the measure must outlive the device.
RecordingDc::RecordingDc(const TextMeasure& measure) : measure_(&measure) {}

std::vector<DcRecord> RecordingDc::Drawings() const {
  std::vector<DcRecord> out;
  for (const DcRecord& r : records_) {
    // Copies, so the result stays as it is when more calls are recorded.
    if (IsDrawingCall(r.call)) out.push_back(r);
  }
  return out;
}

std::vector<std::string> RecordingDc::Lines(bool drawingsOnly) const {
  std::vector<std::string> out;
  for (const DcRecord& r : records_) {
    if (!drawingsOnly || IsDrawingCall(r.call)) out.push_back(r.ToString());
  }
  return out;
}

std::string RecordingDc::Text(bool drawingsOnly) const {
  std::string out;
  // Each line ends in a newline, the last one included; without records the text is empty.
  for (const std::string& line : Lines(drawingsOnly)) out += line + "\n";
  return out;
}

DcRecord& RecordingDc::Add(DcCall call) {
  DcRecord& r = records_.emplace_back();
  r.call = call;
  // The state is copied at this moment. The record of a state change prints its new value from
  // this copy, so the change must already be in State() when OnStateChanged runs.
  r.state = State();
  // Callers fill in the arguments at once; the reference should not be held across another Add,
  // since a growing container can move its records.
  return r;
}

void RecordingDc::OnStateChanged(DcStateItem item) {
  switch (item) {
    case DcStateItem::Pen: Add(DcCall::SelectPen); break;
    case DcStateItem::Brush: Add(DcCall::SelectBrush); break;
    case DcStateItem::Font: Add(DcCall::SelectFont); break;
    case DcStateItem::TextColor: Add(DcCall::SetTextColor); break;
    case DcStateItem::BkColor: Add(DcCall::SetBkColor); break;
    case DcStateItem::BkMode: Add(DcCall::SetBkMode); break;
    case DcStateItem::TextAlign: Add(DcCall::SetTextAlign); break;
    case DcStateItem::RasterOp: Add(DcCall::SetRasterOp); break;
    case DcStateItem::PolyFillMode: Add(DcCall::SetPolyFillMode); break;
    case DcStateItem::Position: Add(DcCall::MoveTo).points = {State().position}; break;
    case DcStateItem::Clip:
      // One state item stands for three calls: no clip means it was cleared, otherwise clipEllipse
      // tells whether the rectangle bounds an ellipse or is the clip itself.
      if (State().clip) {
        Add(State().clipEllipse ? DcCall::SetClipEllipse : DcCall::SetClipRect).rect = *State().clip;
      } else {
        Add(DcCall::ClearClip);
      }
      break;
    // The depth is read when the notice arrives and printed after the name, as in "SaveDC 1".
    case DcStateItem::Save: Add(DcCall::SaveDC).level = SavedDepth(); break;
    case DcStateItem::Restore: Add(DcCall::RestoreDC).level = SavedDepth(); break;
  }
}

// Both ends are stored, so the line can be read without looking for the move before it.
void RecordingDc::DoLine(Point from, Point to) { Add(DcCall::LineTo).points = {from, to}; }

void RecordingDc::DoPolyline(std::span<const Point> points) {
  // The span only borrows the caller's points, so they are copied into the record.
  Add(DcCall::Polyline).points.assign(points.begin(), points.end());
}

void RecordingDc::DoPolygon(std::span<const Point> points) {
  Add(DcCall::Polygon).points.assign(points.begin(), points.end());
}

void RecordingDc::DoPolyPolygon(std::span<const PointList> rings) {
  Add(DcCall::PolyPolygon).rings.assign(rings.begin(), rings.end());
}

void RecordingDc::DoRectangle(Rect rect) { Add(DcCall::Rectangle).rect = rect; }

void RecordingDc::DoEllipse(Rect box) { Add(DcCall::Ellipse).rect = box; }

void RecordingDc::DoArc(ArcKind kind, Rect box, Point start, Point end) {
  // Whatever is neither an arc nor a chord is recorded as a pie.
  const DcCall call = kind == ArcKind::Arc ? DcCall::Arc : kind == ArcKind::Chord ? DcCall::Chord : DcCall::Pie;
  DcRecord& r = Add(call);
  r.rect = box;
  r.points = {start, end};
}

void RecordingDc::DoTextOut(Point ref, std::string_view utf8) {
  DcRecord& r = Add(DcCall::TextOut);
  r.points = {ref};
  r.text = std::string(utf8);
}

void RecordingDc::DoFocusRect(Rect rect) { Add(DcCall::FocusRect).rect = rect; }

void RecordingDc::DoFillRegion(const Region& region, const Brush& brush) {
  DcRecord& r = Add(DcCall::FillRegion);
  // The bounds serve the text line, while the region itself keeps the exact shape.
  r.rect = region.Bounds();
  r.region = region;
  // Kept apart from the state's brush, because this one is passed with the call and StateSuffix
  // prints it.
  r.brush = brush;
}

}  // namespace platform
