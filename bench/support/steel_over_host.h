#pragma once
// steeldes's run against framecalc's design service in the benchmark's own
// process (the design host, with model tables of its own): framecalc's side
// of the steel benchmarks, and the link, the notifier and the program host
// they give the run.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "designprotocol/design_items.h"
#include "designshell/testing/recording_host_window.h"
#include "designshell/ui/dde_framecalc_link.h"
#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/testing/benchmark_frames.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/link/steel_run.h"
#include "tests/designhost/design_host.h"

namespace steel_bench {

// framecalc's side: the largest combination frame built into the model in
// use and solved for its combinations, `host` started to serve it and the
// side file framecalc writes for the host's window put into `work`. What
// failed, or null.
inline const char* ServeLargestFrame(designhost::TDesignHost& host, const std::filesystem::path& work) {
  framecalc::analysis::bench_frames::BuildLargestCombinationFrame(false);
  framecalc::model::TModelTables& framecalc = framecalc::model::Model();
  if (!framecalc::analysis::RunCombinations(framecalc)) return "the combinations failed";
  if (!host.Start()) return "the design host did not start";
  if (!framecalc::model::WriteCombinationFile(work.string() + "/Temp" + std::to_string(host.Handle()))) {
    return "no side file";
  }
  return nullptr;
}

// Counts what crosses the link. With FC_LINK_FINGERPRINT set it also keeps
// a fingerprint of it (every item asked for or poked, with its bytes, in
// order): runs that differ only in how fast framecalc answers show the same
// fingerprint. Hashing the answers costs time, so timed runs leave it off. framecalc's service runs in this process:
// its model is put in use while a transaction waits, so that it serves
// from it as from its own process.
class CountingLink final : public designshell::TFramecalcLink {
 public:
  explicit CountingLink(framecalc::model::TModelTables& framecalc) : framecalc_(framecalc) {}
  std::unique_ptr<designshell::TLinkConversation> Connect(int topic) override {
    inner_.SetInstance(Instance());
    const framecalc::model::TModelInUse inUse(framecalc_);
    std::unique_ptr<designshell::TLinkConversation> c = inner_.Connect(topic);
    return c ? std::make_unique<Counted>(std::move(c), *this) : nullptr;
  }
  long Requests = 0;
  long Pokes = 0;
  long ActiveSets = 0;
  const bool Fingerprinting = std::getenv("FC_LINK_FINGERPRINT") != nullptr;
  std::uint64_t Fingerprint = kFingerprintStart;
  static constexpr std::uint64_t kFingerprintStart = 0xcbf29ce484222325ULL;

 private:
  class Counted final : public designshell::TLinkConversation {
   public:
    Counted(std::unique_ptr<designshell::TLinkConversation> inner, CountingLink& link)
        : TLinkConversation(inner->Topic()), inner_(std::move(inner)), link_(link) {}
    ~Counted() override {
      const framecalc::model::TModelInUse inUse(link_.framecalc_);
      inner_.reset();
    }
    std::optional<platform::Bytes> Request(std::string_view item) override {
      ++link_.Requests;
      const framecalc::model::TModelInUse inUse(link_.framecalc_);
      std::optional<platform::Bytes> answer = inner_->Request(item);
      link_.Mix('R', item, answer ? std::span<const std::uint8_t>(*answer) : std::span<const std::uint8_t>());
      link_.Mix(answer ? 'A' : 'N', {}, {});
      return answer;
    }
    bool Poke(std::string_view item, std::span<const std::uint8_t> data) override {
      ++link_.Pokes;
      if (item == designprotocol::kItemActiveGroups) ++link_.ActiveSets;
      link_.Mix('P', item, data);
      const framecalc::model::TModelInUse inUse(link_.framecalc_);
      return inner_->Poke(item, data);
    }

   private:
    std::unique_ptr<designshell::TLinkConversation> inner_;
    CountingLink& link_;
  };
  // FNV-1a over a kind letter, the item and the bytes.
  void Mix(char kind, std::string_view item, std::span<const std::uint8_t> bytes) {
    if (!Fingerprinting) return;
    const auto add = [this](std::uint8_t b) { Fingerprint = (Fingerprint ^ b) * 0x100000001b3ULL; };
    add(static_cast<std::uint8_t>(kind));
    for (char c : item) add(static_cast<std::uint8_t>(c));
    add(0);
    for (std::uint8_t b : bytes) add(b);
  }
  framecalc::model::TModelTables& framecalc_;
  designshell::TDdeFramecalcLink inner_;
};

// Counts the member messages instead of showing them.
struct Silent final : steeldes::MemberNotifier {
  void Notify(const std::string&, unsigned) override { ++Messages; }
  int Messages = 0;
};

struct NoEnd final : steeldes::SteelRunHost {
  void EndProgram() override {}
};

// steeldes's side: its own copy of framecalc's model, in use while it
// lives, and its run over the counting link to framecalc's.
struct SteelSide {
  explicit SteelSide(framecalc::model::TModelTables& framecalc)
      : Model(framecalc::model::CopyModelTables(framecalc)), InUse(*Model), Link(framecalc) {
    Run.Session().Working.State().Notifier = &Notifier;
    framecalc::model::EmptyCombinationArrays();
  }
  const std::unique_ptr<framecalc::model::TModelTables> Model;
  const framecalc::model::TModelInUse InUse;
  CountingLink Link;
  designshell::testing::TRecordingHostWindow Window;
  Silent Notifier;
  NoEnd End;
  steeldes::SteelState State;
  steeldes::SteelRun Run{State, Link, Window, End, Notifier};
};

}  // namespace steel_bench
