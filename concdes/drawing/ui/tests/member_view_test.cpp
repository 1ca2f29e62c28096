// The member view of the design dialog painted on the recording device over
// a host of the test's own: what each panel adds to the member, the result
// sets of the service loads on the service panels, and the combination
// envelope with its reference value below the tensile-force panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "concdes/checks/member/deflection.h"
#include "concdes/checks/member/longitudinal_forces.h"
#include "concdes/checks/member/testing/service_fixture.h"
#include "concdes/checks/shear/shear_zones.h"
#include "concdes/drawing/ui/member_view.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "platform/core/recording_dc.h"
#include "rcdesign/checks/member/member_forces.h"

namespace concdes {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;

class TestHost final : public rcdesign::ZelbetViewHost {
 public:
  TestHost(rcdesign::MemberContext& member, ServiceCheck& service) : member_(member), service_(service) {
    flags.fill(true);
  }
  rcdesign::MemberContext& Member() override { return member_; }
  rcdesign::SectionSlot& Slot() override { return slot_; }
  int ViewPanel() const override { return panel; }
  int ViewForce() const override { return 0; }
  const std::array<bool, rcdesign::kDrawFlagCount>& DrawFlags() const override { return flags; }
  bool ReportRunning() const override { return false; }
  rcdesign::TPretGlb*& SelectedBarGroup() override { return selected; }
  void BarsChanged() override {}
  void SelectionChanged() override {}
  const ShearCheck* Shear() const override { return service_.Shear; }
  ServiceCheck* Service() override { return &service_; }

  int panel = 0;
  std::array<bool, rcdesign::kDrawFlagCount> flags{};
  rcdesign::TPretGlb* selected = nullptr;

 private:
  rcdesign::MemberContext& member_;
  ServiceCheck& service_;
  rcdesign::SectionSlot slot_;
};

// The 6 m beam under 5 kN/m (M max 22,5 kNm) with bottom bars, two design
// sections, the service sets (all loads: M max 45; long-term: M max 9) and
// the deflection stations.
struct MemberViewTest : ::testing::Test {
  MemberViewTest() {
    t.DrawnOnAxis();
    t.f.BottomBars();
    t.f.SimplySupported(5);
    rcdesign::AddDesignSection(t.member().Design.DesignSections, 1, 0.25);
    rcdesign::AddDesignSection(t.member().Design.DesignSections, 1, 0.75);
    t.AllLoads(0, 30, -5);
    t.LongTerm(0, 6, -1);
    BuildDeflectionStations(t.member(), t.check);
    ComputeStiffnessAlongMember(t.member(), t.check);
    view.resize(600, 400);
    view.ZoomFit();
  }
  ~MemberViewTest() override { fm::EmptyCombinationArrays(); }

  std::vector<platform::DcRecord> Paint(int panel) {
    host.panel = panel;
    platform::RecordingDc dc;
    view.PaintWindow(dc);
    return dc.Drawings();
  }

  testing::ServiceBeamFixture t;
  TestHost host{t.member(), t.check};
  TRysPreta view{nullptr, host, 1, 1, 3.0};
};

int CountWithPen(const std::vector<platform::DcRecord>& records, fk::TColor colour, int width = -1) {
  return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const platform::DcRecord& r) {
    return (r.call == platform::DcCall::LineTo || r.call == platform::DcCall::Polyline) &&
           r.state.pen.color == fk::ColorRGB(colour) && (width < 0 || r.state.pen.width == width) &&
           r.state.rasterOp == platform::RasterOp::CopyPen;
  }));
}

bool HasTextWith(const std::vector<platform::DcRecord>& records, const std::string& part) {
  return std::any_of(records.begin(), records.end(), [&](const platform::DcRecord& r) {
    return r.call == platform::DcCall::TextOut && r.text.find(part) != std::string::npos;
  });
}

// The largest distance of a line end drawn with the pen from the axis (y of
// the start node), in device units.
int LargestOrdinate(const std::vector<platform::DcRecord>& records, fk::TColor colour) {
  const int axis = fk::WorldToDevY(0);
  int largest = 0;
  for (const auto& r : records) {
    if (r.state.pen.color != fk::ColorRGB(colour) || r.state.rasterOp != platform::RasterOp::CopyPen) continue;
    if (r.call != platform::DcCall::LineTo && r.call != platform::DcCall::Polyline) continue;
    for (const auto& p : r.points) largest = std::max(largest, std::abs(p.y - axis));
  }
  return largest;
}

TEST_F(MemberViewTest, TheServicePanelsDrawTheServiceLoadsTheirValuesAndTheDeflectionLine) {
  const fk::TColor highlight = fk::Parametry2D().KolorWyroznione;
  const int deflectionPen = static_cast<int>(std::lround(2 * view.Zoom));
  const struct {
    int panel;
    bool longTermOnly;
    const char* value;  // the extreme value written on the diagram, or none
    bool deflection;
  } cases[] = {
      {1, false, nullptr, false},
      {9, false, "45", false},
      {9, true, "9", false},
      {10, false, "45", true},
      {10, true, "9", true},
  };
  for (const auto& c : cases) {
    t.record().LongTermOnly = c.longTermOnly ? 1 : 0;
    const std::vector<platform::DcRecord> drawn = Paint(c.panel);
    if (c.value != nullptr) {
      EXPECT_TRUE(HasTextWith(drawn, c.value)) << c.panel << " " << c.longTermOnly;
    }
    // The design loads' 22,5 kNm is never written; panel 1 writes no value.
    EXPECT_FALSE(HasTextWith(drawn, "22")) << c.panel;
    if (c.panel == 1) {
      EXPECT_FALSE(HasTextWith(drawn, "45"));
    }
    EXPECT_EQ(CountWithPen(drawn, highlight, deflectionPen) > 0, c.deflection) << c.panel << " " << c.longTermOnly;
  }
  // The design results are back in place after painting.
  EXPECT_NEAR(fm::BarMaxAbsOf(t.member().Design.TaskTables(), fm::BarMomentAt, 1).Value, 22.5, 1e-9);
}

TEST_F(MemberViewTest, DesignSectionMarksAndTheSelectedGroupOnlyOnTheFirstSixPanels) {
  const auto countXor = [](const std::vector<platform::DcRecord>& records) {
    return std::count_if(records.begin(), records.end(),
                         [](const platform::DcRecord& r) { return r.state.rasterOp == platform::RasterOp::XorPen; });
  };
  rcdesign::TPretGlb& group = *t.record().BarGroups.front();
  std::array<std::size_t, 11> withSections{};
  for (int panel = 0; panel <= 10; ++panel) withSections[static_cast<std::size_t>(panel)] = Paint(panel).size();
  t.member().Design.DesignSections.Clear();
  for (int panel = 0; panel <= 10; ++panel) {
    EXPECT_EQ(withSections[static_cast<std::size_t>(panel)] > Paint(panel).size(), panel <= 5) << panel;

    host.selected = nullptr;
    const auto plain = countXor(Paint(panel));
    host.selected = &group;
    EXPECT_EQ(countXor(Paint(panel)) > plain, panel <= 5) << panel;
    // A group without an edge (a negative edge byte) is not highlighted.
    const std::uint8_t edge = group.Edge;
    group.Edge = 0xFF;
    EXPECT_EQ(countXor(Paint(panel)), plain) << panel;
    group.Edge = edge;
    host.selected = nullptr;
  }
}

TEST_F(MemberViewTest, TheTensionPanelDrawsTheTensileForceLine) {
  t.f.Build();
  ComputeLongitudinalForces(t.member(), t.f.check, nullptr, {});
  t.f.Zones({{0, 1}});
  t.record().StirrupsOn = 1;
  t.f.check.Segments = std::make_unique<TOdcinekScList>();
  auto& segment = *t.f.check.Segments->emplace_back(std::make_unique<TOdcinekSc>(1, 0, t.Length()));
  segment.Theta = 45;
  segment.Zone = t.f.zones().front().get();
  const auto blue = [](const std::vector<platform::DcRecord>& records) {
    return std::count_if(records.begin(), records.end(), [](const platform::DcRecord& r) {
      return r.call == platform::DcCall::LineTo && r.state.pen.color == platform::RGB(0, 0, 255);
    });
  };
  EXPECT_GT(blue(Paint(8)), 0);
  EXPECT_EQ(blue(Paint(9)), 0);
  EXPECT_EQ(blue(Paint(1)), 0);
}

// Host bar 2 of framecalc's side file: its record's largest |M| of 45 kNm is
// the reference, so the 22,5 kNm of the design loads reach half the usual
// 0.3 L, drawn in the highlight colour over the envelope of bar 2's interval
// (a constant ±45 kNm, at 0.3 L); bar 1's interval (zero) is not drawn.
TEST_F(MemberViewTest, BelowTheTensionPanelTheCombinationsGiveTheEnvelopeAndTheReference) {
  fm::TCombinationArrays& arrays = fm::CombinationArrays();
  arrays.Pr.assign(2, fm::TKombPrRec{});
  arrays.Pr[0].SegmentCount = 1;
  arrays.Pr[1].SegmentCount = 1;
  arrays.Pr[1].MaxAbsM.Value = 45;
  arrays.Przedz.assign(2, fm::TKombPrzedzRec{});
  for (auto& rec : arrays.Przedz) {
    rec.XFrom = 0;
    rec.XTo = t.Length();
  }
  for (auto& station : arrays.Przedz[1].Forces[fm::kRowMaxM]) station.Values[0] = 45;
  for (auto& station : arrays.Przedz[1].Forces[fm::kRowMinM]) station.Values[0] = -45;
  t.member().Design.CombinationFileRead = true;
  t.member().HostBar = 2;

  const fk::TColor highlight = fk::Parametry2D().KolorWyroznione;
  const fk::TColor diagram = fk::Parametry2D().KolorWykresy;
  const std::vector<platform::DcRecord> drawn = Paint(1);
  const int full = fk::WorldToDevX(0.3 * t.Length()) - fk::WorldToDevX(0);
  EXPECT_NEAR(LargestOrdinate(drawn, diagram), full, 2);
  EXPECT_NEAR(LargestOrdinate(drawn, highlight), full / 2, 2);

  // From the tensile-force panel on, the loads' own diagram at 0.3 L in the
  // diagram colour, without an envelope.
  const std::vector<platform::DcRecord> service = Paint(9);
  EXPECT_EQ(CountWithPen(service, highlight, 1), 0);
  EXPECT_NEAR(LargestOrdinate(service, diagram), full, 2);
}

}  // namespace
}  // namespace concdes
