/*
 * Carries out the three exchanges with framecalc: poking the active load groups, fetching the
 * model, and posting the change message. Results go straight into the task and buckling factor the
 * object refers to, so both must outlive it.
 */
#include "beamdesign/link/dde/framecalc_exchanges.h"

#include "designmodule/blocks/task_blocks.h"
#include "designprotocol/design_items.h"
#include "platform/qt/dde_link.h"
#include "platform/qt/window_messages.h"

namespace beamdesign {

namespace items = designprotocol;

bool TBeamFramecalcExchanges::PokeActiveGroups(const designmodule::TLoadSetPair& pair) {
  platform::BufferWriter out;
  out.U32(pair.First);
  out.U32(pair.Second);
  return client_.PokeBinary(std::string(items::kItemActiveGroups), out.Data());
}

bool TBeamFramecalcExchanges::FetchModel() {
  const std::optional<platform::Bytes> model = client_.RequestBinary(std::string(items::kItemModel));
  // The characteristic results are read second, into the task just filled. Failure of either step
  // ends the fetch with false.
  if (!model || !designmodule::ReadDane32(task_, *model, true)) return false;
  const std::optional<platform::Bytes> current = client_.RequestBinary(std::string(items::kItemModelCharacteristic));
  if (!current || !designmodule::ReadDane32Char(task_, *current)) return false;
  // Reset first, so a missing or short answer (under the 8 bytes of a double) cannot leave the
  // previous bar's factor in force.
  bucklingFactor_ = 1.0;
  const std::optional<platform::Bytes> buckling = client_.RequestBinary(std::string(items::kItemBucklingLengths));
  if (buckling && buckling->size() >= 8) {
    platform::BufferReader in(*buckling);
    bucklingFactor_ = in.F64();
  }
  return true;
}

void TBeamFramecalcExchanges::PostModelChanged(std::intptr_t lParam) {
  if (hostWindow_ != 0) platform::dde::PostRemoteWindowMessage(hostWindow_, platform::kMsgModelChanged, 0, lParam);
}

}  // namespace beamdesign
