// Recordings: tab-separated rows written with a header and a row limit, and played back in a loop.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/FixedNumber.h"
#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "link/ProfileManager.h"
#include "link/ProfileRecording.h"
#include "tests/link/ProfileTestKit.h"

namespace {

using namespace profiletest;

using Texts = std::vector<std::string>;

// Covers a profile's recording file in both directions, through one object that is opened for
// writing or for reading. Writing puts the header down first, then rows up to a limit at which the
// recording closes itself. Playback takes the header once and then hands out rows in a loop, each
// both as texts and as numbers. The order of calls matters: a file must exist before it is opened
// for reading, and ReadHeader must come before ReadRow.
class ProfileRecordingTest : public ::testing::Test {
 protected:
  // Asks the manager on each call, so after AddNew, which makes its profile current, these helpers
  // would mean the new profile.
  Profile& profile() { return manager_.Current(); }
  ProfileRecording& recording() { return profile().Recording(); }
  fs::path RecordingFile() { return profile().Recording().filePath(); }

  // Declared before manager_ because members are built in this order and manager_ needs the path.
  TempFolder folder_;
  ProfileManager manager_{folder_.path(), LinkServices{}};
};

TEST_F(ProfileRecordingTest, FileIsNamedAfterTheProfileId) {
  EXPECT_EQ(RecordingFile(),
            folder_ / (std::string(RecordingFilePrefix) + "0" + RecordingFileExtension));
}

TEST_F(ProfileRecordingTest, ProfileZeroStartsWithTheSeedRecording) {
  EXPECT_TRUE(recording().EnsureFile());
  ExpectGolden(RecordingFile(), "seed_recording.tsv");
  // An existing recording is left as it is.
  WriteText(RecordingFile(), "mine\n");
  EXPECT_TRUE(recording().EnsureFile());
  EXPECT_EQ(ReadText(RecordingFile()), "mine\n");
}

TEST_F(ProfileRecordingTest, OtherProfilesGetNoSeed) {
  std::string error;
  Profile* other = manager_.AddNew(error);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->Recording().EnsureFile());
  EXPECT_FALSE(fs::exists(other->Recording().filePath()));
}

TEST_F(ProfileRecordingTest, NothingOpenWritesAndReadsNothing) {
  EXPECT_EQ(recording().WriteRow({"a"}, {"1"}), 0);
  EXPECT_FALSE(recording().WriteLine("x"));
  EXPECT_TRUE(recording().ReadHeader().empty());
  Texts parts{"stale"};
  EXPECT_TRUE(recording().ReadRow(parts).empty());
  EXPECT_TRUE(parts.empty());
}

TEST_F(ProfileRecordingTest, OpeningAMissingFileForReadingReportsTheError) {
  EXPECT_NE(recording().Open("r"), "");
  EXPECT_TRUE(recording().ReadHeader().empty());
}

TEST_F(ProfileRecordingTest, WritesTheHeaderFirstThenRows) {
  ASSERT_EQ(recording().Open(RecordingWriteMode), "");
  EXPECT_EQ(recording().line(), -1);
  EXPECT_EQ(recording().WriteRow({}, {"1"}), 1);  // nothing to write
  EXPECT_EQ(recording().WriteRow({"a", "b"}, {}), 1);
  EXPECT_EQ(recording().WriteRow({"a", "b"}, {"1", "2"}), 1);
  EXPECT_EQ(recording().line(), 0);
  EXPECT_EQ(recording().WriteRow({"a", "b"}, {"1", "2"}), 1);
  // A separator or line break inside a field would shift the columns.
  EXPECT_EQ(recording().WriteRow({"a", "b"}, {"3\t4", "5\n6"}), 1);
  EXPECT_FALSE(recording().WriteLine(""));
  EXPECT_TRUE(recording().WriteLine("raw"));
  EXPECT_EQ(recording().line(), 2);
  recording().Close();
  EXPECT_EQ(ReadText(RecordingFile()), "a\tb\n1\t2\n3 4\t5 6\nraw\n");
}

TEST_F(ProfileRecordingTest, RecordingClosesAfterTheHeaderAndTwelveHundredRows) {
  ASSERT_EQ(recording().Open(RecordingWriteMode), "");
  ASSERT_EQ(recording().WriteRow({"h"}, {"v"}), 1);
  for (int row = 1; row < ProfileRecording::MaxRows; ++row) {
    ASSERT_EQ(recording().WriteRow({"h"}, {std::to_string(row)}), 1) << row;
  }
  // The header took the first call and the loop wrote MaxRows - 1 rows, so this one is the last
  // that fits. It is written, and -1 says that the recording closed itself; 0 then means nothing
  // is open.
  EXPECT_EQ(recording().WriteRow({"h"}, {"last"}), -1);
  EXPECT_EQ(recording().WriteRow({"h"}, {"more"}), 0);
  std::string text = ReadText(RecordingFile());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + ProfileRecording::MaxRows);
}

TEST_F(ProfileRecordingTest, PlaybackLoopsAndNeverReturnsTheLastLine) {
  WriteText(RecordingFile(), "x\ty\r\n1\t2.5\r\n3\tno\n 4 \t-1e2\nlast\t9\n");
  ASSERT_EQ(recording().Open("r"), "");
  Texts parts;
  EXPECT_TRUE(recording().ReadRow(parts).empty());  // the header comes first
  EXPECT_EQ(recording().ReadHeader(), (Texts{"x", "y"}));
  EXPECT_TRUE(recording().ReadHeader().empty());

  std::vector<std::vector<double>> values;
  std::vector<Texts> texts;
  for (int i = 0; i < 5; ++i) {
    values.push_back(recording().ReadRow(parts));
    texts.push_back(parts);
  }
  // Three of the four rows are played, then the loop starts over: the row beginning with "last" is
  // left out. Text that is no number reads as 0 and keeps its place, so the columns stay aligned.
  EXPECT_EQ(values,
            (std::vector<std::vector<double>>{{1, 2.5}, {3, 0}, {4, -100}, {1, 2.5}, {3, 0}}));
  EXPECT_EQ(texts[1], (Texts{"3", "no"}));
  EXPECT_EQ(recording().line(), 5);
}

TEST_F(ProfileRecordingTest, PlaybackReadsNumbersAsEveryOtherFixedFormText) {
  const Texts fields{"inf", "nan", "-INF", "0x10", "1,5", " 2 ", "+3e1"};
  std::string row;
  std::vector<double> expected;
  for (const std::string& field : fields) {
    row += (row.empty() ? "" : "\t") + field;
    expected.push_back(FixedNumber::Read(field));
  }
  // Pins the values themselves, since comparing playback with FixedNumber::Read alone would pass
  // if both were wrong. A text counts as a whole: 1,5 gives 0, not 1.
  EXPECT_EQ(expected, (std::vector<double>{0, 0, 0, 0, 0, 2, 30}));
  WriteText(RecordingFile(), "h\n" + row + "\n" + row + "\n");
  ASSERT_EQ(recording().Open("r"), "");
  recording().ReadHeader();
  Texts parts;
  EXPECT_EQ(recording().ReadRow(parts), expected);
}

TEST_F(ProfileRecordingTest, PlaybackOfASingleRowRepeatsIt) {
  WriteText(RecordingFile(), "h\n7\n");
  ASSERT_EQ(recording().Open("r"), "");
  recording().ReadHeader();
  Texts parts;
  // A single row is the exception to leaving out the last line, otherwise there would be nothing
  // to play.
  EXPECT_EQ(recording().ReadRow(parts), (std::vector<double>{7}));
  EXPECT_EQ(recording().ReadRow(parts), (std::vector<double>{7}));
}

TEST_F(ProfileRecordingTest, PlaybackOfAHeaderAloneGivesNothing) {
  WriteText(RecordingFile(), "h\n");
  ASSERT_EQ(recording().Open("r"), "");
  recording().ReadHeader();
  Texts parts;
  EXPECT_TRUE(recording().ReadRow(parts).empty());
  EXPECT_TRUE(parts.empty());
}

TEST_F(ProfileRecordingTest, SeedRecordingPlaysBack) {
  ASSERT_TRUE(recording().EnsureFile());
  ASSERT_EQ(recording().Open("r"), "");
  EXPECT_EQ(recording().ReadHeader().size(), 4u);
  Texts parts;
  EXPECT_EQ(recording().ReadRow(parts), (std::vector<double>{12.5, 40, 3.2, 180}));
}

}  // namespace
