#pragma once
// The design host started for a test as framecalc for bar 12: its fixture's
// arguments with the blocks of a concrete bar task, and the start that
// waits for the host's "ready N" line (N: its instance and window number).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "concdes/shell/testing/concrete_bar_task.h"
#include "platform/testing/test_paths.h"

namespace concdes::testing {

// The host's fixture answers bar 12 with the task's blocks (written into
// `dir`), except the items named in `withheld`.
inline QStringList BarTaskHostArguments(const ConcreteBarTask& task, const std::filesystem::path& dir,
                                        const std::filesystem::path& log, const QStringList& withheld = {}) {
  QStringList args{"--fixture", "three-bar-node", "--log", QString::fromStdString(log.string())};
  const std::pair<const char*, const platform::Bytes*> raw[] = {
      {"Pret32", &task.BarData},         {"Pret32_char", &task.BarData},
      {"Pret32_dlug", &task.BarData},    {"PrzekrojePreta", &task.Sections},
      {"PNDlugoscWyb", &task.Buckling}};
  for (const auto& [item, bytes] : raw) {
    if (withheld.contains(item)) {
      args << "--withhold" << QString(item) + "@12";
      continue;
    }
    const std::filesystem::path path = dir / item;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                                 static_cast<std::streamsize>(bytes->size()));
    args << "--raw" << QString(item) + "@12=" + QString::fromStdString(path.string());
  }
  return args;
}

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

}  // namespace concdes::testing
