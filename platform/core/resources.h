#pragma once
// The core platform library (platform/core, standard C++ only): what stands
// in for the Windows services below the UI. Entry points: resources here;
// the settings store (settings_store.h); cp1250 text (cp1250.h); binary
// streams over buffers and files (binary_stream.h, file_stream.h); the
// drawing device (dc.h) with its recording and measuring backends; key
// state (key_state.h); platform_state.h resets it for tests.
//
// The program's resources, read from resource scripts (*.rc) in the
// Windows resource-script syntax: string tables, dialog templates, menus,
// tool-bar data and references to bitmap, icon and cursor files.
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A malformed script or a conflict between scripts: "<script>:<line>: <what>".
struct ResourceScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A resource is named by a number (0..65535) or by a text. Texts are kept
// upper-case, so names compare without regard to letter case.
class ResourceName {
 public:
  ResourceName() = default;
  // Throws std::out_of_range outside 0..65535.
  ResourceName(int number);  // implicit: resource functions take a number or a name
  ResourceName(std::string_view text);
  ResourceName(const char* text) : ResourceName(std::string_view(text)) {}
  ResourceName(const std::string& text) : ResourceName(std::string_view(text)) {}

  bool IsNumber() const { return isNumber_; }
  std::uint16_t Number() const { return number_; }
  const std::string& Text() const { return text_; }
  // The number in decimal, or the text.
  std::string ToString() const;

  friend bool operator==(const ResourceName&, const ResourceName&) = default;
  friend std::strong_ordering operator<=>(const ResourceName&, const ResourceName&) = default;

 private:
  bool isNumber_ = true;
  std::uint16_t number_ = 0;
  std::string text_;
};

// Ordinals of the predefined window classes in a dialog template.
inline constexpr std::uint16_t kButtonClass = 0x80;
inline constexpr std::uint16_t kEditClass = 0x81;
inline constexpr std::uint16_t kStaticClass = 0x82;
inline constexpr std::uint16_t kListBoxClass = 0x83;
inline constexpr std::uint16_t kScrollBarClass = 0x84;
inline constexpr std::uint16_t kComboBoxClass = 0x85;

// One control of a dialog template, as a compiled template holds it.
struct DialogItem {
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  std::int16_t X = 0, Y = 0, Cx = 0, Cy = 0;
  // 16 bits taken as signed: 65535 (and -1) read -1.
  int Id = 0;
  // 0x80..0x85 for the predefined classes (written by name in any letter
  // case, or implied by the statement); 0 when ClassName holds the class.
  std::uint16_t ClassOrdinal = 0;
  std::string ClassName;  // as written, letter case kept
  std::string Text;
  // A resource number given in place of the text (ICON items); Text is then empty.
  std::optional<std::uint16_t> TextOrdinal;
  std::uint32_t HelpId = 0;
  std::vector<std::uint8_t> CreationData;

  bool HasClass(std::uint16_t ordinal) const { return ClassOrdinal == ordinal; }
  // Exact comparison, letter case included.
  bool HasClass(std::string_view name) const { return ClassOrdinal == 0 && ClassName == name; }
};

inline constexpr std::uint32_t kDsSetFont = 0x40;

struct DialogTemplate {
  ResourceName Name;
  bool Extended = false;  // DIALOGEX
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  std::int16_t X = 0, Y = 0, Cx = 0, Cy = 0;
  std::uint32_t HelpId = 0;
  std::string Caption;
  std::optional<ResourceName> Menu;
  std::string ClassName;  // the CLASS statement, empty when none
  // The FONT statement; it also sets kDsSetFont in Style.
  std::uint16_t FontSize = 0;
  std::string FontFace;
  std::uint16_t FontWeight = 0;
  bool FontItalic = false;
  std::uint8_t FontCharset = 1;
  std::vector<DialogItem> Items;

  bool HasFont() const { return (Style & kDsSetFont) != 0; }
};

// Option bits of a MENU item (the MF_ values).
inline constexpr std::uint32_t kMenuGrayed = 0x1;
inline constexpr std::uint32_t kMenuInactive = 0x2;
inline constexpr std::uint32_t kMenuChecked = 0x8;
inline constexpr std::uint32_t kMenuBarBreak = 0x20;
inline constexpr std::uint32_t kMenuBreak = 0x40;
inline constexpr std::uint32_t kMenuHelp = 0x4000;

struct MenuItem {
  std::string Text;
  std::uint32_t Id = 0;
  // MENU: the option bits above. MENUEX: the item type (MFT_ values).
  std::uint32_t Flags = 0;
  std::uint32_t State = 0;   // MENUEX only (MFS_ values)
  std::uint32_t HelpId = 0;  // MENUEX pop-ups only
  bool Separator = false;
  bool Popup = false;
  std::vector<MenuItem> Items;  // of a pop-up
};

struct MenuTemplate {
  ResourceName Name;
  bool Extended = false;  // MENUEX
  std::vector<MenuItem> Items;
};

// One entry of a tool palette.
struct ToolBarEntry {
  std::uint16_t Bitmap = 0;   // bitmap resource number; 0 makes a spacer
  std::uint16_t Command = 0;  // command sent; a spacer's size in pixels
  std::uint16_t Kind = 0;     // low byte 1: toggle; high byte 1: down at the start
  std::uint16_t Hint = 0;     // string-table number of the hint

  bool IsSpacer() const { return Bitmap == 0; }
  friend bool operator==(const ToolBarEntry&, const ToolBarEntry&) = default;
};

struct ToolBarData {
  ResourceName Name;
  std::vector<ToolBarEntry> Entries;
};

// The binary "ToolBarData" resource: u16 count, then per entry the bitmap,
// command, kind and hint as u16, little-endian.
std::vector<std::uint8_t> ToolBarDataBytes(const ToolBarData& data);

// A resource kept in a file of its own (BITMAP, ICON, CURSOR or another type
// given as `name TYPE "path"`).
struct ResourceFile {
  std::string Kind;  // upper-case: "BITMAP", "ICON", "CURSOR", ...
  ResourceName Name;
  std::string Script;  // the script that names the file
  int Line = 0;
  std::string Path;  // as written, relative to the script's folder, '/' separated

  // The script's folder joined with Path ("<folder>/<Path>"; Path alone when
  // the script name has no folder).
  std::string ResolvedPath() const;
};

class ResourceSet {
 public:
  // The running program's resources (every script it carries).
  static ResourceSet& Program();

  // Parses one script and adds what it defines; all or nothing. Throws
  // ResourceScriptError on a syntax error, when a string number already has
  // another text, or when a dialog, menu, palette or file resource is defined
  // twice. Adding a script again under the same name with the same text does
  // nothing, so loading a program's scripts twice is harmless.
  void AddScript(std::string_view scriptName, std::string_view text);
  void Clear();

  [[nodiscard]] std::optional<std::string> String(std::uint16_t id) const;
  // Null when there is no such resource. Pointers stay valid until Clear().
  const DialogTemplate* Dialog(const ResourceName& name) const;
  const MenuTemplate* Menu(const ResourceName& name) const;
  const ToolBarData* ToolBar(const ResourceName& name) const;
  // `kind` in any letter case ("BITMAP", "Icon", ...).
  [[nodiscard]] std::optional<ResourceFile> FileReference(std::string_view kind, const ResourceName& name) const;
  std::vector<ResourceFile> FileReferences() const;

 private:
  template <typename T>
  struct Placed {
    T Value;
    std::string Script;
    int Line = 0;
  };
  std::map<std::uint16_t, Placed<std::string>> strings_;
  std::map<ResourceName, Placed<DialogTemplate>> dialogs_;
  std::map<ResourceName, Placed<MenuTemplate>> menus_;
  std::map<ResourceName, Placed<ToolBarData>> toolBars_;
  std::map<std::pair<std::string, ResourceName>, ResourceFile> files_;
  std::map<std::string, std::string, std::less<>> scripts_;  // name -> text
};

}  // namespace platform
