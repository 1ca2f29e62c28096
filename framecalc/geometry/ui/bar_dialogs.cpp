/*
 * Lets the user edit a bar's sections, EJ factor and release type in dialogs that work on the
 * shared DanePreta record. Constructors create the pictures or the sketch and register item
 * handlers; SetupWindow then places them and fills the controls from the record. The type and flip
 * handlers write to the record before they invalidate the sketch, because TRysPr takes the bar's
 * state from DanePreta and not from the check boxes. The section lists are read back only in
 * CanClose, through ReadSections, which can keep the dialog open.
 */
#include "framecalc/geometry/ui/bar_dialogs.h"

#include <cmath>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/section_windows.h"

namespace framecalc::geometry {

namespace {

constexpr int kItemVariable = 303;
constexpr int kItemListA = 301;
constexpr int kItemListB = 302;
constexpr int kItemLabelA = 111;
constexpr int kItemLabelB = 112;
constexpr int kItemFactorLabel = 113;
constexpr int kItemFactor = 116;
constexpr int kItemCable = 201;
constexpr int kItemHingeA = 202;
constexpr int kItemHingeB = 203;
constexpr int kItemFlip = 134;
constexpr std::uint16_t kTextGeometry = 34;

// Round to the nearest integer, halves to even.
int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

void ShowSection(sections::TOknoPrzek* picture, int n) {
  if (picture == nullptr) return;
  picture->SectionNo = n;
  picture->ZoomFit();
  picture->Invalidate();
}

void MoveItem(kernel::TResDialog& d, int id, int dx) {
  if (QWidget* w = d.FindControlByTag(id)) w->move(w->x() + dx, w->y());
}

// The type boxes from a type code.
void SetTypeBoxes(kernel::TResDialog& d, int type) {
  // A cable is shown as hinged at both ends, and the hinge boxes are locked so that HingeType
  // cannot overwrite the cable code while the cable box is checked.
  if (type == model::kReleaseCable) {
    d.CheckItem(kItemCable, 1);
    d.CheckItem(kItemHingeA, 1);
    d.CheckItem(kItemHingeB, 1);
    d.EnableItem(kItemHingeA, false);
    d.EnableItem(kItemHingeB, false);
    return;
  }
  // The code is two decimal digits, tens for end A and units for end B: 10 checks only A, 1 only
  // B, 11 both and 0 neither.
  d.CheckItem(kItemHingeA, type == 10 || type == 11 ? 1 : 0);
  d.CheckItem(kItemHingeB, type == 1 || type == 11 ? 1 : 0);
}

// The reverse of SetTypeBoxes for the hinge codes: A alone gives 10 * 1 + 0 = 10, both give 11.
// The cable box is not looked at, so a caller that may have a cable must test for it first.
std::uint8_t HingeType(const kernel::TResDialog& d) {
  return static_cast<std::uint8_t>(10 * (d.IsItemChecked(kItemHingeA) == 1 ? 1 : 0) +
                                   (d.IsItemChecked(kItemHingeB) == 1 ? 1 : 0));
}

}  // namespace

std::vector<int> SectionListTabStops(int pixelsPerInch) {
  // At 96 pixels per inch the factor is 1; at 144 it is 1 - 48 / 384 = 0.875, which gives 14, 63
  // and 94, since 94.5 rounds to the even neighbour.
  const double factor = 1 - (pixelsPerInch - 96) / 384.0;
  return {RoundHalfEven(16 * factor), RoundHalfEven(72 * factor), RoundHalfEven(108 * factor)};
}

std::string SectionListLine(int n) {
  std::string number = std::to_string(n);
  if (number.size() < 4) number.append(4 - number.size(), ' ');
  const sections::TPrzekroj* s = sections::SectionTable().Get(n);
  return number + "\t" + (s != nullptr ? s->Name : std::string());
}

// ------------------------------------------------------------------- TRysPr

TRysPr::TRysPr(QWidget* owner) : TWindowWorld(owner, "") {
  setObjectName(QStringLiteral("TRysPr"));
  MinSpan = 1;
  MaxSpan = 4;
}

void TRysPr::CreateWnd() {
  HandleReady = true;
  // The bar runs from (-cos, -sin) to (cos, sin), so a square from -1 to 1 holds it at any angle.
  SetWorldWindow(-1, 1, 1, -1, 0.3);
}

void TRysPr::PaintWindow(platform::Dc& dc) {
  PrepareDC(dc);
  const TDanePreta& v = DanePreta();
  const platform::Color color = kernel::ColorRGB(kernel::Parametry2D().KolorTekst);
  double c = v.CosAlfa;
  double s = v.SinAlfa;
  // Reversing negates both components, which swaps the drawn places of A and B. The dotted line
  // and the hinges follow, as they are worked out from the same c and s.
  if (v.ZmianaSpodu != 0) {
    c = -c;
    s = -s;
  }
  const platform::Point a{kernel::WorldToDevX(-c), kernel::WorldToDevY(-s)};
  const platform::Point b{kernel::WorldToDevX(c), kernel::WorldToDevY(s)};
  const int type = v.TypPreta;
  const platform::Pen oldPen = dc.SelectPen(platform::Pen::Solid(type == model::kReleaseCable ? 1 : 2, color));
  dc.MoveTo(a);
  dc.LineTo(b);
  // The bottom side: dotted, two pixels to the right seen from A to B.
  const double ox = 2 * s / ScaleX;
  const double oy = -2 * c / ScaleY;
  dc.SelectPen(platform::Pen::Styled(platform::PenStyle::Dot, 1, color));
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
  dc.MoveTo({kernel::WorldToDevX(-c + ox), kernel::WorldToDevY(-s + oy)});
  dc.LineTo({kernel::WorldToDevX(c + ox), kernel::WorldToDevY(s + oy)});
  dc.SelectPen(oldPen);
  DrawingContext ctx;
  const bool hingeA = type == 10 || type == 11 || type == model::kReleaseCable;
  const bool hingeB = type == 1 || type == 11 || type == model::kReleaseCable;
  DrawNode(ctx, &dc, hingeA, color, -c, -s);
  DrawNode(ctx, &dc, hingeB, color, c, s);
  platform::Font font;
  font.face = "ARIAL";
  font.height = 11;
  const platform::Font oldFont = dc.SelectFont(font);
  const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  const platform::Color oldText = dc.SetTextColor(platform::RGB(8, 0, 0));
  // Each letter 11 pixels beyond its end along the bar, 5 pixels higher.
  const int dx = static_cast<int>(std::lround(11 * c));
  const int dy = static_cast<int>(std::lround(11 * s));
  dc.TextOut({a.x - dx, a.y + dy - 5}, "A");
  dc.TextOut({b.x + dx, b.y - dy - 5}, "B");
  dc.SetTextColor(oldText);
  dc.SetTextAlign(oldAlign);
  dc.SelectFont(oldFont);
  dc.SetBkMode(oldMode);
  TWindowWorld::PaintWindow(dc);
}

// --------------------------------------------------------- TBarSectionsPart

TBarSectionsPart::TBarSectionsPart(QWidget* owner, int templ) : TResDialog(owner, templ) {
  const TDanePreta& v = DanePreta();
  Variable = v.PrzekrojA != v.PrzekrojB;
  PictureA = new sections::TOknoPrzek(this, "", v.PrzekrojA > 0 ? v.PrzekrojA : 1);
  PictureB = new sections::TOknoPrzek(this, "", v.PrzekrojB > 0 ? v.PrzekrojB : 1);
  PictureA->setObjectName(QStringLiteral("SectionPictureA"));
  PictureB->setObjectName(QStringLiteral("SectionPictureB"));
  OnItem(kItemListA, [this](int code) {
    // List rows count from 0 and sections from 1, hence the + 1 here and the - 1 in SetupSections.
    if (code == kernel::kLbnSelChange) ShowSection(PictureA, ItemSelection(kItemListA) + 1);
  });
  OnItem(kItemListB, [this](int code) {
    if (code == kernel::kLbnSelChange) ShowSection(PictureB, ItemSelection(kItemListB) + 1);
  });
  OnItem(kItemVariable, [this](int code) {
    if (code != kernel::kBnClicked) return;
    Variable = !Variable;
    ApplySectionLayout();
  });
}

// Derived dialogs call this from SetupWindow, after the base set-up. With multiple true, a section
// or factor that is not positive is skipped, so its list gets no selection and its field no
// number.
void TBarSectionsPart::SetupSections(bool multiple) {
  const TDanePreta& v = DanePreta();
  PlaceWindowAtItem(PictureA, 1000);
  PlaceWindowAtItem(PictureB, 1001);
  PictureA->show();
  PictureB->show();
  CheckItem(kItemVariable, Variable ? 1 : 0);
  const std::vector<int> stops = SectionListTabStops(PixelsPerInch());
  SetItemTabStops(kItemListA, stops);
  SetItemTabStops(kItemListB, stops);
  const int count = sections::SectionTable().SectionCount();
  for (int n = 1; n <= count; ++n) {
    AddItemString(kItemListA, SectionListLine(n));
    AddItemString(kItemListB, SectionListLine(n));
  }
  if (!multiple || v.PrzekrojA > 0) SetItemSelection(kItemListA, v.PrzekrojA - 1);
  if (!multiple || v.PrzekrojB > 0) SetItemSelection(kItemListB, v.PrzekrojB - 1);
  if (!multiple || v.RedukcjaEJ > 0) SetItemNumber(kItemFactor, v.RedukcjaEJ, 6, 3);
  ShowSection(PictureA, v.PrzekrojA > 0 ? v.PrzekrojA : 1);
  ShowSection(PictureB, v.PrzekrojB > 0 ? v.PrzekrojB : 1);
  // The template holds the two-section layout.
  if (!Variable) ApplySectionLayout();
}

void TBarSectionsPart::ApplySectionLayout() {
  if (!Variable) {
    PictureB->hide();
    ShowItem(kItemListB, false);
    ShowItem(kItemLabelB, false);
    SetItemText(kItemLabelA, kernel::LoadResText(kTextSingleSection));
    for (int id : {1, 2, kItemFactorLabel, kItemFactor}) MoveItem(*this, id, -kSectionLayoutShift);
    setFixedSize(width() - kSectionLayoutShift, height());
    // Moving by half the shift keeps the dialog centred: x = 100 with width 600 becomes x = 175
    // with width 450, and the middle stays at 400.
    move(x() + kSectionLayoutShift / 2, y());
  } else {
    for (int id : {kItemFactorLabel, kItemFactor, 1, 2}) MoveItem(*this, id, kSectionLayoutShift);
    PictureB->show();
    ShowItem(kItemListB, true);
    ShowItem(kItemLabelB, true);
    SetItemText(kItemLabelA, kernel::LoadResText(kTextSectionA));
    setFixedSize(width() + kSectionLayoutShift, height());
    move(x() - kSectionLayoutShift / 2, y());
  }
}

bool TBarSectionsPart::ReadSections() {
  TDanePreta& v = DanePreta();
  v.PrzekrojA = ItemSelection(kItemListA) + 1;
  // A hidden list B is not consulted: a single section is stored as A and B alike, and then passes
  // the next test through equality without a compatibility check.
  v.PrzekrojB = Variable ? ItemSelection(kItemListB) + 1 : v.PrzekrojA;
  if (v.PrzekrojA == v.PrzekrojB || sections::SectionsCompatible(v.PrzekrojA, v.PrzekrojB)) return true;
  kernel::ShowMessageBox(kernel::LoadResText(kTextGeometry), kernel::LoadResText(kTextBadBarSections),
                         kernel::kMbOk | kernel::kMbIconError);
  return false;
}

// ----------------------------------------------------------- TDialogPrzekPr

TDialogPrzekPr::TDialogPrzekPr(QWidget* owner, int templ) : TBarSectionsPart(owner, templ) {
  setObjectName(QStringLiteral("TDialogPrzekPr"));
  if (auto* edit = ItemAs<kernel::TEditV>(kItemFactor))
    edit->SetValidator(std::make_unique<kernel::TRangeRealValidator>(0.001, 10));
  OnItem(kItemFactor, [this](int code) {
    if (code != kernel::kEnKillFocus) return;
    DanePreta().RedukcjaEJ = ItemNumber(kItemFactor);
    SetItemNumber(kItemFactor, DanePreta().RedukcjaEJ, 6, 3);
  });
}

void TDialogPrzekPr::SetupWindow() {
  TBarSectionsPart::SetupWindow();
  SetupSections(false);
}

bool TDialogPrzekPr::CanClose() {
  if (!ReadSections()) return false;
  // Read once more, so the factor also arrives when the dialog closes without a kill-focus notice
  // from the field.
  DanePreta().RedukcjaEJ = ItemNumber(kItemFactor);
  return true;
}

// ------------------------------------------------------------- TDialogTypPr

TDialogTypPr::TDialogTypPr(QWidget* owner, int templ) : TResDialog(owner, templ) {
  setObjectName(QStringLiteral("TDialogTypPr"));
  Sketch = new TRysPr(this);
  // The reversal flag starts cleared with each new dialog; otherwise a flip left from an earlier
  // one would show in the sketch.
  DanePreta().ZmianaSpodu = 0;
  OnItem(kItemCable, [this](int) {
    const bool cable = IsItemChecked(kItemCable) == 1;
    if (cable) {
      CheckItem(kItemHingeA, 1);
      CheckItem(kItemHingeB, 1);
    }
    EnableItem(kItemHingeA, !cable);
    EnableItem(kItemHingeB, !cable);
    // Checking cable has checked both hinge boxes, and unchecking it leaves them so; hinge-hinge
    // is therefore the type that matches the boxes.
    DanePreta().TypPreta = cable ? model::kReleaseCable : model::kReleaseHingeHinge;
    Sketch->Invalidate();
  });
  for (int id : {kItemHingeA, kItemHingeB}) {
    OnItem(id, [this](int) {
      DanePreta().TypPreta = HingeType(*this);
      Sketch->Invalidate();
    });
  }
  OnItem(kItemFlip, [this](int) {
    DanePreta().ZmianaSpodu = DanePreta().ZmianaSpodu != 0 ? 0 : 1;
    Sketch->Invalidate();
  });
}

void TDialogTypPr::SetupWindow() {
  TResDialog::SetupWindow();
  PlaceWindowAtItem(Sketch, 1000);
  Sketch->show();
  SetTypeBoxes(*this, DanePreta().TypPreta);
  Sketch->Invalidate();
}

bool TDialogTypPr::CanClose() {
  // Cable is tested first, because its two checked hinge boxes would otherwise read as 11.
  DanePreta().TypPreta = IsItemChecked(kItemCable) == 1 ? model::kReleaseCable : HingeType(*this);
  return true;
}

// ---------------------------------------------------------------- TDialogPr

TDialogPr::TDialogPr(QWidget* owner, int templ) : TBarSectionsPart(owner, templ) {
  setObjectName(QStringLiteral("TDialogPr"));
  Sketch = new TRysPr(this);
  DanePreta().ZmianaSpodu = 0;
  OnItem(kItemFactor, [this](int code) {
    // An empty field is left alone, so RedukcjaEJ keeps its value. Numbers outside 0.01 to 10 are
    // pulled to the nearer limit: 0.005 becomes 0.01 and 25 becomes 10.
    if (code != kernel::kEnKillFocus || ItemText(kItemFactor).empty()) return;
    double f = ItemNumber(kItemFactor);
    if (f < 0.01) f = 0.01;
    if (f > 10) f = 10;
    DanePreta().RedukcjaEJ = f;
    SetItemNumber(kItemFactor, f, 6, 3);
  });
  OnItem(kItemCable, [this](int) { CableClicked(); });
  for (int id : {kItemHingeA, kItemHingeB}) {
    OnItem(id, [this](int) {
      DanePreta().TypPreta = HingeType(*this);
      Sketch->Invalidate();
    });
  }
  OnItem(kItemFlip, [this](int) {
    DanePreta().ZmianaSpodu = DanePreta().ZmianaSpodu != 0 ? 0 : 1;
    Sketch->Invalidate();
  });
}

void TDialogPr::CableClicked() {
  // The several-bars box goes cleared, checked, "no change", cleared.
  if (ResName() == platform::ResourceName(kTemplateBars)) {
    // The state is counted here and not taken from the box: 0, 1, 2, then (2 + 1) % 3 = 0.
    // CheckItem below then puts the box in this state, whatever the click did to it.
    CableState = (CableState + 1) % 3;
  } else {
    CableState = IsItemChecked(kItemCable) == 1 ? 1 : 0;
  }
  CheckItem(kItemCable, CableState);
  TDanePreta& v = DanePreta();
  if (CableState == 0) {
    EnableItem(kItemHingeA, true);
    EnableItem(kItemHingeB, true);
    v.TypPreta = model::kReleaseHingeHinge;
  } else if (CableState == 1) {
    CheckItem(kItemHingeA, 1);
    CheckItem(kItemHingeB, 1);
    EnableItem(kItemHingeA, false);
    EnableItem(kItemHingeB, false);
    v.TypPreta = model::kReleaseCable;
  } else {
    EnableItem(kItemHingeA, false);
    EnableItem(kItemHingeB, false);
    v.TypPreta = kTypeNoChange;
  }
  Sketch->Invalidate();
}

void TDialogPr::SetupWindow() {
  TBarSectionsPart::SetupWindow();
  PlaceWindowAtItem(Sketch, 1002);
  Sketch->show();
  const int type = DanePreta().TypPreta;
  SetTypeBoxes(*this, type);
  CableState = type == model::kReleaseCable ? 1 : 0;
  // SetTypeBoxes has no case for kTypeNoChange, so the boxes are corrected here. CableState must
  // match the box, as CableClicked counts on from it.
  if (type == kTypeNoChange) {
    CableState = 2;
    CheckItem(kItemCable, 2);
    EnableItem(kItemHingeA, false);
    EnableItem(kItemHingeB, false);
  }
  SetupSections(true);
  Sketch->Invalidate();
}

bool TDialogPr::CanClose() {
  // CloseQuery comes first, so the sections are neither stored nor complained about while it
  // refuses. Type and factor are not read here, because their item handlers write them to
  // DanePreta.
  if (!CloseQuery()) return false;
  return ReadSections();
}

}  // namespace framecalc::geometry
