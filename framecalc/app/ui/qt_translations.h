#pragma once
// Qt's own dialogs and buttons (the folder, font and colour pickers, the
// standard buttons) in Polish, from the translations Qt ships.
class QApplication;

namespace framecalc::app {

// Installs Qt's Polish translations into `app` (called once, at start-up,
// before the first window); false when they are not installed, and Qt then
// speaks English.
bool LoadQtTranslations(QApplication& app);

}  // namespace framecalc::app
