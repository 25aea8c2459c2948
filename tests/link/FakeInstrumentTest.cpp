/*
 * Checks that FakeInstrument::ParseSentences splits a datagram into sentences, each with its type,
 * its fields and a checksum verdict. One test feeds it two frames built by SentenceCodec, the
 * other hand-written text with damaged frames.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/SentenceCodec.h"
#include "tools/FakeInstrument.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

TEST(FakeInstrumentTest, ReadsTheSentencesOfADatagramBack) {
  std::vector<std::uint8_t> two =
      SentenceCodec::BuildSentence(SentenceType::ValueCommand, "Q1", "Pump", "12.5");
  const std::vector<std::uint8_t> second =
      SentenceCodec::BuildSentence(SentenceType::ChannelCommand, "Q1", "Pump");
  // Both frames share one buffer, so the parser has to find by itself where the first one ends.
  two.insert(two.end(), second.begin(), second.end());

  const auto sentences = FakeInstrument::ParseSentences(two);
  ASSERT_EQ(sentences.size(), 2u);
  EXPECT_EQ(sentences[0].type, SentenceTypeName(SentenceType::ValueCommand));
  EXPECT_EQ(sentences[0].fields, (std::vector<std::string>{"Q1", "Pump", "12.5"}));
  EXPECT_TRUE(sentences[0].checksumValid);
  EXPECT_EQ(sentences[1].type, SentenceTypeName(SentenceType::ChannelCommand));
  EXPECT_EQ(sentences[1].fields, (std::vector<std::string>{"Q1", "Pump"}));
  EXPECT_TRUE(sentences[1].checksumValid);
}

TEST(FakeInstrumentTest, ABadChecksumOrACutFrameIsMarkedAndAnEmptyFieldKept) {
  struct Case {
    std::string datagram;
    std::vector<std::string> fields;
    bool valid;
  };
  // The bytes between $ and * in the first datagram XOR to 2B, so the written 00 is wrong. The
  // second starts with noise to be skipped and ends before a checksum, so its last field runs to
  // the end of the data.
  const Case cases[] = {
      {"$BQSVA,Q1,,0*00", {"Q1", "", "0"}, false},
      {"noise$BQSCH,Q1,Pump", {"Q1", "Pump"}, false},
      {"", {}, false},
  };
  for (const Case& c : cases) {
    const auto sentences = FakeInstrument::ParseSentences(Bytes(c.datagram));
    if (c.datagram.empty()) {
      EXPECT_TRUE(sentences.empty());
      continue;
    }
    ASSERT_EQ(sentences.size(), 1u) << c.datagram;
    EXPECT_EQ(sentences[0].fields, c.fields) << c.datagram;
    EXPECT_EQ(sentences[0].checksumValid, c.valid) << c.datagram;
  }
}

}  // namespace
