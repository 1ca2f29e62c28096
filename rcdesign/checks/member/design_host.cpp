/*
 * Encodes load-set ids and a bar position as byte payloads for the host and decodes the reals it
 * sends back.
 */
#include "rcdesign/checks/member/design_host.h"

#include "designprotocol/design_items.h"
#include "platform/core/binary_stream.h"

namespace rcdesign {

namespace fd = designprotocol;

bool PokeActiveLoadSet(DesignHost& host, const LoadSetPair& set) {
  platform::BufferWriter out;
  out.U32(set.Id1);
  out.U32(set.Id2);
  return host.Poke(fd::kItemActiveGroups, out.Data());
}

UnitForceAnswer RequestUnitForce(DesignHost& host, double x) {
  platform::BufferWriter out;
  out.F64(x);
  UnitForceAnswer r;
  // A refused poke still asks: framecalc answers nothing then, which gives zeros.
  (void)host.Poke(fd::kItemUnitForceMoments, out.Data());
  const std::optional<std::vector<std::uint8_t>> answer = host.Request(fd::kItemUnitMoments);
  // Four reals of 8 bytes need 32; a missing or shorter answer returns the zero defaults, and
  // bytes past the 32nd are ignored.
  if (!answer || answer->size() < 32) return r;
  platform::BufferReader in{std::span<const std::uint8_t>(*answer)};
  r.M0 = in.F64();
  r.ML = in.F64();
  r.Mx = in.F64();
  r.D = in.F64();
  return r;
}

}  // namespace rcdesign
