// The typed names of the configuration pages that go into the profile files, through the real
// pages over real profile files: a character the files cannot hold is refused at Save with an
// alert naming the field and the character, the page staying open and nothing written; the files
// of a later Save parse with a strict XML reader.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <string>
#include <vector>

#include "app/PageWiring.h"
#include "config/ConfigTexts.h"
#include "config/ScreenLayoutEditorPage.h"
#include "config/SourceEditorPage.h"
#include "config/SourceListPage.h"
#include "display/DisplayTexts.h"
#include "display/MainDisplayPage.h"
#include "platform/testkit/StrictXml.h"
#include "platform/testkit/UiActions.h"
#include "tests/config/ConfigTestKit.h"
#include "tests/config/ScreenLayoutTestKit.h"

namespace {

// One refused character: the UTF-8 bytes that get typed, and the four hex digits the alert is to
// show for them. XML 1.0 allows neither U+0001 nor U+001B nor U+FFFE in a document. EF BF BE is
// the three-byte UTF-8 form of U+FFFE.
struct Refused {
  std::string utf8;
  std::string code;
};
// Typed into a name between two letters.
const Refused kRefused[] = {{"\x01", "0001"}, {"\x1B", "001B"}, {"\xEF\xBF\xBE", "FFFE"}};

// Puts the expected alert text together in display order. It is compared whole, so a wrong field
// caption or a wrong code fails the test.
std::string Refusal(const std::string& field, const std::string& code) {
  return field + RefusedSaveText + RefusedCharacterPrefix + code + RefusedEndText;
}

// A number and a non-number, other ones for each way, so that every Save changes the name.
std::vector<std::string> NamesFor(UiActions::EntryWay way) {
  // Both numbers start with 4 and neither word does. The source name test relies on this to tell
  // which entries must be refused.
  if (way == UiActions::EntryWay::Typed) return {"42", "abc"};
  return {"43", "abd"};
}

class ScreenNameTest : public ScreenLayoutFixture {};

TEST_F(ScreenNameTest, ACharacterTheFileCannotHoldIsRefusedAndAFineNameSaves) {
  MainDisplayPage& page = Start(AppTestKit::ScreenXml("S0", "Day", "0"));
  // Taken before any typing; after a refused Save the file must still equal this text.
  const std::string file = File();
  page.EditScreen();
  ScreenLayoutEditorPage& editor = PageWiring::Of(page).layoutEditorPage();
  for (const Refused& r : kRefused) {
    SCOPED_TRACE(r.code);
    UiActions::TypeText(editor.nameEntry(), "Ni" + r.utf8 + "ght");
    ASSERT_TRUE(UiActions::ClickToolbarItem(editor, SaveItemObjectName));
    // An ASSERT, since Front() is read next and needs a pending alert.
    ASSERT_EQ(platform_.dialogs.PendingCount(), 1);
    EXPECT_EQ(platform_.dialogs.Front().title, EntryRefusedTitle);
    EXPECT_EQ(platform_.dialogs.Front().message, Refusal(ScreenNameCaption, r.code));
    // The alert has to be answered here, or the next round would count two pending ones.
    platform_.dialogs.Accept();
    EXPECT_EQ(platform_.navigation.TopPage(), &editor);
    EXPECT_EQ(File(), file);
  }
  // The same editor page is used again, which works because the refusals left it open. The typing
  // replaces the refused text, so the saved name is exactly "Night".
  UiActions::TypeText(editor.nameEntry(), "Night");
  ASSERT_TRUE(UiActions::ClickToolbarItem(editor, SaveItemObjectName));
  EXPECT_FALSE(platform_.dialogs.HasPending());
  EXPECT_EQ(ScreenNames(), std::vector<std::string>{"Night"});
  EXPECT_EQ(StrictXmlError(File()), "");
}

TEST_F(ScreenNameTest, WhatTheNameShowsIsWhatSaveWritesTypedOrSetAccessibly) {
  MainDisplayPage& page = Start(AppTestKit::ScreenXml("S0", "Day", "0"));
  for (const UiActions::EntryWay way : UiActions::kEntryWays) {
    for (const std::string& text : NamesFor(way)) {
      // The parentheses make a std::string first, so the outer + works whether NameOf gives a C
      // string or a std::string.
      SCOPED_TRACE(UiActions::NameOf(way) + (" \"" + text + "\""));
      // The editor is opened and looked up anew in each round, so no round depends on the page of
      // an earlier Save.
      page.EditScreen();
      ScreenLayoutEditorPage& editor = PageWiring::Of(page).layoutEditorPage();
      ASSERT_TRUE(UiActions::Enter(editor.nameEntry(), text, way));
      ASSERT_TRUE(UiActions::ClickToolbarItem(editor, SaveItemObjectName));
      EXPECT_FALSE(platform_.dialogs.HasPending());
      EXPECT_EQ(ScreenNames(), std::vector<std::string>{text});
      // Searches the raw text too: for 42 the file must contain name="42", the number unchanged.
      EXPECT_NE(File().find("name=\"" + text + "\""), std::string::npos);
    }
  }
}

class ProfileNameTest : public ConfigPageTest {};

TEST_F(ProfileNameTest, ACharacterTheFilesCannotHoldIsRefusedAndAFineNameSaves) {
  StartWithSources(1);
  // A refused name must leave two files alone, the profile file and the index, so both are kept
  // for comparison.
  const std::string file = FileText();
  const std::string index = IndexText();
  for (const Refused& r : kRefused) {
    SCOPED_TRACE(r.code);
    // The character stays in a literal of its own: a hex escape takes in all hex digits after it,
    // so "\x1Bat" would be read as the escape 1BA followed by t.
    UiActions::TypeText(List().nameEntry(), "Bo" + r.utf8 + "at");
    ASSERT_TRUE(UiActions::ClickToolbarItem(List(), SaveItemObjectName));
    ASSERT_EQ(platform_.dialogs.PendingCount(), 1);
    EXPECT_EQ(DialogTitle(), EntryRefusedTitle);
    EXPECT_EQ(DialogMessage(), Refusal(ProfileNameCaption, r.code));
    platform_.dialogs.Accept();
    EXPECT_EQ(platform_.navigation.TopPage(), &List());
    EXPECT_EQ(FileText(), file);
    EXPECT_EQ(IndexText(), index);
  }
  UiActions::TypeText(List().nameEntry(), "Boat");
  ASSERT_TRUE(UiActions::ClickToolbarItem(List(), SaveItemObjectName));
  EXPECT_FALSE(platform_.dialogs.HasPending());
  EXPECT_EQ(ProfileNames(), std::vector<std::string>{"Boat"});
  EXPECT_EQ(StrictXmlError(IndexText()), "");
  EXPECT_EQ(StrictXmlError(FileText()), "");
}

TEST_F(ProfileNameTest, WhatTheNameShowsIsWhatSaveWritesTypedOrSetAccessibly) {
  StartWithSources(1);
  for (const UiActions::EntryWay way : UiActions::kEntryWays) {
    for (const std::string& text : NamesFor(way)) {
      SCOPED_TRACE(UiActions::NameOf(way) + (" \"" + text + "\""));
      ASSERT_TRUE(UiActions::Enter(List().nameEntry(), text, way));
      ASSERT_TRUE(UiActions::ClickToolbarItem(List(), SaveItemObjectName));
      EXPECT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
      EXPECT_EQ(ProfileNames(), std::vector<std::string>{text});
      EXPECT_NE(IndexText().find("\"" + text + "\""), std::string::npos);
      // A saved list is entered again through this click before the next round types into it.
      page_->OnSourcesClicked();
    }
  }
}

// A source's name is its element's name in the profile file: a number is no such name.
TEST_F(ProfileNameTest, ASourceNameShownIsWhatSaveWritesTypedOrSetAccessibly) {
  StartWithSources(1);
  for (const UiActions::EntryWay way : UiActions::kEntryWays) {
    for (const std::string& text : NamesFor(way)) {
      SCOPED_TRACE(UiActions::NameOf(way) + (" \"" + text + "\""));
      // Taken per round and not once, because accepted rounds change the file: "abc" is saved
      // before "43" is tried.
      const std::string file = FileText();
      SourceEditorPage& editor = EditSource(0);
      ASSERT_TRUE(UiActions::Enter(editor.nameEntry(), text, way));
      ASSERT_TRUE(UiActions::ClickToolbarItem(editor, SaveItemObjectName));
      if (text.front() == '4') {
        EXPECT_EQ(DialogTitle(), SourceEditorAlertTitle);
        EXPECT_EQ(DialogMessage(), InvalidNameText);
        Answer(ConfirmButtonText);
        EXPECT_FALSE(editor.closed());
        // The refused number is still in the entry, so the editor is left by Cancel before the
        // next round edits source 0 again.
        ASSERT_TRUE(UiActions::ClickToolbarItem(editor, CancelItemObjectName));
        EXPECT_EQ(FileText(), file);
        continue;
      }
      EXPECT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
      ASSERT_TRUE(UiActions::ClickToolbarItem(List(), SaveItemObjectName));
      // The editor's Save is followed by the list's Save before the file is read. The space after
      // the name keeps a longer element name that merely begins with it from matching.
      EXPECT_NE(FileText().find("<" + text + " "), std::string::npos);
      page_->OnSourcesClicked();
    }
  }
}

}  // namespace
