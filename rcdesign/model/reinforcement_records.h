#pragma once
// The reinforcement along the member as the design record keeps it: main-bar
// groups and stirrup zones, each with its stream record. Positions along the
// member are relative (x/L), diameters and covers mm, angles degrees unless
// a field says radians.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class BinaryReader;
class BinaryWriter;
}  // namespace platform

namespace rcdesign {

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

using TPretGlbList = std::vector<std::unique_ptr<TPretGlb>>;
using TStrefaList = std::vector<std::unique_ptr<TStrefa>>;

}  // namespace rcdesign
