/*
 * Drives the TParametry2D options form as a user would and compares the three places where an
 * option lives: the control on the form, the model returned by Parametry2D(), and the settings
 * store. The fixture points the store and the program folder into a temporary directory before
 * Open() builds the form, so whatever a test wants the form to start from must be set before
 * Open(). Message boxes are caught by a recorder, and modal pickers are answered by callbacks
 * queued before the click that opens them. Many checks run over the OptionControls() table, so an
 * option added there is covered by them too.
 */
#include "framecalc/kernel/ui/parametry2d_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "framecalc/kernel/dialog_font.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/testing/process_state.h"
#include "framecalc/kernel/ui/dialog_font_qt.h"
#include "framecalc/kernel/ui/float_edit.h"
#include "platform/core/settings_store.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/temp_dir.h"

// Readable failures for texts.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace framecalc::kernel {
namespace {

using platform::SettingsStore;

// Names of the settings in which two sets of options differ.
std::vector<std::string> Differences(const Parametry2DModel& a, const Parametry2DModel& b) {
  // The names come out in table order, with the two project values last; tests compare the list
  // exactly, so that order matters to them.
  std::vector<std::string> names;
  for (const OptionControl& c : OptionControls()) {
    // Field is a variant of pointers to members, one alternative for each field type, so the
    // generic lambda compares both models with the field's own type.
    const bool same = std::visit([&](auto field) { return a.*field == b.*field; }, c.Field);
    if (!same) names.push_back(c.Name);
  }
  // These two are compared outside the table loop, so a difference in them is reported as well.
  if (a.BiezacyProjekt != b.BiezacyProjekt) names.push_back("BiezacyProjekt");
  if (a.OstatnioOtwierane != b.OstatnioOtwierane) names.push_back("OstatnioOtwierane");
  return names;
}
using Names = std::vector<std::string>;

// Store key of one page of options: Page("Schemat") is kParametryKey, a backslash and "Schemat".
std::string Page(const char* page) { return std::string(kParametryKey) + "\\" + page; }

// Fixture that owns the form and what surrounds it. Nothing is opened in SetUp, which leaves a
// test room to write to the store or the model before it calls Open().
class Parametry2DFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore::SetUserFile(dir_ / "registry.ini");
    // The default folders follow from this path: with <dir>/bin/ as the program folder the working
    // folder starts as <dir> and the profile folder as <dir>/Katalogi. The bin folder is not
    // created here; a test that browses from it creates it first.
    Program().ProgramFolder = (dir_.Path() / "bin").string() + "/";
  }

  // Builds a new form, replacing an earlier one, and makes it the active window, since focus
  // changes and the checks tied to leaving an edit need an active window. The events are processed
  // so that the form is laid out and shown on return.
  TParametry2D& Open() {
    form_ = std::make_unique<TParametry2D>();
    form_->show();
    form_->activateWindow();
    QApplication::setActiveWindow(form_.get());
    QApplication::processEvents();
    return *form_;
  }

  template <class W>
  W* Get(const char* name) {
    // A missing control is reported by name without ending the test, and the null pointer is still
    // handed back to the caller.
    W* w = form_->Control<W>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  void ShowPage(const char* name) {
    // Pages are looked up by object name, which is a name from kParametryPages and not the caption
    // on the tab.
    form_->PageControl->setCurrentWidget(form_->PageControl->findChild<QWidget*>(QString::fromLatin1(name)));
    QApplication::processEvents();
  }

  static void Key(QWidget* w, int key, const QString& text = {}) {
    // sendEvent delivers at once, so the effect of the key, even a whole modal dialog run by it,
    // is over when this returns. The widget gets the key whether or not it has the focus.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
  }

  // Focus the edit, replace its text by typing, and optionally press Tab.
  void Type(QLineEdit* edit, const QString& typed, bool tabOut = true) {
    // The page of the edit has to be in front first, because a control on a hidden page cannot
    // take the focus.
    form_->PageControl->setCurrentWidget(PageOf(edit));
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    edit->selectAll();
    Key(edit, Qt::Key_Delete);
    // Characters go in with key code 0 and their text, which is what a line edit inserts.
    for (const QChar c : typed) Key(edit, 0, QString(c));
    // Compared before Tab, since leaving a number box rewrites its text: "0.05" is shown as
    // "0,050" afterwards.
    ASSERT_EQ(edit->text(), typed);
    if (tabOut) Key(edit, Qt::Key_Tab);
    QApplication::processEvents();
  }

  QWidget* PageOf(QWidget* w) {
    // Looks for the page that contains the widget at whatever depth, so controls inside group
    // boxes are found too; null means the widget is on none of the pages.
    for (int i = 0; i < form_->PageControl->count(); ++i) {
      if (form_->PageControl->widget(i)->isAncestorOf(w)) return form_->PageControl->widget(i);
    }
    return nullptr;
  }

  // Runs `act` on the next modal dialog of type D once it is shown.
  template <class D>
  static void WhenShown(std::function<void(D*)> act) {
    // Call this before the click or key that opens the dialog: that call blocks in the modal loop,
    // and the timer fires inside it. The callback has to accept or reject the dialog, or the test
    // hangs there.
    QTimer::singleShot(0, [act] {
      auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      act(dialog);
    });
  }

  // Members are destroyed from the last to the first: the form goes while the recorder and the
  // temporary directory still exist.
  platform::testing::TempDir dir_;
  testing::MessageBoxRecorder recorder_;
  std::unique_ptr<TParametry2D> form_;
};

TEST_F(Parametry2DFormTest, FormHasItsPagesControlsAndDefaults) {
  TParametry2D& form = Open();
  EXPECT_EQ(form.windowTitle(), "Parametry");
  EXPECT_EQ(form.size(), QSize(657, 580));
  EXPECT_EQ(form.OK->text(), "OK");
  EXPECT_EQ(form.Anuluj->text(), "Anuluj");
  EXPECT_EQ(form.BitBtn1->text(), "Pomoc");
  EXPECT_TRUE(form.OK->isDefault());

  const char* captions[] = {"Ogólne", "Schemat", "Wyniki", "Wymiarowanie", "Kolory", "Rysunek", "Foldery dyskowe"};
  ASSERT_EQ(form.PageControl->count(), 7);
  EXPECT_EQ(form.PageControl->currentIndex(), 0);
  for (int i = 0; i < 7; ++i) {
    // Tab order is the order of kParametryPages, which the captions above must match.
    EXPECT_EQ(form.PageControl->widget(i)->objectName(), kParametryPages[i]);
    EXPECT_EQ(form.PageControl->tabText(i), QString::fromUtf8(captions[i]));
  }

  // Every setting has its control, of its kind, on its page, with its limits.
  for (const OptionControl& c : OptionControls()) {
    SCOPED_TRACE(c.Name);
    QWidget* w = Get<QWidget>(c.Name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(PageOf(w)->objectName(), c.Page);
    // The limits are read back from the control itself, so a table entry and the control made from
    // it cannot drift apart unnoticed.
    switch (c.Kind) {
      case OptionKind::FloatEdit: {
        auto* e = qobject_cast<TFloatEdit*>(w);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->MinValue(), c.MinValue);
        EXPECT_EQ(e->MaxValue(), c.MaxValue);
        EXPECT_EQ(e->LDigits(), c.Decimals);
        break;
      }
      case OptionKind::IntEdit: {
        auto* e = qobject_cast<TIntEdit*>(w);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->MinValue(), c.MinValue);
        EXPECT_EQ(e->MaxValue(), c.MaxValue);
        break;
      }
      case OptionKind::CheckBox:
        EXPECT_NE(qobject_cast<QCheckBox*>(w), nullptr);
        break;
      case OptionKind::ColorBox:
        EXPECT_NE(qobject_cast<TColorBox*>(w), nullptr);
        break;
      case OptionKind::Edit:
        // Compares the exact class, because a cast to QLineEdit would also accept a class derived
        // from it.
        EXPECT_EQ(w->metaObject(), &QLineEdit::staticMetaObject);
        break;
      case OptionKind::ComboBox:
        // For combo boxes and radio groups MaxValue is the number of choices, so the highest index
        // is MaxValue - 1.
        EXPECT_EQ(qobject_cast<QComboBox*>(w)->count(), c.MaxValue);
        break;
      case OptionKind::RadioGroup:
        EXPECT_EQ(w->findChildren<QRadioButton*>().size(), c.MaxValue);
        break;
    }
  }

  // Defaults as the user sees them.
  EXPECT_EQ(Get<QLineEdit>("Tolerancja")->text(), "0,100");
  EXPECT_EQ(Get<QLineEdit>("SkalaSchematu")->text(), "1,000");
  EXPECT_EQ(Get<QLineEdit>("CzestotliwoscZapisuAwaryjnego")->text(), "5");
  EXPECT_EQ(Get<QLineEdit>("EdytorCommand")->text(), "108");
  EXPECT_EQ(Get<QLineEdit>("EdytorPrzycisk")->text(), "Do Wo&rda");
  EXPECT_EQ(Get<QComboBox>("JezykWydrukow")->currentText(), "polski");
  EXPECT_EQ(Get<QComboBox>("ArkuszRysunku")->currentText(), "A0  1188x820");
  // Radio buttons are taken in the order they were created, and that position is the stored value:
  // the button at 1 is "mm", and clicking the one at 0 stores 0.
  EXPECT_EQ(Get<QWidget>("JednostkiPrzekroju")->findChildren<QRadioButton*>()[1]->text(), "mm");
  EXPECT_TRUE(Get<QWidget>("JednostkiPrzekroju")->findChildren<QRadioButton*>()[1]->isChecked());
  EXPECT_TRUE(Get<QCheckBox>("PodgladPlikow")->isChecked());
  EXPECT_FALSE(Get<QCheckBox>("WczytajOstatnieZadanie")->isChecked());
  EXPECT_EQ(Get<QLineEdit>("FolderRoboczy")->text(), QString::fromStdString(dir_.Path().string()));
  EXPECT_EQ(Get<QCheckBox>("PrzywrocDomyslne")->toolTip(),
            "Podczas zamykania programu, usuwane są wszystkie parametry \ni ustawienia programu zapisane w rejestrach.");
  EXPECT_TRUE(Get<QCheckBox>("PominSkroceniaPretow")
                  ->toolTip()
                  .endsWith("To ustawienie nie jest zapamiętywane\ni nie powinno być stosowane w obliczeniach "
                            "inżynierskich. "));
  EXPECT_EQ(form.btFont->text(), "&Czcionka okien: " + QString::fromStdString(DialogFontName()) + ", " +
                                     QString::number(DialogFontSize()));

  // Colour boxes: the custom item, then "Domyślny" with the box's default colour, selected.
  for (const char* name : {"KolorTla", "KolorObciazenia", "RysKolorOsie"}) {
    SCOPED_TRACE(name);
    auto* box = Get<TColorBox>(name);
    EXPECT_EQ(box->itemText(0), "Inny...");
    EXPECT_EQ(box->itemText(1), "Domyślny");
    EXPECT_EQ(box->currentIndex(), 1);
    // The field is taken out of the table as a pointer to a 32-bit integer member and applied to a
    // freshly built model, which gives the default colour without repeating its value here.
    EXPECT_EQ(box->Selected(), Parametry2DModel{}.*std::get<std::int32_t Parametry2DModel::*>(
                                                        FindOptionControl(name)->Field));
  }

  // Hidden controls.
  for (const char* name : {"NaPrzedluzeniu", "RysLinieWymiar", "RysOpisy", "PrzekrojPionowy", "WszystkiePrzek",
                           "FolderProjektow"}) {
    // isHidden() looks at the control's own state. isVisible() would be false for controls on the
    // pages that are not in front as well.
    EXPECT_TRUE(Get<QWidget>(name)->isHidden()) << name;
  }
  EXPECT_TRUE(form.btFProjektow->isHidden());
  EXPECT_FALSE(form.btFRoboczy->isHidden());

  for (int i = 0; i < 7; ++i) {
    form.PageControl->setCurrentIndex(i);
    QApplication::processEvents();
    EXPECT_TRUE(platform::testing::SaveScreenshot(&form, QStringLiteral("TParametry2D_") + kParametryPages[i]));
  }
}

TEST_F(Parametry2DFormTest, StoredSettingsAreShown) {
  // Written before Open(), so that the form starts from these values rather than from the
  // defaults.
  SettingsStore::User().WriteFloat(Page("Schemat"), "Tolerancja", 0.25);
  // This colour belongs to a named item, so the box shows the item's name; 0x123456 below belongs
  // to none.
  SettingsStore::User().WriteInt(Page("Kolory"), "KolorTla", clBtnFace);
  SettingsStore::User().WriteInt(Page("Kolory"), "KolorTekst", 0x123456);
  // Check box options have three states: 2 is the partly checked one.
  SettingsStore::User().WriteInt(Page("Wyniki"), "ZginanieCiegien", 2);
  // A combo box option is stored as the index of its item; 0 is "polski" and 3 is "niemiecki".
  SettingsStore::User().WriteInt(Page("Wyniki"), "JezykWydrukow", 3);
  Open();
  EXPECT_EQ(Get<QLineEdit>("Tolerancja")->text(), "0,250");
  EXPECT_EQ(Get<TColorBox>("KolorTla")->currentText(), "Powierzchnia przycisku");
  // A colour that no item has becomes the custom colour.
  EXPECT_EQ(Get<TColorBox>("KolorTekst")->currentIndex(), 0);
  EXPECT_EQ(Get<TColorBox>("KolorTekst")->Selected(), 0x123456);
  EXPECT_EQ(Get<QCheckBox>("ZginanieCiegien")->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(Get<QComboBox>("JezykWydrukow")->currentText(), "niemiecki");
  // And they go back unchanged.
  EXPECT_EQ(Differences(form_->Values(), Parametry2D()), Names{});
}

TEST_F(Parametry2DFormTest, OkStoresWhatTheUserChanged) {
  TParametry2D& form = Open();
  // Typed with a point, shown with a comma and padded to three decimals once the box is left. The
  // next value is typed with a comma, so both signs are covered.
  Type(Get<QLineEdit>("Tolerancja"), "0.05");
  EXPECT_EQ(Get<QLineEdit>("Tolerancja")->text(), "0,050");
  Type(Get<QLineEdit>("WspCzcinonkiWydruku"), "1,5");
  Type(Get<QLineEdit>("IloscCyfr"), "-2");
  Type(Get<QLineEdit>("EdytorOkno"), "LibreOffice");
  Type(Get<QLineEdit>("FolderRoboczy"), "/srv/robocze");
  Get<QCheckBox>("WczytajOstatnieZadanie")->click();
  Get<QCheckBox>("KreskowanieWykresow")->click();
  Get<QCheckBox>("PominSkroceniaPretow")->click();
  Get<QWidget>("JednostkiPrzekroju")->findChildren<QRadioButton*>()[0]->click();
  // Down moves from item 0 to 1, and End goes to the last paper size, index 4; these are the
  // numbers expected in the model below.
  Key(Get<QComboBox>("JezykWydrukow"), Qt::Key_Down);
  Key(Get<QComboBox>("ArkuszRysunku"), Qt::Key_End);
  auto* load = Get<TColorBox>("KolorObciazenia");
  load->setCurrentIndex(load->findText("Czerwony"));
  auto* background = Get<TColorBox>("KolorTla");
  background->setCurrentIndex(background->findText("Tło podpowiedzi"));
  // Drops what was recorded so far, so that the count below is about the range message alone.
  recorder_.Boxes().clear();

  // Out of range, confirmed with Enter while the box has the focus.
  Type(Get<QLineEdit>("DokladnoscWykresow"), "0", false);
  Key(Get<QLineEdit>("DokladnoscWykresow"), Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(recorder_.Boxes().size(), 1u);
  EXPECT_EQ(recorder_.Boxes()[0].text, "Wartość poza zakresem <1;2147483647>");
  // The value out of range does not hold the form open: 0 is reported, replaced by the lower limit
  // 1, and the form is accepted with that 1.
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());

  const Parametry2DModel& p = Parametry2D();
  EXPECT_EQ(p.Tolerancja, 0.05);
  EXPECT_EQ(p.WspCzcinonkiWydruku, 1.5);
  EXPECT_EQ(p.IloscCyfr, -2);
  EXPECT_EQ(p.EdytorOkno, "LibreOffice");
  EXPECT_EQ(p.FolderRoboczy, "/srv/robocze");
  EXPECT_TRUE(p.WczytajOstatnieZadanie.Checked());
  EXPECT_FALSE(p.KreskowanieWykresow.Checked());
  EXPECT_TRUE(p.PominSkroceniaPretow.Checked());
  EXPECT_EQ(p.JednostkiPrzekroju, 0);
  EXPECT_EQ(p.JezykWydrukow, 1);
  EXPECT_EQ(p.ArkuszRysunku, 4);
  EXPECT_EQ(p.KolorObciazenia, clRed);
  EXPECT_EQ(p.KolorTla, SystemColor(24));
  EXPECT_EQ(p.DokladnoscWykresow, 1);
  // An accepted form also hands this factor on to the kernel state, besides the model and the
  // store.
  EXPECT_EQ(Kernel().WspCzcinonkiWydruku, 1.5);
  EXPECT_EQ(p.BiezacyProjekt, "Przykłady");

  const SettingsStore& store = SettingsStore::User();
  EXPECT_EQ(store.ReadFloat(Page("Schemat"), "Tolerancja"), 0.05);
  EXPECT_EQ(store.ReadInt(Page("Wyniki"), "IloscCyfr"), -2);
  EXPECT_EQ(store.ReadInt(Page("Wyniki"), "DokladnoscWykresow"), 1);
  EXPECT_EQ(store.ReadString(Page("Ogolne"), "EdytorOkno"), "LibreOffice");
  EXPECT_EQ(store.ReadInt(Page("Ogolne"), "WczytajOstatnieZadanie"), 1);
  EXPECT_EQ(store.ReadInt(Page("Kolory"), "KolorTla"), SystemColor(24));
  EXPECT_EQ(store.ReadInt(Page("Rysunek"), "ArkuszRysunku"), 4);
  // The current project is kept directly under the main key, not under one of the pages.
  EXPECT_EQ(store.ReadString(kParametryKey, "BiezacyProjekt"), "Przykłady");
  // This option reaches the model above but is left out of the store, as its hint tells the user.
  EXPECT_FALSE(store.ValueExists(Page("Wyniki"), "PominSkroceniaPretow"));

  // Shown again, the form starts from the stored options.
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(Get<QLineEdit>("Tolerancja")->text(), "0,050");
  EXPECT_EQ(Differences(form.Values(), Parametry2D()), Names{});
}

TEST_F(Parametry2DFormTest, CancelPutsEveryValueBack) {
  // Set before Open() to values that are not the defaults, so that a cancel which went back to
  // defaults would show up. This project name has no part in what is edited below.
  Parametry2D().BiezacyProjekt = "Hala";
  Parametry2D().KolorWykresy = 0x0A0B0C;
  TParametry2D& form = Open();
  // A copy by value taken before the edits, used as the reference for everything that follows.
  const Parametry2DModel shown = form.Values();
  EXPECT_EQ(Differences(shown, Parametry2D()), Names{});

  Type(Get<QLineEdit>("Skok"), "2,5");
  Type(Get<QLineEdit>("HNumWz"), "20");
  Type(Get<QLineEdit>("FolderArkuszy"), "/tmp/arkusze");
  Get<QCheckBox>("OdwrotneDzialanieKolka")->click();
  Get<QWidget>("JednostkiPrzekroju")->findChildren<QRadioButton*>()[0]->click();
  Key(Get<QComboBox>("JezykWydrukow"), Qt::Key_End);
  Get<TColorBox>("KolorWykresy")->setCurrentIndex(Get<TColorBox>("KolorWykresy")->findText("Biały"));
  Get<TColorBox>("RysKolorOsie")->setCurrentIndex(Get<TColorBox>("RysKolorOsie")->findText("Okno"));
  // The expected names stand in table order, not in the order of the edits: "Skok" was typed first
  // but comes second.
  EXPECT_EQ(Differences(form.Values(), shown),
            (Names{"OdwrotneDzialanieKolka", "Skok", "HNumWz", "JednostkiPrzekroju", "JezykWydrukow", "KolorWykresy",
                   "RysKolorOsie", "FolderArkuszy"}));

  form.Anuluj->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  // Cancel has to restore the controls themselves as well as leave the model alone, since the same
  // form object can be shown again.
  EXPECT_EQ(Differences(form.Values(), shown), Names{});
  EXPECT_EQ(Get<QLineEdit>("Skok")->text(), "0,500");
  // A colour that matches no named item must come back too, though another item was picked in the
  // meantime.
  EXPECT_EQ(Get<TColorBox>("KolorWykresy")->Selected(), 0x0A0B0C);
  EXPECT_EQ(Differences(Parametry2D(), shown), Names{});
  // Not even the key may exist: opening and cancelling the form writes nothing.
  EXPECT_FALSE(SettingsStore::User().KeyExists(kParametryKey));

  // Escape is a cancel too.
  form.show();
  QApplication::processEvents();
  Type(Get<QLineEdit>("HNumWz"), "21");
  Key(&form, Qt::Key_Escape);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  // 13 is the value the form started with; the typed 21 is dropped in the control and does not
  // reach the model.
  EXPECT_EQ(Get<QLineEdit>("HNumWz")->text(), "13");
  EXPECT_EQ(Parametry2D().HNumWz, 13);
}

TEST_F(Parametry2DFormTest, FolderButtonsBrowseFromTheEditsFolder) {
  TParametry2D& form = Open();
  ShowPage("Foldery");
  const auto chosen = dir_.Path() / "robocze";
  // The folder has to exist, because it is to be picked in a dialog that is set to directories.
  std::filesystem::create_directories(chosen);
  QString title;
  QString start;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    title = dialog->windowTitle();
    start = dialog->directory().absolutePath();
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(platform::testing::SaveScreenshot(dialog, QStringLiteral("TParametry2D_FolderBrowser")));
    dialog->selectFile(QString::fromStdString(chosen.string()));
    // QFileDialog::accept is protected while QDialog::accept is public. The call is virtual, so
    // the file dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
  });
  // Created so that the browser can really start there; the edit is then pointed at it to show
  // that the start folder comes from the edit's text and not from a default.
  std::filesystem::create_directories(dir_.Path() / "bin");
  Get<QLineEdit>("FolderRoboczy")->setText(QString::fromStdString((dir_.Path() / "bin").string()));
  form.btFRoboczy->click();
  EXPECT_EQ(title, "Folder roboczy:");
  EXPECT_EQ(start, QString::fromStdString((dir_.Path() / "bin").string()));
  EXPECT_EQ(Get<QLineEdit>("FolderRoboczy")->text(), QString::fromStdString(chosen.string()));

  // Cancelled, the text stays.
  WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  form.btFKatalogow->click();
  // The edit was not touched before, so its text is still the default derived from the program
  // folder.
  EXPECT_EQ(Get<QLineEdit>("FolderProfili")->text(), QString::fromStdString((dir_.Path() / "Katalogi").string()));
}

TEST_F(Parametry2DFormTest, FontButtonChangesTheDialogFont) {
  // Set before Open(), since the button caption is built from the current dialog font.
  SetDialogFont("MS Sans Serif", 9);
  TParametry2D& form = Open();
  EXPECT_EQ(form.btFont->text(), "&Czcionka okien: MS Sans Serif, 9");
  QFont preset;
  WhenShown<QFontDialog>([&](QFontDialog* dialog) {
    preset = dialog->currentFont();
    EXPECT_TRUE(platform::testing::SaveScreenshot(dialog, QStringLiteral("TParametry2D_FontDialog")));
    dialog->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 12));
    dialog->accept();
  });
  form.btFont->click();
  // Compared through DialogQFont, because the family the toolkit uses can differ from the stored
  // name "MS Sans Serif".
  EXPECT_EQ(preset.family(), DialogQFont("MS Sans Serif", 9).family());
  EXPECT_EQ(preset.pointSize(), 9);
  EXPECT_EQ(DialogFontName(), "DejaVu Serif");
  EXPECT_EQ(DialogFontSize(), 12);
  EXPECT_EQ(form.btFont->text(), "&Czcionka okien: DejaVu Serif, 12");
  // A changed font brings one notice that it takes effect at the next start. The font setting
  // itself has already changed by then, as the two checks above show.
  ASSERT_EQ(recorder_.Boxes().size(), 1u);
  EXPECT_EQ(recorder_.Boxes()[0].text, "Czcionka zostanie zmieniona po ponownym uruchomieniu programu.");
  EXPECT_EQ(recorder_.Boxes()[0].flags, kMbOk | kMbIconInformation);

  // Cancelled, nothing changes.
  WhenShown<QFontDialog>([](QFontDialog* dialog) { dialog->reject(); });
  form.btFont->click();
  EXPECT_EQ(DialogFontName(), "DejaVu Serif");
  // Still one box: a cancelled font dialog must not repeat the notice.
  EXPECT_EQ(recorder_.Boxes().size(), 1u);

  form.OK->click();
  // The font is stored under the main key, apart from the page options.
  EXPECT_EQ(SettingsStore::User().ReadString(kParametryKey, "Czcionka - nazwa"), "DejaVu Serif");
  EXPECT_EQ(SettingsStore::User().ReadInt(kParametryKey, "Czcionka - wielkosc"), 12);
}

TEST_F(Parametry2DFormTest, CustomColourItemOpensTheColourDialog) {
  Open();
  ShowPage("Kolory");
  auto* box = Get<TColorBox>("KolorWymiar");
  box->setFocus();
  WhenShown<QColorDialog>([](QColorDialog* dialog) {
    // The custom item starts out black.
    EXPECT_EQ(dialog->currentColor(), QColor(Qt::black));
    EXPECT_TRUE(platform::testing::SaveScreenshot(dialog, QStringLiteral("TParametry2D_ColorDialog")));
    dialog->setCurrentColor(QColor(0x11, 0x22, 0x33));
    dialog->accept();
  });
  // Home selects item 0, the custom colour, and that opens the colour dialog inside the key event,
  // so the chosen colour is already set on the next line.
  Key(box, Qt::Key_Home);
  EXPECT_EQ(box->currentIndex(), 0);
  // Colours are stored with red in the lowest byte: red 0x11, green 0x22 and blue 0x33 make
  // 0x332211.
  EXPECT_EQ(box->Selected(), 0x332211);

  // Cancelled, the custom item keeps its colour.
  Key(box, Qt::Key_End);
  EXPECT_EQ(box->currentText(), "Pasek menu");
  QColor preset;
  WhenShown<QColorDialog>([&](QColorDialog* dialog) {
    preset = dialog->currentColor();
    // White is set before the reject to show that a colour left in a cancelled dialog is ignored.
    dialog->setCurrentColor(Qt::white);
    dialog->reject();
  });
  Key(box, Qt::Key_Home);
  EXPECT_EQ(preset, QColor(0x11, 0x22, 0x33));
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(box->Selected(), 0x332211);
}

TEST_F(Parametry2DFormTest, HelpShowsTheTopicNumber) {
  TParametry2D& form = Open();
  form.BitBtn1->click();
  Key(&form, Qt::Key_F1);
  // One box comes from the button and one from F1; the topic number is looked for in the first.
  ASSERT_EQ(recorder_.Boxes().size(), 2u);
  EXPECT_NE(recorder_.Boxes()[0].text.find("6201"), std::string::npos);
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace framecalc::kernel
