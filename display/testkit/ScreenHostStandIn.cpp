/*
 * Writes a small profile file into a temporary folder, loads it through a ProfileManager and
 * builds screens and elements from it with the factories. BuildScreen reads the kind from a screen
 * section and passes it to CreatePaneContainer, which hands this object over as the page.
 * SavedFile reads the disk, so changes made only in memory do not show in it.
 */
#include "display/testkit/ScreenHostStandIn.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "display/DisplayAttributes.h"
#include "display/DisplayElement.h"
#include "display/DisplayElementFactory.h"
#include "display/PaneContainer.h"
#include "display/PaneContainerFactory.h"
#include "link/IntAttribute.h"
#include "link/LinkTexts.h"

ScreenHostStandIn::ScreenHostStandIn(const std::string& screensXml) {
  const std::string path = folder_.path().toStdString();
  {
    // The enclosing block closes the stream, so the whole file is on disk before the manager reads
    // it. `screensXml` goes in unescaped because it is markup itself.
    std::ofstream file(path + "/" + DefaultProfileFileName);
    file << "<?xml version=\"1.0\"?>\n<Config currentScreen=\"0\" autoStart=\"1\" locked=\"0\">"
         << "<Sources/><Screens>" << screensXml << "</Screens></Config>\n";
  }
  manager_ = std::make_unique<ProfileManager>(path, LinkServices{});
  profile_ = &manager_->Current();
  const std::string error = manager_->Select(*profile_);
  // A throw from here still destroys the finished members, the temporary folder among them.
  if (!error.empty()) throw std::runtime_error("profile did not load: " + error);
}

// Members go in reverse order of declaration: the manager goes before the folder its profile lives
// in.
ScreenHostStandIn::~ScreenHostStandIn() = default;

std::unique_ptr<DisplayElement> ScreenHostStandIn::CreateDisplayElement(int code,
                                                                        pugi::xml_node settings,
                                                                        PaneContainer& container) {
  return DisplayElementFactory::Create(code, settings, container);
}

std::unique_ptr<PaneContainer> ScreenHostStandIn::CreatePaneContainer(int kind,
                                                                      pugi::xml_node section) {
  return PaneContainerFactory::Create(kind, section, *this);
}

pugi::xml_node ScreenHostStandIn::Section(int i) const {
  return profile_->GetScreenSection(i);
}

std::unique_ptr<PaneContainer> ScreenHostStandIn::BuildScreen(int i) {
  const pugi::xml_node section = Section(i);
  return CreatePaneContainer(IntAttribute::Read(section, KindAttribute).Or(0), section);
}

std::string ScreenHostStandIn::SavedFile() const {
  std::ifstream file(profile_->filePath());
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}
