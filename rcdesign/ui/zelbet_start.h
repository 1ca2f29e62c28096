#pragma once
// The first steps of concdes and concdesold: the shell's start with the
// program's own title and application name and its command line (two
// decimal numbers read as 64-bit integers, their low 32 bits kept), and the
// empty model tables with the material library that either program's
// start-up data begins with.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "designshell/ui/shell_start.h"

namespace rcdesign {

// Sets the program folder, title, message boxes and resources, then reads
// the versions and the command line: its title and application name, and its
// own version word when it has one instead of the one read from the program
// folder.
designshell::TShellStart StartZelbetShell(const std::vector<std::string>& arguments, const char* title,
                                          const char* applicationName,
                                          std::optional<std::uint16_t> ownVersion = std::nullopt);
// Fewer than two arguments: the box of text 121, exit code 1. A number
// that does not read: its box, exit code 1.
designshell::TShellStart CheckZelbetArguments(const std::string& programFolder,
                                              const std::vector<std::string>& arguments,
                                              std::optional<std::uint16_t> ownVersion = std::nullopt);

// The material library of the working folder: the start of either
// program's start-up data.
void LoadRcMaterials();

}  // namespace rcdesign
