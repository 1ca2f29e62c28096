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
class QString;

namespace framecalc::app {

class TOkno2D;

// Text shown when the material library has no material (its path follows).
inline constexpr std::uint16_t kTextNoMaterials = 60700;

// Text shown when framecalc's DDE service cannot be registered.
inline constexpr std::uint16_t kTextDdeServerFailed = 393;  // "Błąd rejestracji serwera DDE."

// The per-user instance lock: a named local server in the user's private
// service folder. The first program holds it; a later one finds it taken.
// Only a server running as this user counts: a socket of another user
// (possible only where the private folder cannot be made and the lock falls
// back to the shared temporary folder) means no other instance.
class TInstanceLock {
 public:
  TInstanceLock();
  ~TInstanceLock();
  TInstanceLock(const TInstanceLock&) = delete;
  TInstanceLock& operator=(const TInstanceLock&) = delete;
  // Another framecalc of this user held the lock when this one was made.
  bool OtherInstance() const { return other_; }
  // Where the lock's socket is (the private service folder + Name(); the
  // name alone when that folder cannot be made; Name() when it is a path).
  static QString Path();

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
