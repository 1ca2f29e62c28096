/*
 * Works out, without touching a window, how a dialog template's items become controls and how
 * those controls behave. PlanKitItem picks the control and its properties from an item's class and
 * style, and the rectangle functions scale its template units to pixels, ItemRectPixels taking the
 * minimum height from the plan. Captions go through one constant symbol table indexed by code page
 * 1250 byte, which tells symbol characters from plain text. The mnemonic functions serve
 * ChooseAltKeyTarget, which finds the control that an Alt key acts on. Nothing here keeps changing
 * state, so results depend on the arguments alone.
 */
#include "framecalc/kernel/res_dialog_logic.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "framecalc/kernel/string_routines.h"
#include "platform/core/cp1250.h"
#include "platform/core/symbol_font.h"

namespace framecalc::kernel {

// Computes a * b / c through a 64-bit product, rounded to nearest with halves away from zero: 5 *
// 1 / 2 gives 3 and -5 * 1 / 2 gives -3. The sign of c moves to the numerator first, so that
// adding or subtracting half the divisor rounds the right way. A zero divisor or a result out of
// range returns -1, which a caller cannot tell from a true -1.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  std::int64_t num = a;
  std::int64_t den = c;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const std::int64_t product = num * b;
  const std::int64_t result = product >= 0 ? (product + den / 2) / den : (product - den / 2) / den;
  if (result > 2147483647 || result < -2147483647) return -1;
  return static_cast<int>(result);
}

// At 96 pixels per inch and font size 8 the factor is 7680 / 4800, so 100 units become 160 pixels.
int DialogUnitsToPixels(int n, int pixelsPerInch, int fontSize) {
  return MulDiv(n, pixelsPerInch * 10 * fontSize, 4800);
}

namespace {

// The defaults describe a plain character, so table slots that MakeSymbolTable does not set count
// as no symbol and draw a blank.
struct SymbolCode {
  SymbolSet Set = SymbolSet::None;
  unsigned char Drawn = ' ';
};

constexpr std::array<SymbolCode, 256> MakeSymbolTable() {
  std::array<SymbolCode, 256> t{};
  constexpr SymbolSet G = SymbolSet::Greek;
  constexpr SymbolSet I = SymbolSet::Index;
  constexpr SymbolSet E = SymbolSet::Exponent;
  t[130] = {G, 'l'};
  t[132] = {G, 'a'};
  t[133] = {G, 'j'};
  t[134] = {G, 'y'};
  t[135] = {G, 'S'};
  t[138] = {G, 'D'};
  t[139] = {G, 'b'};
  t[141] = {G, 'k'};
  t[157] = {G, 's'};
  t[158] = {G, 'g'};
  t[160] = {G, 'g'};  // followed by "f" in the label's own face
  t[162] = {G, 'x'};
  t[170] = {G, 't'};
  t[181] = {G, 'm'};
  t[182] = {G, 'h'};
  t[186] = {G, 'e'};
  t[188] = {G, 'l'};  // with a line over it
  t[190] = {G, 'n'};
  t[192] = {G, 'r'};
  t[197] = {G, 'w'};
  t[221] = {G, 'f'};
  t[222] = {G, 'q'};
  t[253] = {G, 163};
  t[254] = {G, 179};
  t[142] = {I, 'R'};
  t[153] = {I, 'N'};
  t[154] = {I, 'Q'};
  t[195] = {I, 'L'};
  t[239] = {I, 'M'};
  t[240] = {I, 'F'};
  t[169] = {E, '4'};
  t[174] = {E, '3'};
  t[178] = {E, '2'};
  return t;
}

constexpr std::array<SymbolCode, 256> kSymbols = MakeSymbolTable();

// The cp1250 byte of a character; false when it has none.
bool CodeOf(char32_t ch, unsigned char& code) { return platform::UnicodeToCp1250(ch, code); }

std::string Utf8Of(char32_t ch) {
  std::string s;
  platform::AppendUtf8(s, ch);
  return s;
}

// Folds only the letters A to Z; bytes of other UTF-8 characters must match exactly. That is
// enough for the plain ASCII captions TemplateText compares.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto ua = static_cast<unsigned char>(a[i]);
    const auto ub = static_cast<unsigned char>(b[i]);
    const auto la = (ua >= 'A' && ua <= 'Z') ? ua + 32 : ua;
    const auto lb = (ub >= 'A' && ub <= 'Z') ? ub + 32 : ub;
    if (la != lb) return false;
  }
  return true;
}

}  // namespace

SymbolSet SymbolCharSet(unsigned char code) { return kSymbols[code].Set; }

SymbolSet SymbolCharSetOf(char32_t ch) {
  unsigned char code = 0;
  return CodeOf(ch, code) ? SymbolCharSet(code) : SymbolSet::None;
}

unsigned char SymbolFontChar(unsigned char code) { return kSymbols[code].Drawn; }

// Only Greek entries need translating from the symbol font's code to Unicode. For index and
// exponent entries the stored character is already the one to show.
char32_t SymbolGlyph(unsigned char code) {
  const SymbolCode& s = kSymbols[code];
  if (s.Set == SymbolSet::None) return U' ';
  if (s.Set == SymbolSet::Greek) return platform::SymbolToUnicode(s.Drawn);
  return s.Drawn;
}

// Counts characters from 1, not bytes. Without a symbol the result is one past the last character,
// so "ab" gives 3; HoldsSymbolChar relies on this.
std::size_t FirstSymbolCharPos(std::string_view text) {
  std::size_t position = 1;
  for (std::size_t pos = 0; pos < text.size(); ++position) {
    if (IsSymbolChar(platform::DecodeUtf8(text, pos))) return position;
  }
  return position;
}

bool HoldsSymbolChar(std::string_view text) { return FirstSymbolCharPos(text) <= Utf8Length(text); }

// Neighbouring plain characters gather into one run, while each symbol character gets a run of its
// own, even beside another symbol. Joining the run texts in order gives back the input.
std::vector<SymbolTextRun> SplitSymbolText(std::string_view text) {
  std::vector<SymbolTextRun> runs;
  std::string plain;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t ch = platform::DecodeUtf8(text, pos);
    unsigned char code = 0;
    if (CodeOf(ch, code) && SymbolCharSet(code) != SymbolSet::None) {
      if (!plain.empty()) runs.push_back({std::move(plain), SymbolSet::None, 0});
      // A moved-from string has an unspecified value, so it must be cleared before it collects the
      // next run.
      plain.clear();
      runs.push_back({std::string(text.substr(start, pos - start)), SymbolCharSet(code), code});
    } else {
      plain.append(text.substr(start, pos - start));
    }
  }
  if (!plain.empty()) runs.push_back({std::move(plain), SymbolSet::None, 0});
  return runs;
}

// The title "Text" counts as no caption. Ampersands go from any text with a symbol character, so
// such a caption has no mnemonic. The three button captions match in any letter case and get a
// fixed spelling with one, "ok" becoming "&OK"; a title that already has its '&' does not match
// and passes unchanged.
std::string TemplateText(std::string_view title) {
  if (title == "Text") return {};
  std::string text(title);
  if (HoldsSymbolChar(text) && text.find('&') != std::string::npos) std::erase(text, '&');
  if (EqualsIgnoringCase(text, "OK")) return "&OK";
  if (EqualsIgnoringCase(text, "Zamknij")) return "&ZAMKNIJ";
  if (EqualsIgnoringCase(text, "Anuluj")) return "&Anuluj";
  return text;
}

// Length counts characters, and 30 is still short: 31 are needed to make a text standard by length
// alone. PlanKitItem sets kStaticKitDrawn on static texts with symbols, which overrules all three
// conditions.
bool SystemDrawsStaticText(std::string_view text, std::uint32_t extraStyle) {
  const bool standard =
      Utf8Length(text) > 30 || text.find('&') != std::string_view::npos || text.find('\n') != std::string_view::npos;
  return standard && (extraStyle & kStaticKitDrawn) == 0;
}

// A doubled ampersand is consumed as a pair and marks nothing, so "A&&B&C" gives 'C'. A single '&'
// at the very end has no character after it and gives 0.
char32_t MnemonicChar(std::string_view caption) {
  for (std::size_t pos = 0; pos < caption.size();) {
    const char32_t ch = platform::DecodeUtf8(caption, pos);
    if (ch != U'&' || pos >= caption.size()) continue;
    const char32_t next = platform::DecodeUtf8(caption, pos);
    if (next != U'&') return next;
  }
  return 0;
}

// The zero tests keep a caption without a mnemonic from matching a zero key.
bool MatchesMnemonic(std::string_view caption, char32_t key) {
  const char32_t mnemonic = MnemonicChar(caption);
  return mnemonic != 0 && key != 0 && UpperStr(Utf8Of(mnemonic)) == UpperStr(Utf8Of(key));
}

// The class tests run in order and the first match wins; Rule records which branch was taken. An
// item that matches none keeps the plan's default kind and loses its name, but still carries its
// id in Tag.
KitItemPlan PlanKitItem(const platform::DialogItem& item, std::string_view faceName, bool themesActive) {
  KitItemPlan p;
  p.Tag = item.Id;
  if (item.Id > 0) p.Name = "ID_" + std::to_string(item.Id);
  const std::string text = TemplateText(item.Text);
  const std::uint32_t style = item.Style;
  const bool visible = (style & kWsVisible) != 0;

  // Shared by the three static classes, which differ only in what they set afterwards: alignment,
  // border and hint.
  auto staticText = [&](int rule) {
    p.Rule = rule;
    p.Kind = KitControlKind::StaticText;
    p.Visible = visible;
    p.MinHeight = kStaticMinHeight;
    p.Text = text;
    if (HoldsSymbolChar(text)) p.ExtraStyle = kStaticKitDrawn;
  };
  auto alignment = [&] {
    // The right bit is tested first, so a style with both bits set aligns right.
    if (style & 0x2) return KitAlignment::Right;
    if (style & 0x1) return KitAlignment::Center;
    return KitAlignment::Left;
  };

  if (item.HasClass(platform::kStaticClass)) {
    staticText(1);
    p.Alignment = alignment();
    p.Border = (style & kWsBorder) != 0;
  } else if (item.HasClass("BorStatic")) {
    staticText(2);
    p.Alignment = alignment();
  } else if (item.HasClass("STATIC")) {
    staticText(3);
    p.Border = true;
    p.Hint = faceName;
  } else if (item.HasClass("EDIT") || item.HasClass(platform::kEditClass)) {
    p.Rule = 4;
    p.Kind = KitControlKind::Edit;
    p.TabStop = true;
    p.ExtraStyle = style & (kEsMultiLine | kEsWantReturn);
    p.Text = text;
    p.Hint = faceName;
  } else if (item.HasClass("COMBOBOX") || item.HasClass(platform::kComboBoxClass)) {
    p.Rule = 5;
    p.Kind = KitControlKind::ComboBox;
    p.TabStop = true;
    p.ExtraStyle = style & kCbsOwnerDrawFixed;
    p.Text = text;
    p.Hint = faceName;
  } else if (item.HasClass(platform::kListBoxClass)) {
    p.Rule = 6;
    p.Kind = KitControlKind::ListBox;
    p.TabStop = true;
    p.MultiSelect = (style & kLbsMultipleSel) != 0;
    p.ExtraStyle = style & (kLbsUseTabStops | kLbsOwnerDrawFixed | kLbsNotify);
  } else if (item.HasClass("BorShade")) {
    p.Rule = 7;
    p.Text = text;
    // With themes a group box shows frame and caption in one control. Without them the frame is a
    // bevel with its own name, such as "ID_12_bv" for id 12.
    if (themesActive) {
      p.Kind = KitControlKind::GroupBox;
    } else {
      p.Kind = KitControlKind::Bevel;
      if (item.Id > 0) p.BevelName = p.Name + "_bv";
      p.Hint = faceName;
      if (HoldsSymbolChar(text)) p.ExtraStyle = kStaticKitDrawn;
    }
  } else if (item.HasClass("TPanel")) {
    p.Rule = 8;
    p.Kind = KitControlKind::Panel;
    p.Text = text;
  } else if (item.HasClass("BorRadio")) {
    p.Rule = 9;
    p.Kind = KitControlKind::RadioButton;
    p.TabStop = true;
    p.ExtraStyle = style & kWsGroup;
    p.Text = text;
  } else if (item.HasClass("BorCheck")) {
    p.Rule = 10;
    p.Kind = KitControlKind::CheckBox;
    p.TabStop = true;
    p.Text = text;
    p.Visible = visible;
  } else if (item.HasClass(platform::kButtonClass) || item.HasClass("BUTTON")) {
    p.Rule = 11;
    p.Kind = KitControlKind::Button;
    p.TabStop = true;
    p.Text = text;
    p.Default = (style & 0x1) != 0;
    // Cancel follows from the id, whereas Default comes from a style bit. The two bitmap-button
    // rules below set only Default.
    p.Cancel = item.Id == 2;
    p.Visible = visible;
  } else if (item.HasClass("TBitBtn")) {
    p.Rule = 12;
    p.Kind = KitControlKind::BitButton;
    p.TabStop = true;
    p.Text = text;
    p.Default = (style & 0x1) != 0;
  } else if (item.HasClass("BorBtn")) {
    p.Rule = 13;
    p.Kind = KitControlKind::BitButton;
    p.TabStop = true;
    p.Text = text;
    p.Bitmap = item.Id + 1000;
    p.Default = (style & 0x1) != 0;
  } else if (item.HasClass("Image")) {
    p.Rule = 14;
    p.Kind = KitControlKind::Image;
    p.Name.clear();  // the builder numbers images: ImageName
    p.Bitmap = item.Id + 1000;
  } else {
    p.Name.clear();
  }
  return p;
}

// The minimum height is in dialog units, so it is applied before scaling. In PlanKitItem only
// static texts set one.
PixelRect ItemRectPixels(const platform::DialogItem& item, const KitItemPlan& plan, int pixelsPerInch,
                         int fontSize) {
  const auto px = [&](int n) { return DialogUnitsToPixels(n, pixelsPerInch, fontSize); };
  return {px(item.X), px(item.Y), px(item.Cx), px(std::max<int>(item.Cy, plan.MinHeight))};
}

// The 2 extra pixels go only to a side longer than 5 units, so a thin separator line keeps its
// scaled thickness. At 96 pixels per inch and font size 8, a width of 100 gives 162.
PixelRect BevelRectPixels(const platform::DialogItem& item, int pixelsPerInch, int fontSize) {
  const auto px = [&](int n) { return DialogUnitsToPixels(n, pixelsPerInch, fontSize); };
  return {px(item.X), px(item.Y), px(item.Cx) + (item.Cx > 5 ? 2 : 0), px(item.Cy) + (item.Cy > 5 ? 2 : 0)};
}

PixelRect BevelCaptionOrigin(const platform::DialogItem& item, int pixelsPerInch, int fontSize) {
  const auto px = [&](int n) { return DialogUnitsToPixels(n, pixelsPerInch, fontSize); };
  return {px(item.X) + 4, px(item.Y) + 2, 0, 0};
}

PixelRect EnlargedImageRect(PixelRect rect) {
  // n × 1.15 exactly, halves to the even neighbour.
  const auto grow = [](int n) {
    // Whole-number hundredths avoid binary rounding of 1.15. For 10 the product 1150 leaves 11 and
    // a rest of 50; 11 is odd, so the result is 12. For 30 it is 3450, and the even 34 stays.
    const long long q = static_cast<long long>(n < 0 ? -n : n) * 115;
    long long r = q / 100;
    const long long rest = q % 100;
    if (rest > 50 || (rest == 50 && r % 2 != 0)) ++r;
    return static_cast<int>(n < 0 ? -r : r);
  };
  return {rect.Left, rect.Top + 2, grow(rect.Width) + 8, grow(rect.Height) + 4};
}

std::string ImageName(int id, int k) { return "ID_" + std::to_string(id) + "_" + std::to_string(k); }

// Collects the unbroken run of radio buttons around index, without index itself: first those after
// it, then those before it, nearest first. With radio buttons at 2 to 5 and index 3 the result is
// 4, 5, 2. The control at index is not checked for its own kind, and an index past the end gives
// an empty list.
std::vector<std::size_t> RadioNeighbours(std::span<const KitControlKind> controls, std::size_t index) {
  std::vector<std::size_t> out;
  if (index >= controls.size()) return out;
  for (std::size_t i = index + 1; i < controls.size() && controls[i] == KitControlKind::RadioButton; ++i) {
    out.push_back(i);
  }
  for (std::size_t i = index; i > 0 && controls[i - 1] == KitControlKind::RadioButton; --i) out.push_back(i - 1);
  return out;
}

// The first visible, enabled control with a matching caption decides, so of two equal mnemonics
// the later one is not reached. Radio and bitmap buttons are not matched by caption.
AltKeyTarget ChooseAltKeyTarget(std::span<const AltKeyControl> controls, char32_t key) {
  using K = KitControlKind;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const AltKeyControl& c = controls[i];
    if (!c.Visible || !c.Enabled) continue;
    const bool label = c.Kind == K::StaticText || c.Kind == K::GroupBox;
    if ((c.Kind != K::Button && c.Kind != K::CheckBox && !label) || !MatchesMnemonic(c.Caption, key)) continue;
    if (c.Kind == K::Button) return {AltKeyAction::Command, i};
    if (c.Kind == K::CheckBox) return {AltKeyAction::ToggleAndCommand, i};
    // A label passes its key on to the next visible control that is not a label, bevel or image.
    // The search stops there even if that control is disabled, and then nothing happens rather
    // than the focus landing on some later field.
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const AltKeyControl& next = controls[j];
      if (next.Kind == K::StaticText || next.Kind == K::GroupBox || next.Kind == K::Bevel || next.Kind == K::Image ||
          !next.Visible) {
        continue;
      }
      return next.Enabled ? AltKeyTarget{AltKeyAction::Focus, j} : AltKeyTarget{AltKeyAction::Nothing, i};
    }
    return {AltKeyAction::Nothing, i};
  }
  return {};
}

}  // namespace framecalc::kernel
