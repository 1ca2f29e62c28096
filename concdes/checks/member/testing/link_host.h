#pragma once
// The member checks' host over one conversation of the link to framecalc
// (designshell's TLinkConversation: the DDE stand-in, or its fake). When
// framecalc's service runs in this process (the design host of the tests),
// its model is put in use while a transaction waits, so that it serves from
// it as from its own process. Every transaction is logged as the fake host
// logs it; the refresh requests the design results again into `Design`.
#include <string>
#include <vector>

#include "concdes/checks/member/testing/server_host.h"
#include "designshell/framecalc_link.h"

namespace concdes::testing {

class LinkDesignHost final : public rcdesign::DesignHost {
 public:
  LinkDesignHost(designshell::TLinkConversation& conversation, framecalc::model::TModelTables& framecalc)
      : conversation_(conversation), framecalc_(framecalc) {}
  std::optional<std::vector<std::uint8_t>> Request(std::string_view item) override {
    Log.push_back("request " + std::string(item));
    const framecalc::model::TModelInUse inUse(framecalc_);
    return conversation_.Request(item);
  }
  bool Poke(std::string_view item, std::span<const std::uint8_t> data) override {
    Log.push_back("poke " + std::string(item));
    const framecalc::model::TModelInUse inUse(framecalc_);
    return conversation_.Poke(item, data);
  }
  void RequestBucklingData() override {
    Log.push_back("refresh");
    if (Design != nullptr) (void)MemberTablesFromBlock(Request(designprotocol::kItemBarData), *Design);
  }

  std::vector<std::string> Log;
  framecalc::model::TModelTables* Design = nullptr;

 private:
  designshell::TLinkConversation& conversation_;
  framecalc::model::TModelTables& framecalc_;
};

}  // namespace concdes::testing
