#pragma once
// A check panel as the design dialog drives it, and the holder of the shown
// panel. The dialog's widgets sit on top; everything here runs without them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "concdes/dialog/panel_table.h"

namespace concdes {

class PanelHolder;

// What a panel asks of the dialog that shows it.
struct PanelHostLinks {
  std::function<PanelFacts()> Facts;            // the section under the cursor
  std::function<void()> ClearNewBars;           // drop the proposed bars, repaint
};

class TDialogWewCore {
 public:
  TDialogWewCore(int index, const PanelHostLinks& links) : index_(index), links_(links) {}
  virtual ~TDialogWewCore() = default;
  TDialogWewCore(const TDialogWewCore&) = delete;
  TDialogWewCore& operator=(const TDialogWewCore&) = delete;

  int Index() const { return index_; }
  int Template() const { return PanelInfoOf(index_)->Template; }
  bool HasSearch() const { return PanelInfoOf(index_)->HasSearch; }

  // The key of the panel's report chapter; empty: no chapter.
  virtual std::string PageLabel() const;
  // Fills the panel's chapter block of the report template.
  virtual std::string FillText(const std::string& block);
  virtual bool IsApplicable() const;
  // Refresh (message 1124).
  virtual void Refresh(int wParam, int lParam);

  // The neighbour panel that applies; the main-reinforcement panel drops its
  // proposed bars whenever it is asked.
  std::optional<int> PrevPage();
  std::optional<int> NextPage();

 protected:
  const PanelHostLinks& Links() const { return links_; }

 private:
  int index_;
  PanelHostLinks links_;
};

// Makes the panel of an index.
using PanelFactory = std::function<std::unique_ptr<TDialogWewCore>(int index, const PanelHostLinks& links)>;

// The shown panel. A panel that asks, from inside its own refresh, to be
// replaced is kept alive until that refresh has returned, and only then
// released; the new panel is shown at once.
class PanelHolder {
 public:
  PanelHolder(PanelFactory factory, PanelHostLinks links);

  TDialogWewCore* Current() const { return current_.get(); }
  int CurrentIndex() const { return current_ ? current_->Index() : -1; }
  std::unique_ptr<TDialogWewCore> Create(int index) const { return factory_(index, links_); }

  // Shows the panel of `index` in place of the shown one.
  void Show(int index);
  // Forwards the refresh to the shown panel.
  void Refresh(int wParam, int lParam);
  // "< Wstecz" / "Dalej >": the shown panel's neighbour, when there is one.
  bool Previous();
  bool Next();
  // Hook called whenever a panel comes to be shown.
  std::function<void(TDialogWewCore&)> OnShown;

 private:
  void Replace(std::unique_ptr<TDialogWewCore> panel);

  PanelFactory factory_;
  PanelHostLinks links_;
  std::unique_ptr<TDialogWewCore> current_;
  int refreshDepth_ = 0;
  std::vector<std::unique_ptr<TDialogWewCore>> retired_;  // replaced while refreshing
};

// A panel with no checks of its own: it shows its title and applies by the
// table's rules.
std::unique_ptr<TDialogWewCore> MakePlainPanel(int index, const PanelHostLinks& links);

}  // namespace concdes
