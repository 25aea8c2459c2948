#include "platform/testkit/ScreenReader.h"

void ScreenReader::Read(QAccessibleInterface& node) {
  for (QAccessible::Text text : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
    node.text(text);
  }
  node.rect();
  node.state();
}

int ScreenReader::Walk(QWidget& root) {
  nodes_.clear();
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&root);
  if (!top) return 0;
  std::vector<QAccessibleInterface*> pending = {top};
  while (!pending.empty()) {
    QAccessibleInterface* node = pending.back();
    pending.pop_back();
    Read(*node);
    const int count = node->childCount();
    nodes_.emplace_back(QAccessible::uniqueId(node), count);
    for (int i = 0; i < count; ++i) {
      if (QAccessibleInterface* child = node->child(i)) pending.push_back(child);
    }
  }
  return static_cast<int>(nodes_.size());
}

int ScreenReader::ReadAgain() {
  int gone = 0;
  for (const auto& [id, count] : nodes_) {
    QAccessibleInterface* node = QAccessible::accessibleInterface(id);
    if (!node || !node->isValid()) continue;
    for (int i = 0; i < count; ++i) {
      if (QAccessibleInterface* child = node->child(i)) {
        Read(*child);
      } else {
        ++gone;
      }
    }
  }
  return gone;
}
