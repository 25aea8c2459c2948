// Source ids: the next id, new sources that never share an id, and copies of a profile that keep
// its sources, ids included, and its screens as they were.

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "link/ProfileManager.h"
#include "tests/link/ProfileTestKit.h"

namespace {

using namespace profiletest;

// Checks how a profile numbers its sources and how the manager copies a profile. LoadIds writes a
// small profile file and selects the profile, which loads it, so id tests start from a chosen
// list; the copy tests put a fixture file in place and select that instead. Ids come from two
// places: the sources in the list, and those already handed out by AddSource since the last load.
// Copies are made by the manager from the state in memory, written to a file of their own, and can
// then be selected like any other profile.
class ProfileSourcesTest : public ::testing::Test {
 protected:
  fs::path ProfileFile() const { return folder_ / DefaultProfileFileName; }
  Profile& profile() { return manager_.Current(); }

  // Loads a profile whose sources have the given ids.
  void LoadIds(const std::vector<int>& ids) {
    std::string text = "<Config><Sources>";
    int n = 0;
    for (int id : ids) {
      // Elements get running names, so {3, 1} gives S0 with id 3 and S1 with id 1.
      text += "<S" + std::to_string(n++) + " type=\"0\" id=\"" + std::to_string(id) + "\"/>";
    }
    text += "</Sources><Screens/></Config>";
    WriteText(ProfileFile(), text);
    // A failed ASSERT leaves this helper but not the calling test, which then goes on with
    // whatever was loaded.
    ASSERT_EQ(manager_.Select(profile()), "");
  }

  // Must come before manager_, whose initializer uses its path.
  TempFolder folder_;
  ProfileManager manager_{folder_.path(), LinkServices{}};
};

// Ids in file order, and the id expected to follow them.
struct NextIdCase {
  std::vector<int> ids;
  int next;
};

class ProfileNextIdTest : public ProfileSourcesTest,
                          public ::testing::WithParamInterface<NextIdCase> {};

TEST_P(ProfileNextIdTest, IsTheHighestIdPlusOne) {
  LoadIds(GetParam().ids);
  EXPECT_EQ(profile().NextSourceId(), GetParam().next);
}

// An empty list starts at 0, but a negative highest id is simply increased, so -5 gives -4.
// INT_MAX cannot be increased without overflow; with 0 and 1 also taken the search ends at 2.
INSTANTIATE_TEST_SUITE_P(Ids, ProfileNextIdTest,
                         ::testing::Values(NextIdCase{{}, 0}, NextIdCase{{0}, 1},
                                           NextIdCase{{3, 1}, 4}, NextIdCase{{-5}, -4},
                                           // Past the largest id the lowest free one is taken.
                                           NextIdCase{{INT_MAX, 0}, 1},
                                           NextIdCase{{0, INT_MAX, 1}, 2}));

TEST_F(ProfileSourcesTest, AddSourceMakesAProtocolSourceOutsideTheList) {
  LoadIds({3, 1});
  std::unique_ptr<ProtocolSource> source = profile().AddSource(0, 50005, "New");
  ASSERT_NE(source, nullptr);
  // The highest loaded id is 3, so the new source gets 4, although 2 is free.
  EXPECT_EQ(source->Id(), 4);
  EXPECT_EQ(source->Name(), "New");
  EXPECT_EQ(source->Port(), 50005);
  EXPECT_EQ(source->DeviceId(), DefaultDeviceId);
  EXPECT_EQ(source->SourceType(), 0);
  EXPECT_EQ(source->profile(), &profile());
  EXPECT_EQ(profile().Sources().size(), 2u);
  // The document is untouched as well: the section still holds the two loaded elements.
  EXPECT_EQ(std::distance(profile().sourcesSection().begin(), profile().sourcesSection().end()), 2);
}

// The result is null for a type other than 0, so a caller must check it before use.
TEST_F(ProfileSourcesTest, AddSourceOfAnotherTypeGivesNone) {
  LoadIds({});
  EXPECT_EQ(profile().AddSource(1, 50005, "X"), nullptr);
  EXPECT_EQ(profile().AddSource(-1, 50005, "X"), nullptr);
}

TEST_F(ProfileSourcesTest, SourcesAddedBeforeASaveGetDistinctIds) {
  LoadIds({0});
  auto first = profile().AddSource(0, 1, "A");
  // The first source is not in the list yet, so its id 1 must be remembered from the call itself,
  // or both would get 1.
  auto second = profile().AddSource(0, 2, "B");
  EXPECT_EQ(first->Id(), 1);
  EXPECT_EQ(second->Id(), 2);
  // Joining the list later keeps them apart too.
  profile().Sources().push_back(std::move(second));
  profile().Sources().push_back(std::move(first));
  EXPECT_EQ(profile().AddSource(0, 3, "C")->Id(), 3);
  // Still 3 although C was just given 3: C was dropped without joining the list, which holds 0, 1
  // and 2, and NextSourceId looks at the list alone.
  EXPECT_EQ(profile().NextSourceId(), 3);
}

TEST_F(ProfileSourcesTest, LoadingStartsTheIdsAfresh) {
  LoadIds({0});
  // Both results are discarded, but ids 1 and 2 now count as handed out until the next load.
  profile().AddSource(0, 1, "A");
  profile().AddSource(0, 1, "B");
  LoadIds({0});
  EXPECT_EQ(profile().AddSource(0, 1, "C")->Id(), 1);
}

class ProfileCopyTest : public ProfileSourcesTest {
 protected:
  void SetUp() override {
    // Has to be in place before Select, which then loads it rather than starting a new profile.
    CopyFixture("copy_source_profile.xml", ProfileFile());
    ASSERT_EQ(manager_.Select(profile()), "");
  }
};

TEST_F(ProfileCopyTest, CopyKeepsEverySourceAndTheScreens) {
  std::string error;
  Profile* copy = manager_.AddCopy(profile(), true, error);
  ASSERT_NE(copy, nullptr) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(copy->Name(), std::string(DefaultProfileName) + CopySuffix);
  EXPECT_EQ(copy->Id(), 1);
  // Making a copy does not switch to it.
  EXPECT_EQ(&manager_.Current(), &profile());
  // The copied sources must point back to the copy; pointing to the original would tie them to the
  // wrong profile.
  for (const auto& s : copy->Sources()) EXPECT_EQ(s->profile(), copy);
  EXPECT_TRUE(copy->AutoStart());
  EXPECT_FALSE(copy->Locked());
  EXPECT_EQ(copy->CurrentScreen(), 0);
  ExpectGolden(folder_ / "Quillet1.xml", "copy_profile.xml");
}

// The copy's screens are the original's: every display element must find the same source there,
// one that talks to the same instrument.
TEST_F(ProfileCopyTest, EveryElementOfTheLoadedCopyFindsTheSameSource) {
  // Held as a reference because profile() means the current profile, which is the copy once Select
  // has run below.
  Profile& original = profile();
  std::string error;
  Profile* copy = manager_.AddCopy(original, false, error);
  ASSERT_NE(copy, nullptr) << error;
  ASSERT_EQ(manager_.Select(*copy), "");

  // The settings compared between the two profiles; the defaulted operator compares them field by
  // field.
  struct Seen {
    std::string name;
    int port;
    std::string deviceId;
    int maxRetries;
    bool enabled;
    bool operator==(const Seen&) const = default;
  };
  // Walks screens, panes and elements in document order and looks up the source for each element
  // that has a sourceId.
  auto boundSources = [](const Profile& p) {
    std::vector<Seen> seen;
    for (pugi::xml_node screen : p.ScreenSections()) {
      for (pugi::xml_node pane : screen.children()) {
        for (pugi::xml_node element : pane.children()) {
          if (!element.attribute("sourceId")) continue;
          const ProtocolSource* s = p.FindSource(element.attribute("sourceId").as_int());
          if (s == nullptr) {
            // A missing source is recorded rather than skipped, so that a lost binding changes the
            // list and fails the comparison.
            seen.push_back({"none", 0, "", 0, false});
          } else {
            seen.push_back({s->Name(), s->Port(), s->DeviceId(), s->maxRetries(), s->Enabled()});
          }
        }
      }
    }
    return seen;
  };
  const std::vector<Seen> bound = boundSources(original);
  // Pins the original's bindings first. Otherwise two empty lists would compare equal and the test
  // would pass without checking anything.
  ASSERT_EQ(bound,
            (std::vector<Seen>{{"Engine", 6100, "7", 9, false}, {"Wind", 6200, "9", 4, true}}));
  EXPECT_EQ(boundSources(*copy), bound);
}

// Neither edit is saved before copying, so finding them in the copy shows that it was not made
// from the original's file.
TEST_F(ProfileCopyTest, CopyIsMadeFromTheProfileInMemory) {
  profile().Sources()[1]->SetPort(7777);
  profile().GetScreenSection(1).attribute("name").set_value("Changed");
  std::string error;
  Profile* copy = manager_.AddCopy(profile(), false, error);
  ASSERT_NE(copy, nullptr) << error;
  EXPECT_EQ(copy->Sources()[1]->Port(), 7777);
  EXPECT_STREQ(copy->GetScreenSection(1).attribute("name").value(), "Changed");
  // The source's own file is untouched.
  EXPECT_EQ(ReadText(ProfileFile()), ReadText(Fixture("copy_source_profile.xml")));
}

TEST_F(ProfileCopyTest, CopyLoadsBackAsWritten) {
  std::string error;
  Profile* copy = manager_.AddCopy(profile(), false, error);
  ASSERT_NE(copy, nullptr);
  // Selecting the copy reads its file, so the counts below describe what was written and not what
  // AddCopy left in memory.
  EXPECT_EQ(manager_.Select(*copy), "");
  EXPECT_EQ(copy->Sources().size(), 2u);
  EXPECT_EQ(copy->ScreenCount(), 2);
}

TEST_F(ProfileCopyTest, CopyOfASourceWithAnInvalidNameFailsAndLeavesNoTrace) {
  profile().Sources()[0]->SetName("not valid");
  const std::string indexBefore = ReadText(manager_.indexPath());
  std::string error;
  // The failure is reported through the null result and the error text, not as an exception.
  EXPECT_EQ(manager_.AddCopy(profile(), false, error), nullptr);
  EXPECT_NE(error.find(InvalidSourceNameText), std::string::npos) << error;
  EXPECT_EQ(manager_.profiles().size(), 1u);
  EXPECT_EQ(ReadText(manager_.indexPath()), indexBefore);
  // This is the file a successful copy would have had, as the golden comparison above shows.
  EXPECT_FALSE(fs::exists(folder_ / "Quillet1.xml"));
}

}  // namespace
