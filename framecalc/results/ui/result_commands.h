#pragma once
// Commands 510 to 540 of the main window: the per-load-case result window,
// or with "Kombinatoryka" on the envelope window, of the command's kind.
class QMdiArea;
class QWidget;

namespace framecalc::results {

// The result windows' commands: stresses, forces, reactions, displacements.
inline constexpr int kCmStressWindow = 510;
inline constexpr int kCmForceWindow = 520;
inline constexpr int kCmReactionWindow = 530;
inline constexpr int kCmDisplacementWindow = 540;

// Nothing without bars. An open window of the class is brought to the top
// once its results are valid (the analysis or the combination run is
// started when they are not; a failed run closes it); a new one is made
// only with valid results. Combination results that do not fit the model
// count as not valid. The window, or null.
QWidget* OpenResultWindow(QMdiArea* area, int command, bool combinations);
// The same with the main window's option "Kombinatoryka" (command 570).
QWidget* CmResultWindow(QMdiArea* area, int command);

}  // namespace framecalc::results
