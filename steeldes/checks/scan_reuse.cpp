#include "steeldes/checks/scan_reuse.h"

#include <cstddef>

namespace steeldes {

namespace {

constexpr std::size_t kWallRoom = 48;

SectionClassInput ClassRoom() {
  SectionClassInput room;
  room.Walls.reserve(kWallRoom);
  return room;
}

}  // namespace

ScanReuse::ScanReuse() : Class(ClassRoom()), ClassProbe(ClassRoom()) {}

void ScanReuse::Forget() {
  Class.Forget();
  Moments.Forget();
  LtbMoments.Forget();
  Interaction.Forget();
  Deflection.Forget();
}

ScanReuseScope::ScanReuseScope(ScanReuse* reuse) {
  // A nested scope leaves reuse_ null, so its destructor can't switch off the outer one.
  if (reuse == nullptr || reuse->On) return;
  reuse->Forget();
  reuse->On = true;
  reuse_ = reuse;
}

ScanReuseScope::~ScanReuseScope() {
  if (reuse_ != nullptr) reuse_->On = false;
}

}  // namespace steeldes
