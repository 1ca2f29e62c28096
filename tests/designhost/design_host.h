#pragma once
// The design host: framecalc's own service for the design programs
// (framecalc/design/design_server.h, "Framecalc_<n>") over a task read from
// its files, with a window that stands for framecalc's main window, so a
// design program can be driven as framecalc drives it, without framecalc's
// windows. Tests run it in-process (TDesignHost) or as the program
// `designhost` (main.cpp, its command line below).
//
// The host's number n is its window's number (process id × 1024 + index):
// the design program gets it twice on its command line, as from framecalc,
// and posts its window messages to it.
//
// Faults, per item name (compared without case) and topic (0: every topic):
//   withhold  a request answers no data, a poke is refused
//   empty     a request answers a block of no bytes, a poke is refused
//   drop      the request or poke ends every conversation and the service
//             stops, as when framecalc has gone
//   raw       a request answers the given bytes (a block framecalc's
//             packer would not make, such as one with records past 32767)
//   silent    the request or poke is never answered: the host waits until
//             the started program has ended (or a minute), as a framecalc
//             that hangs
//
// The journal, one line per event, in order:
//   connect <topic>                  a conversation opened
//   disconnect <topic>               a conversation ended
//   request <item> <topic> <n>|none  a request and the size of its answer
//   poke <item> <topic> ok|refused <hex>
//   message <number> <wParam> <lParam>   to the host's window (1127;
//                                    10 enable/disable, 2147418113 raise)
//   dropped                          a drop fault fired
//   box <text>                       a message box of the server
//   execute <result> <command>       a command the host sent (1 or 0)
//   silent <item> <topic>            a silent fault held the transaction
//   peer execute <result> <command>  a command sent on a conversation of
//                                    another peer (PeerExecute)
//   peer left                        that peer ended its conversation
//   peer not connected               the program refused it a conversation
//   exited <code>                    the design program ended
//
// Command line of `designhost`:
//   designhost (--task <path[.kvt]> | --fixture <name>) [--log <file>]
//              [--withhold <item>[@topic]] [--empty <item>[@topic]]
//              [--drop <item>[@topic]] [--silent <item>[@topic]]
//              [--raw <item>[@topic]=<file>]
//              [--many-loads <item>@<bar>=<count>]
//              [--program <path> [--execute <command>]... [--timeout <ms>]]
// --fixture builds a fixture of fixtures/designhost_fixtures.h
// ("three-bar-node", "nine-bar-node") instead of reading a task.
// --many-loads answers the item on the bar's topic with a bar-data block of
// that bar carrying `count` copies of its first load (300 put records past
// byte 32767 and the block past 65535 bytes).
// It prints "ready <n>" on standard output once it serves. Without
// --program it serves until it is ended. With --program it starts the
// program with "<n> <n>", connects to its service (found by the program
// file's name among framecalc's design programs), sends each --execute
// text with "{n}" replaced by n, and ends when the program ends (exit 0),
// or after --timeout ms (default 120000) with the program killed (exit 3).
// Exit 2: the task could not be read or the service not started.
#include <QObject>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/binary_stream.h"
#include "platform/core/dde_service.h"

class QProcess;

namespace platform::dde {
class TServer;
class TClient;
}  // namespace platform::dde

namespace designhost {

enum class TItemFault { kWithhold, kEmpty, kDrop, kSilent };

struct TPoked {
  std::string Item;
  int Topic = 0;
  platform::Bytes Data;
  bool Accepted = false;
};

struct TPostedMessage {
  int Message = 0;
  std::intptr_t WParam = 0;
  std::intptr_t LParam = 0;
};

class TDesignHost {
 public:
  TDesignHost();
  ~TDesignHost();
  TDesignHost(const TDesignHost&) = delete;
  TDesignHost& operator=(const TDesignHost&) = delete;

  // Reads the task's files (path with or without ".kvt"; the section set,
  // design results and combination results beside it too) into the model.
  [[nodiscard]] bool LoadTask(const std::string& path);
  // Registers the host's window, serves "Framecalc_<n>" over the model as
  // it stands and receives window messages. False when the service cannot
  // be registered.
  [[nodiscard]] bool Start();
  void Stop();
  bool Serving() const;
  std::uint32_t Handle() const { return handle_; }

  void SetFault(const std::string& item, TItemFault fault, int topic = 0);
  void ServeRaw(const std::string& item, platform::Bytes data, int topic = 0);
  void ClearFaults();
  // Runs `action` once, when the item is first requested on the topic (0:
  // any), before the request is answered: the design program waits for
  // the answer meanwhile.
  void OnRequest(const std::string& item, int topic, std::function<void()> action);

  const std::vector<std::string>& Journal() const { return journal_; }
  // Also hands each journal line to `sink` as it is written.
  void SetJournalSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
  const std::vector<TPoked>& Pokes() const { return pokes_; }
  const std::vector<TPostedMessage>& Messages() const { return messages_; }
  // Whether the host's window is enabled (the last enable message).
  bool WindowEnabled() const { return enabled_; }

  // The client side: starts `programPath` with "<n> <n>" and connects to
  // its service (named for the program file's name). False when it cannot
  // be started or reached within `timeoutMs`.
  [[nodiscard]] bool StartProgram(const std::string& programPath, int timeoutMs = 15000);
  // The started program's standard output and error are kept (ProgramOutput)
  // instead of passed on; before StartProgram.
  void KeepProgramOutput() { keepOutput_ = true; }
  std::string ProgramOutput();
  // Sends a command ("{n}" replaced by the host's number) and waits for
  // its answer, serving meanwhile; false when refused or the conversation
  // ended. Journaled.
  bool Execute(const std::string& command);
  // As another peer would: opens a conversation of its own on the started
  // program's service, sends the command (none when empty) and leaves.
  // The command's answer; false when no conversation opened.
  bool PeerExecute(const std::string& command);
  // Ends the conversation StartProgram opened, as framecalc does.
  void EndConversation();
  // Waits for the started program to end, serving meanwhile; its exit
  // code, or nothing after `timeoutMs` (the program is then killed).
  std::optional<int> WaitForProgram(int timeoutMs);
  QProcess* Program() const { return process_.get(); }

  void Log(const std::string& line);

 private:
  class THandler;
  class TWindow;
  friend class THandler;
  friend class TWindow;

  std::unique_ptr<THandler> handler_;
  std::unique_ptr<TWindow> window_;
  std::unique_ptr<platform::dde::TServer> server_;
  std::unique_ptr<platform::dde::TClient> client_;
  std::unique_ptr<QProcess> process_;
  std::string programService_;
  std::string programTopic_;
  std::uint32_t handle_ = 0;
  bool keepOutput_ = false;
  std::string programOutput_;
  bool enabled_ = true;
  std::vector<std::string> journal_;
  std::function<void(const std::string&)> sink_;
  std::vector<TPoked> pokes_;
  std::vector<TPostedMessage> messages_;
};

// "<item>[@topic]" → item and topic (0 without one).
std::pair<std::string, int> ItemAndTopic(const std::string& text);

}  // namespace designhost
