#pragma once
// A device that draws nothing and keeps every call: what drawing tests
// inspect, as records or as one text line per call.
#include <string>
#include <vector>

#include "platform/core/dc.h"

namespace platform {

enum class DcCall : std::uint8_t {
  // state
  SelectPen,
  SelectBrush,
  SelectFont,
  SetTextColor,
  SetBkColor,
  SetBkMode,
  SetTextAlign,
  SetRasterOp,
  SetPolyFillMode,
  MoveTo,
  SetClipRect,
  SetClipEllipse,
  ClearClip,
  SaveDC,
  RestoreDC,
  // drawing
  LineTo,
  Polyline,
  Polygon,
  PolyPolygon,
  Rectangle,
  Ellipse,
  Arc,
  Chord,
  Pie,
  TextOut,
  FocusRect,
  FillRegion,
};

bool IsDrawingCall(DcCall call);
const char* DcCallName(DcCall call);

struct DcRecord {
  DcCall call = DcCall::LineTo;
  // LineTo: from, to. MoveTo, TextOut: the point. Polyline, Polygon: the
  // points. Arc, Chord, Pie: start, end.
  PointList points;
  std::vector<PointList> rings;  // PolyPolygon
  // Rectangle, Ellipse, FocusRect, SetClipRect, SetClipEllipse: the rectangle; Arc, Chord,
  // Pie: the box; FillRegion: the region's bounds.
  Rect rect;
  std::string text;  // TextOut, as given (UTF-8)
  Region region;     // FillRegion
  Brush brush;       // FillRegion
  int level = 0;     // SaveDC: the new depth; RestoreDC: the depth after it
  DcState state;     // in force for a drawing, after the change for a state call

  // One line: the call, its arguments and the state that shapes it, e.g.
  // "LineTo (0,0)-(10,5) pen(solid,0,#000000)".
  std::string ToString() const;
};

std::string PenText(const Pen& pen);
std::string BrushText(const Brush& brush);
std::string FontDescription(const Font& font);
std::string TextAlignText(TextAlign align);

class RecordingDc final : public Dc {
 public:
  RecordingDc();
  // Text extents come from `measure` (which must outlive the device).
  explicit RecordingDc(const TextMeasure& measure);

  const std::vector<DcRecord>& Records() const { return records_; }
  // The drawing calls only.
  std::vector<DcRecord> Drawings() const;
  // One line per record; with drawingsOnly the state calls are left out.
  std::vector<std::string> Lines(bool drawingsOnly = false) const;
  std::string Text(bool drawingsOnly = false) const;
  void Clear() { records_.clear(); }

  const TextMeasure& Measure() const override { return *measure_; }

 protected:
  void OnStateChanged(DcStateItem item) override;
  void DoLine(Point from, Point to) override;
  void DoPolyline(std::span<const Point> points) override;
  void DoPolygon(std::span<const Point> points) override;
  void DoPolyPolygon(std::span<const PointList> rings) override;
  void DoRectangle(Rect rect) override;
  void DoEllipse(Rect box) override;
  void DoArc(ArcKind kind, Rect box, Point start, Point end) override;
  void DoTextOut(Point ref, std::string_view utf8) override;
  void DoFocusRect(Rect rect) override;
  void DoFillRegion(const Region& region, const Brush& brush) override;

 private:
  DcRecord& Add(DcCall call);

  const TextMeasure* measure_;
  std::vector<DcRecord> records_;
};

}  // namespace platform
