#pragma once

#include <QAccessibleWidget>
#include <QLineEdit>

// What assistive tools see of a line edit: an editable text, named by its label, whose text is
// what the entry shows (a password entry's bullets), read, selected and edited as the toolkit's
// own interface does, but whose text attributes come as one run over the whole text. The
// toolkit's run at each offset is empty (start = end = offset), and a reader that reads a line
// run by run (Orca joins the runs, each at least one character on from the last) ends the line
// one character early: "Benc" for "Bench".
class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleLineEdit(QLineEdit* entry);

  QString text(QAccessible::Text t) const override;
  // The value is set as code sets it (see NumberKeysValidator); a read-only entry keeps its text.
  void setText(QAccessible::Text t, const QString& text) override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // The text as shown; offsets count its characters. Only one selection exists (index 0).
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  int selectionCount() const override;
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  // Screen coordinates, of a character as the entry draws it now (scrolled or not).
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  // A line edit scrolls by its cursor: the cursor goes to the end and then to the start.
  void scrollToSubstring(int startIndex, int endIndex) override;
  // Answered by TextBoundaries from the shown text (-1 is its end, -2 the cursor); every other
  // offset a tool gives is brought into the text first.
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;

  // Edits of the entry's text, set as code sets it; a read-only entry keeps its text.
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  QLineEdit* entry() const;
  // Sets the entry's text unless it is read-only.
  void Edit(const QString& text);
};
