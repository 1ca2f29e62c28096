#pragma once
// framecalc's own service (TDesignServer) as the member checks' host, in
// this process without the transport: each transaction runs on framecalc's
// model, as it would in framecalc's process, whatever model the checks have
// in use. Every transaction is logged as the fake host logs it. Also the
// member tables the program makes of a bar-data block (bar 1, nodes 1, 2).
#include <memory>
#include <string>
#include <vector>

#include "designprotocol/design_items.h"
#include "designshell/packed_block_reader.h"
#include "framecalc/design/design_server.h"
#include "framecalc/model/model_tables.h"
#include "rcdesign/checks/member/design_host.h"

namespace concdes::testing {

// A bar-data block into member tables: the bar as bar 1, its ends as nodes
// 1 and 2, the group sets. False for no block or one the reader refuses.
inline bool MemberTablesFromBlock(const std::optional<std::vector<std::uint8_t>>& block,
                                  framecalc::model::TModelTables& m) {
  if (!block) return false;
  const std::optional<designshell::TBarResultsBlock> parsed = designshell::ParseBarResultsBlock(*block);
  if (!parsed || parsed->Bars.empty()) return false;
  m.BarCount = m.BarRecordCount = 1;
  m.Bar(1) = parsed->Bars[0];
  m.NodeCount = m.NodeRecordCount = 2;
  m.Node(1) = parsed->EndNodes[0];
  m.Node(2) = parsed->EndNodes[1];
  m.UsedGroups = parsed->UsedGroups;
  m.ActiveGroups = parsed->ActiveGroups;
  m.MinFactorGroups = parsed->MinFactorGroups;
  return true;
}

class ServerDesignHost final : public rcdesign::DesignHost {
 public:
  ServerDesignHost(framecalc::model::TModelTables& framecalc, int bar) : framecalc_(framecalc) {
    conversation_.Id = 1;
    conversation_.Topic = std::to_string(bar);
  }

  std::optional<std::vector<std::uint8_t>> Request(std::string_view item) override {
    Log.push_back("request " + std::string(item));
    const framecalc::model::TModelInUse inUse(framecalc_);
    return server_.Request(conversation_, std::string(item));
  }
  bool Poke(std::string_view item, std::span<const std::uint8_t> data) override {
    Log.push_back("poke " + std::string(item));
    const framecalc::model::TModelInUse inUse(framecalc_);
    return server_.Poke(conversation_, std::string(item), data);
  }
  // The bar data of the active load set into `Design`, as the program's
  // link does after "AktywneObc".
  void RequestBucklingData() override {
    Log.push_back("refresh");
    if (Design != nullptr) Design = Tables(designprotocol::kItemBarData, Design);
  }

  // The bar-data item's block as member tables; null when framecalc answers
  // nothing or the block is refused. With `into` the tables are filled in place.
  framecalc::model::TModelTables* Tables(std::string_view item, framecalc::model::TModelTables* into = nullptr) {
    if (into == nullptr) {
      owned_.push_back(std::make_unique<framecalc::model::TModelTables>());
      into = owned_.back().get();
    }
    return MemberTablesFromBlock(Request(item), *into) ? into : nullptr;
  }

  std::vector<std::string> Log;
  // The member tables that RequestBucklingData refreshes.
  framecalc::model::TModelTables* Design = nullptr;

 private:
  framecalc::model::TModelTables& framecalc_;
  framecalc::design::TDesignServer server_;
  platform::dde::TConversation conversation_;
  std::vector<std::unique_ptr<framecalc::model::TModelTables>> owned_;
};

}  // namespace concdes::testing
