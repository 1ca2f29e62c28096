/*
 * Serves the calculation model to a design program and drives that program as a client, writing a
 * journal of what passes. Requests and pokes reach THandler first, which applies the faults set
 * for the item and topic and otherwise passes them to the real server. Messages posted to the
 * host's number arrive at TWindow, and both classes write into the host's records. Start() must
 * come before StartProgram(), because the number it registers goes into the service name and onto
 * the program's command line. The waits keep running events, since the program may need an answer
 * from the host before it can go on.
 */
#include "tests/designhost/design_host.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <cstdio>

#include "designprotocol/design_items.h"
#include "framecalc/design/design_programs.h"
#include "framecalc/design/design_server.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/window_handles.h"
#include "framecalc/model/task_family.h"
#include "platform/core/dde_frames.h"
#include "platform/qt/dde_link.h"
#include "platform/qt/window_messages.h"

namespace designhost {

namespace {

std::string Hex(std::span<const std::uint8_t> data) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(data.size() * 2);
  for (std::uint8_t b : data) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string Key(const std::string& item) { return platform::dde::NameKey(item); }

std::string Replace(std::string text, const std::string& what, const std::string& with) {
  // The search resumes after the inserted text, so a replacement that contains `what` is not
  // replaced again.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

std::pair<std::string, int> ItemAndTopic(const std::string& text) {
  // The last '@' splits, so "a@b@3" gives "a@b" and 3. Text after it that is not a number gives 0,
  // which stands for every topic.
  const std::size_t at = text.rfind('@');
  if (at == std::string::npos) return {text, 0};
  return {text.substr(0, at), std::atoi(text.c_str() + at + 1)};
}

// framecalc's server with the faults in front of it.
class TDesignHost::THandler final : public platform::dde::TServiceHandler {
 public:
  explicit THandler(TDesignHost& host) : host_(host) {}

  // The three maps share one key form, Key(item) with the topic, and the host's setters fill them.
  // An entry in Faults takes precedence over one in Raw.
  std::map<std::pair<std::string, int>, TItemFault> Faults;
  std::map<std::pair<std::string, int>, platform::Bytes> Raw;
  std::map<std::pair<std::string, int>, std::function<void()>> Actions;

  bool Connect(const platform::dde::TConversation& c) override {
    host_.Log("connect " + c.Topic);
    return server_.Connect(c);
  }
  void Disconnect(const platform::dde::TConversation& c) override {
    host_.Log("disconnect " + c.Topic);
    server_.Disconnect(c);
  }
  std::optional<platform::Bytes> Request(const platform::dde::TConversation& c, const std::string& item) override {
    return PaddedAnswer(c, item);
  }
  // The server's packed blocks pass on as their records and padding; the
  // journal gives the size the client receives.
  std::optional<platform::dde::TAnswer> RequestAnswer(const platform::dde::TConversation& c,
                                                      const std::string& item) override {
    std::optional<platform::dde::TAnswer> answer;
    const int topic = framecalc::design::TopicNumber(c.Topic);
    // The action runs before the faults are looked up, so a fault it sets or a change it makes to
    // the model already counts for this answer.
    RunAction(item, topic);
    // kWithhold has no branch of its own: the answer stays unset and is journaled as "none", while
    // kEmpty is journaled as 0. Drop and silent write their own journal line and return before the
    // "request" line.
    if (const TItemFault* fault = FaultOf(item, topic)) {
      if (*fault == TItemFault::kDrop) {
        Drop(item, c.Topic);
        return std::nullopt;
      }
      if (*fault == TItemFault::kSilent) {
        Silent(item, c.Topic);
        return std::nullopt;
      }
      if (*fault == TItemFault::kEmpty) answer = platform::dde::TAnswer{};
    } else if (const platform::Bytes* raw = Find(Raw, item, topic)) {
      answer = platform::dde::TAnswer{*raw, 0};
    } else {
      answer = server_.RequestAnswer(c, item);
    }
    host_.Log("request " + item + " " + c.Topic + " " + (answer ? std::to_string(answer->Size()) : "none"));
    return answer;
  }
  bool Poke(const platform::dde::TConversation& c, const std::string& item,
            std::span<const std::uint8_t> data) override {
    const int topic = framecalc::design::TopicNumber(c.Topic);
    bool accepted = false;
    // Withhold and empty both leave `accepted` false without asking the server, yet the poke is
    // still recorded below. Drop and silent leave no entry in pokes_. Raw answers have no effect
    // on pokes.
    if (const TItemFault* fault = FaultOf(item, topic)) {
      if (*fault == TItemFault::kDrop) {
        Drop(item, c.Topic);
        return false;
      }
      if (*fault == TItemFault::kSilent) {
        Silent(item, c.Topic);
        return false;
      }
    } else {
      accepted = server_.Poke(c, item, data);
    }
    host_.pokes_.push_back({item, topic, platform::Bytes(data.begin(), data.end()), accepted});
    host_.Log("poke " + item + " " + c.Topic + (accepted ? " ok " : " refused ") + Hex(data));
    return accepted;
  }

 private:
  template <class T>
  static const T* Find(const std::map<std::pair<std::string, int>, T>& map, const std::string& item, int topic) {
    if (map.empty()) return nullptr;  // no key to make for a host without faults
    auto it = map.find({Key(item), topic});
    // An entry for the exact topic wins over the one for topic 0. With faults on topics 0 and 3,
    // topic 3 gets its own and topic 5 gets the general one.
    if (it == map.end()) it = map.find({Key(item), 0});
    return it == map.end() ? nullptr : &it->second;
  }
  const TItemFault* FaultOf(const std::string& item, int topic) const { return Find(Faults, item, topic); }

  void RunAction(const std::string& item, int topic) {
    if (Actions.empty()) return;
    auto it = Actions.find({Key(item), topic});
    if (it == Actions.end()) it = Actions.find({Key(item), 0});
    if (it == Actions.end()) return;
    // The action is moved out and its entry erased before the call. It therefore runs once, and it
    // may itself call OnRequest or ClearFaults without destroying the function being run.
    const std::function<void()> action = std::move(it->second);
    Actions.erase(it);
    action();
  }

  // No answer until the program has ended (it gives up on its own).
  void Silent(const std::string& item, const std::string& topic) {
    host_.Log("silent " + item + " " + topic);
    QElapsedTimer clock;
    clock.start();
    // Short event loops of 50 ms let the process object notice that the program has ended. Without
    // a started program the wait is over at once.
    while (host_.process_ && host_.process_->state() != QProcess::NotRunning && clock.elapsed() < 60000) {
      QEventLoop pause;
      QTimer::singleShot(50, &pause, &QEventLoop::quit);
      pause.exec();
    }
  }

  void Drop(const std::string& item, const std::string& topic) {
    host_.Log("dropped " + item + " " + topic);
    // Every peer is cut at once; the transaction in hand gets no answer.
    if (host_.server_) host_.server_->Stop();
  }

  TDesignHost& host_;
  framecalc::design::TDesignServer server_;
};

// framecalc's main window: receives what design programs post to it.
class TDesignHost::TWindow final : public platform::WithWindowMessages<QObject> {
 public:
  explicit TWindow(TDesignHost& host) : host_(host) {}
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override {
    if (message == platform::dde::kMsgEnableWindow) host_.enabled_ = wParam != 0;
    host_.messages_.push_back({message, wParam, lParam});
    host_.Log("message " + std::to_string(message) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
    // Every message is reported as handled with result 0, whatever its number.
    return 0;
  }

 private:
  TDesignHost& host_;
};

TDesignHost::TDesignHost() : handler_(std::make_unique<THandler>(*this)), window_(std::make_unique<TWindow>(*this)) {}

TDesignHost::~TDesignHost() {
  // The program goes first, so that it is not left running without its host.
  if (process_ && process_->state() != QProcess::NotRunning) {
    process_->kill();
    process_->waitForFinished(3000);
  }
  // The client's disconnect handler writes to the journal. journal_ and sink_ are declared after
  // client_ and would be destroyed before it, so the client is released here while they still
  // exist. Stop() then ends the service before the window is unregistered.
  client_.reset();
  Stop();
  if (handle_ != 0) framecalc::kernel::UnregisterWindow(window_.get());
}

void TDesignHost::Log(const std::string& line) {
  journal_.push_back(line);
  if (sink_) sink_(line);
}

bool TDesignHost::LoadTask(const std::string& path) {
  std::string name = path;
  // Only a lower-case ".kvt" is cut: "frame.kvt" becomes "frame". A name that is nothing but the
  // extension stays whole.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".kvt") == 0) name.resize(name.size() - 4);
  return framecalc::model::ReadTaskFamily(name);
}

bool TDesignHost::Start() {
  // The number is kept over Stop() and a later Start(), so the service comes back under the same
  // name.
  if (handle_ == 0) handle_ = framecalc::kernel::RegisterWindow(window_.get());
  if (handle_ == 0) return false;
  TWindow* window = window_.get();
  const std::uint32_t handle = handle_;
  platform::dde::StartWindowEndpoint(
      [window, handle](std::uint32_t h) -> QObject* { return h == handle ? window : nullptr; });
  server_ = std::make_unique<platform::dde::TServer>();
  if (server_->Start(std::string(designprotocol::kFramecalcServicePrefix) + std::to_string(handle_),
                     handler_.get()))
    return true;
  server_.reset();
  return false;
}

void TDesignHost::Stop() {
  if (!server_) return;
  server_.reset();
  platform::dde::StopWindowEndpoint();
}

// After a drop fault server_ still exists, so Running() is what tells that the service has
// stopped.
bool TDesignHost::Serving() const { return server_ && server_->Running(); }

// A second fault for the same item and topic replaces the first.
void TDesignHost::SetFault(const std::string& item, TItemFault fault, int topic) {
  handler_->Faults[{Key(item), topic}] = fault;
}

void TDesignHost::ServeRaw(const std::string& item, platform::Bytes data, int topic) {
  handler_->Raw[{Key(item), topic}] = std::move(data);
}

void TDesignHost::ClearFaults() {
  handler_->Faults.clear();
  handler_->Raw.clear();
  handler_->Actions.clear();
}

void TDesignHost::OnRequest(const std::string& item, int topic, std::function<void()> action) {
  handler_->Actions[{Key(item), topic}] = std::move(action);
}

bool TDesignHost::StartProgram(const std::string& programPath, int timeoutMs) {
  const std::string name = QFileInfo(QString::fromStdString(programPath)).fileName().toStdString();
  const framecalc::design::TDesignProgram* program = nullptr;
  // The file name must equal a listed program's name exactly; otherwise nothing is started.
  for (const framecalc::design::TDesignProgram& p : framecalc::design::DesignPrograms())
    if (p.Name == name) program = &p;
  if (program == nullptr) return false;
  process_ = std::make_unique<QProcess>();
  // Merged channels put output and errors into one stream for ProgramOutput(); forwarded ones go
  // straight to the host's own output.
  process_->setProcessChannelMode(keepOutput_ ? QProcess::MergedChannels : QProcess::ForwardedChannels);
  process_->start(QString::fromStdString(programPath), {QString::number(handle_), QString::number(handle_)});
  if (!process_->waitForStarted(10000)) return false;
  client_ = std::make_unique<platform::dde::TClient>();
  client_->SetDisconnectHandler([this] { Log("program disconnected"); });
  programService_ = framecalc::design::ServiceName(*program, handle_);
  programTopic_ = framecalc::design::TopicName(*program, handle_);
  // A started process need not be serving yet, so the connection is tried again until `timeoutMs`
  // has passed.
  return client_->ConnectWithRetry(programService_, programTopic_,
                                   static_cast<std::uint32_t>(process_->processId()), timeoutMs);
}

bool TDesignHost::PeerExecute(const std::string& command) {
  if (!process_) return false;
  // A client of its own leaves the conversation held by client_ untouched.
  platform::dde::TClient peer;
  if (!peer.Connect(programService_, programTopic_, static_cast<std::uint32_t>(process_->processId()))) {
    Log("peer not connected");
    return false;
  }
  // With an empty command, connecting alone counts as success.
  bool done = true;
  if (!command.empty()) {
    const std::string text = Replace(command, "{n}", std::to_string(handle_));
    done = peer.Execute(text);
    Log(std::string("peer execute ") + (done ? "1 " : "0 ") + text);
  }
  peer.Disconnect();
  Log("peer left");
  return done;
}

std::string TDesignHost::ProgramOutput() {
  if (!process_) return {};
  // readAll() empties the process's buffer, so the text is gathered here and each call returns
  // everything so far.
  programOutput_ += process_->readAll().toStdString();
  return programOutput_;
}

void TDesignHost::EndConversation() {
  if (client_) client_->Disconnect();
}

bool TDesignHost::Execute(const std::string& command) {
  const std::string text = Replace(command, "{n}", std::to_string(handle_));
  // Without an open conversation nothing is sent, and the journal shows the same "execute 0" as
  // for a refused command.
  const bool done = client_ && client_->Connected() && client_->Execute(text);
  Log(std::string("execute ") + (done ? "1 " : "0 ") + text);
  return done;
}

std::optional<int> TDesignHost::WaitForProgram(int timeoutMs) {
  if (!process_) return std::nullopt;
  QElapsedTimer clock;
  clock.start();
  while (process_->state() != QProcess::NotRunning && clock.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // processEvents() returns as soon as nothing is pending; this wait keeps the loop from
    // spinning and also notices the program's end.
    process_->waitForFinished(20);
  }
  if (process_->state() != QProcess::NotRunning) {
    process_->kill();
    process_->waitForFinished(3000);
    Log("killed");
    return std::nullopt;
  }
  // A crash gives -1, which is still a value; only a timeout gives none.
  const int code = process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
  Log("exited " + std::to_string(code));
  return code;
}

}  // namespace designhost
