/*
 * Pins down dialog logic that needs no real window: scaling of dialog units, symbol characters in
 * cp1250 text, captions, mnemonics, and the plan that turns a template item into a control. One
 * test parses a resource script and sends its items through PlanKitItem; others build items or
 * control lists by hand to reach single rules. A plan's minimum height then feeds the pixel
 * rectangle. Text extents are measured with a fixed character size, so the results do not depend
 * on installed fonts.
 */
#include "framecalc/kernel/res_dialog_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framecalc/kernel/kit_routines.h"
#include "framecalc/kernel/string_routines.h"
#include "platform/core/binary_stream.h"
#include "platform/core/cp1250.h"
#include "platform/core/recording_dc.h"
#include "platform/core/resources.h"

namespace framecalc::kernel {
namespace {

// The UTF-8 character that stands for a cp1250 byte.
std::string C(unsigned char code) { return platform::Cp1250ToUtf8(std::string(1, static_cast<char>(code))); }

// Halves move away from zero on both sides: 5 * 1 / -2 is -2.5 and gives -3. The product may pass
// 32 bits as long as the quotient fits, as in 2147483647 * 2 / 2. A quotient that does not fit and
// a zero divisor both give -1, which a caller cannot tell from a true result of -1.
TEST(DialogUnits, MulDivRoundsToNearestAwayFromZero) {
  struct Case {
    int a, b, c, expected;
  };
  const Case cases[] = {
      {1, 3, 2, 2},      {-1, 3, 2, -2},    {1, -3, 2, -2},  {-1, -3, 2, 2},  {7, 1, 3, 2},
      {8, 1, 3, 3},      {5, 1, -2, -3},    {12, 3, 4, 9},   {-12, 3, 4, -9}, {2147483647, 2, 2, 2147483647},
      {2147483647, 2, 1, -1}, {1, 1, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
  }
}

// The rows fit n * ppi * size / 480, rounded once at the end. Nine units at 96 dpi and size 8 are
// 14.4 and give 14; rounding the single unit to 2 first would give 18.
TEST(DialogUnits, ToPixels) {
  struct Case {
    int n, ppi, size, expected;
  };
  const Case cases[] = {
      {10, 96, 8, 16},   // 1.6 pixels a unit
      {1, 96, 8, 2},     // 1.6 rounds up
      {3, 96, 8, 5},     // 4.8
      {5, 96, 8, 8},
      {-3, 96, 8, -5},   // negative positions round away from zero too
      {9, 96, 8, 14},    // 14.4
      {10, 96, 9, 18},   // 1.8 a unit
      {5, 96, 9, 9},
      {100, 120, 8, 200},
      {0, 96, 8, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DialogUnitsToPixels(c.n, c.ppi, c.size), c.expected) << c.n << " at " << c.ppi << " dpi, size " << c.size;
  }
}

// Lists 24 Greek, 6 index and 3 exponent codes. The mapping has no inverse, since 130 and 188 both
// show "λ", and 158 and 160 both show "γ".
TEST(SymbolChars, TableOfTheThirtyThreeCodes) {
  struct Case {
    unsigned char code;
    SymbolSet set;
    // The character sent to the font differs from the one shown for Greek codes: 'a' is drawn to
    // get "α". Index and exponent codes draw the same plain letter or digit that they show.
    unsigned char drawn;
    char32_t shown;
  };
  using S = SymbolSet;
  const Case cases[] = {
      {130, S::Greek, 'l', U'λ'},    {132, S::Greek, 'a', U'α'},    {133, S::Greek, 'j', U'ϕ'},
      {134, S::Greek, 'y', U'ψ'},    {135, S::Greek, 'S', U'Σ'},    {138, S::Greek, 'D', U'Δ'},
      {139, S::Greek, 'b', U'β'},    {141, S::Greek, 'k', U'κ'},    {157, S::Greek, 's', U'σ'},
      {158, S::Greek, 'g', U'γ'},    {160, S::Greek, 'g', U'γ'},    {162, S::Greek, 'x', U'ξ'},
      {170, S::Greek, 't', U'τ'},    {181, S::Greek, 'm', U'μ'},    {182, S::Greek, 'h', U'η'},
      {186, S::Greek, 'e', U'ε'},    {188, S::Greek, 'l', U'λ'},    {190, S::Greek, 'n', U'ν'},
      {192, S::Greek, 'r', U'ρ'},    {197, S::Greek, 'w', U'ω'},    {221, S::Greek, 'f', U'φ'},
      {222, S::Greek, 'q', U'θ'},    {253, S::Greek, 163, U'≤'},    {254, S::Greek, 179, U'≥'},
      {142, S::Index, 'R', U'R'},    {153, S::Index, 'N', U'N'},    {154, S::Index, 'Q', U'Q'},
      {195, S::Index, 'L', U'L'},    {239, S::Index, 'M', U'M'},    {240, S::Index, 'F', U'F'},
      {169, S::Exponent, '4', U'4'}, {174, S::Exponent, '3', U'3'}, {178, S::Exponent, '2', U'2'},
  };
  int symbols = 0;
  // Going through all 256 codes also proves that every code outside the table is no symbol and
  // comes out as a blank. The counter is an int because an unsigned char would wrap to 0 and never
  // reach 256.
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<unsigned char>(code);
    const Case* expected = nullptr;
    for (const Case& c : cases) {
      if (c.code == byte) expected = &c;
    }
    SCOPED_TRACE("code " + std::to_string(code));
    if (expected) {
      ++symbols;
      EXPECT_EQ(SymbolCharSet(byte), expected->set);
      EXPECT_EQ(SymbolFontChar(byte), expected->drawn);
      EXPECT_EQ(SymbolGlyph(byte), expected->shown);
    } else {
      EXPECT_EQ(SymbolCharSet(byte), SymbolSet::None);
      EXPECT_EQ(SymbolFontChar(byte), ' ');
      EXPECT_EQ(SymbolGlyph(byte), U' ');
    }
    // In UTF-8 text the code is the character cp1250 maps it to.
    EXPECT_EQ(SymbolCharSetOf(platform::Cp1250ToUnicode(byte)), SymbolCharSet(byte));
  }
  // The count goes up once per code, not per row, so a code listed twice by mistake would leave it
  // below 33.
  EXPECT_EQ(symbols, 33);
  // Byte 178 is "˛" in cp1250 but "²" in Unicode, so the lookup has to go through the code page
  // and not through the numeric value of the character.
  EXPECT_EQ(SymbolCharSetOf(U'˛'), SymbolSet::Exponent);  // byte 178
  EXPECT_EQ(SymbolCharSetOf(U'²'), SymbolSet::None);       // no cp1250 byte
  // Polish letters share the upper half of cp1250 with the symbol codes. If one of them counted as
  // a symbol, ordinary Polish captions would be split and drawn in the wrong font.
  for (char32_t polish : std::u32string_view(U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ")) {
    EXPECT_FALSE(IsSymbolChar(polish)) << static_cast<unsigned>(polish);
  }
}

// Positions start at 1, and a text without symbols gives its length plus one: "Długość" has 7
// characters and yields 8, the empty text yields 1. A result is therefore a real position only if
// it does not exceed the length in characters.
TEST(SymbolChars, FirstPositionCountsCharacters) {
  struct Case {
    std::string text;
    std::size_t pos;
    bool holds;
  };
  const Case cases[] = {
      {"", 1, false},
      {"Długość", 8, false},
      {C(157), 1, true},
      {"m" + C(178), 2, true},
      {"Siła " + C(138) + "F " + C(253) + " 5", 6, true},  // "ł" is one character
      {"a & b", 6, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstSymbolCharPos(c.text), c.pos) << c.text;
    EXPECT_EQ(HoldsSymbolChar(c.text), c.holds) << c.text;
  }
}

TEST(SymbolChars, SplitIntoRuns) {
  // Plain characters, blanks included, gather into one run with code 0, while the three
  // neighbouring symbols become three runs that carry their cp1250 codes. Joined in order, the
  // runs give back the input.
  const std::vector<SymbolTextRun> runs = SplitSymbolText("A = 5 m" + C(178) + C(157) + C(142) + "x");
  const std::vector<SymbolTextRun> expected = {
      {"A = 5 m", SymbolSet::None, 0},
      {C(178), SymbolSet::Exponent, 178},
      {C(157), SymbolSet::Greek, 157},
      {C(142), SymbolSet::Index, 142},
      {"x", SymbolSet::None, 0},
  };
  EXPECT_EQ(runs, expected);
  EXPECT_TRUE(SplitSymbolText("").empty());
}

// The known button words match without regard to case but only as the whole title, so the trailing
// blank in "Anuluj " prevents a match. A symbol character makes every "&" disappear, doubled ones
// too, which is why "&a && b" keeps two blanks between its letters.
TEST(TemplateTexts, Rules) {
  struct Case {
    std::string title, text;
  };
  const Case cases[] = {
      {"Text", ""},
      {"text", "text"},  // only the exact word
      {"OK", "&OK"},
      {"ok", "&OK"},
      {"Zamknij", "&ZAMKNIJ"},
      {"ZAMKNIJ", "&ZAMKNIJ"},
      {"anuluj", "&Anuluj"},
      {"&Anuluj", "&Anuluj"},
      {"Anuluj ", "Anuluj "},
      {"&Długość", "&Długość"},  // no symbol: the "&" stays
      {"&Pole m" + C(178), "Pole m" + C(178)},
      {"&a && b " + C(157), "a  b " + C(157)},
  };
  for (const Case& c : cases) EXPECT_EQ(TemplateText(c.title), c.text) << c.title;
}

// The system draws a text that is longer than 30 characters, holds "&" or has a line break. Length
// is counted in characters, so 30 of them in 45 bytes still go to the kit. Style bits
// kStaticKitDrawn and 0x4 give the text to the kit in spite of these rules; 0x2 does not.
TEST(StaticDrawing, SystemOrKit) {
  struct Case {
    std::string text;
    std::uint32_t extra;
    bool system;
  };
  const Case cases[] = {
      {"Długość", 0, false},                          // short and plain: the kit
      {std::string(30, 'x'), 0, false},
      {std::string(31, 'x'), 0, true},
      {std::string(15, 'x') + "ąąąąąąąąąąąąąąą", 0, false},  // 30 characters, 45 bytes
      {"&Nazwa", 0, true},
      {"a\nb", 0, true},
      {"&Nazwa", kStaticKitDrawn, false},
      {std::string(40, 'x'), 0x4, false},
      {std::string(40, 'x'), 0x2, true},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemDrawsStaticText(c.text, c.extra), c.system) << c.text << " " << c.extra;
}

// A doubled "&" is a literal ampersand and is passed over as a pair, so "A && &B" goes on to find
// "B". Zero means no mnemonic, also when "&" is the last character. MnemonicChar keeps the case as
// written; MatchesMnemonic is what ignores it, for "ł" and "Ł" as well.
TEST(Mnemonics, CharacterAfterSingleAmpersand) {
  EXPECT_EQ(MnemonicChar("&Anuluj"), U'A');
  EXPECT_EQ(MnemonicChar("Dł&ugość"), U'u');
  EXPECT_EQ(MnemonicChar("A && B"), 0u);
  EXPECT_EQ(MnemonicChar("A && &B"), U'B');
  EXPECT_EQ(MnemonicChar("end&"), 0u);
  EXPECT_EQ(MnemonicChar("&Łuk"), U'Ł');
  EXPECT_TRUE(MatchesMnemonic("&Anuluj", U'a'));
  EXPECT_TRUE(MatchesMnemonic("&łuk", U'Ł'));
  EXPECT_FALSE(MatchesMnemonic("&Anuluj", U'n'));
  EXPECT_FALSE(MatchesMnemonic("Anuluj", U'a'));
}

// The order of the items matters: ClassRules pairs them with its cases by position and picks some
// by number, such as plan(19) for the "TBitBtn". A line added in the middle shifts all of those.
const char* kItems = R"(
1 DIALOG 0, 0, 200, 120
FONT 8, "MS Sans Serif"
BEGIN
  LTEXT "Text", -1, 5, 6, 40, 5
  CTEXT "c", 10, 1, 2, 3, 4, WS_BORDER
  RTEXT "r", 11, 1, 2, 3, 12, NOT WS_VISIBLE
  CONTROL "both", 12, "Static", SS_CENTER | 2, 1, 2, 3, 4
  CONTROL "&m˛", 13, "BorStatic", SS_CENTER | WS_BORDER, 1, 2, 3, 4
  CONTROL "bs", 14, "BorSTATIC", 0, 1, 2, 3, 4
  EDITTEXT 101, 50, 6, 60, 12
  EDITTEXT 102, 50, 6, 60, 30, ES_MULTILINE | ES_WANTRETURN
  COMBOBOX 103, 1, 2, 3, 40, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED
  LISTBOX 104, 1, 2, 3, 4, LBS_NOTIFY | LBS_MULTIPLESEL | LBS_USETABSTOPS
  LISTBOX 105, 1, 2, 3, 4, LBS_OWNERDRAWFIXED
  CONTROL "Pole ţ", 106, "BorShade", 0, 10, 20, 100, 40
  CONTROL "Panel", 107, "TPanel", 0, 1, 2, 3, 4
  CONTROL "Tak", 108, "BorRadio", WS_GROUP, 1, 2, 3, 4
  CONTROL "Nie", 109, "BorRadio", 0, 1, 2, 3, 4
  CONTROL "Opcja", 110, "BorCheck", NOT WS_VISIBLE, 1, 2, 3, 4
  DEFPUSHBUTTON "OK", 1, 1, 2, 3, 4
  PUSHBUTTON "anuluj", 2, 1, 2, 3, 4
  AUTOCHECKBOX "zwykły", 111, 1, 2, 3, 4
  CONTROL "bit", 112, "TBitBtn", BS_DEFPUSHBUTTON | NOT WS_VISIBLE, 1, 2, 3, 4
  CONTROL "bor", 113, "BorBtn", 0, 1, 2, 3, 4
  CONTROL "", 114, "Image", 0, 1, 2, 3, 4
  CONTROL "", 115, "Unknown", 0, 1, 2, 3, 4
  SCROLLBAR 116, 1, 2, 3, 4
END
)";

// Style bits are sorted into plan fields, and only some are passed on. In list box 104, LBS_NOTIFY
// (0x1) and LBS_USETABSTOPS (0x80) give 0x81, while LBS_MULTIPLESEL turns into MultiSelect. Edit
// 102 keeps ES_MULTILINE (0x4) and ES_WANTRETURN (0x1000) as 0x1004.
TEST(KitItems, ClassRules) {
  platform::ResourceSet set;
  set.AddScript("items.rc", kItems);
  const platform::DialogTemplate* d = set.Dialog(1);
  ASSERT_NE(d, nullptr);
  using K = KitControlKind;
  using A = KitAlignment;
  struct Case {
    int rule;
    K kind;
    const char* name;
    std::string text;
    bool visible;
    bool border;
    A align;
    std::uint32_t extra;
    bool tabStop;
  };
  // Rule 0 stands for a class that no rule takes, and leaves the name and text empty. In the item
  // "both" the style holds the centre and the right bit together, and right wins. Id -1 gives no
  // name. The "TBitBtn" is planned visible despite NOT WS_VISIBLE, unlike the "BorCheck" with the
  // same style.
  const Case cases[] = {
      {1, K::StaticText, "", "", true, false, A::Left, 0, false},
      {1, K::StaticText, "ID_10", "c", true, true, A::Center, 0, false},
      {1, K::StaticText, "ID_11", "r", false, false, A::Right, 0, false},
      {1, K::StaticText, "ID_12", "both", true, false, A::Right, 0, false},
      {2, K::StaticText, "ID_13", "m˛", true, false, A::Center, 13, false},  // no border test; "&" dropped
      {0, K::None, "", "", true, false, A::Left, 0, false},                    // "BorSTATIC"
      {4, K::Edit, "ID_101", "", true, false, A::Left, 0, true},
      {4, K::Edit, "ID_102", "", true, false, A::Left, 0x1004, true},
      {5, K::ComboBox, "ID_103", "", true, false, A::Left, 0x10, true},
      {6, K::ListBox, "ID_104", "", true, false, A::Left, 0x81, true},
      {6, K::ListBox, "ID_105", "", true, false, A::Left, 0x11, true},  // LISTBOX notifies by default
      {7, K::GroupBox, "ID_106", "Pole ţ", true, false, A::Left, 0, false},
      {8, K::Panel, "ID_107", "Panel", true, false, A::Left, 0, false},
      {9, K::RadioButton, "ID_108", "Tak", true, false, A::Left, 0x20000, true},
      {9, K::RadioButton, "ID_109", "Nie", true, false, A::Left, 0, true},
      {10, K::CheckBox, "ID_110", "Opcja", false, false, A::Left, 0, true},
      {11, K::Button, "ID_1", "&OK", true, false, A::Left, 0, true},
      {11, K::Button, "ID_2", "&Anuluj", true, false, A::Left, 0, true},
      {11, K::Button, "ID_111", "zwykły", true, false, A::Left, 0, true},  // a push button whatever its style
      {12, K::BitButton, "ID_112", "bit", true, false, A::Left, 0, true},
      {13, K::BitButton, "ID_113", "bor", true, false, A::Left, 0, true},
      {14, K::Image, "", "", true, false, A::Left, 0, false},
      {0, K::None, "", "", true, false, A::Left, 0, false},
      {0, K::None, "", "", true, false, A::Left, 0, false},
  };
  // Has to stop the test on a mismatch, because the loop below indexes the items by the number of
  // cases.
  ASSERT_EQ(d->Items.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const KitItemPlan p = PlanKitItem(d->Items[i], "MS Sans Serif", true);
    SCOPED_TRACE("item " + std::to_string(d->Items[i].Id));
    EXPECT_EQ(p.Rule, c.rule);
    EXPECT_EQ(p.Kind, c.kind);
    // The tag carries the id even for items that no rule takes, and for the static with id -1.
    EXPECT_EQ(p.Tag, d->Items[i].Id);
    EXPECT_EQ(p.Name, c.name);
    EXPECT_EQ(p.Text, c.text);
    EXPECT_EQ(p.Visible, c.visible);
    EXPECT_EQ(p.Border, c.border);
    EXPECT_EQ(p.Alignment, c.align);
    EXPECT_EQ(p.ExtraStyle, c.extra) << std::hex << p.ExtraStyle;
    EXPECT_EQ(p.TabStop, c.tabStop);
  }
  const auto plan = [&](std::size_t i) { return PlanKitItem(d->Items[i], "MS Sans Serif", true); };
  EXPECT_EQ(plan(0).Tag, -1);
  EXPECT_EQ(plan(0).MinHeight, 9);
  EXPECT_EQ(plan(6).MinHeight, 0);
  EXPECT_EQ(plan(6).Hint, "MS Sans Serif");
  EXPECT_EQ(plan(1).Hint, "");
  EXPECT_TRUE(plan(9).MultiSelect);
  EXPECT_FALSE(plan(10).MultiSelect);
  EXPECT_TRUE(plan(16).Default);
  EXPECT_FALSE(plan(16).Cancel);
  EXPECT_TRUE(plan(17).Cancel);
  EXPECT_FALSE(plan(17).Default);
  // Id 112 is not the usual OK id, so the BS_DEFPUSHBUTTON style alone is enough to make a button
  // the default.
  EXPECT_TRUE(plan(19).Default);
  EXPECT_EQ(plan(19).Bitmap, 0);
  // The bitmap number is the id plus 1000: 113 gives 1113 and 114 gives 1114. The "TBitBtn" above
  // gets none.
  EXPECT_EQ(plan(20).Bitmap, 1113);
  EXPECT_EQ(plan(21).Bitmap, 1114);

  // Without visual themes "BorShade" is a bevel with a caption static.
  const KitItemPlan bevel = PlanKitItem(d->Items[11], "MS Sans Serif", false);
  EXPECT_EQ(bevel.Kind, K::Bevel);
  // One item yields two controls here, so two names are needed: the caption keeps the plain
  // ID_106, and the bevel takes the name with the suffix.
  EXPECT_EQ(bevel.Name, "ID_106");
  EXPECT_EQ(bevel.BevelName, "ID_106_bv");
  EXPECT_EQ(bevel.Text, "Pole ţ");
  EXPECT_EQ(bevel.Hint, "MS Sans Serif");
  EXPECT_EQ(bevel.ExtraStyle, 13u);
}

TEST(KitItems, StaticAndOtherClassNamesAreExact) {
  platform::DialogItem item;
  item.Style = kWsVisible;
  for (const char* name : {"STATIC", "EDIT", "COMBOBOX", "BUTTON"}) {
    item.ClassName = name;
    EXPECT_NE(PlanKitItem(item, "F", true).Rule, 0) << name;
  }
  item.ClassName = "STATIC";
  // The bit 0x2 aligns a "Static" item to the right, but under rule 3 the text stays left. The
  // border is there without WS_BORDER being set.
  item.Style = kWsVisible | 0x2;
  item.Text = "s";
  const KitItemPlan p = PlanKitItem(item, "Face", true);
  EXPECT_EQ(p.Rule, 3);
  EXPECT_EQ(p.Alignment, KitAlignment::Left);
  EXPECT_TRUE(p.Border);
  EXPECT_EQ(p.Hint, "Face");
  // These differ from accepted names only in case, so a comparison that ignores case would wrongly
  // take them.
  for (const char* name : {"Edit", "bUTTON", "borstatic", "image"}) {
    item.ClassName = name;
    EXPECT_EQ(PlanKitItem(item, "F", true).Rule, 0) << name;
  }
}

TEST(KitItems, Geometry) {
  platform::DialogItem item;
  item.X = 5;
  item.Y = 6;
  item.Cx = 40;
  item.Cy = 5;
  KitItemPlan staticPlan;
  staticPlan.MinHeight = kStaticMinHeight;
  // At 1.6 pixels a unit, x is 5 * 1.6 = 8, y is 9.6 and gives 10, and the width is 64. The
  // minimum of 9 units replaces the height of 5 before scaling: 14.4 gives 14. The last two
  // numbers are width and height, not right and bottom.
  EXPECT_EQ(ItemRectPixels(item, staticPlan, 96, 8), (PixelRect{8, 10, 64, 14}));  // 9 units, not 5
  EXPECT_EQ(ItemRectPixels(item, KitItemPlan{}, 96, 8), (PixelRect{8, 10, 64, 8}));
  EXPECT_EQ(ItemRectPixels(item, KitItemPlan{}, 96, 9), (PixelRect{9, 11, 72, 9}));

  item.Cx = 100;
  item.Cy = 40;
  // Two pixels are added to each scaled side: 160 + 2 and 64 + 2. The narrow item below gets them
  // only in height: 5 units stay 8 pixels wide, while 6 units give 10 + 2 = 12.
  EXPECT_EQ(BevelRectPixels(item, 96, 8), (PixelRect{8, 10, 162, 66}));
  item.Cx = 5;
  item.Cy = 6;
  EXPECT_EQ(BevelRectPixels(item, 96, 8), (PixelRect{8, 10, 8, 12}));
  // The width stays at 5 units in both checks, so the height alone turns the answer: 6 is no
  // frame, 10 is one.
  EXPECT_FALSE(BevelIsFrame(item));
  item.Cy = 10;
  EXPECT_TRUE(BevelIsFrame(item));
  // The caption starts 4 pixels right of and 2 below the bevel's corner at (8, 10). The zero size
  // is expected because only the origin is computed.
  EXPECT_EQ(BevelCaptionOrigin(item, 96, 8), (PixelRect{12, 12, 0, 0}));

  // Both sides grow by 15 percent, then the width gets 8 and the height 4 more, and the top moves
  // down by 2: 20 gives 23 + 8 = 31, 40 gives 46 + 4 = 50. Halves go to the even number, unlike in
  // MulDiv.
  EXPECT_EQ(EnlargedImageRect({3, 4, 20, 40}), (PixelRect{3, 6, 31, 50}));
  EXPECT_EQ(EnlargedImageRect({0, 0, 10, 30}), (PixelRect{0, 2, 20, 38}));  // 11.5 -> 12, 34.5 -> 34
  EXPECT_EQ(EnlargedImageRect({0, 0, 70, 0}), (PixelRect{0, 2, 88, 4}));   // 80.5 -> 80
  // The plan leaves the name of an image empty; this builds one from the id and a second number.
  EXPECT_EQ(ImageName(114, 0), "ID_114_0");
}

// The search runs forward first, then backward from the index, and stops at the first control of
// another kind. Index 4 therefore yields 5 before 3, and the static at 2 parts the group 0-1 from
// 3-5. The index itself is left out, and one past the end gives an empty list.
TEST(RadioGroups, NeighboursUpToAnotherKind) {
  using K = KitControlKind;
  const std::vector<K> controls = {K::RadioButton, K::RadioButton, K::StaticText, K::RadioButton,
                                   K::RadioButton, K::RadioButton, K::Edit,       K::RadioButton};
  struct Case {
    std::size_t index;
    std::vector<std::size_t> expected;
  };
  const Case cases[] = {
      {0, {1}},
      {1, {0}},
      {3, {4, 5}},
      {4, {5, 3}},
      {5, {4, 3}},
      {7, {}},
      {99, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RadioNeighbours(controls, c.index), c.expected) << "index " << c.index;
}

TEST(AltKeys, TargetChoice) {
  using K = KitControlKind;
  using A = AltKeyAction;
  // Each entry gives kind, text, visible and enabled. A label passes the focus to a later control:
  // hidden ones are skipped on the way, but a disabled one ends the search, so "&Xyz" at 8 does
  // not move on past 9.
  const std::vector<AltKeyControl> controls = {
      {K::StaticText, "&Długość", true, true},   // 0 -> 3 (skips the group box and the hidden edit)
      {K::GroupBox, "&Grupa", true, true},       // 1 -> 3
      {K::Edit, "", false, true},                // 2 hidden
      {K::Edit, "", true, true},                 // 3
      {K::Button, "&Anuluj", false, true},       // 4 hidden: skipped
      {K::Button, "&Anuluj", true, true},        // 5
      {K::CheckBox, "&Wszystkie", true, true},   // 6
      {K::RadioButton, "&Tak", true, true},      // 7 not handled by the kit
      {K::StaticText, "&Xyz", true, true},       // 8 -> 9 is disabled: nothing focused
      {K::Edit, "", true, false},                // 9
      {K::StaticText, "&Koniec", true, true},    // 10 -> nothing after it but a bevel
      {K::Bevel, "", true, true},                // 11
      {K::Button, "&Bardzo", true, false},       // 12 disabled
  };
  struct Case {
    char32_t key;
    AltKeyTarget expected;
  };
  const Case cases[] = {
      {U'd', {A::Focus, 3}},  {U'D', {A::Focus, 3}},     {U'g', {A::Focus, 3}},
      {U'a', {A::Command, 5}}, {U'w', {A::ToggleAndCommand, 6}}, {U't', {}},
      {U'x', {A::Nothing, 8}}, {U'k', {A::Nothing, 10}}, {U'b', {}},
      {U'q', {}},
  };
  for (const Case& c : cases) {
    const AltKeyTarget t = ChooseAltKeyTarget(controls, c.key);
    EXPECT_EQ(t, c.expected) << "key " << static_cast<char>(c.key);
    // Nothing and None differ: with Nothing the key found its label but no control to focus, and
    // it still counts as handled. None leaves the key unhandled, as for the radio button and the
    // disabled button.
    EXPECT_EQ(t.Handled(), c.expected.Action != A::None);
  }
}

// A measure that makes every character 7 by 13 pixels.
class FixedMeasure final : public platform::TextMeasure {
 public:
  platform::TextMetrics Metrics(const platform::Font&) const override { return {}; }
  // Counts characters and not bytes, so "Łuk" is 21 pixels wide although it takes 4 bytes in
  // UTF-8.
  platform::Size Extent(const platform::Font&, std::string_view utf8) const override {
    return {static_cast<std::int32_t>(7 * Utf8Length(utf8)), 13};
  }
};

TEST(KitRoutines, TextExtentPackedAndMoveTo) {
  const FixedMeasure measure;
  platform::RecordingDc dc(measure);
  // The height sits in the upper 16 bits and the width in the lower 16. A width too large for its
  // half makes the whole result 0, so it cannot spill into the height.
  EXPECT_EQ(TextExtentPacked(dc, "Łuk"), 13 * 65536 + 21);
  EXPECT_EQ(TextExtentPacked(dc, std::string(10000, 'x')), 0);  // 70000 pixels do not fit
  EXPECT_TRUE(MoveToXY(dc, 12, -4));
  EXPECT_EQ(dc.CurrentPosition(), (platform::Point{12, -4}));
  EXPECT_EQ(MemAvailable(), 2147483647);
}

// A string is stored as a 4-byte length, low byte first, followed by its cp1250 bytes without a
// terminator. The length counts the converted bytes: "Łódź" takes 7 in UTF-8 but is written as 4.
// An empty string still writes its zero length, so a reader stays in step.
TEST(KitRoutines, WriteStrToStream) {
  platform::BufferWriter out;
  WriteStrToStream(out, "Łódź");
  WriteStrToStream(out, "");
  const platform::Bytes expected = {4, 0, 0, 0, 0xA3, 0xF3, 0x64, 0x9F, 0, 0, 0, 0};
  EXPECT_EQ(out.Data(), expected);
}

}  // namespace
}  // namespace framecalc::kernel
