// The typed names of the configuration pages that go into the profile files, through the real
// pages over real profile files: a character the files cannot hold is refused at Save with an
// alert naming the field and the character, the page staying open and nothing written; the files
// of a later Save parse with a strict XML reader.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <string>
#include <vector>

#include "config/ConfigTexts.h"
#include "config/ScreenLayoutEditorPage.h"
#include "config/SourceListPage.h"
#include "display/DisplayTexts.h"
#include "display/MainDisplayPage.h"
#include "platform/testkit/StrictXml.h"
#include "platform/testkit/UiActions.h"
#include "tests/config/ConfigTestKit.h"
#include "tests/config/ScreenLayoutTestKit.h"

namespace {

struct Refused {
  std::string utf8;
  std::string code;
};
// Typed into a name between two letters.
const Refused kRefused[] = {{"\x01", "0001"}, {"\x1B", "001B"}, {"\xEF\xBF\xBE", "FFFE"}};

std::string Refusal(const std::string& field, const std::string& code) {
  return field + RefusedSaveText + RefusedCharacterPrefix + code + RefusedEndText;
}

class ScreenNameTest : public ScreenLayoutFixture {};

TEST_F(ScreenNameTest, ACharacterTheFileCannotHoldIsRefusedAndAFineNameSaves) {
  MainDisplayPage& page = Start(AppTestKit::ScreenXml("S0", "Day", "0"));
  const std::string file = File();
  page.EditScreen();
  ScreenLayoutEditorPage& editor = page.layoutEditorPage();
  for (const Refused& r : kRefused) {
    SCOPED_TRACE(r.code);
    UiActions::TypeText(editor.nameEntry(), "Ni" + r.utf8 + "ght");
    ASSERT_TRUE(UiActions::ClickToolbarItem(editor, SaveItemObjectName));
    ASSERT_EQ(platform_.dialogs.PendingCount(), 1);
    EXPECT_EQ(platform_.dialogs.Front().title, EntryRefusedTitle);
    EXPECT_EQ(platform_.dialogs.Front().message, Refusal(ScreenNameCaption, r.code));
    platform_.dialogs.Accept();
    EXPECT_EQ(platform_.navigation.TopPage(), &editor);
    EXPECT_EQ(File(), file);
  }
  UiActions::TypeText(editor.nameEntry(), "Night");
  ASSERT_TRUE(UiActions::ClickToolbarItem(editor, SaveItemObjectName));
  EXPECT_FALSE(platform_.dialogs.HasPending());
  EXPECT_EQ(ScreenNames(), std::vector<std::string>{"Night"});
  EXPECT_EQ(StrictXmlError(File()), "");
}

class ProfileNameTest : public ConfigPageTest {};

TEST_F(ProfileNameTest, ACharacterTheFilesCannotHoldIsRefusedAndAFineNameSaves) {
  StartWithSources(1);
  const std::string file = FileText();
  const std::string index = IndexText();
  for (const Refused& r : kRefused) {
    SCOPED_TRACE(r.code);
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

}  // namespace
