/*
 * Routes each message box to one replaceable presenter and falls back to standard error with a
 * fixed answer when none is set.
 */
#include "framecalc/kernel/message_box.h"

#include <iostream>
#include <utility>

#include "framecalc/kernel/program.h"

namespace framecalc::kernel {
namespace {

MessageBoxPresenter& Presenter() {
  static MessageBoxPresenter presenter;
  return presenter;
}

}  // namespace

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter) {
  // The old presenter is handed back, so a caller can put it in again later.
  return std::exchange(Presenter(), std::move(presenter));
}

int ShowMessageBox(const std::string& caption, const std::string& text, unsigned flags) {
  if (Presenter()) return Presenter()(caption, text, flags);
  std::cerr << caption << ": " << text << "\n";
  // The icon bits must go before the comparison: 0x24, a question icon with yes/no buttons, masks
  // to 0x04.
  const unsigned buttons = flags & kMbButtonMask;
  return (buttons == kMbYesNo || buttons == kMbYesNoCancel) ? kIdYes : kIdOk;
}

int AppMessageBox(const std::string& text, unsigned flags) {
  return ShowMessageBox(Program().ApplicationTitle, text, flags);
}

}  // namespace framecalc::kernel
