#pragma once
// A device that writes a Windows metafile (WMF): what the report embeds as
// pictures and what word processors read. Every state change and drawing
// call becomes one record, so replaying the file (wmf_player.h) repeats the
// calls in the same order. Pens, brushes and fonts are created once per
// distinct value and selected by index afterwards.
//
// Coordinates are 16-bit in the file: values beyond ±32767 are cut to it.
// Region fills become polygons of the region's outline (read by every
// reader); focus rectangles have no record here and are left out.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/dc.h"

namespace platform {

// Mapping modes a picture names: 0.1 mm with y upwards, or the window's
// logical units stretched to wherever the picture is placed.
enum class WmfMapMode : std::uint16_t { LoMetric = 2, Anisotropic = 8 };

class WmfWriter final : public Dc {
 public:
  // Text extents come from `measure` (which must outlive the device).
  explicit WmfWriter(const TextMeasure& measure);
  WmfWriter();

  // Window extent and origin records (logical units of the picture).
  void SetWindowExt(std::int32_t cx, std::int32_t cy);
  void SetWindowOrg(std::int32_t x, std::int32_t y);
  // The mapping-mode record. Under a mode whose y axis points up every later
  // coordinate is written with y negated: callers keep drawing downwards and
  // readers show the picture upright.
  void SetMapMode(WmfMapMode mode);

  // The metafile as it stands, closed with the end record: header and
  // records, no placeable header.
  std::string Bytes() const;
  // The same behind a 22-byte placeable header with the bounding box and
  // the logical units per inch.
  std::string PlaceableBytes(Rect bounds, std::uint16_t unitsPerInch) const;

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
  void Record(std::uint16_t function, const std::vector<std::uint16_t>& params);
  void MoveRecord(Point p);
  std::uint16_t ObjectIndex(const std::string& key, std::uint16_t function,
                            const std::vector<std::uint16_t>& params);
  // The object of the value, created at its first use.
  std::uint16_t PenObject(const Pen& pen);
  std::uint16_t BrushObject(const Brush& brush);
  void SelectPenRecord();
  void SelectBrushRecord();
  void SelectFontRecord();
  std::uint16_t Y(std::int32_t y) const;
  void PutRect(std::vector<std::uint16_t>& p, Rect r) const;

  const TextMeasure* measure_;
  std::string records_;
  std::uint32_t maxRecordWords_ = 3;
  std::map<std::string, std::uint16_t> objects_;
  Point position_{};
  std::optional<Rect> clip_;  // the clip the records put in force
  int depth_ = 0;
  bool yUp_ = false;
};

// WMF record function numbers.
namespace wmf {
constexpr std::uint16_t kEof = 0x0000;
constexpr std::uint16_t kSetBkColor = 0x0201;
constexpr std::uint16_t kSetBkMode = 0x0102;
constexpr std::uint16_t kSetMapMode = 0x0103;
constexpr std::uint16_t kSetRop2 = 0x0104;
constexpr std::uint16_t kSetPolyFillMode = 0x0106;
constexpr std::uint16_t kSetTextAlign = 0x012E;
constexpr std::uint16_t kSetTextColor = 0x0209;
constexpr std::uint16_t kSetWindowOrg = 0x020B;
constexpr std::uint16_t kSetWindowExt = 0x020C;
constexpr std::uint16_t kSaveDc = 0x001E;
constexpr std::uint16_t kRestoreDc = 0x0127;
constexpr std::uint16_t kSelectClipRegion = 0x012C;
constexpr std::uint16_t kIntersectClipRect = 0x0416;
constexpr std::uint16_t kMoveTo = 0x0214;
constexpr std::uint16_t kLineTo = 0x0213;
constexpr std::uint16_t kPolyline = 0x0325;
constexpr std::uint16_t kPolygon = 0x0324;
constexpr std::uint16_t kPolyPolygon = 0x0538;
constexpr std::uint16_t kRectangle = 0x041B;
constexpr std::uint16_t kEllipse = 0x0418;
constexpr std::uint16_t kArc = 0x0817;
constexpr std::uint16_t kPie = 0x081A;
constexpr std::uint16_t kChord = 0x0830;
constexpr std::uint16_t kTextOut = 0x0521;
constexpr std::uint16_t kExtTextOut = 0x0A32;
constexpr std::uint16_t kSelectObject = 0x012D;
constexpr std::uint16_t kDeleteObject = 0x01F0;
constexpr std::uint16_t kCreatePen = 0x02FA;
constexpr std::uint16_t kCreateBrush = 0x02FC;
constexpr std::uint16_t kCreateFont = 0x02FB;
}  // namespace wmf

// A metafile's bytes as the data of an RTF picture group: two hex digits a
// byte, with a line break (CR LF) after every 127 bytes.
std::string WmfRtfHex(std::string_view bytes);

}  // namespace platform
