#pragma once
// One command's link to framecalc for the designed timber bar: a
// conversation on the bar's topic brings the bar's packed data for the
// current and the characteristic load state into the run's tables, its
// sections into the section table and its stored "Drewno" block (or the
// defaults) into the design record; the conversation moves to each end node
// for the bars meeting there and back; at the end the record goes back as
// "Drewno" and utilisations as "Wykorzystanie".
//
// A failure ends the command, never the program: the user is told, the
// conversation is closed, and a dialog open meanwhile stays open.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "designshell/framecalc_link.h"
#include "platform/core/binary_stream.h"
#include "timbdesold/checks/design_context.h"
#include "timbdesold/checks/timber_run.h"
#include "timbdesold/checks/working_section.h"
#include "timbdesold/link/governing_combinations.h"
#include "timbdesold/link/timber_command.h"
#include "timbdesold/model/design_record.h"

namespace timbdesold {

inline constexpr std::uint16_t kTextUnsuitableSection = 702;
// "Błąd przy wyznaczaniu długości wyboczeniowej dla pręta nr:" + the bar.
inline constexpr std::uint16_t kTextBucklingLengthFailed = 310;

enum class TimberDataFailure : std::uint8_t {
  kNone,
  kNoConnection,  // framecalc's service cannot be reached (text 396)
  kNoBarData,     // the bar data of a load state did not come (text 396)
  kNoSections,    // the bar's sections did not come (text 396)
  kRefused,       // the section cannot be designed here (text 702)
};

struct TimberSession {
  TimberSession(designshell::TFramecalcLink& link, TimberLinkState& state) : Link(link), State(state) {}

  designshell::TFramecalcLink& Link;
  TimberLinkState& State;
  std::unique_ptr<designshell::TLinkConversation> Conversation;
  TimberDataFailure Failure = TimberDataFailure::kNone;
  // What the command brought from framecalc and works on.
  TimberRun Run;
  // A node whose bars' sections did not all come has its joints refused.
  bool JointsRefusedA = false, JointsRefusedB = false;

  void Close() { Conversation.reset(); }
};

// Connects on the bar's topic and fills the run's tables, the sections, the
// working section and the record (in working form, with both μ). Null after
// a failure or a refusal (the conversation is then closed); otherwise the
// conversation stays open for the command.
std::unique_ptr<TDaneDrewna> ImportBarData(TimberSession& session, std::int32_t bar);

// Reads the bar data of both load states again (framecalc's active groups
// may have changed) and, for a record whose restraints framecalc gives, its
// in-plane restraints and μ. False (text 396, closed) without bar data.
[[nodiscard]] bool RefreshBarData(TimberSession& session, TDaneDrewna* record);

// The in-plane restraints and μ as framecalc's frame analysis gives them
// ("DlugoscWyb"), taken into the record with `RestraintsGiven` 0. False,
// the record unchanged, without a conversation or a reply.
[[nodiscard]] bool TakeMechanicsRestraints(TimberSession& session, TDaneDrewna& record);
// μ of a bar with the end-release code and the restraints k.
double BucklingLengthCoefficient(std::int32_t release, double a, double b, double sway);

// Moves the conversation to the end's node for the bars meeting there (at
// most eight) and, on each bar's topic, their sections; then back to the
// bar. False (text 396, closed) when a conversation or the node's data
// fail; a bar's sections that do not come refuse the joints at that end
// (text 396, `JointsRefused`) and the command goes on.
struct NodeBarsFetch {
  bool Ok = false;
  bool JointsRefused = false;
};
[[nodiscard]] NodeBarsFetch FetchNodeBars(TimberSession& session, TimberBarEnd& end);

// Brings the record to its stored form and pokes it as "Drewno" (the 2-byte
// empty block for a record equal to its defaults); closes the conversation.
void PokeDrewnoResult(TimberSession& session, std::unique_ptr<TDaneDrewna> record);

// The joint checks of the session's bar: none at an end whose bars'
// sections did not come.
std::unique_ptr<JointEndCheck> SessionJointCheck(const TimberSession& session);

// The run's bar's sections as they stand now, to put back when an exchange
// fails.
platform::Bytes SnapshotBarSections(const TimberRun& run);

enum class SectionExchange : std::uint8_t {
  kDone,
  kNotSent,   // the sections could not be packed or poked
  kNoForces,  // the bar's data did not come again (text 396 shown)
  kNoReply,   // the sections did not come back (text 396 shown)
};
// After the dialog changed the bar's sections: they go to framecalc, the
// bar's data (and, for a record whose restraints framecalc gives, its
// restraints) are read again and the sections framecalc now holds come back.
// Whatever fails, the sections of `previous` are put back and the command
// goes on: the dialog keeps the user's work.
SectionExchange ExchangeBarSections(TimberSession& session, TDaneDrewna& record, const platform::Bytes& previous);

// The governing check along the bar for the forces in the run's tables.
MemberUtilisation EvaluateMember(TDaneDrewna& record, TimberSession& session);

// The utilisation commands: a block is always poked on the bar's topic, the
// failed block when no utilisation could be worked out. False when nothing
// could be poked (framecalc unreachable).
bool DoWykorzystanie(TimberSession& session, std::int32_t bar);
bool DoWykorzKomb(TimberSession& session, std::int32_t bar);

// The groups of the bar's governing combination among framecalc's
// combination results (the side file of its window): each candidate made
// active in framecalc and the member evaluated; the governing pair stays
// active in the run's tables. Nothing without combination results.
std::optional<WykorzystanieData> GoverningLoadGroups(TimberSession& session, TDaneDrewna& record);
// Pokes the two group sets as "AktywneObc"; false when framecalc did not
// take them.
[[nodiscard]] bool PokeActiveGroups(TimberSession& session, std::uint32_t active, std::uint32_t minFactor);

// The design command: the record is imported, the end nodes fetched, the
// dialog run on it, and the record poked back. The dialog edits the record
// in place.
using TimberDesignDialog = std::function<void(TDaneDrewna& record, std::int32_t side, double x)>;
void DoWymiaruj(TimberSession& session, std::int32_t bar, std::int32_t side, double x,
                const TimberDesignDialog& dialog);

}  // namespace timbdesold
