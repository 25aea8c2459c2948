#pragma once

#include "platform/MessageHub.h"

class DataSource;
class SourceEditorPage;
class SourcePanel;

// The hub messages among the configuration pages (the display's own are in display/HubMessages.h).

// A source's settings or link state changed, with the source: sent by the source editor on Save
// and by a source panel whenever its source's link state changes. The two share the name and
// differ in sender, so the source list page takes the editor's alone.
inline constexpr HubMessage<SourceEditorPage, DataSource*> SourceChangedMessage{
    "SourceChangedMessage"};
inline constexpr HubMessage<SourcePanel, DataSource*> SourceStateChangedMessage{
    "SourceChangedMessage"};
