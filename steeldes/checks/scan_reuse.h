#pragma once
// What the length scan keeps of its steps from point to point.
#include <array>
#include <cstdint>
#include <vector>

#include "steeldes/checks/check_data.h"

namespace steeldes {

// What a length scan keeps of the steps that depend on the member and the
// bar's forces but not on the point (the section class, the member-wide moments, lateral buckling's
// moments, the compression-and-bending interaction, the serviceability
// check): the inputs each step was last worked out from, bit for bit, and
// what it gave. The run's working section holds it (its storage is kept
// from scan to scan, so a scan allocates nothing once the run has scanned);
// a scan turns it on while it runs, and an evaluation for framecalc over
// its evaluation at mid-length and its scan. The bar's forces do not change
// meanwhile, and every other input is in the key, so a step whose key is
// that of an earlier point gives the same outputs without working them out
// again. Off everywhere else.
struct ScanReuse {
  ScanReuse();
  // Forgets every step, keeping the storage.
  void Forget();

  bool On = false;
  struct Step {
    bool Valid = false;
    std::vector<std::uint64_t> Key;    // the inputs last worked out from
    std::vector<std::uint64_t> Probe;  // the inputs now, compared with Key
  };
  Step Class;
  std::int32_t SectionClass = 0;
  Step Moments;
  EquivalentMoments MemberMoments;
  // The in-plane moments at the start, the end and mid-length that lateral
  // buckling takes.
  Step LtbMoments;
  std::array<double, 3> LtbEndMoments{};
  // The compression-and-bending interaction: its value, terms and left sides.
  Step Interaction;
  double InteractionValue = 0;
  InteractionValues InteractionTerms;
  InteractionLeftSides InteractionSides;
  // The serviceability check: its value, the deflections and the
  // out-of-plane flag, and the spans and chord setting it settles.
  Step Deflection;
  double DeflectionValue = 0;
  DeflectionValues Deflections;
  std::uint8_t DeflectionFlag = 0;
  std::uint8_t DeflFromChord = 0;
  double DeflSpanY = 0, DeflSpanX = 0;
};

// Reuse on for as long as it lives, starting afresh, unless it is on
// already (a caller's evaluation around the scan keeps its own).
class ScanReuseScope {
 public:
  explicit ScanReuseScope(ScanReuse* reuse);
  ~ScanReuseScope();
  ScanReuseScope(const ScanReuseScope&) = delete;
  ScanReuseScope& operator=(const ScanReuseScope&) = delete;

 private:
  ScanReuse* reuse_ = nullptr;  // null when it turned nothing on
};

}  // namespace steeldes
