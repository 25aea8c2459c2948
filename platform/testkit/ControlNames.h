#pragma once

#include <string>
#include <vector>

#include <QWidget>

// Checks that every control is named, as tests find controls by their object names and assistive
// tools announce them by their accessible names.
namespace ControlNames {

// The controls below root (root included) that lack an object name, or whose accessible name as
// a screen reader reads it (through the control's accessible interface: a button's text, a
// buddy label's text count) is empty or only repeats the control's value, each described by its
// class, object name, accessible name and value. Controls are buttons, entries, pickers, spin
// boxes, sliders (a Slider by its object name and its track's accessible name), drawn views and
// frames that take taps (swatches); a page's toolbar items count as controls too. Scroll bars and
// the toolkit's own parts are left out.
std::vector<std::string> Unnamed(const QWidget& root);

}  // namespace ControlNames
