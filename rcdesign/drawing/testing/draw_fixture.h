#pragma once
// A 6 m beam of 300 × 500 mm (the member fixture's B25 and A-II) between
// nodes (0, 0) and (6, 0) for the drawing tests, with the options and the
// world mapping reset around each test: a member view of 100 device units
// a metre with the axis at device y 200, or a section view of one unit a
// millimetre with the centroid at device (300, 300).
#include <memory>
#include <string>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/recording_dc.h"
#include "rcdesign/checks/member/testing/member_fixture.h"

namespace rcdesign::testing {

struct DrawBeam {
  DrawBeam() {
    framecalc::kernel::ResetParametry2D();
    framecalc::kernel::ResetWorldMapping();
    framecalc::model::TModelTables& m = beam.tables;
    m.NodeCount = m.NodeRecordCount = 2;
    m.Node(1).X = 0;
    m.Node(2).X = 6;
    beam.Bar().NodeA = 1;
    beam.Bar().NodeB = 2;
    beam.member.Fcd = 13.3;
    beam.rc.record.Cover = 0.05;
  }
  ~DrawBeam() {
    framecalc::kernel::ResetWorldMapping();
    framecalc::kernel::ResetParametry2D();
  }
  DrawBeam(const DrawBeam&) = delete;
  DrawBeam& operator=(const DrawBeam&) = delete;

  static void MemberView() { framecalc::kernel::WorldMapping() = {-0.5, 100, 2, 100, 1}; }
  static void SectionView() { framecalc::kernel::WorldMapping() = {-300, 1, 300, 1, 1}; }

  MemberContext& member() { return beam.member; }
  DesignContext& context() { return beam.rc.context; }
  TPCollection& sections() { return beam.rc.context.DesignSections; }

  MemberBarFixture beam{ConcreteSection('B', {.h = 500, .s = 300}), 6};
};

inline constexpr platform::Color kNavyPen = platform::RGB(0, 0, 128);
inline constexpr platform::Color kRedPen = platform::RGB(255, 0, 0);

// The records of one call, in order.
inline std::vector<platform::DcRecord> Calls(const platform::RecordingDc& dc, platform::DcCall call) {
  std::vector<platform::DcRecord> out;
  for (const platform::DcRecord& r : dc.Records()) {
    if (r.call == call) out.push_back(r);
  }
  return out;
}
inline std::vector<std::string> Texts(const platform::RecordingDc& dc) {
  std::vector<std::string> out;
  for (const auto& r : Calls(dc, platform::DcCall::TextOut)) out.push_back(r.text);
  return out;
}

}  // namespace rcdesign::testing
