/*
 * Shows the member's messages in the application's message boxes, with an OK button added to the
 * caller's icon flags, and builds texts such as number 310 followed by a blank and bar 7.
 */
#include "steeldes/link/member_messages.h"

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"

namespace steeldes {

void AppMemberNotifier::Notify(const std::string& text, unsigned flags) {
  framecalc::kernel::AppMessageBox(text, framecalc::kernel::kMbOk | flags);
}

void AppMemberNotifier::NotifyWithCaption(const std::string& caption, const std::string& text, unsigned flags) {
  framecalc::kernel::ShowMessageBox(caption, text, framecalc::kernel::kMbOk | flags);
}

std::string BarMessageText(std::uint16_t text, int bar) {
  return framecalc::kernel::LoadResText(text) + " " + std::to_string(bar);
}

}  // namespace steeldes
