// The second-generation programs' application ends the program after it
// has shown an exception that escaped an event, as every design program
// does.
#include <gtest/gtest.h>

#include <QProcess>

#include "platform/testing/test_paths.h"

namespace {

TEST(ModuleApplication, AnEscapingExceptionIsShownAndEndsTheProgram) {
  const std::string probe = platform::testing::TestPath("APPLICATION_PROBE");
  ASSERT_FALSE(probe.empty());
  QProcess process;
  process.start(QString::fromStdString(probe), {});
  ASSERT_TRUE(process.waitForFinished());
  const std::string out = process.readAllStandardOutput().toStdString();
  EXPECT_NE(out.find("box: Uszkodzony blok danych"), std::string::npos) << out;
  EXPECT_EQ(out.find("carried on"), std::string::npos) << out;
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 1);
}

}  // namespace
