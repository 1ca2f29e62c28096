/*
 * Brings the design task up to date from framecalc over the DDE conversation. The characteristic
 * results follow the group set poked last, so the fetch pokes, reads, sets the results aside in
 * each bar, then pokes and reads again. That order is fixed, and a failed step before the buckling
 * factor ends the fetch with false.
 */
#include "timbdes/link/framecalc_exchanges.h"

#include <cstring>

#include "designmodule/blocks/task_blocks.h"
#include "designprotocol/design_items.h"
#include "platform/qt/dde_link.h"
#include "platform/qt/window_messages.h"

namespace timbdes {

namespace dm = designmodule;

namespace items = designprotocol;

bool TDdeFramecalcExchanges::PokeActiveGroups(const dm::TLoadSetPair& pair) {
  platform::BufferWriter out;
  out.U32(pair.First);
  out.U32(pair.Second);
  return client_.PokeBinary(std::string(items::kItemActiveGroups), out.Data());
}

bool TDdeFramecalcExchanges::FetchModel() {
  dm::TZadanie& task = *state_.Task;
  const std::optional<platform::Bytes> model = client_.RequestBinary(std::string(items::kItemModel));
  if (!model || !dm::ReadDane32(task, *model, true)) return false;
  std::uint32_t permanent = 0;
  for (const auto& g : task.Grupy) {
    // 'A' gives bit 1 and 'C' bit 3; a letter outside bits 0 to 31 is skipped, because shifting
    // that far is undefined.
    const int n = static_cast<unsigned char>(g->Letter) - 64;
    if (n < 0 || n > 31) continue;
    if ((task.ActiveGroups >> n & 1u) && g->Kind == 0) permanent |= 1u << n;
  }
  const std::uint32_t active = task.ActiveGroups, second = task.SecondGroups;
  if (!PokeActiveGroups({permanent, second})) return false;
  const std::optional<platform::Bytes> kept = client_.RequestBinary(std::string(items::kItemModelCharacteristic));
  if (!kept || !dm::ReadDane32Char(task, *kept)) return false;
  for (auto& bar : task.Prety) {
    // The move leaves the bar without current results, so an empty set is made for the next read
    // to fill.
    bar->KeptResults = std::move(bar->CurrentResults);
    bar->CurrentResults = std::make_unique<dm::TWynikiPreta>(bar.get());
  }
  if (!PokeActiveGroups({active, second})) return false;
  const std::optional<platform::Bytes> current =
      client_.RequestBinary(std::string(items::kItemModelCharacteristic));
  if (!current || !dm::ReadDane32Char(task, *current)) return false;
  state_.BucklingFactor = 1.0;
  const std::optional<platform::Bytes> buckling = client_.RequestBinary(std::string(items::kItemBucklingLengths));
  // A shorter reply cannot hold the 8-byte number, and the factor stays 1.0.
  if (buckling && buckling->size() >= 8) {
    platform::BufferReader in(*buckling);
    state_.BucklingFactor = in.F64();
  }
  return true;
}

void TDdeFramecalcExchanges::PostModelChanged(std::intptr_t lParam) {
  if (hostWindow_ != 0) platform::dde::PostRemoteWindowMessage(hostWindow_, platform::kMsgModelChanged, 0, lParam);
}

}  // namespace timbdes
