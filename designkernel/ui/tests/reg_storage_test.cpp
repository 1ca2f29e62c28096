// The form settings component on a Qt form, offscreen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QWidget>

#include "designkernel/ui/reg_storage.h"
#include "platform/core/settings_store.h"
#include "platform/testing/temp_dir.h"

namespace designkernel {
namespace {

// Each test gets a fresh form with a frame and a label on it and a store in its own temporary
// directory, so values saved by one test can't reach another. The tests read and write the store
// directly as well as through the component, which lets them check a saved value apart from its
// restoring.
class RegStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The object names matter here: the form's name ends the store key, and the children are found
    // by theirs.
    form_.setObjectName("FormPrzekroj");
    panel_ = new QFrame(&form_);
    panel_->setObjectName("PanelRysunkow");
    label_ = new QLabel("Przekrój", &form_);
    label_->setObjectName("Opis");
    form_.move(40, 30);
    form_.resize(600, 400);
    panel_->resize(200, 150);
    panel_->setFrameShape(QFrame::Box);
    storage_ = new TRegStorage(&form_, &store_);
    SetScreen({96, 1280, 1024});
  }

  void SetScreen(TScreenMetrics screen) {
    storage_->SetScreenSource([screen] { return screen; });
  }
  // The user changes the form after it was saved.
  void ChangeEverything() {
    // Every value differs from the one set in SetUp, so a property that is not restored shows up.
    // The word wrap changes only where a test has turned it on, since a QLabel starts without it.
    form_.move(5, 6);
    form_.resize(300, 200);
    panel_->resize(10, 10);
    panel_->setFrameShape(QFrame::NoFrame);
    label_->setText("inny");
    label_->setWordWrap(false);
  }

  // Members are destroyed in reverse order: form_ goes first with its children and the component
  // it owns, then the store that the component points to, then the directory with the store's
  // file. Keep this order.
  platform::testing::TempDir dir_;
  platform::SettingsStore store_{dir_ / "registry.ini"};
  QWidget form_;
  QFrame* panel_ = nullptr;
  QLabel* label_ = nullptr;
  TRegStorage* storage_ = nullptr;
};

TEST_F(RegStorageTest, FormAndComponentPropertiesComeBackOnTheSameScreen) {
  storage_->SetProps({"Left", "Top", "Width", "Height", "PanelRysunkow.Width", "panelrysunkow.FRAMESHAPE",
                      "Opis.text", "Opis.wordWrap", "Opis.font"});
  label_->setWordWrap(true);
  storage_->SaveProps();

  const std::string key = storage_->Key();
  EXPECT_EQ(key, "\\Software\\Orvane\\" + QCoreApplication::applicationName().toStdString() + "\\FormPrzekroj");
  // The three screen values come first, then the properties in the order of Props. Names keep the
  // spelling of their line, even where its case differs from the object's.
  EXPECT_EQ(store_.ValueNames(key),
            (std::vector<std::string>{"PixelsPerInch", "ScreenWidth", "ScreenHeight", "Left", "Top", "Width", "Height",
                                      "PanelRysunkow.Width", "panelrysunkow.FRAMESHAPE", "Opis.text",
                                      "Opis.wordWrap"}));  // a font is of no kind kept
  EXPECT_EQ(store_.ReadInt(key, "PixelsPerInch"), 96);
  EXPECT_EQ(store_.ReadInt(key, "ScreenHeight"), 1024);
  EXPECT_EQ(store_.ReadInt(key, "Width"), 600);
  EXPECT_EQ(store_.ReadString(key, "panelrysunkow.FRAMESHAPE"), "Box");
  EXPECT_EQ(store_.ReadString(key, "Opis.text"), "Przekrój");
  EXPECT_EQ(store_.ReadString(key, "Opis.wordWrap"), "True");

  ChangeEverything();
  EXPECT_TRUE(storage_->LoadProps());
  EXPECT_EQ(form_.pos(), QPoint(40, 30));
  EXPECT_EQ(form_.size(), QSize(600, 400));
  EXPECT_EQ(panel_->width(), 200);
  EXPECT_EQ(panel_->frameShape(), QFrame::Box);
  EXPECT_EQ(label_->text(), "Przekrój");
  EXPECT_TRUE(label_->wordWrap());
}

TEST_F(RegStorageTest, AnotherScreenRestoresNothingAndKeepsTheValues) {
  storage_->SetProps({"Width", "PanelRysunkow.frameShape"});
  storage_->SaveProps();  // 96 pixels per inch, 1280 × 1024
  // The screens differ in width and height, in density alone, and in height alone, so one
  // differing number is enough to refuse the load.
  for (const TScreenMetrics other : {TScreenMetrics{96, 1920, 1080}, TScreenMetrics{120, 1280, 1024},
                                     TScreenMetrics{96, 1280, 1080}}) {
    ChangeEverything();
    SetScreen(other);
    EXPECT_FALSE(storage_->LoadProps());
    EXPECT_EQ(form_.width(), 300);
    EXPECT_EQ(panel_->frameShape(), QFrame::NoFrame);
  }
  // A refused load leaves the store untouched, so going back to the first screen restores the old
  // width.
  EXPECT_EQ(store_.ReadInt(storage_->Key(), "Width"), 600);
  SetScreen({96, 1280, 1024});
  EXPECT_TRUE(storage_->LoadProps());
  EXPECT_EQ(form_.width(), 600);
}

TEST_F(RegStorageTest, MissingComponentsAndPropertiesAreSkipped) {
  storage_->SetProps({"Brak.Width", "PanelRysunkow.Brak", "Width"});
  storage_->SaveProps();
  const std::string key = storage_->Key();
  EXPECT_FALSE(store_.ValueExists(key, "Brak.Width"));
  EXPECT_FALSE(store_.ValueExists(key, "PanelRysunkow.Brak"));
  EXPECT_EQ(store_.ReadInt(key, "Width"), 600);

  // Planting values under these names makes LoadProps meet stored values that have no target. It
  // must pass over them and still restore Width, the last in the list.
  store_.WriteInt(key, "Brak.Width", 5);
  store_.WriteInt(key, "PanelRysunkow.Brak", 5);
  form_.resize(300, 200);
  EXPECT_TRUE(storage_->LoadProps());
  EXPECT_EQ(form_.width(), 600);
}

TEST_F(RegStorageTest, EnumerationNamesCompareWithoutCase) {
  storage_->SetProps({"PanelRysunkow.frameShape", "PanelRysunkow.frameShadow", "Opis.wordWrap"});
  storage_->SaveProps();
  const std::string key = storage_->Key();
  // Changed after the save, so the check below can tell a shadow left alone from one reset to the
  // QFrame default.
  panel_->setFrameShadow(QFrame::Sunken);
  store_.WriteString(key, "PanelRysunkow.frameShape", "styledpanel");
  // An unknown enumeration name leaves the property as it is and does not make LoadProps return
  // false.
  store_.WriteString(key, "PanelRysunkow.frameShadow", "Wypukly");  // no such value
  store_.WriteString(key, "Opis.wordWrap", "TRUE");
  EXPECT_TRUE(storage_->LoadProps());
  EXPECT_EQ(panel_->frameShape(), QFrame::StyledPanel);
  EXPECT_EQ(panel_->frameShadow(), QFrame::Sunken);
  EXPECT_TRUE(label_->wordWrap());
}

TEST_F(RegStorageTest, TextAfterABlankNamesTheValueButNotTheProperty) {
  storage_->SetProps({"Width szerokość okna", "PanelRysunkow.Height po podziale"});
  storage_->SaveProps();
  const std::string key = storage_->Key();
  // The whole line is the value's name, while the property is read only up to the blank: 600 is
  // the form's Width.
  EXPECT_EQ(store_.ReadInt(key, "Width szerokość okna"), 600);
  EXPECT_EQ(store_.ReadInt(key, "PanelRysunkow.Height po podziale"), 150);
  EXPECT_FALSE(store_.ValueExists(key, "Width"));

  ChangeEverything();
  EXPECT_TRUE(storage_->LoadProps());
  EXPECT_EQ(form_.width(), 600);
  EXPECT_EQ(panel_->height(), 150);
}

}  // namespace
}  // namespace designkernel
