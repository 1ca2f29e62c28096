#include "platform/qt/embedded_resources.h"

#include <gtest/gtest.h>

#include "platform/testing/test_paths.h"
#include <QFile>

namespace platform {
namespace {

// The test program carries tests/data/embedded_test.rc and its bitmap under
// :/rc/qt_fixture/, and its main loaded them before the tests ran.
TEST(EmbeddedResources, ScriptsAreLoadedAtStart) {
  EXPECT_EQ(ResourceSet::Program().String(60001), "Wczytano zasoby");
  // Loading again (a second caller at start-up) is harmless.
  EXPECT_NO_THROW(LoadEmbeddedResources());
  EXPECT_EQ(ResourceSet::Program().String(60001), "Wczytano zasoby");
}

TEST(EmbeddedResources, FilesResolveBesideTheirScript) {
  EXPECT_EQ(ResourceFilePath("BITMAP", 60001), ":/rc/qt_fixture/bitmaps/tool.png");
  EXPECT_EQ(ResourceFilePath("cursor", "tool_cursor"), ":/rc/qt_fixture/bitmaps/tool.png");
  EXPECT_TRUE(ResourceFilePath("BITMAP", 60003).isEmpty());

  const QPixmap bitmap = LoadResourceBitmap(60001);
  ASSERT_FALSE(bitmap.isNull());
  EXPECT_EQ(bitmap.size(), QSize(6, 5));
  EXPECT_EQ(bitmap.toImage().pixelColor(2, 2), QColor(0, 0, 255));

  const QIcon icon = LoadResourceIcon("Tool_Icon");
  ASSERT_FALSE(icon.isNull());
  EXPECT_FALSE(icon.pixmap(QSize(6, 5)).isNull());

  const std::optional<QCursor> cursor = LoadResourceCursor("TOOL_CURSOR");
  ASSERT_TRUE(cursor.has_value());
  EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
  EXPECT_EQ(cursor->pixmap().size(), QSize(6, 5));
}

TEST(EmbeddedResources, MissingFilesAndResourcesGiveNothing) {
  EXPECT_TRUE(LoadResourceBitmap(60002).isNull());  // named, but the file is not there
  EXPECT_TRUE(LoadResourceBitmap(60003).isNull());  // not named at all
  EXPECT_TRUE(LoadResourceIcon(60001).isNull());    // a bitmap, not an icon
  EXPECT_FALSE(LoadResourceCursor("Tool_Icon").has_value());
}

// A script added from a file on disk resolves its files on disk the same way.
TEST(EmbeddedResources, ScriptsFromDiskResolveOnDisk) {
  const QString scriptPath = QString::fromStdString(platform::testing::TestDataDir() + "/embedded_test.rc");
  QFile file(scriptPath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  ResourceSet set;
  set.AddScript(scriptPath.toStdString(), std::string_view(text.constData(), text.size()));
  EXPECT_EQ(ResourceFilePath("CURSOR", "Tool_Cursor", set), QString::fromStdString(platform::testing::TestDataDir() + "/bitmaps/tool.png"));
  EXPECT_EQ(LoadResourceBitmap(60001, set).size(), QSize(6, 5));
}

}  // namespace
}  // namespace platform
