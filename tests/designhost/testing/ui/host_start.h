#pragma once
// Starting the design host as a program from a test (the build gives the
// test program its path as DESIGNHOST): the start that waits for the
// host's "ready N" line, N being its instance and window number.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <cstdint>

#include "platform/testing/test_paths.h"

namespace designhost::testing {

// Starts the host with `args` and reads its number into `number`.
inline void StartDesignHost(QProcess& host, const QStringList& args, std::uint32_t& number) {
  host.start(QString::fromStdString(platform::testing::TestPath("DESIGNHOST")), args);
  ASSERT_TRUE(host.waitForStarted(10000));
  QElapsedTimer clock;
  clock.start();
  while (!host.canReadLine() && clock.elapsed() < 20000 && host.state() == QProcess::Running)
    host.waitForReadyRead(100);
  const QByteArray line = host.readLine().trimmed();
  ASSERT_TRUE(line.startsWith("ready ")) << line.toStdString();
  number = line.mid(6).toUInt();
}

}  // namespace designhost::testing
