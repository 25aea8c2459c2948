#pragma once

#include <vector>

#include <QWidget>

// Tab follows the screen: the order in which a widget's layouts show its controls. UI thread only.
namespace TabOrder {

// The Tab stops below root (root included): widgets taking the focus by Tab that pass it on to no
// proxy, shown or hidden. A widget comes before what it holds; its layout's items come in the
// order the layout shows them (a box's in its direction, a grid's row by row, left to right), and
// then its children that no layout places, in the order they were made.
std::vector<QWidget*> Stops(QWidget& root);

// Puts each of `stops` right after the one before it in the Tab order; the first stays where it
// is, and so does every other widget relative to it. All must be in one window.
void Chain(const std::vector<QWidget*>& stops);

}  // namespace TabOrder
