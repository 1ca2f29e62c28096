/*
 * Speaks framecalc's unit-force exchange over the link: a position x goes out as one 64-bit real,
 * and the shears come back as a block of 64-bit reals.
 */
#include "wavebeam/link/framecalc_exchanges.h"

#include "designprotocol/design_items.h"
#include "platform/qt/dde_link.h"

namespace wavebeam {

namespace items = designprotocol;

bool TGirderFramecalcExchanges::PokeUnitForce(double x) {
  platform::BufferWriter out;
  out.F64(x);
  return client_.PokeBinary(std::string(items::kItemUnitForce), out.Data());
}

std::optional<TUnitShears> TGirderFramecalcExchanges::RequestUnitShears() {
  const std::optional<platform::Bytes> block = client_.RequestBinary(std::string(items::kItemUnitShears));
  // u0 and u1 at least, then whole reals only.
  if (!block || block->size() < 16 || block->size() % 8 != 0) return std::nullopt;
  platform::BufferReader in(*block);
  TUnitShears s;
  s.U0 = in.F64();
  s.U1 = in.F64();
  // The first two reals are U0 and U1: a block of 40 bytes holds five, which leaves three for
  // Bars.
  s.Bars.resize(block->size() / 8 - 2);
  for (double& v : s.Bars) v = in.F64();
  return s;
}

}  // namespace wavebeam
