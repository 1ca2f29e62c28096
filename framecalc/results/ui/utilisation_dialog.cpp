/*
 * Draws the utilisation ratio of each bar as a column chart, grouped by section, inside a dialog
 * that can narrow it to one material. The dialog owns the chart data and the chart widget turns it
 * into a layout, which painting then only reads. Data therefore has to be filled before Refresh()
 * is called, both at setup and after a new material choice. Subclasses supply the ratios by
 * overriding FillChartData. For design runs, FillDesignChartData takes the ratios, marks and
 * legend from the run's records.
 */
#include "framecalc/results/ui/utilisation_dialog.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <set>

#include "designprotocol/design_items.h"
#include "framecalc/design/ui/design_windows.h"
#include "framecalc/design/utilisation_verdict.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::results {

namespace {

// The two limits span 2.5 units over the drawing height. At 250 pixels one unit is 100 pixels, so
// 100% lies at y = 60 and zero at y = 160, which leaves 90 pixels below for the bar numbers and
// section names.
constexpr double kChartTopValue = 1.6;
constexpr double kChartBottomValue = -0.9;

QColor ChartOptionColor(kernel::TColor color) { return kernel::ToQColor(kernel::ColorRGB(color)); }

// Strips spaces only, not tabs. A name of nothing but spaces gives an empty string; without the
// early return, npos would go to substr as the start.
std::string TrimmedName(const std::string& name) {
  const auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace

// The section pairs are copied from the model here, so bars added later do not show up in this
// widget. The owner is still under construction, so the first layout uses empty data instead of
// the owner's; it already yields the visible width that SetupWindow needs.
TRysWyk::TRysWyk(TDialogStWyk* owner) : QWidget(owner), owner_(owner), scroll_(new QScrollBar(Qt::Horizontal, this)) {
  setObjectName("TRysWyk");
  setFocusPolicy(Qt::StrongFocus);
  const model::TModelTables& m = model::Model();
  for (int b = 1; b <= m.BarCount; ++b) bars_.emplace_back(m.Bar(b).SectionA, m.Bar(b).SectionB);
  layout_ = LayoutChart(bars_, {});
  scroll_->setVisible(layout_.Scroll);
  // The range is the hidden part of the chart in pixels, and 0 when everything fits.
  scroll_->setRange(0, std::max(0, layout_.Width * kChartColumnPixels - layout_.VisibleWidth * kChartColumnPixels));
  scroll_->setSingleStep(16);
  scroll_->setPageStep(layout_.VisibleWidth * kChartColumnPixels);
  connect(scroll_, &QScrollBar::valueChanged, this, [this] { Refresh(); });
}

// Must follow every change of the owner's data or of the scroll position, since painting reads the
// stored layout and not the ratios. A hidden scroll bar counts as offset 0.
void TRysWyk::Refresh() {
  layout_ = LayoutChart(bars_, owner_->Data(), scroll_->isVisible() ? scroll_->value() : 0);
  update();
}

void TRysWyk::paintEvent(QPaintEvent*) {
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  QPainter p(this);
  p.fillRect(rect(), ChartOptionColor(o.KolorTla));
  const int bottom = height() - (scroll_->isVisible() ? scroll_->height() : 0);
  // The scroll bar's height is taken off first, so the whole value range stays above it.
  const double scaleY = bottom / (kChartTopValue - kChartBottomValue);
  const auto px = [](double column) { return static_cast<int>(std::lround(column * kChartColumnPixels)); };
  const auto py = [&](double value) { return static_cast<int>(std::lround((kChartTopValue - value) * scaleY)); };
  const QColor text = ChartOptionColor(o.KolorTekst);
  const QColor diagrams = ChartOptionColor(o.KolorWykresy);
  const QColor highlight = ChartOptionColor(o.KolorWyroznione);
  const auto centred = [&p](int x, int top, const QString& s) {
    const int w = p.fontMetrics().horizontalAdvance(s);
    p.drawText(x - w / 2, top + p.fontMetrics().ascent(), s);
  };
  QFont small("Arial");
  small.setPixelSize(12);
  QFont bold = small;
  bold.setBold(true);
  for (const TChartGroup& g : layout_.Groups) {
    p.setPen(text);
    p.setFont(font());
    centred(px(g.Centre), bottom - 37,
            QString::fromUtf8("Przekrój nr: ") +
                QString::fromStdString(kernel::FormatFloatWidth(3, 0, false, g.Section)).trimmed());
    // A section number that is not in the table gives null, and the name is then drawn as empty
    // quotes.
    const sections::TPrzekroj* section = sections::SectionTable().Get(g.Section);
    p.setFont(bold);
    centred(px(g.Centre), bottom - 18,
            QString::fromUtf8(("\" " + (section ? TrimmedName(section->Name) : std::string()) + " \"").c_str()));
    p.setFont(small);
    centred(px(g.FirstColumn - 2), py(0.5) - 6, "50%");
    centred(px(g.FirstColumn - 2), py(1.0) - 6, "100%");
    for (const TChartColumn& c : g.Columns) {
      const int left = px(c.X);
      p.setPen(text);
      // A bar without a verdict: its number only, no column that could read
      // as a ratio (the legend says why).
      if (c.NotChecked) {
        centred(px(c.X + 0.5), py(0) + (c.Row == 0 ? 1 : 8), QString::number(c.Bar));
        continue;
      }
      // The fill is drawn before the frame, so the outline and ticks stay visible on top of it. A
      // Top of 0 gives a rectangle of no height and fills nothing.
      p.fillRect(QRect(QPoint(left + 1, py(c.Top)), QPoint(left + 7, py(0) - 1)).normalized(),
                 c.Highlight ? highlight : diagrams);
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRect(QPoint(left, py(1.0)), QPoint(left + 7, py(0) - 1)));
      // The figure sits 13 pixels above the frame, or above the column when that is taller: Top
      // 0.55 puts it over the 100% edge, Top 1.38 over the column itself.
      const int percentTop = (c.Top > 1 ? py(c.Top) : py(1.0)) - 13;
      centred(px(c.X + 0.5), percentTop, QString::fromStdString(c.Percent));
      for (const double tick : {0.25, 0.5, 0.75}) p.drawLine(left, py(tick), left + 7, py(tick));
      // Row selects one of two heights for the bar number, 1 or 8 pixels below the zero line.
      centred(px(c.X + 0.5), py(0) + (c.Row == 0 ? 1 : 8), QString::number(c.Bar));
    }
    p.setPen(text);
    p.drawLine(px(g.X0 + g.Width), 0, px(g.X0 + g.Width), height());
  }
  // Drawn after all groups so that no column covers it, and in the colour of the marked columns it
  // explains.
  if (!owner_->Data().Legend.empty()) {
    p.setFont(bold);
    p.setPen(highlight);
    p.drawText(QRect(4, 2, width() - 8, 4 * p.fontMetrics().height()), Qt::TextWordWrap,
               QString::fromStdString(owner_->Data().Legend));
  }
}

void TRysWyk::keyPressEvent(QKeyEvent* event) {
  // Keys the chart does not use (Esc, Enter, the mnemonics) go on to the
  // dialog.
  if (!scroll_->isVisible()) {
    QWidget::keyPressEvent(event);
    return;
  }
  const int visible = layout_.VisibleWidth;
  const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
  switch (event->key()) {
    case Qt::Key_PageUp:
      // setValue limits its argument to the scroll range, so none of these steps needs a check at
      // the ends.
      scroll_->setValue(scroll_->value() - visible);
      break;
    case Qt::Key_PageDown:
      scroll_->setValue(scroll_->value() + visible);
      break;
    case Qt::Key_End:
      scroll_->setValue(scroll_->maximum());
      break;
    case Qt::Key_Home:
      scroll_->setValue(0);
      break;
    case Qt::Key_Left:
      scroll_->setValue(scroll_->value() - (ctrl ? visible : 1));
      break;
    case Qt::Key_Right:
      scroll_->setValue(scroll_->value() + (ctrl ? visible : 1));
      break;
    default:
      // The base handler ignores the event, and that is what makes Qt offer it to the dialog.
      QWidget::keyPressEvent(event);
  }
}

void TRysWyk::mousePressEvent(QMouseEvent*) { setFocus(Qt::MouseFocusReason); }

// The focus frame is drawn by the dialog around the chart.
void TRysWyk::focusInEvent(QFocusEvent*) { owner_->update(); }

void TRysWyk::focusOutEvent(QFocusEvent*) { owner_->update(); }

bool TRysWyk::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void TDialogStWyk::paintEvent(QPaintEvent* event) {
  TResDialog::paintEvent(event);
  // The focus frame: three sides just outside the chart, no bottom.
  const QRect r = chart_->geometry();
  QPainter p(this);
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  // Without focus the same lines are drawn in the chart's background colour rather than left out.
  p.setPen(ChartOptionColor(chart_->hasFocus() ? o.KolorTekst : o.KolorTla));
  const QPoint points[] = {{r.left() - 2, r.bottom() + 1},
                           {r.left() - 2, r.top() - 2},
                           {r.right() + 1, r.top() - 2},
                           {r.right() + 1, r.bottom() + 1}};
  p.drawPolyline(points, 4);
}

// The chart is a child widget, so Qt deletes it with the dialog. Data is not filled here, because
// a virtual call from a constructor would not reach a subclass's FillChartData.
TDialogStWyk::TDialogStWyk(QWidget* owner, bool showMaterialChoice, int resource)
    : TResDialog(owner, resource), chart_(new TRysWyk(this)), showMaterialChoice_(showMaterialChoice) {}

// Overrides call this first and then write their values, so nothing from an earlier material
// choice stays behind.
void TDialogStWyk::FillChartData() { data_.Clear(model::Model().BarCount); }

void TDialogStWyk::SetupWindow() {
  FillChartData();
  const int visible = chart_->Layout().VisibleWidth * kChartColumnPixels;
  // Leaves at least 60 pixels beside the chart. With 500 visible pixels in a dialog 480 wide,
  // growth is 80 and the new width 560; the chart then starts at x = 30 and the controls move
  // right by 40.
  const int growth = std::max(0, visible + 60 - width());
  if (growth > 0) {
    // The dialog's size is fixed by its template: it grows with the chart,
    // or the chart and the controls moved for it would lie outside.
    const QPoint centre = geometry().center();
    setFixedSize(width() + growth, height());
    move(centre.x() - width() / 2, y());
  }
  // Item 1000 only lends its top and height; the chart's width and horizontal place come from the
  // layout.
  QWidget* place = Item(1000);
  const QRect r = place ? place->geometry() : QRect(0, 0, visible, 100);
  chart_->setGeometry((width() - visible) / 2, r.top(), visible, r.height());
  // The layout made in the constructor had no ratios, so it is rebuilt now that the data is
  // filled.
  chart_->Refresh();
  // The templates do not all hold the same controls, so an absent item is passed over.
  for (const int id : {2, 113, 305, 100, 114, 306}) {
    if (QWidget* item = Item(id)) item->move(item->x() + growth / 2, item->y());
  }
  if (showMaterialChoice_) {
    FillMaterialBox();
  } else {
    ShowItem(113, false);
    ShowItem(305, false);
  }
  chart_->setFocus();
}

void TDialogStWyk::FillMaterialBox() {
  if (Item(305) == nullptr) return;
  ClearItemList(305);
  // Each row stores its material number as item data, and 0 stands for all materials. ItemCommand
  // reads that number back, so the row order can change freely.
  SetItemData(305, AddItemString(305, "Wszystkie"), 0);
  if (chosenMaterial_ == 0) SetItemSelection(305, 0);
  // Gathers the materials of the sections and of their profiles. The set only answers membership;
  // the rows below follow the order of the material list, not of the pointers.
  std::set<const sections::TMaterial*> used;
  const sections::TSectionTable& table = sections::SectionTable();
  for (int s = 1; s <= table.SectionCount(); ++s) {
    const sections::TPrzekroj& section = table.At(s);
    if (section.Material != nullptr) used.insert(section.Material);
    for (const auto& profile : section.Profiles) {
      if (profile && profile->FMaterial != nullptr) used.insert(profile->FMaterial);
    }
  }
  for (const auto& material : sections::MaterialList().Items()) {
    if (!used.contains(material.get())) continue;
    const std::string text = " " + kernel::FormatFloatWidth(3, 0, false, material->FNumer) + "  " + material->FNazwa;
    const int index = AddItemString(305, text);
    SetItemData(305, index, material->FNumer);
    if (material->FNumer == chosenMaterial_) SetItemSelection(305, index);
  }
}

void TDialogStWyk::ItemCommand(int id, int notifyCode) {
  if (id == 305 && notifyCode == kernel::kCbnSelChange) {
    const int index = ItemSelection(305);
    // With no row selected the index is negative and the earlier choice is kept, but the chart is
    // still refilled.
    if (index >= 0) chosenMaterial_ = static_cast<int>(ItemData(305, index));
    FillChartData();
    chart_->Refresh();
    return;
  }
  TResDialog::ItemCommand(id, notifyCode);
}

// Expects data already cleared to the model's bars, with Ratio, Marker and NotChecked indexed by
// bar number minus 1. The ratio is taken from the record; run.Utilisation is not read. Records for
// bars 1 and 2, the first with 1.38 and the unchecked-buckling bit, the second empty, give ratios
// 1.38 and 0, a mark on bar 1, NotChecked on bar 2 and a legend of two lines.
void FillDesignChartData(TChartData& data, const design::TUtilisationRun& run) {
  bool marked = false;
  // The bars without a verdict, by their reason, in the order met.
  std::vector<std::pair<std::string, std::string>> notChecked;
  for (std::size_t i = 0; i < run.Bars.size(); ++i) {
    const int bar = run.Bars[i];
    // A run can name bars that the data has no place for; they are skipped, in the legend too.
    if (bar < 1 || bar > static_cast<int>(data.Ratio.size())) continue;
    const auto at = static_cast<std::size_t>(bar - 1);
    static const platform::Bytes kNone;
    // A run with fewer records than bars is treated as if the rest were empty. The static empty
    // record lets the reference bind without copying.
    const platform::Bytes& record = i < run.Records.size() ? run.Records[i] : kNone;
    const design::TUtilisationVerdict verdict = design::UtilisationVerdict(record);
    if (verdict != design::TUtilisationVerdict::kChecked) {
      data.Ratio[at] = 0;
      data.NotChecked[at] = true;
      const std::string reason = design::NotCheckedReason(verdict);
      // Bars with the same reason share one legend line: bars 2 and 5 become "2, 5".
      auto it = std::find_if(notChecked.begin(), notChecked.end(), [&](const auto& e) { return e.first == reason; });
      if (it == notChecked.end()) {
        notChecked.emplace_back(reason, std::to_string(bar));
      } else {
        it->second += ", " + std::to_string(bar);
      }
      continue;
    }
    data.Ratio[at] = design::UtilisationValue(record);
    // Reading at a fixed offset relies on the verdict: records judged as not checked, such as an
    // empty one, have already left the loop body.
    if ((record[designprotocol::kUtilisationMemberWarningOffset] & designprotocol::kUtilisationLtbUnchecked) != 0) {
      data.Marker[at] = -1;
      marked = true;
    }
  }
  std::string legend = marked ? "Wyróżnione: zwichrzenie nie sprawdzone" : "";
  for (const auto& [reason, bars] : notChecked) {
    // The line break goes only between entries, so the legend stays empty when no bar is marked
    // and all have a verdict, and the chart then draws none.
    if (!legend.empty()) legend += "\n";
    legend += "Bez wyniku (nie sprawdzone, " + reason + "): " + bars;
  }
  data.Legend = legend;
}

}  // namespace framecalc::results
