/*
 * Deletes files by wildcard, converts between calendar times and packed 32-bit file dates, and
 * gives the version text of a program file. The three PackDosDateTime overloads form a chain that
 * ends in the one taking plain numbers, which does the range check. Failures are not thrown by the
 * packing and text functions: a bad moment packs to 0, and FileDateToText turns 0 into an empty
 * text.
 */
#include "framecalc/kernel/file_routines.h"

#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

#include "framecalc/kernel/program.h"
#include "platform/core/cp1250.h"

namespace framecalc::kernel {
namespace {

namespace fs = std::filesystem;

std::u32string Decode(std::string_view text) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) out += platform::DecodeUtf8(text, pos);
  return out;
}

// Wildcard match with backtracking over the last '*'.
bool MatchesMask(const std::u32string& name, const std::u32string& mask) {
  std::size_t n = 0, m = 0;
  std::size_t starMask = std::u32string::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == U'?' || mask[m] == name[n])) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == U'*') {
      // Notes where the star stands and first lets it match nothing. On a later mismatch the star
      // takes one more character and matching resumes just after it: for "aab" against "*ab" the
      // star first takes nothing, then "a".
      starMask = m++;
      starName = n;
    } else if (starMask != std::u32string::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == U'*') ++m;
  return m == mask.size();
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool ValidDateTime(int year, int month, int day, int hour, int minute, int second) {
  // The month is tested before DaysInMonth uses it as a table index; the order of the conditions
  // matters.
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 &&
         minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

}  // namespace

void DeleteFilesByMask(const fs::path& pathMask) {
  fs::path folder = pathMask.parent_path();
  if (folder.empty()) folder = ".";
  const std::string maskText = pathMask.filename().string();
  // Taken literally, "*.*" would pass over names without a dot, so it is turned into "*".
  const std::u32string mask = Decode(maskText == "*.*" ? std::string("*") : maskText);
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return;
  // Names are gathered first and deleted afterwards, because whether a running directory iteration
  // notices removals is unspecified.
  std::vector<fs::path> doomed;
  for (const fs::directory_entry& entry : it) {
    std::error_code statusError;
    if (!entry.is_regular_file(statusError) || statusError) continue;
    if (MatchesMask(Decode(entry.path().filename().string()), mask)) doomed.push_back(entry.path());
  }
  for (const fs::path& file : doomed) {
    std::error_code removeError;
    fs::remove(file, removeError);
  }
}

std::uint32_t PackDosDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1980 || year > 2107 || !ValidDateTime(year, month, day, hour, minute, second)) return 0;
  // 15.03.2024 13:45:30 gives 44, 3 and 15, so 0x586F; the time gives 13, 45 and 15, so 0x6DAF. An
  // odd second loses one, as only half of it is stored.
  const auto date = static_cast<std::uint32_t>(((year - 1980) << 9) | (month << 5) | day);
  const auto time = static_cast<std::uint32_t>((hour << 11) | (minute << 5) | (second / 2));
  return (date << 16) | time;
}

std::uint32_t PackDosDateTime(const std::tm& local) {
  return PackDosDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec);
}

std::uint32_t PackDosDateTime(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return 0;
  return PackDosDateTime(local);
}

std::string FileDateToText(std::uint32_t packed) {
  const auto date = static_cast<int>(packed >> 16);
  const auto time = static_cast<int>(packed & 0xFFFF);
  const int year = 1980 + (date >> 9);
  const int month = (date >> 5) & 0x0F;
  const int day = date & 0x1F;
  const int hour = time >> 11;
  const int minute = (time >> 5) & 0x3F;
  const int second = (time & 0x1F) * 2;
  // The fields may hold impossible values, such as month 0 or 15, so they are checked after
  // unpacking.
  if (!ValidDateTime(year, month, day, hour, minute, second)) return {};
  char buf[32];
  if (hour == 0 && minute == 0 && second == 0) {
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", day, month, year);
  } else {
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d", day, month, year, hour, minute);
  }
  return buf;
}

std::string FileVersionText(const fs::path& file) {
  std::error_code ec;
  if (file.empty() || !fs::is_regular_file(file, ec)) return {};
  return std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor) + "." +
         std::to_string(kProgramVersionRelease) + "." + std::to_string(kProgramVersionBuild);
}

}  // namespace framecalc::kernel
