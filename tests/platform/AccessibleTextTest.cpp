// An entry's and a picker's text, as a reader reads it by offsets: any offset a reader sends is
// answered at once, with the character, word, sentence, line or paragraph before, at or after it
// that a reader expects, and offsets far outside the text change nothing but what they should.
#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLineEdit>

#include "platform/controls/Picker.h"
#include "platform/testkit/TestApplication.h"

namespace {

using Query = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*,
                                                    int*) const;

constexpr QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary, QAccessible::WordBoundary,      QAccessible::SentenceBoundary,
    QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary};

constexpr Query kBefore = &QAccessibleTextInterface::textBeforeOffset;
constexpr Query kAt = &QAccessibleTextInterface::textAtOffset;
constexpr Query kAfter = &QAccessibleTextInterface::textAfterOffset;

struct Item {
  QString text;
  int start = -7;
  int end = -7;
};

Item Ask(const QAccessibleTextInterface& text, Query query, int offset,
         QAccessible::TextBoundaryType boundary) {
  Item item;
  item.text = (text.*query)(offset, boundary, &item.start, &item.end);
  return item;
}

std::string Describe(const Item& item) {
  return "\"" + item.text.toStdString() + "\" " + std::to_string(item.start) + "-" +
         std::to_string(item.end);
}

// Every reader-facing text in these tests: an entry, a password entry and a picker, each showing
// the same text.
class AccessibleTextTest : public QtTestBase {
 protected:
  AccessibleTextTest() {
    password.setEchoMode(QLineEdit::Password);
    // An entry keeps 32,767 characters unless told otherwise.
    entry.setMaxLength(1 << 20);
    password.setMaxLength(1 << 20);
  }

  void Show(const QString& text, int caret = 0) {
    entry.setText(text);
    entry.setCursorPosition(caret);
    password.setText(text);
    picker.clear();
    picker.addItem(text);
  }
  static QAccessibleTextInterface& Text(QWidget& widget) {
    return *QAccessible::queryAccessibleInterface(&widget)->textInterface();
  }
  struct Reader {
    const char* what;
    QAccessibleTextInterface& text;
    int caret;
  };
  std::vector<Reader> Readers() {
    return {{"entry", Text(entry), entry.cursorPosition()},
            {"password entry", Text(password), password.cursorPosition()},
            {"picker", Text(picker), 0}};
  }

  QLineEdit entry;
  QLineEdit password;
  Picker picker;
};

// The failures of every boundary at each of `offsets` of the text, at most one per boundary: the
// call returns, its range lies within the text and holds what it returns; the item at an offset
// holds the offset, and the items before and after it are its neighbours; -1 reads as the
// text's end, -2 as the caret, and other offsets outside the text as its nearest end.
std::vector<std::string> CheckOffsets(const QAccessibleTextInterface& text, int caret,
                                      const std::vector<int>& offsets) {
  std::vector<std::string> failures;
  const int length = text.characterCount();
  for (const QAccessible::TextBoundaryType boundary : kBoundaries) {
    for (const int offset : offsets) {
      const int resolved = offset == -1   ? length
                           : offset == -2 ? caret
                                          : std::clamp(offset, 0, length);
      const Item before = Ask(text, kBefore, offset, boundary);
      const Item at = Ask(text, kAt, offset, boundary);
      const Item after = Ask(text, kAfter, offset, boundary);
      std::string wrong;
      for (const Item* item : {&before, &at, &after}) {
        if (item->start < 0 || item->start > item->end || item->end > length) {
          wrong = "a range outside the text";
        } else if (item->text != text.text(item->start, item->end)) {
          wrong = "a text that is not its range's";
        }
      }
      if (!wrong.empty()) {
      } else if (at.start > resolved || at.end < resolved ||
                 (at.end == resolved && at.end < length)) {
        wrong = "an item at the offset that does not hold it";
      } else if (before.end != at.start || after.start != at.end) {
        wrong = "items before and after that are not the neighbours of the item at the offset";
      } else if (offset != resolved &&
                 Describe(Ask(text, kAt, resolved, boundary)) != Describe(at)) {
        wrong = "an answer unlike that at offset " + std::to_string(resolved);
      }
      if (!wrong.empty()) {
        failures.push_back("boundary " + std::to_string(boundary) + ", offset " +
                           std::to_string(offset) + ": " + wrong + ": before " + Describe(before) +
                           ", at " + Describe(at) + ", after " + Describe(after));
        break;
      }
    }
  }
  return failures;
}

std::vector<int> EveryOffset(int length) {
  std::vector<int> offsets = {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX};
  for (int offset = -3; offset <= length + 1; ++offset) offsets.push_back(offset);
  return offsets;
}

TEST_F(AccessibleTextTest, EveryOffsetOfEveryTextIsAnsweredWithTheItemThatHoldsIt) {
  const QString texts[] = {"",
                           "a",
                           "Default",
                           " x",
                           "-",
                           "<&>",
                           "ab cd",
                           "$BQ*",
                           "12.5",
                           "Failed: Address already in use. Try another port!  Then Apply.",
                           "e\u0301t\u00e9 \U0001F600 x",
                           "one\ntwo\r\nthree\u2029four\u2028five\r"};
  for (const QString& shown : texts) {
    for (const int caret : {0, static_cast<int>(shown.size())}) {
      Show(shown, caret);
      for (const Reader& reader : Readers()) {
        SCOPED_TRACE(std::string(reader.what) + " showing \"" + shown.toStdString() + "\", caret " +
                     std::to_string(reader.caret));
        for (const std::string& failure :
             CheckOffsets(reader.text, reader.caret, EveryOffset(reader.text.characterCount()))) {
          ADD_FAILURE() << failure;
        }
        // The items at successive offsets tile the text: each starts where the last one ended.
        for (const QAccessible::TextBoundaryType boundary : kBoundaries) {
          int end = 0;
          for (int offset = 0; offset < reader.text.characterCount(); offset = end) {
            const Item at = Ask(reader.text, kAt, offset, boundary);
            ASSERT_EQ(at.start, offset) << "boundary " << boundary;
            ASSERT_GT(at.end, offset) << "boundary " << boundary;
            end = at.end;
          }
        }
      }
    }
  }
}

TEST_F(AccessibleTextTest, AWordRunsToTheNextWordAndTheLastWordIsReadAtTheEnd) {
  // What Orca asks for "current word" and for Ctrl+Left and Ctrl+Right in an entry: the word at
  // the caret, from its start to the next word's start (its spaces with it).
  const struct {
    const char* text;
    QAccessible::TextBoundaryType boundary;
    Query query;
    int offset;
    const char* item;
    int start;
    int end;
  } cases[] = {
      {"ab cd", QAccessible::WordBoundary, kAt, 0, "ab ", 0, 3},
      {"ab cd", QAccessible::WordBoundary, kAt, 2, "ab ", 0, 3},
      {"ab cd", QAccessible::WordBoundary, kAt, 3, "cd", 3, 5},
      {"ab cd", QAccessible::WordBoundary, kAt, 5, "cd", 3, 5},
      {"ab cd", QAccessible::WordBoundary, kAt, -1, "cd", 3, 5},
      {"ab cd", QAccessible::WordBoundary, kBefore, 5, "ab ", 0, 3},
      {"ab cd", QAccessible::WordBoundary, kBefore, 2, "", 0, 0},
      {"ab cd", QAccessible::WordBoundary, kAfter, 0, "cd", 3, 5},
      {"ab cd", QAccessible::WordBoundary, kAfter, 3, "", 5, 5},
      {"Default", QAccessible::WordBoundary, kAt, 7, "Default", 0, 7},
      {"Default", QAccessible::WordBoundary, kAt, 0, "Default", 0, 7},
      {" x", QAccessible::WordBoundary, kAt, 0, " ", 0, 1},
      {" x", QAccessible::WordBoundary, kAt, 2, "x", 1, 2},
      {"-", QAccessible::WordBoundary, kAt, 0, "-", 0, 1},
      {"<&>", QAccessible::WordBoundary, kAt, 3, "<&>", 0, 3},
      {"$BQ*", QAccessible::WordBoundary, kAt, 0, "$", 0, 1},
      {"$BQ*", QAccessible::WordBoundary, kAt, 4, "BQ*", 1, 4},
      {"12.5", QAccessible::WordBoundary, kAt, 4, "12.5", 0, 4},
      {"it's 12.5, ok", QAccessible::WordBoundary, kAfter, 0, "12.5, ", 5, 11},
      {"ab cd", QAccessible::CharBoundary, kAt, 0, "a", 0, 1},
      {"ab cd", QAccessible::CharBoundary, kAt, 5, "", 5, 5},
      {"ab cd", QAccessible::CharBoundary, kBefore, 5, "d", 4, 5},
      {"ab cd", QAccessible::CharBoundary, kAfter, 0, "b", 1, 2},
      {"a\U0001F600b", QAccessible::CharBoundary, kAt, 2, "\U0001F600", 1, 3},
      {"e\u0301x", QAccessible::CharBoundary, kAfter, 0, "x", 2, 3},
      {"One. Two", QAccessible::SentenceBoundary, kAt, 0, "One. ", 0, 5},
      {"One. Two", QAccessible::SentenceBoundary, kAt, 8, "Two", 5, 8},
      {"Pi is 3.14 here", QAccessible::SentenceBoundary, kAt, 9, "Pi is 3.14 here", 0, 15},
      {"ab cd", QAccessible::LineBoundary, kAt, 2, "ab cd", 0, 5},
      {"ab cd", QAccessible::LineBoundary, kBefore, 2, "", 0, 0},
      {"ab cd", QAccessible::LineBoundary, kAfter, 2, "", 5, 5},
      {"ab\ncd", QAccessible::LineBoundary, kAfter, 1, "cd", 3, 5},
      {"ab cd", QAccessible::ParagraphBoundary, kAt, 5, "ab cd", 0, 5},
      {"ab cd", QAccessible::NoBoundary, kAt, 3, "ab cd", 0, 5},
      {"ab cd", QAccessible::NoBoundary, kBefore, 3, "", 0, 0},
  };
  for (const auto& c : cases) {
    Show(c.text, 0);
    for (const Reader& reader : Readers()) {
      // An entry shows a line feed as a space, and a password as bullets.
      if (reader.text.text(0, reader.text.characterCount()) != QString(c.text)) continue;
      const Item item = Ask(reader.text, c.query, c.offset, c.boundary);
      EXPECT_EQ(Describe(item), Describe({c.item, c.start, c.end}))
          << reader.what << " showing \"" << c.text << "\", boundary " << c.boundary << ", offset "
          << c.offset;
    }
  }
  // -2 is the entry's caret; a picker has its caret at the start.
  Show("ab cd", 4);
  EXPECT_EQ(Describe(Ask(Text(entry), kAt, -2, QAccessible::WordBoundary)), "\"cd\" 3-5");
  EXPECT_EQ(Describe(Ask(Text(picker), kAt, -2, QAccessible::WordBoundary)), "\"ab \" 0-3");
}

TEST_F(AccessibleTextTest, APasswordIsReadFromItsBullets) {
  Show("secret word", 3);
  QAccessibleTextInterface& text = Text(password);
  const QString bullets = password.displayText();
  ASSERT_NE(bullets, QString("secret word"));
  for (const QAccessible::TextBoundaryType boundary : kBoundaries) {
    for (const int offset : {-2, -1, 0, 3, 6, 11}) {
      for (const Query query : {kBefore, kAt, kAfter}) {
        const Item item = Ask(text, query, offset, boundary);
        EXPECT_EQ(item.text, bullets.mid(item.start, item.end - item.start)) << offset;
      }
    }
  }
  EXPECT_EQ(Ask(text, kAt, 0, QAccessible::WordBoundary).text, bullets);
}

TEST_F(AccessibleTextTest, ALongTextIsAnsweredAtEveryOffsetWithoutAWait) {
  // 100,000 characters of words, numbers and sentences.
  QString shown;
  while (shown.size() < 100000) shown += QStringLiteral("Channel 12.5, Bench. ");
  shown.truncate(100000);
  Show(shown, 50000);
  for (const Reader& reader : {Readers()[0], Readers()[2]}) {
    SCOPED_TRACE(reader.what);
    const int length = reader.text.characterCount();
    ASSERT_EQ(length, 100000);
    // A word, a sentence or a character at each offset is found close by.
    std::vector<int> everyOffset = EveryOffset(length);
    for (const QAccessible::TextBoundaryType boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
      for (const int offset : everyOffset) {
        const Item at = Ask(reader.text, kAt, offset, boundary);
        const Item before = Ask(reader.text, kBefore, offset, boundary);
        const Item after = Ask(reader.text, kAfter, offset, boundary);
        const int resolved =
            offset == -1 ? length : std::clamp(offset == -2 ? reader.caret : offset, 0, length);
        ASSERT_TRUE(at.start <= resolved && resolved <= at.end && at.end - at.start <= 21 &&
                    before.end == at.start && after.start == at.end &&
                    at.text == reader.text.text(at.start, at.end) &&
                    before.text == reader.text.text(before.start, before.end) &&
                    after.text == reader.text.text(after.start, after.end))
            << "boundary " << boundary << ", offset " << offset << ": before " << Describe(before)
            << ", at " << Describe(at) << ", after " << Describe(after);
      }
    }
    // A line, a paragraph or the whole text is the text itself, at offsets across it.
    std::vector<int> across = {INT_MIN, -3, -2, -1, 0, 1, length - 1, length, length + 1, INT_MAX};
    for (int offset = 7; offset < length; offset += 997) across.push_back(offset);
    for (const std::string& failure : CheckOffsets(reader.text, reader.caret, across)) {
      ADD_FAILURE() << failure;
    }
  }
}

// Texts where one item spans all 100,000 characters, so every answer scans the whole text: the
// answers are still whole and right. How long they take is measured by accessible_text_bench.
TEST_F(AccessibleTextTest, AnItemThatSpansAllOfALongTextIsAnsweredWhole) {
  const struct {
    const char* what;
    QString text;
  } cases[] = {{"one word", QString(100000, u'a')},
               {"one run of dashes", QString(100000, u'-')},
               {"spaces then x", QString(99999, u' ') + u'x'},
               {"a sentence", QString(50000, u'a') + u'.' + QString(49999, u' ')},
               {"a letter with 99999 marks", u'a' + QString(99999, QChar(0x0301))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.text, 0);
    for (const std::string& failure : CheckOffsets(Text(entry), 0, {0, 1, 50000, 99999, 100000})) {
      ADD_FAILURE() << failure;
    }
  }
}

TEST_F(AccessibleTextTest, OffsetsFarOutsideTheTextAreBroughtIntoItBeforeAnyUse) {
  const int last = INT_MAX;
  const int first = INT_MIN;
  using Edit = std::function<void(QAccessibleTextInterface&, QAccessibleEditableTextInterface*)>;
  const struct {
    const char* what;
    Edit edit;
    const char* text;    // the entry's text after the edit
    int selectionStart;  // and its selection, -1 for none
    int selectionEnd;
  } cases[] = {
      {"selection from far before", [&](auto& t, auto*) { t.setSelection(0, first, 5); }, "50210",
       0, 5},
      {"selection to far after", [&](auto& t, auto*) { t.setSelection(0, 2, last); }, "50210", 2,
       5},
      {"selection backwards", [&](auto& t, auto*) { t.setSelection(0, last, first); }, "50210", 0,
       5},
      {"added selection", [&](auto& t, auto*) { t.addSelection(first, last); }, "50210", 0, 5},
      {"caret", [&](auto& t, auto*) { t.setCursorPosition(first); }, "50210", -1, -1},
      {"scroll", [&](auto& t, auto*) { t.scrollToSubstring(first, last); }, "50210", -1, -1},
      {"delete from far before", [&](auto&, auto* e) { e->deleteText(first, 2); }, "210", -1, -1},
      {"delete to far after", [&](auto&, auto* e) { e->deleteText(3, last); }, "502", -1, -1},
      {"delete backwards", [&](auto&, auto* e) { e->deleteText(last, first); }, "50210", -1, -1},
      {"replace all", [&](auto&, auto* e) { e->replaceText(first, last, "7"); }, "7", -1, -1},
      {"insert far before", [&](auto&, auto* e) { e->insertText(first, "7"); }, "750210", -1, -1},
      {"insert far after", [&](auto&, auto* e) { e->insertText(last, "7"); }, "502107", -1, -1},
  };
  for (const auto& c : cases) {
    Show("50210", 2);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&entry);
    c.edit(*node->textInterface(), node->editableTextInterface());
    EXPECT_EQ(entry.text().toStdString(), c.text) << c.what;
    int start = -1;
    int end = -1;
    if (entry.hasSelectedText()) node->textInterface()->selection(0, &start, &end);
    EXPECT_EQ(start, c.selectionStart) << c.what;
    EXPECT_EQ(end, c.selectionEnd) << c.what;
  }

  // Reading, and a character's place, for the entry and the picker alike.
  Show("50210", 2);
  for (const Reader& reader : Readers()) {
    if (&reader.text == &Text(password)) continue;
    SCOPED_TRACE(reader.what);
    EXPECT_EQ(reader.text.text(first, 4), QString("5021"));
    EXPECT_EQ(reader.text.text(-5, last), QString("50210"));
    EXPECT_EQ(reader.text.text(first, last), QString("50210"));
    EXPECT_EQ(reader.text.text(last, first), QString());
    EXPECT_EQ(reader.text.text(last - 1, last), QString());
    EXPECT_TRUE(reader.text.characterRect(first).isNull());
    EXPECT_TRUE(reader.text.characterRect(last).isNull());
    reader.text.setSelection(0, first, last);
    reader.text.addSelection(last, first);
    reader.text.scrollToSubstring(last, first);
  }
  EXPECT_EQ(picker.currentText(), QString("50210"));
}

}  // namespace
