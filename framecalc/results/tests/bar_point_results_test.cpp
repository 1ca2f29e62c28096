#include "framecalc/results/bar_point_results.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <cmath>
#include <memory>

#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/result_searches.h"
#include "framecalc/results/testing/composite_section.h"
#include "framecalc/results/testing/report_fixture.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/placed_plate.h"

namespace framecalc::results {
namespace {

// The report's frame solved for both groups; `taperedFirstBar` runs bar 1
// from the 300 mm plate to the 200 mm one.
void SolvedFrame(bool taperedFirstBar = false) {
  testing::BuildReportFixture();
  model::TModelTables& m = model::Model();
  m.Bar(2).Release = model::kReleaseRigidRigid;
  if (taperedFirstBar) m.Bar(1).SectionB = 2;
  m.ActiveGroups = (1u << 1) | (1u << 2);
  m.CombinationCriteria[0] = {"A", "B"};
  ASSERT_TRUE(analysis::RunStaticAnalysis(model::Model()));
}

// A section put in the scratch slot to see whether anything replaces it.
sections::TPrzekroj* PlantScratch() {
  auto sentinel = sections::SectionTable().At(2).Clone();
  sentinel->Name = "sentinel";
  sections::TPrzekroj* planted = sentinel.get();
  sections::SectionTable().SetScratch(std::move(sentinel));
  return planted;
}

TEST(SectionAlongBar, TaperedBarGetsItsOwnSectionAndTheScratchSlotIsKept) {
  testing::BuildReportFixture();
  sections::TPrzekroj* planted = PlantScratch();
  // The plates are 300 x 10 and 200 x 8 mm: halfway 250 x 9.
  const TSectionAlongBar half(1, 2, 0.5);
  ASSERT_NE(half.Get(), nullptr);
  EXPECT_NEAR(half.Get()->Area, 22.5, 1e-6);
  EXPECT_NE(half.Get(), planted);
  EXPECT_EQ(sections::SectionTable().Scratch(), planted);
  EXPECT_EQ(planted->Name, "sentinel");
  // The same section as the scratch slot's interpolation.
  sections::InterpolateSection(1, 2, 0.5);
  EXPECT_DOUBLE_EQ(half.Get()->OrdTop, sections::SectionTable().Scratch()->OrdTop);

  EXPECT_EQ(TSectionAlongBar(1, 1, 0.5).Get(), sections::SectionTable().Get(1));
  EXPECT_EQ(TSectionAlongBar(7, 2, 0.5).Get(), nullptr);
}

TEST(SectionStressLines, WholeSectionLineRunsBetweenItsExtremeFibresInSixteenSteps) {
  testing::BuildReportFixture();
  const sections::TPrzekroj& plate = sections::SectionTable().At(1);
  // 30 kN of tension on 30 cm²: 10 MPa at both fibres.
  const TSectionStressLines lines = SectionStressLines(plate, 0, 30, 0);
  EXPECT_TRUE(lines.Faint.empty());
  ASSERT_TRUE(lines.Marked.has_value());
  EXPECT_EQ(lines.Marked->Divisions, 16);
  EXPECT_EQ(lines.Marked->A, plate.FibreTop);
  EXPECT_DOUBLE_EQ(lines.Marked->EB, plate.OrdBottom);
  EXPECT_NEAR(lines.Marked->SigmaA, 10000, 1e-6);
  EXPECT_NEAR(lines.Marked->SigmaB, 10000, 1e-6);
  // Bending alone: opposite signs at the two fibres.
  const TSectionStressLines bent = SectionStressLines(plate, 0, 0, 10);
  EXPECT_NEAR(bent.Marked->SigmaA, -bent.Marked->SigmaB, 1e-6);
  EXPECT_NE(bent.Marked->SigmaA, 0);
}

TEST(SectionStressLines, CompositeSectionHasAFaintLinePerMaterialAndTheViewsMaterialMarked) {
  testing::BuildReportFixture();
  const auto plates = testing::TwoMaterialPlates();
  sections::TPrzekroj& composite = *plates;
  ASSERT_TRUE(composite.CalcProperties(true));
  ASSERT_TRUE(composite.MultiMaterial);

  const TSectionStressLines lines = SectionStressLines(composite, 5, 0, 10);
  EXPECT_EQ(lines.Faint.size(), 2u);
  ASSERT_TRUE(lines.Marked.has_value());
  EXPECT_EQ(lines.Marked->Divisions, 8);  // half the depth
  EXPECT_NEAR(lines.Marked->EA - lines.Marked->EB, 15, 1e-6);
  // A material without profiles in the section: no marked line.
  EXPECT_FALSE(SectionStressLines(composite, 77, 0, 10).Marked.has_value());
  EXPECT_EQ(SectionStressLines(composite, 77, 0, 10).Faint.size(), 2u);
}

// The ordinates start at their fibres whatever the principal and neutral
// axes' angles: a stress of 0 ends on the fibre point, a stress σ lies σ ×
// scale from it along the neutral axis.
TEST(SectionStressLines, OrdinatesStartAtTheirFibresOnATurnedSection) {
  struct Case {
    double Alfa, Neutral;
  };
  for (const Case& c : {Case{0, 0}, Case{90, -90}, Case{30, 10}, Case{-45, 20}}) {
    sections::TPrzekroj section;
    section.Xc = 1;
    section.Yc = 2;
    section.Alfa = c.Alfa;
    section.NeutralAngle = c.Neutral;
    std::array<kernel::PointF, 2> fibres{kernel::PointF{0, 5}, kernel::PointF{0, -3}};
    kernel::RotatePointsF(fibres, 0, 0, c.Neutral);  // as the section's fibre points are kept
    TStressLine line{.A = fibres[0], .B = fibres[1], .EA = 5, .EB = -3};
    const TStressLineWorld zero = StressLineWorld(section, line, 2);
    EXPECT_NEAR(zero.QA.x, zero.A.x, 1e-9) << c.Alfa;
    EXPECT_NEAR(zero.QA.y, zero.A.y, 1e-9) << c.Alfa;
    EXPECT_NEAR(zero.QB.x, zero.B.x, 1e-9) << c.Alfa;
    EXPECT_NEAR(zero.QB.y, zero.B.y, 1e-9) << c.Alfa;
    // The fibres lie 8 cm apart, about the centroid at (10, 20) mm.
    EXPECT_NEAR(std::hypot(zero.A.x - zero.B.x, zero.A.y - zero.B.y), 80, 1e-9);
    line.SigmaA = 1.5;
    const TStressLineWorld loaded = StressLineWorld(section, line, 2);
    EXPECT_NEAR(std::hypot(loaded.QA.x - loaded.A.x, loaded.QA.y - loaded.A.y), 30, 1e-9) << c.Alfa;
  }
}

// A plate 300 × 10 mm laid flat (turned by 90°) bends about its weak axis:
// its top and bottom fibres lie straight above and below the centroid, and
// the ordinates run level from them.
TEST(SectionStressLines, AFlatPlateHasItsFibresAboveAndBelowTheCentroid) {
  testing::BuildReportFixture();
  sections::TPrzekroj flat;
  flat.Material = &sections::testing::SteelS235();
  flat.Profiles.push_back(sections::testing::PlacedSteelPlate(300, 10, 0, 0, 90));
  ASSERT_TRUE(flat.CalcProperties(true));
  const TSectionStressLines lines = SectionStressLines(flat, 0, 0, 1);
  ASSERT_TRUE(lines.Marked.has_value());
  const TStressLineWorld w = StressLineWorld(flat, *lines.Marked, 0.001);
  const double cx = flat.Xc * 10, cy = flat.Yc * 10;
  EXPECT_NEAR(w.A.x, cx, 1e-6);
  EXPECT_NEAR(std::abs(w.A.y - cy), 5, 1e-6);
  EXPECT_NEAR(w.B.x, cx, 1e-6);
  EXPECT_NEAR(w.A.y - cy, -(w.B.y - cy), 1e-6);
  EXPECT_NEAR(w.QA.y, w.A.y, 1e-6);
  EXPECT_NEAR(w.QB.y, w.B.y, 1e-6);
  EXPECT_GT(std::abs(w.QA.x - w.A.x), 0);
}

TEST(BarPointResults, ReadTheSolvedFrameAtACursor) {
  SolvedFrame();
  const double x = 1.5;
  for (int kind = 0; kind < 3; ++kind) {
    EXPECT_DOUBLE_EQ(ForceAtPoint(2, kind, 1, x),
                     model::BarValueAt(model::kBarForceFunctions[static_cast<std::size_t>(kind)], 2, 1, x));
  }
  EXPECT_STREQ(ForceUnit(0), "[kNm]");
  EXPECT_STREQ(ForceUnit(2), "[kN]");

  const auto s = StressesAtPoint(2, 1, x, 0);
  ASSERT_TRUE(s.has_value());
  ASSERT_TRUE(s->HasSection);
  const model::TBarForces f = model::BarForcesAt(2, 1, x);
  EXPECT_DOUBLE_EQ(s->M, f.M);
  EXPECT_DOUBLE_EQ(s->N, f.N);
  double r1 = 0, r2 = 0, s1 = 0, s2 = 0;
  sections::CalcSectionStresses(sections::SectionTable().At(2), 0, f.N, f.M, r1, r2, s1, s2);
  EXPECT_DOUBLE_EQ(s->SigmaTop, s1 * 0.001);  // MPa from kPa
  EXPECT_DOUBLE_EQ(s->SigmaBottom, s2 * 0.001);
  EXPECT_DOUBLE_EQ(s->Ratio, GoverningRatio(r1, r2));
  EXPECT_EQ(BarSectionsText(2), "2 - Pas dolny 200x8");

  const auto u = DisplacementsAtPoint(2, x);
  ASSERT_TRUE(u.has_value());
  EXPECT_DOUBLE_EQ(u->Deflection, model::BarValueAt(model::BarDeflectionAt, 2, 1, x));
  EXPECT_NEAR(u->SpanToDeflection, 6 / model::MaxRelativeDeflection(2), 1e-9);

  const auto n = NodeResults(1);
  ASSERT_TRUE(n.has_value());
  EXPECT_TRUE(n->Supported);
  EXPECT_NEAR(n->Reaction, std::hypot(n->ReactX, n->ReactY), 1e-12);
  EXPECT_GT(n->Reaction, 0);
  EXPECT_FALSE(NodeResults(2)->Supported);

  // Outside the model or without valid results: nothing.
  EXPECT_FALSE(NodeResults(4).has_value());
  EXPECT_FALSE(StressesAtPoint(3, 1, x, 0).has_value());
  model::Model().ResultsValid = 0;
  EXPECT_EQ(ForceAtPoint(2, 0, 1, x), 0);
  EXPECT_FALSE(StressesAtPoint(2, 1, x, 0).has_value());
  EXPECT_FALSE(DisplacementsAtPoint(2, x).has_value());
}

TEST(BarPointResults, TaperedBarStressesUseTheSectionAtTheCursorAndLeaveTheScratchSlot) {
  SolvedFrame(true);
  sections::TPrzekroj* planted = PlantScratch();
  const double x = 1.0;  // a quarter of bar 1
  const auto s = StressesAtPoint(1, 1, x, 0);
  EXPECT_EQ(sections::SectionTable().Scratch(), planted);
  EXPECT_EQ(planted->Name, "sentinel");
  ASSERT_TRUE(s.has_value() && s->HasSection);
  // As read from the scratch slot interpolated there.
  sections::InterpolateSection(1, 2, 0.25);
  double r1 = 0, r2 = 0, s1 = 0, s2 = 0;
  sections::CalcSectionStresses(*sections::SectionTable().Scratch(), 0, s->N, s->M, r1, r2, s1, s2);
  EXPECT_DOUBLE_EQ(s->SigmaTop, s1 * 0.001);
  EXPECT_DOUBLE_EQ(s->RatioBottom, r2);
  EXPECT_EQ(BarSectionsText(1), "1 - 2");
}

TEST(EnvelopePointResults, ColumnsRowsAndNodeOfTheCombinations) {
  SolvedFrame();
  ASSERT_TRUE(analysis::RunCombinations(model::Model()));
  const model::TModelTables& m = model::Model();
  const model::TCombinationArrays& arrays = model::CombinationArrays();
  ASSERT_TRUE(EnvelopeResultsUsable(m, arrays));

  for (int kind = 0; kind < 3; ++kind) {
    const auto columns = EnvelopeForcesAtPoint(m, arrays, 2, 3.0, 1, kind);
    ASSERT_TRUE(columns.has_value()) << kind;
    const auto k = static_cast<std::size_t>(kind);
    EXPECT_TRUE((*columns)[0].Shown[k] && (*columns)[1].Shown[k]);
    EXPECT_GE((*columns)[0].Values[k], (*columns)[1].Values[k]) << kind;
    EXPECT_FALSE((*columns)[0].Label.empty());
  }
  const auto rows = EnvelopeStressesAtPoint(m, arrays, 1, 2.0, 1);
  ASSERT_TRUE(rows.has_value());
  EXPECT_GE((*rows)[model::kRowMaxStress1].Value, (*rows)[model::kRowMinStress1].Value);
  EXPECT_FALSE((*rows)[0].Label.empty());

  const TEnvelopeNodeResults node = EnvelopeNodeResults(m, arrays, 1, kQuantityH);
  ASSERT_TRUE(node.Displacements.has_value());
  EXPECT_TRUE(node.HasReactions);
  ASSERT_TRUE(node.Maximum && node.Minimum);
  EXPECT_NEAR(node.Maximum->R, std::hypot(node.Maximum->H, node.Maximum->V), 1e-12);
  // The resultant has no minimum; an unsupported node no reactions.
  EXPECT_FALSE(EnvelopeNodeResults(m, arrays, 1, kQuantityR).Minimum.has_value());
  EXPECT_FALSE(EnvelopeNodeResults(m, arrays, 2, kQuantityH).HasReactions);

  // Results not usable: nothing at all.
  model::Model().CombinationResultsValid = 0;
  EXPECT_FALSE(EnvelopeForcesAtPoint(m, arrays, 2, 3.0, 1, 0).has_value());
  EXPECT_FALSE(EnvelopeStressesAtPoint(m, arrays, 1, 2.0, 1).has_value());
  const TEnvelopeNodeResults none = EnvelopeNodeResults(m, arrays, 1, kQuantityH);
  EXPECT_FALSE(none.Displacements.has_value() || none.HasReactions);
}

}  // namespace
}  // namespace framecalc::results
