#pragma once
// The report's three small dialogs: the print range (template 7750), the
// progress of a run ("STAN_W") and the page position of a printed window
// ("WindowPos").
#include <functional>

#include "framecalc/kernel/ui/res_dialog.h"
#include "steeldes/report/chapter_writers.h"
#include "steeldes/report/page_position.h"
#include "steeldes/report/print_driver.h"

namespace steeldes::report {

// The chapters to print; OK writes "ZakresStali.dat" at `path`.
class TWyborWydr : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TWyborWydr(QWidget* owner, std::string path);
  const PrintRangeFlags& Flags() const { return flags_; }

 protected:
  void SetupWindow() override;
  void OkCommand() override;

 private:
  void CheckAll(std::uint8_t state);
  std::string path_;
  PrintRangeFlags flags_{};
};

// A question or message of the report run, answered under the arrow: the
// run's wait cursor is taken off while `ask` runs and put back after it.
bool WithArrow(const std::function<bool()>& ask);

// The progress of a report run with its stop button; Enter asks to stop too.
class TStanWydr : public framecalc::kernel::TResDialog, public ReportProgress {
  Q_OBJECT

 public:
  // `confirm` asks "Przerwać wydruk?"; true: stop.
  TStanWydr(QWidget* owner, std::function<bool()> confirm);
  void SetItemText(int item, const std::string& utf8) override;
  bool PollPrintCancel() override;
  bool Cancelled() const { return cancelled_; }
  void RequestStop() { cancelled_ = true; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<bool()> confirm_;
  bool cancelled_ = false;
};

// "Wydruk zawartości okna": the page position in cm; the height follows
// the width by the ratio the header box picks. Edits 101 and 103 take 0 to
// the page width, 102 and 104 0 to the page height.
class TWndPos : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TWndPos(QWidget* owner, const PagePositionModel& model, double pageWidthCm, double pageHeightCm);
  const PagePositionModel& Position() const { return model_; }

 protected:
  void SetupWindow() override;
  void OkCommand() override;

 private:
  void ShowNumber(int id, double v);
  PagePositionModel model_;
};

}  // namespace steeldes::report
