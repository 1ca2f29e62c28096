#pragma once
// The framecalc link over the DDE stand-in: every conversation is a client
// of its own on framecalc's service, waiting for each answer (framecalc's
// own waits keep serving meanwhile). A conversation that framecalc ends or
// loses before this side closes it runs the link's broken handler; so does
// one whose answer does not come within the answer limit (a framecalc that
// hangs, or announces more than it sends). The poke of a bar's sections is
// waited for without limit: framecalc asks its user before it answers.
#include <memory>

#include "designshell/framecalc_link.h"

namespace platform::dde {
struct TKnownService;
}

namespace designshell {

class TDdeFramecalcLink final : public TFramecalcLink {
 public:
  TDdeFramecalcLink();
  explicit TDdeFramecalcLink(std::uint32_t instance) : TDdeFramecalcLink() { SetInstance(instance); }
  ~TDdeFramecalcLink() override;

  [[nodiscard]] std::unique_ptr<TLinkConversation> Connect(int topic) override;

  // Milliseconds one answer may take; FC_DESIGN_ANSWER_MS in the
  // environment sets the program's own (a test's silent framecalc).
  void SetAnswerLimit(int ms) { answerMs_ = ms; }
  int AnswerLimit() const { return answerMs_; }

 private:
  int answerMs_;
  // Where framecalc's service was reached last: the next conversation goes
  // there without a look at every service served.
  std::unique_ptr<platform::dde::TKnownService> known_;
};

}  // namespace designshell
