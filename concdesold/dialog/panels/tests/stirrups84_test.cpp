// The stirrups panel's rules: the zone at the cursor, the edits with their
// limits and neighbours, the split at the cursor and the zone texts.
#include "concdesold/dialog/panels/stirrups84.h"

#include <gtest/gtest.h>

#include <memory>

#include "framecalc/kernel/float_text.h"

namespace concdesold {
namespace {

namespace fk = framecalc::kernel;

// A 6 m member with zones 0–1.5 m (s 10 cm), 1.5–4.5 m (s 20 cm), 4.5–6 m.
rcdesign::TStrefaList Zones() {
  // Start and end are fractions of the member length, 0.25·6 = 1.5 m, while the spacing is in
  // metres. Neighbouring zones share their boundary value exactly; the edits below rely on moving
  // both sides together.
  rcdesign::TStrefaList z;
  z.push_back(std::make_unique<rcdesign::TStrefa>(1, 0.0, 0.25, 0.10));
  z.push_back(std::make_unique<rcdesign::TStrefa>(0, 0.25, 0.75, 0.20));
  z.push_back(std::make_unique<rcdesign::TStrefa>(1, 0.75, 1.0, 0.10));
  return z;
}

TEST(StirrupsPanel84, TheZoneAtTheCursor) {
  rcdesign::TStrefaList z = Zones();
  EXPECT_EQ(StirrupZoneAt(&z, true, 0.0, 6), z[0].get());
  EXPECT_EQ(StirrupZoneAt(&z, true, 1.5, 6), z[0].get());  // the first of two that hold it
  EXPECT_EQ(StirrupZoneAt(&z, true, 3.0, 6), z[1].get());
  EXPECT_EQ(StirrupZoneAt(&z, true, 6.0, 6), z[2].get());
  EXPECT_EQ(StirrupZoneAt(&z, true, 6.1, 6), nullptr);
  // With the flag off no zone is found, even though one lies at 3.0 m.
  EXPECT_EQ(StirrupZoneAt(&z, false, 3.0, 6), nullptr);
  EXPECT_EQ(StirrupZoneAt(nullptr, true, 3.0, 6), nullptr);
}

TEST(StirrupsPanel84, SpacingsFrom2To50CmAndSoUpToS) {
  struct Case {
    double cm;
    ZoneEdit edit;
    double stored;
  };
  // Typed in cm and stored in m, with both limits included. A refused value leaves the old
  // spacing, and 20 cm is what the zone holds already.
  for (const Case c : {Case{1.5, ZoneEdit::Refused, 0.2}, Case{60, ZoneEdit::Refused, 0.2},
                       Case{2, ZoneEdit::Taken, 0.02}, Case{50, ZoneEdit::Taken, 0.5}, Case{20, ZoneEdit::Unchanged, 0.2},
                       Case{0, ZoneEdit::Refused, 0.2}}) {
    // Built anew for each case, because an accepted edit writes to the zone.
    rcdesign::TStrefa zone(0, 0.25, 0.75, 0.2);
    EXPECT_EQ(EditZoneSpacing(zone, c.cm), c.edit) << c.cm;
    EXPECT_DOUBLE_EQ(zone.Spacing, c.stored) << c.cm;
  }
  rcdesign::TStrefa zone(0, 0.25, 0.75, 0.2);
  EXPECT_EQ(EditZoneSpacingSo(zone, 25), ZoneEdit::Refused);
  EXPECT_EQ(zone.SpacingSo, 0);
  // The zone's own spacing is the upper limit and is itself allowed: 20 cm passes where 25 was
  // refused.
  EXPECT_EQ(EditZoneSpacingSo(zone, 20), ZoneEdit::Taken);
  EXPECT_DOUBLE_EQ(zone.SpacingSo, 0.2);
}

TEST(StirrupsPanel84, StartAndEndMoveTheNeighbourOnlyWithinTheMember) {
  rcdesign::TStrefaList z = Zones();
  // 120 cm on a 6 m member is 1.2/6 = 0.2. The previous zone's end follows, so no gap or overlap
  // appears. The checks after this one work on the list as already changed.
  EXPECT_EQ(EditZoneStart(z, *z[1], 120, 6), ZoneEdit::Taken);
  EXPECT_DOUBLE_EQ(z[1]->Start, 0.2);
  EXPECT_DOUBLE_EQ(z[0]->End, 0.2);
  EXPECT_EQ(EditZoneEnd(z, *z[1], 480, 6), ZoneEdit::Taken);
  EXPECT_DOUBLE_EQ(z[2]->Start, 0.8);
  EXPECT_EQ(EditZoneEnd(z, *z[1], 700, 6), ZoneEdit::Refused);  // past the member
  // The refused edit left the end at 4.8/6 = 0.8.
  EXPECT_DOUBLE_EQ(z[1]->End, 0.8);
  // The first zone's start and the last zone's end touch no other zone.
  EXPECT_EQ(EditZoneStart(z, *z[0], 30, 6), ZoneEdit::Taken);
  EXPECT_EQ(EditZoneEnd(z, *z[2], 570, 6), ZoneEdit::Taken);
  EXPECT_DOUBLE_EQ(z[1]->Start, 0.2);
  EXPECT_DOUBLE_EQ(z[1]->End, 0.8);
  // The start stored above is 30 cm, and a difference of 0.0001 cm does not count as an edit.
  EXPECT_EQ(EditZoneStart(z, *z[0], 30.0001, 6), ZoneEdit::Unchanged);
}

TEST(StirrupsPanel84, SplitNotWithinOneSpacingOfAnEnd) {
  struct Case {
    double x;
    bool split;
  };
  // The middle zone runs 1.5–4.5 m with s = 0.2 m.
  for (const Case c : {Case{1.6, false}, Case{1.75, true}, Case{3.0, true}, Case{4.25, true}, Case{4.4, false}}) {
    rcdesign::TStrefaList z = Zones();
    // Set to values other than the defaults, so that the checks below can tell whether the new
    // zone copies them.
    z[1]->SpacingSo = 0.1;
    z[1]->Legs = 4;
    EXPECT_EQ(SplitZoneAt(z, *z[1], c.x, 6), c.split) << c.x;
    if (!c.split) {
      EXPECT_EQ(z.size(), 3u);
      EXPECT_DOUBLE_EQ(z[1]->End, 0.75);
      continue;
    }
    // The new zone is inserted right after the one that was split, and the old third zone moves to
    // index 3.
    ASSERT_EQ(z.size(), 4u);
    EXPECT_DOUBLE_EQ(z[1]->End, c.x / 6);
    EXPECT_DOUBLE_EQ(z[2]->Start, c.x / 6);
    EXPECT_DOUBLE_EQ(z[2]->End, 0.75);
    EXPECT_DOUBLE_EQ(z[2]->Spacing, 0.2);
    EXPECT_EQ(z[2]->Kind, 0);
    // The new part takes over kind and spacing but not So or the legs: it has 0 and 2 although the
    // split zone had 0.1 and 4.
    EXPECT_EQ(z[2]->SpacingSo, 0);
    EXPECT_EQ(z[2]->Legs, 2);
    EXPECT_DOUBLE_EQ(z[2]->StrutAngle, 26.6);
    EXPECT_DOUBLE_EQ(z[2]->StirrupAngle, 90);
    EXPECT_DOUBLE_EQ(z[3]->Start, 0.75);
  }
}

TEST(StirrupsPanel84, FsAndQsOfTheZone) {
  rcdesign::TStrefa zone(0, 0.25, 0.75, 0.15);
  zone.Legs = 2;
  zone.SpacingSo = 0.1;
  // φ8, two legs: Fs = 2·π·0.4² = 1.005 cm²; Ras 190 MPa:
  // qs = 190·2·π·16·0.001/0.15 = 127.34 kN/m.
  const StirrupTexts t = StirrupTextsOf(&zone, 0.025, 6, 190, 8, 2);
  // The cover is given in m and shown in mm, whereas positions and spacings are shown in cm:
  // 0.25·6 m = 150,0.
  EXPECT_EQ(t.Cover, "25");
  EXPECT_EQ(t.Legs, "2");
  EXPECT_EQ(t.Start, "150,0");
  EXPECT_EQ(t.End, "450,0");
  EXPECT_EQ(t.Spacing, "15,0");
  EXPECT_EQ(t.SpacingSo, "10,0");
  EXPECT_EQ(t.Ras, "190");
  EXPECT_EQ(t.Fs, "1,01");
  EXPECT_EQ(t.Qs, "127,34");
  // Without a zone the cover still appears, because it comes from its own argument and not from
  // the zone.
  const StirrupTexts none = StirrupTextsOf(nullptr, 0.025, 6, 190, 8, 2);
  EXPECT_EQ(none.Cover, "25");
  EXPECT_TRUE(none.Legs.empty() && none.Start.empty() && none.Spacing.empty() && none.Fs.empty() && none.Qs.empty());
}

TEST(StirrupsPanel84, LegsAndDiameterItems) {
  rcdesign::TStrefa zone(0, 0, 1, 0.1);
  // Rounded to a whole number before comparing: 2.4 becomes 2, the count a new zone starts with.
  // 3.6 becomes 4, and 1e9 stops at 255.
  EXPECT_EQ(EditZoneLegs(zone, 2.4), ZoneEdit::Unchanged);
  EXPECT_EQ(EditZoneLegs(zone, 3.6), ZoneEdit::Taken);
  EXPECT_EQ(zone.Legs, 4);
  EXPECT_EQ(EditZoneLegs(zone, 1e9), ZoneEdit::Taken);
  EXPECT_EQ(zone.Legs, 255);
  // The argument is a position in the list of diameters, not a diameter: index 3 stands for 6 mm.
  EXPECT_EQ(StirrupDiameterItem(0), "3");
  EXPECT_EQ(StirrupDiameterItem(1), "4,5");
  EXPECT_EQ(StirrupDiameterItem(2), "5,5");
  EXPECT_EQ(StirrupDiameterItem(3), "6");
  EXPECT_EQ(StirrupDiameterItem(14), "28");
}

}  // namespace
}  // namespace concdesold
