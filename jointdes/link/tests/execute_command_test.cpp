/*
 * Runs ParseExecuteCommand over a table of command texts and compares the kind it finds and, for a
 * design command, the node, instance, window and task. The rows are independent, and each row's
 * text labels its failures.
 */
#include "jointdes/link/execute_command.h"

#include <gtest/gtest.h>

namespace jointdes {
namespace {

// The fields after kind have defaults, so a row for an end or unknown command gives just its text
// and kind.
struct ExecuteCase {
  const char* text;
  ExecuteKind kind;
  std::int32_t node = 0;
  std::uint32_t instance = 0;
  std::uint32_t window = 0;
  const char* task = "";
};

TEST(ExecuteCommand, TableOfTexts) {
  // The rows bracket the unsigned 32-bit range: 4294967295 is taken as the instance, while
  // 4294967296 as the window makes the whole command Unknown.
  const ExecuteCase cases[] = {
      {"Wymiaruj 12,0 5 5 Hala nr 1", ExecuteKind::Design, 12, 5, 5, "Hala nr 1"},
      {"Wymiaruj 7 4294967295 123 ", ExecuteKind::Design, 7, 4294967295u, 123, ""},
      {"Wymiaruj 2.5 1 2 a", ExecuteKind::Design, 2, 1, 2, "a"},  // rounded half to even
      {"Wymiaruj  12 5 5 zad", ExecuteKind::Unknown},  // fields are split at single blanks: no node
      {"Zakoncz", ExecuteKind::End},
      {"Zakoncz ", ExecuteKind::Unknown},
      {" Zakoncz", ExecuteKind::Unknown},
      {"zakoncz", ExecuteKind::Unknown},
      {"Wymiaruj 12 5 5", ExecuteKind::Unknown},  // three blanks: the handle is not ended
      {"Wymiaruj 12", ExecuteKind::Unknown},
      {"Wymiaruj", ExecuteKind::Unknown},
      {"Wymiaruj x 5 5 zad", ExecuteKind::Unknown},
      {"Wymiaruj 12 -1 5 zad", ExecuteKind::Unknown},
      {"Wymiaruj 12 5 4294967296 zad", ExecuteKind::Unknown},
      {"Drukuj 1 2 3", ExecuteKind::Unknown},
      {"", ExecuteKind::Unknown},
  };
  for (const ExecuteCase& c : cases) {
    SCOPED_TRACE(c.text);
    const ExecuteCommand command = ParseExecuteCommand(c.text);
    EXPECT_EQ(command.Kind, c.kind);
    if (c.kind != ExecuteKind::Design) continue;
    EXPECT_EQ(command.Node, c.node);
    EXPECT_EQ(command.Instance, c.instance);
    EXPECT_EQ(command.HostWindow, c.window);
    EXPECT_EQ(command.Task, c.task);
  }
}

}  // namespace
}  // namespace jointdes
