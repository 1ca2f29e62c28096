// The writers' conventions: blocks and the '<' rule, the field sweep with
// user texts escaped and filled once, W.n numbers, the picture text and the
// frame box of a picture field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concdesold/report/report_text84.h"
#include "framecalc/kernel/parametry2d.h"

namespace concdesold::report {
namespace {

TEST(PictureText84, HexLinesAndSizes) {
  // 300 bytes make 600 hex digits, enough for two full lines and a shorter last one. The values
  // wrap at 256, so high digits occur as well.
  std::string bytes(300, '\0');
  for (int i = 0; i < 300; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(i * 7);
  // Sizes go in as twips, 1440 to the inch. The goal sizes repeat them, while picw and pich give
  // hundredths of a millimetre: 1440 is 2540 and 720 is 1270.
  const std::string t = PictureText(bytes, 1440, 720);
  EXPECT_EQ(t.rfind("{\\pict\\wmetafile8\\picscalex100\\picscaley100\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 "
                    "\r\n",
                    0),
            0u);
  const std::string hex = t.substr(t.find("\r\n") + 2);
  // 254 digits, CR LF, 254 digits, CR LF, 92 digits, "}".
  ASSERT_EQ(hex.size(), 600u + 4 + 1);
  EXPECT_EQ(hex.substr(254, 2), "\r\n");
  // The second break lies at 254 + 2 + 254 = 510, because the first break counts too.
  EXPECT_EQ(hex.substr(510, 2), "\r\n");
  EXPECT_EQ(hex.back(), '}');
  EXPECT_EQ(hex.substr(0, 6), "00070E");
  EXPECT_EQ(hex.find_first_of("abcdef"), std::string::npos);
  EXPECT_EQ(hex.substr(hex.size() - 3, 2), "2D");  // 299 * 7 = 2093, 0x82D
}

TEST(Numbers84, WnFollowsTheOptionsDecimals) {
  auto& p = framecalc::kernel::Parametry2D();
  // The options are one object shared by the whole process, so the old decimals are put back
  // before the test ends.
  const auto saved = p.IloscCyfr;
  p.IloscCyfr = 3;
  EXPECT_EQ(NumN({}, 12, 12.5), "12,500");
  EXPECT_EQ(NumN({}, 10, -0.25), "-0,250");
  p.IloscCyfr = 1;
  EXPECT_EQ(NumN({}, 12, 12.46), "12,5");
  EXPECT_EQ(NumN({nullptr, 2}, 12, 12.5), "12,50");  // a writer's own decimals win
  p.IloscCyfr = saved;
  EXPECT_EQ(Num(9, 0, 1440 * 2540.0 / 1440), "2540");
  // With two decimals 123456 needs nine characters and the width is 5, so the number switches to
  // an exponent form that fits.
  EXPECT_EQ(Num(5, 2, 123456.0), "1E+05");
}

TEST(Blocks84, ConditionsMarkersAndTheEatingRule) {
  struct Case {
    const char* Name;
    std::string Text;
    std::vector<Block> Blocks;
    std::string Expected;
  };
  // "Zb" must not match the start of "Zba". A dropped block with '<' takes the text up to and
  // including the next \par; a kept one loses only the '<'. The nested case names the inner block
  // before the outer one.
  const std::vector<Case> cases{
      {"own names", "A(*Zba x*)B(*Zb y*)C", {{"Zb", true}, {"Zba", false}}, "AByC"},
      {"then or else", "(*Zb yes*|*no*)|(*Zc yes*|*no*)", {{"Zb", true}, {"Zc", false}}, "yes|no"},
      {"dropped with its paragraph", "a\\par (*Zb text*)< tail\\par next", {{"Zb", false}}, "a\\par next"},
      {"kept with its paragraph", "a\\par (*Zb text*)< tail\\par next", {{"Zb", true}}, "a\\par text tail\\par next"},
      {"'<' without \\par eats nothing more", "a(*Zb text*)< tail", {{"Zb", false}}, "a tail"},
      {"every occurrence", "(*Zb 1*)(*Zb 2*)(*Zb 3*)", {{"Zb", true}}, "123"},
      {"nested in a kept part", "(*Za [(*Zb in*|*out*)]*)", {{"Zb", false}, {"Za", true}}, "[out]"},
      {"missing block costs nothing", "plain", {{"Zb", false}}, "plain"},
  };
  for (const Case& c : cases) {
    std::string text = c.Text;
    ResolveBlocks(text, c.Blocks);
    EXPECT_EQ(text, c.Expected) << c.Name;
  }
}

TEST(Fields84, EveryOccurrenceOnceAndUserTextsEscaped) {
  std::string text = "Zadanie: $Nazwa$ / $Nazwa$; N=$N$ $Obcy$ $N$";
  int calls = 0;
  const std::vector<Field> fields{
      {"Nazwa", [] { return RtfUserText("Hala {A} $Nazwa$ \\ $N$"); }},
      {"N", [&calls] {
         ++calls;
         return std::string("12,50");
       }},
  };
  // The result counts replaced occurrences, two of each known field. $Obcy$ has no entry and
  // stays, as do the field names inside the user text. The N function runs once and its result
  // serves both places.
  EXPECT_EQ(FillFields(text, fields), 4);
  EXPECT_EQ(text,
            "Zadanie: Hala \\{A\\} $Nazwa$ \\\\ $N$ / Hala \\{A\\} $Nazwa$ \\\\ $N$; N=12,50 $Obcy$ 12,50");
  EXPECT_EQ(calls, 1);
}

TEST(Fields84, UserTextsInCp1250) {
  // The letter d is written as \x64 because a plain d after \xF3 would be read as another hex
  // digit of that escape.
  EXPECT_EQ(RtfUserText("Łódź"), "\xA3\xF3\x64\x9F");
  // The Unicode number is decimal, followed by "?" for readers that cannot show the character.
  EXPECT_EQ(RtfUserText("\xD0\x96"), "\\u1046?");  // Cyrillic Zhe has no cp1250 byte
  EXPECT_EQ(RtfUserText("a\nb"), "a\\u10?b");
}

TEST(Fields84, PictureFieldsTakeTheirFrame) {
  std::vector<std::pair<int, int>> boxes;
  const std::vector<PictureField> pictures{{"Przek", [&boxes](std::int32_t w, std::int32_t h) {
                                              boxes.emplace_back(w, h);
                                              return std::string("[pic]");
                                            }}};
  std::string text =
      "{\\pard\\absw2000 \\absh1000\r\n\\pvpara $Przek$\\par}"
      "{\\pard\\absw3000\\absh0 $Przek$\\par}";
  // Unlike a text field, the picture function runs for each occurrence, since every frame can have
  // its own size.
  EXPECT_EQ(FillFields(text, {}, pictures), 2);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], std::make_pair(2000, 1000));
  EXPECT_EQ(boxes[1], std::make_pair(3000, 4320));  // a height of 0 takes the default box
  boxes.clear();
  std::string bare = "no frame: $Przek$";
  (void)FillFields(bare, {}, pictures);
  ASSERT_EQ(boxes.size(), 1u);
  // Without a frame both sides take the default of 4320 twips, three inches.
  EXPECT_EQ(boxes[0], std::make_pair(4320, 4320));
  EXPECT_EQ(bare, "no frame: [pic]");
}

}  // namespace
}  // namespace concdesold::report
