#pragma once

#include <string>
#include <string_view>

#include "platform/services/MessageHub.h"

class MainDisplayPage;
class Page;
class QObject;
struct ScreenEditedResult;

// The messages of the application's hub that the display sends or takes, declared once with their
// sender and argument types; senders and subscribers both name these, never a bare text. A page
// folder's messages among its own pages are declared in that folder (config/ConfigMessages.h,
// element_settings/ElementSettingsMessages.h).

// Sent by the source list page (as `Page`) when it closes by Save: the profile is saved and the
// display runs again.
inline constexpr HubMessage<Page> SourcesSavedMessage{"SourcesSavedMessage"};
// Sent by the source list page (as `Page`) when it closes by Cancel, its sources put back as they
// were: the display runs again and nothing is written.
inline constexpr HubMessage<Page> SourcesCancelledMessage{"SourcesCancelledMessage"};
// Sent by the screen layout editor (as `Page`) before it closes: the screen and what became of it.
inline constexpr HubMessage<Page, ScreenEditedResult> ScreenEditedMessage{"ScreenEditedMessage"};
// Sent by the screen layout editor (as `Page`) with the chosen orientation option's decimal text.
inline constexpr HubMessage<Page, std::string> OrientationOptionChangedMessage{
    "OrientationOptionChangedMessage"};

// Orientation messages, sent by the main page when it shows a screen and named by the decimal
// text of the screen's orientation option; the head turns the window for each.
inline constexpr HubMessage<MainDisplayPage> ForceLandscapeMessage{"0"};
inline constexpr HubMessage<MainDisplayPage> ForcePortraitMessage{"1"};
inline constexpr HubMessage<MainDisplayPage> ReleaseOrientationMessage{"2"};

// The orientation message named `option`; null when no message has that name.
inline const HubMessage<MainDisplayPage>* OrientationMessage(std::string_view option) {
  for (const HubMessage<MainDisplayPage>* message :
       {&ForceLandscapeMessage, &ForcePortraitMessage, &ReleaseOrientationMessage}) {
    if (option == message->name) return message;
  }
  return nullptr;
}

// Sent by nobody in the application; every element answers it for its whole life. The argument
// may be null (no argument).
inline constexpr HubMessage<QObject, QObject*> ElementRefreshMessage{"ElementRefreshMessage"};
