// The working list's ownership: listed sources reach the profile only by Commit, in list order;
// the unlisted ones are stopped and destroyed after a write that succeeds; a write that throws
// puts both lists back; new sources that leave the list free their port at once.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/WorkingSourceList.h"
#include "display/MainDisplayPage.h"
#include "link/Profile.h"
#include "link/ProtocolSource.h"
#include "tests/app/AppTestKit.h"
#include "tests/config/ConfigTestKit.h"

using ConfigTestKit::PortIsFree;

namespace {

class WorkingSourceListTest : public ConfigPageTest {
 protected:
  void SetUp() override {
    ConfigTestKit::ProfileFixture fixture;
    fixture.autoStart = true;
    for (int i = 0; i < 3; ++i)
      fixture.sources.push_back({std::string("S") + std::to_string(i), 0, i});
    Start({fixture});
    profile_ = &page_->profile();
  }
  std::vector<std::string> ProfileSourceNames() const {
    std::vector<std::string> names;
    for (const auto& source : profile_->Sources()) names.push_back(source->Name());
    return names;
  }
  // A new source of the profile on a free port, started.
  std::unique_ptr<ProtocolSource> NewStartedSource(const std::string& name, int& port) {
    port = AppTestKit::FreePortPair();
    std::unique_ptr<ProtocolSource> source = profile_->AddSource(0, port, name);
    source->Start();
    EXPECT_TRUE(Pump([port] { return !PortIsFree(port); }));
    return source;
  }

  Profile* profile_ = nullptr;
};

TEST_F(WorkingSourceListTest, CommitHandsOverInListOrderAndDestroysOnlyTheUnlistedAfterTheWrite) {
  WorkingSourceList list;
  list.Fill(*profile_);
  int newPort = 0;
  std::unique_ptr<ProtocolSource> made = NewStartedSource("N", newPort);
  ProtocolSource* added = made.get();
  list.AppendOwned(std::move(made));
  ProtocolSource& removed = *profile_->Sources()[1];
  const int removedPort = AppTestKit::FreePortPair();
  removed.SetPort(removedPort);
  removed.Start();
  ASSERT_TRUE(Pump([&] { return !PortIsFree(removedPort); }));
  const std::weak_ptr<const bool> removedAlive = removed.AliveToken();
  ASSERT_TRUE(list.Remove(removed));

  bool removedAliveDuringWrite = false;
  list.Commit(*profile_, [&] { removedAliveDuringWrite = !removedAlive.expired(); });

  EXPECT_TRUE(removedAliveDuringWrite);
  EXPECT_EQ(ProfileSourceNames(), (std::vector<std::string>{"S0", "S2", "N"}));
  EXPECT_TRUE(removedAlive.expired());
  EXPECT_TRUE(PortIsFree(removedPort));
  EXPECT_FALSE(list.Owns(*added));
  EXPECT_TRUE(added->IsRunning());
}

TEST_F(WorkingSourceListTest, AWriteThatThrowsPutsBothListsBack) {
  WorkingSourceList list;
  list.Fill(*profile_);
  int newPort = 0;
  std::unique_ptr<ProtocolSource> made = NewStartedSource("N", newPort);
  ProtocolSource* added = made.get();
  list.AppendOwned(std::move(made));
  ASSERT_TRUE(list.Remove(*profile_->Sources()[0]));
  const std::vector<ProtocolSource*> listed = list.Items();

  EXPECT_THROW(list.Commit(*profile_, [] { throw std::runtime_error("disk full"); }),
               std::runtime_error);

  EXPECT_EQ(ProfileSourceNames(), (std::vector<std::string>{"S0", "S1", "S2"}));
  EXPECT_EQ(list.Items(), listed);
  EXPECT_TRUE(list.Owns(*added));
  // Cleared without a Commit, the new source goes and its port is free at once.
  list.Clear();
  EXPECT_TRUE(PortIsFree(newPort));
  EXPECT_EQ(profile_->Sources().size(), 3u);
}

TEST_F(WorkingSourceListTest, ANewSourceThatLeavesTheListIsStoppedAndDestroyed) {
  WorkingSourceList list;
  list.Fill(*profile_);
  int port = 0;
  std::unique_ptr<ProtocolSource> made = NewStartedSource("N", port);
  const std::weak_ptr<const bool> alive = made->AliveToken();
  ProtocolSource& added = *made;
  list.AppendOwned(std::move(made));
  ASSERT_TRUE(list.Remove(added));
  EXPECT_TRUE(alive.expired());
  EXPECT_TRUE(PortIsFree(port));
  EXPECT_EQ(list.Count(), 3);
}

}  // namespace
