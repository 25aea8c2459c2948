#pragma once

#include <string>
#include <vector>

#include <QWidget>

// Checks that every control is named, as tests find controls by their object names, and can be
// heard, as assistive tools announce a control by its label and its value.
namespace ControlNames {

// The controls below root (root included) that lack an object name, or that a screen reader
// cannot announce as "label, value" (ScreenReader::Hear): with no label, with a label that only
// repeats the value, or without the value the control shows (a slider's or spin box's number, a
// picker's chosen item, a swatch's colour). Each is described by its class, object name, label
// and value. Controls are buttons, entries, pickers, spin boxes, sliders (a Slider through its
// track), drawn views and frames that take taps (swatches); a page's toolbar items count as
// controls too. Scroll bars and the toolkit's own parts are left out.
std::vector<std::string> Unnamed(const QWidget& root);

}  // namespace ControlNames
