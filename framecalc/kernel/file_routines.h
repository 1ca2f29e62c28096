#pragma once
// File routines: deleting by mask, packed file dates, version texts.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

namespace framecalc::kernel {

// Deletes every ordinary file in the folder part of `pathMask` whose name
// matches the name part ('*' any run of characters, '?' one character,
// "*.*" every file). Files that cannot be deleted are left alone.
void DeleteFilesByMask(const std::filesystem::path& pathMask);

// A packed file date-time: date in the high word (years since 1980 in bits
// 9-15, month 5-8, day 0-4), time in the low word (hours 11-15, minutes
// 5-10, seconds / 2 in 0-4). 0 when the moment lies outside 1980..2107 or
// is no valid date.
std::uint32_t PackDosDateTime(int year, int month, int day, int hour, int minute, int second);
// From broken-down local time (tm_year counts from 1900, tm_mon from 0).
std::uint32_t PackDosDateTime(const std::tm& local);
// A moment, in local time.
std::uint32_t PackDosDateTime(std::chrono::system_clock::time_point when);

// "dd.mm.yyyy hh:mm", the time left out at exactly midnight; empty when the
// value is no valid date.
std::string FileDateToText(std::uint32_t packed);

// "10.9.<release>.<build>" of a program of the suite: every program carries
// the build's version. Empty when the file does not exist.
std::string FileVersionText(const std::filesystem::path& file);

}  // namespace framecalc::kernel
