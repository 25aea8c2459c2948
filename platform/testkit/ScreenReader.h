#pragma once

#include <utility>
#include <vector>

#include <QAccessible>
#include <QWidget>

// Reads a window as a screen reader does over the accessibility bus, in process: it walks the
// tree of accessible interfaces and remembers how many children each node had, and a later read
// asks the nodes for their children by those indices, as a reader with a cached tree does while
// the window changes under it.
class ScreenReader {
 public:
  // Reads every node below root (root included): its name, description, value and bounds, then
  // each child by index. Returns the number of nodes read.
  int Walk(QWidget& root);
  // Asks every node of the last walk that still exists for each child index it had then, and
  // reads the children it gets. Returns how many of those children were no longer there.
  int ReadAgain();

 private:
  static void Read(QAccessibleInterface& node);

  // Each node of the last walk and its child count then.
  std::vector<std::pair<QAccessible::Id, int>> nodes_;
};
