/*
 * Gives the three letters of each sentence kind; the codec both writes them when building and
 * compares against them when decoding, so changing an entry alters what is sent and what is
 * recognised.
 */
#include "link/SentenceType.h"

std::string_view SentenceTypeName(SentenceType type) {
  switch (type) {
    case SentenceType::LSN:
      return "LSN";
    case SentenceType::LSV:
      return "LSV";
    case SentenceType::RVA:
      return "RVA";
    case SentenceType::RST:
      return "RST";
    case SentenceType::RTB:
      return "RTB";
    case SentenceType::RCM:
      return "RCM";
    case SentenceType::ACK:
      return "ACK";
    case SentenceType::FCK:
      return "FCK";
    case SentenceType::NCK:
      return "NCK";
    case SentenceType::NRG:
      return "NRG";
    case SentenceType::GVA:
      return "GVA";
    case SentenceType::GST:
      return "GST";
    // The two command kinds are ours to name: "set value" and "select channel".
    case SentenceType::ValueCommand:
      return "SVA";
    case SentenceType::ChannelCommand:
      return "SCH";
    case SentenceType::CHK:
      return "CHK";
    // With no default label, a compiler that warns about unhandled enumerators can point out a new
    // kind without letters.
    case SentenceType::None:
      break;
  }
  return {};
}
