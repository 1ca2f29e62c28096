#pragma once
// What the task file's writer and reader share beyond task_file.h: the
// version thresholds of the older layouts, the group-name delimiter and the
// code page at the file's edge.
#include <cstdint>
#include <string>
#include <string_view>

#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/text_cursor.h"
#include "platform/core/cp1250.h"

namespace framecalc::model {

inline constexpr std::uint16_t kVersionGroupKinds = 250;
inline constexpr std::uint16_t kVersionScales = 251;
inline constexpr std::uint16_t kVersionHeader = 330;
inline constexpr std::uint16_t kVersionShortHeader = 900;
inline constexpr std::uint16_t kVersionLoadOption = 520;
inline constexpr std::uint16_t kVersionScheduleLink = 701;
inline constexpr std::uint16_t kVersionScheduleIds = 901;
inline constexpr std::uint16_t kVersionPrintScale = 2567;

inline constexpr char kGroupNameDelimiter = '\xAF';  // "Ż" in code page 1250

inline std::string Cp(std::string_view utf8) { return platform::Utf8ToCp1250(utf8); }
inline std::string Utf8(std::string_view cp1250) { return platform::Cp1250ToUtf8(cp1250); }
// Without its first character (the blank after a line's colon).
inline std::string_view DropFirstChar(std::string_view s) { return s.empty() ? s : s.substr(1); }

// The numbers of the version line after its ':' ("2569" or "10 9"), each
// within its field of the 16-bit version; the rest of the line is read.
std::uint16_t ReadVersionNumbers(kernel::TextCursor& in);

// A string-table text in the file's code page.
inline std::string FileText(std::uint16_t n) { return Cp(kernel::ResText(n)); }

}  // namespace framecalc::model
