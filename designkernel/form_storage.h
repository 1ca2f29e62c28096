#pragma once
// The placement and sizes a form keeps between runs: the listed properties
// of the form and of its components, stored in the settings store under
// "\Software\Orvane\<application>\<form>" with the screen they were saved
// on, and restored only on a screen of the same density and size. The form
// side (finding a property by its path, reading and setting it) is given
// by the caller; designkernel/ui/reg_storage.h gives it for Qt forms.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/settings_store.h"

namespace designkernel {

struct TScreenMetrics {
  std::int32_t PixelsPerInch = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  friend bool operator==(const TScreenMetrics&, const TScreenMetrics&) = default;
};

inline constexpr const char* kValuePixelsPerInch = "PixelsPerInch";
inline constexpr const char* kValueScreenWidth = "ScreenWidth";
inline constexpr const char* kValueScreenHeight = "ScreenHeight";

// A line of the property list: a component of the form (empty: the form
// itself) and the property's name, which ends at the line's first blank.
// The value is always named by the whole line.
struct TPropsPath {
  std::string Component;
  std::string Property;
};
TPropsPath ParsePropsLine(std::string_view line);

// The kinds of property kept; any other is skipped.
enum class TStoredKind { kInteger, kEnumeration, kString };

class TFormProperties {
 public:
  virtual ~TFormProperties() = default;
  // Nothing when the component or the property is missing, or of a kind
  // not kept.
  [[nodiscard]] virtual std::optional<TStoredKind> KindOf(const TPropsPath& path) const = 0;
  virtual std::int32_t IntValue(const TPropsPath& path) const = 0;
  // An enumeration's value name, or a string.
  virtual std::string TextValue(const TPropsPath& path) const = 0;
  virtual void SetInt(const TPropsPath& path, std::int32_t value) = 0;
  // The value whose name equals `name` without regard to case; no match
  // leaves the property as it is.
  virtual void SetEnum(const TPropsPath& path, std::string_view name) = 0;
  virtual void SetString(const TPropsPath& path, std::string_view value) = 0;
};

// "\Software\Orvane\" + application + "\" + form.
std::string FormStorageKey(std::string_view application, std::string_view form);

// Writes the screen and every listed property that exists, under one lock.
void SaveFormProps(platform::SettingsStore& store, const std::string& key, const std::vector<std::string>& props,
                   const TScreenMetrics& screen, const TFormProperties& form);
// Restores the listed properties that have a value, when the stored screen
// equals `screen`; false (nothing restored) when it differs.
bool LoadFormProps(platform::SettingsStore& store, const std::string& key, const std::vector<std::string>& props,
                   const TScreenMetrics& screen, TFormProperties& form);

}  // namespace designkernel
