/*
 * Presents a combo box to screen readers with the text it shows as both name and value. The name
 * set on the box itself is offered as a caption instead, a label child made on demand, unless a
 * QLabel has the box as its buddy. Relations, child count, child lookup and index all turn on the
 * same Captioned test, so that they agree with each other. The buddy is found through a cache of
 * the window's labels, which an event filter on the application resets. A box that is not editable
 * also serves its text here, read-only.
 */
#include "platform/accessibility/AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

#include <vector>

#include "platform/accessibility/AccessibleBus.h"
#include "platform/accessibility/TextBoundaries.h"

namespace {

// The object name by which the anchor is found again among the box's direct children; no member
// holds it.
constexpr char kCaptionAnchorName[] = "accessibleCaption";

// A label with no widget of its own: the accessible name of its box, labelling the box, whose
// last child it is.
class AccessibleCaption : public QAccessibleInterface {
 public:
  // The anchor is a plain object owned by the box: the interface goes with it, and so with the
  // box.
  AccessibleCaption(QObject* anchor, QComboBox* box) : anchor_(anchor), box_(box) {}

  bool isValid() const override { return anchor_ && box_; }
  QObject* object() const override { return anchor_; }
  QWindow* window() const override {
    return box_ && box_->window() ? box_->window()->windowHandle() : nullptr;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
    // A relation says what the returned object is to this one: the box is the one labelled. The
    // box's own relations give the opposite side, Label.
    if ((match & QAccessible::Labelled) && box_) {
      found.append({QAccessible::queryAccessibleInterface(box_), QAccessible::Labelled});
    }
    return found;
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return box_ ? QAccessible::queryAccessibleInterface(box_) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && box_ ? box_->accessibleName() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return QRect(); }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  // Not marked invisible: a reader may pass over labels it takes as hidden.
  QAccessible::State state() const override { return QAccessible::State(); }

 private:
  // Both clear themselves when their object is destroyed, so isValid() turns false and the queries
  // above stop reaching for the box.
  QPointer<QObject> anchor_;
  QPointer<QComboBox> box_;
};

// The labels of one window, found by one walk of it and kept until any object gains or loses a
// child (a label made, dropped or moved): a reader asks each of a page's pickers for its children
// and relations, and a walk of the window on every question costs the pickers' number squared.
// Buddies are read when asked, so a buddy set after the walk counts. UI thread only.
class WindowLabels : public QObject {
 public:
  static const QLabel* LabelOf(const QWidget& buddy) {
    // The cache belongs to the application object and is held weakly: once that application is
    // gone, the pointer is null and the next call makes a new cache.
    static QPointer<WindowLabels> kept;
    if (!kept) {
      kept = new WindowLabels(QCoreApplication::instance());
      // On the application object the filter sees the events of all objects in the UI thread,
      // whichever window they belong to.
      QCoreApplication::instance()->installEventFilter(kept);
    }
    return kept->Find(buddy);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
      // Forgetting the window is enough: the next Find sees a mismatch and walks again. The event
      // itself is never held back.
      window_ = nullptr;
    }
    return false;
  }

 private:
  using QObject::QObject;

  const QLabel* Find(const QWidget& buddy) {
    const QWidget* window = buddy.window();
    // One window is held at a time, so a box in another window replaces the list. A destroyed
    // window reads as null here, and a new one at the same address is not mistaken for it.
    if (window_ != window) {
      labels_.clear();
      for (QLabel* label : window->findChildren<QLabel*>()) labels_.emplace_back(label);
      window_ = window;
    }
    for (const QPointer<QLabel>& label : labels_) {
      // A label deleted since the walk reads as null. The walk also descends into child windows
      // such as dialogs, so the label's own window is compared too.
      if (label && label->buddy() == &buddy && label->window() == window) return label;
    }
    return nullptr;
  }

  QPointer<const QWidget> window_;
  std::vector<QPointer<QLabel>> labels_;
};

}  // namespace

AccessibleComboBox::AccessibleComboBox(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox) {}

// Looks the anchor up without making one: a box whose caption was never asked for has nothing to
// report.
void AccessibleComboBox::CaptionGoes(QComboBox& box) {
  if (QObject* anchor = box.findChild<QObject*>(kCaptionAnchorName, Qt::FindDirectChildrenOnly)) {
    AccessibleBus::Gone(*anchor);
  }
}

// The constructor takes nothing but a QComboBox, which is what makes the unchecked cast hold.
QComboBox* AccessibleComboBox::box() const {
  return static_cast<QComboBox*>(widget());
}

// An editable box has a line edit, itself a child in this tree, that holds its text; only a box
// without one is given the text interface of this class.
void* AccessibleComboBox::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::TextInterface && !box()->isEditable()) {
    return static_cast<QAccessibleTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(t);
}

// Typed text need not match any item, so an editable box is read from its line edit.
QString AccessibleComboBox::Shown() const {
  return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
}

QString AccessibleComboBox::text(QAccessible::Text t) const {
  if (t == QAccessible::Name || t == QAccessible::Value) return Shown();
  return QAccessibleWidget::text(t);
}

const QLabel* AccessibleComboBox::BuddyLabel() const {
  // The toolkit looks for the label among the box's siblings only; a form may hold it elsewhere.
  return WindowLabels::LabelOf(*box());
}

// A real label wins over the caption, so the box is not labelled twice.
bool AccessibleComboBox::Captioned() const {
  return !box()->accessibleName().isEmpty() && BuddyLabel() == nullptr;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleComboBox::relations(
    QAccessible::Relation match) const {
  auto found = QAccessibleWidget::relations(match);
  if (!(match & QAccessible::Label)) return found;
  // The base class may already have found a sibling label; adding another would make readers
  // repeat it.
  for (const auto& relation : found) {
    if (relation.second & QAccessible::Label) return found;
  }
  if (const QLabel* label = BuddyLabel()) {
    found.append(
        {QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label)), QAccessible::Label});
  } else if (Captioned()) {
    found.append({Caption(), QAccessible::Label});
  }
  return found;
}

QObject* AccessibleComboBox::CaptionAnchor() const {
  return box()->findChild<QObject*>(kCaptionAnchorName, Qt::FindDirectChildrenOnly);
}

// Made at the first request and found by its anchor afterwards. Once registered, the interface
// belongs to QAccessible's cache, which deletes it when the anchor is destroyed; it must not be
// deleted here.
QAccessibleInterface* AccessibleComboBox::Caption() const {
  if (QObject* anchor = CaptionAnchor()) return QAccessible::queryAccessibleInterface(anchor);
  // The new child of the box also resets the label cache, so the next question about a buddy walks
  // the window once more.
  auto* anchor = new QObject(box());
  anchor->setObjectName(kCaptionAnchorName);
  auto* caption = new AccessibleCaption(anchor, box());
  QAccessible::registerAccessibleInterface(caption);
  return caption;
}

int AccessibleComboBox::childCount() const {
  return OwnChildCount() + (Captioned() ? 1 : 0);
}

// The order is the popup's view, then the line edit if there is one, then the caption at the index
// OwnChildCount(). indexOfChild must give the same numbers.
QAccessibleInterface* AccessibleComboBox::child(int index) const {
  if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
  if (index == 1 && box()->isEditable()) {
    return QAccessible::queryAccessibleInterface(box()->lineEdit());
  }
  if (index == OwnChildCount() && Captioned()) return Caption();
  return nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  if (child->object() == box()->view()) return 0;
  if (box()->isEditable() && child->object() == box()->lineEdit()) return 1;
  // Asks for the anchor rather than Caption(), so that looking up an index creates nothing. The
  // first check keeps a child without an object from matching an anchor that does not exist.
  if (child->object() && child->object() == CaptionAnchor() && Captioned()) return OwnChildCount();
  return -1;
}

// There is no selection to report: an empty range at the start.
void AccessibleComboBox::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
}

QString AccessibleComboBox::text(int startOffset, int endOffset) const {
  const QString shown = Shown();
  const auto range = TextBoundaries::Clamp(startOffset, endOffset, static_cast<int>(shown.size()));
  // mid() takes a length, not an end: a range from 2 to 5 becomes mid(2, 3).
  return shown.mid(range.start, range.end - range.start);
}

int AccessibleComboBox::characterCount() const {
  return static_cast<int>(Shown().size());
}

// The whole text is one run without attributes, whatever the offset asked.
QString AccessibleComboBox::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return QString();
}

// This and the two queries below differ only in the side they ask for; the offsets are filled in
// by TextBoundaries.
QString AccessibleComboBox::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
  return TextBoundaries::Text(Shown(), cursorPosition(), offset, boundaryType,
                              TextBoundaries::Side::Before, startOffset, endOffset);
}

QString AccessibleComboBox::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
  return TextBoundaries::Text(Shown(), cursorPosition(), offset, boundaryType,
                              TextBoundaries::Side::After, startOffset, endOffset);
}

QString AccessibleComboBox::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
  return TextBoundaries::Text(Shown(), cursorPosition(), offset, boundaryType,
                              TextBoundaries::Side::At, startOffset, endOffset);
}

QStringList AccessibleComboBox::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  // Both names lead to the same toggle in doAction.
  names << showMenuAction() << pressAction();
  return names;
}

void AccessibleComboBox::doAction(const QString& actionName) {
  if (actionName != showMenuAction() && actionName != pressAction()) {
    // The popup's visibility decides the direction, so repeating either action opens and closes it
    // in turn.
    QAccessibleWidget::doAction(actionName);
  } else if (box()->view()->isVisible()) {
    box()->hidePopup();
  } else {
    box()->showPopup();
  }
}
