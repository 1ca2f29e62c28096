#include "concdes/dialog/ui/dialog_zelbet.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <stdexcept>

#include "concdes/dialog/dialog_texts.h"
#include "concdes/dialog/report_builder.h"
#include "concdes/rcmodel/strengths.h"
#include "framecalc/sections/material.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_control.h"

namespace concdes {

namespace fk = framecalc::kernel;

namespace {

constexpr std::uint32_t kNoStatusText = 0;

// The captions of 122 and 152 as the dialog first showed them (the drawing
// panel changes them and the next panel puts them back).
struct SavedCaptions {
  std::string Search = "Wy&szukaj";
  std::string Document = "Do&kument";
};

SavedCaptions& Saved() {
  static SavedCaptions saved;
  return saved;
}

}  // namespace

TDialogZelbet::TDialogZelbet(QWidget* owner, ZelbetRun& run, const DesignDialogArgs& args)
    : TDialogPretaZ(owner, kTemplateZelbet),
      run_(run),
      args_(args),
      holder_(
          [](int index, const PanelHostLinks& links) { return MakeStubPanel(index, links); },
          PanelHostLinks{[this] { return Facts(); }, [this] { run_.State().Context.NewBars.clear(); }}) {
  setObjectName(QStringLiteral("TDialogZelbet"));
  holder_.OnShown = [this](TDialogWewCore& panel) { ShowPanelWidget(panel); };
  if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

TDialogZelbet::~TDialogZelbet() = default;

PanelFacts TDialogZelbet::Facts() const { return FactsOf(state_, shape_); }

TDialogWewZelbet* TDialogZelbet::PanelWidget() const { return findChild<TDialogWewZelbet*>(); }

bool TDialogZelbet::SearchFlag() const { return IsItemChecked(kItemAutoSearch) != 0; }

void TDialogZelbet::SearchWithPage(steeldes::TDialogWew&) {
  // The panels' searches come with the panels.
}

void TDialogZelbet::SetupWindow() {
  TDialogPretaZ::SetupWindow();
  Saved().Search = ItemText(kItemSearch);
  Saved().Document = ItemText(kItemDocument);
  if (state_.Eta1 < 0 || state_.Eta2 < 0) run_.State().CurrentPanel = 4;
  setWindowTitle(QString::fromStdString(DesignDialogCaption(run_.State().OwnVersion, args_.Bar)));
  FillPanelList();
  int selection = -1;
  for (int i = 0; i < ItemCount(kItemPanelList); ++i)
    if (ItemData(kItemPanelList, i) == run_.State().CurrentPanel) selection = i;
  if (selection < 0) {
    selection = 0;
    run_.State().CurrentPanel = 0;
  }
  fillingList_ = true;
  SetItemSelection(kItemPanelList, selection);
  fillingList_ = false;
  holder_.Show(static_cast<int>(ItemData(kItemPanelList, selection)));
  try {
    const DesignContext& c = run_.State().Context;
    SetItemText(kItemMaterials, MaterialsCaption(DesignConcrete(Record(), c).FNazwa, MainSteel(Record(), c).FNazwa));
  } catch (const std::out_of_range&) {
    // A record whose materials are not in the library keeps the template's caption.
  }
  UpdateLoadButton();
  SetItemNumber(111, Record().SupportEdgeA * 100, 7, 3);
  SetItemNumber(112, Record().SupportEdgeB * 100, 7, 3);
  CheckItem(kItemAutoSearch, 1);
  FocusItem(kItemPanelList);
}

void TDialogZelbet::ShowPanelWidget(TDialogWewCore& panel) {
  if (TDialogWewZelbet* old = PanelWidget()) {
    old->hide();
    old->deleteLater();
    old->setParent(nullptr);
  }
  run_.State().CurrentPanel = panel.Index();
  auto* widget = new TDialogWewZelbet(*this, panel.Index());
  PlaceWindowAtItem(widget, kItemPanelPlace);
  widget->show();
}

void TDialogZelbet::FillPanelList() {
  fillingList_ = true;
  ClearItemList(kItemPanelList);
  int selection = -1;
  for (const int index : ListedPanels(Facts())) {
    const int i = AddItemString(kItemPanelList, fk::LoadResText(static_cast<std::uint16_t>(kPanelTitleBase + index)));
    SetItemData(kItemPanelList, i, index);
    if (index == CurrentPanel()) selection = i;
  }
  if (selection >= 0) SetItemSelection(kItemPanelList, selection);
  fillingList_ = false;
}

void TDialogZelbet::UpdateLoadButton() {
  const ZelbetState& s = run_.State();
  SetItemText(kItemLoadGroups, LoadButtonCaption(s.Context.ActiveLoadSet));
  EnableItem(kItemLoadGroups,
             LoadButtonEnabled(s.Context.Options.EnvelopeMode != 0, s.Context.CombinationFileRead, CurrentPanel()));
}

void TDialogZelbet::RefreshDialog(std::intptr_t lParam) {
  StatusTextId = kNoStatusText;
  const DesignContext& c = run_.State().Context;
  CheckItem(kItemEnvelope, c.Options.EnvelopeMode != 0 && c.CombinationFileRead ? 1 : 0);
  EnableItem(kItemEnvelope, c.CombinationFileRead && EnvelopePanel(CurrentPanel()));
  if (state_.Eta1 < 0 || state_.Eta2 < 0) StatusTextId = 878;
  if (CurrentPanel() == kCapacityPanel && !PanelApplies(kCapacityPanel, Facts())) {
    holder_.Show(0);
  }
  holder_.Refresh(0, static_cast<int>(lParam));
  FillPanelList();
  if (CurrentPanel() < 6) UpdateLoadButton();
  SetItemText(kItemStatus, StatusTextId != 0 ? fk::LoadResText(StatusTextId) : std::string());
  TDialogPretaZ::Refresh(0, 0);
}

std::intptr_t TDialogZelbet::HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam,
                                                 bool& handled) {
  if (message == kMsgZelbetRefresh) {
    RefreshDialog(lParam);
    handled = true;
    return 0;
  }
  return TDialogPretaZ::HandleWindowMessage(message, wParam, lParam, handled);
}

void TDialogZelbet::SelectPanel(int index) {
  if (index == CurrentPanel()) return;
  holder_.Show(index);
}

void TDialogZelbet::StepPanel(int direction) {
  if (stepping_) return;
  stepping_ = true;
  const int i = ItemSelection(kItemPanelList) + direction;
  if (i >= 0 && i < ItemCount(kItemPanelList)) {
    fillingList_ = true;
    SetItemSelection(kItemPanelList, i);
    fillingList_ = false;
  }
  if (direction < 0) holder_.Previous();
  else holder_.Next();
  stepping_ = false;
}

void TDialogZelbet::LoadGroupsCommand() {
  ZelbetState& s = run_.State();
  const LoadSetPair before = s.Context.ActiveLoadSet;
  LoadSetPair groups = before;
  if (!ChooseLoadGroups || !ChooseLoadGroups(groups)) {
    s.Context.ActiveLoadSet = before;
    return;
  }
  s.Context.ActiveLoadSet = groups;
  // The poke, the bar data again and 1127 (0x800) to framecalc.
  run_.PokeActiveGroups(groups);
  UpdateLoadButton();
  bool handled = false;
  if (CurrentPanel() == 10 && holder_.Current() != nullptr) holder_.Refresh(0, 1);
  else HandleWindowMessage(kMsgZelbetRefresh, 0, 1, handled);
}

std::string TDialogZelbet::BuildReport() {
  const int shown = CurrentPanel();
  ReportEnvironment env;
  env.CreatePanel = [this](int index) { return holder_.Create(index); };
  env.Prepare = [](TDialogWewCore& panel) { panel.Refresh(0, 1); };
  env.Error = [](std::uint16_t, const std::string& text) {
    fk::ShowMessageBox(fk::Program().ApplicationTitle, text, fk::kMbOk | fk::kMbIconError);
  };
  env.StirrupsOn = Record().StirrupsOn != 0;
  std::string text = BuildReportText(
      ReportTemplatePath(fk::Parametry2D().FolderArkuszy, fk::Parametry2D().JezykWydrukow), env);
  run_.State().CurrentPanel = shown;
  return text;
}

void TDialogZelbet::ItemCommand(int id, int notifyCode) {
  switch (id) {
    case kItemPanelList:
      if (!fillingList_ && (notifyCode == fk::kCbnSelChange || notifyCode == fk::kCbnCloseUp)) {
        const int i = ItemSelection(kItemPanelList);
        if (i >= 0) SelectPanel(static_cast<int>(ItemData(kItemPanelList, i)));
      }
      return;
    case steeldes::kItemBack:
      StepPanel(-1);
      return;
    case steeldes::kItemNext:
      StepPanel(1);
      return;
    case kItemLoadGroups:
      if (notifyCode == fk::kBnClicked) LoadGroupsCommand();
      return;
    case kItemForceKind:
      if (notifyCode == fk::kBnClicked) {
        ShownForce = (ShownForce + 1) % 3;
        SetItemText(kItemForceKind, std::string(1, "MTN"[ShownForce]));
      }
      return;
    case kItemEnvelope:
      if (notifyCode == fk::kBnClicked) {
        run_.State().Context.Options.EnvelopeMode = IsItemChecked(kItemEnvelope) != 0 ? 1 : 0;
        if (run_.State().Context.Options.EnvelopeMode != 0) run_.State().Context.NewBars.clear();
        holder_.Refresh(0, 1);
      }
      return;
    default:
      TDialogPretaZ::ItemCommand(id, notifyCode);
  }
}

TDialogWewZelbet::TDialogWewZelbet(TDialogZelbet& host, int index)
    : steeldes::TDialogWew(host, PanelInfoOf(index)->Template, PanelHelpContext(index)), host_(host), index_(index) {
  setObjectName(QStringLiteral("TDialogWewZelbet"));
}

TDialogWewZelbet::~TDialogWewZelbet() {
  // A panel that goes leaves no message behind.
  if (parent() != nullptr) host_.SetItemText(kItemStatus, "");
}

void TDialogWewZelbet::SetupWindow() {
  steeldes::TDialogWew::SetupWindow();
  SetItemText(100, fk::LoadResText(static_cast<std::uint16_t>(kPanelTitleBase + index_)));
  const bool drawing = index_ == kDrawingPanel;
  host_.SetItemText(kItemDocument, drawing ? fk::Parametry2D().EdytorPrzycisk : Saved().Document);
  host_.SetItemText(kItemSearch, drawing ? "Do Schowka" : Saved().Search);
  host_.EnableItem(kItemSearch, drawing || PanelInfoOf(index_)->HasSearch);
  host_.EnableItem(kItemDocument, true);
  const DesignContext& c = host_.Run().State().Context;
  host_.CheckItem(kItemEnvelope, c.Options.EnvelopeMode != 0 && c.CombinationFileRead ? 1 : 0);
  host_.EnableItem(kItemEnvelope, c.CombinationFileRead && EnvelopePanel(index_));
  host_.EnableItem(kItemLoadGroups, LoadButtonEnabled(c.Options.EnvelopeMode != 0, c.CombinationFileRead, index_));
  if (index_ == 6 || index_ == 7) {
    host_.SetItemText(kItemForceKind, "T");
    host_.EnableItem(kItemForceKind, false);
  } else {
    host_.EnableItem(kItemForceKind, true);
  }
  const PanelFacts facts = host_.Facts();
  host_.EnableItem(steeldes::kItemBack, PreviousApplicablePanel(index_, facts).has_value());
  host_.EnableItem(steeldes::kItemNext, NextApplicablePanel(index_, facts).has_value());
  host_.SetPageHelpContext(PanelHelpContext(index_));
  ApplyPanelStyles();
}

std::intptr_t TDialogWewZelbet::HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam,
                                                    bool& handled) {
  if (message == steeldes::kMsgRefresh) {
    RefreshPage();
    ApplyPanelStyles();
    handled = true;
    return 0;
  }
  return steeldes::TDialogWew::HandleWindowMessage(message, wParam, lParam, handled);
}

void TDialogWewZelbet::ApplyPanelStyles() {
  for (QWidget* w : findChildren<QWidget*>()) {
    auto* kit = dynamic_cast<fk::KitControl*>(w);
    if (kit == nullptr) continue;
    if (ResultBold(kit->Tag())) {
      QFont font = w->font();
      font.setBold(true);
      w->setFont(font);
    }
    const auto colour = ResultColour(kit->Tag(), kit->Text().substr(0, 255));
    if (!colour) continue;
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, QColor(colour->R, colour->G, colour->B));
    w->setPalette(palette);
  }
}

void ZelbetDesignDialog::Show(ZelbetRun& run, const DesignDialogArgs& args) {
  TDialogZelbet dialog(nullptr, run, args);
  if (Script) {
    dialog.show();
    QApplication::processEvents();
    Script(dialog);
    return;
  }
  dialog.exec();
}

}  // namespace concdes
