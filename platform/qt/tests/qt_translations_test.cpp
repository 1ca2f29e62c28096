/*
 * Loads Qt's Polish translations into the running application, checks direct lookups and the
 * buttons of a real dialog box, and then removes the translators again.
 */
#include "platform/qt/qt_translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>

namespace platform {
namespace {

TEST(QtTranslations, QtsOwnTextsComeInPolish) {
  QCoreApplication* app = QCoreApplication::instance();
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(LoadPolishQtTranslations(*app)) << "Qt's translations are installed by scripts/setup";
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Directory:"), QStringLiteral("Katalog:"));
  // Built after the loading, as the box fetches its texts when it creates the buttons.
  QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
  EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Tak"));
  // The other tests of this program see Qt in English again.
  for (QTranslator* t : app->findChildren<QTranslator*>()) {
    // Only translators that are children of the application are found. The list is complete before
    // the loop starts, so deleting its entries does not disturb it.
    QCoreApplication::removeTranslator(t);
    delete t;
  }
}

}  // namespace
}  // namespace platform
