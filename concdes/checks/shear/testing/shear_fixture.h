#pragma once
// A rectangular beam for the shear tests: the member fixture, bottom bars
// over the whole length, its shear check lists and helpers that place
// loads, zones and bends.
#include <memory>

#include "concdes/checks/shear/shear_sections.h"
#include "framecalc/kernel/parametry2d.h"
#include "rcdesign/checks/member/testing/member_fixture.h"
#include "rcdesign/model/reinforcement_records.h"

namespace concdes::testing {

struct ShearBeamFixture {
  // A beam b × h (mm), length L (m), a1 = 0.05 m, stirrups ⌀8.
  explicit ShearBeamFixture(double h = 500, double b = 300, double length = 6)
      : ShearBeamFixture(rcdesign::testing::ConcreteSection('B', {.h = h, .s = b}), length) {}
  // The same on a section of another shape.
  ShearBeamFixture(std::unique_ptr<framecalc::sections::TPrzekroj> section, double length)
      : beam(std::move(section), length) {
    beam.member.Fcd = 13.3;
    record().Cover = 0.05;
    record().StirrupDiameterIndex = 4;
    framecalc::kernel::ResetParametry2D();
  }
  ~ShearBeamFixture() { framecalc::kernel::ResetParametry2D(); }
  ShearBeamFixture(const ShearBeamFixture&) = delete;
  ShearBeamFixture& operator=(const ShearBeamFixture&) = delete;

  rcdesign::ZelbetRecord& record() { return beam.rc.record; }
  rcdesign::MemberContext& member() { return beam.member; }
  double Length() { return beam.Length(); }

  // A group of bars of diameter d on an edge (5 bottom, 3 top), full length.
  rcdesign::TPretGlb& AddGroup(std::uint8_t edge, double d, double edgePosition = 0.5) {
    record().BarGroups.push_back(std::make_unique<rcdesign::TPretGlb>(edge, d, edgePosition, 30, 30, 30));
    return *record().BarGroups.back();
  }
  void BottomBars(int count = 3, double d = 20) {
    for (int i = 0; i < count; ++i) AddGroup(5, d, count == 1 ? 0.5 : static_cast<double>(i) / (count - 1));
  }
  // A simply supported span under q (kN/m) and a constant axial force N (kN).
  void SimplySupported(double q, double n = 0) { beam.SetForces(0, q * Length() / 2, n, -q / 2); }
  void Build() {
    BuildShearSections(member(), check);
    ComputeShearAlongMember(member(), check);
  }
  void Zones(std::initializer_list<std::pair<double, double>> bounds, double spacing = 0.2) {
    record().StirrupZones = std::make_unique<rcdesign::TStrefaList>();
    for (const auto& [a, b] : bounds)
      record().StirrupZones->push_back(std::make_unique<rcdesign::TStrefa>(1, a, b, spacing));
  }
  rcdesign::TStrefaList& zones() { return *record().StirrupZones; }

  rcdesign::testing::MemberBarFixture beam;
  ShearCheck check;
};

}  // namespace concdes::testing
