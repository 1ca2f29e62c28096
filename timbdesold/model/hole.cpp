/*
 * Reads and writes a hole as a two-byte tag and five six-byte reals, 32 bytes; both routines must
 * keep the same field order.
 */
#include "timbdesold/model/hole.h"

#include "platform/core/binary_stream.h"
#include "platform/core/real48.h"

namespace timbdesold {

TOtwor TOtwor::CreateFromStream(platform::BinaryReader& in) {
  in.Skip(2);
  TOtwor hole;
  hole.b = in.Real48();
  hole.h = in.Real48();
  hole.x = in.Real48();
  hole.y = in.Real48();
  hole.Fifth = in.Real48();
  return hole;
}

void TOtwor::SaveToStream(platform::BinaryWriter& out) const {
  const double values[] = {b, h, x, y, Fifth};
  // All five are checked first, so a refused hole leaves no partial record.
  for (const double v : values) {
    if (!platform::Real48InRange(v)) throw platform::Real48Overflow("hole value out of the six-byte range");
  }
  out.I16(kHoleTag);
  for (const double v : values) out.Real48(v);
}

}  // namespace timbdesold
