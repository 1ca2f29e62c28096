/*
 * Checks the rules behind a profile picker as plain function calls, with no window involved: which
 * kind letters a production kind offers, which catalogue row stays selected, which edits show, and
 * how typed dimensions reach a profile. Most tests pass values in and compare the result. The two
 * dimension tests need the ProfileTest fixture, because they build a real profile and, in one, let
 * ReadUserDimensions write to it. The last test goes through metafile bytes: it draws, recolours,
 * then plays the result into a recording device context.
 */
#include "designmodule/kernel/profile_picker_rules.h"

#include <gtest/gtest.h>

#include "designmodule/kernel/tests/profile_test_support.h"
#include "platform/core/recording_dc.h"
#include "platform/core/wmf_player.h"
#include "platform/core/wmf_writer.h"

namespace designmodule {
namespace {

using testing::ProfileTest;

TEST(ProfilePickerRulesTest, KindsFitTheirProductionKinds) {
  // The enabled and disabled strings of a row together hold the same eleven letters, so a new kind
  // letter has to be added to one string in each row.
  struct Case {
    std::uint8_t production;
    const char* enabled;
    const char* disabled;
  };
  const Case cases[] = {{kProductionRolled, "ITSRULZH", "KBD"},
                        {kProductionColdFormed, "KULZH", "ITSRBD"},
                        {kProductionUserDefined, "ITSRULZHBD", "K"}};
  for (const Case& c : cases) {
    for (const char* l = c.enabled; *l; ++l) EXPECT_TRUE(KindEnabled(*l, c.production)) << *l;
    for (const char* l = c.disabled; *l; ++l) EXPECT_FALSE(KindEnabled(*l, c.production)) << *l;
  }
  EXPECT_EQ(ReplacementKind(kProductionRolled, 'K'), 'I');
  EXPECT_EQ(ReplacementKind(kProductionRolled, 'B'), 'I');
  EXPECT_EQ(ReplacementKind(kProductionRolled, 'U'), 0);
  EXPECT_EQ(ReplacementKind(kProductionColdFormed, 'I'), 'U');
  EXPECT_EQ(ReplacementKind(kProductionColdFormed, 'Z'), 0);
  EXPECT_EQ(ReplacementKind(kProductionUserDefined, 'K'), 'I');
  EXPECT_EQ(ReplacementKind(kProductionUserDefined, 'D'), 0);
}

TEST(ProfilePickerRulesTest, CatalogueSelectionPrefersTheNameThenThePosition) {
  const std::vector<std::string> five = {"Z 100", "Z 120", "Z 140", "Z 160", "Z 180"};
  // The name wins over the old position: "Z 160" is at index 3 although position 0 was passed.
  EXPECT_EQ(CatalogueSelection(five, "Z 160", 0), 3);
  // Blanks that pad a catalogue name must not stop it from matching.
  EXPECT_EQ(CatalogueSelection({"Z 100         ", "Z 120         "}, "Z 120", 0), 1);
  // With the name absent, the old position 2 is kept because it still lies within the five rows.
  EXPECT_EQ(CatalogueSelection(five, "I 200", 2), 2);
  EXPECT_EQ(CatalogueSelection(five, "I 200", 5), 0);  // beyond the new catalogue
  EXPECT_EQ(CatalogueSelection(five, "I 200", -1), 0);
  // An empty catalogue has no row to fall back to, so the answer is -1 and not 0.
  EXPECT_EQ(CatalogueSelection({}, "I 200", 3), -1);
}

TEST(ProfilePickerRulesTest, LetterKeysChooseEnabledKindsOutsideEdits) {
  EXPECT_EQ(KindForKey(U'z', false, kProductionRolled), 'Z');
  EXPECT_EQ(KindForKey(U'Z', false, kProductionRolled), 'Z');
  EXPECT_FALSE(KindForKey(U'z', true, kProductionRolled));     // typing in an edit
  EXPECT_FALSE(KindForKey(U'k', false, kProductionUserDefined));  // disabled button
  EXPECT_FALSE(KindForKey(U'x', false, kProductionRolled));
  // Only the plain letter counts; a letter with a diacritic is not reduced to it.
  EXPECT_FALSE(KindForKey(U'ż', false, kProductionRolled));
}

TEST(ProfilePickerRulesTest, DimensionEditsShownPerKind) {
  // Each letter's visible edits, in OK's order vx, vy, g, t, t', H, S, S'.
  const std::pair<char, const char*> cases[] = {{'I', "11111111"}, {'S', "00111111"}, {'R', "00100100"},
                                                {'B', "00000110"}, {'D', "00000110"}, {'H', "11110110"},
                                                {'U', "11110110"}, {'L', "11110110"}};
  for (const auto& [letter, mask] : cases) {
    // The enum value doubles as the index into the mask, so reordering TDimEdit means rewriting
    // the masks. R's "00100100" shows only g and H.
    for (int e = 0; e < kDimEditCount; ++e)
      EXPECT_EQ(DimEditVisible(static_cast<TDimEdit>(e), letter), mask[e] == '1') << letter << " " << e;
  }
  EXPECT_TRUE(CorrugatedWebVisible('S', kProductionUserDefined));
  EXPECT_FALSE(CorrugatedWebVisible('S', kProductionRolled));
}

class ProfilePickerDimensionsTest : public ProfileTest {};

TEST_F(ProfilePickerDimensionsTest, EditsShowCentimetresOrMillimetres) {
  auto p = testing::ProfileWith('I', kProductionUserDefined, 300, 150, 7, 10);
  p->Millimetres = false;
  EXPECT_DOUBLE_EQ(ShownDimensions(*p)[kEH], 30);
  p->Millimetres = true;
  EXPECT_DOUBLE_EQ(ShownDimensions(*p)[kEH], 300);
}

TEST_F(ProfilePickerDimensionsTest, OkReadsEveryEditAndReportsAZeroWeb) {
  // The starting dimensions differ from the typed ones, so an edit that is not read shows up
  // below.
  auto p = testing::ProfileWith('I', kProductionUserDefined, 100, 50, 5, 5);
  p->Millimetres = false;  // the edits hold cm
  TDimValues shown{};
  shown[kEvx] = 0.5;
  shown[kEvy] = 0.5;
  shown[kEg] = 0;
  shown[kEt] = 1;
  shown[kEt_] = 1.2;
  shown[kEH] = 30;
  shown[kES] = 15;
  shown[kES_] = 12;
  // A false result does not mean an untouched profile: the typed 30 cm has already become a Height
  // of 300 mm.
  EXPECT_FALSE(ReadUserDimensions(*p, shown));
  // Values before and after g were read, and the properties computed.
  EXPECT_DOUBLE_EQ(p->FilletX, 5);
  EXPECT_DOUBLE_EQ(p->Web, 0);
  EXPECT_DOUBLE_EQ(p->Height, 300);
  EXPECT_DOUBLE_EQ(p->Width2, 120);
  EXPECT_GT(p->Area, 0);
  shown[kEg] = 0.7;
  EXPECT_TRUE(ReadUserDimensions(*p, shown));
  // A flange narrower than the web and its fillets keeps the form open.
  shown[kES_] = 0.8;
  // 0.8 cm is 8 mm, wider than the 7 mm web alone but less than the web plus two 5 mm fillets, 17
  // mm.
  EXPECT_FALSE(ReadUserDimensions(*p, shown));
}

TEST(ProfilePickerRulesTest, CorrugatedWebMatchesStandardGirders) {
  TDimValues mm{};
  mm[kEg] = 2.5;
  // H is the overall height: 524 less two flanges of 12 leaves the 500 web that the height list
  // names.
  mm[kEH] = 524;
  mm[kEt] = 12;
  mm[kEt_] = 12;
  mm[kES] = 250;
  mm[kES_] = 250;
  TCorrugatedMatch m = MatchCorrugatedWeb('S', kProductionUserDefined, mm);
  EXPECT_EQ(m.Class, 2);   // "B"
  EXPECT_EQ(m.Height, 1);  // "500"
  EXPECT_EQ(m.Flange, 6);  // "250x12"
  // The flange list has one width per entry, so unequal flanges of 250 and 260 give index 0, no
  // match.
  mm[kES_] = 260;
  m = MatchCorrugatedWeb('S', kProductionUserDefined, mm);
  EXPECT_EQ(m.Flange, 0);
  mm[kES_] = 250;
  mm[kEg] = 4;
  EXPECT_EQ(MatchCorrugatedWeb('S', kProductionUserDefined, mm).Height, 0);
  EXPECT_EQ(MatchCorrugatedWeb('I', kProductionUserDefined, mm).Height, 0);
  double b = 0, t = 0;
  ASSERT_TRUE(CorrugatedFlangeSize("250x12", b, t));
  EXPECT_EQ(b, 250);
  EXPECT_EQ(t, 12);
  EXPECT_EQ(CorrugatedFlanges().size(), 22u);
  EXPECT_EQ(CorrugatedHeights().back(), "1500");
}

TEST(ProfilePickerRulesTest, TheFirstFillBrushIsRecoloured) {
  platform::WmfWriter wmf;
  // A red brush comes first to show that the search goes by colour and does not simply take the
  // first brush in the file.
  wmf.SelectBrush(platform::Brush::Solid(platform::RGB(255, 0, 0)));
  wmf.Rectangle({0, 0, 10, 10});
  wmf.SelectBrush(platform::Brush::Solid(kSketchFill));
  wmf.Rectangle({10, 0, 20, 10});
  const std::string bytes = RecolourFirstBrush(wmf.PlaceableBytes({0, 0, 20, 10}, 1440), kSketchFill,
                                               platform::RGB(0, 0, 255));
  platform::RecordingDc dc;
  ASSERT_TRUE(platform::PlayWmf(bytes, dc));
  std::vector<platform::Color> fills;
  for (const auto& r : dc.Records()) {
    if (r.call == platform::DcCall::Rectangle) fills.push_back(r.state.brush.color);
  }
  EXPECT_EQ(fills, (std::vector<platform::Color>{platform::RGB(255, 0, 0), platform::RGB(0, 0, 255)}));
  // Nothing of the colour: the bytes stay.
  EXPECT_EQ(RecolourFirstBrush(bytes, kSketchFill, 0), bytes);
}

}  // namespace
}  // namespace designmodule
