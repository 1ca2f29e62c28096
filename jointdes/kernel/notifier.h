#pragma once
// The message boxes of the connection kernel go through a Notifier, so the
// kernel runs without a display: the program forwards them to its message
// boxes (the default), tests record them.
#include <string>

namespace jointdes {

class Notifier {
 public:
  virtual ~Notifier() = default;
  // Shows a message box with the flags of framecalc::kernel (kMbOk,
  // kMbIconError, ...) and returns the pressed button (kIdOk, ...).
  virtual int Notify(const std::string& text, unsigned flags) = 0;
  // The same under a caption of its own (by default the application's).
  virtual int NotifyCaptioned(const std::string& caption, const std::string& text, unsigned flags) {
    (void)caption;
    return Notify(text, flags);
  }
};

// The installed notifier; the default one shows the application's message
// box (framecalc::kernel::AppMessageBox).
Notifier& CurrentNotifier();
// Installs a notifier (nullptr: the default) and returns the one it
// replaces (nullptr when that was the default). Not owned.
Notifier* SetNotifier(Notifier* notifier);

}  // namespace jointdes
