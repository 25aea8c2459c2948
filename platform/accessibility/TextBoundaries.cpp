#include "platform/accessibility/TextBoundaries.h"

#include <algorithm>

namespace TextBoundaries {
namespace {

// What a character is to word breaking, after Unicode's word rules: letters and digits make
// words, and a few marks join two of them into one ("12.5", "it's", "a:b").
enum class WordClass { Letter, Digit, MidLetter, MidNum, MidNumLet, Other };

// Plain ASCII, most of what is shown, is told apart without Qt's tables: each answer looks at
// every character of a long text.
WordClass WordClassOf(char32_t c) {
  if (c < 0x80) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_') {
      return WordClass::Letter;
    }
    if (c >= U'0' && c <= U'9') return WordClass::Digit;
  } else if (QChar::isLetter(c) || QChar::category(c) == QChar::Punctuation_Connector) {
    return WordClass::Letter;
  } else if (QChar::isNumber(c)) {
    return WordClass::Digit;
  }
  switch (c) {
    case U'.':
    case U'\'':
    case U'\u2018':
    case U'\u2019':
    case U'\u2024':
    case U'\uFE52':
    case U'\uFF07':
    case U'\uFF0E':
      return WordClass::MidNumLet;
    case U':':
    case U'\u00B7':
    case U'\u2027':
    case U'\uFE13':
    case U'\uFE55':
    case U'\uFF1A':
      return WordClass::MidLetter;
    case U',':
    case U';':
    case U'\u037E':
    case U'\u060C':
    case U'\u066C':
    case U'\uFE10':
    case U'\uFE14':
    case U'\uFE50':
    case U'\uFE54':
    case U'\uFF0C':
    case U'\uFF1B':
      return WordClass::MidNum;
    default:
      return WordClass::Other;
  }
}

bool InWord(WordClass c) {
  return c == WordClass::Letter || c == WordClass::Digit;
}

// Whether `joiner` between `left` and `right` keeps them in one word.
bool Joins(WordClass left, WordClass joiner, WordClass right) {
  const bool letters = left == WordClass::Letter && right == WordClass::Letter;
  const bool digits = left == WordClass::Digit && right == WordClass::Digit;
  switch (joiner) {
    case WordClass::MidNumLet:
      return letters || digits;
    case WordClass::MidLetter:
      return letters;
    case WordClass::MidNum:
      return digits;
    default:
      return false;
  }
}

bool EndsSentence(char32_t c) {
  switch (c) {
    case U'.':
    case U'!':
    case U'?':
    case U'\u203C':
    case U'\u203D':
    case U'\u3002':
    case U'\uFF01':
    case U'\uFF0E':
    case U'\uFF1F':
      return true;
    default:
      return false;
  }
}

// Quotes and brackets that close a sentence after its full stop.
bool ClosesSentence(char32_t c) {
  const QChar::Category category = QChar::category(c);
  return c == U'"' || c == U'\'' || category == QChar::Punctuation_Close ||
         category == QChar::Punctuation_FinalQuote;
}

// Quick answers for plain ASCII, where a long text's scan spends its time.
bool AsciiInWord(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'_';
}

bool IsAsciiSpace(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool EndsParagraph(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// A text's characters as a reader counts them: a code point with the marks that follow it.
// Offsets are those of the text's UTF-16 units.
class Characters {
 public:
  explicit Characters(const QString& text) : text_(text), size_(static_cast<int>(text.size())) {}

  int size() const { return size_; }

  // The code point that starts at `i`.
  char32_t CodePoint(int i) const {
    const QChar c = text_[i];
    if (c.isHighSurrogate() && i + 1 < size_ && text_[i + 1].isLowSurrogate()) {
      return QChar::surrogateToUcs4(c, text_[i + 1]);
    }
    return c.unicode();
  }

  // Whether a character starts at `i` (0 < i < size): not within a surrogate pair, not a mark.
  bool Starts(int i) const {
    if (text_[i].isLowSurrogate() && text_[i - 1].isHighSurrogate()) return false;
    const char32_t c = CodePoint(i);
    return c < 0x300 || !QChar::isMark(c);  // the first marks are U+0300's
  }

  // The start of the character before the one at `i` (0 < i).
  int Previous(int i) const {
    do {
      --i;
    } while (i > 0 && !Starts(i));
    return i;
  }

  bool CharacterStart(int i) const { return i == size_ || Starts(i); }

  bool WordStart(int i) const {
    if (i >= size_) return false;
    const char16_t current = text_[i].unicode();
    const char16_t last = text_[i - 1].unicode();
    if (current < 0x80 && last < 0x80 && (!AsciiInWord(current) || AsciiInWord(last))) {
      return false;
    }
    if (!Starts(i)) return false;
    const WordClass here = WordClassOf(CodePoint(i));
    if (!InWord(here)) return false;
    const int before = Previous(i);
    const WordClass previous = WordClassOf(CodePoint(before));
    if (InWord(previous)) return false;
    return before == 0 || !Joins(WordClassOf(CodePoint(Previous(before))), previous, here);
  }

  // A sentence starts after a paragraph's end, and after a full stop (with its closing quotes)
  // and space.
  bool SentenceStart(int i) const {
    if (i >= size_) return false;
    const char16_t current = text_[i].unicode();
    const char16_t last = text_[i - 1].unicode();
    if (current < 0x80 && last < 0x80 && (IsAsciiSpace(current) || !IsAsciiSpace(last))) {
      return false;
    }
    if (!Starts(i) || QChar::isSpace(CodePoint(i))) return false;
    int before = Previous(i);
    if (!QChar::isSpace(CodePoint(before))) return false;
    while (before > 0 && QChar::isSpace(CodePoint(before)) && !EndsParagraph(text_[before])) {
      before = Previous(before);
    }
    if (EndsParagraph(text_[before])) return true;
    while (before > 0 && ClosesSentence(CodePoint(before))) before = Previous(before);
    return EndsSentence(CodePoint(before));
  }

  // A line (or paragraph) starts after a line feed, a carriage return not followed by one, or
  // a paragraph separator; with `lines`, after a line separator too. The text's end may be one.
  bool LineStart(int i, bool lines) const {
    if (i <= 0 || i > size_) return false;
    const QChar before = text_[i - 1];
    if (before == u'\r') return i == size_ || text_[i] != u'\n';
    return before == u'\n' || before == QChar::ParagraphSeparator ||
           (lines && before == QChar::LineSeparator);
  }

 private:
  const QString& text_;
  const int size_;
};

// The item on `side` of `offset`, whose starts `isStart` tells (0 < i <= size). The text's start
// counts as one: the text before a first word is an item.
template <typename IsStart>
Range Around(int size, int offset, Side side, const IsStart& isStart) {
  const auto startAtOrBefore = [&](int i) {
    for (; i > 0; --i) {
      if (isStart(i)) return i;
    }
    return 0;
  };
  const auto startAfter = [&](int i) {
    while (i < size) {
      if (isStart(++i)) return i;
    }
    return size;
  };
  switch (side) {
    case Side::Before: {
      const int end = startAtOrBefore(offset);
      return {end > 0 ? startAtOrBefore(end - 1) : 0, end};
    }
    case Side::At:
      return {startAtOrBefore(offset), startAfter(offset)};
    case Side::After: {
      const int start = startAfter(offset);
      return {start, start < size ? startAfter(start) : size};
    }
  }
  return {offset, offset};
}

}  // namespace

int Clamp(int offset, int length) {
  return std::clamp(offset, 0, std::max(length, 0));
}

Range Clamp(int start, int end, int length) {
  const int from = Clamp(start, length);
  return {from, std::clamp(end, from, std::max(length, 0))};
}

Range Find(const QString& text, int caret, int offset, QAccessible::TextBoundaryType boundary,
           Side side) {
  const Characters characters(text);
  const int size = characters.size();
  if (offset == -1) offset = size;
  if (offset == -2) offset = caret;
  offset = Clamp(offset, size);
  switch (boundary) {
    case QAccessible::CharBoundary:
      return Around(size, offset, side, [&](int i) { return characters.CharacterStart(i); });
    case QAccessible::WordBoundary:
      return Around(size, offset, side, [&](int i) { return characters.WordStart(i); });
    case QAccessible::SentenceBoundary:
      return Around(size, offset, side, [&](int i) { return characters.SentenceStart(i); });
    case QAccessible::LineBoundary:
      return Around(size, offset, side, [&](int i) { return characters.LineStart(i, true); });
    case QAccessible::ParagraphBoundary:
      return Around(size, offset, side, [&](int i) { return characters.LineStart(i, false); });
    case QAccessible::NoBoundary:
      break;
  }
  // The whole text is one item, with nothing before or after it.
  if (side == Side::Before) return {0, 0};
  if (side == Side::After) return {size, size};
  return {0, size};
}

QString Text(const QString& text, int caret, int offset, QAccessible::TextBoundaryType boundary,
             Side side, int* startOffset, int* endOffset) {
  const Range range = Find(text, caret, offset, boundary, side);
  *startOffset = range.start;
  *endOffset = range.end;
  return text.mid(range.start, range.end - range.start);
}

}  // namespace TextBoundaries
