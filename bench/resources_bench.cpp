// Start-up cost of reading a program's resource scripts: a large script with
// the kinds of blocks the suite writes (string tables, dialogs, palettes, menus).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/resources.h"

namespace {

// Ids and names are derived from the block number b, so that no two blocks define the same
// resource of one kind. The dialogs run from 1000 to 1000 + blocks - 1.
std::string LargeScript(int blocks) {
  std::string s = "// generated\n#define IDC_FIRST 100\n";
  for (int b = 0; b < blocks; ++b) {
    s += "STRINGTABLE\nBEGIN\n";
    // String ids continue across blocks: block 0 takes 0 to 19, block 1 takes 20 to 39. Each text
    // also carries non-ASCII letters, a doubled quote and a backslash-n escape.
    for (int i = 0; i < 20; ++i)
      s += "  " + std::to_string(b * 20 + i) + ", \"Tekst numer " + std::to_string(i) +
           " ze znakami ąęłńóśźż \"\"\\n\"\n";
    s += "END\n\n";
    s += std::to_string(1000 + b) +
         " DIALOG 10, 10, 220, 140\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION \"Okno dialogowe\"\nFONT 8, \"MS Sans Serif\"\nBEGIN\n";
    for (int i = 0; i < 15; ++i) {
      const std::string y = std::to_string(6 + i * 12);
      s += "  LTEXT \"Etykieta:\", -1, 5, " + y + ", 50, 8\n";
      // The id is written as a sum over the macro defined at the top of the script, so reading it
      // takes macro lookup and arithmetic, not just a number.
      s += "  EDITTEXT IDC_FIRST + " + std::to_string(i) + ", 60, " + y + ", 60, 12, ES_AUTOHSCROLL | NOT WS_BORDER\n";
      s += "  CONTROL \"x\", " + std::to_string(200 + i) + ", \"BorCheck\", BS_AUTOCHECKBOX | WS_TABSTOP, 130, " + y +
           ", 60, 10\n";
    }
    s += "  DEFPUSHBUTTON \"OK\", IDOK, 40, 190, 50, 14\n  PUSHBUTTON \"Anuluj\", IDCANCEL, 100, 190, 50, 14\nEND\n\n";
    s += "TOOLBAR_" + std::to_string(b) + " TOOLBARDATA\nBEGIN\n";
    for (int i = 0; i < 20; ++i)
      s += "  " + std::to_string(500 + i) + ", " + std::to_string(10000 + i) + ", 0x0001, 470\n";
    s += "END\n\n";
    s += "MENU_" + std::to_string(b) + " MENU\nBEGIN\n  POPUP \"Plik\"\n  BEGIN\n";
    for (int i = 0; i < 10; ++i)
      s += "    MENUITEM \"Polecenie &" + std::to_string(i) + "\", " + std::to_string(100 + i) + "\n";
    s += "    MENUITEM SEPARATOR\n  END\nEND\n\n";
    s += std::to_string(500 + b) + " BITMAP \"bitmaps/b" + std::to_string(b) + ".png\"\n\n";
  }
  return s;
}

void BM_AddLargeScript(benchmark::State& state) {
  const std::string script = LargeScript(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A new set for each iteration makes every pass start empty instead of adding the same ids
    // again; its construction and destruction are timed too.
    platform::ResourceSet set;
    set.AddScript("bench.rc", script);
    // Dialog 1000 belongs to block 0, so it is in the script for any block count of at least one.
    benchmark::DoNotOptimize(set.Dialog(1000));
  }
  // A rate in bytes lets the 10-block and 200-block runs be compared directly, showing whether the
  // cost grows faster than the script.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(script.size()));
}
BENCHMARK(BM_AddLargeScript)->Arg(10)->Arg(200);

}  // namespace
