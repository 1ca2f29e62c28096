/*
 * Stands in for a dialog window: a presenter writes control states into maps keyed by id and reads
 * them back through the same interface, so a test can set an input, run the presenter and look at
 * the result. Lists and plain texts are stored apart, but Text reads both. The two pointers are
 * not owned and must outlive the view's last Recalculate.
 */
#pragma once
// A kind dialog's controls as a table, for the presenters' tests: texts,
// checks, enabled and shown states, lists with their numbers and
// selections; Recalculate runs the connection's Calculate and Verify, and
// the messages to framecalc are counted.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "jointdes/checks/kind_context.h"
#include "jointdes/dialog/web_dialog_rules.h"
#include "jointdes/model/connection_base.h"

namespace jointdes::checks::testing {

class TableView : public dialog::KindDialogView {
 public:
  // Recalculate calculates the connection in `context` when both are given.
  explicit TableView(TPolacz0* connection = nullptr, KindContext* context = nullptr)
      : connection_(connection), context_(context) {}

  struct List {
    std::vector<std::pair<std::string, std::intptr_t>> Lines;
    int Selected = -1;
  };

  std::map<int, std::string> Texts;
  std::map<int, bool> Checks;
  std::map<int, bool> Enabled;
  std::map<int, bool> Shown;
  std::map<int, List> Lists;
  int Recalculations = 0;
  int DataChanged = 0;

  // A list hides a plain text under the same id: once Lists has the id, the answer is the selected
  // line, or empty when the selection is out of range. With two lines, selections 0 and 1 give a
  // text, -1 and 2 give none.
  std::string Text(int id) const override {
    if (const auto l = Lists.find(id); l != Lists.end()) {
      const List& list = l->second;
      return list.Selected >= 0 && list.Selected < static_cast<int>(list.Lines.size())
                 ? list.Lines[static_cast<std::size_t>(list.Selected)].first
                 : "";
    }
    const auto t = Texts.find(id);
    return t == Texts.end() ? "" : t->second;
  }
  void SetText(int id, const std::string& text) override { Texts[id] = text; }
  bool Checked(int id) const override {
    const auto c = Checks.find(id);
    return c != Checks.end() && c->second;
  }
  void Check(int id, bool on) override { Checks[id] = on; }
  void Enable(int id, bool on) override { Enabled[id] = on; }
  void Show(int id, bool on) override { Shown[id] = on; }
  // Also drops the selection back to -1 and creates the list if the id had none.
  void ClearList(int id) override { Lists[id] = {}; }
  void AddToList(int id, const std::string& text, std::intptr_t data) override {
    Lists[id].Lines.emplace_back(text, data);
  }
  int Selection(int id) const override {
    const auto l = Lists.find(id);
    return l == Lists.end() ? -1 : l->second.Selected;
  }
  // The index is stored unchecked, so a list may be selected before it is filled.
  void Select(int id, int index) override { Lists[id].Selected = index; }
  // Throws std::out_of_range for an unknown list or a bad index, -1 included.
  std::intptr_t Data(int id, int index) const override {
    return Lists.at(id).Lines.at(static_cast<std::size_t>(index)).second;
  }
  // The call is counted even when there is nothing to calculate.
  void Recalculate() override {
    ++Recalculations;
    if (connection_ != nullptr && context_ != nullptr) {
      connection_->Calculate(*context_);
      (void)connection_->Verify(*context_);
    }
  }
  void PostDataChanged() override { ++DataChanged; }

  // Controls start enabled and shown, so an id nobody touched gives true here, whereas Checked
  // gives false.
  bool IsEnabled(int id) const {
    const auto e = Enabled.find(id);
    return e == Enabled.end() || e->second;
  }
  bool IsShown(int id) const {
    const auto s = Shown.find(id);
    return s == Shown.end() || s->second;
  }
  std::vector<std::string> Names(int id) const {
    std::vector<std::string> names;
    if (const auto l = Lists.find(id); l != Lists.end()) {
      for (const auto& line : l->second.Lines) names.push_back(line.first);
    }
    return names;
  }

 private:
  TPolacz0* connection_;
  KindContext* context_;
};

}  // namespace jointdes::checks::testing
