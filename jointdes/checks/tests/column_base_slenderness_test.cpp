// The column of a base evaluated from its section, its steel record's
// settings and the base's forces: a class-4 column of the 1998 base is
// less slender by the effective section's ψ; a compressed column of the
// 1985 base too slender is told.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "designkernel/design_warning.h"
#include "designkernel/property_functions.h"
#include "designkernel/section_walls.h"
#include "designkernel/testing/column_fixtures.h"
#include "designkernel/wall_buckling.h"
#include "framecalc/model/model_tables.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/column_base_slenderness.h"
#include "jointdes/checks/testing/column_base_1985_fixtures.h"
#include "jointdes/checks/testing/column_base_fixtures.h"

namespace jointdes::checks {
namespace {

namespace dk = designkernel;
namespace fs = framecalc::sections;

// A welded I 600 deep with flanges 200 × 12 and a web `web` thick, its
// properties worked out by hand (cm units).
std::unique_ptr<fs::TPrzekroj> WeldedIColumn(double web) {
  auto s = dk::testing::FixtureSection({{.shape = 'I',
                                         .kind = fs::kUserDefined,
                                         .h = 600,
                                         .s = 200,
                                         .g = web,
                                         .t = 12,
                                         .s2 = 200,
                                         .t2 = 12,
                                         .tm = 12,
                                         .tm2 = 12}});
  const double tw = web / 10;
  s->Area = 57.6 * tw + 2 * 20 * 1.2;
  s->J1 = tw * std::pow(57.6, 3) / 12 + 2 * (20 * std::pow(1.2, 3) / 12 + 24 * 29.4 * 29.4);
  s->J2 = 2 * 1.2 * std::pow(20, 3) / 12 + 57.6 * std::pow(tw, 3) / 12;
  s->W1Top = s->J1 / 30;
  s->W1Bottom = -s->J1 / 30;
  s->W2Left = -s->J2 / 10;
  s->W2Right = s->J2 / 10;
  return s;
}

// A pinned column `length` m long.
ColumnRecordSettings PinnedColumn(double length) {
  ColumnRecordSettings r;
  r.Buckling.BarLength = r.Buckling.LengthX = r.Buckling.LengthY = length;
  r.Walls.MemberLength = length * 1000;
  return r;
}

// The column is bar kColumnModelBar of the run's bar data barData_.
class ModelAndWarnings {
 protected:
  framecalc::model::TModelTables barData_;
  dk::testing::BoxRecorder boxes_;
  dk::DesignWarningGate warnings_;
};

class ColumnBaseSlenderness : public testing::ColumnBaseFixture, public ModelAndWarnings, public ::testing::Test {};

TEST_F(ColumnBaseSlenderness, AClassFourColumnIsLessSlenderByTheEffectiveSectionsPsi) {
  TPolaczPS& base = Base();
  base.N1 = -500;
  dk::testing::PolynomialBar(barData_, kColumnModelBar, 4, 0, 0, 0, -500);
  const ColumnRecordSettings record = PinnedColumn(4);

  auto column = WeldedIColumn(5);  // web λ about 115
  const ColumnSlenderness s = ColumnSlendernessPS(barData_, base, *column, record, warnings_);

  // ψ of the effective section of the column walls under compression.
  auto fresh = WeldedIColumn(5);
  dk::TSciankaList walls;
  double fd = 0, t = 0;
  dk::BuildColumnWalls(*fresh, 0, walls, 0, fd, t);
  dk::DesignWarningGate ownWarnings;
  const double psi =
      dk::EffectiveColumnSection(*fresh, walls, 0, dk::kReduceByPhi, fd, 4000, -1, 0, 0, 0, 0, ownWarnings).PsiN;
  ASSERT_LT(psi, 0.9);
  EXPECT_EQ(s.SectionClass, 4);
  EXPECT_DOUBLE_EQ(s.Psi, psi);

  // λ̄ = √ψ · λ / 84 with fd 215; a welded I buckles on curve b about x.
  const double lambdaX = 400 / std::sqrt(column->J1 / column->Area);
  EXPECT_NEAR(s.Lambda1, std::sqrt(psi) * lambdaX / 84, 1e-9);
  EXPECT_NEAR(s.Phi1, dk::BucklingCoefficient('b', s.Lambda1), 1e-12);
  EXPECT_GT(s.Phi1, dk::BucklingCoefficient('b', lambdaX / 84));
}

TEST_F(ColumnBaseSlenderness, ACompactColumnKeepsPsiOne) {
  TPolaczPS& base = Base();
  base.N1 = -500;
  dk::testing::PolynomialBar(barData_, kColumnModelBar, 4, 0, 0, 0, -500);
  auto column = WeldedIColumn(14);  // web λ about 41: class 3
  const ColumnSlenderness s = ColumnSlendernessPS(barData_, base, *column, PinnedColumn(4), warnings_);
  EXPECT_EQ(s.SectionClass, 3);
  EXPECT_EQ(s.Psi, 1);
  EXPECT_NEAR(s.Lambda1, 400 / std::sqrt(column->J1 / column->Area) / 84, 1e-9);
}

class ColumnBase1985Slenderness : public testing::ColumnBase1985Fixture,
                                  public ModelAndWarnings,
                                  public ::testing::Test {};

TEST_F(ColumnBase1985Slenderness, ACompressedColumnTooSlenderIsTold) {
  // About y, i = 4.57 cm: 12 m is λ 263, 4 m is λ 88.
  struct Case {
    double length, n;
    bool told;
  };
  for (const Case& c : {Case{12, -100, true}, Case{4, -100, false}, Case{12, 100, false}}) {
    SCOPED_TRACE(::testing::Message() << c.length << " m, N " << c.n);
    boxes_.boxes.clear();
    warnings_ = {};
    TPolaczPSo& base = Base();
    base.N1 = c.n;
    auto column = WeldedIColumn(5);
    const ColumnSlenderness s = ColumnSlendernessPSo(base, *column, PinnedColumn(c.length), warnings_);
    EXPECT_EQ(s.Psi, 1);
    ASSERT_EQ(boxes_.boxes.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(boxes_.boxes[0].text, dk::kMemberSlendernessText);
      EXPECT_EQ(boxes_.boxes[0].caption, dk::kMemberSlendernessCaption);
    }
  }
}

// A welded I 600 deep with flanges 200 × 20 and a 14 mm web (compact), its
// properties by hand: its walls over 16 mm take the lower fd.
std::unique_ptr<fs::TPrzekroj> ThickFlangedColumn() {
  auto s = dk::testing::FixtureSection({{.shape = 'I',
                                         .kind = fs::kUserDefined,
                                         .h = 600,
                                         .s = 200,
                                         .g = 14,
                                         .t = 20,
                                         .s2 = 200,
                                         .t2 = 20,
                                         .tm = 20,
                                         .tm2 = 20}});
  s->Area = 56 * 1.4 + 2 * 20 * 2;
  s->J1 = 1.4 * std::pow(56.0, 3) / 12 + 2 * (20 * std::pow(2.0, 3) / 12 + 40 * 29 * 29);
  s->J2 = 2 * 2 * std::pow(20.0, 3) / 12 + 56 * std::pow(1.4, 3) / 12;
  s->W1Top = s->J1 / 30;
  s->W1Bottom = -s->J1 / 30;
  s->W2Left = -s->J2 / 10;
  s->W2Right = s->J2 / 10;
  return s;
}

// Both bases: the relative slenderness with the strength of the walls (205
// for 20 mm flanges, not the 215 of the thinnest band), and the member
// slenderness warning for a compressed column too slender.
class BothBasesSlenderness : public testing::ColumnBaseFixture,
                             public testing::ColumnBase1985Fixture,
                             public ModelAndWarnings,
                             public ::testing::Test {
 protected:
  ColumnSlenderness Of(bool seven, double n, fs::TPrzekroj& column, double length) {
    dk::testing::PolynomialBar(barData_, kColumnModelBar, length, 0, 0, 0, n);
    if (seven) {
      TPolaczPS& base = testing::ColumnBaseFixture::Base();
      base.N1 = n;
      return ColumnSlendernessPS(barData_, base, column, PinnedColumn(length), warnings_);
    }
    TPolaczPSo& base = testing::ColumnBase1985Fixture::Base();
    base.N1 = n;
    return ColumnSlendernessPSo(base, column, PinnedColumn(length), warnings_);
  }
};

TEST_F(BothBasesSlenderness, TheWallsStrengthAndTheSlendernessWarning) {
  for (const bool seven : {true, false}) {
    SCOPED_TRACE(seven ? "1998" : "1985");
    auto column = ThickFlangedColumn();
    const ColumnSlenderness s = Of(seven, -500, *column, 4);
    const double lambdaX = 400 / std::sqrt(column->J1 / column->Area);
    EXPECT_NEAR(s.Lambda1, lambdaX / (84 * std::sqrt(215.0 / 205)), 1e-9);

    struct Case {
      double length, n;
      bool told;
    };
    for (const Case& c : {Case{12, -100, true}, Case{4, -100, false}, Case{12, 100, false}}) {
      SCOPED_TRACE(::testing::Message() << c.length << " m, N " << c.n);
      boxes_.boxes.clear();
      warnings_ = {};
      auto slender = WeldedIColumn(5);
      (void)Of(seven, c.n, *slender, c.length);
      EXPECT_EQ(boxes_.boxes.size(), c.told ? 1u : 0u);
    }
  }
}

}  // namespace
}  // namespace jointdes::checks
