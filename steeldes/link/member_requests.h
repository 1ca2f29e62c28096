#pragma once
// Filling the member from framecalc: one conversation on the bar's topic,
// opened by RequestMemberData and kept open for the command, brings the
// bar's packed data for the current load state ("Pret32") and for the
// characteristic state ("Pret32_char") into the model tables, the bar's
// sections ("PrzekrojePreta") into the section table, its stored design
// block ("Stal") or the defaults into the member record, and its buckling
// data ("PNDlugoscWyb" or "DlugoscWyb").
//
// A failure ends the command, never the program: the user is told, the
// conversation is closed, and the command's caller (and any dialog it has
// open) goes on.
#include <cstdint>
#include <memory>

#include "designshell/framecalc_link.h"
#include "designshell/packed_block_reader.h"
#include "framecalc/model/combination_results.h"
#include "steeldes/checks/member_record.h"
#include "steeldes/checks/member_tables.h"
#include "steeldes/checks/working_section.h"
#include "steeldes/link/member_defaults.h"
#include "steeldes/link/member_messages.h"

namespace steeldes {

enum class MemberDataFailure {
  kNone,
  kNoConnection,  // framecalc's service cannot be reached (text 396)
  kNoBarData,     // "Pret32" or "Pret32_char" brought nothing usable (text 396)
  kNoSections,    // the bar's sections could not be had (text 396)
  kNoCatalogue,   // the angle catalogue cannot be read (text 2 + file)
  kRefused,       // the section cannot be designed here (text 702)
};

// One command's link to framecalc for its member.
struct MemberSession {
  MemberSession(designshell::TFramecalcLink& link, MemberNotifier& notifier);

  designshell::TFramecalcLink& Link;
  MemberNotifier& Notifier;
  // The command sets them, from CurrentMemberOptions() in the program.
  MemberOptions Options;
  // While the report's chapters run, an unsuitable section is passed over
  // silently.
  bool ReportRunning = false;

  // Filled by the requests.
  int Bar = 0;
  std::unique_ptr<designshell::TLinkConversation> Conversation;
  std::int32_t StartNode = 0;  // the bar's end nodes in framecalc's model
  std::int32_t EndNode = 0;
  MemberDataFailure Failure = MemberDataFailure::kNone;
  // The run's tables, which the requests unpack the bar's blocks into: bars
  // 1.. the bar and its sub-bars, nodes 1 and 2 its ends, and the load
  // state the results are of; and the characteristic result set.
  MemberTables Unpacked;
  // framecalc's combination results for the run's bars, as the side file
  // last gave them (the governing-combination search reads them).
  framecalc::model::TCombinationArrays Combinations;
  // The run's working section: made from the bar's start section by the
  // request, rebuilt by the evaluations; the checks are bound to it (and
  // read the run's tables through it).
  MemberWorkingSection Working{Unpacked};

  // Ends the conversation (the command is over).
  void Close() { Conversation.reset(); }

  // The current state's tables of the run.
  framecalc::model::TModelTables& Tables() { return Unpacked.Current; }
  const framecalc::model::TModelTables& Tables() const { return Unpacked.Current; }
};

// Connects on the bar's topic and fills the model, the bar's sections, the
// session's working section (a copy of the start section) and the member
// record, normalised and with both planes' μ. Null after a failure or a
// refusal (session.Failure says which; the conversation is closed then);
// otherwise the conversation stays open for the command.
std::unique_ptr<MemberRecord> RequestMemberData(MemberSession& session, int bar);

// Reads the bar's packed data again for the load state framecalc now has
// active, and with BucklingMode 1 the stability method's restraints of the
// frame's plane (text 310 + bar without them). False (text 396, the
// conversation closed) when the bar data do not come.
[[nodiscard]] bool RefreshMemberForces(MemberSession& session, MemberRecord* record);

// Requests the bar's sections and stores them under the numbers the bar
// data last read give it (framecalc may have given the bar sections of its
// own); the table grows to hold them. False when they do not come or do
// not read; nothing is told.
[[nodiscard]] bool ReadBarSections(MemberSession& session);

// Empties the bar table and the end nodes and stores a decoded block there:
// bars 1.. the bar and its sub-bars, nodes 1 and 2 its ends.
void StoreBarBlock(const designshell::TBarResultsBlock& block, framecalc::model::TBarTable& bars,
                   framecalc::model::TNodeTable& nodes);
// Stores a block as the run's member in `tables`: the bars and nodes of
// `bars`, and the counts and the load state (group sets and flags) of
// `state`. The current state's tables take both from its block; the
// characteristic tables take the characteristic block's bars and nodes
// with the current state's load state, as results of the current task.
void StoreMemberTables(const designshell::TBarResultsBlock& bars, const designshell::TBarResultsBlock& state,
                       framecalc::model::TModelTables& tables);

}  // namespace steeldes
