#pragma once
// The kernel library (framecalc/kernel): what every program of the suite
// shares beneath its subsystems. Entry points: the program's facts here and
// its options in parametry2d.h; texts by number and message boxes
// (resource_text.h, message_box.h); numbers as text (float_text.h,
// numeric_edit_logic.h); the world-to-device mapping (world_mapping.h);
// reading text files (text_cursor.h); the logic of the kit's dialogs
// (res_dialog_logic.h, std_dialogs_logic.h, validators.h); the reset of its
// process state for tests (kernel_state.h). Its Qt side is kernel/ui.
//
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
