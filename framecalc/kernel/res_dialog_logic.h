#pragma once
// What the resource-built dialogs decide without a widget: dialog units to
// pixels, the texts of template items, the symbol characters of static
// texts, which kit control a template item becomes, radio groups and the
// target of an Alt key.
//
// Texts are UTF-8. The 33 symbol characters are, inside UTF-8 text, the
// characters that code page 1250 maps their byte codes to (byte 178 is
// U+02DB '˛', drawn as a raised "2").
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/resources.h"

namespace framecalc::kernel {

// a × b / c with a 64-bit product, rounded to the nearest (halves away from
// zero) as the system's MulDiv; -1 when c is 0 or the result leaves 32 bits.
int MulDiv(int a, int b, int c);

// n dialog units in pixels: n × (pixelsPerInch × 10 × fontSize) / 4800,
// rounded as MulDiv. One factor serves x and y, sizes and positions.
int DialogUnitsToPixels(int n, int pixelsPerInch, int fontSize);

// ---- Symbol characters ----

enum class SymbolSet : std::uint8_t {
  None,
  Greek,     // drawn from the Symbol font, 2 pixels taller and 2 higher
  Index,     // drawn small and low
  Exponent,  // drawn small and high
};

// The set of a cp1250 byte code; None for every code outside the 33.
SymbolSet SymbolCharSet(unsigned char code);
// The set of a character of UTF-8 text (through its cp1250 byte).
SymbolSet SymbolCharSetOf(char32_t ch);
inline bool IsSymbolChar(char32_t ch) { return SymbolCharSetOf(ch) != SymbolSet::None; }

// The byte drawn for a symbol code: the Symbol-font letter for the Greek
// set ('l' for 130, byte 163 for 253), the small letter or digit for the
// others ('R' for 142, '2' for 178); a blank for any other code.
unsigned char SymbolFontChar(unsigned char code);
// The character a symbol code shows ('λ' for 130, '≤' for 253, '2' for 178);
// a blank for any other code.
char32_t SymbolGlyph(unsigned char code);

// The smallest 1-based character position of a symbol character in the
// text; length + 1 when there is none.
std::size_t FirstSymbolCharPos(std::string_view text);
// True when FirstSymbolCharPos lies within the text.
bool HoldsSymbolChar(std::string_view text);

// A static text split for drawing: plain runs between the symbols, and each
// symbol on its own (Code is its cp1250 byte; Text its UTF-8 character).
struct SymbolTextRun {
  std::string Text;
  SymbolSet Set = SymbolSet::None;
  unsigned char Code = 0;

  friend bool operator==(const SymbolTextRun&, const SymbolTextRun&) = default;
};
std::vector<SymbolTextRun> SplitSymbolText(std::string_view text);

// The text of a caption, item or dialog title as the template gives it:
// "Text" becomes empty; a text holding a symbol character loses every "&";
// "OK", "Zamknij" and "Anuluj" (any letter case) become "&OK", "&ZAMKNIJ"
// and "&Anuluj".
std::string TemplateText(std::string_view title);

// Extra-style bits that make a static text draw itself.
inline constexpr std::uint32_t kStaticKitDrawn = 13;
// True when a static text with this text and extra style is drawn as a
// standard static (wrapped, "&" underlining): longer than 30 characters,
// or holding "&" or a line feed, and none of the bits 0xD in the extra style.
bool SystemDrawsStaticText(std::string_view text, std::uint32_t extraStyle);

// The character after the first single "&" ("&&" stands for an "&"); 0
// when the caption has none.
char32_t MnemonicChar(std::string_view caption);
// True when the caption's mnemonic equals `key`, letter case ignored.
bool MatchesMnemonic(std::string_view caption, char32_t key);

// ---- Template items and kit controls ----

// Item style bits the builder looks at.
inline constexpr std::uint32_t kWsVisible = 0x10000000;
inline constexpr std::uint32_t kWsBorder = 0x00800000;
inline constexpr std::uint32_t kWsGroup = 0x00020000;
inline constexpr std::uint32_t kEsMultiLine = 0x0004;
inline constexpr std::uint32_t kEsWantReturn = 0x1000;
inline constexpr std::uint32_t kLbsNotify = 0x0001;
inline constexpr std::uint32_t kLbsMultipleSel = 0x0008;
inline constexpr std::uint32_t kLbsOwnerDrawFixed = 0x0010;
inline constexpr std::uint32_t kLbsUseTabStops = 0x0080;
inline constexpr std::uint32_t kCbsOwnerDrawFixed = 0x0010;

// Static texts are at least this many dialog units high.
inline constexpr int kStaticMinHeight = 9;

enum class KitControlKind : std::uint8_t {
  None,  // not a kit control (or the item creates nothing)
  StaticText,
  Edit,
  ComboBox,
  ListBox,
  GroupBox,  // "BorShade" with visual themes
  Bevel,     // "BorShade" without them (plus a caption static)
  Panel,
  RadioButton,
  CheckBox,
  Button,
  BitButton,
  Image,
};

enum class KitAlignment : std::uint8_t { Left, Center, Right };

// The kit control a template item becomes, as plain data.
struct KitItemPlan {
  int Rule = 0;  // 1..14, the first matching rule; 0 when none matches
  KitControlKind Kind = KitControlKind::None;
  int Tag = 0;       // the item id (-1 for 65535)
  std::string Name;  // "ID_<id>" for positive ids, else empty
  std::string BevelName;  // a bevel's own name, "ID_<id>_bv"; Name is its caption's
  std::string Text;  // TemplateText of the title, where the rule takes a text
  std::string Hint;  // the template's face name, where the rule sets it
  KitAlignment Alignment = KitAlignment::Left;
  bool Visible = true;
  bool Border = false;
  bool TabStop = false;
  bool MultiSelect = false;
  bool Default = false;
  bool Cancel = false;  // answers Escape
  std::uint32_t ExtraStyle = 0;
  int MinHeight = 0;  // dialog units
  int Bitmap = 0;     // picture resource number (id + 1000); 0 for none
};

// Picks the kit control by the first matching class rule (class names
// compared exactly, letter case included). `themesActive` decides between
// group box and bevel for "BorShade".
KitItemPlan PlanKitItem(const platform::DialogItem& item, std::string_view faceName, bool themesActive);

struct PixelRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The item's rectangle in pixels (height at least the plan's MinHeight).
PixelRect ItemRectPixels(const platform::DialogItem& item, const KitItemPlan& plan, int pixelsPerInch, int fontSize);
// The bevel of a "BorShade" without themes: 2 pixels wider (higher) than
// the item when its width (height) is above 5 dialog units.
PixelRect BevelRectPixels(const platform::DialogItem& item, int pixelsPerInch, int fontSize);
// A bevel of this height in dialog units is a frame; lower ones a top line.
inline bool BevelIsFrame(const platform::DialogItem& item) { return item.Cy >= 10; }
// Where the bevel's caption starts: 4 and 2 pixels inside its corner.
PixelRect BevelCaptionOrigin(const platform::DialogItem& item, int pixelsPerInch, int fontSize);
// An "Image": 2 pixels lower, 1.15 times as wide plus 8 and as high plus 4
// (rounded half to even).
PixelRect EnlargedImageRect(PixelRect rect);

// The name of the k-th image of an item: "ID_<id>_<k>".
std::string ImageName(int id, int k);

// ---- Radio groups ----

// The controls to uncheck when the radio button at `index` is checked: the
// kit radio buttons directly before and after it, going outwards until a
// control of another kind.
std::vector<std::size_t> RadioNeighbours(std::span<const KitControlKind> controls, std::size_t index);

// ---- Alt keys ----

struct AltKeyControl {
  KitControlKind Kind = KitControlKind::None;
  std::string Caption;
  bool Visible = true;
  bool Enabled = true;
};

enum class AltKeyAction : std::uint8_t {
  None,
  Command,           // a button: post its command
  ToggleAndCommand,  // a check box: toggle it, then post its command
  Focus,             // a static text or group box: focus Index
  Nothing,           // a static text or group box with nothing to focus
};

struct AltKeyTarget {
  AltKeyAction Action = AltKeyAction::None;
  std::size_t Index = 0;  // the control acted on, or the one to focus

  bool Handled() const { return Action != AltKeyAction::None; }
  friend bool operator==(const AltKeyTarget&, const AltKeyTarget&) = default;
};

// The first visible, enabled button, check box, static text or group box
// whose mnemonic is `key`. For a static text or group box, the next window
// (bevels and images are none) that is neither of those and is visible; it
// gets the focus only when it is enabled. A matching static text or group
// box handles the key even when there is nothing to focus.
AltKeyTarget ChooseAltKeyTarget(std::span<const AltKeyControl> controls, char32_t key);

}  // namespace framecalc::kernel
