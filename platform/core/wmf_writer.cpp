#include "platform/core/wmf_writer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/cp1250.h"

namespace platform {
namespace {

std::uint16_t WmfCoord(std::int32_t v) {
  return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32767, 32767)));
}

void WmfPutWord(std::string& out, std::uint16_t w) {
  out += static_cast<char>(w & 0xFF);
  out += static_cast<char>(w >> 8);
}

void WmfPutDword(std::string& out, std::uint32_t v) {
  WmfPutWord(out, static_cast<std::uint16_t>(v & 0xFFFF));
  WmfPutWord(out, static_cast<std::uint16_t>(v >> 16));
}

void WmfPutColor(std::vector<std::uint16_t>& p, Color c) {
  p.push_back(static_cast<std::uint16_t>(c & 0xFFFF));
  p.push_back(static_cast<std::uint16_t>(c >> 16));
}

// Bytes packed two to a word, low byte first, padded with a zero.
void WmfPutBytes(std::vector<std::uint16_t>& p, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(bytes[i]);
    const auto hi = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
    p.push_back(static_cast<std::uint16_t>(lo | (hi << 8)));
  }
}

void WmfPutRect(std::vector<std::uint16_t>& p, Rect r) {
  p.push_back(WmfCoord(r.bottom));
  p.push_back(WmfCoord(r.right));
  p.push_back(WmfCoord(r.top));
  p.push_back(WmfCoord(r.left));
}

// ---------------------------------------------------------------- region outlines
//
// A metafile's own region records are read by few programs, so a region
// fill is written as polygons: the region's pixel rows are grouped into
// strips (rows whose runs follow one another one to one), and each strip's
// outline, smoothed within a unit, becomes one ring. Strips never overlap,
// so the rings filled together by the alternate rule give the region, and
// an ellipse edge takes a few dozen points rather than a record a row.

// The coordinates a record can hold.
constexpr Rect kWmfPlane{-32767, -32767, 32767, 32767};
// How far a smoothed outline may stray from the pixel steps.
constexpr double kOutlineTolerance = 1.0;
// Rows of one strip at most, so a ring's point count fits its 16-bit field.
constexpr std::size_t kStripRows = 8192;
// Points of one polygon record at most; more rings go to further records.
constexpr std::size_t kRecordPoints = 8192;

struct RegionStrip {
  std::int32_t top = 0;
  std::vector<Region::Span> runs;  // one a row, from the top down
};

bool RunsOverlap(const Region::Span& a, const Region::Span& b) { return a.left < b.right && b.left < a.right; }

std::vector<RegionStrip> RegionStrips(const Region& region, Rect limit) {
  std::vector<RegionStrip> done;
  const Rect b = region.Bounds();
  const Rect area{std::max(b.left, limit.left), std::max(b.top, limit.top), std::min(b.right, limit.right),
                  std::min(b.bottom, limit.bottom)};
  if (area.IsEmpty()) return done;
  std::vector<Region::Span> previous;
  std::vector<RegionStrip> open;  // open[i] ends with previous[i]
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    std::vector<Region::Span> row;
    for (Region::Span run : region.Row(y)) {
      run.left = std::max(run.left, area.left);
      run.right = std::min(run.right, area.right);
      if (run.left < run.right) row.push_back(run);
    }
    // Which runs of the row above touch which of this row.
    std::vector<int> aboveCount(previous.size(), 0);
    std::vector<std::size_t> aboveMatch(previous.size(), 0);
    std::vector<int> rowCount(row.size(), 0);
    for (std::size_t i = 0, j = 0; i < previous.size() && j < row.size();) {
      if (RunsOverlap(previous[i], row[j])) {
        ++aboveCount[i];
        ++rowCount[j];
        aboveMatch[i] = j;
      }
      if (previous[i].right <= row[j].right) {
        ++i;
      } else {
        ++j;
      }
    }
    std::vector<RegionStrip> next(row.size());
    std::vector<bool> continued(row.size(), false);
    for (std::size_t i = 0; i < previous.size(); ++i) {
      const std::size_t j = aboveMatch[i];
      if (aboveCount[i] == 1 && rowCount[j] == 1 && open[i].runs.size() < kStripRows) {
        next[j] = std::move(open[i]);
        continued[j] = true;
      } else {
        done.push_back(std::move(open[i]));
      }
    }
    for (std::size_t j = 0; j < row.size(); ++j) {
      if (!continued[j]) next[j].top = y;
      next[j].runs.push_back(row[j]);
    }
    previous = std::move(row);
    open = std::move(next);
  }
  for (RegionStrip& strip : open) done.push_back(std::move(strip));
  return done;
}

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = double(b.x) - a.x;
  const double dy = double(b.y) - a.y;
  const double px = double(p.x) - a.x;
  const double py = double(p.y) - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(px - t * dx, py - t * dy);
}

// The chain with every point dropped that lies within the tolerance of the
// segment that replaces it; the ends stay.
PointList SmoothChain(const PointList& chain) {
  if (chain.size() < 3) return chain;
  std::vector<bool> keep(chain.size(), false);
  keep.front() = keep.back() = true;
  std::vector<std::pair<std::size_t, std::size_t>> pending{{0, chain.size() - 1}};
  while (!pending.empty()) {
    const auto [from, to] = pending.back();
    pending.pop_back();
    double farthest = 0;
    std::size_t at = from;
    for (std::size_t k = from + 1; k < to; ++k) {
      const double d = DistanceToSegment(chain[k], chain[from], chain[to]);
      if (d > farthest) {
        farthest = d;
        at = k;
      }
    }
    if (farthest <= kOutlineTolerance) continue;
    keep[at] = true;
    pending.emplace_back(from, at);
    pending.emplace_back(at, to);
  }
  PointList out;
  for (std::size_t k = 0; k < chain.size(); ++k) {
    if (keep[k]) out.push_back(chain[k]);
  }
  return out;
}

// A strip's outline: down its left edge, up its right edge. Between two
// rows an edge passes halfway between their runs' ends, so a stepped edge
// of a smooth figure gives points near that figure's edge and smooths well;
// the strip's first and last rows keep their ends.
PointList StripRing(const RegionStrip& strip) {
  const std::size_t n = strip.runs.size();
  auto between = [](std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>((std::int64_t{a} + b + 1) >> 1);
  };
  const auto rowY = [&](std::size_t k) { return strip.top + static_cast<std::int32_t>(k); };
  PointList left{{strip.runs.front().left, strip.top}};
  PointList right{{strip.runs.back().right, rowY(n)}};
  for (std::size_t k = 1; k < n; ++k) {
    left.push_back({between(strip.runs[k - 1].left, strip.runs[k].left), rowY(k)});
    const std::size_t up = n - k;
    right.push_back({between(strip.runs[up - 1].right, strip.runs[up].right), rowY(up)});
  }
  left.push_back({strip.runs.back().left, rowY(n)});
  right.push_back({strip.runs.front().right, strip.top});
  PointList ring = SmoothChain(left);
  const PointList back = SmoothChain(right);
  ring.insert(ring.end(), back.begin(), back.end());
  return ring;
}

}  // namespace

WmfWriter::WmfWriter() : WmfWriter(ApproximateTextMeasure()) {}

WmfWriter::WmfWriter(const TextMeasure& measure) : measure_(&measure) {}

void WmfWriter::Record(std::uint16_t function, const std::vector<std::uint16_t>& params) {
  const auto words = static_cast<std::uint32_t>(3 + params.size());
  maxRecordWords_ = std::max(maxRecordWords_, words);
  WmfPutDword(records_, words);
  WmfPutWord(records_, function);
  for (std::uint16_t w : params) WmfPutWord(records_, w);
}

void WmfWriter::SetWindowExt(std::int32_t cx, std::int32_t cy) { Record(wmf::kSetWindowExt, {WmfCoord(cy), WmfCoord(cx)}); }

void WmfWriter::SetWindowOrg(std::int32_t x, std::int32_t y) { Record(wmf::kSetWindowOrg, {WmfCoord(y), WmfCoord(x)}); }

void WmfWriter::SetMapMode(WmfMapMode mode) {
  Record(wmf::kSetMapMode, {static_cast<std::uint16_t>(mode)});
  yUp_ = mode == WmfMapMode::LoMetric;
}

std::uint16_t WmfWriter::Y(std::int32_t y) const { return WmfCoord(yUp_ ? -y : y); }

void WmfWriter::PutRect(std::vector<std::uint16_t>& p, Rect r) const {
  if (yUp_) r = {r.left, -r.bottom, r.right, -r.top};
  WmfPutRect(p, r);
}

void WmfWriter::MoveRecord(Point p) {
  Record(wmf::kMoveTo, {Y(p.y), WmfCoord(p.x)});
  position_ = p;
}

std::uint16_t WmfWriter::ObjectIndex(const std::string& key, std::uint16_t function,
                                     const std::vector<std::uint16_t>& params) {
  const auto it = objects_.find(key);
  if (it != objects_.end()) return it->second;
  // Objects are never deleted, so a new one takes the next slot.
  const auto index = static_cast<std::uint16_t>(objects_.size());
  Record(function, params);
  objects_.emplace(key, index);
  return index;
}

std::uint16_t WmfWriter::PenObject(const Pen& pen) {
  std::vector<std::uint16_t> p{static_cast<std::uint16_t>(pen.style), WmfCoord(pen.width), 0};
  WmfPutColor(p, pen.color);
  std::string key = "P";
  for (auto w : p) key += std::to_string(w) + ",";
  return ObjectIndex(key, wmf::kCreatePen, p);
}

std::uint16_t WmfWriter::BrushObject(const Brush& brush) {
  std::vector<std::uint16_t> p{static_cast<std::uint16_t>(brush.style)};
  WmfPutColor(p, brush.color);
  p.push_back(static_cast<std::uint16_t>(brush.hatch));
  std::string key = "B";
  for (auto w : p) key += std::to_string(w) + ",";
  return ObjectIndex(key, wmf::kCreateBrush, p);
}

void WmfWriter::SelectPenRecord() { Record(wmf::kSelectObject, {PenObject(State().pen)}); }

void WmfWriter::SelectBrushRecord() { Record(wmf::kSelectObject, {BrushObject(State().brush)}); }

void WmfWriter::SelectFontRecord() {
  const Font& f = State().font;
  std::vector<std::uint16_t> p{WmfCoord(f.height), WmfCoord(f.width), WmfCoord(f.escapement), WmfCoord(f.escapement),
                               WmfCoord(f.weight)};
  p.push_back(static_cast<std::uint16_t>((f.italic ? 1 : 0) | ((f.underline ? 1 : 0) << 8)));
  // The text is written as code-page-1250 bytes: a font that takes the text
  // as it stands says so with the East-European set, or other readers take
  // the bytes as Windows-1252 and lose the Polish letters. ANSI and Symbol
  // fonts mean their bytes that way and keep their set.
  const std::uint8_t charSet = f.charSet == kDefaultCharset && !IsSymbolFont(f) ? kEastEuropeCharset : f.charSet;
  p.push_back(static_cast<std::uint16_t>(0 | (charSet << 8)));  // strike-out, character set
  p.push_back(0);                                                 // precisions
  p.push_back(0);                                                 // quality, pitch and family
  std::string face = Utf8ToCp1250(f.face).substr(0, 31);
  face += '\0';
  WmfPutBytes(p, face);
  std::string key = "F";
  for (auto w : p) key += std::to_string(w) + ",";
  Record(wmf::kSelectObject, {ObjectIndex(key, wmf::kCreateFont, p)});
}

void WmfWriter::OnStateChanged(DcStateItem item) {
  const DcState& s = State();
  switch (item) {
    case DcStateItem::Pen: SelectPenRecord(); break;
    case DcStateItem::Brush: SelectBrushRecord(); break;
    case DcStateItem::Font: SelectFontRecord(); break;
    case DcStateItem::TextColor: {
      std::vector<std::uint16_t> p;
      WmfPutColor(p, s.textColor);
      Record(wmf::kSetTextColor, p);
      break;
    }
    case DcStateItem::BkColor: {
      std::vector<std::uint16_t> p;
      WmfPutColor(p, s.bkColor);
      Record(wmf::kSetBkColor, p);
      break;
    }
    case DcStateItem::BkMode: Record(wmf::kSetBkMode, {static_cast<std::uint16_t>(s.bkMode)}); break;
    case DcStateItem::TextAlign: Record(wmf::kSetTextAlign, {static_cast<std::uint16_t>(s.textAlign)}); break;
    case DcStateItem::RasterOp: Record(wmf::kSetRop2, {static_cast<std::uint16_t>(s.rasterOp)}); break;
    case DcStateItem::PolyFillMode:
      Record(wmf::kSetPolyFillMode, {static_cast<std::uint16_t>(s.polyFillMode)});
      break;
    case DcStateItem::Position: MoveRecord(s.position); break;
    case DcStateItem::Clip: {
      // An elliptic clip is written as its bounding rectangle. One record
      // per change: readers play the region selection as clearing the clip
      // and the rectangle as narrowing it, so a file played and written
      // again keeps its records.
      if (s.clip == clip_) break;
      if (clip_) Record(wmf::kSelectClipRegion, {0});
      if (s.clip) {
        std::vector<std::uint16_t> p;
        PutRect(p, *s.clip);
        Record(wmf::kIntersectClipRect, p);
      }
      clip_ = s.clip;
      break;
    }
    case DcStateItem::Save:
      Record(wmf::kSaveDc, {});
      depth_ = SavedDepth();
      break;
    case DcStateItem::Restore: {
      const int newDepth = SavedDepth();
      Record(wmf::kRestoreDc, {static_cast<std::uint16_t>(static_cast<std::int16_t>(newDepth - depth_))});
      depth_ = newDepth;
      position_ = s.position;
      clip_ = s.clip;
      break;
    }
  }
}

void WmfWriter::DoLine(Point from, Point to) {
  if (!(from == position_)) MoveRecord(from);
  Record(wmf::kLineTo, {Y(to.y), WmfCoord(to.x)});
  position_ = to;
}

void WmfWriter::DoPolyline(std::span<const Point> points) {
  std::vector<std::uint16_t> p{static_cast<std::uint16_t>(points.size())};
  for (const Point& pt : points) {
    p.push_back(WmfCoord(pt.x));
    p.push_back(Y(pt.y));
  }
  Record(wmf::kPolyline, p);
}

void WmfWriter::DoPolygon(std::span<const Point> points) {
  std::vector<std::uint16_t> p{static_cast<std::uint16_t>(points.size())};
  for (const Point& pt : points) {
    p.push_back(WmfCoord(pt.x));
    p.push_back(Y(pt.y));
  }
  Record(wmf::kPolygon, p);
}

void WmfWriter::DoPolyPolygon(std::span<const PointList> rings) {
  std::vector<std::uint16_t> p{static_cast<std::uint16_t>(rings.size())};
  for (const PointList& ring : rings) p.push_back(static_cast<std::uint16_t>(ring.size()));
  for (const PointList& ring : rings) {
    for (const Point& pt : ring) {
      p.push_back(WmfCoord(pt.x));
      p.push_back(Y(pt.y));
    }
  }
  Record(wmf::kPolyPolygon, p);
}

void WmfWriter::DoRectangle(Rect rect) {
  std::vector<std::uint16_t> p;
  PutRect(p, rect);
  Record(wmf::kRectangle, p);
}

void WmfWriter::DoEllipse(Rect box) {
  std::vector<std::uint16_t> p;
  PutRect(p, box);
  Record(wmf::kEllipse, p);
}

void WmfWriter::DoArc(ArcKind kind, Rect box, Point start, Point end) {
  // Arcs run counterclockwise on the device whatever the mapping, so the
  // mirrored points keep the arc the caller drew.
  std::vector<std::uint16_t> p{Y(end.y), WmfCoord(end.x), Y(start.y), WmfCoord(start.x)};
  PutRect(p, box);
  const std::uint16_t function = kind == ArcKind::Arc ? wmf::kArc : kind == ArcKind::Pie ? wmf::kPie : wmf::kChord;
  Record(function, p);
}

void WmfWriter::DoTextOut(Point ref, std::string_view utf8) {
  const std::string bytes = Utf8ToCp1250(utf8);
  std::vector<std::uint16_t> p{static_cast<std::uint16_t>(bytes.size())};
  WmfPutBytes(p, bytes);
  p.push_back(Y(ref.y));
  p.push_back(WmfCoord(ref.x));
  Record(wmf::kTextOut, p);
}

void WmfWriter::DoFocusRect(Rect /*rect*/) {}

// Saved and restored around the fill, so the pen, brush and fill mode in
// force stay as they were, for this writer and for any reader.
void WmfWriter::DoFillRegion(const Region& region, const Brush& brush) {
  if (brush.style == BrushStyle::Null) return;
  const std::vector<RegionStrip> strips = RegionStrips(region, kWmfPlane);
  if (strips.empty()) return;
  Record(wmf::kSaveDc, {});
  Record(wmf::kSelectObject, {PenObject(Pen::Null())});
  Record(wmf::kSelectObject, {BrushObject(brush)});
  if (State().polyFillMode != PolyFillMode::Alternate) {
    Record(wmf::kSetPolyFillMode, {static_cast<std::uint16_t>(PolyFillMode::Alternate)});
  }
  std::vector<PointList> rings;
  std::size_t points = 0;
  auto flush = [&] {
    if (rings.size() == 1) {
      DoPolygon(rings.front());
    } else if (!rings.empty()) {
      DoPolyPolygon(rings);
    }
    rings.clear();
    points = 0;
  };
  for (const RegionStrip& strip : strips) {
    PointList ring = StripRing(strip);
    if (points > 0 && points + ring.size() > kRecordPoints) flush();
    points += ring.size();
    rings.push_back(std::move(ring));
  }
  flush();
  Record(wmf::kRestoreDc, {static_cast<std::uint16_t>(-1)});
}

std::string WmfWriter::Bytes() const {
  std::string out;
  const auto totalWords = static_cast<std::uint32_t>(9 + records_.size() / 2 + 3);
  WmfPutWord(out, 1);       // memory metafile
  WmfPutWord(out, 9);       // header words
  WmfPutWord(out, 0x0300);  // version
  WmfPutDword(out, totalWords);
  WmfPutWord(out, static_cast<std::uint16_t>(objects_.size()));
  WmfPutDword(out, maxRecordWords_);
  WmfPutWord(out, 0);
  out += records_;
  WmfPutDword(out, 3);
  WmfPutWord(out, wmf::kEof);
  return out;
}

std::string WmfWriter::PlaceableBytes(Rect bounds, std::uint16_t unitsPerInch) const {
  std::string head;
  WmfPutDword(head, 0x9AC6CDD7u);
  WmfPutWord(head, 0);
  WmfPutWord(head, WmfCoord(bounds.left));
  WmfPutWord(head, WmfCoord(bounds.top));
  WmfPutWord(head, WmfCoord(bounds.right));
  WmfPutWord(head, WmfCoord(bounds.bottom));
  WmfPutWord(head, unitsPerInch);
  WmfPutDword(head, 0);
  std::uint16_t checksum = 0;
  for (std::size_t i = 0; i < head.size(); i += 2) {
    checksum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(head[i]) |
                                           (static_cast<unsigned char>(head[i + 1]) << 8));
  }
  WmfPutWord(head, checksum);
  return head + Bytes();
}

std::string WmfRtfHex(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2 + bytes.size() / 127 * 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
    if ((i + 1) % 127 == 0) out += "\r\n";
  }
  return out;
}

}  // namespace platform
