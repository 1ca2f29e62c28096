/*
 * Stands in for framecalc's window in tests. Each post, enable and raise goes into one journal, so
 * that a test can check their order across kinds, and is answered by whether a handle is set.
 */
#pragma once
// framecalc's window for tests: what the program posted to it.
#include <cstdint>
#include <string>
#include <vector>

#include "designshell/host_window.h"

namespace designshell::testing {

class TRecordingHostWindow final : public THostWindow {
 public:
  struct TModelChanged {
    std::uint32_t Flags = 0;
    std::uintptr_t WParam = 0;
  };

  bool PostModelChanged(std::uint32_t flags, std::uintptr_t wParam = 0) override {
    modelChanged_.push_back({flags, wParam});
    // wParam comes before the flags, the reverse of the arguments: flags 4 with wParam 9 give
    // "1127 9 4".
    journal_.push_back("1127 " + std::to_string(wParam) + " " + std::to_string(flags));
    return Handle() != 0;
  }
  bool Enable(bool enable) override {
    journal_.push_back(enable ? "enable" : "disable");
    return Handle() != 0;
  }
  bool Raise() override {
    journal_.push_back("raise");
    return Handle() != 0;
  }

  const std::vector<TModelChanged>& ModelChanged() const { return modelChanged_; }
  const std::vector<std::string>& Journal() const { return journal_; }

 private:
  std::vector<TModelChanged> modelChanged_;
  std::vector<std::string> journal_;
};

}  // namespace designshell::testing
