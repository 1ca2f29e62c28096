/*
 * Runs the schedule bridge and the schedule commands against a fake loadcat that is really loaded
 * from disk. The fixture opens the same library through control_, and both handles reach one state
 * in the process: records handed over by Serve come back through the bridge, and Calls() reads
 * what the bridge passed. The first tests use a LoadcatBridge of their own, the later ones the
 * process-wide functions such as LoadLoadcat and CmScheduleEdit. Serve also clears the call log,
 * so it comes before the calls a test wants to see.
 */
#include "framecalc/app/ui/loadcat_bridge.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLibrary>
#include <string>
#include <vector>

#include "framecalc/analysis/load_kinds.h"
#include "framecalc/analysis/testing/process_state.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/model/testing/frame_builder.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_messages.h"

namespace framecalc::app {
namespace {

using FakeSetupFn = void (*)(const std::uint8_t*, std::uint32_t, std::int32_t);
using FakeCallsFn = const char* (*)();

// The fake library lies in a folder of its own beside the test programs.
std::string FakeLoadcatFolder() {
  // Ends with a slash because the library's name is appended to it directly.
  return platform::ToUtf8(QCoreApplication::applicationDirPath()) + "/fake_loadcat/";
}

// The other two ids are fixed, so equal arguments give equal records; the tests rely on this when
// they compare whole records.
model::TZestaw FakeScheduleRecord(std::int32_t id, std::int32_t unit, double qk) {
  model::TZestaw e;
  e.SetId(0, id);
  e.SetId(1, 77);
  e.SetId(2, 5);
  e.SetJednostka_ID(unit);
  e.SetQk(qk);
  return e;
}

// Collects the window messages posted to it.
class PostedMessageSink : public platform::WithWindowMessages<QObject> {
 public:
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override {
    received.push_back({message, wParam, lParam});
    return 0;
  }
  struct Message {
    int message;
    std::intptr_t wParam;
    std::intptr_t lParam;
    // Lets a test compare the whole received list with the expected one, which also catches a
    // message too many.
    bool operator==(const Message&) const = default;
  };
  std::vector<Message> received;
};

class LoadcatBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // control_ holds the library in its own right, so setup_ and calls_ stay valid when a bridge
    // under test unloads it.
    control_.setFileName(platform::ToQString(FakeLoadcatFolder() + kLoadcatLibraryName));
    ASSERT_TRUE(control_.load()) << platform::ToUtf8(control_.errorString());
    setup_ = reinterpret_cast<FakeSetupFn>(control_.resolve("FakeLoadcatSetup"));
    calls_ = reinterpret_cast<FakeCallsFn>(control_.resolve("FakeLoadcatCalls"));
    ASSERT_NE(setup_, nullptr);
    ASSERT_NE(calls_, nullptr);
    // Puts the fake into a known state: no records, result 1 and an empty call log.
    Serve({}, 1);
    kernel::Parametry2D().FolderProjektow = "/projekty/";
    kernel::Parametry2D().BiezacyProjekt = "Hala";
  }
  void TearDown() override {
    FreeLoadcat();
    // The hooks capture locals of the test body by reference, and those are gone by now, so the
    // hooks are dropped here.
    SetScheduleCommandHooks({});
    control_.unload();
  }

  // Joins the records into one run of bytes, which the fake cuts again into pieces of 176. An
  // empty list gives size 0, and the fake then has no record to hand out.
  void Serve(const std::vector<model::TZestaw>& records, std::int32_t result) {
    std::vector<std::uint8_t> bytes;
    for (const model::TZestaw& r : records) bytes.insert(bytes.end(), r.Bytes.begin(), r.Bytes.end());
    setup_(bytes.data(), static_cast<std::uint32_t>(bytes.size()), result);
  }
  // Copies the log at once, because the fake's pointer may no longer hold after the next recorded
  // call.
  std::string Calls() const { return calls_(); }

  // One bar carrying a force linked to schedule record 3 (kN, Qk 10).
  static void LinkedForceFrame() {
    using namespace model::testing;
    const int bar = FrameBar(FrameNode(0, 0), FrameNode(4, 0), model::kReleaseRigidRigid);
    // The force of 10 equals the Qk of the linked record, so serving that same record again
    // changes nothing.
    model::TObcPretaRec& load = FrameLoad(bar, model::kLoadForce, 2, 0, 10, 0, 0, 'A');
    load.ScheduleEntry = FakeScheduleRecord(3, analysis::kUnitForce, 10);
  }

  QLibrary control_;
  FakeSetupFn setup_ = nullptr;
  FakeCallsFn calls_ = nullptr;
};

TEST_F(LoadcatBridgeTest, LoadsFromTheGivenFolderAndBindsTheThreeEntries) {
  LoadcatBridge bridge;
  EXPECT_FALSE(bridge.Load("/nowhere/"));
  EXPECT_FALSE(bridge.Loaded());
  model::TZestaw record;
  analysis::TZestawArray loads;
  // nullopt means that there was no entry to call; a 0 would be an answer of the library itself.
  EXPECT_EQ(bridge.PobierzWszystkie("/x/zestawienie", loads), std::nullopt);
  EXPECT_EQ(bridge.Pobierz("/x/zestawienie", 6, -1, record), std::nullopt);
  EXPECT_FALSE(bridge.Edycja(1, std::nullopt));

  // The same bridge is used again, so a failed Load must not keep a later one from working.
  ASSERT_TRUE(bridge.Load(FakeLoadcatFolder()));
  EXPECT_TRUE(bridge.Loaded());
  EXPECT_TRUE(bridge.HasEdycja());
  EXPECT_TRUE(bridge.HasPobierz());
  EXPECT_TRUE(bridge.HasPobierzWszystkie());
  bridge.Unload();
  EXPECT_FALSE(bridge.Loaded());
  EXPECT_FALSE(bridge.HasPobierz());
}

TEST_F(LoadcatBridgeTest, EntriesPassTheirArgumentsAndCopyTheRecords) {
  LoadcatBridge bridge;
  ASSERT_TRUE(bridge.Load(FakeLoadcatFolder()));
  // An arbitrary value, easy to find again in the call log below.
  bridge.SetWindowHandle(4242);
  const model::TZestaw a = FakeScheduleRecord(1, analysis::kUnitForce, 2.5);
  const model::TZestaw b = FakeScheduleRecord(2, analysis::kUnitPerMetre, 4.0);
  Serve({a, b}, 1);

  analysis::TZestawArray loads{FakeScheduleRecord(9, 0, 0)};  // emptied first
  EXPECT_EQ(bridge.PobierzWszystkie("/p/zestawienie", loads), 1);
  EXPECT_EQ(loads, (analysis::TZestawArray{a, b}));

  model::TZestaw picked;
  // The fake hands out its first record whatever id is asked for, so asking for 7 still gives `a`.
  // The 10 and the 7 are checked through the log, where they stand as "10,7;".
  EXPECT_EQ(bridge.Pobierz("/p/zestawienie", 10, 7, picked), 1);
  EXPECT_EQ(picked, a);
  EXPECT_TRUE(bridge.Edycja(1, std::string("/p/zestawienie")));
  EXPECT_TRUE(bridge.Edycja(0, std::nullopt));
  EXPECT_EQ(Calls(),
            "PobierzWszystkie|0|/p/zestawienie|4242;Pobierz|1|/p/zestawienie|4242;10,7;"
            "Edycja|1|/p/zestawienie|4242;Edycja|0|<none>|4242;");
}

TEST_F(LoadcatBridgeTest, AFailedPickLeavesTheRecordAsItWas) {
  LoadcatBridge bridge;
  ASSERT_TRUE(bridge.Load(FakeLoadcatFolder()));
  // A record is there, but with result 0 the fake returns before copying it, as a cancelled pick
  // would.
  Serve({FakeScheduleRecord(1, analysis::kUnitForce, 2.5)}, 0);
  const model::TZestaw before = FakeScheduleRecord(5, analysis::kUnitMoment, 1.0);
  model::TZestaw record = before;
  EXPECT_EQ(bridge.Pobierz("/p/zestawienie", 6, 5, record), 0);
  EXPECT_EQ(record, before);
}

TEST_F(LoadcatBridgeTest, WithoutTheLibraryTheScheduleCommandsDoNothing) {
  LinkedForceFrame();
  int hookCalls = 0;
  SetScheduleCommandHooks({[&] {
                             ++hookCalls;
                             return model::TEmergencySave::Written;
                           },
                           [&] {
                             ++hookCalls;
                             return true;
                           },
                           [&] { ++hookCalls; }});
  // The fixture's control_ has the library open, but that does not count: the commands need it
  // loaded through LoadLoadcat.
  ASSERT_FALSE(LoadcatAvailable());
  EXPECT_EQ(ScheduleLibraryOrNull(), nullptr);
  CmScheduleEdit();
  PostedMessageSink main;
  EXPECT_FALSE(OnScheduleSaved(&main));
  // Without this a message posted by mistake would still be queued, and the check for none would
  // pass wrongly.
  QCoreApplication::processEvents();
  EXPECT_EQ(hookCalls, 0);
  EXPECT_TRUE(main.received.empty());
  EXPECT_EQ(Calls(), "");
}

TEST_F(LoadcatBridgeTest, ScheduleCommandSavesAChoosesTheProjectForAnUnnamedTaskThenEdits) {
  ASSERT_TRUE(LoadLoadcat(FakeLoadcatFolder()));
  struct Case {
    bool unnamed;
    bool linked;
    std::string expected;  // the hooks run, in order
  };
  const Case cases[] = {
      {true, false, "save,project,"},
      {true, true, "save,"},  // the links already tie the task to its project
      {false, false, "save,"},
  };
  for (const Case& c : cases) {
    // The second case leaves a linked force in the model; without the reset the third would start
    // with it.
    model::ResetModel();
    if (c.linked) LinkedForceFrame();
    std::string run;
    // The second hook answers whether the task is unnamed and leaves no trace in `run`, so only
    // the save and the project choice appear there.
    SetScheduleCommandHooks({[&] {
                               run += "save,";
                               return model::TEmergencySave::Written;
                             },
                             [&] { return c.unnamed; }, [&] { run += "project,"; }});
    // Clears the log, so each case sees its own single Edycja call.
    Serve({}, 1);
    CmScheduleEdit();
    EXPECT_EQ(run, c.expected) << c.unnamed << c.linked;
    // The folder is put together from the project folder and name set in SetUp; the closing 0 is
    // the window handle, which is not set here.
    EXPECT_EQ(Calls(), "Edycja|1|/projekty/Hala/zestawienie|0;");
  }
}

TEST_F(LoadcatBridgeTest, ScheduleSavedPostsLoadsChangedOnlyWhenAValueChanged) {
  ASSERT_TRUE(LoadLoadcat(FakeLoadcatFolder()));
  LinkedForceFrame();
  PostedMessageSink main;

  // The bar's force is already 10, so the refresh finds no difference and must post nothing,
  // though it does fetch the records.
  Serve({FakeScheduleRecord(3, analysis::kUnitForce, 10)}, 1);  // the same Qk
  EXPECT_FALSE(OnScheduleSaved(&main));
  QCoreApplication::processEvents();
  EXPECT_TRUE(main.received.empty());
  EXPECT_EQ(Calls(), "PobierzWszystkie|0|/projekty/Hala/" + std::string(analysis::kScheduleName) + "|0;");

  Serve({FakeScheduleRecord(3, analysis::kUnitForce, 12.5)}, 1);
  EXPECT_TRUE(OnScheduleSaved(&main));
  // The linked load has taken over the new Qk, going from 10 to 12.5.
  EXPECT_DOUBLE_EQ(model::Model().Bar(1).Loads[0].P1, 12.5);
  QCoreApplication::processEvents();
  // One message only, posted and so received after processEvents, with the change flag 64 in
  // lParam.
  EXPECT_EQ(main.received, (std::vector<PostedMessageSink::Message>{{platform::kMsgModelChanged, 0, 64}}));
}

}  // namespace
}  // namespace framecalc::app
