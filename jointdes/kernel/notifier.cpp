/*
 * Chooses who receives the connection kernel's message boxes: the notifier installed through
 * SetNotifier, or else a built-in one that forwards to framecalc's boxes.
 */
#include "jointdes/kernel/notifier.h"

#include "framecalc/kernel/message_box.h"

namespace jointdes {

namespace {

class AppMessageBoxNotifier final : public Notifier {
 public:
  int Notify(const std::string& text, unsigned flags) override {
    return framecalc::kernel::AppMessageBox(text, flags);
  }
  int NotifyCaptioned(const std::string& caption, const std::string& text, unsigned flags) override {
    return framecalc::kernel::ShowMessageBox(caption, text, flags);
  }
};

AppMessageBoxNotifier& DefaultNotifier() {
  static AppMessageBoxNotifier notifier;
  return notifier;
}

Notifier*& InstalledNotifier() {
  static Notifier* notifier = nullptr;
  return notifier;
}

}  // namespace

Notifier& CurrentNotifier() {
  Notifier* installed = InstalledNotifier();
  return installed != nullptr ? *installed : DefaultNotifier();
}

// The installed object must outlive its installation: put the returned pointer back before
// destroying it, or CurrentNotifier returns a dangling reference.
Notifier* SetNotifier(Notifier* notifier) {
  Notifier* previous = InstalledNotifier();
  InstalledNotifier() = notifier;
  return previous;
}

}  // namespace jointdes
