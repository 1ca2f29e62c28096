#pragma once
// A device that draws nothing and only widens an extent rectangle by every
// point it receives: how a picture is measured before it is fitted to a
// window. Text counts by the corners of its cell, turned by the escapement.
#include "platform/core/dc.h"

namespace platform {

class MeasuringDc final : public Dc {
 public:
  // Nothing measured yet: left and top 2147483647, right and bottom -2147483647.
  static constexpr Rect kEmptyExtent{2147483647, 2147483647, -2147483647, -2147483647};

  MeasuringDc();
  // Text extents come from `measure` (which must outlive the device).
  explicit MeasuringDc(const TextMeasure& measure);

  // left/top: the smallest coordinates met; right/bottom: the largest (the
  // points themselves, not one past them).
  Rect Extent() const { return extent_; }
  bool HasExtent() const { return extent_.left <= extent_.right; }
  void Reset() { extent_ = kEmptyExtent; }
  void Include(Point p);

  const TextMeasure& Measure() const override { return *measure_; }

 protected:
  void OnStateChanged(DcStateItem item) override;
  void DoLine(Point from, Point to) override;
  void DoPolyline(std::span<const Point> points) override;
  void DoPolyPolygon(std::span<const PointList> rings) override;
  void DoRectangle(Rect rect) override;
  void DoEllipse(Rect box) override;
  void DoArc(ArcKind kind, Rect box, Point start, Point end) override;
  void DoTextOut(Point ref, std::string_view utf8) override;
  void DoFocusRect(Rect rect) override;
  void DoFillRegion(const Region& region, const Brush& brush) override;

 private:
  void IncludeBox(Rect r);

  const TextMeasure* measure_;
  Rect extent_ = kEmptyExtent;
};

}  // namespace platform
