#include "concdesold/panels/ui/sheet_panel84_ui.h"

#include <QApplication>
#include <array>
#include <cmath>
#include <string_view>

#include "concdes/drawing/ui/sheet_clipboard.h"
#include "concdes/rcmodel/bar_groups.h"
#include "concdes/rcmodel/zelbet_record.h"
#include "concdesold/checks/design_context.h"
#include "concdesold/dialog/panel_table84.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/kit_lists.h"
#include "framecalc/kernel/ui/kit_statics.h"
#include "framecalc/sections/section.h"
#include "platform/core/real48.h"

namespace concdesold {

namespace fk = framecalc::kernel;

namespace {

constexpr std::uint16_t kTextPictureOnClipboard = 961;

// The settings are taken as concdes's drawing panel takes them (that
// panel's library carries concdes's string table, which clashes with ours).
constexpr std::array<std::string_view, 5> kDrawingSheets{"A0  1188x820", "A1  820x594", "A2  594x420",
                                                        "A3  420x297", "A4  297x210"};
constexpr std::size_t kSectionPositionsLimit = 63;

double TypedNumber(std::string_view text) { return fk::TextToFloat(text.substr(0, 99)); }

// A scale 1:n typed: n rounded; below 1 it becomes 1.
double ScaleEntry(std::string_view text, double previous) {
  const double n = std::round(TypedNumber(text));
  if (n == previous) return previous;
  return n < 1 ? 1 : n;
}
// The text factor typed: below 0.1 it becomes 1, above 3 it becomes 3.
double TextFactorEntry(std::string_view text, double previous) {
  const double v = TypedNumber(text);
  if (v == previous) return previous;
  if (v < 0.1) return 1;
  return v > 3 ? 3 : v;
}
std::string SectionPositionsEntry(std::string_view text) {
  text = text.substr(0, 59);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text.substr(0, kSectionPositionsLimit));
}
// A support offset typed in cm, stored in m as its absolute value (a
// 6-byte real of the record); false when it equals the stored one.
bool SupportOffsetEntry(double& stored, std::string_view text) {
  const double v = std::fabs(TypedNumber(text)) / 100;
  if (std::fabs(v - stored) <= 1e-5) return false;
  stored = platform::Real48InRange(v) ? platform::Real48ToDouble(platform::DoubleToReal48(v)) : v;
  return true;
}
platform::Color Colour(fk::TColor c) { return fk::IsSystemColor(c) ? platform::kBlack : static_cast<platform::Color>(c); }

template <class T>
T* SheetPlace(TDialogWew84& panel, int id, int x, int y, int w, int h, std::string_view text = {}) {
  auto* c = new T(&panel);
  c->SetTag(id);
  c->SetText(text);
  c->setGeometry(panel.DialogUnits(x), panel.DialogUnits(y), panel.DialogUnits(w), panel.DialogUnits(h));
  c->show();
  return c;
}
void SheetLabel(TDialogWew84& p, int x, int y, int w, std::string_view text) {
  SheetPlace<fk::TStaticTextWS>(p, -1, x, y, w, 8, text);
}
void SheetEdit(TDialogWew84& p, int id, int x, int y, int w) { SheetPlace<fk::TEditV>(p, id, x, y, w, 12); }

}  // namespace

TDialogWew10::TDialogWew10(TDialogZelbet& host) : TDialogWew84(host, kDrawingPanel) {
  SheetLabel(*this, 4, 18, 56, "Arkusz:");
  SheetPlace<fk::TComboBoxWS>(*this, 210, 62, 16, 94, 12);
  SheetLabel(*this, 4, 34, 86, "Skala  1:");
  SheetEdit(*this, 220, 96, 32, 40);
  SheetLabel(*this, 4, 50, 152, "Przekroje poprzeczne:");
  SheetEdit(*this, 230, 4, 60, 152);
  SheetLabel(*this, 4, 78, 90, "Skala przekroju        1:");
  SheetEdit(*this, 240, 96, 76, 40);
  SheetLabel(*this, 4, 94, 90, "Współ. skali napisów:");
  SheetEdit(*this, 250, 96, 92, 40);
  SheetLabel(*this, 4, 110, 152, "Poza podporę:");
  SheetLabel(*this, 4, 122, 10, "A:");
  SheetEdit(*this, 261, 16, 120, 40);
  SheetLabel(*this, 62, 122, 10, "B:");
  SheetEdit(*this, 262, 74, 120, 40);
  SheetLabel(*this, 118, 122, 14, "cm");
  SheetLabel(*this, 4, 138, 152, "Krawędź podp.:");
  SheetLabel(*this, 4, 150, 10, "A:");
  SheetEdit(*this, 271, 16, 148, 40);
  SheetLabel(*this, 62, 150, 10, "B:");
  SheetEdit(*this, 272, 74, 148, 40);
  SheetLabel(*this, 118, 150, 14, "cm");
}

void TDialogWew10::SetupWindow() {
  TDialogWew84::SetupWindow();
  ClearItemList(210);
  for (const auto sheet : kDrawingSheets) AddItemString(210, sheet);
  SetItemSelection(210, fk::Parametry2D().ArkuszRysunku);
}

void TDialogWew10::RefreshPage() {
  const auto& p = fk::Parametry2D();
  const concdes::ZelbetRecord& r = Dialog().Record();
  SetItemText(220, fk::FloatToText(8, 0, p.SkalaEksportu));
  SetItemText(240, fk::FloatToText(8, 0, p.SkalaEksportuPrzek));
  SetItemText(250, fk::FloatToText(8, 2, p.wspSkaliEksportu));
  SetItemText(230, SectionPositions84());
  SetItemText(261, fk::FloatToText(8, 1, r.OverhangA * 100));
  SetItemText(262, fk::FloatToText(8, 1, r.OverhangB * 100));
  SetItemText(271, fk::FloatToText(8, 1, r.SupportEdgeA * 100));
  SetItemText(272, fk::FloatToText(8, 1, r.SupportEdgeB * 100));
  ApplyPanelStyles();
}

void TDialogWew10::ItemCommand(int id, int code) {
  // Focus leaving an edit while the dialog hides or closes its panels
  // changes nothing.
  if (!isVisible()) return;
  auto& p = fk::Parametry2D();
  concdes::ZelbetRecord& r = Dialog().Record();
  if (id == 210) {
    if (code == fk::kCbnSelChange && ItemSelection(210) >= 0) p.ArkuszRysunku = ItemSelection(210);
    return;
  }
  if (code != fk::kEnKillFocus) return;
  switch (id) {
    case 220:
      p.SkalaEksportu = ScaleEntry(ItemText(220), p.SkalaEksportu);
      break;
    case 240:
      p.SkalaEksportuPrzek = ScaleEntry(ItemText(240), p.SkalaEksportuPrzek);
      break;
    case 250:
      p.wspSkaliEksportu = TextFactorEntry(ItemText(250), p.wspSkaliEksportu);
      break;
    case 230:
      SectionPositions84() = SectionPositionsEntry(ItemText(230));
      break;
    case 261:
    case 262:
    case 271:
    case 272: {
      double& field = id == 261 ? r.OverhangA : id == 262 ? r.OverhangB : id == 271 ? r.SupportEdgeA : r.SupportEdgeB;
      if (SupportOffsetEntry(field, ItemText(id)) && Dialog().Session().Link != nullptr)
        Dialog().Session().Link->PostToHost(reinterpret_cast<std::intptr_t>(&Dialog()), kDesignDataChanged);
      break;
    }
    default:
      return;
  }
  RefreshPage();
}

std::string& SectionPositions84() {
  static std::string positions;
  return positions;
}

concdes::drawing::SheetMember SheetMember84(TDialogZelbet& dialog) {
  DesignContext& c = dialog.Context();
  const concdes::ZelbetRecord& record = dialog.Record();
  const auto& member = c.Shared.Member;
  concdes::drawing::SheetMember m;
  m.Length = member.Length;
  const auto* start = member.StartSection;
  const auto* end = member.EndSection != nullptr ? member.EndSection : start;
  if (start != nullptr) {
    m.TopStart = std::abs(start->MaxY) / 1000;
    m.BottomStart = std::abs(start->MinY) / 1000;
    m.LeftStart = std::abs(start->MinX) / 1000;
    m.RightStart = std::abs(start->MaxX) / 1000;
  }
  if (end != nullptr) {
    m.TopEnd = std::abs(end->MaxY) / 1000;
    m.BottomEnd = std::abs(end->MinY) / 1000;
    m.LeftEnd = std::abs(end->MinX) / 1000;
    m.RightEnd = std::abs(end->MaxX) / 1000;
  }
  m.TopInclined = record.InclinedEdgeTop != 0;
  m.SupportEdgeA = record.SupportEdgeA;
  m.SupportEdgeB = record.SupportEdgeB;
  m.BeyondA = record.OverhangA;
  m.BeyondB = record.OverhangB;
  m.SteelIndex = record.SteelIndex;
  m.Cover = c.Options.DefaultCover;
  m.StirrupsOn = record.StirrupsOn != 0 && record.StirrupZones != nullptr;
  for (const auto& g : record.BarGroups) {
    if (!g) continue;
    // The shape routine also settles the bend angles of the group; the
    // sheet draws a copy so that the record is left as it was.
    concdes::TPretGlb copy = *g;
    std::array<concdes::Point2, 6> points{};
    concdes::BarShapeAlongMember(c.Shared, copy, points);
    concdes::drawing::SheetBarGroup s;
    for (std::size_t i = 0; i < 6; ++i) s.Shape[i] = {points[i].x, points[i].y};
    s.Diameter = g->Diameter;
    s.Start = g->StartPos;
    s.End = g->EndPos;
    m.Groups.push_back(s);
  }
  if (record.StirrupZones)
    for (const auto& z : *record.StirrupZones)
      if (z) m.Zones.push_back({z->Start, z->End, z->Spacing, z->SpacingSo});
  return m;
}

concdes::drawing::SheetSettings SheetSettings84() {
  const auto& p = fk::Parametry2D();
  concdes::drawing::SheetSettings s;
  s.Sheet = p.ArkuszRysunku;
  s.Scale = p.SkalaEksportu;
  s.SectionScale = p.SkalaEksportuPrzek;
  s.TextFactor = p.wspSkaliEksportu;
  s.Positions = SectionPositions84();
  s.SwapTextCoordinates = p.ZamianaWspolrzednychTekstu.Checked();
  s.Axis = Colour(p.RysKolorOsie);
  s.Outline = Colour(p.RysKolorKontur);
  s.Bars = Colour(p.RysKolorPretyZbr);
  s.BarLabels = Colour(p.RysKolorOpisPretow);
  s.Stirrups = Colour(p.RysKolorStrzemiona);
  s.SectionOutline = Colour(p.RysKolorKonturPrzek);
  s.SectionMarks = Colour(p.RysKolorOznaczeniePrzek);
  s.OtherTexts = Colour(p.RysKolorPozostaleOpisy);
  return s;
}

void CopySheetToClipboard84(TDialogZelbet& dialog) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  concdes::drawing::CopyReinforcementSheetToClipboard(SheetMember84(dialog), SheetSettings84());
  QApplication::restoreOverrideCursor();
}

void SheetHandOff84(TDialogZelbet& dialog) {
  CopySheetToClipboard84(dialog);
  // No word processor is driven here: the picture waits on the clipboard.
  const std::string text = fk::LoadResText(kTextPictureOnClipboard);
  if (dialog.ShowMessage) dialog.ShowMessage(fk::Program().ApplicationTitle, text);
  else fk::ShowMessageBox(fk::Program().ApplicationTitle, text, fk::kMbOk | fk::kMbIconInformation);
}

void InstallSheet84(TDialogZelbet& dialog) {
  dialog.OnItem(kItemClipboard, [&dialog](int code) {
    if (code == fk::kBnClicked && dialog.CurrentPanel() == kDrawingPanel) CopySheetToClipboard84(dialog);
  });
}

}  // namespace concdesold
