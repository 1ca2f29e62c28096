/*
 * Keeps one process-wide font record behind Current() and works out its start value in layers: the
 * screen-width default first, then whichever stored values pass their checks. Until InitDialogFont
 * or SetDialogFont replaces the record, the getters give the start font.
 */
#include "framecalc/kernel/dialog_font.h"

namespace framecalc::kernel {
namespace {

// Until the program sets its own.
DialogFontSpec StartFont() { return {kMsSansSerif, 9}; }

DialogFontSpec& Current() {
  static DialogFontSpec font = StartFont();
  return font;
}

}  // namespace

// The reference leads into the shared record, so a later set, reset or init changes the text
// behind it.
const std::string& DialogFontName() { return Current().Name; }
int DialogFontSize() { return Current().Size; }

void SetDialogFont(std::string_view name, int size) { Current() = {std::string(name), size}; }
void ResetDialogFont() { Current() = StartFont(); }

DialogFontSpec DefaultDialogFont(int screenWidth, const DialogFontSpec& iconTitleFont) {
  if (screenWidth < 1301) return {kMsSansSerif, 9};
  return iconTitleFont;
}

DialogFontSpec StartupDialogFont(int screenWidth, const DialogFontSpec& iconTitleFont,
                                 const platform::SettingsReader& store) {
  DialogFontSpec font = DefaultDialogFont(screenWidth, iconTitleFont);
  // Name and size are judged apart: an empty name with a stored size of 12 gives the default face
  // at 12 points.
  if (auto name = store.ReadString(kDialogFontKey, kDialogFontNameValue); name && !name->empty()) {
    font.Name = *name;
  }
  if (auto size = store.ReadInt(kDialogFontKey, kDialogFontSizeValue); size && *size > 0) font.Size = *size;
  return font;
}

void InitDialogFont(int screenWidth, const DialogFontSpec& iconTitleFont, const platform::SettingsReader& store) {
  Current() = StartupDialogFont(screenWidth, iconTitleFont, store);
}

}  // namespace framecalc::kernel
