#pragma once

// Named texts and colours of the configuration pages: the source list page with its profile
// actions, the source editor and its source panels, and the screen layout editor with its division
// editors. The shared button texts (ConfirmButtonText, CancelButtonText, RemoveButtonText, …) are
// the display's: display/DisplayTexts.h.

// ---- Source list page ---------------------------------------------------------------------------

inline constexpr char SourceListTitle[] = "Sources";
inline constexpr char ProfileNameCaption[] = "Profile";
inline constexpr char AutoStartCaption[] = "Start display at once";
inline constexpr char AddSourceText[] = "Add";
inline constexpr char EditSourceText[] = "Edit";
inline constexpr char RemoveSourceText[] = "Remove";
inline constexpr char StartSourceText[] = "Start";
inline constexpr char StopSourceText[] = "Stop";
// The list's column captions: the name (the editor's name caption), then the two properties shown.
inline constexpr char SourceNameCaption[] = "Name";
inline constexpr char SourcePortColumnCaption[] = "Port";
inline constexpr char SourceStateColumnCaption[] = "State";
// Between the parts of a source row's accessible name: its name, then each further column's
// caption and text ("Bench, Port 50005, State Online").
inline constexpr char SourceRowPartSeparator[] = ", ";
inline constexpr char SourceListHeaderColorText[] = "#FF0000FF";
inline constexpr char SourceListTextColorText[] = "#FFFFFFFF";
inline constexpr char SourceListBackgroundColorText[] = "#FFFFFFFF";
inline constexpr char SourceRowTextColorText[] = "#FF000000";

// Alerts and confirmations of the source actions. The display's ConfirmTitleText titles the add and
// remove confirmations and the profile delete confirmation; DeleteQuestionSuffix ends both the
// remove and the delete question.
inline constexpr char NoSelectionTitle[] = "No source";
inline constexpr char NoSelectionText[] = "Select a source in the list first.";
inline constexpr char AddSourceQuestion[] = "Add a new source?";
inline constexpr char RemoveSourcePrefix[] = "Remove the source ";
inline constexpr char DeleteQuestionSuffix[] = "?";
inline constexpr char NameTakenTitle[] = "Profile name";
inline constexpr char NameTakenText[] = "Another profile already has this name.";
// A name that is empty or only blanks names nothing: refused as a taken name is (NameTakenTitle).
inline constexpr char NameBlankText[] = "A profile needs a name.";
// Copying a profile that has no name (an older file may hold one) would name the copy by the
// suffix alone.
inline constexpr char CopyNamelessText[] = "This profile has no name: give it one and save first.";
inline constexpr char SourceNameInvalidTitle[] = "Source name";
// Followed by the name that cannot be saved.
inline constexpr char ListedNameInvalidText[] =
    "A listed source has a name that cannot be saved; edit it first: ";
inline constexpr char SaveFailedTitle[] = "Not saved";

// ---- Profile actions ----------------------------------------------------------------------------

inline constexpr char SwitchProfileText[] = "Switch profile";
inline constexpr char NewProfileText[] = "New profile";
inline constexpr char CopyProfileText[] = "Copy profile";
inline constexpr char DeleteProfileText[] = "Delete profile";
// Object names of the four profile items of the source list page's toolbar.
inline constexpr char SwitchProfileItemObjectName[] = "switchProfileItem";
inline constexpr char NewProfileItemObjectName[] = "newProfileItem";
inline constexpr char CopyProfileItemObjectName[] = "copyProfileItem";
inline constexpr char DeleteProfileItemObjectName[] = "deleteProfileItem";
inline constexpr char SwitchSheetTitle[] = "Switch to profile";
inline constexpr char DeleteSheetTitle[] = "Delete profile";
inline constexpr char ProfileChangeTitle[] = "Change profile";
inline constexpr char SwitchProfileQuestion[] =
    "Switch profile? Unsaved changes of this profile are dropped.";
inline constexpr char NewProfileQuestion[] =
    "Create a new profile? Unsaved changes of this profile are dropped.";
inline constexpr char CopyProfileQuestion[] =
    "Copy this profile? Unsaved changes of this profile are dropped.";
inline constexpr char DeleteProfilePrefix[] = "Delete the profile ";
inline constexpr char NoOtherProfileTitle[] = "Switch profile";
inline constexpr char DeleteRefusalTitle[] = "Delete profile";
inline constexpr char NoOtherProfileText[] = "There is no other profile.";
inline constexpr char CurrentProfileText[] = "The current profile cannot be deleted.";
inline constexpr char ProfileFailedTitle[] = "Profile not created";
inline constexpr char DeleteFailedText[] = "The profile could not be deleted.";
// Told after a switch, a new profile or a copy, as the page shows it: the Profile field's caption
// and text, then the number of listed sources ("Profile Default copy, 1 source").
inline constexpr char OneSourceText[] = " source";
inline constexpr char SourcesCountText[] = " sources";

// ---- Source editor ------------------------------------------------------------------------------

inline constexpr char SourceEditorTitle[] = "Source";
inline constexpr char SourceKindCaption[] = "Kind";
inline constexpr char EnabledCaption[] = "Enabled";
// A new source is named this prefix followed by the number of the profile's sources; it starts
// with a letter so that the name is a valid element name of the profile file.
inline constexpr char NewSourceNamePrefix[] = "Source";
inline constexpr char SourceEditorAlertTitle[] = "Source";
inline constexpr char EmptyNameText[] = "The name must not be empty.";
inline constexpr char NameUsedText[] = "Another source already has this name.";
inline constexpr char InvalidNameText[] =
    "A name must start with a letter or \"_\" and hold only letters, digits, \"_\", \"-\" and "
    "\".\".";
inline constexpr char PortUsedText[] = "Another source already uses this port.";

// ---- Protocol source panel ----------------------------------------------------------------------

inline constexpr char PortCaption[] = "Port";
inline constexpr char ApplyPortText[] = "Apply";
inline constexpr char DeviceIdCaption[] = "Device id";
inline constexpr char DeviceIdListName[] = "Device ids seen";
inline constexpr char PanelStatusInitialText[] = "Waiting for the source";
inline constexpr char NoDeviceSeenText[] = "No device id seen yet. ";
inline constexpr char ListeningOnText[] = "Listening on port ";
inline constexpr char PortAlertTitle[] = "Port";
inline constexpr char PortRangeText[] = "The port must lie between 1024 and 65535.";
inline constexpr int MinimumPort = 1024;
inline constexpr int MaximumPort = 65535;
// The port of a new source until the user applies another.
inline constexpr int NewSourcePort = 50005;

// Both source pages refresh their live view at this period.
inline constexpr int SourcePageTimerMs = 500;

// ---- Screen layout editor -----------------------------------------------------------------------

inline constexpr char NewScreenTitle[] = "New screen";
// Followed by the edited screen's name.
inline constexpr char EditScreenTitlePrefix[] = "Edit ";
inline constexpr char ScreenNameCaption[] = "Name";
inline constexpr char LayoutKindCaption[] = "Layout";
inline constexpr char OrientationCaption[] = "Orientation";
// Items of the layout kind picker, by kind; the rows and columns texts also caption their editors.
inline constexpr char UniformKindText[] = "Grid";
inline constexpr char RowsKindText[] = "Rows";
inline constexpr char ColumnsKindText[] = "Columns";
// Items of the orientation picker, by option (the names of the three orientation messages).
inline constexpr char LandscapeOptionText[] = "Landscape";
inline constexpr char PortraitOptionText[] = "Portrait";
inline constexpr char FreeOptionText[] = "Free";
// An empty name is saved as this; every space of a name is saved as ScreenNameSpaceReplacement.
inline constexpr char EmptyText[] = "";
inline constexpr char UnnamedScreenText[] = "Unnamed";
inline constexpr char ScreenNameSpaceReplacement[] = "_";
inline constexpr char EditorBackgroundColorText[] = "#FFE3F0EE";
// A Save whose profile cannot be written keeps the page open under this alert's title; the
// message is the error's.
inline constexpr char ScreenNotSavedTitle[] = "Screen not saved";

// ---- Layout division editors --------------------------------------------------------------------

// The first item of every division picker; a new pane row and a new element start at it.
inline constexpr char OneText[] = "1";
// Titles of the first pane row's pickers, and the prefixes of the other rows' (followed by the
// row's number counted from 1) and of the element-weight pickers (followed by the element's).
inline constexpr char FirstElementCountTitle[] = "Elements";
inline constexpr char FirstPaneWeightTitle[] = "Pane weight";
inline constexpr char ElementCountTitlePrefix[] = "Elements of pane ";
inline constexpr char PaneWeightTitlePrefix[] = "Weight of pane ";
inline constexpr char ElementWeightTitlePrefix[] = "Weight of element ";
// What assistive tools call the rows and columns editors' controls: PaneNamePrefix, the pane's
// number counted from 1, then what the picker sets (for an element weight, followed by the
// element's number); and what the add and remove buttons do.
inline constexpr char PaneNamePrefix[] = "Pane ";
inline constexpr char ElementCountNameText[] = ", elements";
inline constexpr char PaneWeightNameText[] = ", weight";
inline constexpr char ElementWeightNamePrefix[] = ", weight of element ";
inline constexpr char AddPaneAccessibleName[] = "Add pane";
inline constexpr char RemovePaneAccessibleName[] = "Remove pane";
// Told as a pane row comes or goes while the focus stays on its button: the number of panes and
// this ("3 panes").
inline constexpr char OnePaneText[] = " pane";
inline constexpr char PanesCountText[] = " panes";
// Captions (and titles) of the grid editor's two pickers.
inline constexpr char GridRowsCaption[] = "Rows";
inline constexpr char GridColumnsCaption[] = "Columns per row";
// Backgrounds of the three kinds of picker of the rows and columns editors.
inline constexpr char ElementCountPickerColorText[] = "#FFFFE4B5";
inline constexpr char PaneWeightPickerColorText[] = "#FFADD8E6";
inline constexpr char ElementWeightPickerColorText[] = "#FFE0FFE0";
