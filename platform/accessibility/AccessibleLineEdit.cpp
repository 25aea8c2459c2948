/*
 * Answers assistive tools about a QLineEdit and carries out their edits, without keeping a copy of
 * text, caret or selection. Reading works on displayText(), so offsets count shown characters,
 * while edits work on text(). Offsets that move the caret, select or cut text are clamped first,
 * since the text may have changed after a tool counted it. Writes meet in Edit(), which turns them
 * away for a read-only entry.
 */
#include "platform/accessibility/AccessibleLineEdit.h"

#include <algorithm>

#include <QTextLayout>

#include "platform/accessibility/TextBoundaries.h"

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* entry)
    : QAccessibleWidget(entry, QAccessible::EditableText) {}

QLineEdit* AccessibleLineEdit::entry() const {
  return static_cast<QLineEdit*>(widget());
}

// setText() replaces the whole text: it puts the caret at the end, drops the selection and clears
// the undo history, and a validator does not stop it.
void AccessibleLineEdit::Edit(const QString& text) {
  if (!entry()->isReadOnly()) entry()->setText(text);
}

QString AccessibleLineEdit::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return entry()->displayText();
  const QString own = QAccessibleWidget::text(t);
  // The placeholder stands in only when the toolkit has no description. It is not given as the
  // value, so an empty entry still reads as empty.
  if (t == QAccessible::Description && own.isEmpty()) return entry()->placeholderText();
  return own;
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString& text) {
  if (t == QAccessible::Value) {
    Edit(text);
  } else {
    QAccessibleWidget::setText(t, text);
  }
}

QAccessible::State AccessibleLineEdit::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.editable = true;
  state.readOnly = entry()->isReadOnly();
  state.passwordEdit = entry()->echoMode() != QLineEdit::Normal;
  state.selectableText = true;
  return state;
}

void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType t) {
  // The cast picks out the base's own part of the object. With several bases its address can
  // differ from this, and a void pointer carries no type to correct it later.
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (t == QAccessible::EditableTextInterface) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(t);
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const {
  const QString shown = entry()->displayText();
  const auto range = TextBoundaries::Clamp(startOffset, endOffset, static_cast<int>(shown.size()));
  return shown.mid(range.start, range.end - range.start);
}

int AccessibleLineEdit::characterCount() const {
  return static_cast<int>(entry()->displayText().size());
}

QString AccessibleLineEdit::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
  // A line edit draws its whole text in one font and colour: one run of no special attributes.
  *startOffset = 0;
  *endOffset = characterCount();
  return QString();
}

int AccessibleLineEdit::cursorPosition() const {
  return entry()->cursorPosition();
}

void AccessibleLineEdit::setCursorPosition(int position) {
  entry()->setCursorPosition(TextBoundaries::Clamp(position, characterCount()));
}

int AccessibleLineEdit::selectionCount() const {
  return entry()->hasSelectedText() ? 1 : 0;
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // Without a selection selectionStart() is -1, so the zeros set above stand as an empty range.
  if (selectionIndex != 0 || !entry()->hasSelectedText()) return;
  *startOffset = entry()->selectionStart();
  *endOffset = entry()->selectionEnd();
}

void AccessibleLineEdit::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) entry()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  // A selection may run backwards (the cursor at its start); its length stays within the text.
  const int start = TextBoundaries::Clamp(startOffset, characterCount());
  const int end = TextBoundaries::Clamp(endOffset, characterCount());
  // From 4 to 1 gives setSelection(4, -3): characters 1 to 3 are selected and the caret is at 1.
  entry()->setSelection(start, end - start);
}

QRect AccessibleLineEdit::characterRect(int offset) const {
  const QString shown = entry()->displayText();
  if (offset < 0 || offset >= shown.size()) return QRect();
  // The entry lays its text out as one line in its font. Where that line lies in the entry
  // (margins, alignment, scrolling) shows in the cursor's rectangle, drawn centred on the
  // cursor's position.
  QTextLayout layout(shown, entry()->font());
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  const QRectF cursor = entry()->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
  // With the caret drawn at x 52 and lying 40 along the line, the line starts at 12; a character
  // from 16 to 24 along it then lies at 28 to 36.
  const qreal origin = cursor.center().x() - line.cursorToX(entry()->cursorPosition());
  const qreal from = origin + line.cursorToX(offset);
  const qreal to = origin + line.cursorToX(offset + 1);
  // In right-to-left text the next offset lies further left, so the edges are sorted to keep the
  // width positive.
  const QRectF glyph(QPointF(std::min(from, to), cursor.top()),
                     QPointF(std::max(from, to), cursor.bottom()));
  return QRect(entry()->mapToGlobal(glyph.topLeft().toPoint()), glyph.size().toSize());
}

// Gives the caret position nearest to the point, so the right half of a character yields the
// offset after it.
int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const {
  return entry()->cursorPositionAt(entry()->mapFromGlobal(point));
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex) {
  const auto range = TextBoundaries::Clamp(startIndex, endIndex, characterCount());
  // The second move decides what is in view: the start is, and the end too if the range fits. The
  // caret stays at the start and a selection is lost.
  entry()->setCursorPosition(range.end);
  entry()->setCursorPosition(range.start);
}

QString AccessibleLineEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
  return TextBoundaries::Text(entry()->displayText(), cursorPosition(), offset, boundaryType,
                              TextBoundaries::Side::Before, startOffset, endOffset);
}

QString AccessibleLineEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
  return TextBoundaries::Text(entry()->displayText(), cursorPosition(), offset, boundaryType,
                              TextBoundaries::Side::After, startOffset, endOffset);
}

QString AccessibleLineEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
  return TextBoundaries::Text(entry()->displayText(), cursorPosition(), offset, boundaryType,
                              TextBoundaries::Side::At, startOffset, endOffset);
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

void AccessibleLineEdit::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text) {
  // Starts from text(), as displayText() would write a password's bullets back as its content.
  // "Bench" with 1, 3 and "un" becomes "Bunch"; equal offsets only insert, and an empty text only
  // deletes.
  QString edited = entry()->text();
  const auto range = TextBoundaries::Clamp(startOffset, endOffset, static_cast<int>(edited.size()));
  Edit(edited.replace(range.start, range.end - range.start, text));
}
