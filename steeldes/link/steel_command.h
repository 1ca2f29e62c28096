#pragma once
// The execute commands of steeldes's service "steeldes_<n>":
//   "Wymiaruj <bar> <k> <comb> <x> <h1> <h2> <task>"   the design dialog
//   "Wykorzystanie <bar> <h1> <h2> <task>"            utilisation, active loads
//   "WykorzKomb <bar> <h1> <h2> <task>"               utilisation, governing combination
//   "Drukuj <h1> <h2> <task>"                         the calculation report
//   "Zakres wydruku <h1> <h2> <task>"                 the print-range dialog
//   "Zakoncz"                                         the whole text: end the program
// The command word is the first token and must match exactly: a task name
// that holds another command word starts nothing more. Read without side
// effects, so the service acts only on what it recognised.
#include <cstdint>
#include <string>
#include <string_view>

namespace steeldes {

enum class SteelCommandKind {
  kUnknown,  // not processed: the service answers 0
  kDesign,
  kUtilisation,
  kUtilisationCombinations,
  kPrint,
  kPrintRange,
  kEnd,
};

struct SteelCommand {
  SteelCommandKind Kind = SteelCommandKind::kUnknown;
  int Bar = 0;
  int K = -1;      // the check to open at (above 0: the dialog's first page)
  int Comb = 1;    // the combination shown first
  double X = 0;    // m, the point shown first
  std::uint32_t Instance = 0;    // h1
  std::uint32_t HostWindow = 0;  // h2
  std::string Task;              // the rest of the text, blanks kept
};

// bar, k and comb are trimmed, read as reals (a comma is the decimal
// point; a text that is no number reads 0) and rounded; x is read the same
// way and stays a real; h1 and h2 are decimal numbers in 0..4294967295. A
// command lacking a field, or whose h1 or h2 does not read, is Unknown.
SteelCommand ParseSteelCommand(std::string_view text);

}  // namespace steeldes
