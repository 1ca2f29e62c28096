/*
 * Edits the active and minimum-factor load group sets of bar data set 1 in place, together with
 * the connection's choice between forces worked out and forces given by hand. A click reads the
 * sets with Sets(), changes the copy, writes it back with StoreSets() and redraws the buttons
 * through ShowGroups(). The check of the extreme combinations goes further: it pokes each set to
 * framecalc, fetches forces and bar data again and has the main dialog verify the connection.
 * Since clicks take effect at once, undoing them after a cancel is left to the caller, which keeps
 * the old sets.
 */
#include "jointdes/dialog/ui/load_groups_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/combination_results.h"
#include "jointdes/dialog/dialog_rules.h"
#include "jointdes/dialog/ui/main_dialog.h"
#include "jointdes/model/connection_base.h"
#include "platform/qt/qt_text.h"

namespace jointdes {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;

namespace {

constexpr int kItemStation = 212;
constexpr int kItemFirstExtremeButton = 301;
constexpr int kItemFirstExtremeText = 401;
constexpr int kExtremes = 7;

}  // namespace

TDialogGrupObc::TDialogGrupObc(QWidget* owner, TDialogGL& main, TPolacz0& connection)
    : fk::TResDialog(owner, kLoadGroupsTemplate), main_(main), connection_(connection) {
  // The letters are taken once, and their order fixes the buttons: button 501 + i stands for
  // defined_[i] for as long as the dialog lives.
  defined_ = DefinedGroupLetters(main_.Run().BarData(1).UsedGroups);
}

LoadGroupSets TDialogGrupObc::Sets() const {
  const fm::TModelTables& t = main_.Run().BarData(1);
  return {t.UsedGroups, t.ActiveGroups, t.MinFactorGroups};
}

// Only the two sets the user can change are written back; UsedGroups stays as framecalc gave it.
void TDialogGrupObc::StoreSets(const LoadGroupSets& sets) {
  fm::TModelTables& t = main_.Run().BarData(1);
  t.ActiveGroups = sets.Active;
  t.MinFactorGroups = sets.MinFactor;
}

void TDialogGrupObc::SetupWindow() {
  fk::TResDialog::SetupWindow();
  const ConnectionNode& node = main_.Run().Node();
  const NodeBar& bar = connection_.Bar();
  // A bar may begin or end at this node, and the position and the station search both need to know
  // which.
  const bool startsAtNode = bar.FirstNode == node.NodeNumber;
  x_ = ConnectionPosition(connection_.Offset, startsAtNode, bar.Length);
  const bool results = main_.Run().BarData(1).CombinationResultsValid != 0;
  // Without valid combination results there is nothing to search, so station_ keeps its default
  // and the extreme items are disabled below.
  if (results) {
    station_ = FindCombinationStation(main_.Run().Combinations(), bar.Number, x_, startsAtNode, !startsAtNode);
  }
  // With three defined groups the buttons from 504 up are hidden.
  for (int i = static_cast<int>(defined_.size()); i < kMaxLoadGroups; ++i) ShowItem(kItemFirstGroupButton + i, false);
  SetItemText(kItemStation, fk::ResText(kTextStationPrefix) + fk::FloatToText(8, 3, x_));
  if (!results) {
    EnableItem(kItemStation, false);
    for (int i = 0; i < kExtremes; ++i) EnableItem(kItemFirstExtremeButton + i, false);
    EnableItem(kItemCheckExtremes, false);
  } else {
    // These texts are more than display: a click on an extreme button and CheckExtremes() both
    // parse the letters back out of these items.
    const std::array<std::string, 7> texts = ExtremeCombinationTexts(main_.Run().Combinations(), station_, bar.Number);
    for (int i = 0; i < kExtremes; ++i) SetItemText(kItemFirstExtremeText + i, texts[static_cast<std::size_t>(i)]);
  }
  const int digits = fk::Parametry2D().IloscCyfr;
  SetItemText(611, fk::FloatToText(12, digits, connection_.M1));
  SetItemText(612, fk::FloatToText(12, digits, connection_.V1));
  SetItemText(613, fk::FloatToText(12, digits, connection_.N1));
  SetItemText(614, fk::FloatToText(6, 3, connection_.ForceFactor));
  ShowGroups();
  CheckItem(connection_.ForcesGiven != 0 ? kItemGivenByHand : kItemWorkedOut, 1);
  EnableParts();
}

// The ranges span whole blocks of item numbers, so numbers without an item are skipped.
void TDialogGrupObc::EnableRange(int first, int last, bool enable) {
  for (int id = first; id <= last; ++id) {
    if (Item(id) != nullptr) EnableItem(id, enable);
  }
}

void TDialogGrupObc::EnableParts() {
  const bool given = connection_.ForcesGiven != 0;
  const bool results = main_.Run().BarData(1).CombinationResultsValid != 0;
  EnableRange(200, 599, !given);
  // Must follow the wider call above, which has just enabled 200 to 599: without results it takes
  // 212 to 499 away again and leaves the group buttons from 501 usable.
  if (!given && !results) EnableRange(212, 499, false);
  EnableRange(600, 699, given);
}

void TDialogGrupObc::ShowGroups() {
  const LoadGroupSets sets = Sets();
  SetItemText(210, DefinedGroupsText(sets.Defined));
  SetItemText(211, ActiveGroupsText(sets.Active, sets.MinFactor));
  for (std::size_t i = 0; i < defined_.size() && i < kMaxLoadGroups; ++i) {
    const int id = kItemFirstGroupButton + static_cast<int>(i);
    SetItemText(id, GroupButtonCaption(defined_[i], sets.MinFactor));
    QWidget* button = Item(id);
    if (button == nullptr) continue;
    const bool active = (sets.Active & GroupBit(defined_[i])) != 0;
    QFont font = button->font();
    font.setBold(active);
    button->setFont(font);
    QPalette p = button->palette();
    // An inactive button gets the application's colour back explicitly, or it would stay red after
    // being switched off.
    p.setColor(QPalette::ButtonText, active ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::ButtonText));
    button->setPalette(p);
  }
}

void TDialogGrupObc::ItemCommand(int id, int notifyCode) {
  if (notifyCode != fk::kBnClicked) {
    fk::TResDialog::ItemCommand(id, notifyCode);
    return;
  }
  if (id == kItemWorkedOut || id == kItemGivenByHand) {
    connection_.ForcesGiven = IsItemChecked(kItemGivenByHand) == 1 ? 1 : 0;
    EnableParts();
    return;
  }
  // The bound is the number of defined letters, so the index into defined_ stays in range: id 503
  // gives index 2.
  if (id >= kItemFirstGroupButton && id < kItemFirstGroupButton + static_cast<int>(defined_.size())) {
    LoadGroupSets sets = Sets();
    const bool shift = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
    ToggleGroup(sets, defined_[static_cast<std::size_t>(id - kItemFirstGroupButton)], shift);
    StoreSets(sets);
    ShowGroups();
    return;
  }
  if (id >= kItemFirstExtremeButton && id < kItemFirstExtremeButton + kExtremes) {
    LoadGroupSets sets = Sets();
    // Button and text run in parallel: button 303 reads item 403.
    ParseGroupLetters(ItemText(kItemFirstExtremeText + id - kItemFirstExtremeButton), sets.Active, sets.MinFactor);
    StoreSets(sets);
    ShowGroups();
    return;
  }
  if (id == kItemCheckExtremes) {
    CheckExtremes();
    return;
  }
  fk::TResDialog::ItemCommand(id, notifyCode);
}

// Tries the seven extremes in turn and stops at the first one whose status is above
// kStatusCorrect. The sets are left at the last combination tried, not at the user's earlier
// choice.
void TDialogGrupObc::CheckExtremes() {
  NodeRun& run = main_.Run();
  JointdesState& state = run.State();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (int i = 0; i < kExtremes; ++i) {
    LoadGroupSets sets = Sets();
    ParseGroupLetters(ItemText(kItemFirstExtremeText + i), sets.Active, sets.MinFactor);
    StoreSets(sets);
    // A conversation that fails has told the user and ended the program.
    static_cast<void>(run.PokeActiveGroups(state.CurrentBarNumber, sets.Active, sets.MinFactor));
    // Has to come after the poke, so that the forces fetched belong to the groups just sent.
    for (const auto& c : main_.Run().Node().Header.Connections) c->FetchForces();
    state.CurrentSteel = run.FetchBarData(state.CurrentBarNumber);
    // The fetch brought framecalc's sets back: they are the ones just poked.
    StoreSets(sets);
    // Cleared so that the status of the previous combination cannot pass for this one; the refresh
    // below then verifies the connection before Status is read.
    connection_.Status = 0;
    connection_.Calculate(main_.Context());
    main_.Refresh(kRefreshStatusOnly);
    QCoreApplication::processEvents();
    if (connection_.Status > kStatusCorrect) {
      // The wait cursor is lifted while the message box is open and set again afterwards, so that
      // the restore after the loop still has its match.
      QApplication::restoreOverrideCursor();
      fk::AppMessageBox(fk::ResText(static_cast<std::uint16_t>(connection_.Status)), fk::kMbOk | fk::kMbIconError);
      QApplication::setOverrideCursor(Qt::WaitCursor);
      break;
    }
  }
  QApplication::restoreOverrideCursor();
  ShowGroups();
  static_cast<void>(main_.Host().PostModelChanged(fk::kChangeActiveGroups, 0));
  // A run stopped by a failure leaves Status above kStatusCorrect and so skips the success
  // message.
  if (connection_.Status <= kStatusCorrect) {
    fk::AppMessageBox(fk::ResText(static_cast<std::uint16_t>(kStatusCorrect)), fk::kMbOk | fk::kMbIconInformation);
  }
}

bool TDialogGrupObc::CanClose() {
  const double values[] = {ItemNumber(611), ItemNumber(612), ItemNumber(613)};
  double* fields[] = {&connection_.M1, &connection_.V1, &connection_.N1};
  for (int i = 0; i < 3; ++i) {
    // Differences up to 1e-5 count as unchanged and post nothing, though the value read is stored
    // either way. Each changed force posts its own message.
    const bool changed = std::fabs(values[i] - *fields[i]) > 1e-5;
    *fields[i] = values[i];
    if (changed) static_cast<void>(main_.Host().PostModelChanged(fk::kChangeDesignData, 0));
  }
  const double factor = ForceFactorOf(ItemNumber(614));
  if (std::fabs(factor - connection_.ForceFactor) > 1e-5) {
    static_cast<void>(main_.Host().PostModelChanged(fk::kChangeDesignData, 0));
  }
  connection_.ForceFactor = factor;
  return true;
}

}  // namespace jointdes
