#pragma once
// A beam of the 1984 code for the shear tests: a b × h box (mm) of length L
// with the cover 0.05 m, ⌀8 stirrups of A-0 (Ra 190), B20 (Rb 11.5, Rbz
// 0.9 MPa), the state record's strengths set as the section run wants them
// and a recorder of the message boxes. For 300 × 500:
// h0 = 0.45 m, Vconc = 0.75·0.9·0.3·0.45·1000 = 91.125 kN and the crushing
// limit 0.25·11.5·0.3·0.45·1000 = 388.125 kN.
#include <initializer_list>
#include <memory>
#include <utility>

#include "concdesold/checks/section_model.h"
#include "concdesold/checks/testing/old_member_fixture.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/model_tables.h"
#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold::testing {

struct ShearFixture84 {
  explicit ShearFixture84(double length = 6, double h = 500, double b = 300, char shape = 'B')
      : member(rcdesign::testing::ConcreteSection(shape, Dims(shape, h, b)), length) {
    record().Cover = 0.05;
    record().StirrupDiameterIndex = 4;  // 8 mm
    record().StirrupSteelIndex = 0;     // A-0, Ra 190
    record().StirrupsOn = 0;
    member.context.Eb = 27000;
    rec().Rb = rec().RbUsed = 11.5;
    rec().Ra = 310;
    rec().Rbbz = 0.6;
    rec().KsiGr = 0.55;
    framecalc::kernel::ResetParametry2D();
    framecalc::kernel::ResetWorldMapping();
    // The bar runs from node 1 at the origin along x, both nodes in the
    // run's task.
    framecalc::model::TModelTables& task = member.bar.tables;
    task.NodeCount = task.NodeRecordCount = 2;
    task.Node(1) = framecalc::model::TWezelRec{};
    task.Node(2) = framecalc::model::TWezelRec{};
    task.Node(2).X = length;
    task.Bar(1).NodeA = 1;
    task.Bar(1).NodeB = 2;
  }
  ~ShearFixture84() {
    framecalc::kernel::ResetParametry2D();
    framecalc::kernel::ResetWorldMapping();
  }
  ShearFixture84(const ShearFixture84&) = delete;
  ShearFixture84& operator=(const ShearFixture84&) = delete;

  static framecalc::sections::ProfileDimensions Dims(char shape, double h, double b) {
    if (shape == 'B') return {.h = h, .s = b};
    return {.h = h, .s = b, .g = 100, .t = 120};
  }

  DesignContext& context() { return member.context; }
  rcdesign::ZelbetRecord& record() { return member.record; }
  SectionStateRec84& rec() { return member.rec; }
  double Length() { return member.bar.Length(); }

  // A simply supported span under q (kN/m): V = qL/2 − q·x; N constant.
  void SimplySupported(double q, double n = 0) { member.bar.SetForces(0, q * Length() / 2, n, -q / 2); }
  void Zones(std::initializer_list<std::pair<double, double>> bounds, double spacing = 0.15) {
    record().StirrupZones = std::make_unique<rcdesign::TStrefaList>();
    for (const auto& [a, z] : bounds) record().StirrupZones->push_back(NewStirrupZone(1, a, z, spacing));
  }
  rcdesign::TStrefaList& zones() { return *record().StirrupZones; }
  // A group of bars of diameter d on edge 5 (bottom) or 3 (top), cover 30 mm.
  rcdesign::TPretGlb& AddGroup(std::uint8_t edge, double d, double position) {
    record().BarGroups.push_back(NewBarGroup(edge, d, position, 30, 30, 30));
    return *record().BarGroups.back();
  }
  void BottomBars(double d = 20) {
    for (double p : {0.0, 0.5, 1.0}) AddGroup(5, d, p);
  }

  OldMemberFixture member;
  framecalc::kernel::testing::MessageBoxRecorder boxes;
};

}  // namespace concdesold::testing
