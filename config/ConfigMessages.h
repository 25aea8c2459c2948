#pragma once

#include <concepts>

#include "platform/services/MessageHub.h"

class DataSource;
class SourceEditorPage;
class SourcePanel;

// The hub messages among the configuration pages (the display's own are in display/HubMessages.h).

// A source's settings or link state changed, with the source: sent by the source editor on Save
// (SourceChangedMessage<SourceEditorPage>) and by a source panel whenever its source's link state
// changes (SourceChangedMessage<SourcePanel>). One message under one name, told apart by its
// sender, so the source list page takes the editor's alone.
template <class Sender>
requires std::same_as<Sender, SourceEditorPage> || std::same_as<Sender, SourcePanel>
inline constexpr HubMessage<Sender, DataSource*> SourceChangedMessage{"SourceChangedMessage"};
