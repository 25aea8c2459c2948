/*
 * Writes screen sections as XML text and runs a main display page on a profile file that holds
 * them. A test passes the text from ScreenSection to Start, which must run before ScreenNames or
 * WorkingCopy, because both read the page that Start creates.
 */
#include "tests/config/ScreenLayoutTestKit.h"

#include <sstream>

#include "app/PageWiring.h"
#include "display/PaneContainer.h"

std::string ScreenSection(const std::string& tag, const std::string& name, const std::string& kind,
                          const std::vector<PaneFixture>& panes, const std::string& orientation) {
  std::ostringstream xml;
  xml << "<" << tag << " name=\"" << name << "\" kind=\"" << kind << "\"";
  if (!orientation.empty()) xml << " orientation=\"" << orientation << "\"";
  xml << ">";
  // Counts on across the panes while the element tags restart at 0 in each one: panes of one and
  // two elements hold Channel1, then Channel2 and Channel3, so no two elements of a section share
  // a name.
  int channel = 1;
  for (std::size_t p = 0; p < panes.size(); ++p) {
    xml << "<PaneTag" << p << " weight=\"" << panes[p].weight << "\">";
    for (std::size_t e = 0; e < panes[p].elementWeights.size(); ++e, ++channel) {
      xml << "<ElementTag" << e << " name=\"Channel" << channel << "\" caption=\"Caption" << channel
          << "\" kind=\"0\" decimals=\"1\" weight=\"" << panes[p].elementWeights[e]
          << "\" sourceId=\"0\" fillColor=\"#FFFFFFFF\" textColor=\"#FF000000\""
             " frameColor=\"#FF808080\" />";
    }
    xml << "</PaneTag" << p << ">";
  }
  xml << "</" << tag << ">";
  return xml.str();
}

MainDisplayPage& ScreenLayoutFixture::Start(const std::string& screensXml, int currentScreen) {
  AppTestKit::ProfileFixture fixture;
  fixture.port = AppTestKit::FreePortPair();
  fixture.currentScreen = currentScreen;
  fixture.screens = screensXml;
  // The file has to be written before the page is built, since the page is given just the folder.
  AppTestKit::WriteProfile(Folder(), fixture);
  page_ = std::make_unique<MainDisplayPage>(platform_.Services(), Folder(), PageWiring::Maker());
  platform_.navigation.SetRootPage(*page_);
  return *page_;
}

std::vector<std::string> ScreenLayoutFixture::ScreenNames() const {
  std::vector<std::string> names;
  for (const auto& screen : page_->screens()) names.push_back(screen->name());
  return names;
}

std::unique_ptr<PaneContainer> ScreenLayoutFixture::WorkingCopy(int screen, int kind) const {
  return page_->Screen(screen)->CopyAsKind(kind);
}
