#pragma once
// A hole: a rectangular weakening of the member's cross-section, sizes and
// centre in cm, the centre measured from the section's centroid (in the
// section's own axes, or in its principal axes when the design record says
// so).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
class BinaryReader;
class BinaryWriter;
}  // namespace platform

namespace timbdesold {

inline constexpr std::int16_t kHoleTag = 9010;
inline constexpr std::size_t kHoleRecordSize = 32;

class TOtwor {
 public:
  TOtwor() = default;
  // TOtwor.Create
  TOtwor(double b, double h, double x, double y, double fifth) : b(b), h(h), x(x), y(y), Fifth(fifth) {}

  // The stored record: a 2-byte tag (not checked), five six-byte reals.
  // Reading past the reader's end throws platform::StreamError.
  static TOtwor CreateFromStream(platform::BinaryReader& in);
  // Throws platform::Real48Overflow, before the first byte, for a value no
  // six-byte real holds.
  void SaveToStream(platform::BinaryWriter& out) const;

  double b = 0;      // width, along the section's x axis
  double h = 0;      // height, along y
  double x = 0;      // centre
  double y = 0;
  double Fifth = 0;  // carried with the hole; no check reads it
};

using THoleList = std::vector<TOtwor>;

}  // namespace timbdesold
