#pragma once
// Reading the design host's journal (its --log file) from a test: the
// lines as they stand, the first that starts with a text, and the lines
// once such a line has come (posted messages and the end of a conversation
// reach the journal after the transactions).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <filesystem>
#include <string>
#include <vector>

namespace designhost::testing {

inline std::vector<std::string> LogLines(const std::filesystem::path& path) {
  QFile f(QString::fromStdString(path.string()));
  std::vector<std::string> lines;
  if (!f.open(QIODevice::ReadOnly)) return lines;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (!line.isEmpty()) lines.push_back(line.toStdString());
  return lines;
}

inline std::size_t IndexStarting(const std::vector<std::string>& lines, const std::string& start) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(start, 0) == 0) return i;
  return lines.size();
}

// Waits up to 10 s for the line.
inline std::vector<std::string> LogLinesWith(const std::filesystem::path& path, const std::string& start) {
  QElapsedTimer clock;
  clock.start();
  std::vector<std::string> lines = LogLines(path);
  while (IndexStarting(lines, start) == lines.size() && clock.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    lines = LogLines(path);
  }
  return lines;
}

}  // namespace designhost::testing
