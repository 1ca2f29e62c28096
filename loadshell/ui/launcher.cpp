/*
 * Loads the loadcat library, runs its editor through the exported Edycja and unloads it again,
 * with one error box for every way of not getting that function.
 */
#include "loadshell/ui/launcher.h"

#include <QApplication>
#include <QLibrary>
#include <QMessageBox>

#include "loadcat/loadcat_api.h"

namespace loadshell {

QString LoadcatPath(const QString& folder) { return folder + QStringLiteral("/libloadcat.so"); }

int RunLoadshell(const QString& path) {
  QLibrary library(path);
  // resolve is tried only after a successful load, so a failed load and a missing symbol both end
  // as null.
  const auto edycja = library.load() ? reinterpret_cast<LoadcatEdycjaFn>(library.resolve("Edycja")) : nullptr;
  if (edycja == nullptr) {
    // A missing or broken library is a failure the user must see.
    if (library.isLoaded()) library.unload();
    QMessageBox::critical(nullptr, QStringLiteral("loadshell"), QStringLiteral("Brak zbioru: ") + path);
    return 1;
  }
  edycja(QCoreApplication::instance(), 0, 1, nullptr);
  library.unload();
  return 0;
}

}  // namespace loadshell
