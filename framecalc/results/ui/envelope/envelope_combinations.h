#pragma once
// What the envelope windows share about the combination results: whether
// they are usable, activating a combination by its label, the envelope
// stress reference level and the envelope dialogs' templates.
#include <QWidget>
#include <string>

namespace framecalc::results::envelope {

inline constexpr int kTemplateStressBarK = 5106;
inline constexpr int kTemplateForceBarK = 5206;
inline constexpr int kTemplateNodeK = 5306;

// The envelope stress reference level, apart from the per-case one.
double& PoziomOdniesieniaKomb();
// Whether the combination results are valid and fit the model.
bool CombinationResultsUsable();
// A "Komb.:" button: the label's combination becomes the active load set
// and the main window hears of it (1127, flag 2048).
void ActivateCombinationLabel(const std::string& label, QWidget* sender);

}  // namespace framecalc::results::envelope
