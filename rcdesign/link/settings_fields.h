#pragma once
// Reading one key of the settings into the fields of a program's options:
// a value that is missing, or does not fit its field, keeps what the field
// holds (its default).
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/settings_store.h"

namespace rcdesign {

class SettingsFieldReader {
 public:
  SettingsFieldReader(const platform::SettingsReader& store, std::string_view key) : store_(store), key_(key) {}
  // An integer from 0 to `limit`.
  template <typename T>
  void Int(std::string_view name, T& field, std::int64_t limit) {
    const std::optional<std::int32_t> v = store_.ReadInt(key_, name);
    if (v && *v >= 0 && *v <= limit) field = static_cast<T>(*v);
  }
  // None when the value is missing; the caller keeps its default then.
  [[nodiscard]] std::optional<bool> Bool(std::string_view name) const { return store_.ReadBool(key_, name); }
  void Float(std::string_view name, double& field) {
    if (const std::optional<double> v = store_.ReadFloat(key_, name)) field = *v;
  }

 private:
  const platform::SettingsReader& store_;
  std::string_view key_;
};

}  // namespace rcdesign
