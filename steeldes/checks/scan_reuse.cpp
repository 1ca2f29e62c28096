#include "steeldes/checks/scan_reuse.h"

namespace steeldes {

namespace {

// Room for the longest keys of the usual sections, so that a run's scans
// allocate nothing.
constexpr std::size_t kKeyRoom = 256;

void Reserve(ScanReuse::Step& step) {
  step.Key.reserve(kKeyRoom);
  step.Probe.reserve(kKeyRoom);
}

}  // namespace

ScanReuse::ScanReuse() {
  for (Step* step : {&Class, &Moments, &LtbMoments, &Interaction, &Deflection}) Reserve(*step);
}

void ScanReuse::Forget() {
  for (Step* step : {&Class, &Moments, &LtbMoments, &Interaction, &Deflection}) step->Valid = false;
}

ScanReuseScope::ScanReuseScope(ScanReuse* reuse) {
  if (reuse == nullptr || reuse->On) return;
  reuse->Forget();
  reuse->On = true;
  reuse_ = reuse;
}

ScanReuseScope::~ScanReuseScope() {
  if (reuse_ != nullptr) reuse_->On = false;
}

}  // namespace steeldes
