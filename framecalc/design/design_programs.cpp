/*
 * Describes the design programs in one table and builds the texts exchanged with them. A caller
 * looks up a program, forms its service and topic names from the main window's number, then sends
 * a command text whose last field is the task name. For the steel report it also packs the request
 * into a fixed binary layout and cuts the returned body out of the file's bytes. Nothing here
 * keeps state or talks to a program itself.
 */
#include "framecalc/design/design_programs.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "designprotocol/design_items.h"

namespace framecalc::design {

using namespace designprotocol;

namespace {

using enum TDesignProgramId;

// The rows must stand in the order of TDesignProgramId, because DesignProgram uses the id as the
// index. Each row numbers either its service or its topic, not both.
constexpr std::array<TDesignProgram, 8> kDesignPrograms{{
    {kJointdes, "jointdes", "jointdes_", true, "jointdes", false, true, true, false},
    {kSteeldes, "steeldes", "steeldes_", true, "steeldes", false, true, false, true},
    {kConcdes, "concdes", "KV_Zelbet_", true, "concdes", false, true, false, false},
    {kConcdesOld, "concdesold", "KV_Zelbet_", true, "concdesold", false, true, false, false},
    {kTimbdesOld, "timbdesold", "timbdes_", true, "timbdesold", false, true, false, true},
    {kTimbdes, "timbdes", "TIMBDES", false, "TIMBDESServer", true, false, false, true},
    {kCellbeam, "cellbeam", "CELLBEAM", false, "CELLBEAMServer", true, false, false, false},
    {kWavebeam, "wavebeam", "WAVEBEAM", false, "WAVEBEAMServer", true, false, false, false},
}};

std::string DesignPositionText(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", x);
  return buffer;
}

}  // namespace

const TDesignProgram& DesignProgram(TDesignProgramId id) { return kDesignPrograms[static_cast<std::size_t>(id)]; }

std::span<const TDesignProgram> DesignPrograms() { return kDesignPrograms; }

// With window 1234, steeldes gives "steeldes_1234", while timbdes stays "TIMBDES" and carries the
// number in its topic, "TIMBDESServer1234".
std::string ServiceName(const TDesignProgram& program, std::uint32_t mainWindow) {
  std::string s(program.Service);
  if (program.ServiceNumbered) s += std::to_string(mainWindow);
  return s;
}

std::string TopicName(const TDesignProgram& program, std::uint32_t mainWindow) {
  std::string s(program.Topic);
  if (program.TopicNumbered) s += std::to_string(mainWindow);
  return s;
}

// For bar 7 of length 5 in window 1234 and task "rama", the command word is followed by "7 -1 1
// 2.500 1234 1234 rama". A node program gets "7 1234 1234 rama", and barLength is ignored.
std::string DesignCommand(const TDesignProgram& program, int element, double barLength, std::uint32_t mainWindow,
                          std::string_view task) {
  const std::string h = std::to_string(mainWindow);
  std::string s(kCommandDesign);
  s += ' ' + std::to_string(element);
  if (!program.OnNodes) s += " -1 1 " + DesignPositionText(barLength / 2);
  s += ' ' + h + ' ' + h + ' ';
  s += task;
  return s;
}

// Takes no program, so the caller has to check the Utilisation flag before sending this.
std::string UtilisationCommand(int bar, bool combinations, std::uint32_t mainWindow, std::string_view task) {
  const std::string h = std::to_string(mainWindow);
  std::string s(combinations ? kCommandUtilisationCombinations : kCommandUtilisation);
  s += ' ' + std::to_string(bar) + ' ' + h + ' ' + h + ' ';
  s += task;
  return s;
}

std::string PrintRangeCommand(std::uint32_t mainWindow, std::uint32_t owner, std::string_view task) {
  std::string s(kCommandPrintRange);
  s += ' ' + std::to_string(mainWindow) + ' ' + std::to_string(owner) + ' ';
  s += task;
  return s;
}

std::string PrintCommand(std::uint32_t mainWindow, std::uint32_t owner, std::string_view task) {
  std::string s(kCommandPrint);
  s += ' ' + std::to_string(mainWindow) + ' ' + std::to_string(owner) + ' ';
  s += task;
  return s;
}

namespace {

// Lowest byte first: 300 becomes 2C 01 00 00. Going through the unsigned type keeps the bit
// pattern of negative values, so -1 gives four FF bytes.
void PutInt32(std::string& b, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b += static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Takes capacity + 1 bytes whatever the text: "Rama" with capacity 100 is the byte 4, four
// characters and 96 zeros. The capacity may not exceed 255, the most a length byte can hold.
void PutShortString(std::string& b, const std::string& s, std::size_t capacity) {
  const std::size_t n = std::min(s.size(), capacity);
  b += static_cast<char>(n);
  b += s.substr(0, n);
  b.append(capacity - n, '\0');
}

}  // namespace

// Fields are found by position, so their order and sizes must not change. The part before the font
// is 4 + 4 + 4 + 1 + 101 + 256 = 370 bytes; only the font field varies in length.
std::string SteelReportRequestBytes(const SteelReportRequest& request) {
  std::string b;
  PutInt32(b, request.BarCount);
  PutInt32(b, 0);
  PutInt32(b, request.Language);
  b += static_cast<char>(request.Variant);
  PutShortString(b, request.Header1, 100);
  PutShortString(b, request.Header2, 255);
  if (request.BodyFont.empty()) {
    PutInt32(b, 0);
  } else {
    // The stored length includes the closing zero, so a font text of 5 characters is announced as
    // 6. An empty one is a bare 0 with no bytes after it.
    PutInt32(b, static_cast<std::int32_t>(request.BodyFont.size() + 1));
    b += request.BodyFont;
    b += '\0';
  }
  return b;
}

std::string SteelReportBody(std::string_view fileBytes) {
  // Without a zero byte find returns npos, and substr then keeps the whole input.
  return std::string(fileBytes.substr(0, fileBytes.find('\0')));
}

}  // namespace framecalc::design
