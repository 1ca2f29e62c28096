// The client component against framecalc's own service in the design host:
// a conversation on a bar, the model block requested and the active groups
// poked, as the second-generation programs fetch their data.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "designmodule/kernel/ui/dde/dde_client_conversation.h"
#include "designmodule/kernel/ui/dde/tests/dde_test_support.h"
#include "designprotocol/design_items.h"
#include "framecalc/app/core/testing/process_state.h"
#include "tests/designhost/design_host.h"
#include "tests/designhost/fixtures/designhost_fixtures.h"

namespace designmodule {
namespace {

namespace items = designprotocol;
using platform::Bytes;

using testing::WaitFor;

// Each test builds the three-bar model and runs its own design host, so the journal it reads holds
// only its own conversations.
class DdeFramecalcHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
    ASSERT_TRUE(host_.Start());
    // The service name is the prefix followed by the host's handle, read once the host has
    // started.
    service_ = std::string(items::kFramecalcServicePrefix) + std::to_string(host_.Handle());
  }

  designhost::TDesignHost host_;
  std::string service_;
};

// Follows one conversation on bar 2 from connect to disconnect, then checks the same steps from
// the host's side through its journal.
TEST_F(DdeFramecalcHostTest, BarTopicModelBlockAndActiveGroups) {
  TDdeClientConvPrv client;
  client.SetDdeFmt(TDdeFmt::cfPrivateFirst);
  EXPECT_EQ(DdeFmtCode(client.DdeFmt()), 0x0200u);
  int closed = 0;
  client.OnClose = [&](QObject*) { ++closed; };
  ASSERT_TRUE(client.SetLink(service_, "2"));

  const std::optional<Bytes> model = client.RequestBinary(std::string(items::kItemModel));
  ASSERT_TRUE(model);
  ASSERT_FALSE(model->empty());
  EXPECT_EQ(client.DataSize(), model->size());
  // Group A active, nothing in the second set.
  const Bytes groups{2, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(client.PokeBinary(std::string(items::kItemActiveGroups), groups));
  EXPECT_FALSE(client.PokeBinary(std::string(items::kItemActiveGroups), Bytes{2, 0}));  // framecalc's size check
  client.CloseLink();
  EXPECT_EQ(closed, 1);

  // Each entry carries topic 2. Pokes are written in hex: the eight-byte block reads
  // 0200000000000000 and the refused two-byte one 0200.
  const std::vector<std::string> expected = {
      "connect 2", "request Dane32 2 " + std::to_string(model->size()), "poke AktywneObc 2 ok 0200000000000000",
      "poke AktywneObc 2 refused 0200", "disconnect 2"};
  // The host may note the disconnect after CloseLink has returned, so the test waits for five
  // entries. The full comparison that follows also catches a surplus one.
  ASSERT_TRUE(WaitFor([&] { return host_.Journal().size() >= expected.size(); }));
  EXPECT_EQ(host_.Journal(), expected);
}

// The host drops the conversation instead of answering. The failed request, the later calls and
// the failed reopening must together give one OnClose, while the service and topic names stay
// readable.
TEST_F(DdeFramecalcHostTest, FramecalcGoingEndsTheConversationOnce) {
  TDdeClientConvPrv client;
  int closed = 0;
  client.OnClose = [&](QObject*) { ++closed; };
  ASSERT_TRUE(client.SetLink(service_, "1"));
  host_.SetFault(std::string(items::kItemModel), designhost::TItemFault::kDrop);
  EXPECT_FALSE(client.RequestBinary(std::string(items::kItemModel)));
  ASSERT_TRUE(WaitFor([&] { return closed > 0; }));
  EXPECT_FALSE(client.RequestBinary(std::string(items::kItemModel)));
  EXPECT_EQ(client.DdeService(), service_);
  EXPECT_EQ(client.DdeTopic(), "1");
  EXPECT_FALSE(client.OpenLink());
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace designmodule
