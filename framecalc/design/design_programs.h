#pragma once
// The design programs framecalc starts, how to reach each one and the
// command texts framecalc sends them. Numbers are written in decimal, a
// position on the bar with three decimals; the task name is the last field
// and may hold blanks.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace framecalc::design {

enum class TDesignProgramId { kJointdes, kSteeldes, kConcdes, kConcdesOld, kTimbdesOld, kTimbdes, kCellbeam, kWavebeam };

struct TDesignProgram {
  TDesignProgramId Id;
  std::string_view Name;       // the program file's name, also the name in text 398
  std::string_view Service;    // + the main window number unless ServiceNumbered is false
  bool ServiceNumbered;
  std::string_view Topic;      // + the main window number when TopicNumbered
  bool TopicNumbered;
  bool SendsEnd;               // "Zakoncz" on close (the second generation ends with the conversation)
  bool OnNodes;                // designs nodes, not bars
  bool Utilisation;            // answers "Wykorzystanie" and "WykorzKomb"
};

const TDesignProgram& DesignProgram(TDesignProgramId id);
std::span<const TDesignProgram> DesignPrograms();

std::string ServiceName(const TDesignProgram& program, std::uint32_t mainWindow);
std::string TopicName(const TDesignProgram& program, std::uint32_t mainWindow);

// "Wymiaruj <node> <h> <h> <task>" (a node program) or
// "Wymiaruj <bar> -1 1 <x> <h> <h> <task>" with x = half the bar's length:
// what a double click on an element sends.
std::string DesignCommand(const TDesignProgram& program, int element, double barLength, std::uint32_t mainWindow,
                          std::string_view task);
// "Wykorzystanie <bar> <h> <h> <task>" or "WykorzKomb ..." (combinations).
std::string UtilisationCommand(int bar, bool combinations, std::uint32_t mainWindow, std::string_view task);
// "Zakres wydruku <h> <owner window> <task>".
std::string PrintRangeCommand(std::uint32_t mainWindow, std::uint32_t owner, std::string_view task);
// "Drukuj <main window> <owner> <task>": the steel chapters into "DaneDoWydr.dat".
std::string PrintCommand(std::uint32_t mainWindow, std::uint32_t owner, std::string_view task);

// What framecalc leaves in "DaneDoWydr.dat" for steeldes's "Drukuj":
// the bar count, the report language, the variant (nonzero: governing
// combinations), the two headers (Windows-1250, cut to 100 and 255) and
// the body font's control word.
struct SteelReportRequest {
  std::int32_t BarCount = 0;
  std::int32_t Language = 0;
  std::uint8_t Variant = 0;
  std::string Header1;
  std::string Header2;
  std::string BodyFont;
};
std::string SteelReportRequestBytes(const SteelReportRequest& request);
// The report body steeldes wrote back: the bytes before the first zero byte.
std::string SteelReportBody(std::string_view fileBytes);

}  // namespace framecalc::design
