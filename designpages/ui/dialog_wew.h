#pragma once
// The check page of a design dialog: a child dialog built from its own
// template and placed over an item of its host. The host shows one page at
// a time; the page tells it its help context, enables the host's search and
// back/next buttons, and draws its result texts (tags above 400) in the
// colours of the result rule, bold from 401 to 499, and its disabled inputs
// (tags 200 to 299) black on light grey.
#include <memory>
#include <string>

#include "framecalc/kernel/ui/res_dialog.h"

namespace designpages {

// Host items the page base enables.
inline constexpr int kItemSearch = 155;
inline constexpr int kItemBack = 160;
inline constexpr int kItemNext = 170;
// The refresh message of pages and hosts.
inline constexpr int kMsgRefresh = 1124;

class TDialogWew;

// What a page asks of the dialog that holds it.
class TPageHost {
 public:
  virtual ~TPageHost() = default;
  virtual void SetPageHelpContext(int context) = 0;
  // The host's search flag: a page with a check searches along the member
  // when it is set up.
  virtual bool SearchFlag() const = 0;
  virtual void SearchWithPage(TDialogWew& page) = 0;
  // The host's dialog (its items 155, 160 and 170).
  virtual framecalc::kernel::TResDialog& HostDialog() = 0;
};

class TDialogWew : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogWew(TPageHost& host, const platform::ResourceName& resName, int helpContext);

  int PageHelpContext() const { return helpContext_; }
  TPageHost& Host() const { return host_; }

  // The page's report label; empty: no block in the document.
  virtual std::string PageLabel() { return {}; }
  // Fills the page's block of the calculation document.
  virtual void FillText(std::string& /*text*/) {}
  virtual bool IsApplicable() { return true; }
  // New pages owned by the caller, or null at the ends.
  virtual std::unique_ptr<TDialogWew> PrevPage() { return nullptr; }
  virtual std::unique_ptr<TDialogWew> NextPage() { return nullptr; }
  // Whether the page has a check the host can search with.
  virtual bool HasCheck() const { return false; }

  // Message 1124: the page shows its values (RefreshPage), then the result
  // texts take their colours.
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;
  // The result colours of the page's texts as they stand, and the disabled
  // look of its inputs.
  void ApplyResultStyles();
  // Tab from `previous` (a control of the host) goes into the page, to its
  // first control that Tab reaches.
  void FollowInTabOrder(QWidget* previous);

 protected:
  void SetupWindow() override;
  virtual void RefreshPage() {}

 private:
  TPageHost& host_;
  int helpContext_;
};

}  // namespace designpages
