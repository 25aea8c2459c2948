/*
 * Tests the sentence codec both ways: byte streams go in and the completed types, lists and item
 * fields are checked, and built sentences are compared with frames from the test kit. A frame is
 * "$", a body of comma-separated fields, "*", two upper-case hex digits holding the XOR of the
 * body, and a 0 byte. The codec keeps its device id filter, its names and any unfinished frame
 * between calls, so the order of feeding matters: a value sentence is measured against the names
 * decoded before it. The last random test holds the run-wise Feed to the results of AddByte.
 */
#include "link/SentenceCodec.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "link/LinkTexts.h"
#include "tests/link/LinkTestKit.h"

using linktest::Frame;

namespace {

// Feeds bytes and returns every type that completed, None results left out.
std::vector<SentenceType> Feed(SentenceCodec& codec, const std::string& bytes) {
  std::vector<SentenceType> types;
  for (char c : bytes) {
    SentenceType type = codec.AddByte(static_cast<std::uint8_t>(c));
    // None stands for an unfinished frame as well as a refused one, so tests that must tell them
    // apart also look at byteCount.
    if (type != SentenceType::None) types.push_back(type);
  }
  return types;
}

SentenceCodec& WithDevice(SentenceCodec& codec, const std::string& id) {
  codec.SetDeviceId(id);
  return codec;
}

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// One row of the frame table: the bytes fed, the device id the codec filters on, and the type that
// must come out, None meaning that the frame is refused.
struct FrameCase {
  const char* what;
  std::string bytes;
  std::string deviceId;
  SentenceType expected;
};

// Frames whose checksum has a letter digit: the body's XOR must be >= 0xA0 or its low nibble >=
// 0xA.
std::string LetterChecksumFrame() {
  // The search cannot come back empty: 'a' to 'p' are 16 consecutive codes, so their XOR with the
  // rest of the body runs through all 16 low nibbles, six of which are letters.
  for (char c = 'a'; c <= 'z'; ++c) {
    std::string frame = Frame(std::string("BQACK,dev,") + c);
    // A frame ends in "*hh" and a 0 byte, so the two digits start three bytes before the end.
    std::string digits = frame.substr(frame.size() - 3, 2);
    if (digits.find_first_of("ABCDEF") != std::string::npos) return frame;
  }
  return {};
}

std::string WithLowerCaseChecksum(std::string frame) {
  // Only the digits change, never the body, so the checksum still has the right value and its case
  // alone can cause the refusal.
  std::size_t at = frame.size() - 3;
  frame.replace(at, 2, Lower(frame.substr(at, 2)));
  return frame;
}

// GoogleTest finds this overload by the argument's type and prints the description instead of the
// raw bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* out) {
  *out << c.what;
}

class FrameTable : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTable, DecodesTheFrameAsExpected) {
  const FrameCase& c = GetParam();
  SentenceCodec codec;
  WithDevice(codec, c.deviceId);
  SentenceType last = SentenceType::None;
  for (char byte : c.bytes) {
    SentenceType type = codec.AddByte(static_cast<std::uint8_t>(byte));
    // Keeps the last completed type, so noise and unfinished bytes around the frame do not hide
    // it, and a refused frame leaves None.
    if (type != SentenceType::None) last = type;
  }
  EXPECT_EQ(last, c.expected) << c.what;
}

// Lengths count everything: "BQACK,7" gives 1 + 7 + 3 + 1 = 12 bytes and "BQACK," gives 11. In the
// case with "$BQ" in front, the codec sees one frame that starts at the first "$"; the extra "BQ$"
// changes the XOR by 0x42 ^ 0x51 ^ 0x24 = 0x37, so the checksum no longer fits.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameTable,
    ::testing::Values(
        FrameCase{"shortest valid frame: 12 bytes", Frame("BQACK,7"), "7", SentenceType::ACK},
        FrameCase{"11 bytes with an empty device id are too short", Frame("BQACK,"), "",
                  SentenceType::None},
        FrameCase{"letter digits in upper case", LetterChecksumFrame(), "dev", SentenceType::ACK},
        FrameCase{"letter digits in lower case are refused",
                  WithLowerCaseChecksum(LetterChecksumFrame()), "dev", SentenceType::None},
        FrameCase{"wrong checksum",
                  [] {
                    std::string f = Frame("BQACK,dev");
                    // The byte before the terminator is the last checksum digit. Turning '0' into
                    // '1' and anything else into '0' is sure to change it and still leaves a valid
                    // digit.
                    f[f.size() - 2] = f[f.size() - 2] == '0' ? '1' : '0';
                    return f;
                  }(),
                  "dev", SentenceType::None},
        FrameCase{"no star before the checksum",
                  [] {
                    std::string f = Frame("BQACK,dev");
                    // Four bytes before the end stands the star. It is not part of the XOR, so the
                    // checksum stays right and the missing star alone is tested.
                    f[f.size() - 4] = '#';
                    return f;
                  }(),
                  "dev", SentenceType::None},
        FrameCase{"another talker", Frame("XXACK,dev"), "dev", SentenceType::None},
        FrameCase{"unknown type", Frame("BQZZZ,dev"), "dev", SentenceType::None},
        FrameCase{"our own command letters are not read", Frame("BQSVA,dev,a,1"), "dev",
                  SentenceType::None},
        FrameCase{"another device", Frame("BQACK,other"), "dev", SentenceType::None},
        FrameCase{"device ids compare case-sensitively", Frame("BQACK,DEV"), "dev",
                  SentenceType::None},
        FrameCase{"empty device id accepted by an empty filter", Frame("BQACK,,x"), "",
                  SentenceType::ACK},
        FrameCase{"noise before the frame", "garbage\r\n" + Frame("BQNCK,dev"), "dev",
                  SentenceType::NCK},
        FrameCase{"a $ inside a frame does not restart it", "$BQ" + Frame("BQFCK,dev"), "dev",
                  SentenceType::None},
        FrameCase{"carriage return and line feed are ordinary bytes", Frame("BQRCM,dev,a\r\nb"),
                  "dev", SentenceType::RCM},
        FrameCase{"CHK", Frame("BQCHK,dev,tag"), "dev", SentenceType::CHK},
        FrameCase{"GVA", Frame("BQGVA,dev"), "dev", SentenceType::GVA},
        FrameCase{"GST", Frame("BQGST,dev"), "dev", SentenceType::GST},
        FrameCase{"NRG", Frame("BQNRG,dev"), "dev", SentenceType::NRG},
        FrameCase{"RTB", Frame("BQRTB,dev,a,b"), "dev", SentenceType::RTB},
        FrameCase{"RST", Frame("BQRST,dev,a,b"), "dev", SentenceType::RST}));

TEST(SentenceCodec, BytesBetweenFramesAreIgnoredAndTwoFramesInARowBothDecode) {
  SentenceCodec codec;
  codec.SetDeviceId("dev");
  std::string bytes = "xx" + Frame("BQACK,dev") + "noise\r\n" + Frame("BQNCK,dev") + "tail";
  EXPECT_EQ(Feed(codec, bytes), (std::vector{SentenceType::ACK, SentenceType::NCK}));
  // "tail" is not stored, because collecting starts only at a "$".
  EXPECT_EQ(codec.byteCount(), 0u);
}

TEST(SentenceCodec, FrameSplitAtEveryPositionDecodesWhenItsZeroByteArrives) {
  std::string frame = Frame("BQRVA,dev,temp,21.5");
  // The cut stays below the frame size, so the 0 byte is always in the second part and the first
  // must never complete anything. A cut at 0 feeds the whole frame in one go.
  for (std::size_t cut = 0; cut < frame.size(); ++cut) {
    SentenceCodec codec;
    codec.SetDeviceId("dev");
    EXPECT_TRUE(Feed(codec, frame.substr(0, cut)).empty()) << "cut at " << cut;
    EXPECT_EQ(Feed(codec, frame.substr(cut)), std::vector{SentenceType::RVA}) << "cut at " << cut;
    EXPECT_EQ(codec.itemValue(), 21.5);
  }
}

TEST(SentenceCodec, FrameWithoutZeroByteGrowsUntilOne) {
  SentenceCodec codec;
  codec.SetDeviceId("dev");
  std::string frame = Frame("BQACK,dev");
  std::string unterminated = frame.substr(0, frame.size() - 1) + "\r\n";
  EXPECT_TRUE(Feed(codec, unterminated).empty());
  // The line end is stored like any other byte: 1 + 9 + 3 + 2 = 15. With the 0 byte the frame has
  // 16, and the place for the star, index 12, holds the second checksum digit.
  EXPECT_EQ(codec.byteCount(), unterminated.size());
  // The 0 byte now ends a frame whose "*" is no longer in its place.
  EXPECT_TRUE(Feed(codec, std::string(1, '\0')).empty());
  EXPECT_EQ(codec.byteCount(), 0u);
  EXPECT_EQ(Feed(codec, frame), std::vector{SentenceType::ACK});
}

// Builds a valid RCM frame of exactly `length` bytes, terminator included.
std::string FrameOfLength(std::size_t length) {
  // The fixed part takes 15 bytes: "$", these ten characters, "*hh" and the 0 byte. A shorter
  // length would make the unsigned subtraction below wrap around.
  std::string body = "BQRCM,dev,";
  // "$" + body + filler + "*hh" + 0
  body += std::string(length - 1 - body.size() - 4, 'x');
  std::string frame = Frame(body);
  EXPECT_EQ(frame.size(), length);
  return frame;
}

TEST(SentenceCodec, LongestFrameCompletesAndOneByteMoreIsDropped) {
  SentenceCodec codec;
  codec.SetDeviceId("dev");
  EXPECT_EQ(Feed(codec, FrameOfLength(SentenceCodec::FrameCapacity)),
            std::vector{SentenceType::RCM});
  // The text is the filler alone, which is the frame without its 15 fixed bytes.
  EXPECT_EQ(codec.itemText().size(), SentenceCodec::FrameCapacity - 15);

  // One byte longer: its 0 byte finds the buffer full and is lost with the frame, so a
  // following "$" starts the next frame cleanly.
  std::string too_long = FrameOfLength(SentenceCodec::FrameCapacity + 1);
  EXPECT_TRUE(Feed(codec, too_long).empty());
  EXPECT_EQ(codec.byteCount(), 0u);
  EXPECT_EQ(Feed(codec, Frame("BQACK,dev")), std::vector{SentenceType::ACK});
}

TEST(SentenceCodec, OverflowByteIsDiscardedEvenWhenItIsADollar) {
  SentenceCodec codec;
  codec.SetDeviceId("dev");
  Feed(codec, "$" + std::string(SentenceCodec::FrameCapacity - 1, 'a'));
  // A full buffer is kept as it is; only the next byte makes the codec drop the frame.
  ASSERT_EQ(codec.byteCount(), SentenceCodec::FrameCapacity);
  // This "$" is the overflow byte: dropped with the frame, so the frame after it is not seen...
  EXPECT_TRUE(Feed(codec, Frame("BQACK,dev")).empty());
  // ...but the one after that is.
  EXPECT_EQ(Feed(codec, Frame("BQACK,dev")), std::vector{SentenceType::ACK});
}

TEST(SentenceCodec, NamesFollowTheLastChangedList) {
  SentenceCodec codec;
  codec.SetDeviceId("dev");
  EXPECT_EQ(Feed(codec, Frame("BQLSN,dev,a,b,c")), std::vector{SentenceType::LSN});
  EXPECT_EQ(codec.names(), (std::vector<std::string>{"a", "b", "c"}));
  // New positions start at 0 with an empty text, so the three lists have the same length before
  // any value has arrived.
  EXPECT_EQ(codec.values(), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(codec.texts(), (std::vector<std::string>{"", "", ""}));

  EXPECT_TRUE(Feed(codec, Frame("BQLSN,dev,a,b,c")).empty()) << "unchanged names are not reported";

  Feed(codec, Frame("BQLSV,dev,1,2,3"));
  EXPECT_EQ(Feed(codec, Frame("BQLSN,dev,a")), std::vector{SentenceType::LSN});
  EXPECT_EQ(codec.names(), std::vector<std::string>{"a"});
  EXPECT_EQ(codec.values(), std::vector<double>{1}) << "kept positions keep their value";
  EXPECT_EQ(codec.texts(), std::vector<std::string>{"1"});

  // An empty field is still a name with a position of its own; dropping it would shift "z" onto
  // the wrong channel.
  EXPECT_EQ(Feed(codec, Frame("BQLSN,dev,a,,z")), std::vector{SentenceType::LSN});
  EXPECT_EQ(codec.names(), (std::vector<std::string>{"a", "", "z"}));
  EXPECT_EQ(codec.values().size(), 3u);
  EXPECT_EQ(codec.texts().size(), 3u);
}

TEST(SentenceCodec, ValuesNeedOneFieldPerName) {
  SentenceCodec codec;
  codec.SetDeviceId("dev");
  Feed(codec, Frame("BQLSN,dev,a,b"));
  // A field that is not a number counts as 0 but keeps its text, and does not spoil the fields
  // beside it.
  EXPECT_EQ(Feed(codec, Frame("BQLSV,dev,1.5,x")), std::vector{SentenceType::LSV});
  EXPECT_EQ(codec.values(), (std::vector<double>{1.5, 0}));
  EXPECT_EQ(codec.texts(), (std::vector<std::string>{"1.5", "x"}));

  // Too few or too many fields still complete an LSV, so the reported type does not prove that the
  // values are new.
  EXPECT_EQ(Feed(codec, Frame("BQLSV,dev,7")), std::vector{SentenceType::LSV});
  EXPECT_EQ(Feed(codec, Frame("BQLSV,dev,7,8,9")), std::vector{SentenceType::LSV});
  EXPECT_EQ(codec.values(), (std::vector<double>{1.5, 0})) << "a count mismatch changes nothing";
  EXPECT_EQ(codec.texts(), (std::vector<std::string>{"1.5", "x"}));
}

struct NumberCase {
  std::string text;
  double value;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class ValueTexts : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ValueTexts, ReadWithDotAndZeroForNonNumbers) {
  SentenceCodec codec;
  codec.SetDeviceId("d");
  // One name has to be known first, or the single value would be ignored as a count mismatch.
  Feed(codec, Frame("BQLSN,d,x"));
  Feed(codec, Frame("BQLSV,d," + GetParam().text));
  EXPECT_EQ(codec.values().at(0), GetParam().value) << GetParam().text;
  EXPECT_EQ(codec.texts().at(0), GetParam().text);
}

// Blanks around a number are accepted, blanks inside are not. Hexadecimal, nan, inf and 1e999,
// which is beyond the range of a double, all give 0. The empty text works because "BQLSV,d," still
// has one field, an empty one.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ValueTexts,
    ::testing::Values(NumberCase{"21.5", 21.5}, NumberCase{"-0.25", -0.25}, NumberCase{"+3", 3},
                      NumberCase{"1e3", 1000}, NumberCase{".5", 0.5}, NumberCase{" 7 ", 7},
                      NumberCase{"", 0}, NumberCase{"12V", 0}, NumberCase{"1 000", 0},
                      NumberCase{"nan", 0}, NumberCase{"inf", 0}, NumberCase{"0x10", 0},
                      NumberCase{"1e999", 0}, NumberCase{"--1", 0}, NumberCase{"\xC3\xA9", 0}));

TEST(SentenceCodec, ItemSentencesFillTheItem) {
  struct Case {
    std::string body;
    SentenceType type;
    std::string name, text;
    double value;
  };
  // For RVA the text is everything after the name, commas included, so "21,5" stays whole and, not
  // being a number with a dot, gives 0. RST and RTB never fill the value, even for "1.5". RCM has
  // no name and takes only the first field as text.
  const std::vector<Case> cases = {
      {"BQRVA,dev,temp,21.5", SentenceType::RVA, "temp", "21.5", 21.5},
      {"BQRVA,dev,temp,21,5", SentenceType::RVA, "temp", "21,5", 0},
      {"BQRVA,dev,temp", SentenceType::RVA, "temp", "", 0},
      {"BQRVA,dev,temp,", SentenceType::RVA, "temp", "", 0},
      {"BQRVA,dev", SentenceType::RVA, "", "", 0},
      {"BQRST,dev,door,open", SentenceType::RST, "door", "open", 0},
      {"BQRTB,dev,tab,1.5", SentenceType::RTB, "tab", "1.5", 0},
      {"BQRCM,dev,hello,world", SentenceType::RCM, "", "hello", 0},
      {"BQRCM,dev", SentenceType::RCM, "", "", 0},
  };
  for (const Case& c : cases) {
    // A new codec for each case, so that an item left from the case before cannot pass for an
    // expected result.
    SentenceCodec codec;
    codec.SetDeviceId("dev");
    EXPECT_EQ(Feed(codec, Frame(c.body)), std::vector{c.type}) << c.body;
    EXPECT_EQ(codec.itemName(), c.name) << c.body;
    EXPECT_EQ(codec.itemText(), c.text) << c.body;
    EXPECT_EQ(codec.itemValue(), c.value) << c.body;
  }
}

TEST(SentenceCodec, EveryValidFrameListsItsDeviceIdOnceInOrder) {
  SentenceCodec codec;
  codec.SetDeviceId("dev");
  // Ids are noted before the type and the device filter are looked at, so even a sentence of
  // unknown type gets its sender listed.
  Feed(codec, Frame("BQZZZ,first"));                          // unknown id
  Feed(codec, Frame("BQACK,other"));                          // another device
  Feed(codec, Frame("BQACK,dev"));                            // ours
  Feed(codec, Frame("BQACK,other"));                          // again
  Feed(codec, WithLowerCaseChecksum(LetterChecksumFrame()));  // invalid: not listed
  Feed(codec, Frame("BQLSN,,a"));                             // empty id
  EXPECT_EQ(codec.seenDeviceIds(), (std::vector<std::string>{"first", "other", "dev", ""}));
  EXPECT_TRUE(codec.names().empty()) << "another device's names are not taken";
}

TEST(SentenceCodec, NamesAndSeenIdsHoldOnlyWhatAProfileFileCanHold) {
  SentenceCodec codec;
  codec.SetDeviceId("dev");
  // The bytes 0x01, 0x1B and EF BF BE (U+FFFE) are removed, while the tab and other non-ASCII
  // letters stay. A name made only of removed characters becomes empty but keeps its position, so
  // four values still match. The literal is split because "\x01e" would be read as one longer hex
  // escape.
  Feed(codec, Frame("BQLSN,dev,Sp\x01"
                    "eed,\x1B,Li\xEF\xBF\xBEmit,\xC3\x9C\tx"));
  EXPECT_EQ(codec.names(), (std::vector<std::string>{"Speed", "", "Limit", "\xC3\x9C\tx"}));
  Feed(codec, Frame("BQLSV,dev,1,2,3,4"));
  EXPECT_EQ(codec.values(), (std::vector<double>{1, 2, 3, 4}));

  // Cleaned, this id is "7", so the plain "7" that follows must not be listed a second time.
  Feed(codec, Frame("BQACK,7\x1B"));
  Feed(codec, Frame("BQACK,7"));
  Feed(codec, Frame("BQACK,\x01"
                    "8"));
  EXPECT_EQ(codec.seenDeviceIds(), (std::vector<std::string>{"dev", "7", "8"}));
}

TEST(SentenceCodec, SeenDeviceIdsStopGrowingAtTheLimit) {
  SentenceCodec codec;
  // All ids are different, and the last 50 arrive when the list is full; they are dropped, not
  // swapped for older ones, so "id0" remains in front.
  for (std::size_t i = 0; i < SentenceCodec::SeenDeviceIdLimit + 50; ++i) {
    Feed(codec, Frame("BQACK,id" + std::to_string(i)));
  }
  ASSERT_EQ(codec.seenDeviceIds().size(), SentenceCodec::SeenDeviceIdLimit);
  EXPECT_EQ(codec.seenDeviceIds().front(), "id0");
  // Emptied by the source panel, it fills again.
  codec.seenDeviceIds().clear();
  Feed(codec, Frame("BQACK,again"));
  EXPECT_EQ(codec.seenDeviceIds(), std::vector<std::string>{"again"});
}

TEST(SentenceCodec, IdOnlyModeReadsTypeAndDeviceWithoutFilterOrFields) {
  SentenceCodec codec(1);
  codec.SetDeviceId("dev");
  // Constructed with 1, the codec reports a sentence from "other" although its own id is "dev".
  // The id is offered through lastDeviceId, and neither the names nor the seen ids are touched.
  EXPECT_EQ(Feed(codec, Frame("BQLSN,other,a,b")), std::vector{SentenceType::LSN});
  EXPECT_EQ(codec.lastDeviceId(), "other");
  EXPECT_TRUE(codec.names().empty());
  EXPECT_TRUE(codec.seenDeviceIds().empty());
}

TEST(SentenceCodec, QuerySentenceIsTwelveBytesAndDecodes) {
  std::vector<std::uint8_t> bytes = SentenceCodec::BuildSentence(SentenceType::CHK, "t");
  std::string expected = Frame("BQCHK,t");
  // "$", seven body characters, "*hh" and the 0 byte: 1 + 7 + 3 + 1.
  ASSERT_EQ(bytes.size(), 12u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
  SentenceCodec codec;
  codec.SetDeviceId("t");
  EXPECT_EQ(Feed(codec, expected), std::vector{SentenceType::CHK});
}

TEST(SentenceCodec, BuildsEveryFormWithTheTypeLettersAndFieldsAsGiven) {
  // Takes the whole vector, so the comparison covers the checksum and the closing 0 byte too.
  auto text = [](const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
  };
  EXPECT_EQ(text(SentenceCodec::BuildSentence(SentenceType::ChannelCommand, "T1", "speed")),
            Frame("BQSCH,T1,speed"));
  EXPECT_EQ(text(SentenceCodec::BuildSentence(SentenceType::ValueCommand, "T1", "speed", "2.5")),
            Frame("BQSVA,T1,speed,2.5"));
  // The number must appear in its short form, "0.1", with no padding zeros, because the checksum
  // and the text are compared exactly.
  EXPECT_EQ(
      text(SentenceCodec::BuildSentenceWithNumber(SentenceType::ValueCommand, "T1", "s", 0.1)),
      Frame("BQSVA,T1,s,0.1"));
  EXPECT_EQ(text(SentenceCodec::BuildSentence(SentenceType::RCM, "d", "a,b")), Frame("BQRCM,d,a,b"))
      << "fields are not escaped";
  // In the list form the first entry is the device id field, which the other forms take as a
  // separate argument.
  std::vector<std::string> fields = {"d", "x", "y", "z"};
  EXPECT_EQ(text(SentenceCodec::BuildSentenceFromList(SentenceType::LSN, fields)),
            Frame("BQLSN,d,x,y,z"));
  // Non-ASCII text goes byte by byte, so positions stay byte positions.
  EXPECT_EQ(text(SentenceCodec::BuildSentence(SentenceType::RCM, "d", "\xC3\xA9t\xC3\xA9")),
            Frame("BQRCM,d,\xC3\xA9t\xC3\xA9"));
}

TEST(SentenceCodec, ResetKeepsDecodedListsAndOnlyDropsTheFrame) {
  SentenceCodec codec;
  codec.SetDeviceId("dev");
  Feed(codec, Frame("BQLSN,dev,a"));
  Feed(codec, "$BQAC");
  codec.Reset();
  EXPECT_EQ(codec.byteCount(), 0u);
  EXPECT_EQ(codec.names(), std::vector<std::string>{"a"});
  // After the reset these bytes no longer belong to a frame. If "$BQAC" had survived, they would
  // be appended to it and the count below would be 11.
  EXPECT_EQ(Feed(codec, "K,dev*00"), std::vector<SentenceType>{});
  EXPECT_EQ(codec.byteCount(), 0u) << "without a $ the rest is noise";
}

// Feed must behave exactly as AddByte byte by byte: same types at the same bytes, same lists.
TEST(SentenceCodec, FeedingRunsMatchesFeedingBytes) {
  // A fixed seed gives the same streams in every run, so the round number in a failure message is
  // enough to repeat it.
  std::uint64_t seed = 99;
  auto next = [&seed](std::uint64_t bound) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    // The upper bits are used because the low bits of such a generator repeat after short periods.
    // The result lies between 0 and bound - 1, so bound must not be 0.
    return (seed >> 33) % bound;
  };
  // Whole frames are mixed with a lone "$", a lone 0 byte, an unfinished frame and long filler, so
  // that frames swallow each other or end in the wrong place.
  const std::string pieces[] = {Frame("BQLSN,dev,a,b"), Frame("BQLSV,dev,1,2"),
                                Frame("BQRVA,dev,t,3"), Frame("BQACK,other"),
                                Frame("BQACK,dev"),     "$",
                                std::string(1, '\0'),   "noise",
                                "$BQLSV,dev",           std::string(3000, 'z')};
  for (int round = 0; round < 300; ++round) {
    std::string stream;
    while (stream.size() < 200000 && next(40) != 0) stream += pieces[next(std::size(pieces))];
    // In about a third of the rounds a run as long as the buffer follows. If a frame is still open
    // at that point it overflows; otherwise the run is plain noise.
    if (next(3) == 0) stream += std::string(SentenceCodec::FrameCapacity, 'q') + Frame("BQACK,dev");

    SentenceCodec by_byte;
    SentenceCodec by_run;
    by_byte.SetDeviceId("dev");
    by_run.SetDeviceId("dev");
    // Each entry pairs a type with the index of the byte that completed it, so a sentence reported
    // too early or too late fails as well.
    std::vector<std::pair<std::size_t, SentenceType>> expected, actual;
    for (std::size_t i = 0; i < stream.size(); ++i) {
      SentenceType type = by_byte.AddByte(static_cast<std::uint8_t>(stream[i]));
      if (type != SentenceType::None) expected.emplace_back(i, type);
    }
    auto bytes = linktest::Bytes(stream);
    std::size_t at = 0;
    while (at < bytes.size()) {
      // Datagram boundaries anywhere, as the network cuts them.
      std::size_t length = 1 + next(std::min<std::size_t>(bytes.size() - at, 5000));
      // The length is between 1 and the smaller of 5000 and what is left, so a span never reaches
      // past the data.
      std::span<const std::uint8_t> datagram(bytes.data() + at, length);
      while (!datagram.empty()) {
        SentenceType type;
        std::size_t consumed;
        // Feed stops after the byte that completes a sentence, or at the end of the span, and
        // gives back the type and the number of bytes used. The rest has to be fed again, as one
        // datagram may hold several sentences.
        by_run.Feed(datagram, type, consumed);
        // Using no bytes would leave the span as it was and this loop would never end.
        ASSERT_GE(consumed, 1u);
        at += consumed;
        datagram = datagram.subspan(consumed);
        if (type != SentenceType::None) actual.emplace_back(at - 1, type);
      }
    }
    ASSERT_EQ(actual, expected) << "round " << round;
    // Equal counts show that both codecs also hold equally much of an unfinished frame at the end
    // of the stream.
    ASSERT_EQ(by_run.byteCount(), by_byte.byteCount());
    ASSERT_EQ(by_run.names(), by_byte.names());
    ASSERT_EQ(by_run.values(), by_byte.values());
    ASSERT_EQ(by_run.seenDeviceIds(), by_byte.seenDeviceIds());
  }
}

TEST(SentenceCodec, DefaultDeviceIdIsAcceptedByANewCodec) {
  SentenceCodec codec;
  EXPECT_EQ(codec.deviceId(), DefaultDeviceId);
  EXPECT_EQ(Feed(codec, Frame(std::string("BQACK,") + DefaultDeviceId)),
            std::vector{SentenceType::ACK});
}

}  // namespace
