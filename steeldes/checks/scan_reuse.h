#pragma once
// The run's kept results: what its steps worked out, each with the record
// of the inputs it was worked out from, compared whole.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "designkernel/section_class.h"
#include "steeldes/checks/check_data.h"
#include "steeldes/checks/compression_bending.h"
#include "steeldes/checks/deflection_check.h"
#include "steeldes/checks/kept_result.h"
#include "steeldes/checks/member_forces.h"

namespace framecalc::sections {
class TMaterial;
class TPrzekroj;
}

namespace steeldes {

// What the section class is worked out from but the bar's forces: the
// arguments of designkernel's GoverningExtremeCheck, which reads of the
// section and its walls only their facts (designkernel's records).
struct SectionClassInput {
  struct Facts : BitCompared<Facts> {
    designkernel::SectionClassFacts Section;
    std::int64_t Member = 0, HotRolledTube = 0;
    double DistA = 0, MomentOutA = 0, MomentOutB = 0, LoadOutQ = 0, LoadOutFactor = 0, Fd = 0;
  };
  Facts Inputs;
  std::vector<designkernel::SectionClassWall> Walls;
  bool operator==(const SectionClassInput&) const = default;
};

// What lateral buckling's in-plane moments at the start, the end and
// mid-length are worked out from.
struct LtbMomentInput : BitCompared<LtbMomentInput> {
  std::int64_t Member = 0;
  double Alfa = 0, MomentOutA = 0, MomentOutB = 0, LoadOutQ = 0, LoadOutFactor = 0;
};

// Everything the compression-and-bending interaction reads but the bar's
// forces.
struct InteractionInput : BitCompared<InteractionInput> {
  std::int64_t Member = 0;
  InteractionSection Section;
  CompressionBendingInput In;
};

// What the wall models are built from: the section (its identity, material,
// kind, counts, the profiles' hash and its properties) and the member's
// holes and options. The builder's outputs are kept with it.
struct WallModelInput : BitCompared<WallModelInput> {
  const void* Section = nullptr;
  const void* Material = nullptr;
  const void* Holes = nullptr;
  std::uint64_t HoleCount = 0;
  std::int64_t Kind = 0, Profiles = 0, Welds = 0;
  std::uint64_t ProfileHash = 0;  // shape, kind, dimensions, place and material of every profile
  double Area = 0, J1 = 0, J2 = 0, Alfa = 0, W1Top = 0, W1Bottom = 0;
  std::int64_t HotRolledTube = 0;
  double DistB1 = 0;
};
struct WallModelOutput {
  double TMax = 0, Fd = 0;
};

// What the I that stands in for a rolled channel in lateral buckling is
// built from: the channel's height, flange width, web and flange
// thickness, its material and the section's.
struct ChannelStandInInput : BitCompared<ChannelStandInInput> {
  double H = 0, S = 0, G = 0, T = 0;
  framecalc::sections::TMaterial* ChannelMaterial = nullptr;
  framecalc::sections::TMaterial* SectionMaterial = nullptr;
};

// The run's kept results, in one home. The scan steps (the section class,
// the member-wide moments, lateral buckling's moments, the
// compression-and-bending interaction, the serviceability check) depend on
// the member and the bar's forces but not on the point: a length scan
// turns them on while it runs (and an evaluation for framecalc over its
// evaluation at mid-length and its scan), and the bar's forces do not
// change meanwhile; off, they are neither served nor kept. The wall models
// and the channel's stand-in are kept from evaluation to evaluation; any
// build of a wall model outside the evaluation forgets the wall models.
struct ScanReuse {
  // Room for the walls of the usual sections, so that a run's scans
  // allocate nothing.
  ScanReuse();
  // Forgets every scan step, keeping the storage.
  void Forget();

  bool On = false;
  KeptResult<SectionClassInput, std::int32_t> Class;
  SectionClassInput ClassProbe;  // the inputs at this point (its storage reused)
  KeptResult<EquivalentMomentInput, EquivalentMoments> Moments;
  KeptResult<LtbMomentInput, std::array<double, 3>> LtbMoments;
  KeptResult<InteractionInput, CompressionBendingResult> Interaction;
  KeptResult<DeflectionInput, DeflectionResult> Deflection;

  KeptResult<WallModelInput, WallModelOutput> WallModels;
  KeptResult<ChannelStandInInput, std::shared_ptr<framecalc::sections::TPrzekroj>> ChannelStandIn;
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
