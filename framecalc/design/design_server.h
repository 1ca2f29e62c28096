#pragma once
// framecalc's service for the design programs ("Framecalc_<n>"): the items
// they request about a bar or a node of the task, the design blocks and
// settings they poke back. Analyses run for a request are marked as runs
// for the service: they neither pump events nor ask the user. An item that
// cannot be served answers nothing (no record, an analysis refused, failed
// or already running).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/binary_stream.h"
#include "platform/core/dde_service.h"

namespace framecalc::model {
struct TModelTables;
}
namespace framecalc::analysis {
class TBucklingFactor;
struct TBucklingFactorUse;
class TKeptFactor;
}

namespace framecalc::design {

class TDesignServer final : public platform::dde::TServiceHandler {
 public:
  TDesignServer();
  ~TDesignServer() override;

  // The load state the last bar-data item asked for; the unit-force
  // answers are worked out for it.
  enum class TLoadState { kDesign, kCharacteristic, kLongTerm };

  [[nodiscard]] std::optional<platform::Bytes> Request(const platform::dde::TConversation& conversation,
                                                       const std::string& item) override;
  // The packed blocks answer as their records and the zeros after them.
  [[nodiscard]] std::optional<platform::dde::TAnswer> RequestAnswer(const platform::dde::TConversation& conversation,
                                                                   const std::string& item) override;
  [[nodiscard]] bool Poke(const platform::dde::TConversation& conversation, const std::string& item,
                          std::span<const std::uint8_t> data) override;

  // Runs for every utilisation record poked (bar, the record as its length
  // word gives it).
  void SetUtilisationHook(std::function<void(int bar, const platform::Bytes& record)> hook) {
    onUtilisation_ = std::move(hook);
  }
  // The last utilisation record poked for the bar; empty when none.
  const platform::Bytes& Utilisation(int bar) const;
  void ForgetUtilisation(int bar) { utilisation_.erase(bar); }
  TLoadState LoadState() const { return loadState_; }
  // How the last buckling-length request's run used its method's kept
  // factor (nothing built when it solved nothing).
  const analysis::TBucklingFactorUse& LastBucklingUse() const;

 private:
  [[nodiscard]] std::optional<platform::Bytes> OtherItem(int n, const std::string& item);
  [[nodiscard]] std::optional<platform::dde::TAnswer> BarData(int bar, TLoadState state);
  [[nodiscard]] std::optional<platform::Bytes> UnitMoments(int bar);
  [[nodiscard]] std::optional<platform::Bytes> UnitShears(int bar);
  [[nodiscard]] bool SolveUnitForce(int bar, double x);
  [[nodiscard]] bool PokeDesignBlock(int bar, std::span<const std::uint8_t> data);
  [[nodiscard]] bool PokeNodeBlock(int node, std::span<const std::uint8_t> data);
  [[nodiscard]] bool PokeActiveGroups(std::span<const std::uint8_t> data);
  [[nodiscard]] bool PokeBarSections(int bar, std::span<const std::uint8_t> data);
  // The model whose results answer for `state`: the task's own while its
  // results hold, else a kept solution, else one solved now. nullptr when
  // the analysis fails or runs.
  [[nodiscard]] model::TModelTables* Solved(TLoadState state);

  // What a kept solution was solved for besides the task's input. The
  // sets are part of the key: a change of the sets alone (a scan's end
  // giving the user's back) leaves the solutions standing.
  struct TSolutionKey {
    std::uint32_t Active = 0, MinFactor = 0;
    std::uint8_t DesignLoads = 0, LongTermPart = 0, SecondOrder = 0, Imperfections = 0, SelfWeight = 0,
                 Settlements = 0;
    double SelfWeightFactor = 0;
    bool operator==(const TSolutionKey&) const = default;
  };
  struct TSolution {
    TSolutionKey Key;
    std::unique_ptr<model::TModelTables> Model;
  };
  // The task's input the kept solutions stand on: the user's tables at an
  // input revision (raised as StalesKeptSolutions says).
  struct TSolutionsOf {
    const model::TModelTables* Model = nullptr;
    std::uint32_t Revision = 0;
    bool operator==(const TSolutionsOf&) const = default;
  };
  // A scan over combinations asks for the same few group sets bar after
  // bar: each is solved once for the task's input revision.
  std::vector<TSolution> solutions_;
  TSolutionsOf solutionsOf_;
  // Every set of one frame in first order has the same stiffness rows.
  std::unique_ptr<analysis::TKeptFactor> keptFactor_;
  // A design program asks for buckling lengths bar by bar, each a run on the
  // same rows: each method's factor of them is kept (it compares its rows).
  std::unique_ptr<analysis::TBucklingFactor> codeBucklingFactor_;
  std::unique_ptr<analysis::TBucklingFactor> stabilityBucklingFactor_;
  std::unique_ptr<analysis::TBucklingFactorUse> lastBucklingUse_;

  TLoadState loadState_ = TLoadState::kDesign;
  // The unit force's solution: a model of the server's own, never the
  // user's.
  std::unique_ptr<model::TModelTables> unitModel_;
  int unitBar_ = 0;
  double unitX_ = 0;
  std::map<int, platform::Bytes> utilisation_;
  std::function<void(int, const platform::Bytes&)> onUtilisation_;
};

// Whether a change message (1127) with `flags` makes what the design service
// keeps solved for the task stale; the main window raises the task's input
// revision for it (model::NoteInputChange), as a task read or a new task
// does. Stale: a change of the structure, its loads or sections, or of what
// the static results stand for. Not stale: a change of the active or
// minimum-factor groups alone, which the kept solutions are keyed on (a
// design program's scan ends with it, giving the user's sets back).
bool StalesKeptSolutions(std::uint32_t flags);

// Marks a transaction of the design link while it runs: a request or poke
// being served, an execute waiting for the design program's answer. While
// one runs, window commands must not replace the task (a nested event loop,
// such as a question, lets their messages in): what the transaction holds
// of the model would go with it.
class TDesignTransaction {
 public:
  TDesignTransaction();
  ~TDesignTransaction();
  TDesignTransaction(const TDesignTransaction&) = delete;
  TDesignTransaction& operator=(const TDesignTransaction&) = delete;
};
bool DesignTransactionRunning();

// The user's active and minimum-factor load-group sets, taken when a
// command of a design program starts and put back when it ends: a program
// that makes candidate combinations active (item "AktywneObc") leaves the
// last of them active, and the task would keep and save it.
class TUserGroupSets {
 public:
  TUserGroupSets();
  ~TUserGroupSets() { static_cast<void>(Restore()); }
  TUserGroupSets(const TUserGroupSets&) = delete;
  TUserGroupSets& operator=(const TUserGroupSets&) = delete;
  // Puts the sets back, with what stands on them (the static results, the
  // group factors, the stability method's buckling lengths) made stale and
  // the windows told; true when they had changed. Nothing when the task is
  // another one now.
  bool Restore();

 private:
  const model::TModelTables* model_;
  std::uint32_t active_;
  std::uint32_t minFactor_;
};

// The element number of a topic: decimal digits without blanks or leading
// zeros; 0 for anything else.
int TopicNumber(const std::string& topic);

}  // namespace framecalc::design
