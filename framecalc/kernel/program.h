#pragma once
// Process-wide facts about the running program, set at start-up.
#include <cstdint>
#include <string>

namespace framecalc::kernel {

// File version 10.9 of every program of the suite, as major * 256 + minor.
inline constexpr std::uint16_t kProgramVersionMajor = 10;
inline constexpr std::uint16_t kProgramVersionMinor = 9;
inline constexpr std::uint16_t kProgramVersionWord = kProgramVersionMajor * 256 + kProgramVersionMinor;  // 2569
// Release and build of the version text "10.9.<release>.<build>".
inline constexpr std::uint16_t kProgramVersionRelease = 0;
inline constexpr std::uint16_t kProgramVersionBuild = 0;

struct ProgramState {
  std::uint16_t ProgramVersion = kProgramVersionWord;
  // The program file's folder with a trailing '/'; also the suite's data folder.
  std::string ProgramFolder;
  // Caption of every message box.
  std::string ApplicationTitle = "Framecalc";
};

ProgramState& Program();

}  // namespace framecalc::kernel
