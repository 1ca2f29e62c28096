/*
 * Checks the layout code behind the composite editors without opening a dialog. The central tests
 * are round trips: a layout is built into a section, read back from that section alone and built
 * again, and the two sections must agree profile by profile. Other tests cover quarter turns,
 * default sizes, names, welds, edit box texts and the selection of boards. The drawing tests
 * record the output calls and take labels and lines from the record. Steel profiles come from
 * records made in memory, so no catalogue files are needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/ui/steel_composite.h"
#include "framecalc/sections/ui/timber_composite.h"
#include "platform/core/recording_dc.h"

namespace framecalc::sections {
namespace {

// Returns a record in its encoded form, which is what BuildSteelComposite takes. Dimensions are in
// millimetres, ex and ey in centimetres. The area and the moments are round stand-alone numbers,
// the same for every profile, so no test may expect real section properties from them.
KatRecordBytes CompositeRecord(const char* name, double h, double s, double g, double t, double r, double r1,
                               double exCm, double eyCm) {
  KatRecord rec;
  rec.Name = name;
  rec.h = h;
  rec.s = s;
  rec.g = g;
  rec.t = t;
  rec.r = r;
  rec.r1 = r1;
  rec.ex = exCm;
  rec.ey = eyCm;
  rec.F = 10;
  rec.Jx = 100;
  rec.Jy = 50;
  // Must not be zero: the test of mirrored angles compares this value with its negative, which
  // would prove nothing for zero.
  rec.Dxy = 20;
  return EncodeKatRecord(rec);
}

// Encoded on first use and kept for the whole run, so the reference stays valid; the other record
// functions work alike.
const KatRecordBytes& RecordI() {
  static const KatRecordBytes r = CompositeRecord("IPE 200", 200, 100, 5.6, 8.5, 12, 0, 0, 0);
  return r;
}
const KatRecordBytes& RecordU() {
  static const KatRecordBytes r = CompositeRecord("UPN 200", 200, 75, 8.5, 11.5, 11.5, 6, 2.01, 0);
  return r;
}
// Legs of 100 and 65 make the two orientations of the angle differ, which the orientation tests
// need.
const KatRecordBytes& RecordUnequalL() {
  static const KatRecordBytes r = CompositeRecord("L 100x65x8", 100, 65, 8, 8, 10, 5, 1.55, 3.32);
  return r;
}
// With equal legs the choice of orientation has no use, and the button must be off.
const KatRecordBytes& RecordEqualL() {
  static const KatRecordBytes r = CompositeRecord("L 80x8", 80, 80, 8, 8, 10, 5, 2.26, 2.26);
  return r;
}

const KatRecordBytes& RecordForType(int type) {
  switch (SteelCompositeLetter(type)) {
    case 'U': return RecordU();
    case 'L': return RecordUnequalL();
    default: return RecordI();
  }
}

// Returns the smallest difference of two angles in degrees, from 0 to 180, so that whole turns do
// not count. For 270 and −90 the difference 360 becomes 0; for 350 and 10 it is 340, which gives
// 20.
double SameTurn(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// Compares two sections profile by profile, with a small tolerance for positions and with angles
// taken as turns. The text in where names the case in a failure message.
void ExpectSameProfiles(const TPrzekroj& got, const TPrzekroj& want, const std::string& where) {
  // An ASSERT, because the loop indexes both lists by the count of the wanted section.
  ASSERT_EQ(got.ProfileCount(), want.ProfileCount()) << where;
  for (int i = 0; i < want.ProfileCount(); ++i) {
    const TProfil& g = *got.Profiles[static_cast<std::size_t>(i)];
    const TProfil& w = *want.Profiles[static_cast<std::size_t>(i)];
    EXPECT_NEAR(g.Fx, w.Fx, 1e-6) << where << " P" << i + 1;
    EXPECT_NEAR(g.Fy, w.Fy, 1e-6) << where << " P" << i + 1;
    EXPECT_NEAR(SameTurn(g.Ffi, w.Ffi), 0, 1e-9) << where << " P" << i + 1;
    EXPECT_EQ(g.FSymetria, w.FSymetria) << where << " P" << i + 1;
    EXPECT_DOUBLE_EQ(g.Fh, w.Fh) << where << " P" << i + 1;
    EXPECT_DOUBLE_EQ(g.Fs, w.Fs) << where << " P" << i + 1;
  }
}

TEST(SteelComposite, ReadingABuiltSectionGivesItsLayoutBack) {
  for (int type = 1; type <= 10; ++type) {
    for (const bool f : {false, true}) {
      // The orientation F is tried from type 5 on; types 1 to 4 run with F false alone.
      if (!f || type >= 5) {
        // The cross is point-symmetric: its turns are 0 and 90, and the
        // build turns 180 and −90 into those.
        const std::vector<double> turns =
            type == 10 ? std::vector<double>{0, 90, 180, -90} : std::vector<double>{0, 90, 180, 270};
        for (const double phi : turns) {
          SteelCompositeLayout layout;
          layout.Index = static_cast<std::uint8_t>(type - 1);
          layout.A = type == 10 ? 8 : 220;
          // B has to be 0 for the types without a second spacing, because the value read back is
          // compared with it for every type.
          layout.B = (type == 7 || type == 8 || type == 10) ? 12 : (type == 9 ? 260 : 0);
          layout.F = f;
          layout.Phi = phi;
          TPrzekroj built;
          BuildSteelComposite(built, layout, RecordForType(type), nullptr);
          const std::string where =
              "type " + std::to_string(type) + " F " + std::to_string(f) + " phi " + std::to_string(phi);

          // The reader gets nothing but the section, so it has to recover type, spacings and
          // orientation from what the build left there.
          SteelCompositeLayout read = ReadSteelCompositeLayout(built);
          EXPECT_EQ(read.Type(), type) << where;
          EXPECT_NEAR(read.A, layout.A, 1e-6) << where;
          EXPECT_NEAR(read.B, layout.B, 1e-6) << where;
          EXPECT_EQ(read.F, f) << where;
          // Phi is not compared directly. Building again from the layout just read shows whether
          // its angle puts the profiles in the same place.
          TPrzekroj rebuilt;
          BuildSteelComposite(rebuilt, read, RecordForType(type), nullptr);
          ExpectSameProfiles(rebuilt, built, where);
        }
      }
    }
  }
}

// An angle pair turned three quarters lies with P1 at 270°; read as it
// stands, the angle would count as lying on its other leg.
TEST(SteelComposite, ThreeQuarterTurnedAnglesKeepTheirOrientation) {
  SteelCompositeLayout layout;
  layout.Index = 4;
  layout.A = 220;
  TPrzekroj section;
  // Three steps of 90 degrees. The section is built before each turn because TurnSteelComposite
  // works on the built section as well as on the layout.
  for (int turn = 0; turn < 3; ++turn) {
    BuildSteelComposite(section, layout, RecordUnequalL(), nullptr);
    TurnSteelComposite(layout, section);
  }
  // Built once more so that the section shows the third turn.
  BuildSteelComposite(section, layout, RecordUnequalL(), nullptr);
  // Makes sure the case is the intended one; with P1 at another angle the checks below would not
  // test the three-quarter turn.
  ASSERT_DOUBLE_EQ(section.Profiles[0]->Ffi, 270);
  const SteelCompositeLayout read = ReadSteelCompositeLayout(section);
  EXPECT_FALSE(read.F);
  EXPECT_NEAR(read.A, 220, 1e-6);
}

TEST(SteelComposite, QuarterTurnSteps) {
  struct Case {
    int type;
    std::vector<double> angles;  // after each turn, as the next build uses it
  };
  // Types 1, 7 and 10 go back and forth between 0 and 90, while the angle pair of type 5 goes all
  // the way round.
  const Case cases[] = {
      {1, {90, 0, 90}},
      {5, {90, 180, 270, 0}},
      {10, {90, 0, 90}},
      {7, {90, 0}},
  };
  for (const Case& c : cases) {
    SteelCompositeLayout layout;
    layout.Index = static_cast<std::uint8_t>(c.type - 1);
    // Replaces spacings that do not suit the type by its defaults before the first build.
    SelectSteelCompositeType(layout, layout.Index);
    TPrzekroj section;
    BuildSteelComposite(section, layout, RecordForType(c.type), nullptr);
    for (const double want : c.angles) {
      TurnSteelComposite(layout, section);
      // The angle is checked after this build and not straight after the turn, as the build may
      // rewrite Phi in the layout it is given.
      BuildSteelComposite(section, layout, RecordForType(c.type), nullptr);
      EXPECT_DOUBLE_EQ(layout.Phi, want) << "type " << c.type;
    }
  }
  // A stored −90 of the cross is rebuilt as 90.
  SteelCompositeLayout cross;
  cross.Index = 9;
  cross.Phi = -90;
  TPrzekroj section;
  BuildSteelComposite(section, cross, RecordUnequalL(), nullptr);
  EXPECT_DOUBLE_EQ(cross.Phi, 90);
}

TEST(SteelComposite, TypeChangeDefaults) {
  struct Case {
    double a, b;
    int type;
    double wantA, wantB;
  };
  // The rows show which spacings survive a change of type. For type 10 an a of 100 becomes 8, and
  // a b of 40 becomes 8 while 0 and 20 stay. For type 9 an a of 100 stays but 20 becomes 200, and
  // a b of 0 becomes 200 while 60 stays. The exact limits between these values are not pinned down
  // here.
  const Case cases[] = {
      {100, 0, 10, 8, 0},   {100, 40, 10, 8, 8},  {100, 20, 10, 8, 20}, {100, 0, 9, 100, 200},
      {20, 60, 9, 200, 60}, {100, 40, 7, 100, 8}, {8, 8, 1, 200, 8},    {20, 0, 12, 200, 0},
  };
  for (const Case& c : cases) {
    SteelCompositeLayout layout;
    layout.A = c.a;
    layout.B = c.b;
    SelectSteelCompositeType(layout, static_cast<std::uint8_t>(c.type - 1));
    EXPECT_EQ(layout.Type(), c.type);
    EXPECT_DOUBLE_EQ(layout.A, c.wantA) << "type " << c.type;
    EXPECT_DOUBLE_EQ(layout.B, c.wantB) << "type " << c.type;
  }
}

TEST(SteelComposite, NamesWeldsAndOrientationButton) {
  SteelCompositeLayout layout;
  // One section is built again and again, so each build also has to clear what the previous one
  // left, as when two profiles give way to one.
  TPrzekroj section;
  BuildSteelComposite(section, layout, RecordI(), nullptr);
  EXPECT_EQ(SteelCompositeName(section), "2 I IPE 200");
  EXPECT_EQ(section.Kind, 1);
  EXPECT_FALSE(section.HasWelds());

  // Index counts from 0, so 2 is type 3, the first one here made of U profiles.
  layout.Index = 2;
  BuildSteelComposite(section, layout, RecordU(), nullptr);
  EXPECT_EQ(SteelCompositeName(section), "2 U UPN 200");

  layout.Index = 10;
  BuildSteelComposite(section, layout, RecordI(), nullptr);
  ASSERT_EQ(section.ProfileCount(), 1);
  // Type 11, the castellated I, is a single profile half as high again as its record: 200 becomes
  // 300.
  EXPECT_DOUBLE_EQ(section.Profiles[0]->Fh, 300);
  EXPECT_EQ(SteelCompositeName(section).substr(0, 4), "0 I ");

  // Type 14 carries two welds, at the upper and lower edge of the 200 high channels, hence y = 100
  // and −100. The first one joins profiles 0 and 1 and leaves its third place free.
  layout.Index = 13;
  BuildSteelComposite(section, layout, RecordU(), nullptr);
  ASSERT_EQ(section.Welds.size(), 2u);
  EXPECT_DOUBLE_EQ(section.Welds[0]->Y, 100);
  EXPECT_DOUBLE_EQ(section.Welds[1]->Y, -100);
  EXPECT_EQ(section.Welds[0]->Joined[0], 0);
  EXPECT_EQ(section.Welds[0]->Joined[1], 1);
  EXPECT_EQ(section.Welds[0]->Joined[2], kWeldFree);

  layout.Index = 4;
  BuildSteelComposite(section, layout, RecordUnequalL(), nullptr);
  // The answer depends on the type as well as on the profile: the same unequal angles are usable
  // for type 5 but not for type 3.
  EXPECT_TRUE(SteelOrientationUsable(section, 5));
  EXPECT_FALSE(SteelOrientationUsable(section, 3));
  // Mirrored angles carry the negated product of inertia.
  EXPECT_FALSE(section.Profiles[0]->FSymetria);
  EXPECT_TRUE(section.Profiles[1]->FSymetria);
  EXPECT_DOUBLE_EQ(section.Profiles[1]->FDxy, -section.Profiles[0]->FDxy);
  BuildSteelComposite(section, layout, RecordEqualL(), nullptr);
  EXPECT_FALSE(SteelOrientationUsable(section, 5));
}

TEST(SteelComposite, OrientationKeepsTheHeelsApart) {
  SteelCompositeLayout layout;
  layout.Index = 4;
  layout.A = 200;
  TPrzekroj section;
  BuildSteelComposite(section, layout, RecordUnequalL(), nullptr);
  // Copied from the first build, because the section is built again before ey is used.
  const double ex = section.Profiles[0]->Fex, ey = section.Profiles[0]->Fey;
  // Half of a = 200 puts the heel of P1 at x = −100, and its position lies further in by ex. With
  // an ex of 15.5, for example, Fx would be −84.5.
  EXPECT_NEAR(section.Profiles[0]->Fx, -100 + ex, 1e-9);
  layout.F = true;
  BuildSteelComposite(section, layout, RecordUnequalL(), nullptr);
  // Laid on its other leg, the angle is offset by ey instead of ex, while the heel stays at −100.
  // The distance between the heels thus does not change with the orientation.
  EXPECT_NEAR(section.Profiles[0]->Fx, -100 + ey, 1e-9);
  EXPECT_DOUBLE_EQ(section.Profiles[0]->Ffi, -90);
  EXPECT_DOUBLE_EQ(section.Profiles[1]->Ffi, 90);
}

TEST(SteelComposite, SpacingDimensions) {
  struct Case {
    int type;
    double phi;
    std::vector<std::string> texts;
  };
  // Types with one spacing show a, types 9 and 10 show a and b, and type 12 has no spacing to
  // show.
  const Case cases[] = {{1, 0, {"a"}}, {1, 90, {"a"}}, {9, 0, {"a", "b"}}, {10, 90, {"a", "b"}}, {12, 0, {}}};
  // The world mapping is global, so a zoom left by an earlier test would change what is drawn.
  kernel::ResetWorldMapping();
  for (const Case& c : cases) {
    SteelCompositeLayout layout;
    layout.Index = static_cast<std::uint8_t>(c.type - 1);
    SelectSteelCompositeType(layout, layout.Index);
    layout.Phi = c.phi;
    TPrzekroj section;
    BuildSteelComposite(section, layout, RecordForType(c.type), nullptr);
    section.MinX = -150;
    section.MaxX = 150;
    section.MinY = -100;
    section.MaxY = 100;
    platform::RecordingDc dc;
    DrawSteelCompositeDimensions(dc, section, layout, 15);
    std::vector<std::string> texts;
    for (const platform::DcRecord& r : dc.Drawings())
      if (r.call == platform::DcCall::TextOut) texts.push_back(r.text);
    EXPECT_EQ(texts, c.texts) << "type " << c.type << " phi " << c.phi;
  }
  // A horizontal dimension: the line, two ticks and the text.
  platform::RecordingDc dc;
  DrawTickedDimension(dc, -1, "ab", 0, 0, 100, 0, 1);
  int lines = 0;
  for (const platform::DcRecord& r : dc.Drawings()) {
    if (r.call == platform::DcCall::LineTo) ++lines;
    if (r.call == platform::DcCall::TextOut) {
      // The call passes "ab" with −1 as its second argument, and just the first letter is drawn.
      EXPECT_EQ(r.text, "a");
    }
  }
  EXPECT_EQ(lines, 3);
  // A slanted one gets neither.
  platform::RecordingDc slanted;
  DrawTickedDimension(slanted, 1, "a", 0, 0, 50, 50, 1);
  // The one drawing left is the dimension line itself, as a line neither horizontal nor vertical
  // goes without ticks and text.
  EXPECT_EQ(slanted.Drawings().size(), 1u);
}

// Timber.

TEST(TimberComposite, ReadingABuiltSectionGivesItsLayoutBack) {
  for (std::uint8_t layoutIndex = 0; layoutIndex < kTimberLayouts; ++layoutIndex) {
    for (const double phi : {0.0, 90.0}) {
      TimberCompositeLayout layout = TimberLayoutDefaults(layoutIndex);
      layout.Phi = phi;
      TPrzekroj built;
      BuildTimberComposite(built, layout, nullptr);
      const std::string where = std::string(TimberLayoutName(layoutIndex)) + " phi " + std::to_string(phi);

      const TimberCompositeLayout read = ReadTimberCompositeLayout(built);
      EXPECT_EQ(read.Layout, layoutIndex) << where;
      EXPECT_DOUBLE_EQ(read.Phi, phi) << where;
      EXPECT_NEAR(read.H0, layout.H0, 1e-9) << where;
      EXPECT_NEAR(read.B0, layout.B0, 1e-9) << where;
      // The height of layout K is the number of lamellas times their thickness, so N is compared
      // in place of H1.
      if (layoutIndex != kTimberLayoutK) {
        EXPECT_NEAR(read.H1, layout.H1, 1e-9) << where;
      } else {
        EXPECT_EQ(read.N, layout.N) << where;
      }
      // B1 is compared for layouts 0 to 5. Layout 6, for one, has no fourth size, as the null
      // result of TimberBoxSize further down shows.
      if (layoutIndex <= 5) {
        EXPECT_NEAR(read.B1, layout.B1, 1e-9) << where;
      }
      TPrzekroj rebuilt;
      BuildTimberComposite(rebuilt, read, nullptr);
      ExpectSameProfiles(rebuilt, built, where);
    }
  }
}

TEST(TimberComposite, DefaultsPerLayout) {
  const TimberCompositeLayout ia = TimberLayoutDefaults(0);
  EXPECT_EQ(std::make_tuple(ia.H0, ia.B0, ia.H1, ia.B1, ia.N, ia.Phi), std::make_tuple(40.0, 120.0, 160.0, 40.0, 10, 0.0));
  const TimberCompositeLayout id = TimberLayoutDefaults(3);
  EXPECT_EQ(std::make_tuple(id.H0, id.B0, id.H1, id.B1), std::make_tuple(40.0, 40.0, 40.0, 140.0));
  // In layouts 7 and 9 this is the gap between three branches, drawn twice in the picture; it is
  // half the 160 of the two-branch layouts 6 and 8.
  for (const std::uint8_t l : {4, 7, 9}) EXPECT_DOUBLE_EQ(TimberLayoutDefaults(l).H1, 80);
  const TimberCompositeLayout iib = TimberLayoutDefaults(5);
  EXPECT_EQ(std::make_tuple(iib.H0, iib.B0, iib.H1, iib.B1), std::make_tuple(60.0, 120.0, 30.0, 80.0));
}

TEST(TimberComposite, NewSectionTakesTheMaterialAndSelectsEveryBoard) {
  // Declared before the section and so destroyed after it; the section and its boards keep plain
  // pointers to the material.
  auto timber = CreateMaterial(kRodzajDrewno);
  timber->FNumer = 31;
  TPrzekroj section;
  BuildTimberComposite(section, TimberLayoutDefaults(0), timber.get());
  ASSERT_EQ(section.ProfileCount(), 2);
  EXPECT_EQ(section.Kind, 15);
  EXPECT_EQ(section.Material, timber.get());
  for (const auto& board : section.Profiles) {
    EXPECT_TRUE(board->FWybrany);
    EXPECT_EQ(board->FMaterial, timber.get());
  }
  // Profile 0 is the flange, 40 high and 120 wide, and profile 1 the web, 160 high and 40 wide.
  EXPECT_DOUBLE_EQ(section.Profiles[0]->Fh, 40);
  EXPECT_DOUBLE_EQ(section.Profiles[0]->Fs, 120);
  EXPECT_DOUBLE_EQ(section.Profiles[1]->Fh, 160);
  EXPECT_DOUBLE_EQ(section.Profiles[1]->Fs, 40);
  // The name gives the overall size in centimetres: 40 + 160 = 200 mm high and 120 mm wide make
  // 20x12.
  EXPECT_EQ(TimberCompositeName(section), "Ia 20x12");
}

TEST(TimberComposite, SpacerBoardsCarryNoArea) {
  for (const std::uint8_t l : {4, 5}) {
    TPrzekroj section;
    BuildTimberComposite(section, TimberLayoutDefaults(l), nullptr);
    for (int i = 0; i < section.ProfileCount(); ++i) {
      // In layout 4 the third board is the spacer; in layout 5 the boards after the first are.
      const bool spacer = (l == 4 && i == 2) || (l == 5 && i > 0);
      const double area = section.Profiles[static_cast<std::size_t>(i)]->FPole;
      if (spacer) {
        EXPECT_EQ(area, 0) << int(l) << " P" << i + 1;
      } else {
        EXPECT_GT(area, 0) << int(l) << " P" << i + 1;
      }
    }
  }
}

TEST(TimberComposite, LamellaBoard) {
  TimberCompositeLayout layout = TimberLayoutDefaults(kTimberLayoutK);
  // Box 0 takes the thickness of a lamella in centimetres, so 4 becomes 40 mm. Box 2 takes the
  // count, a plain number without conversion.
  ASSERT_TRUE(EnterTimberBox(layout, 0, "4"));
  ASSERT_TRUE(EnterTimberBox(layout, 2, "10"));
  TPrzekroj section;
  BuildTimberComposite(section, layout, nullptr);
  ASSERT_EQ(section.ProfileCount(), 1);
  EXPECT_DOUBLE_EQ(section.Profiles[0]->Fh, 400);
  // Fh holds the whole height, 10 × 40 = 400, and Ft the single lamella, so the count can be found
  // again as 400 / 40 = 10.
  EXPECT_DOUBLE_EQ(section.Profiles[0]->Ft, 40);
  const TimberCompositeLayout read = ReadTimberCompositeLayout(section);
  EXPECT_EQ(read.N, 10);
  EXPECT_DOUBLE_EQ(read.H0, 40);

  // A count below 2 is raised to 2 and the entry still counts as accepted, unlike one that is too
  // large.
  EXPECT_TRUE(EnterTimberBox(layout, 2, "1"));
  EXPECT_EQ(layout.N, 2);
  EXPECT_TRUE(EnterTimberBox(layout, 2, "255"));
  EXPECT_EQ(layout.N, 255);
  // 300 lamellas do not fit the count: refused, not wrapped to 44.
  EXPECT_FALSE(EnterTimberBox(layout, 2, "300"));
  EXPECT_EQ(layout.N, 255);
  EXPECT_EQ(TimberBoxText(layout, 2), "255");
}

TEST(TimberComposite, EditBoxesFollowLayoutAndTurn) {
  TimberCompositeLayout ib = TimberLayoutDefaults(1);
  ib.Phi = 90;
  EXPECT_EQ(TimberBoxLabel(1, 0), "&hf:");
  // After the turn, box 0 edits the thickness B1 of the web instead of H0, and its label changes
  // to match.
  EXPECT_EQ(TimberBoxSize(ib, 0), &ib.B1);
  ASSERT_TRUE(EnterTimberBox(ib, 0, "5,5"));
  EXPECT_DOUBLE_EQ(ib.B1, 55);
  // H0 keeps its default, so the entry reached B1 alone.
  EXPECT_DOUBLE_EQ(ib.H0, 40);

  TimberCompositeLayout id = TimberLayoutDefaults(3);
  id.Phi = 90;
  // In the turned Id the first box leads to a width and the fourth to a height.
  EXPECT_EQ(TimberBoxSize(id, 0), &id.B0);
  EXPECT_EQ(TimberBoxSize(id, 3), &id.H1);

  TimberCompositeLayout iiia = TimberLayoutDefaults(6);
  // A box without a size in the layout gives null and an empty label, so a caller has to test the
  // pointer before using it.
  EXPECT_EQ(TimberBoxSize(iiia, 3), nullptr);
  EXPECT_EQ(TimberBoxLabel(6, 3), "");
  EXPECT_EQ(TimberBoxLabel(10, 2), "&n:");

  // Sizes are limited to 5..2000 mm; text that is no number reads as 0.
  TimberCompositeLayout ia = TimberLayoutDefaults(0);
  EnterTimberBox(ia, 0, "0,2");
  // 0,2 cm is 2 mm, which is raised to the lower limit.
  EXPECT_DOUBLE_EQ(ia.H0, 5);
  EnterTimberBox(ia, 1, "900");
  // 900 cm is 9000 mm, cut to the upper limit; the box then shows it as 200,0.
  EXPECT_DOUBLE_EQ(ia.B0, 2000);
  EnterTimberBox(ia, 2, "abc");
  // The 0 read from the text is raised to 5 in turn, so a size never ends up as zero here.
  EXPECT_DOUBLE_EQ(ia.H1, 5);
  EXPECT_EQ(TimberBoxText(ia, 1), "200,0");

  TimberCompositeLayout turn = TimberLayoutDefaults(2);
  TurnTimberComposite(turn);
  EXPECT_DOUBLE_EQ(turn.Phi, 90);
  // Timber layouts know just 0 and 90 degrees, so the second turn leads back.
  TurnTimberComposite(turn);
  EXPECT_DOUBLE_EQ(turn.Phi, 0);
}

TEST(TimberComposite, SelectionByClicks) {
  auto pine = CreateMaterial(kRodzajDrewno);
  pine->FNumer = 31;
  auto oak = CreateMaterial(kRodzajDrewno);
  oak->FNumer = 32;
  TPrzekroj section;
  BuildTimberComposite(section, TimberLayoutDefaults(1), pine.get());
  // Gives the web another timber, so that a selection of flange and web has no material in common.
  section.Profiles[1]->FMaterial = oak.get();

  // The flange above the web.
  const int top = TimberBoardAt(section, 0, 100);
  // The web is 160 high and centred on the origin, so it ends at y = 80 and the 40 thick flange
  // reaches from there to 120; y = 100 is its middle.
  EXPECT_EQ(top, 0);
  // A point outside the boards gives −1.
  EXPECT_EQ(TimberBoardAt(section, 500, 500), -1);

  ClickTimberBoard(section, top, false);
  EXPECT_TRUE(section.Profiles[0]->FWybrany);
  EXPECT_FALSE(section.Profiles[1]->FWybrany);
  EXPECT_FALSE(section.Profiles[2]->FWybrany);
  // Shift on the only selected board keeps it selected.
  ClickTimberBoard(section, top, true);
  EXPECT_TRUE(section.Profiles[0]->FWybrany);
  // The boards selected share one timber, so its number is returned; with pine and oak selected
  // together there is no value.
  EXPECT_EQ(TimberSelectionMaterial(section), 31);

  ClickTimberBoard(section, TimberBoardAt(section, 0, 0), true);
  EXPECT_TRUE(section.Profiles[1]->FWybrany);
  EXPECT_EQ(TimberSelectionMaterial(section), std::nullopt);

  // A rebuild keeps each board's material and selection.
  TimberCompositeLayout layout = TimberLayoutDefaults(1);
  layout.H0 = 50;
  // The null material leaves the boards with the timbers they already have, while the changed H0
  // alters their size.
  BuildTimberComposite(section, layout, nullptr);
  EXPECT_EQ(section.Profiles[1]->FMaterial, oak.get());
  EXPECT_TRUE(section.Profiles[1]->FWybrany);
  EXPECT_FALSE(section.Profiles[2]->FWybrany);
}

// Every dimension of a layout's picture: its label and the size it spans
// (mm, the layout's default sizes), each line off the boards by `o`.
TEST(TimberComposite, SizeDimensions) {
  struct Dim {
    std::string label;
    double size;
  };
  struct Case {
    std::uint8_t layout;
    double phi;
    std::vector<Dim> dims;
  };
  // Layouts 6 and 8 share the first list and 7 and 9 the second; their labels and sizes are the
  // same at 0 and 90 degrees.
  const std::vector<Dim> branches2 = {{"b", 120}, {"h", 40}, {"a", 160}};
  const std::vector<Dim> branches3 = {{"b", 120}, {"h", 40}, {"a", 80}, {"a", 80}};
  // The order within a row is the order of drawing, since labels are compared by position. Turning
  // Ib or Ic swaps two sizes: bf spans 120 at 0 degrees and 160 at 90, while hw goes from 160 to
  // 120.
  const Case cases[] = {
      {0, 0, {{"bf", 120}, {"hf", 40}, {"bw", 40}, {"hw", 160}}},
      {1, 0, {{"bf", 120}, {"hf", 40}, {"bw", 40}, {"hw", 160}}},
      {1, 90, {{"bf", 160}, {"hf", 40}, {"bw", 40}, {"hw", 120}}},
      {2, 0, {{"bf", 120}, {"hf", 40}, {"bw", 40}, {"hw", 160}}},
      {2, 90, {{"bf", 160}, {"hf", 40}, {"bw", 40}, {"hw", 120}}},
      {3, 0, {{"bw", 140}, {"hw", 40}, {"bf", 40}, {"hf", 40}}},
      {3, 90, {{"bf", 40}, {"hf", 40}, {"bw", 40}, {"hw", 140}}},
      {4, 0, {{"b", 120}, {"h", 40}, {"a", 80}, {"h", 40}, {"b1", 40}}},
      {4, 90, {{"b", 120}, {"h", 40}, {"a", 80}, {"h", 40}, {"b1", 40}}},
      {5, 0, {{"b1", 80}, {"a", 30}, {"b", 120}, {"h", 60}}},
      {5, 90, {{"a", 30}, {"b1", 80}, {"h", 60}, {"b", 120}}},
      {6, 0, branches2},
      {6, 90, branches2},
      {7, 0, branches3},
      {7, 90, branches3},
      {8, 0, branches2},
      {8, 90, branches2},
      {9, 0, branches3},
      {9, 90, branches3},
      {kTimberLayoutK, 0, {{"h", 120}, {"t", 40}, {"n×t", 400}}},
      {kTimberLayoutK, 90, {{"h", 120}, {"t", 40}, {"n×t", 400}}},
  };
  kernel::ResetWorldMapping();
  constexpr double o = 15;
  for (const Case& c : cases) {
    TimberCompositeLayout layout = TimberLayoutDefaults(c.layout);
    layout.Phi = c.phi;
    TPrzekroj section;
    BuildTimberComposite(section, layout, nullptr);
    const TimberExtents e = TimberSectionExtents(section);
    platform::RecordingDc dc;
    DrawTimberCompositeDimensions(dc, section, layout, o);
    const std::string where = std::string(TimberLayoutName(c.layout)) + " phi " + std::to_string(c.phi);

    // Each dimension is its line, two ticks and its label.
    std::vector<std::pair<kernel::PointF, kernel::PointF>> lines;
    std::vector<std::string> labels;
    for (const platform::DcRecord& r : dc.Drawings()) {
      if (r.call == platform::DcCall::LineTo) {
        // Points are recorded in device units and converted back to world units for comparison
        // with sizes in millimetres. The checks below allow a difference of 1 for this detour.
        lines.emplace_back(kernel::PointF{kernel::DevToWorldX(r.points[0].x), kernel::DevToWorldY(r.points[0].y)},
                           kernel::PointF{kernel::DevToWorldX(r.points[1].x), kernel::DevToWorldY(r.points[1].y)});
      }
      if (r.call == platform::DcCall::TextOut) labels.push_back(r.text);
    }
    ASSERT_EQ(labels.size(), c.dims.size()) << where;
    // An ASSERT, because the loop below reads lines by position.
    ASSERT_EQ(lines.size(), 3 * c.dims.size()) << where;
    for (std::size_t i = 0; i < c.dims.size(); ++i) {
      EXPECT_EQ(labels[i], c.dims[i].label) << where;
      // A dimension adds three lines in a row with the main line first, so the main lines stand at
      // 0, 3, 6 and so on.
      const auto& [from, to] = lines[3 * i];
      const bool vertical = std::fabs(from.x - to.x) < 1;
      EXPECT_NEAR(vertical ? std::fabs(to.y - from.y) : std::fabs(to.x - from.x), c.dims[i].size, 1) << where << " "
                                                                                                     << labels[i];
      // Beside the boards, not across them: off the extents, or (a spacer's
      // height in IIb) beside its own board.
      const double at = vertical ? from.x : from.y;
      const double lo = vertical ? e.MinX : e.MinY, hi = vertical ? e.MaxX : e.MaxY;
      // With the left edge at −60 and o = 15, for example, a vertical line passes at x = −74 or
      // further left. A line that lies closer must have its middle off the boards.
      const bool outside = at <= lo - o + 1 || at >= hi + o - 1;
      EXPECT_TRUE(outside || TimberBoardAt(section, (from.x + to.x) / 2, (from.y + to.y) / 2) < 0)
          << where << " " << labels[i] << " at " << at;
    }
  }
}

}  // namespace
}  // namespace framecalc::sections
