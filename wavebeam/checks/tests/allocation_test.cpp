// The searches of the action effects sample the flange forces and the
// deflection at many points of the girder; they must not allocate at each
// of them.
#include <gtest/gtest.h>

#include <memory>

#include "platform/testing/allocation_count.h"
#include "wavebeam/checks/beam_checks.h"

namespace wavebeam {
namespace {

// framecalc's unit state without shears: the deflection is the bending one.
class NoUnitShears : public TUnitForceSource {
 public:
  bool PokeUnitForce(double) override { return true; }
  std::optional<TUnitShears> RequestUnitShears() override { return TUnitShears{}; }
};

TEST(GirderEffectAllocations, SearchesOfTheExtremesAllocateNothing) {
  // A 12 m simple span under a uniform load, the deflection from the chord:
  // once the unit-force states of the sampled points are known, the
  // searches of the extremes allocate nothing.
  constexpr double L = 12;
  TZadanie task;
  auto bar = std::make_unique<TPret>();
  bar->L = L;
  bar->EJ = 1e6;
  bar->Cos = 1;
  for (designmodule::TWynikiPreta* r : {bar->TaskResults.get(), bar->CurrentResults.get()}) {
    designmodule::TPdChar p;
    p.Xe = L;
    p.A[3] = 10 * L / 12;
    p.A[4] = -10.0 / 24;
    r->Present = true;
    r->Intervals = {p};
  }
  task.AddPret(std::move(bar));
  TDane dane = DefaultDane(L);
  dane.DeflectionFromChord = true;
  TGirderState state;
  state.Task = &task;
  state.Dane = &dane;
  state.Section = GirderSection(1000, 200, 10, 200, 10, 2);
  state.Fyk1 = state.Fyk2 = 235;
  state.Ekstremalne = true;
  NoUnitShears source;
  TShearDeflection shear(source, nullptr);
  TGirderEffects effects(state, shear);
  TActionEffects out;
  ASSERT_TRUE(effects.ComputeActionEffects(out));
  platform::testing::AllocationCount count;
  const bool known = effects.ComputeActionEffects(out);
  const long allocations = count.Stop();
  EXPECT_TRUE(known);
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(std::fabs(out.Deflection.A), 0);
  EXPECT_GT(out.Flanges[kBottomTension].F, 0);
}

}  // namespace
}  // namespace wavebeam
