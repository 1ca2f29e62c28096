#pragma once
// The result windows' settings for the program's run and what they do with
// the model's active load set: the bar group, the group letters and the
// load-case texts of the panels.
#include <string>

namespace framecalc::results {

// Settings of the result windows for the program's run.
struct ResultWindowSettings {
  int RodzajSily = 0;
  bool WykresGlobalnie = true;
  double MnoznikSkaliSil = 1.0;
  double MnoznikSkaliNaprezen = 1.0;
  double MnoznikSkaliReakcji = 1.0;
  double MnoznikSkaliPrzemieszczen = 1.0;
  int MaterialNaprezen = 0;
  double PoziomOdniesienia = 1.0;
  std::string GrupaPretowWynikow = "1-N";
  // The envelope forces window's own kind and side rule.
  int RodzajSilyKomb = 0;
  bool WykresGlobalnieKomb = true;
  bool ShowValues = true;
};
ResultWindowSettings& ResultSettings();
// The task reset: multipliers 1, the bar group "1-N".
void ResetResultSettings();
// Applies GrupaPretowWynikow to the bar selection; a wrong text is reported
// ("Zła specyfikacja prętów.") and replaced by "1-n".
void ApplyResultBarGroup();
// A letter typed in a result window: toggles a defined group in the active
// set, or with Shift its minimum factor (active permanent groups whose
// factors differ only). Nothing under second-order analysis. True when the
// set changed; the caller tells the main window.
bool ToggleLoadGroupLetter(char letter, bool shift);
// The load-case texts of the per-case panels (items 604, 603, 113).
std::string ResultLoadKindText();
std::string ResultLoadCaseText();
std::string ResultTheoryText();
// Whether the active set is an allowed combination (item 603's colour).
bool ActiveSetAllowed();

}  // namespace framecalc::results
