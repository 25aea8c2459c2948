/*
 * Presents a status label to assistive tools as a status bar with one extra child, a notification
 * node that has no widget behind it. The label's interface creates and registers that notice and
 * deletes it in its destructor. The notice refers back to the interface for its validity, its
 * window and the label whose told() text is its name. The three child functions must agree that
 * the notice comes right after the toolkit's own children.
 */
#include "platform/AccessibleStatusLabel.h"

#include "platform/StatusLabel.h"

namespace {

// The notification a status label tells its changes by. It has no object of its own: its label
// is its parent, and the label's interface deletes it.
class AccessibleNotice : public QAccessibleInterface {
 public:
  explicit AccessibleNotice(AccessibleStatusLabel& parent) : parent_(parent) {}

  bool isValid() const override { return parent_.isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent_.window(); }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return &parent_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    // Validity comes first because object() is null once the label is gone, and the line below
    // dereferences it.
    if (t != QAccessible::Name || !isValid()) return QString();
    return static_cast<StatusLabel*>(parent_.object())->told();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return QRect(); }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    // Heard when it appears, never found on screen: a reader that reads what the status bar
    // shows does not read it again.
    QAccessible::State state;
    state.invisible = true;
    state.offscreen = true;
    return state;
  }

 private:
  AccessibleStatusLabel& parent_;
};

}  // namespace

AccessibleStatusLabel::AccessibleStatusLabel(StatusLabel* label)
    : QAccessibleWidget(label, QAccessible::StatusBar),
      notice_(new AccessibleNotice(*this)),
      noticeId_(QAccessible::registerAccessibleInterface(notice_)) {}

// Registering put the notice in the toolkit's cache, so it is deleted by its id; a plain delete
// would leave that id leading to freed memory.
AccessibleStatusLabel::~AccessibleStatusLabel() {
  QAccessible::deleteAccessibleInterface(noticeId_);
}

StatusLabel* AccessibleStatusLabel::label() const {
  return static_cast<StatusLabel*>(widget());
}

// The toolkit marks a hidden widget as invisible; with both flags cleared, the label is reported
// as showing even then.
QAccessible::State AccessibleStatusLabel::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.invisible = false;
  state.offscreen = false;
  return state;
}

// A name the toolkit already finds wins; the shown text only fills in for an empty one.
QString AccessibleStatusLabel::text(QAccessible::Text t) const {
  const QString own = QAccessibleWidget::text(t);
  if (t != QAccessible::Name || !own.isEmpty()) return own;
  return label()->text();
}

int AccessibleStatusLabel::childCount() const {
  return QAccessibleWidget::childCount() + 1;
}

// With no other children the notice is at index 0; with two it is at index 2.
QAccessibleInterface* AccessibleStatusLabel::child(int index) const {
  const int widgets = QAccessibleWidget::childCount();
  return index == widgets ? notice_ : QAccessibleWidget::child(index);
}

int AccessibleStatusLabel::indexOfChild(const QAccessibleInterface* child) const {
  return child == notice_ ? QAccessibleWidget::childCount()
                          : QAccessibleWidget::indexOfChild(child);
}
