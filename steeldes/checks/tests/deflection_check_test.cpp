#include "steeldes/checks/deflection_check.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "steeldes/checks/tests/member_fixture.h"

namespace steeldes {
namespace {

namespace model = framecalc::model;
namespace fs = framecalc::sections;
using fixture::BeamFixture;

constexpr int kDowolne = 0;
constexpr int kL250 = 2;
constexpr int kH250 = 1;
constexpr double kMidSpan = 5 * 10 * 1296 / (384 * 14000.0) * 1000;  // mm

// The check, with what it settles kept in the caller's spans, deflections
// and flags as the member record and check data keep them.
double CheckAndKeep(const MemberTables& tables, const fs::TPrzekroj& section, int limitY, int limitX, int limitH, double q, double Ma, double Mb,
                    double c2, double ho, double& spanY, double& spanX, DeflectionValues& out, std::uint8_t& chord,
                    std::uint8_t& flag) {
  DeflectionInput in;
  in.Section = DeflectionSectionOf(section);
  in.LimitY = limitY, in.LimitX = limitX, in.LimitH = limitH;
  in.Q = q, in.Ma = Ma, in.Mb = Mb, in.C2 = c2, in.Ho = ho, in.SpanY = spanY, in.SpanX = spanX;
  in.FromChord = chord;
  const DeflectionResult r = DeflectionCheck(tables.Current, tables.Characteristic, in);
  spanY = r.SpanY, spanX = r.SpanX;
  out = r.Deflections;
  chord = r.FromChord;
  flag = r.OutOfPlane;
  return r.Utilisation;
}

// A 6 m beam of EI = 14000 kNm²: the second result set under 10 kN/m, the
// first under 20 kN/m. The check reads the second: w = 5 q L⁴ / (384 EI)
// = 5·10·1296 / 5376000 = 0.0120536 m = 12.0536 mm at mid-span.
class Deflection : public ::testing::Test {
 protected:
  void SetUp() override {
    beam_.Load(model::kLoadDistributed, 0, 6, 10, 10).SolveSecond();
    beam_.ClearLoads().Load(model::kLoadDistributed, 0, 6, 20, 20).SolveMember();
    section_ = &fs::SectionTable().At(1);
    ASSERT_DOUBLE_EQ(section_->Alfa, 0);
  }

  double Check(int limitY, int limitX, int limitH, double q = 0, double c2 = 1e20, double ho = 0) {
    return CheckAndKeep(beam_.Tables(), *section_, limitY, limitX, limitH, q, 0, 0, c2, ho, spanY_, spanX_, out_, chord_, flag_);
  }

  BeamFixture beam_{6};
  const fs::TPrzekroj* section_ = nullptr;
  double spanY_ = 6000, spanX_ = 6000;
  DeflectionValues out_;
  std::uint8_t chord_ = 0, flag_ = 0;
};

TEST_F(Deflection, InPlaneDeflectionOfTheSecondSetAgainstL250) {
  // 12.0536 / 6000 · 250 = 0.502.
  EXPECT_NEAR(Check(kL250, kL250, kDowolne), kMidSpan / 6000 * 250, 1e-6);
  EXPECT_NEAR(out_.MaxY, kMidSpan, 1e-6);
  EXPECT_NEAR(out_.AtWorstY, kMidSpan, 1e-6);
  // θ = 0: no coupling, nothing along x without out-of-plane loading.
  EXPECT_DOUBLE_EQ(out_.MaxX, 0);
  // The tables are swapped back: the first set is in use again.
  EXPECT_NEAR(std::fabs(model::BarValueAt(beam_.Member(), model::BarDeflectionAt, 1, 1, 3)), 2 * kMidSpan / 1000, 1e-9);
  // "Dowolne" for every limit: nothing is checked.
  EXPECT_DOUBLE_EQ(Check(kDowolne, kDowolne, kDowolne), 0);
  EXPECT_EQ(framecalc::kernel::LoadResText(kDeflectionLimits[kL250].Text), "L/250");
  EXPECT_EQ(framecalc::kernel::LoadResText(kDriftLimits[4].Text), "h/500");
}

TEST_F(Deflection, OutOfPlaneDeflectionOfTheSimpleBeam) {
  // q = 2 kN/m out of plane with a sway restraint (c2 = 1e20): along x,
  // 5·2·6⁴ / (384 EI) with EI = E·Jq·1e-8 and Jq = J2 at θ = 0.
  const double EI = section_->E0 * section_->J2 * 1e-8;
  const double expected = 5 * 2 * std::pow(6, 4) / (384 * EI) * 1000;
  Check(kDowolne, kL250, kDowolne, 2);
  EXPECT_NEAR(out_.MaxX, expected, 1e-6 * expected);
  EXPECT_NEAR(out_.MaxY, kMidSpan, 1e-6);
  EXPECT_EQ(flag_, 0);
  EXPECT_EQ(chord_, 0);

  // Free to sway out of plane (c2 = 0): the flag and the chord flag are
  // set and both spans become L.
  spanY_ = spanX_ = 1000;
  Check(kDowolne, kDowolne, kDowolne, 2, 0);
  EXPECT_EQ(flag_, 1);
  EXPECT_EQ(chord_, 1);
  EXPECT_DOUBLE_EQ(spanY_, 6000);
  EXPECT_DOUBLE_EQ(spanX_, 6000);
}

TEST_F(Deflection, ChordFlagMeasuresFromTheLineThroughTheEnds) {
  // The second set moved bodily by 10 mm: w = 10 + 12.05 mm at mid-span,
  // 10 mm at the ends.
  model::TModelTables& m = beam_.Tables().Characteristic;
  model::TPretRec& bar = m.Bar(1);
  const double before = model::BarValueAt(m, model::BarDeflectionAt, 1, 1, 3);
  for (model::TPrzedzialRec& segment : bar.Segments) segment.C[0] += 0.01 * bar.EJ * (before < 0 ? -1 : 1);
  const double end = model::BarValueAt(m, model::BarDeflectionAt, 1, 1, 0);
  ASSERT_NEAR(std::fabs(end), 0.01, 1e-9);
  Check(kL250, kDowolne, kDowolne);
  EXPECT_NEAR(out_.MaxY, kMidSpan + 10, 1e-6);
  // From the chord: the beam's own deflection again, over the span L.
  chord_ = 1;
  spanY_ = 1000;
  EXPECT_NEAR(Check(kL250, kDowolne, kDowolne), kMidSpan / 6000 * 250, 1e-6);
  EXPECT_NEAR(out_.MaxY, kMidSpan, 1e-6);
  EXPECT_DOUBLE_EQ(spanY_, 6000);
}

TEST_F(Deflection, ZeroBendingStiffnessGivesNoOutOfPlaneDeflection) {
  beam_.Member().Bar(1).EJReduction = 0;
  const double r = Check(kL250, kL250, kDowolne, 2);
  EXPECT_FALSE(std::isnan(r));
  EXPECT_NEAR(r, kMidSpan / 6000 * 250, 1e-6);
  EXPECT_DOUBLE_EQ(out_.MaxX, 0);
  // A section without second moments neither.
  const fs::TPrzekroj empty;
  const double rEmpty = CheckAndKeep(beam_.Tables(), empty, kL250, kL250, kDowolne, 2, 1, 1, 1e20, 0, spanY_, spanX_, out_,
                                        chord_, flag_);
  EXPECT_FALSE(std::isnan(rEmpty));
  EXPECT_DOUBLE_EQ(out_.MaxX, 0);
  EXPECT_NEAR(out_.MaxY, kMidSpan, 1e-6);
}

TEST(DeflectionDrift, EndNodesAtTheBaseLevelAreIgnored) {
  // 4200 kN along the bar at the roller end, EA = 4.2e6 kN: u = 4200·6 /
  // 4.2e6 = 0.006 m = 6 mm.
  BeamFixture beam(6);
  beam.Load(model::kLoadForce, 6, 6, 4200, 4200, 90).SolveMember();
  const fs::TPrzekroj& section = fs::SectionTable().At(1);
  double spanY = 6000, spanX = 6000;
  DeflectionValues out;
  std::uint8_t chord = 0, flag = 0;
  // Both nodes at the base level: h = 0, no drift.
  EXPECT_DOUBLE_EQ(CheckAndKeep(beam.Tables(), section, kDowolne, kDowolne, kH250, 0, 0, 0, 1e20, 0, spanY, spanX, out, chord,
                                   flag),
                   0);
  // The base 3 m below: h = 3000 mm, 6 / 3000 · 250 = 0.5.
  EXPECT_NEAR(CheckAndKeep(beam.Tables(), section, kDowolne, kDowolne, kH250, 0, 0, 0, 1e20, -3000, spanY, spanX, out, chord,
                              flag),
              0.5, 1e-6);
  EXPECT_DOUBLE_EQ(out.DriftHeight, 3000);
  EXPECT_NEAR(out.DriftValue, 6, 1e-6);
  EXPECT_THROW(CheckAndKeep(beam.Tables(), section, 9, 0, 0, 0, 0, 0, 1e20, 0, spanY, spanX, out, chord, flag),
               std::out_of_range);
  EXPECT_THROW(CheckAndKeep(beam.Tables(), section, 0, 0, 5, 0, 0, 0, 1e20, 0, spanY, spanX, out, chord, flag),
               std::out_of_range);
}

}  // namespace
}  // namespace steeldes
