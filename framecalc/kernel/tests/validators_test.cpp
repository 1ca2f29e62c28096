/*
 * Checks the validators of edit fields: picture masks, character filters and ranges of whole and
 * real numbers. Each has two entries: ValidInput judges a text still being typed and may rewrite
 * it, while ValidText judges the finished one more strictly. Check wraps the second and, on
 * refusal, shows a warning and returns the focus to the linked edit. The picture tests first drive
 * the matcher directly through tables, then the validator built on it.
 */
#include "framecalc/kernel/validators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/testing/message_box_recorder.h"

namespace framecalc::kernel {
namespace {

using R = TPicResult;

// Turns results into words so that a failed comparison prints "Incomplete" instead of a number.
// The switch has no default, which lets compilers warn when a new enumerator is not handled.
const char* Name(R r) {
  switch (r) {
    case R::Complete: return "Complete";
    case R::Incomplete: return "Incomplete";
    case R::Empty: return "Empty";
    case R::Error: return "Error";
    case R::Syntax: return "Syntax";
    case R::Ambiguous: return "Ambiguous";
    case R::IncompleteNoFill: return "IncompleteNoFill";
  }
  return "?";
}

// One row of the matcher tables. The rewritten text is part of the expectation because matching
// changes letter case and may add literals.
struct MatchCase {
  const char* mask;
  const char* text;
  bool autoFill;
  R result;
  const char* rewritten;  // the text after the match
};

void CheckMatches(const std::vector<MatchCase>& cases) {
  for (const MatchCase& c : cases) {
    TPXPictureValidator v(c.mask, c.autoFill);
    // A copy, because MatchPicture rewrites its argument in place.
    std::string text = c.text;
    const R r = v.MatchPicture(text, c.autoFill);
    // Compares the characters of the two names; EXPECT_EQ would compare the pointers.
    EXPECT_STREQ(Name(r), Name(c.result)) << "mask \"" << c.mask << "\" text \"" << c.text << "\"";
    EXPECT_EQ(text, c.rewritten) << "mask \"" << c.mask << "\" text \"" << c.text << "\"";
  }
}

// Commas separate alternatives at the top level of a mask too, so this accepts a single letter
// from A to X and writes it as a capital.
constexpr const char* kGroupLetters = "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,";

TEST(PictureMatchTest, ClassesAndLiterals) {
  // Rewriting happens character by character and stays even when a later one fails: "a1" against
  // "&&" ends as Error, but with the text "A1". An Incomplete text matches as far as it goes;
  // Error means that some character cannot fit.
  CheckMatches({
      // the load-group letters
      {kGroupLetters, "c", false, R::Complete, "C"},
      {kGroupLetters, "X", false, R::Complete, "X"},
      {kGroupLetters, "Y", false, R::Error, "Y"},
      {kGroupLetters, "AB", false, R::Error, "AB"},
      {kGroupLetters, "", false, R::Empty, ""},
      // digits
      {"###", "12", false, R::Incomplete, "12"},
      {"###", "123", false, R::Complete, "123"},
      {"###", "1234", false, R::Error, "1234"},
      {"###", "1a", false, R::Error, "1a"},
      // letters: '?' keeps, '&' upper-cases, both refuse digits; '!' and '@' take anything
      {"??", "ab", false, R::Complete, "ab"},
      {"&&", "ab", false, R::Complete, "AB"},
      {"&&", "a1", false, R::Error, "A1"},
      {"?", "5", false, R::Error, "5"},
      {"!!", "ab", false, R::Complete, "AB"},
      {"!!", "1-", false, R::Complete, "1-"},
      {"@@", "a-", false, R::Complete, "a-"},
      // Polish letters are one character each and letters
      {"??", "żó", false, R::Complete, "żó"},
      {"&&", "ąę", false, R::Complete, "ĄĘ"},
      {"!#", "ł5", false, R::Complete, "Ł5"},
      {"???", "ab", false, R::Incomplete, "ab"},
      // literals: case-blind, written as the mask has them, a space stands for them
      {"AB", "a", false, R::Incomplete, "A"},
      {"AB", "a", true, R::Complete, "AB"},
      {"AB", "ab", false, R::Complete, "AB"},
      {"ab", "AB", false, R::Complete, "ab"},
      {"#-#", "1 2", false, R::Complete, "1-2"},
      {"#-#", "1/2", false, R::Error, "1/2"},
      {"ŁÓDŹ", "łódź", false, R::Complete, "ŁÓDŹ"},
      // ';' takes the next character literally
      {"#;*", "5*", false, R::Complete, "5*"},
      {";#", "#", false, R::Complete, "#"},
      {";#", "1", false, R::Error, "1"},
      {"#;;#", "1;2", false, R::Complete, "1;2"},
  });
}

TEST(PictureMatchTest, AutoFillOfLiterals) {
  // Fill adds literals that directly follow the typed text and stops at the first character class.
  // "123" against "###-####" becomes "123-", while "12" stays because a digit is due next. Several
  // literals are added in one go, as in "(123) ". An empty text is answered with Empty before any
  // fill, and the "4" of "1234567" is not moved behind the missing "-".
  CheckMatches({
      {"###-####", "123", true, R::Incomplete, "123-"},
      {"###-####", "123", false, R::Incomplete, "123"},
      {"###-####", "12", true, R::Incomplete, "12"},
      {"###-####", "1234567", true, R::Error, "1234567"},
      {"*2{#-}", "1-2", true, R::Complete, "1-2-"},
      {"(###)", "(12", true, R::Incomplete, "(12"},
      {"(###) ###", "(123", true, R::Incomplete, "(123) "},
      {"#;*;*#", "1", true, R::Incomplete, "1**"},
      {"#.#", "", true, R::Empty, ""},
  });
}

// Alternatives are tried from left to right and the first complete one ends the search. With
// "#,##,###" the text "12" is an Error, since "#" is complete after "1" and the "2" is left over.
// The longest form must therefore come first: in "###,##,#" the same text leaves "###" incomplete
// and "##" completes.
TEST(PictureMatchTest, RepetitionsGroupsAndAlternatives) {
  // A number after "*" is a fixed count of rounds; without one the repetition is open and may take
  // zero rounds, as "3," against "*#[;,*#]" shows. Masks that need at least one digit therefore
  // write "#*#". An optional group that has been entered must be finished: "1-" against "#[-#]" is
  // Incomplete.
  CheckMatches({
      // counted and open repetitions
      {"*3#", "12", false, R::Incomplete, "12"},
      {"*3#", "123", false, R::Complete, "123"},
      {"*3#", "1234", false, R::Error, "1234"},
      {"*#", "123", false, R::Complete, "123"},
      {"*#", "1", false, R::Complete, "1"},
      {"*#", "1x", false, R::Error, "1x"},
      {"*&", "abc", false, R::Complete, "ABC"},
      {"*2{#-}", "1-2", false, R::Incomplete, "1-2"},
      {"*2{#-}", "1-2-", false, R::Complete, "1-2-"},
      {"*12#", "123456789012", false, R::Complete, "123456789012"},
      {"*12#", "12345678901", false, R::Incomplete, "12345678901"},
      {"#*#.##", "12.5", false, R::Incomplete, "12.5"},
      {"#*#.##", "12.50", false, R::Complete, "12.50"},
      // required groups and alternatives
      {"{a,b}", "b", false, R::Complete, "b"},
      {"{a,b}", "A", false, R::Complete, "a"},
      {"{a,b}", "c", false, R::Error, "c"},
      {"{ab,cd}", "c", false, R::Incomplete, "c"},
      {"{ab,cd}#", "cd5", false, R::Complete, "cd5"},
      // the first complete alternative wins, even with text left over
      {"#,##,###", "1", false, R::Complete, "1"},
      {"#,##,###", "12", false, R::Error, "12"},
      {"###,##,#", "1", false, R::Complete, "1"},
      {"###,##,#", "12", false, R::Complete, "12"},
      {"###,##,#", "123", false, R::Complete, "123"},
      {"###,##,#", "1234", false, R::Error, "1234"},
      {"TAK,NIE", "n", false, R::Incomplete, "N"},
      {"TAK,NIE", "nie", false, R::Complete, "NIE"},
      // optional groups
      {"[+,-]#*#", "-12", false, R::Complete, "-12"},
      {"[+,-]#*#", "12", false, R::Complete, "12"},
      {"[+,-]#*#", "+", false, R::Incomplete, "+"},
      {"[+,-]#*#", "x1", false, R::Error, "x1"},
      {"#[#]", "1", false, R::Complete, "1"},
      {"#[#]", "12", false, R::Complete, "12"},
      {"#[#]", "123", false, R::Error, "123"},
      {"#[-#]", "1-", false, R::Incomplete, "1-"},
      {"*#[,*#]", "3,25", false, R::Error, "3,25"},  // the comma separates alternatives
      {"*#[;,*#]", "3,25", false, R::Complete, "3,25"},
      {"*#[;,*#]", "3,", false, R::Complete, "3,"},
      // a complete alternative does not beat an earlier one that got further
      {"{##-,#}", "12", false, R::Incomplete, "12"},
      {"{#,##-}", "12", false, R::Error, "12"},
      // nested groups
      {"{#[{a,b}]}", "1B", false, R::Complete, "1b"},
      // an open repetition of an optional group ends when a round takes no text
      {"*[a]b", "aab", false, R::Complete, "aab"},
      {"*[a][b]", "a", false, R::Complete, "a"},
  });
}

TEST(PictureMatchTest, MalformedMasksAnswerSyntax) {
  // The masks lack something to repeat or to escape, leave a group open, close one that was never
  // opened, or mix the two kinds of bracket. The empty mask counts as malformed as well.
  for (const char* mask : {"*", "#;", "[#", "{#", "#]", "#}", "", "#*", "[#}"}) {
    TPXPictureValidator v(mask, false);
    EXPECT_EQ(v.Status(), 1) << mask;
    for (const char* text : {"", "1", "x"}) {
      std::string t = text;
      // Fill is on, yet the text must come back unchanged, because a malformed mask is rejected
      // before anything is matched into the text.
      EXPECT_STREQ(Name(v.MatchPicture(t, true)), "Syntax") << mask << " / " << text;
      EXPECT_EQ(t, text);
    }
  }
  // ';' makes the next character count as nothing
  EXPECT_EQ(TPXPictureValidator("[;]", false).Status(), 1);
  // The escaped bracket is a literal and opens no group, so nothing is left unclosed.
  EXPECT_EQ(TPXPictureValidator(";[#", false).Status(), 0);
  EXPECT_EQ(TPXPictureValidator("#;*", false).Status(), 0);
  // a mask may not end in ';', not even an escaped one
  EXPECT_EQ(TPXPictureValidator("#;;", false).Status(), 1);
}

TEST(PictureMatchTest, LimitsOfTheMatcher) {
  // masks up to 254 characters and counts up to 255
  EXPECT_EQ(TPXPictureValidator(std::string(254, '#'), false).Status(), 0);
  EXPECT_EQ(TPXPictureValidator(std::string(255, '#'), false).Status(), 1);
  EXPECT_EQ(TPXPictureValidator("*255#", false).Status(), 0);
  EXPECT_EQ(TPXPictureValidator("*256#", false).Status(), 1);
  TPXPictureValidator open("*#", false);
  std::string text(254, '7');
  EXPECT_STREQ(Name(open.MatchPicture(text, false)), "Complete");
  text += '7';
  // The mask is open-ended, so this Error comes from the length of the text and not from its
  // characters.
  EXPECT_STREQ(Name(open.MatchPicture(text, false)), "Error");
  TPXPictureValidator counted("*255#", false);
  std::string full(254, '1');
  // 254 digits fill 254 of the 255 rounds, leaving one open.
  EXPECT_STREQ(Name(counted.MatchPicture(full, false)), "Incomplete");
  // a mask of 254 Polish letters is 254 characters
  std::string polish;
  // Each letter takes two bytes, so a limit counted in bytes would refuse this mask of 508 bytes.
  for (int i = 0; i < 254; ++i) polish += "ż";
  EXPECT_EQ(TPXPictureValidator(polish, false).Status(), 0);
}

TEST(PictureValidatorTest, OptionsStatusAndTheValidatorEntries) {
  TPXPictureValidator plain("###", false);
  // kVoOnAppend is set with and without fill; the constructor's second argument adds kVoFill.
  EXPECT_EQ(plain.Options(), kVoOnAppend);
  EXPECT_EQ(plain.Status(), 0);
  TPXPictureValidator fill("###-####", true);
  EXPECT_EQ(fill.Options(), kVoOnAppend | kVoFill);

  // while typing: only Error refuses; the text keeps what the matcher wrote
  std::string text = "12";
  // Incomplete must pass here, or no one could type the first two digits of "###".
  EXPECT_TRUE(plain.ValidInput(text, false));
  text = "1a";
  EXPECT_FALSE(plain.ValidInput(text, false));
  text = "123";
  EXPECT_TRUE(fill.ValidInput(text, false));
  // The "-" was written into the caller's text, so the edit can show it right after the third
  // digit.
  EXPECT_EQ(text, "123-");
  text = "123";
  EXPECT_TRUE(fill.ValidInput(text, true));  // fill suppressed
  EXPECT_EQ(text, "123");
  TPXPictureValidator letters(kGroupLetters, false);
  text = "c";
  EXPECT_TRUE(letters.ValidInput(text, false));
  EXPECT_EQ(text, "C");

  // the whole text: Complete or Empty, matched on a copy without fill
  EXPECT_FALSE(plain.ValidText("12"));
  EXPECT_TRUE(plain.ValidText("123"));
  EXPECT_TRUE(plain.ValidText(""));
  EXPECT_FALSE(fill.ValidText("123"));
  EXPECT_TRUE(letters.ValidText(""));
  EXPECT_TRUE(letters.ValidText("x"));
  EXPECT_FALSE(letters.ValidText("Y"));

  // a malformed mask refuses every whole text and accepts all typing
  TPXPictureValidator bad("[#", false);
  // A malformed mask answers Syntax even for an empty text, which is neither Complete nor Empty.
  // While typing that same Syntax is no Error and passes.
  EXPECT_FALSE(bad.ValidText(""));
  EXPECT_FALSE(bad.ValidText("1"));
  text = "anything";
  EXPECT_TRUE(bad.ValidInput(text, false));

  // an empty mask accepts everything
  TPXPictureValidator none("", true);
  // The empty mask also has status 1, and MatchPicture answers Syntax for it, but the validator
  // treats it as no restriction instead of refusing like "[#".
  EXPECT_EQ(none.Status(), 1);
  EXPECT_TRUE(none.ValidText("abc"));
  text = "abc";
  EXPECT_TRUE(none.ValidInput(text, false));
}

// Takes the place of an edit field and counts how often a validator asks for the focus.
struct FocusCounter : ValidatorEditLink {
  void SetFocus() override { ++focused; }
  int focused = 0;
};

class ValidatorMessageTest : public ::testing::Test {
 protected:

  // Check of the text; on refusal exactly one "Walidator" warning and the focus back.
  void ExpectRefused(TValidator& v, const std::string& text, const std::string& message) {
    FocusCounter edit;
    v.SetEdit(&edit);
    // The recorder keeps collecting during a test, so the list is emptied to count the boxes of
    // this check alone.
    boxes_.clear();
    EXPECT_FALSE(v.Check(text)) << text;
    // An ASSERT, because the lines below index the first box and must not run on an empty list.
    ASSERT_EQ(boxes_.size(), 1u) << text;
    EXPECT_EQ(boxes_[0].caption, "Walidator");
    EXPECT_EQ(boxes_[0].text, message);
    EXPECT_EQ(boxes_[0].flags, kMbOk | kMbIconWarning);
    EXPECT_EQ(edit.focused, 1);
    // The counter is local while the validator lives on in the caller; a kept link would point to
    // a dead object at the next refusal.
    v.SetEdit(nullptr);
  }
  // Acceptance has to be silent. No edit is linked here, so an accepted text must not need one.
  void ExpectAccepted(TValidator& v, const std::string& text) {
    boxes_.clear();
    EXPECT_TRUE(v.Check(text)) << text;
    EXPECT_TRUE(boxes_.empty()) << text;
  }

  testing::MessageBoxRecorder recorder_;
  // Refers to the recorder's own list, so clearing it above empties what the recorder holds.
  std::vector<testing::RecordedBox>& boxes_ = recorder_.Boxes();
};

TEST_F(ValidatorMessageTest, BaseValidatorAcceptsEverything) {
  TValidator v;
  EXPECT_EQ(v.Status(), 0);
  EXPECT_EQ(v.Options(), 0);
  EXPECT_EQ(v.Edit(), nullptr);
  std::string text = "x";
  EXPECT_TRUE(v.ValidInput(text, false));
  ExpectAccepted(v, "whatever");
}

TEST_F(ValidatorMessageTest, PictureRefusalNamesTheMask) {
  TPXPictureValidator v("###-####", true);
  ExpectAccepted(v, "123-4567");
  // The mask follows on a second line after five blanks; the fill option does not rescue the
  // unfinished text.
  ExpectRefused(v, "123", "Łańcuch nie odpowiada postaci:\n     ###-####");
}

TEST_F(ValidatorMessageTest, FilterAcceptsOnlyItsCharacters) {
  // The set lists single characters, not a pattern: order and repetition are free, and an empty
  // text passes.
  TFilterValidator v(",-0123456789Nn");
  std::string text = "1-5,n";
  EXPECT_TRUE(v.ValidInput(text, false));
  text = "1-5;";
  EXPECT_FALSE(v.ValidInput(text, false));
  ExpectAccepted(v, "");
  ExpectAccepted(v, "1-5,N");
  ExpectRefused(v, "1-5 ", "Zły znak w łańcuchu.");
  ExpectRefused(v, "ą", "Zły znak w łańcuchu.");

  // a set of cp1250 bytes: Polish letters are in it by their bytes
  TFilterValidator polish(CharSet("ąę") | CharRange('a', 'c'));
  // Texts arrive as UTF-8 but are looked up by their cp1250 byte, so the two-byte "ą" is the one
  // entry 0xB9.
  EXPECT_TRUE(polish.ValidChars().test(0xB9));  // ą
  EXPECT_TRUE(polish.ValidText("ąbęc"));
  EXPECT_FALSE(polish.ValidText("ąd"));
  EXPECT_FALSE(polish.ValidText("\xff"));  // no UTF-8
  EXPECT_FALSE(polish.ValidText("α"));     // no cp1250 byte
}

TEST_F(ValidatorMessageTest, WholeNumberRange) {
  TRangeValidator v(0, 100);
  // The minus sign belongs to the valid characters only if the minimum is negative; that is why
  // "-5" is refused while typing below.
  EXPECT_FALSE(v.ValidChars().test('-'));
  struct Case {
    const char* text;
    bool whileTyping;
    bool whole;
  };
  // Typing tests characters alone, so "150" and "1+2" pass until the whole text is judged as a
  // number in range. "99999999999" does not fit an int and must be refused, not wrapped into the
  // range.
  for (const Case& c : std::vector<Case>{
           {"-5", false, false},
           {"150", true, false},
           {"100", true, true},
           {"+7", true, true},
           {"0", true, true},
           {"", true, false},
           {"+", true, false},
           {"1+2", true, false},
           {"99999999999", true, false},
           {"5a", false, false},
       }) {
    std::string text = c.text;
    EXPECT_EQ(v.ValidInput(text, false), c.whileTyping) << c.text;
    EXPECT_EQ(v.ValidText(c.text), c.whole) << c.text;
  }
  ExpectRefused(v, "150", "Wartość nie mieści się w zakresie: \n   0  100");

  // Both ends belong to the range: -10 and -2 pass, -11 does not. With only negative values
  // allowed, even 0 is refused.
  TRangeValidator negative(-10, -2);
  EXPECT_TRUE(negative.ValidChars().test('-'));
  EXPECT_TRUE(negative.ValidText("-2"));
  EXPECT_TRUE(negative.ValidText("-10"));
  EXPECT_FALSE(negative.ValidText("-11"));
  EXPECT_FALSE(negative.ValidText("--5"));
  ExpectRefused(negative, "0", "Wartość nie mieści się w zakresie: \n   -10  -2");

  // Written as a subtraction because 2147483648 does not fit an int, and the minus would be
  // applied only after the literal.
  TRangeValidator wide(-2147483647 - 1, 2147483647);
  EXPECT_TRUE(wide.ValidText("-2147483648"));
  EXPECT_TRUE(wide.ValidText("2147483647"));
  EXPECT_FALSE(wide.ValidText("2147483648"));
}

TEST_F(ValidatorMessageTest, RealRangeWithTolerance) {
  TRangeRealValidator v(0, 1);
  struct Case {
    const char* text;
    bool whileTyping;
    bool whole;
  };
  // The bounds have a small tolerance: 0.00005 outside passes and 0.0002 outside does not, at
  // either end. Comma and point both serve as decimal sign, and exponents are read, so "5E-1" is
  // 0.5. Unlike the whole-number case, a minus can be typed although the minimum is 0, since
  // "-0,00005" still counts as in range.
  for (const Case& c : std::vector<Case>{
           {"1,00005", true, true},
           {"1,0002", true, false},
           {"", true, false},
           {"-0,00005", true, true},
           {"-0,0002", true, false},
           {"0.5", true, true},
           {"5E-1", true, true},
           {"1e1", true, false},
           {"0,5 ", false, false},
           {"1/2", false, false},
       }) {
    std::string text = c.text;
    EXPECT_EQ(v.ValidInput(text, false), c.whileTyping) << c.text;
    EXPECT_EQ(v.ValidText(c.text), c.whole) << c.text;
  }
  ExpectRefused(v, "2", "Wartość nie mieści się w zakresie: \n   0,000  1,000");

  // the maxima of edits follow the bar length
  v.SetMax(12.5);
  // 12.5 lay outside the old maximum of 1; the new bound takes effect at once and also appears in
  // the message below.
  EXPECT_TRUE(v.ValidText("12,5"));
  ExpectRefused(v, "13", "Wartość nie mieści się w zakresie: \n   0,000  12,500");

  // small bounds are written in exponent form
  TRangeRealValidator small(0.0005, 3000);
  // Three decimals cannot hold 0.0005, so the message uses an exponent, while -0.001 below still
  // fits the fixed form. The 0 is refused because it misses the minimum by more than the
  // tolerance.
  ExpectRefused(small, "0", "Wartość nie mieści się w zakresie: \n   5,000E-04  3000,000");
  TRangeRealValidator spacing(-0.001, 3000);
  ExpectRefused(spacing, "-1", "Wartość nie mieści się w zakresie: \n   -0,001  3000,000");
}

TEST(ValidatorBeepTest, GoesThroughTheHook) {
  int beeps = 0;
  // Setting a hook returns the one in place before, which is kept so that the test can put it
  // back.
  ValidatorBeepHook previous = SetValidatorBeepHook([&beeps] { ++beeps; });
  ValidatorBeep();
  ValidatorBeep();
  EXPECT_EQ(beeps, 2);
  // The counting hook refers to a local variable, so it must be gone before the test ends.
  SetValidatorBeepHook(previous);
  ValidatorBeep();  // without a hook: silent
  EXPECT_EQ(beeps, 2);
}

}  // namespace
}  // namespace framecalc::kernel
