#pragma once

class QAccessibleEvent;

// Stands between the controls and the accessibility bus: a text's caret and selection events
// reach the bus only from the control that has the keyboard focus, once the bus knows it as
// focused (from its focus event, or found focused as a reader came).
// A line edit selects its whole text when Tab brings the focus and drops the selection when the
// focus leaves, both before the toolkit tells the bus that the focus moved; a reader (Orca)
// speaks such a change of the control it still takes as focused ("Text unselected." in place of
// the next control) or of one it has not been told of ("50210 selected" before "Port"). A reader
// reads the selection with the control when the focus arrives ("Port text 50210 selected"), so
// the bus misses nothing it needs. Every other event passes as it comes. UI thread only.
namespace AccessibleTextEvents {

// Puts the filter in front of the bus (of an update handler installed before it, if any). Once
// per process is enough; more does no harm.
void Install();

// Whether the bus is told of event, in the state the filter is in before it (always while the
// filter is not installed).
bool Passes(const QAccessibleEvent& event);

}  // namespace AccessibleTextEvents
