#pragma once
// The execute commands of concdes's service "KV_Zelbet_<n>":
// "Wymiaruj <bar> <panel> <sign> <x> <n> <hwnd> <task>" (one design) and
// "Zakoncz" (end the program). Read without side effects, so the service
// only acts on what it recognised.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rcdesign {

enum class ZelbetCommandKind {
  kUnknown,  // not processed: the service answers 0
  kDesign,
  kEnd,      // exactly "Zakoncz"
};

struct ZelbetCommand {
  ZelbetCommandKind Kind = ZelbetCommandKind::kUnknown;
  std::int32_t Bar = 0;
  int Panel = -1;      // above 0: the panel the dialog opens on
  int Sign = 1;        // orientation of the member view
  double X = 0;        // m, the design cursor along the bar
  std::uint32_t Instance = 0;
  std::uint32_t HostWindow = 0;
  std::string Task;    // the rest of the text, blanks kept
};

// The first token must be "Wymiaruj" itself; the seven fields follow,
// separated by single blanks. The bar is a real (rounded half to even), x a
// real with a decimal point or comma, n and hwnd 64-bit integers of which
// the low 32 bits are kept. A design command that lacks a field or whose
// numbers do not read is Unknown.
ZelbetCommand ParseZelbetCommand(std::string_view text);

// A 64-bit decimal integer (optional sign), its low 32 bits; nothing for
// any other text.
std::optional<std::uint32_t> ParseLow32(std::string_view text);

}  // namespace rcdesign
