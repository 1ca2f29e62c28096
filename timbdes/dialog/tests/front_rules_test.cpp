// The rules of timbdes's front: the commands read off their first line, the
// utilisation record's bytes, the sections timbdes accepts and the pages a
// section keeps.
#include <gtest/gtest.h>

#include "designmodule/blocks/section_readers.h"
#include "framecalc/sections/material.h"
#include "timbdes/dialog/front_command.h"
#include "timbdes/dialog/front_rules.h"
#include "timbdes/dialog/page_tree.h"
#include "timbdes/dialog/results_display.h"

namespace timbdes {

namespace dm = designmodule;
namespace {

namespace fs = framecalc::sections;
using K = TFrontCommandKind;

// Each row is a line and the fields expected from it. After the command word, "Wymiaruj" carries
// the bar, the page, two fields not compared here, the instance, the handle and the task name; the
// two "Wykorz" commands have no page, so -1 is expected. The name is the rest of the line with its
// inner blanks kept and a closing "\r" dropped. 4294967295 is the largest handle that fits 32 bits
// and 4294967296 is refused; two blanks in a row make an empty field, which is refused too.
TEST(FrontCommand, FieldsOfTheFirstLine) {
  struct Case {
    const char* text;
    K kind;
    int bar, page;
    std::uint32_t instance, handle;
    const char* task;
  } const cases[] = {
      {"Wymiaruj 3 -1 0 1.500 7 4294967295 rama", K::kWymiaruj, 3, -1, 7, 4294967295u, "rama"},
      {"Wymiaruj 3 4 0 1,500 7 9 hala  nad   rampą\r", K::kWymiaruj, 3, 4, 7, 9, "hala  nad   rampą"},
      {"Wykorzystanie 12 2 5 Wykorzystanie 1", K::kWykorzystanie, 12, -1, 2, 5, "Wykorzystanie 1"},
      {"WykorzKomb 1 2 5 ", K::kWykorzKomb, 1, -1, 2, 5, ""},
      // The command word is the first field only.
      {"Zadanie Wymiaruj 3 -1 0 1 7 9 x", K::kNone, 0, -1, 0, 0, ""},
      {"Wymiarujx 3 -1 0 1 7 9 x", K::kNone, 0, -1, 0, 0, ""},
      // Missing or bad numbers.
      {"Wymiaruj 3 -1 0 1 7", K::kNone, 0, -1, 0, 0, ""},
      {"Wykorzystanie 0 2 5 t", K::kNone, 0, -1, 0, 0, ""},
      {"Wykorzystanie 2 4294967296 5 t", K::kNone, 0, -1, 0, 0, ""},
      {"Wykorzystanie 2 -1 5 t", K::kNone, 0, -1, 0, 0, ""},
      {"Wykorzystanie 2  2 5 t", K::kNone, 0, -1, 0, 0, ""},
  };
  for (const Case& c : cases) {
    const TFrontCommand got = ParseFrontCommand(std::string_view(c.text));
    EXPECT_EQ(got.Kind, c.kind) << c.text;
    // In a refused row the other columns are only fillers, so nothing but the kind is compared.
    if (got.Kind == K::kNone) continue;
    EXPECT_EQ(got.Bar, c.bar) << c.text;
    EXPECT_EQ(got.Page, c.page) << c.text;
    EXPECT_EQ(got.Instance, c.instance) << c.text;
    EXPECT_EQ(got.Handle, c.handle) << c.text;
    EXPECT_EQ(got.TaskName, c.task) << c.text;
  }
}

// The strings of the list are lines, and a string may itself hold a line break. In the second case
// the command stands after such a break and is not found; an empty list gives kNone.
TEST(FrontCommand, OnlyTheFirstLineCounts) {
  EXPECT_EQ(ParseFrontCommand(std::vector<std::string>{"Wykorzystanie 2 1 1 a", "WykorzKomb 3 1 1 b"}).Bar, 2);
  EXPECT_EQ(ParseFrontCommand(std::vector<std::string>{"x\nWymiaruj 3 -1 0 1 7 9 x"}).Kind, K::kNone);
  EXPECT_EQ(ParseFrontCommand(std::vector<std::string>{}).Kind, K::kNone);
}

// The bytes checked here fix the layout: the length in 0, the check number from 2, the utilisation
// as a double in 10 to 17, X in 18 to 25, two three-byte sets from 26 and 29, the label's length
// in 32 and its text from 33. A reader depends on these offsets, so a field must not move or
// change its size.
TEST(UtilisationRecord, FortyFiveBytesWithZerosAfterTheLabel) {
  TUtilisationRecord r;
  r.CheckNumber = 7;
  r.Utilisation = 0.5;
  r.X = 3;
  // Bit 24 of a set comes out as bit 0 of its first byte, while bits 1 and 2 keep their places:
  // the first set gives 0x01 + 0x02 = 0x03, the second 0x04.
  r.Sets = {1u << 24 | 1u << 1, 1u << 2};
  r.Label = "Zgin";
  const platform::Bytes b = EncodeUtilisationRecord(r);
  ASSERT_EQ(b.size(), 45u);
  EXPECT_EQ(b[0], 45);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[2], 7);
  EXPECT_EQ(b[6], 1);
  // Only the top byte of each double is looked at, and in little-endian order it is the last one:
  // 0.5 is 0x3FE0... and 3.0 is 0x4008..., hence 0x3F here and 0x40 in byte 25.
  EXPECT_EQ(b[17], 0x3F);  // 0.5, little-endian
  EXPECT_EQ(b[25], 0x40);  // 3.0
  EXPECT_EQ(b[26], 0x03);  // A and X
  EXPECT_EQ(b[29], 0x04);
  EXPECT_EQ(b[32], 4);
  EXPECT_EQ(std::string(b.begin() + 33, b.begin() + 37), "Zgin");
  for (std::size_t i = 37; i < 45; ++i) EXPECT_EQ(b[i], 0) << i;

  // This label has 21 characters and is cut to ten. The cut must count characters of the
  // single-byte page, because "Ś" takes two bytes in UTF-8 and would use up two of the ten places.
  r.Label = "Ściskanie z zginaniem";
  const platform::Bytes longLabel = EncodeUtilisationRecord(r);
  ASSERT_EQ(longLabel.size(), 45u);
  EXPECT_EQ(longLabel[32], 10);
  // Ten characters in the single-byte code page: "Ś" is byte 0x8C there.
  EXPECT_EQ(std::string(longLabel.begin() + 33, longLabel.begin() + 43), "\x8C" "ciskanie ");
  EXPECT_EQ(longLabel[43], 0);

  // Nothing checked: whatever the fields hold, the marked empty record.
  r.NotChecked = true;
  // The record still holds the 0.5, the X, the sets and the long label from above, so the zeros
  // and the "?" below show that the flag overrides them.
  const platform::Bytes none = EncodeUtilisationRecord(r);
  ASSERT_EQ(none.size(), 45u);
  EXPECT_EQ(none[2], 0xFF);  // check number -1
  EXPECT_EQ(none[5], 0xFF);
  for (std::size_t i = 10; i < 32; ++i) EXPECT_EQ(none[i], 0) << i;  // no utilisation, point or groups
  EXPECT_EQ(none[32], 1);
  EXPECT_EQ(none[33], '?');
  // The same byte was 0 for the checked record above, so it is what tells "not checked" from a
  // real result.
  EXPECT_EQ(none[43], kUtilisationNotCheckedBit);
}

// The index in the array is the number of the check kind. Several kinds share a page, for instance
// 0 to 2, so the page alone does not give the kind back. A kind inserted in the middle would shift
// all the later entries.
TEST(CheckKindPages, EachKindOnItsPage) {
  const int pages[] = {kTabOsiowa,  kTabOsiowa,  kTabOsiowa,     kTabZginanie, kTabZginanie,
                       kTabZginanie, kTabZginanieZloz, kTabScinanie, kTabSkrecanie, kTabSkrecanie,
                       kTabPrzewiazki, kTabSGU, kTabWezelA, kTabWezelB};
  for (int k = 0; k < 14; ++k) EXPECT_EQ(PageOfCheckKind(k), pages[k]) << k;
}

// A task of one bar on section 0, made of `profiles` profiles of `shape`.
struct OneBarTask {
  dm::TZadanie Task;
  // The section receives only the address of the material, so the fixture has to own it for as
  // long as the task is read.
  std::unique_ptr<fs::TMaterial> Material;
  OneBarTask(std::uint8_t kind, int profiles, char shape, std::uint8_t material = fs::kRodzajDrewno) {
    Material = fs::CreateMaterial(material);
    auto section = std::make_unique<dm::TPrzekroj>();
    section->Kind = kind;
    section->Material = Material.get();
    for (int i = 0; i < profiles; ++i) section->Profiles.Add(dm::NewProfilOfKind(shape));
    // The first section added gets index 0, the one the tests ask about.
    Task.Przekroje.Add(std::move(section));
    auto bar = std::make_unique<dm::TPret>();
    bar->L = 6;
    Task.AddPret(std::move(bar));
  }
};

// One timber profile passes as 'B' or 'R' but not as 'I'. Two or three profiles pass only under
// kinds 16 and 23 here; kind 19 is refused with two and accepted with one, so neither the kind nor
// the count decides alone. Steel and a section without profiles are refused.
TEST(SectionAdmissible, TimberOfOneProfileOrABuiltUpKind) {
  struct Case {
    std::uint8_t kind;
    int profiles;
    char shape;
    std::uint8_t material;
    bool admissible;
  } const cases[] = {
      {0, 1, 'B', fs::kRodzajDrewno, true},  {0, 1, 'R', fs::kRodzajDrewno, true},
      {0, 2, 'B', fs::kRodzajDrewno, false}, {16, 2, 'B', fs::kRodzajDrewno, true},
      {23, 3, 'B', fs::kRodzajDrewno, true}, {19, 2, 'B', fs::kRodzajDrewno, false},
      {20, 2, 'B', fs::kRodzajDrewno, false}, {19, 1, 'B', fs::kRodzajDrewno, true},
      {0, 1, 'I', fs::kRodzajDrewno, false}, {0, 1, 'B', fs::kRodzajStal, false},
      {0, 0, 'B', fs::kRodzajDrewno, false},
  };
  for (const Case& c : cases) {
    OneBarTask t(c.kind, c.profiles, c.shape, c.material);
    EXPECT_EQ(SectionAdmissible(t.Task, 0), c.admissible)
        << int(c.kind) << " " << c.profiles << c.shape << " material " << int(c.material);
  }
  OneBarTask t(0, 1, 'B');
  // The task has one section, so index 1 lies past the end and must give false.
  EXPECT_FALSE(SectionAdmissible(t.Task, 1));
}

// A tag is the position of a page's node in the tree, and -1 means that the page is left out.
// Leaving out the two built-up pages gives 13 nodes, with tags 0 to 12.
TEST(PageTree, ASingleRectangleKeepsAllButTheBuiltUpPages) {
  const TPageArrangement a = ArrangePages(0, 'B');
  EXPECT_EQ(a.Tree.size(), 13u);
  EXPECT_EQ(a.Tags[kTabZginanie], 7);
  EXPECT_EQ(a.Tags[kTabSkrecanie], 9);
  EXPECT_EQ(a.Tags[kTabZginanieZloz], -1);
  EXPECT_EQ(a.Tags[kTabPrzewiazki], -1);
  EXPECT_EQ(a.Tags[kTabPodciecia], 3);
  // A round bar has no notches.
  EXPECT_EQ(ArrangePages(0, 'R').Tags[kTabPodciecia], -1);
}

// Tags stay consecutive when pages drop out: without the notch page, kTabDlugosciW moves up to 3.
// No row of the table has tag 1, because that node belongs to a page not listed in it. The last
// tag is 10, so this tree has eleven nodes.
TEST(PageTree, BuiltUpAndSpacedKinds) {
  const TPageArrangement a = ArrangePages(16, 'B');
  const std::pair<int, int> expected16[] = {{kTabCechyPrzek, 0}, {kTabOslabienia, 2}, {kTabPodciecia, -1},
                                            {kTabDlugosciW, 3},  {kTabSGN, 4},       {kTabOsiowa, 5},
                                            {kTabZginanie, -1},  {kTabZginanieZloz, 6}, {kTabScinanie, 7},
                                            {kTabSkrecanie, -1}, {kTabPrzewiazki, -1}, {kTabSGU, 8},
                                            {kTabWezelA, 9},     {kTabWezelB, 10}};
  for (const auto& [page, tag] : expected16) EXPECT_EQ(a.Tags[static_cast<std::size_t>(page)], tag) << page;
  EXPECT_TRUE(KindControlsOf(16).Connectors);
  EXPECT_FALSE(KindControlsOf(16).BattenSpacing);

  const TPageArrangement spaced = ArrangePages(23, 'B');
  EXPECT_EQ(spaced.Tags[kTabPrzewiazki], 8);
  EXPECT_TRUE(KindControlsOf(23).BattenSpacing);
  EXPECT_TRUE(KindControlsOf(23).BattenThickness);
  EXPECT_FALSE(KindControlsOf(21).BattenThickness);
  EXPECT_EQ(PageTagsOf(spaced).Przewiazki, 8);

  // A remembered index past the shorter tree selects its last node.
  EXPECT_EQ(SelectedAfterArrange(12, a), 10);
  // The index is kept, not the page: behind a page that dropped out, the same index can stand for
  // another page.
  EXPECT_EQ(SelectedAfterArrange(4, a), 4);
}

// The colour is worked out from the node's text alone. The closing dot marks the governing node,
// so "140%" without a dot keeps the colour passed in. Changing the format of the node texts would
// therefore break the colouring. The limit belongs to red here, whereas the background of the
// governing label is still blue at exactly 1.0.
TEST(PageTree, GoverningNodeRedFromOneHundredPercent) {
  using namespace framecalc::kernel;
  const dm::TColor other = 0x123456;
  EXPECT_EQ(NodeTextColour("Zginanie -       100%.", false, other), clRed);
  EXPECT_EQ(NodeTextColour("Zginanie -       100%.", true, other), kLightRed);
  EXPECT_EQ(NodeTextColour("Zginanie -        99%.", false, other), clBlue);
  EXPECT_EQ(NodeTextColour("Zginanie -        99%.", true, other), kLightBlue);
  EXPECT_EQ(NodeTextColour("Zginanie -       140%", false, other), other);
  EXPECT_EQ(NodeTextColour("Przekrój", true, other), other);
  // An infinite utilisation, written in words, is over the limit.
  EXPECT_EQ(NodeTextColour(std::string("Połączenie w wężle A - ") + kTextNoCapacity + ".", false, other), clRed);
  // There is no number to read in this text, so the words themselves have to be recognised, in
  // both the normal and the light shade.
  EXPECT_EQ(NodeTextColour(std::string("Połączenie w wężle A - ") + kTextNoCapacity + ".", true, other), kLightRed);
}

}  // namespace
}  // namespace timbdes
