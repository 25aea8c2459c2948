#pragma once

#include <string>
#include <vector>

#include <QWidget>

// Checks that every control is named, as tests and assistive tools find controls by their names.
namespace ControlNames {

// The controls below root (root included) that lack an object name or an accessible name (a
// button's text counts as its accessible name), each described by its class, names and text. A
// page's toolbar items count as controls. Scroll bars, a Slider's track and the toolkit's own
// parts are left out.
std::vector<std::string> Unnamed(const QWidget& root);

}  // namespace ControlNames
