#pragma once
// The program's resources, read from resource scripts (*.rc) in the
// Windows resource-script syntax: string tables, dialog templates, menus,
// tool-bar data and references to bitmap, icon and cursor files.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A malformed script or a conflict between scripts: "<script>:<line>: <what>".
struct ResourceScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ResourceSet {
 public:
  // The running program's resources (every script it carries).
  static ResourceSet& Program();

  // Parses one script and adds what it defines. Throws ResourceScriptError
  // on a syntax error, or when a string number already has another text.
  void AddScript(std::string_view scriptName, std::string_view text);
  void Clear();

  std::optional<std::string> String(std::uint16_t id) const;
};

}  // namespace platform
