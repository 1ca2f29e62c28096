// The signs of the dialog font's special code points.
#include "framecalc/kernel/dialog_font_glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/cp1250.h"

namespace framecalc::kernel {
namespace {

std::string Utf8(char32_t ch) {
  std::string s;
  platform::AppendUtf8(s, ch);
  return s;
}

// Each label character goes through both routes: the direct lookup by its code page 1250 byte and
// the splitting of a one-character UTF-8 text. Both must give the same sign and place.
TEST(DialogFontGlyphs, EveryCodePointOfTheLabelsDrawsItsSign) {
  struct Case {
    char32_t character;  // as the resource text holds it
    char32_t sign;
    SymbolSet place;
  } cases[] = {
      {U'‹', U'β', SymbolSet::Greek},    {U'Ž', U'R', SymbolSet::Index},    {U'˛', U'2', SymbolSet::Exponent},
      {U'©', U'4', SymbolSet::Exponent}, {U'®', U'3', SymbolSet::Exponent}, {U'Ş', U'τ', SymbolSet::Greek},
      {U'ť', U'σ', SymbolSet::Greek},    {U'đ', U'V', SymbolSet::Index},    {U'ď', U'M', SymbolSet::Index},
      {U'š', U'Q', SymbolSet::Index},    {U'‚', U'λ', SymbolSet::Greek},    {U'…', U'ϕ', SymbolSet::Greek},
      {U'†', U'ψ', SymbolSet::Greek},    {U'Ť', U'κ', SymbolSet::Greek},    {U'µ', U'μ', SymbolSet::Greek},
      {U'¶', U'η', SymbolSet::Greek},    {U'„', U'α', SymbolSet::Greek},    {U'ş', U'ε', SymbolSet::Greek},
      {U'Ŕ', U'ρ', SymbolSet::Greek},    {U'Ĺ', U'ω', SymbolSet::Greek},    {U'Š', U'Δ', SymbolSet::Greek},
      {U'Ľ', U'λ', SymbolSet::Greek},    {U'€', U'τ', SymbolSet::Greek},    {U'\x7F', U'σ', SymbolSet::Greek},
  };
  for (const Case& c : cases) {
    unsigned char code = 0;
    // The font is looked up by byte, so a character without a code page 1250 byte could not be
    // tested further.
    ASSERT_TRUE(platform::UnicodeToCp1250(c.character, code)) << static_cast<int>(c.character);
    const DialogFontGlyph* g = DialogFontGlyphOf(code);
    ASSERT_NE(g, nullptr) << static_cast<int>(code);
    EXPECT_EQ(g->Sign, c.sign) << static_cast<int>(code);
    EXPECT_EQ(g->Place, c.place) << static_cast<int>(code);
    const std::vector<SymbolTextRun> runs = SplitDialogFontText(Utf8(c.character));
    // A fatal check, since runs[0] is read next.
    ASSERT_EQ(runs.size(), 1U);
    EXPECT_EQ(runs[0].Set, c.place);
    EXPECT_EQ(DialogFontSign(runs[0].Code), c.sign);
  }
  // Plain letters draw as they are.
  EXPECT_EQ(DialogFontGlyphOf('A'), nullptr);
  // Without a glyph entry the text falls into the set None.
  EXPECT_EQ(SplitDialogFontText("Av=")[0].Set, SymbolSet::None);
}

TEST(DialogFontGlyphs, TheFontAgreesWithTheKitsSymbolsButForTheShearIndex) {
  for (const DialogFontGlyph& g : DialogFontGlyphs()) {
    if (SymbolCharSet(g.Code) == SymbolSet::None) continue;  // a code point of the font alone
    EXPECT_EQ(SymbolCharSet(g.Code), g.Place) << static_cast<int>(g.Code);
    // Code 0xF0 is đ, which the table of the first test draws as the index V. Its place must still
    // agree with the kit; just its sign is left out of the comparison.
    if (g.Code != 0xF0) {
      EXPECT_EQ(SymbolGlyph(g.Code), g.Sign) << static_cast<int>(g.Code);
    }
  }
}

// Runs keep the label's own characters, so the second run of "SŽt=" still holds Ž as its Text;
// neighbouring characters of the same set, such as "t=", stay together in one run.
TEST(DialogFontGlyphs, LabelsSplitIntoTheirSigns) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, SymbolSet>> runs;
  } cases[] = {
      {"SŽt=", {{"S", SymbolSet::None}, {"Ž", SymbolSet::Index}, {"t=", SymbolSet::None}}},
      {"1/‹=", {{"1/", SymbolSet::None}, {"‹", SymbolSet::Greek}, {"=", SymbolSet::None}}},
      {"cm˛", {{"cm", SymbolSet::None}, {"˛", SymbolSet::Exponent}}},
      {"Sđk=", {{"S", SymbolSet::None}, {"đ", SymbolSet::Index}, {"k=", SymbolSet::None}}},
  };
  for (const Case& c : cases) {
    const std::vector<SymbolTextRun> runs = SplitDialogFontText(c.text);
    // Equal counts make the index below valid for both lists.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].Text, c.runs[i].first) << c.text;
      EXPECT_EQ(runs[i].Set, c.runs[i].second) << c.text;
    }
  }
  // The drawn sign comes from the run's Code: Ž in run 1 becomes R and ‹ becomes β, though Text is
  // unchanged.
  EXPECT_EQ(DialogFontSign(SplitDialogFontText("SŽt=")[1].Code), U'R');
  EXPECT_EQ(DialogFontSign(SplitDialogFontText("1/‹=")[1].Code), U'β');
}

}  // namespace
}  // namespace framecalc::kernel
