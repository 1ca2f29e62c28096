#pragma once
// framecalc's start, up to its message loop: the program's facts, the
// other-instance check, the main window with the options and material
// forms, the material library, the recovery of an emergency copy, and the
// task of the command line or the last task.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QLocalServer;

namespace framecalc::app {

class TOkno2D;

// Text shown when the material library has no material (its path follows).
inline constexpr std::uint16_t kTextNoMaterials = 60700;

// The per-user instance lock: a named local server. The first program
// holds it; a later one finds it taken.
class TInstanceLock {
 public:
  TInstanceLock();
  ~TInstanceLock();
  TInstanceLock(const TInstanceLock&) = delete;
  TInstanceLock& operator=(const TInstanceLock&) = delete;
  // Another framecalc of this user held the lock when this one was made.
  bool OtherInstance() const { return other_; }

  // The lock's name ("framecalc-instances-<uid>"); tests give their own.
  static std::string& Name();

 private:
  std::unique_ptr<QLocalServer> server_;
  bool other_ = false;
};

struct TStartUp {
  std::unique_ptr<TInstanceLock> Lock;
  std::unique_ptr<TOkno2D> Window;  // none when the program must end
  int ExitCode = 0;
};

// Runs the start in its order; `arguments` are the command line's after
// the program's name.
TStartUp StartFramecalc(const std::vector<std::string>& arguments);

}  // namespace framecalc::app
