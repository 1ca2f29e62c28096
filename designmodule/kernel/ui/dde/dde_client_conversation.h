#pragma once
// A client conversation component: a conversation with one service and
// topic that moves binary blocks by synchronous requests and pokes. Each
// transaction waits for the partner's answer and keeps serving this
// process's own service meanwhile.
//
// The calling order is SetLink, any number of RequestBinary and PokeBinary,
// CloseLink. When the partner ends the conversation, OnClose fires once and
// the service and topic stay, so a later OpenLink reaches the same partner.
//
// Every answer is waited for at most the answer limit; one that does not
// come ends the conversation as the partner's end does, since its late
// answer would be taken for the next one's. The pokes of the items the
// partner answers only once its user has said something are waited for
// without limit. OnBroken fires, after OnClose, whenever the conversation
// ends other than by this side's CloseLink.
//
// A failed connection starts a partner program only when
// ServiceApplication is the absolute path of a program the caller
// configured; the program is started without arguments (told only, in
// its environment, which process started it) and the connection tried
// again. No command is ever made of the service or topic names.
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "designmodule/kernel/ui/dde/dde_server_conversation.h"
#include "platform/core/binary_stream.h"

namespace platform::dde {
class TClient;
}

namespace designmodule {

// The clipboard format of the blocks: CF_TEXT or CF_PRIVATEFIRST. The
// stand-in's transport carries no format, so it only names what the
// blocks are.
enum class TDdeFmt { cfText, cfPrivateFirst };
std::uint32_t DdeFmtCode(TDdeFmt format);

enum class TDataMode { ddeAutomatic, ddeManual };

class TDdeClientConvPrv : public QObject {
 public:
  explicit TDdeClientConvPrv(QObject* owner = nullptr);
  ~TDdeClientConvPrv() override;

  const std::string& ServiceApplication() const { return serviceApplication_; }
  void SetServiceApplication(const std::string& path) { serviceApplication_ = path; }
  const std::string& DdeService() const { return service_; }
  const std::string& DdeTopic() const { return topic_; }
  // Assigning the names directly changes nothing: SetLink, ChangeLink and
  // CloseLink set them.
  void SetDdeService(const std::string&) {}
  void SetDdeTopic(const std::string&) {}
  TDataMode ConnectMode() const { return connectMode_; }
  // Switching to automatic with both names set opens the link; when that
  // fails, throws EDdeError "Unable to connect DDE conversation" and keeps
  // the mode.
  void SetConnectMode(TDataMode mode);
  bool FormatChars() const { return formatChars_; }
  void SetFormatChars(bool formatChars) { formatChars_ = formatChars; }  // no effect on blocks
  TDdeFmt DdeFmt() const { return format_; }
  void SetDdeFmt(TDdeFmt format) { format_ = format; }

  TNotifyEvent OnOpen;
  TNotifyEvent OnClose;
  TNotifyEvent OnBroken;

  // Milliseconds one answer may take (60 s; FC_DESIGN_ANSWER_MS in the
  // environment sets the program's own, for a test's silent partner).
  int AnswerLimit() const { return answerMs_; }
  void SetAnswerLimit(int ms) { answerMs_ = ms; }
  // The items whose pokes the partner answers only after asking its user
  // (compared without case).
  void SetItemsAskingUser(std::vector<std::string> items) { itemsAskingUser_ = std::move(items); }

  // Closes any link; then in automatic mode opens the new one (its
  // result), in manual mode only keeps the names (true).
  bool SetLink(const std::string& service, const std::string& topic);
  // Closes any link, keeps the names and opens; the names are cleared when
  // that fails.
  bool ChangeLink(const std::string& service, const std::string& topic);
  // True when a new conversation was made; false when one exists, the
  // names are empty or the partner cannot be reached.
  bool OpenLink();
  // Ends the conversation and forgets the names.
  void CloseLink();
  bool Connected() const { return connected_; }

  // False when not connected, or the partner did not acknowledge.
  bool PokeBinary(const std::string& item, std::span<const std::uint8_t> data);
  // The item's block, or nothing (not connected, no data); DataSize then
  // keeps its value.
  std::optional<platform::Bytes> RequestBinary(const std::string& item);
  std::uint32_t DataSize() const { return dataSize_; }

 private:
  bool Connect();
  bool StartPartner();
  void Adopt(std::unique_ptr<platform::dde::TClient> client);
  void DropClient();
  void ServerGone();

  std::string serviceApplication_;
  std::string service_;
  std::string topic_;
  TDataMode connectMode_ = TDataMode::ddeAutomatic;
  bool formatChars_ = false;
  TDdeFmt format_ = TDdeFmt::cfPrivateFirst;
  std::unique_ptr<platform::dde::TClient> client_;
  bool connected_ = false;
  int inClientCallback_ = 0;
  std::uint32_t dataSize_ = 0;
  int answerMs_;
  std::vector<std::string> itemsAskingUser_;
};

}  // namespace designmodule
