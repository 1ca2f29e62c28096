#pragma once
// The chapter writers: the bar loop of every chapter over framecalc's bars,
// each bar requested, evaluated (for the current load state or over its
// governing combinations) and written as its chapter's row.
#include <string>

#include "steeldes/link/member_requests.h"

namespace steeldes::report {

struct SteelReportRun;

// The progress dialog as the chapters see it.
class ReportProgress {
 public:
  virtual ~ReportProgress() = default;
  // Item 100 the chapter's title, 113 the bar, 114 "/ (" + count + ")".
  virtual void SetItemText(int item, const std::string& utf8) { (void)item, (void)utf8; }
  // Once per bar: false when the user confirmed the stop.
  virtual bool PollPrintCancel() { return true; }
};

// Chapter k (0..14) for bars 1..min(barCount, 156) of the report run;
// nothing when the run was stopped. The session is the run's (report
// running, options set).
void WriteSteelChapter(SteelReportRun& run, int k, int barCount, MemberSession& session, ReportProgress& progress);

}  // namespace steeldes::report
