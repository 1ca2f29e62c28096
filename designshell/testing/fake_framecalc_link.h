#pragma once
// A framecalc link for tests without DDE: blocks served per topic and item,
// every transaction journaled, connections refused or conversations broken
// on demand.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "designshell/framecalc_link.h"

namespace designshell::testing {

class TFakeFramecalcLink final : public TFramecalcLink {
 public:
  struct TPoke {
    int Topic = 0;
    std::string Item;
    platform::Bytes Data;
  };

  // Serves `data` for `item` on `topic` (0: on every topic without a block of its own).
  void Serve(int topic, const std::string& item, platform::Bytes data) { blocks_[{topic, item}] = std::move(data); }
  void Withhold(int topic, const std::string& item) { blocks_.erase({topic, item}); }
  // Connections fail from now on (text 396 for the caller).
  void RefuseConnections(bool refuse) { refuse_ = refuse; }
  // A request or poke of `item` breaks the conversation: it answers
  // nothing and the broken handler runs.
  void BreakOn(const std::string& item) { breakOn_.insert(item); }
  // A poke of `item` is refused.
  void RefusePoke(const std::string& item) { refusePoke_.insert(item); }

  // "connect 12", "request Wezel 12", "poke PolaczeniaStal 12", "close 12",
  // "broken 12" in the order they happened.
  const std::vector<std::string>& Journal() const { return journal_; }
  const std::vector<TPoke>& Pokes() const { return pokes_; }
  int OpenConversations() const { return open_; }
  // The instance each connection was made with.
  const std::vector<std::uint32_t>& ConnectedInstances() const { return instances_; }

  std::unique_ptr<TLinkConversation> Connect(int topic) override {
    journal_.push_back("connect " + std::to_string(topic));
    if (refuse_) return nullptr;
    instances_.push_back(Instance());
    ++open_;
    return std::make_unique<TConversation>(*this, topic);
  }

 private:
  class TConversation final : public TLinkConversation {
   public:
    TConversation(TFakeFramecalcLink& link, int topic) : TLinkConversation(topic), link_(link) {}
    ~TConversation() override {
      --link_.open_;
      if (!broken_) link_.journal_.push_back("close " + std::to_string(Topic()));
    }
    std::optional<platform::Bytes> Request(std::string_view item) override {
      const std::string name(item);
      link_.journal_.push_back("request " + name + " " + std::to_string(Topic()));
      if (Break(name)) return std::nullopt;
      auto it = link_.blocks_.find({Topic(), name});
      if (it == link_.blocks_.end()) it = link_.blocks_.find({0, name});
      if (it == link_.blocks_.end()) return std::nullopt;
      return it->second;
    }
    bool Poke(std::string_view item, std::span<const std::uint8_t> data) override {
      const std::string name(item);
      link_.journal_.push_back("poke " + name + " " + std::to_string(Topic()));
      if (Break(name) || link_.refusePoke_.count(name) != 0) return false;
      link_.pokes_.push_back({Topic(), name, platform::Bytes(data.begin(), data.end())});
      return true;
    }

   private:
    bool Break(const std::string& item) {
      if (broken_) return true;
      if (link_.breakOn_.count(item) == 0) return false;
      broken_ = true;
      link_.journal_.push_back("broken " + std::to_string(Topic()));
      link_.ConversationBroken();
      return true;
    }
    TFakeFramecalcLink& link_;
    bool broken_ = false;
  };

  std::map<std::pair<int, std::string>, platform::Bytes> blocks_;
  std::set<std::string> breakOn_;
  std::set<std::string> refusePoke_;
  bool refuse_ = false;
  std::vector<std::string> journal_;
  std::vector<TPoke> pokes_;
  std::vector<std::uint32_t> instances_;
  int open_ = 0;
};

}  // namespace designshell::testing
