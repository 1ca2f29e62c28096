/*
 * Checks that two of Qt's own texts come out in Polish once LoadQtTranslations has run, then takes
 * the translators off the application object.
 */
#include "framecalc/app/ui/qt_translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTranslator>

namespace framecalc::app {
namespace {

TEST(QtTranslationsTest, QtsOwnTextsComeInPolish) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(LoadQtTranslations(*app)) << "Qt's translations are installed by scripts/setup";
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Directory:"), QStringLiteral("Katalog:"));
  // The other tests of this program see Qt in English again.
  for (QTranslator* t : app->findChildren<QTranslator*>()) {
    // findChildren returned a list of its own, so deleting a child does not disturb the loop.
    QCoreApplication::removeTranslator(t);
    delete t;
  }
}

}  // namespace
}  // namespace framecalc::app
