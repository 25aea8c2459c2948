#pragma once

#include <string_view>

// The kind of a sentence; a member's name is the three letters after the talker in the sentence id.
// None stands for no sentence, an unrecognised id, or a sentence to be ignored. ValueCommand and
// ChannelCommand are only ever sent.
enum class SentenceType {
  None = 0,
  LSN = 1,
  LSV = 2,
  RVA = 3,
  RST = 4,
  RTB = 5,
  RCM = 6,
  ACK = 7,
  FCK = 8,
  NCK = 9,
  NRG = 10,
  GVA = 11,
  GST = 12,
  ValueCommand = 14,
  ChannelCommand = 17,
  CHK = 19,
};

// The three letters written on the wire for a type; empty for None and for unknown values.
std::string_view SentenceTypeName(SentenceType type);
