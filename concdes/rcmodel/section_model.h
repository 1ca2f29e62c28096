#pragma once
// The in-memory model of the one bar that concdes designs: design sections
// along the member, the bars of the cross-section under view, main-bar
// groups and stirrup zones of the design record, outline edges and
// segments, and the sorted owning lists they live in. Positions along the
// member are relative (x/L), section coordinates, diameters and covers mm,
// angles degrees unless a field says radians.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/world_mapping.h"

namespace platform {
class BinaryReader;
class BinaryWriter;
}  // namespace platform

namespace concdes {

using framecalc::kernel::FloatSign;
using Point2 = framecalc::kernel::PointF;

// An owning object list kept in the order of Compare (-1, 0, +1).
template <class T>
class TSortedObjectList {
 public:
  TSortedObjectList() = default;
  TSortedObjectList(const TSortedObjectList&) = delete;
  TSortedObjectList& operator=(const TSortedObjectList&) = delete;
  virtual ~TSortedObjectList() = default;

  virtual int Compare(const T& a, const T& b) const = 0;

  // Appends the item, then sorts the whole list; returns the index at which
  // the item was appended. Equal items keep no promised order. An insertion
  // sort: it stays sound with a comparison that has a dead band (not a
  // strict weak order), where std::sort would not.
  int AddSorted(std::unique_ptr<T> item) {
    const int appended = Count();
    Items.push_back(std::move(item));
    for (std::size_t i = 1; i < Items.size(); ++i) {
      for (std::size_t j = i; j > 0 && Compare(*Items[j - 1], *Items[j]) > 0; --j) std::swap(Items[j - 1], Items[j]);
    }
    return appended;
  }
  // Appends without sorting (the design sections keep their order of construction).
  void Add(std::unique_ptr<T> item) { Items.push_back(std::move(item)); }
  // Frees the item.
  void RemoveAt(int index) { Items.erase(Items.begin() + index); }
  void Clear() { Items.clear(); }

  int Count() const { return static_cast<int>(Items.size()); }
  bool Empty() const { return Items.empty(); }
  T& operator[](int index) { return *Items[static_cast<std::size_t>(index)]; }
  const T& operator[](int index) const { return *Items[static_cast<std::size_t>(index)]; }
  auto begin() { return Items.begin(); }
  auto end() { return Items.end(); }
  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }

  std::vector<std::unique_ptr<T>> Items;
};

// A pair of 32-bit load-group sets that names a load combination (bit n for
// load group n).
struct LoadSetPair {
  std::uint32_t Id1 = 0;
  std::uint32_t Id2 = 0;
  friend bool operator==(const LoadSetPair&, const LoadSetPair&) = default;
};

// The cached result blocks of a design section (filled by the section checks).
struct StrainPlaneValues {
  double C = 0, A = 0, B = 0;
};
struct CapacityResultBlock {
  double Lambda = 0;  // load multiplier
  double MinusM = 0;  // kNm
  double N = 0;       // kN
  StrainPlaneValues Plane;
  std::uint8_t EccKind = 0;
};
struct RequiredResultBlock {
  StrainPlaneValues Plane;
  double Lambda = 0;
  double RawAs1 = 0, RawAs2 = 0;            // cm²
  double As1 = 0, As2 = 0;                  // cm²
  double ProvidedAs1 = 0, ProvidedAs2 = 0;  // cm²
  std::uint8_t EccKind = 0;
};

// One entry of the required-reinforcement envelope of a design section.
struct RequiredEnvelopeRec {
  LoadSetPair Combination;
  double ReqBottom = 0, ReqTop = 0;          // cm²
  double ProvidedAs2 = 0, ProvidedAs1 = 0;  // cm²
};
// One entry of the capacity envelope of a design section.
struct CapacityEnvelopeRec {
  double Utilisation = 0;
  double Force = 0;
  LoadSetPair Combination;
};

// A design section.
class TPrzekWym {
 public:
  TPrzekWym(std::int8_t kind, double position) : Position(position), Kind(kind) {}

  std::unique_ptr<CapacityResultBlock> CapacityResult;
  std::unique_ptr<RequiredResultBlock> RequiredResult;
  double Position = 0;
  // -1: forces from the result segment that begins here; +1: from the one that ends here.
  std::int8_t Kind = 0;
  std::int32_t ReqCount = 0;
  std::int32_t CapCount = 0;
  RequiredEnvelopeRec ReqTop, ReqTotal, ReqBottom;
  CapacityEnvelopeRec CapM1, CapM2, CapN1, CapN2;
};

// A bar of a cross-section.
class TPretZbr {
 public:
  TPretZbr(std::int8_t edge, std::uint8_t present, std::uint8_t part, std::int32_t group, double layerOffset,
           double diameter, Point2 centre)
      : Edge(edge), Centre(centre), Diameter(diameter), LayerOffset(layerOffset), Group(group), Part(part),
        Present(present) {}

  // First vertex of the bar's outline edge; minus that for a placed bar not yet in a group.
  std::int8_t Edge = 0;
  Point2 Centre;
  double Diameter = 0;  // negative while selected
  double LayerOffset = 0;
  std::int32_t Group = -1;
  std::uint8_t Part = 0;
  std::uint8_t Present = 1;  // 0: shadow at the main position of a bent-away bar
};

// A main-bar group along the member. Positions are ordered:
// StartPos <= StartBendBegin <= MainBegin <= MainEnd <= EndBendEnd <= EndPos.
class TPretGlb {
 public:
  static constexpr std::int16_t kTag = 8010;
  static constexpr std::size_t kRecordSize = 76;

  TPretGlb(std::uint8_t edge, double diameter, double edgePosition, double coverPrev, double cover,
           double coverNext)
      : Edge(edge), EdgePosition(edgePosition), Diameter(diameter), CoverPrev(coverPrev), Cover(cover),
        CoverNext(coverNext), BentCover(cover) {}

  // A group record from the stream's position; nullptr (the stream's
  // position then undefined) when the tag is not 8010 or the stream ends
  // inside the record.
  static std::unique_ptr<TPretGlb> CreateFromStream(platform::BinaryReader& in);
  // The 76-byte record. A value that no six-byte real can hold throws
  // platform::Real48Overflow before a byte is written.
  void WriteToStream(platform::BinaryWriter& out) const;

  std::uint8_t Edge = 0;
  std::uint8_t DeleteMark = 0;
  double StartPos = 0;
  double StartBendBegin = 0;
  double MainBegin = 0;
  double EndPos = 1;
  double EndBendEnd = 1;
  double MainEnd = 1;
  // Polygonal sections: 0..1 along the edge's bar line; round ones: polar angle, radians.
  double EdgePosition = 0;
  double Diameter = 0;
  double CoverPrev = 0;
  double Cover = 0;  // with the layer offset
  double CoverNext = 0;
  double BentCover = 0;
  // Radians; computed, never stored.
  double StartBendAngle = 0;
  double EndBendAngle = 0;
};

// Base of the shear segments that the shear checks hang on a stirrup zone;
// the zone owns them through it.
class ZoneSegmentBase {
 public:
  virtual ~ZoneSegmentBase() = default;
};

// A stirrup zone.
class TStrefa {
 public:
  static constexpr std::int16_t kTag = 8030;
  static constexpr std::size_t kRecordSize = 40;
  static constexpr std::size_t kRecordSizeWithoutAngles = 28;
  // Record versions up to this one wrote zones without the two angles.
  static constexpr int kLastVersionWithoutAngles = 194;
  static constexpr double kDefaultStirrupAngle = 90;
  static constexpr double kDefaultStrutAngle = 26.6;

  TStrefa(std::uint8_t kind, double start, double end, double spacing)
      : Start(start), End(end), Spacing(spacing), Kind(kind) {}

  // A zone record of a design record of `recordVersion` from the stream's
  // position; nullptr when the tag is not 8030 or the stream ends inside it.
  static std::unique_ptr<TStrefa> CreateFromStream(platform::BinaryReader& in, int recordVersion);
  // The 40-byte record (always with both angles); throws like TPretGlb's.
  void WriteToStream(platform::BinaryWriter& out) const;

  double Start = 0;
  double End = 0;
  double Spacing = 0;    // m
  double SpacingSo = 0;  // m
  std::uint8_t Kind = 0;
  std::uint8_t Legs = 2;
  double StrutAngle = kDefaultStrutAngle;
  double StirrupAngle = kDefaultStirrupAngle;
  // Owned; null until the shear checks build them.
  std::unique_ptr<std::vector<std::unique_ptr<ZoneSegmentBase>>> Segments;
};

// An edge of the section outline: from point Vertex to point Vertex + 1.
class TEdge {
 public:
  // The fourth argument is accepted and ignored, as the callers pass one.
  TEdge(std::uint8_t vertex, std::uint8_t part, double cover, double /*unused*/ = 0)
      : Vertex(vertex), Part(part), Cover(cover) {}
  std::uint8_t Vertex = 0;
  std::uint8_t Part = 0;  // 0 outer outline, 1 inner outline of a hollow round section
  double Cover = 0;
};

// A segment of an outline or compression-zone polygon.
class TOdcinek {
 public:
  TOdcinek(double x1, double y1, double x2, double y2, std::int8_t part, std::int8_t vertex)
      : X1(x1), Y1(y1), X2(x2), Y2(y2), Part(part), Vertex(vertex) {}
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  std::int8_t Part = 0;
  std::int8_t Vertex = 0;
};

class TLiczba {
 public:
  explicit TLiczba(double value) : Value(value) {}
  double Value = 0;
};

// Design sections by position, the +1 kind first at one position.
class TPCollection : public TSortedObjectList<TPrzekWym> {
 public:
  int Compare(const TPrzekWym& a, const TPrzekWym& b) const override {
    return FloatSign((a.Position - a.Kind * 0.0001) - (b.Position - b.Kind * 0.0001));
  }
};
// Bars of a cross-section by the x of their centres.
class TZCollection : public TSortedObjectList<TPretZbr> {
 public:
  int Compare(const TPretZbr& a, const TPretZbr& b) const override { return FloatSign(a.Centre.x - b.Centre.x); }
};
class TKolekcjaLiczb : public TSortedObjectList<TLiczba> {
 public:
  int Compare(const TLiczba& a, const TLiczba& b) const override { return FloatSign(a.Value - b.Value); }
};

using TPretGlbList = std::vector<std::unique_ptr<TPretGlb>>;
using TStrefaList = std::vector<std::unique_ptr<TStrefa>>;
using TPretZbrList = std::vector<std::unique_ptr<TPretZbr>>;
using TOdcinekList = std::vector<std::unique_ptr<TOdcinek>>;
using TEdgeList = std::vector<std::unique_ptr<TEdge>>;

}  // namespace concdes
