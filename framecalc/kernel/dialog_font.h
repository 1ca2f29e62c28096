#pragma once
// The dialog font of the designed forms and the resource-built dialogs: a
// face name and a size in points, chosen once at start from the screen
// width, the system's icon-title font and the font the user stored in the
// options; a change takes effect at the next start.
#include <string>
#include <string_view>

#include "platform/core/settings_store.h"

namespace framecalc::kernel {

inline constexpr const char* kMsSansSerif = "MS Sans Serif";
// Where the options keep the user's dialog font.
inline constexpr const char* kDialogFontKey = "\\software\\Orvane\\Framecalc\\Parametry";
inline constexpr const char* kDialogFontNameValue = "Czcionka - nazwa";
inline constexpr const char* kDialogFontSizeValue = "Czcionka - wielkosc";

struct DialogFontSpec {
  std::string Name;
  int Size = 0;  // points

  friend bool operator==(const DialogFontSpec&, const DialogFontSpec&) = default;
};

// The process-wide dialog font ("MS Sans Serif", 9 until InitDialogFont).
const std::string& DialogFontName();
int DialogFontSize();
void SetDialogFont(std::string_view name, int size);
// Back to the font a program starts with (for tests).
void ResetDialogFont();

// The default: "MS Sans Serif", 9 on screens narrower than 1301 pixels,
// else the system's icon-title font.
DialogFontSpec DefaultDialogFont(int screenWidth, const DialogFontSpec& iconTitleFont);
// The default with the stored "Czcionka - nazwa" and "Czcionka - wielkosc"
// put in where present. A stored value of the wrong type, an empty name or
// a size below 1 is ignored.
DialogFontSpec StartupDialogFont(int screenWidth, const DialogFontSpec& iconTitleFont,
                                 const platform::SettingsReader& store);
// Sets the process-wide font to StartupDialogFont (the program's start).
void InitDialogFont(int screenWidth, const DialogFontSpec& iconTitleFont,
                    const platform::SettingsReader& store = platform::SettingsStore::User());

}  // namespace framecalc::kernel
