/*
 * A datagram goes from OnReceive through the codec, one completed sentence at a time, into
 * Dispatch, which turns it into a host notification or a new link state. The codec's name, value
 * and text lists are handed to the base class at construction, so the codec fills them before
 * Dispatch notifies anyone. RetryStep sends the query that is built once when the source is made.
 */
#include "link/ProtocolSource.h"

#include <algorithm>
#include <span>

#include "link/DisplayHost.h"
#include "link/LinkAttributes.h"
#include "link/LinkTexts.h"
#include "link/SettingsText.h"

namespace {

// Runs once per source, so a client tag that changes later does not reach the query. Without a
// host the sentence's one field is empty.
std::vector<std::uint8_t> QueryFor(const LinkServices& services) {
  std::string tag = services.host ? services.host->clientTag() : std::string();
  return SentenceCodec::BuildSentence(SentenceType::CHK, tag);
}

}  // namespace

ProtocolSource::ProtocolSource(Profile* profile, int id, LinkServices services)
    : DataSource(profile, id, services), querySentence_(QueryFor(services)) {
  ShareLists(codec_.names(), codec_.values(), codec_.texts());
}

ProtocolSource::ProtocolSource(Profile* profile, const pugi::xml_node& element,
                               LinkServices services)
    : DataSource(profile, element, services), querySentence_(QueryFor(services)) {
  ShareLists(codec_.names(), codec_.values(), codec_.texts());
  codec_.SetDeviceId(element.attribute(LinkAttribute::DeviceId).value());
}

// The run ends before the codec goes, although the worker never reaches the codec.
ProtocolSource::~ProtocolSource() {
  DataSource::Stop();
}

void ProtocolSource::Stop() {
  DataSource::Stop();
}

void ProtocolSource::OnReceive(std::span<const std::uint8_t> datagram) {
  DataSource::OnReceive(datagram);
  // A host callback may destroy this source while the loop runs. The local shared pointer keeps
  // the flag readable even then, and it is tested before any member is used again.
  std::shared_ptr<const bool> alive = AliveToken();
  std::span<const std::uint8_t> rest = datagram;
  while (!rest.empty()) {
    SentenceType type = SentenceType::None;
    std::size_t consumed = 0;
    try {
      codec_.Feed(rest, type, consumed);
      if (type != SentenceType::None) {
        // Reply socket towards the sender; whether one can be made never holds up the sentence.
        GetReplyClient();
        Dispatch(type);
      }
    } catch (...) {
      // One bad sentence (or a host that throws) must not cost the rest of the datagram.
    }
    if (type != SentenceType::None && !*alive) return;
    // A throw before any byte was taken still moves on by one byte.
    rest = rest.subspan(std::clamp<std::size_t>(consumed, 1, rest.size()));
  }
}

void ProtocolSource::Dispatch(SentenceType type) {
  switch (type) {
    case SentenceType::LSN:
      // A repeated name list does not get here: the codec reports None for it.
      NotifyNames();
      break;
    case SentenceType::LSV:
      if (ValuesSuperseded()) {
        CountShedValueList();
      } else {
        NotifyValues();
      }
      break;
    case SentenceType::RVA:
    case SentenceType::RST:
    case SentenceType::RTB:
      NotifyItem(codec_.itemName(), codec_.itemText(), codec_.itemValue());
      break;
    case SentenceType::RCM:
      NotifyText(codec_.itemText());
      break;
    case SentenceType::ACK:
    case SentenceType::FCK:
      SetOnline();
      break;
    case SentenceType::NCK:
      SetDeviceError(NckReplyText);
      break;
    case SentenceType::NRG:
      SetDeviceError(NrgReplyText);
      break;
    default:
      break;
  }
}

// A list whose value count differs from the current names would leave the values as they are, so
// it must not silence an older list that fits.
bool ProtocolSource::SupersedesValues(std::span<const std::uint8_t> datagram) const {
  return SentenceCodec::IsValueListFrame(datagram, codec_.deviceId(), codec_.names().size());
}

bool ProtocolSource::RetryStep() {
  bool result = DataSource::RetryStep();
  if (++pollCount_ > QueryInterval) {
    pollCount_ = 0;
    Send(querySentence_);
  }
  // A device error overrides the base class's result, but the step count runs on, so queries still
  // go out in that state.
  return state() == LinkState::DeviceError ? false : result;
}

void ProtocolSource::SaveToXml(pugi::xml_node element) const {
  DataSource::SaveToXml(element);
  WriteSetting(element, LinkAttribute::DeviceId, codec_.deviceId());
}

void ProtocolSource::SetOnline() {
  // The text comes before the state, so the two already agree when SetState runs.
  SetErrorText({});
  SetState(LinkState::Online);
}

void ProtocolSource::SetDeviceError(std::string text) {
  SetErrorText(std::move(text));
  SetState(LinkState::DeviceError);
}
