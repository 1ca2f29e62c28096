// Version words, design command texts and the fake link the programs' tests use.
#include <gtest/gtest.h>

#include <fstream>

#include "designshell/design_command.h"
#include "designshell/framecalc_link.h"
#include "designshell/testing/fake_framecalc_link.h"
#include "designshell/version_words.h"
#include "framecalc/kernel/program.h"
#include "platform/testing/temp_dir.h"

namespace designshell {
namespace {

// Checks the parts of the design shell that need no window: version words read from a folder, the
// splitting of a design command and its real fields, and the fake link that stands in for
// framecalc. The tests share no state, since each builds its own folder, table or link. Many rows
// pin bad input, which must yield zero or no value.
TEST(VersionWords, SiblingsPresentOrMissing) {
  platform::testing::TempDir folder;
  const std::string dir = folder.Path().string() + "/";
  TVersionWords words = ReadVersionWords(dir);
  EXPECT_EQ(words.Own, framecalc::kernel::kProgramVersionWord);
  EXPECT_EQ(words.Framecalc, 0x0A00);
  EXPECT_EQ(words.Steeldes, 0x0400);

  // One letter of content is enough to move the word from 0x0A00 to 0x0A09, so presence counts and
  // not what the file holds.
  std::ofstream(folder / "framecalc") << "x";
  words = ReadVersionWords(dir);
  EXPECT_EQ(words.Framecalc, 0x0A09);  // the suite's 10.9
  EXPECT_EQ(words.Steeldes, 0x0400);

  std::ofstream(folder / "steeldes") << "x";
  EXPECT_EQ(ReadVersionWords(dir).Steeldes, 0x0A09);
}

TEST(VersionWords, FromText) {
  // The first number fills the high byte and the second the low one: 10 and 9 give 0x0A09, and
  // later parts are dropped.
  EXPECT_EQ(VersionWord("10.9.0.0"), 0x0A09);
  EXPECT_EQ(VersionWord("4.0"), 0x0400);
  EXPECT_EQ(VersionWord("300.2.1.1"), 0xFF02);  // a part the word cannot hold is clamped
  EXPECT_EQ(VersionWord("10.99999999999"), 0x0AFF);
  EXPECT_EQ(VersionWord(""), 0);
  EXPECT_EQ(VersionWord("10"), 0);
  EXPECT_EQ(VersionWord("a.b"), 0);
}

TEST(DesignCommand, FieldsAndTheRestWithItsBlanks) {
  struct Case {
    const char* Text;
    int Fields;
    bool Splits;
    std::vector<std::string> Expected;  // word, fields, rest
  };
  // One blank ends the word and each field. Without a blank after the last field the text does not
  // split, while a trailing one gives an empty rest. Two blanks in a row make an empty field,
  // which pushes the last 5 into the rest as "5 T".
  const Case cases[] = {
      {"Wymiaruj 12,0 5 5 Hala nr 1", 3, true, {"Wymiaruj", "12,0", "5", "5", "Hala nr 1"}},
      {"Wymiaruj 12 5 5 ", 3, true, {"Wymiaruj", "12", "5", "5", ""}},
      {"Wymiaruj 12 5 5", 3, false, {}},
      {"Wymiaruj 3 -1 1 2,500 7 7 T", 6, true, {"Wymiaruj", "3", "-1", "1", "2,500", "7", "7", "T"}},
      {"Zakoncz", 0, false, {}},
      {"Zakoncz ", 0, true, {"Zakoncz", ""}},
      {"Wymiaruj  12 5 5 T", 3, true, {"Wymiaruj", "", "12", "5", "5 T"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::optional<TDesignCommand> command = SplitDesignCommand(c.Text, c.Fields);
    ASSERT_EQ(command.has_value(), c.Splits);
    if (!command) continue;
    std::vector<std::string> got{command->Word};
    got.insert(got.end(), command->Fields.begin(), command->Fields.end());
    got.push_back(command->Rest);
    EXPECT_EQ(got, c.Expected);
  }
}

TEST(DesignCommand, RealFieldsReadFiniteOrZero) {
  // Comma and point both work as the decimal sign; infinities, nan, overflow and a second comma
  // all read as 0.
  const std::pair<const char*, double> cases[] = {
      {"2,500", 2.5}, {" 2.5 ", 2.5}, {"-1", -1}, {"1e3", 1000}, {"-0,25", -0.25},
      {"-INF", 0},    {"INF", 0},     {"inf", 0}, {"nan", 0},    {"NAN", 0},
      {"1e999", 0},   {"-1e999", 0},  {"abc", 0}, {"", 0},       {"2,5,0", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(CommandReal(text), value) << text;
}

TEST(FramecalcLinkFake, OneConversationPerOperationAndBreaks) {
  testing::TFakeFramecalcLink link;
  link.SetInstance(77);
  EXPECT_EQ(link.Service(), "Framecalc_77");
  EXPECT_EQ(TopicText(12), "12");
  link.Serve(12, "Wezel", {1, 2, 3});
  // Data served under topic 0 answers topics without an entry of their own: topic 5 gets "Stal"
  // below, but not "Wezel", which is served for topic 12 alone.
  link.Serve(0, "Stal", {9});
  int broken = 0;
  link.SetBrokenHandler([&broken] { ++broken; });

  EXPECT_EQ(RequestOnce(link, 12, "Wezel"), (platform::Bytes{1, 2, 3}));
  EXPECT_EQ(RequestOnce(link, 5, "Stal"), (platform::Bytes{9}));
  EXPECT_FALSE(RequestOnce(link, 5, "Wezel"));
  const platform::Bytes zero{0, 0};
  EXPECT_TRUE(PokeOnce(link, 12, "PolaczeniaStal", zero));
  EXPECT_EQ(link.OpenConversations(), 0);
  ASSERT_EQ(link.Pokes().size(), 1u);
  EXPECT_EQ(link.Pokes()[0].Data, zero);

  link.BreakOn("PolaczeniaStal");
  EXPECT_FALSE(PokeOnce(link, 12, "PolaczeniaStal", zero));
  EXPECT_EQ(broken, 1);
  link.RefuseConnections(true);
  EXPECT_FALSE(RequestOnce(link, 12, "Wezel"));
  // The broken poke ends in "broken 12" with no "close 12" after it, and the refused connection
  // leaves just its "connect 12".
  const std::vector<std::string> expected = {
      "connect 12", "request Wezel 12", "close 12", "connect 5", "request Stal 5",  "close 5",
      "connect 5",  "request Wezel 5",  "close 5",  "connect 12", "poke PolaczeniaStal 12", "close 12",
      "connect 12", "poke PolaczeniaStal 12", "broken 12", "connect 12"};
  EXPECT_EQ(link.Journal(), expected);
}

}  // namespace
}  // namespace designshell
