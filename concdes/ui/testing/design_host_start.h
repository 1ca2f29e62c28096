#pragma once
// The design host started for a test as framecalc for bar 12: its fixture's
// arguments with the blocks of a concrete bar task, for the design host's
// start (tests/designhost/testing/ui/host_start.h).
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "rcdesign/link/testing/concrete_bar_task.h"

namespace concdes::testing {

// The host's fixture answers bar 12 with the task's blocks (written into
// `dir`), except the items named in `withheld`.
inline QStringList BarTaskHostArguments(const rcdesign::testing::ConcreteBarTask& task,
                                        const std::filesystem::path& dir, const std::filesystem::path& log,
                                        const QStringList& withheld = {}) {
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

}  // namespace concdes::testing
