/*
 * Moves the girder checks' data over the DDE conversation with framecalc, packing requests as
 * binary blocks and decoding the replies. A fetch writes into the caller's task and buckling
 * factor through held references, so both must outlive this object. The unit shears answer the
 * unit force poked before them, so the poke comes first.
 */
#include "wavebeam/checks/dde/framecalc_exchanges.h"

#include "framecalc/design/design_items.h"
#include "platform/qt/dde_link.h"
#include "platform/qt/window_messages.h"
#include "timbdes/blocks/task_blocks.h"

namespace wavebeam {

namespace items = framecalc::design;

bool TGirderFramecalcExchanges::PokeActiveGroups(const TLoadSetPair& pair) {
  platform::BufferWriter out;
  out.U32(pair.First);
  out.U32(pair.Second);
  return client_.PokeBinary(std::string(items::kItemActiveGroups), out.Data());
}

bool TGirderFramecalcExchanges::FetchModel() {
  const std::optional<platform::Bytes> model = client_.RequestBinary(std::string(items::kItemModel));
  if (!model || !timbdes::ReadDane32(task_, *model)) return false;
  const std::optional<platform::Bytes> current = client_.RequestBinary(std::string(items::kItemModelCharacteristic));
  if (!current || !timbdes::ReadDane32Char(task_, *current)) return false;
  // Set before the request, so a missing or short reply leaves 1.0 and the fetch still succeeds; a
  // failed model read returns earlier and keeps the old factor.
  bucklingFactor_ = 1.0;
  const std::optional<platform::Bytes> buckling = client_.RequestBinary(std::string(items::kItemBucklingLengths));
  if (buckling && buckling->size() >= 8) {
    platform::BufferReader in(*buckling);
    bucklingFactor_ = in.F64();
  }
  return true;
}

void TGirderFramecalcExchanges::PostModelChanged(std::intptr_t lParam) {
  if (hostWindow_ != 0) platform::dde::PostRemoteWindowMessage(hostWindow_, platform::kMsgModelChanged, 0, lParam);
}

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
  // Two of the reals are U0 and U1: a 40-byte block holds five, leaving three bars.
  s.Bars.resize(block->size() / 8 - 2);
  for (double& v : s.Bars) v = in.F64();
  return s;
}

}  // namespace wavebeam
