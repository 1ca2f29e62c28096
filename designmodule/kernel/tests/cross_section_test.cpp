/*
 * Builds sections from a few simple profiles, runs ComputeProperties and compares the results with
 * values worked out by hand, then checks names, drawings and stored bytes. Profile sizes,
 * positions and the bounding box are in millimetres, while areas, moments and distances to the
 * extreme fibres are in centimetres and their powers. ComputeProperties has to run before its
 * results are read, and it can also move the profiles and welds to the centroid. The last tests
 * pass sections through records and length-prefixed blocks, in both directions between this kernel
 * and framecalc.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "designmodule/kernel/cross_section.h"
#include "designmodule/kernel/tests/profile_test_support.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/sections/profile_records.h"
#include "framecalc/sections/profile_shapes.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"

namespace designmodule {
namespace {

using testing::ProfileWith;

class KernelCrossSection : public testing::ProfileTest {};

// A user-defined rectangle h high and s wide, computed and placed.
std::unique_ptr<TProfil> Rectangle(double h, double s, double x = 0, double y = 0, TMaterial* material = nullptr) {
  auto p = ProfileWith('B', kProductionUserDefined, h, s);
  if (material) p->Material = material;
  // A failed calculation is reported but the profile is still returned, so later expectations of
  // the calling test may fail as well.
  EXPECT_TRUE(p->CalcProperties());
  p->Position = {x, y};
  return p;
}

std::unique_ptr<TProfil> NamedI(const std::string& name, double x, double y) {
  // Area and moments are entered as fixed values and CalcProperties is not called, so they need
  // not match the dimensions given here.
  auto p = ProfileWith('I', kProductionRolled, 200, 100, 5.6, 8.5);
  p->Name = name;
  p->Area = 28.5;
  p->InertiaX = 1943;
  p->InertiaY = 142;
  p->Position = {x, y};
  return p;
}

int LinesIn(TRysunek& drawing, int from = 0) {
  int lines = 0;
  // The pointer cast gives null for pens, brushes and other items, so each comparison adds 1 for a
  // line and 0 for the rest.
  for (int i = from; i < drawing.Count(); ++i) lines += dynamic_cast<TLinia*>(&drawing[i]) != nullptr;
  return lines;
}

TEST_F(KernelCrossSection, SingleRectangle) {
  TPrzekroj s;
  s.Profiles.Add(Rectangle(200, 100));
  ASSERT_TRUE(s.ComputeProperties(false, false));
  EXPECT_NEAR(s.A, 200, 1e-9);
  // In centimetres: 10 * 20^3 / 12 = 6666.667 about x, and 20 * 10^3 / 12 = 1666.667 about y.
  EXPECT_NEAR(s.Jx, 6666.667, 1e-3);
  EXPECT_NEAR(s.Jy, 1666.667, 1e-3);
  EXPECT_EQ(s.Alfa, 0);
  EXPECT_NEAR(s.J1, s.Jx, 1e-9);
  EXPECT_NEAR(s.J2, s.Jy, 1e-9);
  EXPECT_NEAR(s.Beta, 0, 1e-12);
  EXPECT_NEAR(s.JAlfa, s.J1, 1e-9);
  EXPECT_NEAR(s.UMin, -5, 1e-9);
  EXPECT_NEAR(s.UMax, 5, 1e-9);
  EXPECT_NEAR(s.VMin, -10, 1e-9);
  EXPECT_NEAR(s.VMax, 10, 1e-9);
  // Each modulus is a moment divided by a signed fibre distance: 6666.667 / 10 for W1Plus and
  // 6666.667 / -10 for W1Minus, so the minus side is negative. W2Plus is 1666.667 / 5.
  EXPECT_NEAR(s.W1Plus, 666.667, 1e-3);
  EXPECT_NEAR(s.W1Minus, -666.667, 1e-3);
  EXPECT_NEAR(s.W2Plus, 333.333, 1e-3);
  EXPECT_NEAR(s.E1, 10, 1e-9);
  EXPECT_NEAR(s.E2, -10, 1e-9);
  EXPECT_NEAR(s.Y1, 10, 1e-9);
  EXPECT_EQ(s.XMin, -50);
  EXPECT_EQ(s.YMax, 100);
  // Mass is per metre of length: 200 square centimetres are 0.02 square metres, and times 7850
  // this makes 157.
  EXPECT_NEAR(s.Mass, 200 * 7850 * 1e-4, 1e-9);
  EXPECT_NEAR(s.Thermal[0], 1.2e-5, 1e-15);
  EXPECT_NEAR(s.Thermal[1], 0, 1e-15);
  EXPECT_FALSE(s.MixedMaterial);
  const TProfil& p = *s.Profiles.GetItem(0);
  EXPECT_NEAR(p.FibreMax, 10, 1e-9);
  EXPECT_NEAR(p.FibreMin, -10, 1e-9);
  EXPECT_EQ(p.MeanFlange, 100);  // the stability values came last
}

TEST_F(KernelCrossSection, SquareAndTurnedRectangle) {
  TPrzekroj square;
  square.Profiles.Add(Rectangle(100, 100));
  ASSERT_TRUE(square.ComputeProperties(false, false));
  EXPECT_NEAR(square.Jx, square.Jy, 1e-9);
  // With equal moments every axis through the centroid is principal, so no direction stands out
  // and the angle stays 0.
  EXPECT_EQ(square.Alfa, 0);

  // Lying on its side the weaker axis is x: the principal axis turns to 90.
  TPrzekroj lying;
  lying.Profiles.Add(Rectangle(200, 100));
  lying.Profiles.GetItem(0)->Angle = 90;
  ASSERT_TRUE(lying.ComputeProperties(false, false));
  EXPECT_NEAR(lying.Jx, 1666.667, 1e-3);
  EXPECT_NEAR(lying.Jy, 6666.667, 1e-3);
  EXPECT_EQ(lying.Alfa, 90);
  // J1 is always the larger principal moment, so turning the profile swaps Jx and Jy but leaves J1
  // at 6666.667.
  EXPECT_NEAR(lying.J1, 6666.667, 1e-3);
  EXPECT_EQ(lying.Beta, -90);  // cos 90 is zero
  // The extremes are along the principal axes: u along the upright axis 1.
  EXPECT_NEAR(lying.UMax, 5, 1e-9);
  EXPECT_NEAR(lying.VMax, 10, 1e-9);
}

TEST_F(KernelCrossSection, CentringAndParallelAxes) {
  TPrzekroj s;
  s.Profiles.Add(Rectangle(100, 100, 0, 0));
  s.Profiles.Add(Rectangle(100, 100, 0, 200));
  s.Welds.push_back(TSpaw({50, 100}));
  // The first argument asks for centring. The centroid lies at y = 100, so the profiles and the
  // weld all move down by 100 and Xc and Yc are left at 0.
  ASSERT_TRUE(s.ComputeProperties(true, false));
  EXPECT_EQ(s.Xc, 0);
  EXPECT_EQ(s.Yc, 0);
  EXPECT_NEAR(s.Profiles.GetItem(0)->Position.Y, -100, 1e-9);
  EXPECT_NEAR(s.Profiles.GetItem(1)->Position.Y, 100, 1e-9);
  EXPECT_NEAR(s.Welds[0].Point.Y, 0, 1e-9);
  // Each square has 833.333 of its own plus its area 100 times 10 centimetres squared, so the sum
  // is 2 * 10833.333 = 21666.667.
  EXPECT_NEAR(s.Jx, 2 * (10000 / 12.0 + 100 * 100), 1e-6);
  EXPECT_NEAR(s.Jy, 2 * 10000 / 12.0, 1e-6);
  EXPECT_NEAR(s.VMax, 15, 1e-9);
}

TEST_F(KernelCrossSection, TwoMaterialsWeightedByTheirModuli) {
  TPrzekroj s;
  s.Profiles.Add(Rectangle(100, 100, 0, 0, steel_));
  s.Profiles.Add(Rectangle(100, 100, 0, 100, timber_));
  // The second argument weights each profile by its modulus relative to the section's material.
  // Timber counts 10500 / 210000 = 0.05, so A is 100 + 5 = 105 and the centroid moves only 50 /
  // 105 = 0.476 towards it.
  ASSERT_TRUE(s.ComputeProperties(false, true));
  const double n = 10500.0 / 210000;
  EXPECT_TRUE(s.MixedMaterial);
  EXPECT_EQ(s.Material, steel_);
  EXPECT_NEAR(s.A, 100 + n * 100, 1e-9);
  const double yc = n * 100 * 10 / (100 + n * 100);
  EXPECT_NEAR(s.Yc, yc, 1e-9);
  EXPECT_NEAR(s.Jx, 10000 / 12.0 + 100 * yc * yc + n * (10000 / 12.0 + 100 * (10 - yc) * (10 - yc)), 1e-6);
  EXPECT_NEAR(s.Mass, 100 * 7850e-4 + 100 * 420e-4, 1e-9);  // mass is never weighted
  // The expansion coefficient is averaged with the weighted areas: (0.0012 + 0.000025) / 105,
  // about 1.167e-5.
  EXPECT_NEAR(s.Thermal[0], (100 * 1.2e-5 + n * 100 * 5e-6) / s.A, 1e-15);

  // The same section can be computed again because the first run did not centre it. Without
  // weighting, both areas count fully and the centroid is halfway between 0 and 10 centimetres.
  ASSERT_TRUE(s.ComputeProperties(false, false));
  EXPECT_NEAR(s.A, 200, 1e-9);
  EXPECT_NEAR(s.Yc, 5, 1e-9);

  // No profile of the section's material: the first profile's is taken.
  TPrzekroj timber;
  timber.Profiles.Add(Rectangle(100, 100, 0, 0, timber_));
  // This makes sure the section starts with steel, so the timber found afterwards must have been
  // set by ComputeProperties.
  ASSERT_EQ(timber.Material, steel_);
  ASSERT_TRUE(timber.ComputeProperties(false, true));
  EXPECT_EQ(timber.Material, timber_);
  EXPECT_FALSE(timber.MixedMaterial);
}

TEST_F(KernelCrossSection, Refusals) {
  TPrzekroj empty;
  EXPECT_FALSE(empty.ComputeProperties(false, false));
  TPrzekroj opening;
  opening.Profiles.Add(Rectangle(100, 100));
  // A negative area marks a profile as an opening. With nothing to cut it from, the total is below
  // zero and no centroid can be used.
  opening.Profiles.GetItem(0)->Area = -100;
  EXPECT_FALSE(opening.ComputeProperties(false, false));
  // A plate of no thickness has area but no second principal moment.
  TPrzekroj plate;
  plate.Profiles.Add(Rectangle(100, 100));
  plate.Profiles.GetItem(0)->InertiaY = 0;
  EXPECT_FALSE(plate.ComputeProperties(false, false));
  // A false result does not clear the section: the area is set before the moments are checked, so
  // callers have to look at the return value.
  EXPECT_NEAR(plate.A, 100, 1e-9);  // what was computed stays
}

TEST_F(KernelCrossSection, OpeningSharingCornersLeavesThemOut) {
  // A 200 x 400 plate with a 200 x 50 opening across its top: the corners
  // they share drop out and the opening's lower corners bound the section.
  TPrzekroj s;
  s.Profiles.Add(Rectangle(400, 200));
  auto hole = Rectangle(50, 200, 0, 175);
  // Only the sign of the area makes this an opening; its dimensions stay positive. After the move
  // below, hole is empty and the profile is reached through the list.
  hole->Area = -hole->Area;
  s.Profiles.Add(std::move(hole));
  ASSERT_TRUE(s.ComputeProperties(false, false));
  // 800 - 100 = 700. The opening's centre is at 17.5, so the centroid goes to -100 * 17.5 / 700 =
  // -2.5.
  EXPECT_NEAR(s.A, 700, 1e-9);
  EXPECT_NEAR(s.Yc, -2.5, 1e-9);
  EXPECT_EQ(s.Alfa, 0);
  // The opening covers y from 150 to 200, so the top edge that remains is at 15 centimetres, and
  // 15 + 2.5 = 17.5. The bottom gives -20 + 2.5 = -17.5.
  EXPECT_NEAR(s.VMax, 17.5, 1e-9);
  EXPECT_NEAR(s.VMin, -17.5, 1e-9);
  EXPECT_NEAR(s.UMax, 10, 1e-9);
  // An opening inside the plate, touching nothing, leaves the plate's extremes.
  s.Profiles.GetItem(1)->Position.Y = 0;
  // With the opening at mid-height the centroid is back at 0, so the plate's corners lie 20
  // centimetres away.
  ASSERT_TRUE(s.ComputeProperties(false, false));
  EXPECT_NEAR(s.VMax, 20, 1e-9);
}

TEST_F(KernelCrossSection, CastellatedSingleProfileBendsThroughItsOpening) {
  TPrzekroj s;
  auto p = ProfileWith('I', kProductionRolled, 450, 150, 7.1, 10.7);
  p->Area = 45;
  p->InertiaX = 15000;
  p->InertiaY = 600;
  p->Castellation = 520;
  p->Extra3 = 300;
  s.Profiles.Add(std::move(p));
  ASSERT_TRUE(s.ComputeProperties(false, false));
  // Twice the profile's InertiaX plus Extra3 is 30300, and a third of it is 10100. A plain profile
  // would give its full 15000 here, as JAlfa equals J1 in the single rectangle.
  const double n = 2 * 15000 + 300.0;
  EXPECT_NEAR(s.JAlfa, n / 3, 1e-9);  // alpha 0: (N/3) J2 / J2
}

TEST_F(KernelCrossSection, NameTexts) {
  TPrzekroj s;
  EXPECT_EQ(s.NameText(), "");
  s.Profiles.Add(NamedI("*IPE 200", 0, 0));
  // The leading asterisk is dropped and the profile's kind letter is put in front. The count
  // appears only with more than one profile, and the first profile supplies the name.
  EXPECT_EQ(s.NameText(), "I IPE 200");
  s.Profiles.Add(NamedI("IPE 200       ", 200, 0));
  s.Profiles.Add(NamedI("IPE 200", 400, 0));
  EXPECT_EQ(s.NameText(), "3 I IPE 200");

  TPrzekroj built;
  // The heights are all 100 and the centres 150 apart, so the distance over profiles 1 and 2 is
  // 150 + 50 + 50 = 250, written as 25,0 centimetres; over all four it is 550, or 55,0.
  for (int i = 0; i < 4; ++i) built.Profiles.Add(Rectangle(100, 40 + 10 * i, 0, -150.0 * i));
  struct Case {
    std::uint8_t kind;
    const char* name;
  };
  const Case cases[] = {
      {15, "Ia 55,0x5,0"},    // last profile: 450 apart + 50 + 50
      {17, "Ic 25,0x5,0"},    // profile 2
      {18, "Id 55,0x5,0"},    // profile 4
      {19, "IIa"},
      {20, "IIb"},
      {24, "IVb 55,0x5,0"},
      {5, ""},
      {25, ""},
  };
  for (const Case& c : cases) {
    // Changing Kind alone is enough, since NameText is worked out at each call. Kinds 19 and 20
    // give only their label, while 5 and 25 give an empty text.
    built.Kind = c.kind;
    EXPECT_EQ(built.NameText(), c.name) << int(c.kind);
  }
  TPrzekroj longName;
  longName.Profiles.Add(NamedI("*ABCDEFGHIJKLM", 0, 0));
  longName.Profiles.Add(NamedI("x", 0, 0));
  longName.Profiles.Add(NamedI("x", 0, 0));
  for (int i = 0; i < 8; ++i) longName.Profiles.Add(NamedI("x", 0, 0));
  // All 11 profiles are counted although their names differ; only the first one's name is written.
  EXPECT_EQ(longName.NameText(), "11 I ABCDEFGHIJKLM");
  longName.Profiles.GetItem(0)->Name = "ABCDEFGHIJKLMNO";
  EXPECT_EQ(longName.NameText(), "11 I ABCDEFGHIJKLMNO");
  longName.Profiles.GetItem(0)->Name = "ABCDEFGHIJKLMNOPQ";
  // The 17 letters are cut to 15, which together with "11 I " makes a text of 20 characters.
  EXPECT_EQ(longName.NameText(), "11 I ABCDEFGHIJKLMNO");
}

TEST_F(KernelCrossSection, ContactLinesPerKind) {
  struct Case {
    std::uint8_t kind;
    double x1, y1;  // the second profile's position
    int lines;
  };
  const Case cases[] = {
      {1, 200, 0, 2}, {4, 0, 200, 2}, {5, 200, 0, 1},  {6, 200, 200, 2}, {7, 200, 0, 1}, {8, 0, 200, 1},
      {9, 200, 0, 4}, {10, 0, 0, 2},  {21, 0, -300, 2}, {23, 0, -300, 8}, {0, 200, 0, 0}, {11, 200, 0, 0},
      {15, 200, 0, 0},
  };
  for (const Case& c : cases) {
    TPrzekroj s;
    s.Kind = c.kind;
    s.Profiles.Add(ProfileWith('T', kProductionUserDefined, 100, 80, 8, 10));
    s.Profiles.Add(ProfileWith('T', kProductionUserDefined, 100, 80, 8, 10));
    s.Profiles.GetItem(1)->Position = {c.x1, c.y1};
    // The box is set by hand because ComputeProperties is not called here, and the contact lines
    // take their ends from it.
    s.XMin = -40, s.XMax = 240, s.YMax = 300, s.YMin = 0;
    TRysunek drawing;
    s.AddContactLines(drawing);
    EXPECT_EQ(LinesIn(drawing), c.lines) << int(c.kind);
    // The dashed pen is added first even for kinds without lines, so the lines begin at index 1.
    EXPECT_EQ(dynamic_cast<TPioro&>(drawing[0]).PenStyle, kPenDash);
    if (c.kind == 1) {
      // Horizontal lines a flange thickness beyond the box.
      const auto& top = dynamic_cast<TLinia&>(drawing[1]);
      EXPECT_EQ(top.P1.X, -40);
      EXPECT_EQ(top.P2.X, 240);
      // YMax 300 plus the flange thickness 10.
      EXPECT_EQ(top.P1.Y, 310);
    }
  }
  TPrzekroj none;
  none.Kind = 1;
  TRysunek drawing;
  // Without profiles nothing is added, not even the pen.
  none.Draw(drawing, true, 0);
  EXPECT_EQ(drawing.Count(), 0);
}

TEST_F(KernelCrossSection, DrawingWeldsDimensionsAndAxes) {
  TPrzekroj s;
  s.Profiles.Add(Rectangle(200, 100));
  s.Welds.push_back(TSpaw({50, 0}));
  s.Welds.push_back(TSpaw({-50, 0}));
  ASSERT_TRUE(s.ComputeProperties(false, false));
  TRysunek drawing;
  drawing.LineScale = 2;
  s.Draw(drawing, true, 0);
  // fill 3, outline 7, welds 3 each, the contact lines' pen (kind 0 has no lines)
  ASSERT_EQ(drawing.Count(), 3 + 7 + 6 + 1);
  // The fill takes items 0 to 2 and the outline 3 to 9, so the first weld starts at 10, with its
  // brush at 11 and its circle at 12. The radius follows LineScale: 3 * 2 = 6.
  const auto& weld = dynamic_cast<TOkrag&>(drawing[12]);
  EXPECT_EQ(weld.RadiusX, 6);
  EXPECT_EQ(weld.Centre.X, 50);
  EXPECT_EQ(dynamic_cast<TPedzel&>(drawing[11]).Colour, 8421504);

  TRysunek outlines;
  // Without the fill only the profile outlines are drawn; welds and contact lines are left out
  // too.
  s.Draw(outlines, false, 0);
  EXPECT_EQ(outlines.Count(), 7);

  TRysunek numbers;
  s.AddProfileNumbers(numbers);
  EXPECT_EQ(dynamic_cast<TNapis&>(numbers[1]).Text, "1");

  TRysunek dims;
  s.AddDimensions(dims);
  ASSERT_EQ(dims.Count(), 5);
  const auto& height = dynamic_cast<TLiniaWym&>(dims[3]);
  // The dimension line stands 0.2 * 200 = 40 beyond the right edge at 50.
  EXPECT_EQ(height.P1.X, 50 + 40);  // f = 0.2 of the larger side
  EXPECT_EQ(height.P2.Y, 100);
  EXPECT_EQ(dynamic_cast<TCzcionka&>(dims[0]).FontName, "Arial");

  TRysunek axes;
  s.AddAxes(axes, true);
  ASSERT_EQ(axes.Count(), 10);
  const auto& x = dynamic_cast<TLinia&>(axes[2]);
  EXPECT_EQ(x.P1.X, -70);  // 0.1 of the larger side beyond the box
  EXPECT_EQ(x.P2.X, 70);
  const auto& label = dynamic_cast<TNapis&>(axes[7]);
  EXPECT_EQ(label.Text, "Y");
  EXPECT_GT(label.DX, 0);
  EXPECT_EQ(label.DY, 0);
  EXPECT_EQ(dynamic_cast<TNapis&>(axes[9]).Text, "Z");
}

TEST_F(KernelCrossSection, RecordLayoutWithTwoWelds) {
  TPrzekroj s;
  s.Kind = 3;
  s.Name = "Dwa";
  s.Profiles.Add(NamedI("IPE 200", 0, 0));
  s.Profiles.Add(Rectangle(10, 100, 0, 105));
  s.XMin = -50, s.XMax = 50, s.YMax = 110, s.YMin = -100;
  TSpaw w1({50, 100});
  w1.Joined = {0, 1, -1, -1, -1, 7};
  s.Welds = {w1, TSpaw({-50, 100})};
  platform::BufferWriter out;
  s.SaveToStream(out);
  const auto& b = out.Data();
  // The header takes 91 bytes, the rolled profile 284 and the rectangle 268. The weld count takes
  // 4, and each weld 26: two doubles and five 16-bit numbers. The sixth entry of Joined, 7 here,
  // therefore has no place in the record.
  ASSERT_EQ(b.size(), 91 + 284 + 268 + 4 + 52);
  EXPECT_EQ(b[0], 3);
  EXPECT_EQ(b[1], 3);
  EXPECT_EQ(std::string(b.begin() + 2, b.begin() + 5), "Dwa");
  // The profile count is stored low byte first, right after the 20 bytes kept for the name's
  // characters.
  EXPECT_EQ(b[22] | b[23] << 8, 2);
  EXPECT_EQ(b[24], 4);
  double xmax = 0;
  // The number begins at an odd offset, so it is copied out instead of being read through a double
  // pointer.
  std::memcpy(&xmax, &b[63], 8);
  EXPECT_EQ(xmax, 50);
  EXPECT_EQ(b[87], 2);
  EXPECT_EQ(b[91], 'I');
  const std::size_t welds = 91 + 284 + 268;
  EXPECT_EQ(b[welds], 2);
  double wx = 0;
  std::memcpy(&wx, &b[welds + 4], 8);
  EXPECT_EQ(wx, 50);
  EXPECT_EQ(b[welds + 4 + 16], 0);
  EXPECT_EQ(b[welds + 4 + 18], 1);
  EXPECT_EQ(b[welds + 4 + 20], 0xFF);  // -1 as 16 bits
  // The second weld starts 4 + 26 = 30 bytes into the block of welds. Its Joined was never set, so
  // the first entry is stored as -1.
  EXPECT_EQ(b[welds + 30 + 16], 0xFF);

  // framecalc reads it, and the record after it.
  TPrzekroj second;
  second.Profiles.Add(Rectangle(50, 50));
  // Written to the same stream, so the second record can be read only if the reader consumes
  // exactly the first one's bytes.
  second.SaveToStream(out);
  platform::BufferReader in(out.Data());
  const auto first = framecalc::sections::CreateSectionFromMemStream(in);
  EXPECT_EQ(first->Kind, 3);
  EXPECT_EQ(first->Name, "Dwa");
  ASSERT_EQ(first->Welds.size(), 2u);
  EXPECT_EQ(first->Welds[0]->Joined[1], 1);
  const auto next = framecalc::sections::CreateSectionFromMemStream(in);
  ASSERT_EQ(next->Profiles.size(), 1u);
  EXPECT_EQ(next->Profiles[0]->Fh, 50);
  EXPECT_TRUE(in.AtEnd());
}

// Two sections as a bar's end A and end B.
struct BarSections {
  TPrzekroj A, B;
  explicit BarSections(TMaterial* timber) {
    A.Name = "Koniec A";
    A.Profiles.Add(Rectangle(200, 100));
    A.Profiles.Add(NamedI("IPE 200", 0, 0));
    A.Welds.push_back(TSpaw({0, 100}));
    B.Kind = 2;
    B.Name = "Koniec B";
    B.Material = timber;
    B.Profiles.Add(Rectangle(300, 100, 0, 0, timber));
    // Fatal assertions cannot be used in a constructor, so these only report. Centring happens
    // here, before anything is saved, so the stored positions already refer to the centroid.
    EXPECT_TRUE(A.ComputeProperties(true, false));
    EXPECT_TRUE(B.ComputeProperties(true, false));
  }
};

TEST_F(KernelCrossSection, SectionsBlocksRoundTrip) {
  const BarSections bar(timber_);
  // With no end B, or with A itself as end B, the block holds one section; a different end B adds
  // a second.
  for (const TPrzekroj* endB : {static_cast<const TPrzekroj*>(nullptr), &bar.A, &bar.B}) {
    platform::Bytes block;
    ASSERT_TRUE(BuildSectionsBlock(bar.A, endB, block));
    // The first two bytes hold the block's whole length, low byte first, and count themselves.
    EXPECT_EQ(block[0] | block[1] << 8, static_cast<int>(block.size()));
    const auto sections = ReadSectionsBlock(block);
    ASSERT_EQ(sections.size(), endB == &bar.B ? 2u : 1u);
    platform::Bytes again;
    ASSERT_TRUE(BuildSectionsBlock(*sections[0], sections.size() > 1 ? sections[1].get() : nullptr, again));
    // Building from the sections just read must give the same bytes, which shows that nothing
    // stored is lost on the way.
    EXPECT_EQ(again, block);
  }
  platform::Bytes block;
  ASSERT_TRUE(BuildSectionsBlock(bar.A, &bar.B, block));
  block.push_back(0);  // a byte past the stated length is not read
  EXPECT_EQ(ReadSectionsBlock(block).size(), 2u);
  // Lowering only the low byte shortens the stated length by 3 as long as that byte is at least 3.
  block[0] = static_cast<std::uint8_t>(block[0] - 3);  // a length that cuts the last record
  EXPECT_THROW(ReadSectionsBlock(block), platform::StreamError);
}

TEST_F(KernelCrossSection, BlockReadsInFramecalcAndFramecalcsBlockReadsHere) {
  const BarSections bar(timber_);
  platform::Bytes block;
  ASSERT_TRUE(BuildSectionsBlock(bar.A, &bar.B, block));
  std::string error;
  ASSERT_TRUE(framecalc::sections::UnpackBarSections(1, 2, block, &error)) << error;
  auto& table = framecalc::sections::SectionTable();
  // The section table is shared within the process, so this count also relies on it holding no
  // other sections.
  ASSERT_EQ(table.SectionCount(), 2);
  const auto& a = table.At(1);
  EXPECT_EQ(a.Name, "Koniec A");
  ASSERT_EQ(a.Profiles.size(), 2u);
  EXPECT_EQ(a.Profiles[0]->FKsztalt, 'B');
  EXPECT_EQ(a.Profiles[1]->Fs2, 100);
  EXPECT_NEAR(a.Area, bar.A.A, 1e-9);
  EXPECT_NEAR(a.Jx, bar.A.Jx, 1e-6);
  ASSERT_EQ(a.Welds.size(), 1u);
  // The weld was moved when A was centred, so it is compared with its present position and not
  // with the 100 it was created with.
  EXPECT_EQ(a.Welds[0]->Y, bar.A.Welds[0].Point.Y);
  const auto& b = table.At(2);
  EXPECT_EQ(b.Kind, 2);
  EXPECT_EQ(b.Material, timber_);
  EXPECT_NEAR(b.Area, 300, 1e-9);

  // framecalc packs them again; the bytes read here into equal sections.
  platform::Bytes packed;
  ASSERT_TRUE(framecalc::sections::PackBarSections(1, 2, packed));
  const auto sections = ReadSectionsBlock(packed);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0]->Name, "Koniec A");
  ASSERT_EQ(sections[0]->Profiles.Count(), 2);
  EXPECT_EQ(sections[0]->Profiles.GetItem(1)->Kind, 'I');
  EXPECT_EQ(sections[0]->Profiles.GetItem(1)->Width2, 100);
  EXPECT_EQ(sections[1]->Material, timber_);
  EXPECT_EQ(sections[1]->Profiles.GetItem(0)->Height, 300);
  // The positions arrive already centred, so the properties are worked out again without moving
  // anything.
  ASSERT_TRUE(sections[0]->ComputeProperties(false, false));
  EXPECT_NEAR(sections[0]->Jx, bar.A.Jx, 1e-6);
}

TEST_F(KernelCrossSection, OversizedBlockIsRefused) {
  std::vector<std::string> shown;
  const auto old = framecalc::kernel::SetMessageBoxPresenter(
      [&shown](const std::string&, const std::string& text, unsigned) {
        shown.push_back(text);
        return framecalc::kernel::kIdOk;
      });
  TPrzekroj big;
  // 231 * 284 = 65604, and with the other 97 bytes this is 65701, more than the 65535 that a
  // 16-bit length can state.
  for (int i = 0; i < 231; ++i) big.Profiles.Add(NamedI("IPE 200", 0, 0));  // 2 + 91 + 231 * 284 + 4 bytes
  // The block is filled beforehand to show that a refusal leaves the caller's bytes as they were.
  platform::Bytes block{1, 2, 3};
  EXPECT_FALSE(BuildSectionsBlock(big, nullptr, block));
  EXPECT_EQ(block, (platform::Bytes{1, 2, 3}));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("65535"), std::string::npos);
  // Just below the limit it is built.
  TPrzekroj fits;
  for (int i = 0; i < 230; ++i) fits.Profiles.Add(Rectangle(10, 10));
  ASSERT_TRUE(BuildSectionsBlock(fits, nullptr, block));
  // The rectangles' records are shorter: 230 * 268 + 97 = 61737 bytes, which the length field can
  // hold.
  EXPECT_EQ(block.size(), 2 + 91 + 230 * 268 + 4u);
  // The presenter refers to the local list of texts, so the old one must be back in place before
  // that list goes out of scope.
  framecalc::kernel::SetMessageBoxPresenter(old);
}

}  // namespace
}  // namespace designmodule
