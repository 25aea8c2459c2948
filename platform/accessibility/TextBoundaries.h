#pragma once

#include <QAccessible>
#include <QString>

// The text a reader asks for around an offset of a shown text, by character, word, sentence,
// line or paragraph, as ATK and AT-SPI readers (Orca) expect it: an item runs from its start to
// the next item's start, so a word keeps the spaces after it ("ab " and "cd" in "ab cd"), and
// the text before a first word is an item of its own (" " in " x"). The item at the text's end
// is its last one (for characters: nothing). Before and after are the items next to that one.
//
// Each answer scans the text outward from the offset and stops at the first start it meets:
// linear in the text's length at most, with no QTextBoundaryFinder (Qt 6.4's default text
// interface loops for ever in it at the text's end and before a leading non-word character).
// Any offset is answered: -1 is the text's end, -2 the caret, others are brought into the text.
namespace TextBoundaries {

struct Range {
  int start = 0;
  int end = 0;
};

// An offset from outside, within [0, length].
int Clamp(int offset, int length);
// A range from outside: both ends within [0, length], the end not before the start.
Range Clamp(int start, int end, int length);

enum class Side { Before, At, After };

// The item of kind `boundary` on `side` of `offset`; `caret` stands for -2.
Range Find(const QString& text, int caret, int offset, QAccessible::TextBoundaryType boundary,
           Side side);

// As QAccessibleTextInterface's textBeforeOffset, textAtOffset and textAfterOffset: the item's
// text, and its range in `startOffset` and `endOffset`.
QString Text(const QString& text, int caret, int offset, QAccessible::TextBoundaryType boundary,
             Side side, int* startOffset, int* endOffset);

}  // namespace TextBoundaries
