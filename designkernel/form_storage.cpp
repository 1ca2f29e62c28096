/*
 * Saves chosen properties of a form to a settings store and puts them back later. Both directions
 * walk the same list of lines: a line is parsed into a component and a property to address the
 * form, while the whole line names the stored value. The screen metrics are written beside the
 * values and compared before anything is restored, so a different screen leaves the form
 * untouched.
 */
#include "designkernel/form_storage.h"

namespace designkernel {

// Cuts at the first point, then at the first blank after it: "Grid.Width 100" gives component
// "Grid" and property "Width", and "Left" gives an empty component.
TPropsPath ParsePropsLine(std::string_view line) {
  TPropsPath path;
  std::string_view property = line;
  if (const std::size_t point = line.find('.'); point != std::string_view::npos) {
    path.Component = std::string(line.substr(0, point));
    property = line.substr(point + 1);
  }
  if (const std::size_t blank = property.find(' '); blank != std::string_view::npos)
    property = property.substr(0, blank);
  path.Property = std::string(property);
  return path;
}

std::string FormStorageKey(std::string_view application, std::string_view form) {
  std::string key = "\\Software\\Orvane\\";
  key += application;
  key += '\\';
  key += form;
  return key;
}

void SaveFormProps(platform::SettingsStore& store, const std::string& key, const std::vector<std::string>& props,
                   const TScreenMetrics& screen, const TFormProperties& form) {
  store.Update([&](platform::SettingsEditor& edit) {
    edit.CreateKey(key);
    edit.WriteInt(key, kValuePixelsPerInch, screen.PixelsPerInch);
    edit.WriteInt(key, kValueScreenWidth, screen.Width);
    edit.WriteInt(key, kValueScreenHeight, screen.Height);
    for (const std::string& line : props) {
      const TPropsPath path = ParsePropsLine(line);
      // The kind is asked first, so IntValue and TextValue are called only for a property the form
      // reports as kept.
      const std::optional<TStoredKind> kind = form.KindOf(path);
      if (!kind) continue;
      if (*kind == TStoredKind::kInteger)
        edit.WriteInt(key, line, form.IntValue(path));
      else
        edit.WriteString(key, line, form.TextValue(path));
    }
  });
}

bool LoadFormProps(platform::SettingsStore& store, const std::string& key, const std::vector<std::string>& props,
                   const TScreenMetrics& screen, TFormProperties& form) {
  // The key is made when missing, as opening it does; a store that cannot
  // be written still gives what it holds.
  try {
    store.CreateKey(key);
  } catch (const platform::SettingsError&) {
  }
  // A missing metric reads as -1, which no real screen has, so a key that was just created fails
  // the comparison below.
  const TScreenMetrics saved{store.ReadInt(key, kValuePixelsPerInch).value_or(-1),
                             store.ReadInt(key, kValueScreenWidth).value_or(-1),
                             store.ReadInt(key, kValueScreenHeight).value_or(-1)};
  if (saved != screen) return false;
  for (const std::string& line : props) {
    // A property without a stored value keeps what the form already has.
    if (!store.ValueExists(key, line)) continue;
    const TPropsPath path = ParsePropsLine(line);
    const std::optional<TStoredKind> kind = form.KindOf(path);
    if (!kind) continue;
    switch (*kind) {
      case TStoredKind::kInteger:
        form.SetInt(path, store.ReadInt(key, line).value_or(-1));
        break;
      case TStoredKind::kEnumeration:
        // Enumerations are stored by name. The fallback is a name too, and SetEnum leaves the
        // property alone when its type has no such value.
        form.SetEnum(path, store.ReadString(key, line).value_or("False"));
        break;
      case TStoredKind::kString:
        form.SetString(path, store.ReadString(key, line).value_or(""));
        break;
    }
  }
  return true;
}

}  // namespace designkernel
