/*
 * Builds rows of tab-separated fields, feeds them to a list element and checks what becomes of
 * them. The record tests call the parser directly; the list tests go through a fixture whose first
 * paint sizes the surface, then send texts and compare the active list, the history, the placed
 * points and the recorded drawing. A list keeps its records from one read to the next, so the
 * order of the reads within a test decides the expected result.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include <string>
#include <vector>

#include "KindTestKit.h"
#include "display/DisplayTexts.h"
#include "display/TextListElement.h"
#include "display/TextRecord.h"
#include "platform/drawing/NamedColors.h"

namespace {

// A row of the channel text: fields 0 .. 9 (and any extra ones), tab-separated.
std::string Row(const std::string& seconds, const std::string& name,
                const std::string& number = "1", const std::string& flag = "1",
                const std::string& value1 = "v1", const std::string& extra = "") {
  // The tests join rows with a space, so the fixed fields contain none. Row("1", "Alpha") yields
  // ten fields: 1, x, y, 1, Alpha, 1, v1, n1, v2, n2.
  std::string row =
      seconds + "\tx\ty\t" + number + "\t" + name + "\t" + flag + "\t" + value1 + "\tn1\tv2\tn2";
  // An empty extra must not add a tab, or the row would gain an eleventh field. "extra\tmore"
  // makes twelve.
  if (!extra.empty()) row += "\t" + extra;
  return row;
}

// Ending each name with a semicolon lets one comparison check both order and count; an empty list
// gives an empty string.
std::string Names(const TextListElement::RecordList& records) {
  std::string names;
  for (const auto& record : records) names += record->recordName + ";";
  return names;
}

// The line count travels in the decimals attribute, and extra is pasted in as further attributes,
// for example a sourceId. The white textColor is what the colour test expects for lines that are
// not blue.
struct ListFixture : KindFixture {
  explicit ListFixture(int lines = 4, const std::string& extra = "")
      : KindFixture("<E name=\"list\" kind=\"18\" decimals=\"" + std::to_string(lines) +
                    "\" textColor=\"#FFFFFFFF\" fillColor=\"#FF000000\" " + extra + "/>") {
    Build();
    Record(list(), 400, 200);  // the first paint gives the surface its size
  }
  TextListElement& list() const { return As<TextListElement>(); }
  // The number is fixed at 0 because the list takes its records from the text alone.
  void Read(const std::string& text) { list().SetValue(text, 0); }
};

TEST(TextRecordTest, FieldsFillTheRecord) {
  // The clock text comes from field 0: 3725 = 1 * 3600 + 2 * 60 + 5. Field 3 is shown with one
  // decimal, and fields 1 and 2 appear in none of the expected texts. The history line is just the
  // name at this stage.
  const TextRecord record =
      TextRecord::FromFields({"3725", "a", "b", "12.34", "Boat", "0", "7", "n7", "8", "n9"});
  EXPECT_EQ(record.first, "1:02:05");
  EXPECT_EQ(record.second, "12.3");
  EXPECT_EQ(record.recordName, "Boat");
  EXPECT_EQ(record.historyLine, "Boat");
  EXPECT_EQ(record.value1, std::string("7") + RecordValueSuffix);
  EXPECT_EQ(record.note1, std::string(NoteOpenText) + "n7" + StatusSuffixText);
  EXPECT_EQ(record.flag, "0");
  EXPECT_EQ(record.value2, std::string("8") + RecordValueSuffix);
  EXPECT_EQ(record.note2, std::string(NoteOpenText) + "n9" + StatusSuffixText);
  EXPECT_TRUE(record.seen);
  const std::string s = SeparatorText;
  EXPECT_EQ(record.Line(), record.first + s + record.second + s + "Boat" + NameValueSeparator +
                               record.value1 + s + record.note1 + NoteValueSeparator +
                               record.value2 + s + record.note2);
}

TEST(TextRecordTest, ConversionsReadTheFixedFormAndNeverFail) {
  // The clock cuts the fraction (125.9 gives 0:02:05), keeps the hour even when it is 0 and puts
  // the sign in front. A comma is an error in both conversions. 1e300 is a number but too large
  // for a clock.
  const struct {
    const char* field;
    const char* clock;
    const char* number;
  } cases[] = {
      {"3725", "1:02:05", "3725.0"},        {"125.9", "0:02:05", "125.9"},
      {"-90", "-0:01:30", "-90.0"},         {"abc", TimeErrorText, NumberErrorText},
      {"", TimeErrorText, NumberErrorText}, {"1,5", TimeErrorText, NumberErrorText},
      {"1e300", TimeErrorText, "1e300"},    {"nan", TimeErrorText, NumberErrorText},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextRecord::ToClockText(c.field), c.clock) << c.field;
    // Only the clock text of the 1e300 row is compared; its number column is not.
    if (std::string(c.field) != "1e300") {
      EXPECT_EQ(TextRecord::ToNumberText(c.field), c.number) << c.field;
    }
  }
}

TEST(TextRecordTest, NumbersAreReadFixedAndShownInTheDevicesForm) {
  // A default-constructed QLocale copies the current default, so this holds what must be put back.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const std::string shown = TextRecord::ToNumberText("12.5");
  const std::string comma = TextRecord::ToNumberText("12,5");
  // The default is process-wide, so it is restored before anything is compared and later tests see
  // the usual separator.
  QLocale::setDefault(before);
  EXPECT_EQ(shown, "12,5");
  EXPECT_EQ(comma, NumberErrorText);
}

TEST(TextListElementTest, RecordsBecomeActiveLinesAndNameTheStatusMessage) {
  ListFixture f;
  f.Read(Row("1", "Alpha") + " " + Row("2", "Beta"));
  EXPECT_EQ(Names(f.list().active()), "Alpha;Beta;");
  EXPECT_TRUE(f.list().history().empty());
  const std::string s = SeparatorText;
  EXPECT_EQ(f.host.lastMessage(), "Alpha" + s + "Beta" + s);
  EXPECT_EQ(f.list().activePoints().size(), 2u);

  // The same text again changes nothing.
  f.Read(Row("1", "Alpha") + " " + Row("2", "Beta"));
  EXPECT_EQ(Names(f.list().active()), "Alpha;Beta;");
  EXPECT_TRUE(f.list().history().empty());
  // A record fresh from FromFields has seen set; on lines matched again by a repeated read it is
  // down.
  for (const auto& record : f.list().active()) EXPECT_FALSE(record->seen);
}

TEST(TextListElementTest, NewValuesUpdateALineInPlace) {
  ListFixture f;
  f.Read(Row("1", "Alpha") + " " + Row("2", "Beta"));
  // Holds the pointer, not a copy of the fields. The later comparison therefore proves that the
  // update wrote into the existing record, and alpha shows the new values without being fetched
  // again.
  const auto alpha = f.list().active()[0];
  f.Read(Row("1", "Alpha", "9.5", "0", "new") + " " + Row("2", "Beta"));
  ASSERT_EQ(f.list().active().size(), 2u);
  EXPECT_EQ(f.list().active()[0], alpha);
  EXPECT_EQ(alpha->second, "9.5");
  EXPECT_EQ(alpha->value1, std::string("new") + RecordValueSuffix);
  EXPECT_EQ(alpha->flag, "0");
}

TEST(TextListElementTest, ANewIdentityJoinsTheEndAndTheOldOneMovesToTheHistory) {
  ListFixture f;
  f.Read(Row("1", "Alpha") + " " + Row("2", "Beta"));
  // Taken before the next read: the history must keep the full line as it stood while active, not
  // just the name a fresh record has as its history line.
  const std::string alphaLine = f.list().active()[0]->Line();
  // Fields 0 and 4 together identify a record. Seconds 61 with the same name is a new one, so it
  // joins behind Beta while the record with seconds 1 leaves.
  f.Read(Row("61", "Alpha") + " " + Row("2", "Beta"));  // field 0 changed
  EXPECT_EQ(Names(f.list().active()), "Beta;Alpha;");
  ASSERT_EQ(f.list().history().size(), 1u);
  EXPECT_EQ(f.list().history()[0]->historyLine, alphaLine);
  f.Read(Row("2", "Gamma"));  // field 4 of Beta changed, Alpha gone too
  EXPECT_EQ(Names(f.list().active()), "Gamma;");
  // Beta and the second Alpha vanish in the same read and go in front of the older Alpha, in the
  // order they had in the active list.
  EXPECT_EQ(Names(f.list().history()), "Beta;Alpha;Alpha;");
}

TEST(TextListElementTest, TextsWithoutRecordsEmptyTheActiveList) {
  // The third text is a row cut at its last tab, so it has nine fields, one short of a record. The
  // second has pieces without tabs.
  for (const std::string& text : {std::string(""), std::string("a b  c"),
                                  Row("1", "Nine").substr(0, Row("1", "Nine").rfind('\t'))}) {
    ListFixture f;
    f.Read(Row("1", "Alpha"));
    f.Read(text);
    EXPECT_TRUE(f.list().active().empty()) << text;
    EXPECT_EQ(Names(f.list().history()), "Alpha;") << text;
    EXPECT_EQ(f.host.lastMessage(), "") << text;
  }
}

TEST(TextListElementTest, DuplicatesAndLongRows) {
  ListFixture f;
  // Double spaces between rows do no harm. The two Alpha rows share fields 0 and 4, so they fill
  // one record and the later values win. The twelve-field row counts, its extra fields ignored.
  f.Read(Row("1", "Alpha", "1", "1", "first") + "  " + Row("1", "Alpha", "1", "1", "second") + " " +
         Row("3", "Long", "2", "1", "v", "extra\tmore"));
  ASSERT_EQ(f.list().active().size(), 2u);
  EXPECT_EQ(f.list().active()[0]->value1, std::string("second") + RecordValueSuffix);
  EXPECT_EQ(f.list().active()[1]->recordName, "Long");
  const std::string s = SeparatorText;
  // The message names every row read, so Alpha stands twice although the list holds it once.
  EXPECT_EQ(f.host.lastMessage(), "Alpha" + s + "Alpha" + s + "Long" + s);
}

TEST(TextListElementTest, TheHistoryKeepsTheFiftyMostRecentAndGivesBackReturningRecords) {
  ListFixture f;
  // Each read drops the record before it, so 52 reads make 51 vanish (R0 to R50). With a limit of
  // 50 the oldest, R0, falls out.
  for (int i = 0; i < 52; ++i)
    f.Read(Row(std::to_string(i), std::string("R").append(std::to_string(i))));
  // R0 .. R50 vanished; the newest first.
  ASSERT_EQ(f.list().history().size(), 50u);
  EXPECT_EQ(f.list().history()[0]->recordName, "R50");
  EXPECT_EQ(f.list().history()[49]->recordName, "R1");
  // R51 is still active and keeps its place. R40 is taken out of the history as it returns, which
  // leaves 49.
  f.Read(Row("51", "R51") + " " + Row("40", "R40"));
  EXPECT_EQ(Names(f.list().active()), "R51;R40;");
  EXPECT_EQ(f.list().history().size(), 49u);
  for (const auto& record : f.list().history()) EXPECT_NE(record->recordName, "R40");
}

TEST(TextListElementTest, LinesArePlacedByTheLineCount) {
  ListFixture f(4);
  std::string text;
  for (int i = 0; i < 3; ++i)
    text += Row(std::to_string(i), std::string("A").append(std::to_string(i))) + " ";
  f.Read(text);
  // None of the A rows returns, so all three go to the history and are placed below the two active
  // lines.
  f.Read(Row("9", "B") + " " + Row("8", "C"));  // 3 in the history, 2 active
  // Height 200 shared by 4 lines gives 50 each, and the text size is nine tenths of that. Each
  // point lies 50 below the one before, with the history going on from the active lines: 45.5,
  // 95.5, 145.5, 195.5, 245.5.
  EXPECT_FLOAT_EQ(f.list().lineHeight(), 50);
  EXPECT_FLOAT_EQ(f.list().activePaint().textSize(), 45);
  ASSERT_EQ(f.list().activePoints().size(), 2u);
  EXPECT_EQ(f.list().activePoints()[0], (Point{0, 45.5f}));
  EXPECT_EQ(f.list().activePoints()[1], (Point{0, 95.5f}));
  // Two history lines fit above the bottom; the last one lies partly below it.
  ASSERT_EQ(f.list().historyPoints().size(), 3u);
  EXPECT_EQ(f.list().historyPoints()[2], (Point{0, 245.5f}));

  auto canvas = Record(f.list(), 400, 200);
  const auto texts = canvas->OpsOfKind(RecordingCanvas::OpKind::Text);
  // Active lines are drawn first, so indexes 0 and 1 are active and 2 to 4 are history.
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0].text, f.list().active()[0]->Line());
  EXPECT_EQ(texts[2].text, f.list().history()[0]->historyLine);
  EXPECT_EQ(texts[4].p0, (Point{0, 245.5f}));
}

TEST(TextListElementTest, ALineCountOfZeroOrLessPlacesNoLines) {
  // The records are still read and kept; only the placing yields nothing, so a paint draws no
  // text.
  for (int lines : {0, -3}) {
    ListFixture f(lines);
    f.Read(Row("1", "Alpha") + " " + Row("2", "Beta"));
    EXPECT_EQ(f.list().active().size(), 2u);
    EXPECT_TRUE(f.list().activePoints().empty());
    auto canvas = Record(f.list(), 400, 200);
    EXPECT_TRUE(canvas->OpsOfKind(RecordingCanvas::OpKind::Text).empty());
  }
}

TEST(TextListElementTest, FlagZeroDrawsTheLineInBlue) {
  ListFixture f(4);
  // Only the exact text "0" turns a line blue. An empty flag and "00" keep the element's own text
  // colour, so the flag is compared as text and not as a number.
  f.Read(Row("1", "A", "1", "0") + " " + Row("2", "B", "1", "") + " " + Row("3", "C", "1", "00"));
  auto canvas = Record(f.list(), 400, 200);
  const auto texts = canvas->OpsOfKind(RecordingCanvas::OpKind::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].paint.color(), BlueColor);
  EXPECT_EQ(texts[1].paint.color(), Colors::White);
  EXPECT_EQ(texts[2].paint.color(), Colors::White);
  const QImage image = Render(f.list(), 400, 200);
  SaveArtifact(image, "text_list");
}

TEST(TextListElementTest, NoValueKeepsTheListsAndACopyKeepsTheRecords) {
  ListFixture f(4, "sourceId=\"1\"");
  ListSource& source = f.host.AddSource(1);
  f.Read(Row("1", "Alpha") + " " + Row("2", "Beta"));
  // Leaves one record in each list, so the test can see that neither is cleared.
  f.Read(Row("2", "Beta"));
  // The source has an entry only for "other", not for the element's name "list", so taking values
  // finds none.
  source.SetLists({"other"}, {1}, {"x"});
  f.list().BindSource(source);
  f.list().TakeValues(source);
  EXPECT_EQ(Names(f.list().active()), "Beta;");
  EXPECT_EQ(Names(f.list().history()), "Alpha;");

  // The copy shares the record objects: the comparisons below are between pointers, so a change
  // made to a record through one list shows in the other.
  std::unique_ptr<DisplayElement> copy = f.list().CopyAsKind(TextListElement::TypeCode);
  auto& list = dynamic_cast<TextListElement&>(*copy);
  ASSERT_EQ(list.active().size(), 1u);
  EXPECT_EQ(list.active()[0], f.list().active()[0]);  // the same record objects
  EXPECT_EQ(list.history()[0], f.list().history()[0]);
  std::unique_ptr<DisplayElement> tile = f.list().CopyAsKind(0);
  EXPECT_EQ(dynamic_cast<TextListElement*>(tile.get()), nullptr);
}

TEST(TextListElementTest, TheChannelTextIsReadNotItsNumber) {
  ListFixture f(4, "sourceId=\"1\"");
  ListSource& source = f.host.AddSource(1);
  // The three lists run in parallel. The entry at index 1 bears the element's name, and its number
  // 42 must leave no trace.
  source.SetLists({"x", "list"}, {0, 42}, {"", Row("5", "FromList")});
  f.list().BindSource(source);
  f.list().TakeValues(source);
  EXPECT_EQ(Names(f.list().active()), "FromList;");
}

TEST(TextListElementTest, ALargestTextOfManyRecords) {
  ListFixture f;
  std::string text;
  for (int i = 0; i < 5000; ++i) {
    text += Row(std::to_string(i), std::string("N").append(std::to_string(i))) + " ";
  }
  f.Read(text);
  ASSERT_EQ(f.list().active().size(), 5000u);
  // Placing stops after the first line that reaches past the bottom, so the points do not grow
  // with the 5000 records.
  EXPECT_EQ(f.list().activePoints().size(), 5u);  // four that fit, and one below
  f.Read(text);
  EXPECT_EQ(f.list().active().size(), 5000u);
  EXPECT_TRUE(f.list().history().empty());
  // All 5000 vanish in one read. They enter the history in list order and the limit cuts the tail,
  // so N0 to N49 stay.
  f.Read("");
  EXPECT_TRUE(f.list().active().empty());
  ASSERT_EQ(f.list().history().size(), 50u);
  // The vanished records keep their order at the front of the history.
  EXPECT_EQ(f.list().history()[0]->recordName, "N0");
  EXPECT_EQ(f.list().history()[49]->recordName, "N49");
  EXPECT_EQ(f.list().history()[49]->historyLine, f.list().history()[49]->Line());
}

}  // namespace
