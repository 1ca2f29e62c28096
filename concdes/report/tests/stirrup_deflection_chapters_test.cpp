// Chapters 6 and 10 on fixture templates, pictures stubbed.
#include <gtest/gtest.h>

#include <cmath>

#include "concdes/report/report_inputs.h"
#include "concdes/report/stirrup_deflection_chapters.h"

namespace concdes::report {
namespace {

// Length 6 turns the relative zone ends into distances and also sets the deflection limit. The
// stubs spell out their arguments, so the expected texts show what each hook was given.
ReportContext MemberContextForTests() {
  ReportContext c;
  c.Bar = 2;
  c.Digits = 2;
  c.Length = 6;
  c.X = 3;
  c.Pictures.MemberZones = [](bool withShear, int) { return std::string(withShear ? "[zones+V]" : "[zones]"); };
  c.Pictures.Root = [](const std::string*, const std::string& radicand, const std::string*) {
    return "[sqrt " + radicand + "]";
  };
  // The prefix may be null, so it is tested first and only its presence is shown, as "p:".
  c.Pictures.Fraction = [](const std::string* prefix, const std::string& num, const std::string& den,
                           const std::string*) { return "[" + std::string(prefix ? "p:" : "") + num + "/" + den + "]"; };
  c.Pictures.MemberDiagram = [](std::string_view kind, bool band) {
    return "[" + std::string(kind) + (band ? "+band" : "") + "]";
  };
  return c;
}

// Three zones on a 6 m member, with sections at 0,6, 3,0 and 5,4 m so that each falls inside its
// own zone: 0 to 1,2, 1,2 to 4,8 and 4,8 to 6 m.
StirrupFacts ThreeZones() {
  StirrupFacts f;
  f.StirrupDiameter = 8;
  f.StirrupSteel = "A-I";
  f.Fywd = 210, f.Fyk = 355, f.Fck = 25;
  for (const auto& [start, end] : {std::pair{0.0, 0.2}, std::pair{0.2, 0.8}, std::pair{0.8, 1.0}}) {
    StirrupZoneFacts z;
    z.Start = start, z.End = end;
    z.Hmin = 0.65, z.Bwmin = 0.3, z.A1 = 0.05;  // d = 600 mm
    f.Zones.push_back(z);
  }
  // One shear section in each zone.
  for (const double x : {0.6, 3.0, 5.4}) {
    ShearSectionFacts s;
    // The sign of M decides the compressed side: the positive moment in the middle picks the top
    // bars of 12 mm, the negative ones at the ends the bottom bars of 16 mm.
    s.X = x, s.M = x == 3.0 ? 80 : -60;
    s.AsTop = 6e-4, s.AsBottom = 6e-4, s.Ac = 0.04;  // ρL 0,03
    s.DminTop = 0.012, s.DminBottom = 0.016;
    s.NTop = 3, s.NBottom = 4;
    f.Sections.push_back(s);
  }
  return f;
}

// The text between <*Strefa and *> is repeated for each zone; what stands outside is filled once.
const std::string kStirrupTemplate =
    "$fi$ $Stal_Strzem$ $|/fck$ $row_min$ $Rysunek$|<*Strefa #$nr$ $xa$-$xb$ (*Prostopadle P*|*U $sin_alfa$*) "
    "d=$d$ s0_=$s0_$ s0=$s0$ (*15d c=$fic$ s1=$s1$*|*-*) $wspS$ $s1s$;*>|end";

TEST(StirrupChapter, OneNumberedBlockPerZone) {
  // The spacing s0_ is 0,75·600 = 450 and s0 is cut to 400. s1 is 15 times the compressed bar,
  // 15·16 = 240 or 15·12 = 180, while s1s takes the thinner bar of both sides and so stays 180.
  // The minimum ratio is 0,08·√25/355 = 0,00113.
  const std::string out = WriteStirrupChapter(kStirrupTemplate, MemberContextForTests(), ThreeZones());
  EXPECT_EQ(out,
            "8 A-I [sqrt 25] 0,00113 [zones]|"
            "#1 0,0-120,0 P d=600 s0_=450 s0=400 c=16,0 s1=240,0 15 180,0;"
            "#2 120,0-480,0 P d=600 s0_=450 s0=400 c=12,0 s1=180,0 15 180,0;"
            "#3 480,0-600,0 P d=600 s0_=450 s0=400 c=16,0 s1=240,0 15 180,0;|end");
}

TEST(StirrupChapter, InclinedSlabLongitudinalRatioAndEmptyZone) {
  StirrupFacts f = ThreeZones();
  f.Zones[0].Angle = 45;
  // (6,2 + 6,0)·1e-4/0,04 = 0,0305.
  f.Sections[0].AsTop = 6.2e-4;  // ρL 0,0305: still 15 φ
  // (6,8 + 6,0)·1e-4/0,04 = 0,032. Only s1s follows the multiple, 10·12 = 120; s1 remains 15·12 =
  // 180.
  f.Sections[1].AsTop = 6.8e-4;  // ρL 0,032: 10 φ
  f.Sections.pop_back();          // the third zone holds no section
  const std::string tpl = "<*Strefa (*Prostopadle P*|*U $sin_alfa$*) (*15d c*|*-*) $wspS$ $fic$ $s1$ $s1s$;*>";
  // The zone without a section still prints the multiple 15, but its diameter and both spacings
  // become dashes.
  EXPECT_EQ(WriteStirrupChapter(tpl, MemberContextForTests(), f),
            "U 0,707 c 15 16,0 240,0 180,0;P c 10 12,0 180,0 120,0;P - 15 \\u8212? \\u8212? \\u8212?;");
  // The slab flag overrides the compressed bars that the first two zones still have.
  f.Slab = true;
  EXPECT_EQ(WriteStirrupChapter("<*Strefa (*15d c*|*slab*)*>", MemberContextForTests(), f), "slabslabslab");
}

TEST(StirrupChapter, WithoutTheBlockOnlyTheChapterFields) {
  // $nr$ belongs to the zone block, so outside one it stays in the text as written.
  EXPECT_EQ(WriteStirrupChapter("$fywd$ $nr$", MemberContextForTests(), ThreeZones()), "210 $nr$");
  EXPECT_EQ(SpacingMultiple(0.0305), "15");
  EXPECT_EQ(SpacingMultiple(0.032), "10");
}

// The full load cracks the section (|-80| above 40) while the long-term moment does not (30 below
// 40), so one set of facts covers both branches. The deflection of -24 mm equals the limit of
// choice 2 on 6 m in size.
DeflectionFacts DeflectedBeam() {
  DeflectionFacts f;
  f.LimitChoice = 2;
  f.Creep = 2;
  f.Ecm = 30000, f.Fctm = 2.2;
  f.All.M = -80, f.All.Mcr = 40, f.All.JI = 3.3e-3, f.All.JII = 1.1e-3, f.All.B0 = 25;
  f.LongTerm.Md = 30, f.LongTerm.Mcr = 40, f.LongTerm.JI = 3.3e-3, f.LongTerm.JII = 1.1e-3;
  f.LongTerm.JId = 3.5e-3, f.LongTerm.JIId = 1.6e-3;
  f.Beta1 = 1, f.Beta2 = 0.5;
  f.Deflection = -0.024;
  f.A0 = -0.002, f.A0d = -0.0015, f.ADd = 0.0215;
  return f;
}

TEST(DeflectionChapter, LimitComparisonAndComponents) {
  // Choice 2 is span/250, 6000/250 = 24 mm. Choice 3 gives 30 mm at 6 m and at 12 m alike.
  EXPECT_DOUBLE_EQ(DeflectionLimit(2, 6), 24.0);
  EXPECT_DOUBLE_EQ(DeflectionLimit(3, 6), 30.0);
  EXPECT_DOUBLE_EQ(DeflectionLimit(3, 12), 30.0);
  const std::string tpl = "$WSGU$ | $ao$ $aod$ $add$ | (*Rysa R*|*-*)(*RysaD D*|*-*) $WarRysa$; $WarRysaD$";
  // a equal to a_lim prints " > ".
  EXPECT_EQ(WriteDeflectionChapter(tpl, MemberContextForTests(), DeflectedBeam()),
            "24,0 > 24,0 | -2,0 (-1,5) 21,5 | R- 80,00 > 40,00; 30,00 < 40,00");
  DeflectionFacts f = DeflectedBeam();
  f.LimitChoice = 3;
  f.Deflection = 0.0123;
  EXPECT_EQ(WriteDeflectionChapter("$WSGU$", MemberContextForTests(), f), "12,3 < 30,0");
}

// A station without tension bars: the chapter says the deflection is not
// checked in place of the comparison its stiffnesses would give.
TEST(DeflectionChapter, WithoutTensionBarsTheDeflectionIsNotChecked) {
  const std::string tpl = "(*BezZbr none*|*$WSGU$*)";
  DeflectionFacts f = DeflectedBeam();
  EXPECT_EQ(WriteDeflectionChapter(tpl, MemberContextForTests(), f), "24,0 > 24,0");
  // The flag alone selects the text; otherwise 714,4 mm would be compared with 24,0.
  f.NoTensionBars = true;
  f.Deflection = 714.4e-3;
  EXPECT_EQ(WriteDeflectionChapter(tpl, MemberContextForTests(), f), "none");
}

// A picture key is filled at its first place only, so the second $MomentyKD$ remains. Ec,eff is
// 30000/(1 + 2) = 10000, and the moments of inertia are printed in cm⁴: 1,1e-3 m⁴ becomes 110000.
TEST(DeflectionChapter, KeysPicturesAndStiffnessFormulas) {
  DeflectionFacts f = DeflectedBeam();
  f.LongTermOnly = true;
  f.FromChord = true;
  const std::string tpl =
      "(*TylkoObcDlug LT*)(*WszystkieObc ALL*)(*OdCieciwy C*) $MomentyKD$ $MomentyKD$ $MomentyD$ $Ugiecia$ "
      "$WEc,eff$=$Ec,eff$ | $WBIIod$";
  // Md below Mcr: the long-term formula has Mcr/Mcr in its bracket. The
  // picture texts carry the characters of the cp1250 bytes 0xD7 and 0xB2.
  EXPECT_EQ(WriteDeflectionChapter(tpl, MemberContextForTests(), f),
            "LTC [KD+band] $MomentyKD$ [D+band] [U] [30000/1 + 2,00]=10000 | "
            "[p:30000\xC3\x97" "110000/1 - 1,0\xC3\x97" "0,5(40,00/40,00)\xCB\x9B\xC3\x97(1 -110000/330000)]");
}

}  // namespace
}  // namespace concdes::report

namespace concdes::report {
namespace {

// The shear sections keep bar diameters in millimetres and 1e20 for a side
// without bars: the chapter's facts take metres and "none".
TEST(StirrupChapter, FactsOfTheShearSectionsTakeDiametersInMetres) {
  rcdesign::DesignContext design;
  rcdesign::ZelbetRecord record;
  rcdesign::SectionStateRec state;
  rcdesign::MemberContext member(design, record, state);
  ShearCheck check;
  check.Sections = std::make_unique<TPrzekScList>();
  auto section = std::make_unique<TPrzekSc>(1, 1.0, -20, 0, 50, 0.3, 0.5);
  section->DminTop = 16;
  section->DminBottom = 1e20;
  // The list takes ownership, so the diameters are set before the move leaves the pointer null.
  check.Sections->push_back(std::move(section));
  const StirrupFacts f = StirrupFactsOf(member, &check);
  // An assertion that stops the test, since the lines below index the first section.
  ASSERT_EQ(f.Sections.size(), 1u);
  EXPECT_DOUBLE_EQ(f.Sections[0].DminTop, 0.016);
  // 1e20 is itself finite, so this fails if the marker is merely scaled to metres like a real
  // diameter.
  EXPECT_FALSE(std::isfinite(f.Sections[0].DminBottom));
}

}  // namespace
}  // namespace concdes::report
