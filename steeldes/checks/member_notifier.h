#pragma once
// How the member's engine, record and requests tell the user: a message
// with its icon, through a notifier the caller passes in (the application's
// message box; tests record).
#include <string>

namespace steeldes {

class MemberNotifier {
 public:
  virtual ~MemberNotifier() = default;
  // `flags`: the icon of framecalc::kernel's message boxes; the box is
  // captioned with the application title.
  virtual void Notify(const std::string& text, unsigned flags) = 0;
  // The same under a caption of its own.
  virtual void NotifyWithCaption(const std::string& caption, const std::string& text, unsigned flags) {
    static_cast<void>(caption);
    Notify(text, flags);
  }
};

}  // namespace steeldes
