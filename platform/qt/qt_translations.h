#pragma once
// Qt's own dialogs and buttons (the folder, font and colour pickers, the
// standard buttons) in Polish, from the translations Qt ships: every
// program of the suite installs them at start-up.
class QCoreApplication;

namespace platform {

// Installs Qt's Polish translations into `app` (once, before the first
// window); false when they are not installed, and Qt then speaks English.
bool LoadPolishQtTranslations(QCoreApplication& app);

}  // namespace platform
