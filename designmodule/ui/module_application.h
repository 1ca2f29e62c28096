#pragma once
// The application of the second-generation design programs (timbdes,
// cellbeam, wavebeam): Polish texts in Qt's own dialogs, and the program
// lives while framecalc's conversation does.
#include <QApplication>

namespace timbdes {

// Shows an exception that reaches the event loop and goes on.
class TTimbdesApplication : public QApplication {
 public:
  TTimbdesApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace timbdes
