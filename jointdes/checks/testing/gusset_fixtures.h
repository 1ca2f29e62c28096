#pragma once
// A truss node for the gusset-plate tests: two chords and a diagonal of
// flat bars on the end-connection node, the gusset kind registered.
#include <cstdint>

#include <gtest/gtest.h>

#include "jointdes/checks/gusset.h"
#include "jointdes/checks/testing/end_fixtures.h"

namespace jointdes::checks::testing {

// A truss node: chords at 180° (bar 1) and 0° (bar 2), 20 wide and 100
// deep, and a flat 10 x 80 diagonal at 45° (bar 3).
class GussetNode : public ::testing::Test, public EndNodeFixture {
 public:
  GussetNode() {
    RegisterGussetKind(Kinds);
    chordSection = AddSection(FlatBarSection(20, 100));
    barSection = AddSection(FlatBarSection(10, 80));
  }
  void Truss(double diagonalDeg = 45) {
    AddBar(180, 1, true, chordSection, chordSection);
    AddBar(0, 2, false, chordSection, chordSection);
    AddBar(diagonalDeg, 3, true, barSection, barSection);
  }
  TPolacz0& Chord(std::int32_t bar, double offset) {
    TPolacz0& c = AddConnection(0, bar);
    c.BindToBar();
    c.Offset = offset;
    return c;
  }
  TPolaczBlWz& OnPlate(std::int32_t bar, double xo) {
    auto& c = Add<TPolaczBlWz>(bar, kKindGusset);
    c.BindToBar();
    c.Xo = xo;
    c.Ag = c.Ad = 4;
    return c;
  }
  GussetRecord& G() { return *Node.Header.Gusset; }
  void CalculateAll() {
    for (auto& c : Node.Header.Connections) {
      if (auto* k = dynamic_cast<TKindConnection*>(c.get())) k->CalculateIn(context);
    }
  }

  int chordSection = 0, barSection = 0;
};

}  // namespace jointdes::checks::testing
