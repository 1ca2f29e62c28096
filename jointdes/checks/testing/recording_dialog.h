/*
 * Takes the calls that a connection kind makes on its dialog and keeps them in memory instead of
 * touching a window. Item states go into maps keyed by control id, where a later call overwrites
 * an earlier one, while refreshes, change posts and sub-dialog requests share one journal that
 * keeps their order.
 */
#pragma once
// The main dialog as the kinds' hooks see it, recording what they did.
#include <map>
#include <string>
#include <vector>

#include "jointdes/checks/kind_context.h"
#include "jointdes/model/connection_base.h"

namespace jointdes::checks::testing {

class RecordingDialog final : public ConnectionDialog {
 public:
  explicit RecordingDialog(KindContext& context) : context_(context) {}

  void ShowItem(int id, bool show) override { shown[id] = show; }
  void EnableItem(int id, bool enable) override { enabled[id] = enable; }
  void SetItemText(int id, const std::string& text) override { texts[id] = text; }
  void CheckItem(int id, bool checked) override { this->checked[id] = checked; }
  // An id that was never checked reads as false, and find leaves the map without a new entry.
  bool IsItemChecked(int id) const override {
    auto it = checked.find(id);
    return it != checked.end() && it->second;
  }
  void Refresh() override { journal.push_back("1124"); }
  void PostDataChanged() override { journal.push_back("1127"); }
  void RunKindDialog(TPolacz0& /*connection*/, int item) override { journal.push_back("dialog " + std::to_string(item)); }
  KindContext& Context() override { return context_; }

  std::map<int, bool> shown, enabled, checked;
  std::map<int, std::string> texts;
  std::vector<std::string> journal;

 private:
  KindContext& context_;
};

}  // namespace jointdes::checks::testing
