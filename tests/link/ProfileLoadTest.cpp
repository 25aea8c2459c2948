// Reading profile files: the default for a missing file, the read rules of the root and the
// sections, the old single-source format, and unreadable files kept aside.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "link/ProfileError.h"
#include "link/ProfileManager.h"
#include "tests/link/ProfileTestKit.h"

namespace {

using namespace profiletest;

class ProfileLoadTest : public ::testing::Test {
 protected:
  fs::path ProfileFile() const { return folder_ / DefaultProfileFileName; }

  // Writes the text as the current profile's file and selects (loads) that profile.
  std::string LoadText(const std::string& text) {
    WriteText(ProfileFile(), text);
    return manager_.Select(manager_.Current());
  }
  Profile& profile() { return manager_.Current(); }

  TempFolder folder_;
  // Declared after folder_, whose path it needs when it is built.
  ProfileManager manager_{folder_.path(), LinkServices{}};
};

TEST_F(ProfileLoadTest, MissingFileGivesTheDefaultProfileWrittenAtOnce) {
  // Constructing the manager doesn't write the profile file. It is Select that finds it missing
  // and creates it.
  ASSERT_FALSE(fs::exists(ProfileFile()));
  // A missing file of the default profile is a normal first start, so there is no message.
  EXPECT_EQ(manager_.Select(profile()), "");

  ASSERT_EQ(profile().Sources().size(), 1u);
  const ProtocolSource& source = *profile().Sources()[0];
  EXPECT_EQ(source.Id(), 0);
  EXPECT_EQ(source.Name(), DefaultSourceName);
  EXPECT_EQ(source.Port(), DefaultSourcePort);
  EXPECT_EQ(source.DeviceId(), DefaultDeviceId);
  EXPECT_TRUE(source.Enabled());
  EXPECT_EQ(source.maxRetries(), 4);
  EXPECT_EQ(profile().ScreenCount(), 1);
  EXPECT_FALSE(profile().AutoStart());
  EXPECT_FALSE(profile().Locked());
  EXPECT_EQ(profile().CurrentScreen(), 0);
  ExpectGolden(ProfileFile(), "default_profile.xml");
}

TEST_F(ProfileLoadTest, DefaultScreenHasTwoPanesOfTwoElements) {
  manager_.Select(profile());
  pugi::xml_node screen = profile().GetScreenSection(0);
  EXPECT_STREQ(screen.name(), ScreenTag);
  EXPECT_STREQ(screen.attribute("name").value(), DefaultScreenName);
  // Both lists run on across the panes: entries 0 and 1 come from the first pane, 2 and 3 from the
  // second.
  std::vector<std::string> channels;
  std::vector<std::string> decimals;
  int panes = 0;
  for (pugi::xml_node pane : screen.children()) {
    EXPECT_EQ(std::string(pane.name()), PaneTag + std::to_string(panes));
    // Element numbers restart at 0 in each pane, so an element's tag is unique within its pane but
    // not within the screen.
    int elements = 0;
    for (pugi::xml_node element : pane.children()) {
      EXPECT_EQ(std::string(element.name()), ElementTag + std::to_string(elements));
      EXPECT_STREQ(element.attribute("caption").value(), element.attribute("name").value());
      EXPECT_STREQ(element.attribute("fillColor").value(), DefaultFillColorText);
      EXPECT_STREQ(element.attribute("textColor").value(), DefaultTextColorText);
      EXPECT_STREQ(element.attribute("frameColor").value(), DefaultFrameColorText);
      channels.push_back(element.attribute("name").value());
      decimals.push_back(element.attribute("decimals").value());
      ++elements;
    }
    EXPECT_EQ(elements, 2);
    ++panes;
  }
  EXPECT_EQ(panes, 2);
  // Compares with the first four default names, in order, so two panes of two elements use each of
  // them once.
  EXPECT_EQ(channels, std::vector<std::string>(DefaultChannelNames, DefaultChannelNames + 4));
  EXPECT_EQ(decimals, (std::vector<std::string>{"1", "0", "1", "0"}));
}

// One file text and what the loader must make of it. The label becomes part of the test's name, so
// it has to be unique in its suite and free of spaces and punctuation.
struct ReadRuleCase {
  const char* label;
  const char* text;
  int currentScreen;
  bool autoStart;
  bool locked;
  int sources;
  int screens;
};

class ProfileReadRuleTest : public ProfileLoadTest,
                            public ::testing::WithParamInterface<ReadRuleCase> {};

TEST_P(ProfileReadRuleTest, ReadsRootAndSections) {
  const ReadRuleCase& c = GetParam();
  EXPECT_EQ(LoadText(c.text), "");
  EXPECT_EQ(profile().CurrentScreen(), c.currentScreen);
  EXPECT_EQ(profile().AutoStart(), c.autoStart);
  EXPECT_EQ(profile().Locked(), c.locked);
  EXPECT_EQ(static_cast<int>(profile().Sources().size()), c.sources);
  EXPECT_EQ(profile().ScreenCount(), c.screens);
  // Both sections must exist after a load, even where the text leaves one out, so that code
  // working on them finds a node.
  EXPECT_TRUE(profile().sourcesSection());
  EXPECT_TRUE(profile().screensSection());
}

// A flag written "true" reads as false, while "1" sets it. currentScreen is trimmed, so " 2 "
// gives 2, and it isn't limited to the one screen present. A missing Screens section brings the
// default screen, but an empty one stays empty. Types 3 and -1 are skipped before their other
// attributes are read, so port="x" does no harm, while a missing or empty type counts as 0, which
// leaves two sources. Of two Screens sections the last is used, hence 3 screens.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileReadRuleTest,
    ::testing::Values(
        ReadRuleCase{"FlagsOnlyOne", R"(<Config autoStart="true" locked="1" currentScreen=" 2 ">
            <Sources/><Screens><S kind="0"/></Screens></Config>)",
                     2, false, true, 0, 1},
        ReadRuleCase{"EmptyCurrentScreenReadsZero",
                     R"(<Config currentScreen="" autoStart="1"><Sources/><Screens/></Config>)", 0,
                     true, false, 0, 0},
        ReadRuleCase{"SourcesWithoutScreensGetDefaultScreen",
                     R"(<Config><Sources><A type="0" id="3" port="7000"/></Sources></Config>)", 0,
                     false, false, 1, 1},
        ReadRuleCase{"ScreensWithoutSourcesGetEmptySources",
                     R"(<Config><Screens><S1/><S2/></Screens></Config>)", 0, false, false, 0, 2},
        ReadRuleCase{
            "OtherSourceTypesSkipped",
            R"(<Config><Sources><A type="3" port="x"/><B type="-1"/><C/><D type=""/></Sources>
                        <Screens/></Config>)",
            0, false, false, 2, 0},
        ReadRuleCase{"LastSectionOfATagCounts",
                     R"(<Config><Screens><S1/></Screens><Other/><Screens><S1/><S2/><S3/></Screens>
                        <Sources/></Config>)",
                     0, false, false, 0, 3}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProfileLoadTest, SourceTypeThatIsNoNumberCountsAsProtocolAndFailsItsOwnRead) {
  // The loader reads "y" as 0, but the source's own read of `type` is strict.
  std::string message = LoadText(R"(<Config><Sources><B type="y"/></Sources></Config>)");
  // If "y" were skipped as type 3 is, the source would never read its own attributes and the load
  // would report nothing.
  EXPECT_NE(message, "");
}

TEST_F(ProfileLoadTest, SourcesAreReadFromTheirElements) {
  LoadText(R"(<Config><Sources>
      <Alpha type="0" id="5" port="7001" retries="9" enabled="false" deviceId="42"/>
      <Beta type="0" id="2" port="7002" enabled="0"/></Sources><Screens/></Config>)");
  // Sources keep the order of the file, not of their ids: id 5 comes before id 2.
  ASSERT_EQ(profile().Sources().size(), 2u);
  const ProtocolSource& alpha = *profile().Sources()[0];
  EXPECT_EQ(alpha.Name(), "Alpha");
  EXPECT_EQ(alpha.Id(), 5);
  EXPECT_EQ(alpha.Port(), 7001);
  EXPECT_EQ(alpha.maxRetries(), 9);
  // enabled="false" still reads as enabled, and it takes "0", as on Beta, to switch a source off.
  // The root's flags work the other way round, with "true" counting as off.
  EXPECT_TRUE(alpha.Enabled());
  EXPECT_EQ(alpha.DeviceId(), "42");
  const ProtocolSource& beta = *profile().Sources()[1];
  EXPECT_FALSE(beta.Enabled());
  // A missing deviceId reads as empty. DefaultDeviceId isn't filled in for a source that was read
  // from a file.
  EXPECT_EQ(beta.DeviceId(), "");
  EXPECT_EQ(alpha.profile(), &profile());
  // The lookup goes by id, not by position: 2 finds Beta, which is at index 1.
  EXPECT_EQ(profile().FindSource(2), &beta);
  EXPECT_EQ(profile().FindSource(3), nullptr);
}

TEST_F(ProfileLoadTest, LoadingAgainKeepsTheListObjectAndReplacesItsSources) {
  LoadText(R"(<Config><Sources><A type="0" id="1"/><B type="0" id="2"/></Sources></Config>)");
  // A pointer to the list stays usable across a load, but its entries don't carry over: A and B
  // give way to C.
  Profile::SourceList* list = &profile().Sources();
  LoadText(R"(<Config><Sources><C type="0" id="9"/></Sources></Config>)");
  EXPECT_EQ(&profile().Sources(), list);
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0]->Name(), "C");
}

struct UnreadableCase {
  const char* label;
  const char* text;
};

class ProfileUnreadableTest : public ProfileLoadTest,
                              public ::testing::WithParamInterface<UnreadableCase> {};

// The order matters: the bad file is moved away first and the default then written under its name,
// so the user's text is never lost. The message names the backup so that it can be found again.
TEST_P(ProfileUnreadableTest, KeepsTheFileAsideAndFallsBackToTheDefault) {
  const std::string text = GetParam().text;
  std::string message = LoadText(text);

  EXPECT_NE(message, "");
  // The profile keeps the same text that Select returns, so it can still be asked for later.
  EXPECT_EQ(profile().loadError(), message);
  EXPECT_NE(message.find(ProfileUnreadableText), std::string::npos) << message;
  std::string backupName = std::string(DefaultProfileFileName) + UnreadableFileSuffix;
  EXPECT_NE(message.find(backupName), std::string::npos) << message;
  EXPECT_EQ(ReadText(folder_ / backupName), text);
  ExpectGolden(ProfileFile(), "default_profile.xml");
  EXPECT_EQ(profile().Sources().size(), 1u);
  EXPECT_EQ(profile().ScreenCount(), 1);
}

// A single bad number makes the whole file unreadable, and "12x" is refused rather than read as
// 12. This differs from an empty currentScreen, which reads as 0. The last two cases contain no
// root element, one because the file is empty, the other because it holds just a declaration and a
// comment.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileUnreadableTest,
    ::testing::Values(
        UnreadableCase{"CurrentScreenNotANumber",
                       R"(<Config currentScreen="x"><Sources/></Config>)"},
        UnreadableCase{"CurrentScreenTrailingLetters", R"(<Config currentScreen="12x"/>)"},
        UnreadableCase{"SourcePortNotANumber",
                       R"(<Config><Sources><A type="0" port="50005x"/></Sources></Config>)"},
        UnreadableCase{"SourceIdNotANumber",
                       R"(<Config><Sources><A type="0" id="one"/></Sources></Config>)"},
        UnreadableCase{"NotWellFormed", "<Config><Sources></Config>"}, UnreadableCase{"Empty", ""},
        UnreadableCase{"NoRootElement", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProfileLoadTest, EveryUnreadableFileGetsItsOwnBackup) {
  LoadText("first <");
  // The first load left a default profile at this path. Writing over it gives the next load a
  // second bad file while the first backup still exists.
  LoadText("second <");
  std::string backup = std::string(DefaultProfileFileName) + UnreadableFileSuffix;
  EXPECT_EQ(ReadText(folder_ / backup), "first <");
  // When the plain backup name is taken, numbering goes on with 2, so there is no name ending in
  // 1.
  EXPECT_EQ(ReadText(folder_ / (backup + "2")), "second <");
}

TEST_F(ProfileLoadTest, UnreadableFileThatCannotBeSetAsideIsNotOverwritten) {
  // Every backup name is taken, so the file has nowhere to go.
  std::string backup = std::string(DefaultProfileFileName) + UnreadableFileSuffix;
  WriteText(folder_ / backup, "");
  // With the plain name written above, these 999 files fill 1000 backup names.
  for (int n = 2; n <= 1000; ++n) WriteText(folder_ / (backup + std::to_string(n)), "");
  WriteText(ProfileFile(), "<Config");
  std::string message = manager_.Select(profile());

  EXPECT_NE(message.find(UnreadableNotMovedText), std::string::npos) << message;
  EXPECT_EQ(ReadText(ProfileFile()), "<Config");
  // The default lives in memory so that the display has something to show...
  EXPECT_EQ(profile().Sources().size(), 1u);
  EXPECT_EQ(profile().ScreenCount(), 1);
  // ...but nothing overwrites the file until it loads again.
  EXPECT_THROW(profile().Save(), ProfileError);
  EXPECT_THROW(profile().SetCurrentScreen(1), ProfileError);
  EXPECT_THROW(profile().AddScreenSection("ScreenTag1"), ProfileError);
  // The refused call must throw before it touches the document, or memory would hold a screen that
  // can't be saved.
  EXPECT_EQ(profile().ScreenCount(), 1);
  EXPECT_EQ(ReadText(ProfileFile()), "<Config");

  // A load that succeeds lifts the block, and the same profile object can save again.
  WriteText(ProfileFile(), "<Config><Sources/><Screens/></Config>");
  EXPECT_EQ(manager_.Select(profile()), "");
  EXPECT_NO_THROW(profile().Save());
}

TEST_F(ProfileLoadTest, FolderInThePlaceOfTheFileIsSetAsideWhole) {
  // A folder can't be read as XML, so it is handled like an unreadable file. It is moved as a
  // whole, and what it contains stays reachable under the backup name.
  fs::create_directory(ProfileFile());
  WriteText(ProfileFile() / "keep", "x");
  std::string message = manager_.Select(profile());
  EXPECT_NE(message, "");
  std::string backup = std::string(DefaultProfileFileName) + UnreadableFileSuffix;
  EXPECT_EQ(ReadText(folder_ / backup / "keep"), "x");
  ExpectGolden(ProfileFile(), "default_profile.xml");
}

TEST_F(ProfileLoadTest, DefaultThatCannotBeWrittenIsReportedNotThrown) {
  // Without its folder the profile file is missing, so a default is made, but there is nowhere to
  // write it.
  fs::remove_all(folder_.path());
  std::string message;
  ASSERT_NO_THROW(message = manager_.Select(profile()));
  EXPECT_NE(message.find(DefaultNotWrittenText), std::string::npos) << message;
  // Compares as a prefix: the returned message may go on after the text kept in loadError.
  EXPECT_EQ(profile().loadError(), message.substr(0, profile().loadError().size()));
  EXPECT_EQ(profile().Sources().size(), 1u);
  EXPECT_EQ(profile().ScreenCount(), 1);
}

TEST_F(ProfileLoadTest, LegacyFileIsMigratedAndSaved) {
  CopyFixture("legacy_profile.xml", ProfileFile());
  // Migration is no error, so the message is empty even though the file is rewritten.
  EXPECT_EQ(manager_.Select(profile()), "");

  std::vector<std::string> screens;
  for (int i = 0; i < profile().ScreenCount(); ++i) {
    screens.push_back(profile().GetScreenSection(i).name());
  }
  // The old last screen comes first; a name with a space becomes a valid tag.
  EXPECT_EQ(screens, (std::vector<std::string>{"C", "B_screen", "A"}));
  // The old format's one port and one device id end up in a single source that takes the default
  // name.
  ASSERT_EQ(profile().Sources().size(), 1u);
  EXPECT_EQ(profile().Sources()[0]->Port(), 6000);
  EXPECT_EQ(profile().Sources()[0]->DeviceId(), "7");
  EXPECT_EQ(profile().Sources()[0]->Name(), DefaultSourceName);
  EXPECT_TRUE(profile().AutoStart());
  EXPECT_EQ(profile().CurrentScreen(), 1);
  ExpectGolden(ProfileFile(), "legacy_profile_migrated.xml");
}

TEST_F(ProfileLoadTest, MigratedProfileThatCannotBeSavedStaysInMemoryAndTheOldFileStays) {
  CopyFixture("legacy_profile.xml", ProfileFile());
  std::string message;
  {
    // The inner block ends the limit before the checks below run. Within it, writing the migrated
    // profile has to fail.
    FileSizeLimit limit(16);
    message = manager_.Select(profile());
  }
  EXPECT_NE(message, "");
  // The three migrated screens and the old port are in memory, so the display can work although
  // nothing was saved.
  EXPECT_EQ(profile().ScreenCount(), 3);
  EXPECT_EQ(profile().Sources()[0]->Port(), 6000);
  // The old file must be byte for byte what it was. A save that wrote straight into it would have
  // left it cut short.
  EXPECT_EQ(ReadText(ProfileFile()), ReadText(Fixture("legacy_profile.xml")));
}

TEST_F(ProfileLoadTest, FileLargerThanTheLimitIsRefusedUnread) {
  WriteText(ProfileFile(), "<Config/>");
  // Growing the file pads it with zero bytes, which makes a file one byte over the limit without
  // building its text in memory.
  fs::resize_file(ProfileFile(), Profile::MaxFileSize + 1);
  std::string message = manager_.Select(profile());
  EXPECT_NE(message.find(FileTooLargeText), std::string::npos) << message;
  // The oversized file is set aside at its full length, like other unreadable files.
  EXPECT_EQ(fs::file_size(folder_ / (std::string(DefaultProfileFileName) + UnreadableFileSuffix)),
            Profile::MaxFileSize + 1);
  EXPECT_EQ(profile().ScreenCount(), 1);
}

// An old-format text with the port, device id and screen tags expected after migration, the tags
// in their new order.
struct LegacyCase {
  const char* label;
  const char* text;
  int port;
  const char* deviceId;
  std::vector<std::string> screens;
};

class ProfileLegacyTest : public ProfileLoadTest,
                          public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(ProfileLegacyTest, MigratesPortDeviceAndScreenTags) {
  const LegacyCase& c = GetParam();
  EXPECT_EQ(LoadText(c.text), "");
  ASSERT_EQ(profile().Sources().size(), 1u);
  EXPECT_EQ(profile().Sources()[0]->Port(), c.port);
  EXPECT_EQ(profile().Sources()[0]->DeviceId(), c.deviceId);
  std::vector<std::string> screens;
  for (int i = 0; i < profile().ScreenCount(); ++i) {
    pugi::xml_node section = profile().GetScreenSection(i);
    screens.push_back(section.name());
    // The old name attribute is turned into the tag and must not stay behind as an attribute.
    EXPECT_FALSE(section.attribute("name"));
  }
  EXPECT_EQ(screens, c.screens);
  pugi::xml_node root = profile().document().document_element();
  // The port and device id now belong to the source, so the root must not keep a second copy.
  EXPECT_FALSE(root.attribute("listenPort"));
  EXPECT_FALSE(root.attribute("deviceId"));
  EXPECT_FALSE(root.attribute("legacyOption"));
}

// An old port that is no number gives the default port, while in the current format it makes the
// file unreadable. Screens come out in reverse order, so the d without a name and the c with an
// empty one lead, both as ScreenTag. Characters not allowed in a tag become underscores, which
// turns "a", the less-than sign and "b c" into a_b_c. A tag can't start with a digit, so 1st
// becomes _1st.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileLegacyTest,
    ::testing::Values(LegacyCase{"PortNotANumberGivesDefault",
                                 R"(<Config listenPort="abc"><S name="X"/></Config>)",
                                 DefaultSourcePort,
                                 "",
                                 {"X"}},
                      LegacyCase{
                          "InvalidNamesMadeValid",
                          R"(<Config listenPort="7" deviceId="d"><a name="1st"/><b name="a&lt;b c"/>
                      <c name=""/><d/></Config>)",
                          7,
                          "d",
                          {ScreenTag, ScreenTag, "a_b_c", "_1st"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
