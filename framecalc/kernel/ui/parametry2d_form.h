#pragma once
// The options form "Parametry": seven pages with one control per setting of
// Parametry2D(), each control named after its setting. The form edits a
// copy of the options; OK hands the copy back and saves it, any other way
// of closing puts the controls back as they were when the form was shown.
#include <QComboBox>
#include <QDialog>
#include <QString>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/form_kv.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace framecalc::kernel {

// Makes ColorRGB give the desktop's colours for the system colours.
void InstallSystemColors();

// The QColor of an option colour, system colours resolved.
QColor OptionQColor(TColor color);

// A drop-down list of colours: the custom-colour item "Inny..." first, then
// the standard, extended and system colours, each with a swatch. Choosing
// the custom item opens the colour dialog; what it gives becomes the custom
// item's colour (cancelled, the item keeps the colour it had).
class TColorBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TColorBox(QWidget* parent = nullptr);

  TColor Selected() const;
  // Selects the first item of that colour after the custom item; a colour
  // that no item has becomes the custom item's colour.
  void SetSelected(TColor color);
  // Inserts "Domyślny" with the given colour right after the custom item.
  void AddDefaultColorItem(TColor color);
  TColor CustomColor() const;

 private:
  void SetItemColor(int index, TColor color);
  void PickCustomColor();
};

class TParametry2D : public TFormKVF {
  Q_OBJECT

 public:
  // Help topic of the form.
  static constexpr int kHelpContext = 6201;

  // FormCreate: builds the pages, adds the "Domyślny" colour items and
  // shows the values of Parametry2D().
  explicit TParametry2D(QWidget* parent = nullptr);

  // The values the controls show, over the options they were set from.
  Parametry2DModel Values();
  // Shows the given options in the controls.
  void SetValues(const Parametry2DModel& values);

  // The control of a setting, by its name.
  template <class W>
  W* Control(const char* name) const {
    return findChild<W*>(QString::fromLatin1(name));
  }

  QTabWidget* PageControl = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Anuluj = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* btFont = nullptr;
  QPushButton* btFSzablonow = nullptr;
  QPushButton* btFArkuszy = nullptr;
  QPushButton* btFKatalogow = nullptr;
  QPushButton* btFRoboczy = nullptr;
  QPushButton* btFProjektow = nullptr;

 public slots:
  void btFProjektowClick();
  void btFRoboczyClick();
  void btFSzablonowClick();
  void btFArkuszyClick();
  void btFKataloowClick();
  void btFontClick();

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow
  void hideEvent(QHideEvent* event) override;  // FormHide
  void done(int result) override;              // FormCloseQuery
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildOgolne();
  void BuildSchemat();
  void BuildWyniki();
  void BuildWymiarowanie();
  void BuildKolory();
  void BuildRysunek();
  void BuildFoldery();
  void UpdateFontCaption();
  void BrowseFolder(const char* editName, QLabel* label);
  void ShowHelp();

  // The options the form was last given; settings without a control keep
  // their value from here.
  Parametry2DModel base_;
  // The values shown when the form was shown, put back by Cancel.
  Parametry2DModel snapshot_;
};

}  // namespace framecalc::kernel
