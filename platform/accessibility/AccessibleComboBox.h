#pragma once

#include <QAccessibleWidget>
#include <QComboBox>

class QLabel;

// What assistive tools see of a combo box (and so of a Picker), shaped for the Linux bus, whose
// readers announce a combo box as "label, role, item". The label is the one the box is labelled
// by (anywhere in its window), else a caption node that carries the box's accessible name, which
// code gives a box without a visible label; the caption is the box's last child. The item is read
// from the box's text (a reader takes a combo box's value from its text, else from a selection
// Qt's bridge does not offer); an editable box's text is that of its entry child. The name is the
// shown item too, as the toolkit names a combo box on this bus. Its other children and its actions
// are the toolkit's: the list of items, the entry of an editable box, opening the list.
class AccessibleComboBox : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleComboBox(QComboBox* box);

  // Tells readers that the box's caption node, if it has one, goes; called while the box is
  // whole, as it goes.
  static void CaptionGoes(QComboBox& box);

  void* interface_cast(QAccessible::InterfaceType t) override;
  QString text(QAccessible::Text t) const override;
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

  // The text of a box that is not editable: its shown item, without caret or selection.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  // One run without attributes over the whole item.
  QString attributes(int offset, int* startOffset, int* endOffset) const override;
  // Answered by TextBoundaries from the shown item, whose caret is at its start.
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;

 private:
  QComboBox* box() const;
  QString Shown() const;
  // The label whose buddy the box is, anywhere in its window; null for none.
  const QLabel* BuddyLabel() const;
  // A box with a name and no label of its own is labelled by its caption node.
  bool Captioned() const;
  // The caption node, made on first use and kept until the box goes, and the plain object it
  // belongs to (null until then).
  QAccessibleInterface* Caption() const;
  QObject* CaptionAnchor() const;
  // The toolkit's children: the list, then the entry of an editable box.
  int OwnChildCount() const { return box()->isEditable() ? 2 : 1; }
};
