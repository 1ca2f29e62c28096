#pragma once
// Parser of one resource script. ResourceSet::AddScript uses it and checks
// what it found against the scripts added before.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/resources.h"

namespace platform {

struct ParsedScript {
  template <typename T>
  struct At {
    T Value;
    int Line = 0;
  };
  struct StringEntry {
    std::uint16_t Id = 0;
    std::string Text;
  };
  std::vector<At<StringEntry>> Strings;
  std::vector<At<DialogTemplate>> Dialogs;
  std::vector<At<MenuTemplate>> Menus;
  std::vector<At<ToolBarData>> ToolBars;
  std::vector<ResourceFile> Files;
};

// Throws ResourceScriptError "<scriptName>:<line>: <what>" on malformed input.
ParsedScript ParseResourceScript(std::string_view scriptName, std::string_view text);

}  // namespace platform
