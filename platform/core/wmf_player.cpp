/*
 * Decodes a metafile from bytes and replays its records as calls on a Dc. Both entry points run
 * the same walk: one passes no device and keeps what the header, mapping-mode and window records
 * say, the other passes a device and also gets the state and drawing calls. Each record's
 * parameters are read through WmfParams, which carries the y direction set by the last
 * mapping-mode record. Pens, brushes and fonts go into a slot table local to the walk, and later
 * records name them by slot number.
 */
#include "platform/core/wmf_player.h"

#include <variant>
#include <vector>

#include "platform/core/cp1250.h"
#include "platform/core/wmf_writer.h"

namespace platform {
namespace {

// The words of one record's parameters.
class WmfParams {
 public:
  // Under a mapping whose y axis points up, points come back with y negated,
  // as the writer's callers drew them.
  WmfParams(std::string_view bytes, bool yUp) : bytes_(bytes), yUp_(yUp) {}
  std::size_t Count() const { return bytes_.size() / 2; }
  // A word past the record's end reads as 0, so a short record yields zero parameters instead of
  // an out-of-range read; I, C, P and R inherit this.
  std::uint16_t U(std::size_t i) const {
    if (2 * i + 1 >= bytes_.size()) return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes_[2 * i]) |
                                      (static_cast<unsigned char>(bytes_[2 * i + 1]) << 8));
  }
  // The cast through int16 restores the sign: 0xFFFF comes back as -1, not 65535.
  std::int32_t I(std::size_t i) const { return static_cast<std::int16_t>(U(i)); }
  Color C(std::size_t i) const { return Color{U(i)} | (Color{U(i + 1)} << 16); }
  // The start counts words but the length counts bytes; the result is cut at the record's end.
  std::string_view Bytes(std::size_t word, std::size_t n) const {
    const std::size_t at = 2 * word;
    if (at >= bytes_.size()) return {};
    return bytes_.substr(at, std::min(n, bytes_.size() - at));
  }
  Point P(std::size_t yAt) const { return {I(yAt + 1), Y(I(yAt))}; }       // y, x
  Point Xy(std::size_t xAt) const { return {I(xAt), Y(I(xAt + 1))}; }      // x, y
  // Under y up the words named bottom and top trade places as well as sign, undoing the writer's
  // PutRect: a box with top 10 and bottom 50 is stored as b = -10, t = -50 and comes back as 10
  // and 50.
  Rect R(std::size_t at) const {  // b, r, t, l
    if (yUp_) return {I(at + 3), -I(at), I(at + 1), -I(at + 2)};
    return {I(at + 3), I(at + 2), I(at + 1), I(at)};
  }

 private:
  std::int32_t Y(std::int32_t y) const { return yUp_ ? -y : y; }
  // A view into the caller's bytes, starting after the record's size and function, so word 0 is
  // the first parameter.
  std::string_view bytes_;
  bool yUp_ = false;
};

using WmfObject = std::variant<std::monostate, Pen, Brush, Font>;

// No range check here or in WmfWord: the caller must know that the bytes exist.
std::uint32_t WmfDword(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

std::uint16_t WmfWord(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

// The offset of the metafile header, or npos when there is none.
std::size_t WmfHeaderOffset(std::string_view bytes, WmfInfo& info) {
  std::size_t at = 0;
  if (bytes.size() >= 22 && WmfDword(bytes, 0) == 0x9AC6CDD7u) {
    // These fields stay filled even if the header check below fails; only Valid tells whether the
    // bytes were accepted.
    info.Placeable = true;
    info.Bounds = {static_cast<std::int16_t>(WmfWord(bytes, 6)), static_cast<std::int16_t>(WmfWord(bytes, 8)),
                   static_cast<std::int16_t>(WmfWord(bytes, 10)), static_cast<std::int16_t>(WmfWord(bytes, 12))};
    info.UnitsPerInch = WmfWord(bytes, 14);
    at = 22;
  }
  if (bytes.size() < at + 18) return std::string_view::npos;
  const std::uint16_t type = WmfWord(bytes, at);
  const std::uint16_t headerWords = WmfWord(bytes, at + 2);
  if ((type != 1 && type != 2) || headerWords != 9) return std::string_view::npos;
  return at;
}

void WmfAddObject(std::vector<WmfObject>& objects, WmfObject object) {
  // Create records carry no slot number, so the table must number as the file expects: the lowest
  // free slot first. With slots 0 to 2 in use and 1 deleted, the next object becomes 1.
  for (auto& slot : objects) {
    if (std::holds_alternative<std::monostate>(slot)) {
      slot = std::move(object);
      return;
    }
  }
  objects.push_back(std::move(object));
}

// Whether the record holds `n` points from word `at` on.
bool WmfHoldsPoints(const WmfParams& p, std::size_t at, std::size_t n) {
  // The first test keeps the subtraction from wrapping. With 7 words and points from word 1, three
  // points fit and four do not.
  return at <= p.Count() && n <= (p.Count() - at) / 2;
}

// Only called for points the record holds.
PointList WmfPointsAt(const WmfParams& p, std::size_t at, std::size_t n) {
  PointList points;
  points.reserve(n);
  for (std::size_t i = 0; i < n; ++i) points.push_back(p.Xy(at + 2 * i));
  return points;
}

// Walks the records; `dc` may be null (header and window records only).
bool WmfWalk(std::string_view bytes, Dc* dc, WmfInfo& info) {
  const std::size_t head = WmfHeaderOffset(bytes, info);
  if (head == std::string_view::npos) return false;
  info.Valid = true;
  std::vector<WmfObject> objects;
  bool yUp = false;
  std::size_t at = head + 18;
  while (at + 6 <= bytes.size()) {
    const std::uint32_t words = WmfDword(bytes, at);
    const std::uint16_t function = WmfWord(bytes, at + 4);
    // A size below 3 words could not cover the record's own head, and a size of 0 would never
    // advance. Either this or a record running past the end stops the walk, yet the result stays
    // true.
    if (words < 3 || at + std::size_t{words} * 2 > bytes.size()) break;
    const WmfParams p(bytes.substr(at + 6, std::size_t{words} * 2 - 6), yUp);
    // Advanced before the record is handled, so every continue below already stands at the next
    // one.
    at += std::size_t{words} * 2;
    if (function == wmf::kEof) break;
    if (function == wmf::kSetMapMode) {
      info.MapMode = p.U(0);
      // The fixed metric and English modes count y upwards.
      yUp = info.MapMode >= 2 && info.MapMode <= 6;
      continue;
    }
    if (function == wmf::kSetWindowExt) {
      info.HasWindowExt = true;
      // Stored height first. The extent keeps the file's sign, while the origin goes through P and
      // is negated under y up.
      info.WindowExt = {p.I(1), p.I(0)};
      continue;
    }
    if (function == wmf::kSetWindowOrg) {
      info.WindowOrg = p.P(0);
      continue;
    }
    // Without a device, create records are passed over too, so the object table stays empty.
    if (dc == nullptr) continue;
    switch (function) {
      case wmf::kSetBkColor: dc->SetBkColor(p.C(0)); break;
      case wmf::kSetBkMode: dc->SetBkMode(p.U(0) == 1 ? BkMode::Transparent : BkMode::Opaque); break;
      case wmf::kSetRop2: {
        const std::uint16_t op = p.U(0);
        dc->SetRasterOp(op == 6 ? RasterOp::Not : op == 7 ? RasterOp::XorPen : RasterOp::CopyPen);
        break;
      }
      case wmf::kSetPolyFillMode:
        dc->SetPolyFillMode(p.U(0) == 2 ? PolyFillMode::Winding : PolyFillMode::Alternate);
        break;
      case wmf::kSetTextAlign: dc->SetTextAlign(p.U(0)); break;
      case wmf::kSetTextColor: dc->SetTextColor(p.C(0)); break;
      case wmf::kSaveDc: dc->SaveDC(); break;
      // Read as signed, because the writer stores a relative level such as -1.
      case wmf::kRestoreDc: dc->RestoreDC(p.I(0)); break;
      case wmf::kSelectClipRegion: dc->ClearClip(); break;
      case wmf::kIntersectClipRect: dc->SetClipRect(p.R(0)); break;
      case wmf::kMoveTo: dc->MoveTo(p.P(0)); break;
      case wmf::kLineTo: dc->LineTo(p.P(0)); break;
      // A count that promises more points than the record holds makes the
      // record damaged: it is skipped, nothing is built from the count.
      case wmf::kPolyline:
        if (WmfHoldsPoints(p, 1, p.U(0))) dc->Polyline(WmfPointsAt(p, 1, p.U(0)));
        break;
      case wmf::kPolygon:
        if (WmfHoldsPoints(p, 1, p.U(0))) dc->Polygon(WmfPointsAt(p, 1, p.U(0)));
        break;
      case wmf::kPolyPolygon: {
        const std::size_t n = p.U(0);
        if (n + 1 > p.Count()) break;
        std::size_t next = 1 + n;
        bool held = true;
        // All counts are checked before any ring is built. For rings of 3 and 4 points, the counts
        // are words 1 and 2, the points start at words 3 and 9, and 17 words are needed.
        for (std::size_t i = 0; i < n && held; ++i) {
          const std::size_t count = p.U(1 + i);
          held = WmfHoldsPoints(p, next, count);
          next += 2 * count;
        }
        if (!held) break;
        std::vector<PointList> rings;
        rings.reserve(n);
        next = 1 + n;
        for (std::size_t i = 0; i < n; ++i) {
          const std::size_t count = p.U(1 + i);
          rings.push_back(WmfPointsAt(p, next, count));
          next += 2 * count;
        }
        dc->PolyPolygon(rings);
        break;
      }
      case wmf::kRectangle: dc->Rectangle(p.R(0)); break;
      case wmf::kEllipse: dc->Ellipse(p.R(0)); break;
      // The end point is stored first, then the start, then the box, so the start is read from
      // word 2.
      case wmf::kArc: dc->Arc(p.R(4), p.P(2), p.P(0)); break;
      case wmf::kPie: dc->Pie(p.R(4), p.P(2), p.P(0)); break;
      case wmf::kChord: dc->Chord(p.R(4), p.P(2), p.P(0)); break;
      case wmf::kTextOut: {
        const std::size_t n = p.U(0);
        // Text is padded to whole words: 5 bytes take 3 words, which puts the reference point at
        // word 4.
        const std::size_t textWords = (n + 1) / 2;
        dc->TextOut(p.P(1 + textWords), Cp1250ToUtf8(p.Bytes(1, n)));
        break;
      }
      case wmf::kExtTextOut: {
        const std::size_t n = p.U(2);
        const std::uint16_t options = p.U(3);
        // Either option bit, opaque or clipped, means that a four-word rectangle precedes the
        // text; it is skipped, not drawn.
        const std::size_t textAt = (options & 0x0006) != 0 ? 8 : 4;
        dc->TextOut(p.P(0), Cp1250ToUtf8(p.Bytes(textAt, n)));
        break;
      }
      case wmf::kCreatePen:
        // Word 2 is the unused y part of the width, so the colour starts at word 3.
        WmfAddObject(objects, Pen{static_cast<PenStyle>(p.U(0) & 0xFF), p.I(1), p.C(3)});
        break;
      case wmf::kCreateBrush: {
        Brush b;
        b.style = static_cast<BrushStyle>(p.U(0));
        b.color = p.C(1);
        b.hatch = static_cast<HatchStyle>(p.U(3));
        WmfAddObject(objects, b);
        break;
      }
      case wmf::kCreateFont: {
        Font f;
        f.height = p.I(0);
        f.width = p.I(1);
        f.escapement = p.I(2);
        // Word 3, where the writer repeats the escapement, is passed over.
        f.weight = p.I(4);
        f.italic = (p.U(5) & 0xFF) != 0;
        f.underline = (p.U(5) >> 8) != 0;
        f.charSet = static_cast<std::uint8_t>(p.U(6) >> 8);
        std::string_view face = p.Bytes(9, 64);
        // Without a terminating zero, find gives npos and the whole slice is kept.
        face = face.substr(0, face.find('\0'));
        f.face = Cp1250ToUtf8(face);
        WmfAddObject(objects, f);
        break;
      }
      case wmf::kSelectObject: {
        const std::size_t i = p.U(0);
        if (i >= objects.size()) break;
        // An emptied slot matches none of the three, so selecting it does nothing.
        if (const auto* pen = std::get_if<Pen>(&objects[i])) dc->SelectPen(*pen);
        if (const auto* brush = std::get_if<Brush>(&objects[i])) dc->SelectBrush(*brush);
        if (const auto* font = std::get_if<Font>(&objects[i])) dc->SelectFont(*font);
        break;
      }
      case wmf::kDeleteObject: {
        const std::size_t i = p.U(0);
        // Emptied rather than erased, so the slots after it keep their numbers.
        if (i < objects.size()) objects[i] = std::monostate{};
        break;
      }
      default: break;
    }
  }
  return true;
}

}  // namespace

WmfInfo ReadWmfInfo(std::string_view bytes) {
  WmfInfo info;
  WmfWalk(bytes, nullptr, info);
  return info;
}

bool PlayWmf(std::string_view bytes, Dc& dc) {
  WmfInfo info;
  // True means that the header was accepted, even if the walk stopped early at a damaged record.
  return WmfWalk(bytes, &dc, info);
}

}  // namespace platform
