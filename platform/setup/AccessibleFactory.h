#pragma once

// The platform's own accessible interfaces for the toolkit's controls whose interfaces mislead or
// crash a screen reader: scroll areas (AccessibleScrollArea), combo boxes and pickers
// (AccessibleComboBox), frames and swatches (AccessibleFrame), line edits (AccessibleLineEdit),
// tool buttons that open a menu (AccessibleMenuButton), the track of a Slider
// (AccessibleSliderTrack), the rows of a ListView, which can be selected (AccessibleListRow), and
// the platform's drawn views, whose description is what they show (AccessibleCanvasView); and for
// what the toolkit does not say: a status bar (AccessibleStatusLabel), a change told away from the
// focus (AccessibleNotice), a page that names itself (AccessiblePage), and the window that stands
// for the device's screen, a frame.
namespace AccessibleFactory {

// Makes the controls use these interfaces, and puts the bus's filter of text events in place
// (AccessibleTextEvents). Once per process is enough (more does no harm), after the application
// object and before an assistive tool reads the first control.
void Install();

}  // namespace AccessibleFactory
