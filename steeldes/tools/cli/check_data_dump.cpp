// Prints the check data of one bar, evaluated as steeldes evaluates a
// member for framecalc: at mid-length, then scanned with the governing
// check and evaluated again at the worst point.
//
//   steeldes_check_data [task.kvt] [bar] [x]
//
// Without a task file the fixture frame of 156 bars is used (bar 1 by
// default). With x [m] the data are printed at that point instead of the
// governing one.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "framecalc/analysis/static_analysis.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "framecalc/sections/section_table.h"
#include "steeldes/checks/member_check.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/tools/member_task.h"

namespace {

class PrintingNotifier : public steeldes::MemberNotifier {
 public:
  void Notify(const std::string& text, unsigned) override { std::cerr << "message: " << text << '\n'; }
};

int Usage() {
  std::cerr << "usage: steeldes_check_data [task.kvt] [bar] [x]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace model = framecalc::model;
  static_cast<void>(framecalc::kernel::SetMessageBoxPresenter(
      [](const std::string& caption, const std::string& text, unsigned) {
        std::cerr << caption << ": " << text << '\n';
        return framecalc::kernel::kIdOk;
      }));
  PrintingNotifier notifier;

  int arg = 1;
  std::string task;
  if (argc > arg && std::string(argv[arg]).find_first_not_of("0123456789") != std::string::npos) task = argv[arg++];
  const int bar = argc > arg ? std::atoi(argv[arg++]) : 1;
  const bool atGivenX = argc > arg;
  const double givenX = atGivenX ? std::strtod(argv[arg], nullptr) : 0;

  // The run's tables: the member as the link would unpack it.
  steeldes::MemberTables tables;
  if (task.empty()) {
    steeldes::tools::FixtureTask fixture;
    if (!steeldes::tools::BuildFixtureTask(fixture)) {
      std::cerr << "the fixture frame could not be solved\n";
      return 1;
    }
    if (bar < 1 || bar > static_cast<int>(fixture.First.size())) return Usage();
    steeldes::tools::LoadFixtureMember(fixture, bar, tables);
  } else {
    if (!model::ReadTaskFile(task)) {
      std::cerr << "cannot read " << task << '\n';
      return 1;
    }
    if (bar < 1 || bar > model::Model().BarCount) return Usage();
    if (!framecalc::analysis::RunStaticAnalysis(model::Model())) {
      std::cerr << "the analysis failed\n";
      return 1;
    }
    const auto block = steeldes::tools::PackedBar(bar);
    if (!block) {
      std::cerr << "bar " << bar << " has no results\n";
      return 1;
    }
    steeldes::tools::LoadMember(*block, *block, tables);
  }

  const double length = tables.Current.Bar(1).Length;
  steeldes::MemberRecord record = steeldes::tools::PlainMemberRecord(length);
  steeldes::CheckData data;
  steeldes::MemberWorkingSection workingSection(tables);
  steeldes::EngineState& engine = workingSection.State();
  engine.Notifier = &notifier;
  engine.BatchMode = 1;
  engine.CurrentBar = bar;
  steeldes::tools::PrepareMember(workingSection, record, data);

  const steeldes::LengthScan scan = steeldes::ScanMemberLength(steeldes::GoverningCheck, 1, 0, record, data);
  const double max = scan.Max;
  double x = scan.X;
  int side = scan.Side.value_or(1);
  const int k = scan.Governing;
  if (atGivenX) {
    x = givenX;
    side = 1;
  }
  framecalc::sections::TPrzekroj& working = *workingSection;
  steeldes::CheckUtilisation(1, side, working, x, record, data);
  std::cout << "bar " << bar << " L " << length << " section " << working.Name << '\n';
  std::cout << "governing " << max << " at x " << x << " side " << side << " check " << k << '\n';
  steeldes::tools::PrintCheckData(std::cout, data);
  return 0;
}
