#pragma once
// INI files as the suite writes them (code page 1250, CR LF), read and
// written with the rules of the system's private-profile functions: section
// and key names compare without regard to letter case, values lose the
// blanks around them and one pair of enclosing quotes, and writing creates
// the file, the section or the key as needed and leaves every other line
// as it stands. Texts in and out are UTF-8.
//
// The project record "projekt.ini" of a project folder is such a file.
#include <filesystem>
#include <string>
#include <string_view>

namespace framecalc::kernel {

// The value of `key` in `section`, or `defaultValue` (without its trailing
// blanks) when the file, the section or the key is missing. The first of
// repeated sections and keys counts.
std::string ReadIniString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          const std::filesystem::path& file);

// Sets `key` in `section` to `value` (its leading blanks dropped): replaces
// the first such key in place, or adds it after the section's last entry,
// or adds the section at the end of the file. False when the file cannot be
// written.
[[nodiscard]] bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::filesystem::path& file);

inline constexpr const char* kProjectIniName = "projekt.ini";
inline constexpr const char* kProjectRecordSection = "Metryka";
inline constexpr const char* kProjectDesignerKey = "Projektant";
inline constexpr const char* kProjectTitleKey = "Projekt";
// Characters of each text written to the project record.
inline constexpr std::size_t kProjectRecordTextLength = 40;

struct ProjectRecord {
  std::string Projektant;  // designer
  std::string Projekt;     // project title
  friend bool operator==(const ProjectRecord&, const ProjectRecord&) = default;
};

// The record of the project in `projectFolder`; empty texts when absent.
ProjectRecord ReadProjectRecord(const std::filesystem::path& projectFolder);
// Writes both texts, each cut to kProjectRecordTextLength characters.
[[nodiscard]] bool WriteProjectRecord(const std::filesystem::path& projectFolder, const ProjectRecord& record);

}  // namespace framecalc::kernel
