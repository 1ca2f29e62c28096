#pragma once
// Runs events until a condition holds or the time is up.
#include <QCoreApplication>
#include <QElapsedTimer>

namespace designmodule::testing {

template <class F>
bool WaitFor(F done, int ms = 10000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace designmodule::testing
