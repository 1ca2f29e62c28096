/*
 * Runs the life of the shown panel: PanelHolder makes panels through the factory, forwards
 * refreshes to the current one and swaps it when the user steps on. A panel finds its neighbours
 * from the facts its links supply, and the holder shows the index it gets back. Panels replaced
 * during a refresh wait in retired_ until the outermost refresh has ended.
 */
#include "concdes/dialog/panel_core.h"

#include <utility>

namespace concdes {

std::string TDialogWewCore::PageLabel() const { return index_ == kDrawingPanel ? std::string() : std::to_string(index_); }

std::string TDialogWewCore::FillText(const std::string& block) { return block; }

// Without a Facts link the default PanelFacts decide.
bool TDialogWewCore::IsApplicable() const { return PanelApplies(index_, links_.Facts ? links_.Facts() : PanelFacts{}); }

void TDialogWewCore::Refresh(int, int) {}

std::optional<int> TDialogWewCore::PrevPage() {
  // Cleared before Facts is called, so the neighbour is chosen from the state without the proposed
  // bars.
  if (index_ == kMainReinforcementPanel && links_.ClearNewBars) links_.ClearNewBars();
  return PreviousApplicablePanel(index_, links_.Facts ? links_.Facts() : PanelFacts{});
}

std::optional<int> TDialogWewCore::NextPage() {
  if (index_ == kMainReinforcementPanel && links_.ClearNewBars) links_.ClearNewBars();
  return NextApplicablePanel(index_, links_.Facts ? links_.Facts() : PanelFacts{});
}

PanelHolder::PanelHolder(PanelFactory factory, PanelHostLinks links)
    : factory_(std::move(factory)), links_(std::move(links)) {}

void PanelHolder::Replace(std::unique_ptr<TDialogWewCore> panel) {
  if (refreshDepth_ > 0) {
    // The old panel's refresh is still on the stack: keep it until it returns.
    if (current_) retired_.push_back(std::move(current_));
  }
  // Outside a refresh this assignment destroys the old panel at once, so pointers from Current()
  // do not survive it.
  current_ = std::move(panel);
  if (current_ && OnShown) OnShown(*current_);
}

void PanelHolder::Show(int index) {
  // An unknown index leaves the shown panel in place.
  if (!PanelInfoOf(index)) return;
  Replace(factory_(index, links_));
}

void PanelHolder::Refresh(int wParam, int lParam) {
  if (!current_) return;
  // The raw pointer is taken first because current_ may change during the call.
  TDialogWewCore* panel = current_.get();
  ++refreshDepth_;
  panel->Refresh(wParam, lParam);
  --refreshDepth_;
  // A nested refresh must not release panels that an outer one is still running in.
  if (refreshDepth_ == 0) retired_.clear();
}

bool PanelHolder::Previous() {
  if (!current_) return false;
  const auto index = current_->PrevPage();
  if (!index) return false;
  Show(*index);
  return true;
}

bool PanelHolder::Next() {
  if (!current_) return false;
  const auto index = current_->NextPage();
  if (!index) return false;
  Show(*index);
  return true;
}

std::unique_ptr<TDialogWewCore> MakePlainPanel(int index, const PanelHostLinks& links) {
  return std::make_unique<TDialogWewCore>(index, links);
}

}  // namespace concdes
