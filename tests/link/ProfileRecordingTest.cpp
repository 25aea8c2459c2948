// Recordings: tab-separated rows written with a header and a row limit, and played back in a loop.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "link/ProfileManager.h"
#include "tests/link/ProfileTestKit.h"

namespace {

using namespace profiletest;

using Texts = std::vector<std::string>;

class ProfileRecordingTest : public ::testing::Test {
 protected:
  Profile& profile() { return manager_.Current(); }
  fs::path RecordingFile() { return profile().RecordingFilePath(); }

  TempFolder folder_;
  ProfileManager manager_{folder_.path(), LinkServices{}};
};

TEST_F(ProfileRecordingTest, FileIsNamedAfterTheProfileId) {
  EXPECT_EQ(RecordingFile(),
            folder_ / (std::string(RecordingFilePrefix) + "0" + RecordingFileExtension));
}

TEST_F(ProfileRecordingTest, ProfileZeroStartsWithTheSeedRecording) {
  EXPECT_TRUE(profile().EnsureRecordingFile());
  ExpectGolden(RecordingFile(), "seed_recording.tsv");
  // An existing recording is left as it is.
  WriteText(RecordingFile(), "mine\n");
  EXPECT_TRUE(profile().EnsureRecordingFile());
  EXPECT_EQ(ReadText(RecordingFile()), "mine\n");
}

TEST_F(ProfileRecordingTest, OtherProfilesGetNoSeed) {
  std::string error;
  Profile* other = manager_.AddNew(error);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->EnsureRecordingFile());
  EXPECT_FALSE(fs::exists(other->RecordingFilePath()));
}

TEST_F(ProfileRecordingTest, NothingOpenWritesAndReadsNothing) {
  EXPECT_EQ(profile().WriteRecordingRow({"a"}, {"1"}), 0);
  EXPECT_FALSE(profile().WriteRecordingLine("x"));
  EXPECT_TRUE(profile().ReadRecordingHeader().empty());
  Texts parts{"stale"};
  EXPECT_TRUE(profile().ReadRecordingRow(parts).empty());
  EXPECT_TRUE(parts.empty());
}

TEST_F(ProfileRecordingTest, OpeningAMissingFileForReadingReportsTheError) {
  EXPECT_NE(profile().OpenRecording("r"), "");
  EXPECT_TRUE(profile().ReadRecordingHeader().empty());
}

TEST_F(ProfileRecordingTest, WritesTheHeaderFirstThenRows) {
  ASSERT_EQ(profile().OpenRecording(RecordingWriteMode), "");
  EXPECT_EQ(profile().recordingLine(), -1);
  EXPECT_EQ(profile().WriteRecordingRow({}, {"1"}), 1);  // nothing to write
  EXPECT_EQ(profile().WriteRecordingRow({"a", "b"}, {}), 1);
  EXPECT_EQ(profile().WriteRecordingRow({"a", "b"}, {"1", "2"}), 1);
  EXPECT_EQ(profile().recordingLine(), 0);
  EXPECT_EQ(profile().WriteRecordingRow({"a", "b"}, {"1", "2"}), 1);
  // A separator or line break inside a field would shift the columns.
  EXPECT_EQ(profile().WriteRecordingRow({"a", "b"}, {"3\t4", "5\n6"}), 1);
  EXPECT_FALSE(profile().WriteRecordingLine(""));
  EXPECT_TRUE(profile().WriteRecordingLine("raw"));
  EXPECT_EQ(profile().recordingLine(), 2);
  profile().CloseRecording();
  EXPECT_EQ(ReadText(RecordingFile()), "a\tb\n1\t2\n3 4\t5 6\nraw\n");
}

TEST_F(ProfileRecordingTest, RecordingClosesAfterTheHeaderAndTwelveHundredRows) {
  ASSERT_EQ(profile().OpenRecording(RecordingWriteMode), "");
  ASSERT_EQ(profile().WriteRecordingRow({"h"}, {"v"}), 1);
  for (int row = 1; row < Profile::MaxRecordingRows; ++row) {
    ASSERT_EQ(profile().WriteRecordingRow({"h"}, {std::to_string(row)}), 1) << row;
  }
  EXPECT_EQ(profile().WriteRecordingRow({"h"}, {"last"}), -1);
  EXPECT_EQ(profile().WriteRecordingRow({"h"}, {"more"}), 0);
  std::string text = ReadText(RecordingFile());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + Profile::MaxRecordingRows);
}

TEST_F(ProfileRecordingTest, PlaybackLoopsAndNeverReturnsTheLastLine) {
  WriteText(RecordingFile(), "x\ty\r\n1\t2.5\r\n3\tno\n 4 \t-1e2\nlast\t9\n");
  ASSERT_EQ(profile().OpenRecording("r"), "");
  Texts parts;
  EXPECT_TRUE(profile().ReadRecordingRow(parts).empty());  // the header comes first
  EXPECT_EQ(profile().ReadRecordingHeader(), (Texts{"x", "y"}));
  EXPECT_TRUE(profile().ReadRecordingHeader().empty());

  std::vector<std::vector<double>> values;
  std::vector<Texts> texts;
  for (int i = 0; i < 5; ++i) {
    values.push_back(profile().ReadRecordingRow(parts));
    texts.push_back(parts);
  }
  EXPECT_EQ(values,
            (std::vector<std::vector<double>>{{1, 2.5}, {3, 0}, {4, -100}, {1, 2.5}, {3, 0}}));
  EXPECT_EQ(texts[1], (Texts{"3", "no"}));
  EXPECT_EQ(profile().recordingLine(), 5);
}

TEST_F(ProfileRecordingTest, PlaybackOfASingleRowRepeatsIt) {
  WriteText(RecordingFile(), "h\n7\n");
  ASSERT_EQ(profile().OpenRecording("r"), "");
  profile().ReadRecordingHeader();
  Texts parts;
  EXPECT_EQ(profile().ReadRecordingRow(parts), (std::vector<double>{7}));
  EXPECT_EQ(profile().ReadRecordingRow(parts), (std::vector<double>{7}));
}

TEST_F(ProfileRecordingTest, PlaybackOfAHeaderAloneGivesNothing) {
  WriteText(RecordingFile(), "h\n");
  ASSERT_EQ(profile().OpenRecording("r"), "");
  profile().ReadRecordingHeader();
  Texts parts;
  EXPECT_TRUE(profile().ReadRecordingRow(parts).empty());
  EXPECT_TRUE(parts.empty());
}

TEST_F(ProfileRecordingTest, SeedRecordingPlaysBack) {
  ASSERT_TRUE(profile().EnsureRecordingFile());
  ASSERT_EQ(profile().OpenRecording("r"), "");
  EXPECT_EQ(profile().ReadRecordingHeader().size(), 4u);
  Texts parts;
  EXPECT_EQ(profile().ReadRecordingRow(parts), (std::vector<double>{12.5, 40, 3.2, 180}));
}

}  // namespace
