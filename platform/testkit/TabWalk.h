#pragma once

#include <string>
#include <vector>

#include <QWidget>

// The Tab order as a keyboard user meets it, for tests: real Tab presses through the window.
namespace TabWalk {

// Presses Tab through the window of `from`, which takes the focus first: the focused control at
// each stop, `from` first, until the focus comes back to it (or after maxStops stops).
std::vector<QWidget*> Stops(QWidget& from, int maxStops = 300);
std::vector<std::string> Names(const std::vector<QWidget*>& stops);

// Where an order of controls leaves the screen's (top to bottom, then left to right): one
// "previous -> next" (object names) for each control that is neither below the one before it,
// nor on its row and to its right, nor the top of a new column (to the right of every control
// since the last column began). Empty when the order follows the screen.
std::vector<std::string> AgainstTheScreen(const std::vector<QWidget*>& stops);

}  // namespace TabWalk
