#pragma once
// A server conversation component: its object name is the topic it answers
// to (the program renames it with its instance number). Clients of the
// program's service (TDdeMgr) open conversations on it once the program
// has added it to the manager; every execute reaches OnExecuteMacro as
// lines of text.
#include <QObject>
#include <functional>
#include <string>
#include <vector>

namespace designmodule {

using TNotifyEvent = std::function<void(QObject* sender)>;
using TMacroEvent = std::function<void(QObject* sender, const std::vector<std::string>& msg)>;

class TDdeServerConvPrv : public QObject {
 public:
  explicit TDdeServerConvPrv(QObject* owner = nullptr);
  ~TDdeServerConvPrv() override;

  // A client opened a conversation on this topic.
  TNotifyEvent OnOpen;
  // That conversation ended (the design programs end then).
  TNotifyEvent OnClose;
  // An execute, its text split into lines; the client's execute returns
  // when this does, so it may run a modal form and make client
  // transactions of its own meanwhile.
  TMacroEvent OnExecuteMacro;
};

}  // namespace designmodule
