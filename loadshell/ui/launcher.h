#pragma once
// loadshell's whole work, callable from a test in the same process.
#include <QString>

namespace loadshell {

// The library loadshell loads: libloadcat.so in `folder`.
QString LoadcatPath(const QString& folder);

// Loads the library at `path`, calls its Edycja (modal, no schedule) with
// this process's application object and unloads it: 0. A library that is
// missing, cannot be loaded or has no Edycja shows "Brak zbioru: <path>"
// and gives 1.
int RunLoadshell(const QString& path);

}  // namespace loadshell
