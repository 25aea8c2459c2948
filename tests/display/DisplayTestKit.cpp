#include "DisplayTestKit.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "display/DisplayElement.h"
#include "display/DisplayElementFactory.h"
#include "display/PaneContainer.h"
#include "display/PaneContainerFactory.h"
#include "link/LinkTexts.h"
#include "link/SettingsText.h"

QApplication& TestApplication() {
  // Programs that also use the platform's test kit may have made the one application already.
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  static int argc = 1;
  static char name[] = "display_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::string(QUILLET_TEST_DATA_DIR) + "/fixtures/" + name);
  if (!file) throw std::runtime_error("missing fixture " + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

ListSource::ListSource(Profile* profile, int id) : ProtocolSource(profile, id, LinkServices{}) {
  SetName("Test" + std::to_string(id));
}

void ListSource::SetLists(std::vector<std::string> names, std::vector<double> values,
                          std::vector<std::string> texts) {
  names_ = std::move(names);
  values_ = std::move(values);
  texts_ = std::move(texts);
  ShareLists(names_, values_, texts_);
}

void ListSource::SetValues(std::vector<double> values, std::vector<std::string> texts) {
  values_ = std::move(values);
  texts_ = std::move(texts);
}

FakeScreenHost::FakeScreenHost(const std::string& screensXml) {
  TestApplication();
  const std::string path = folder_.path().toStdString();
  {
    std::ofstream file(path + "/" + DefaultProfileFileName);
    file << "<?xml version=\"1.0\"?>\n<Config currentScreen=\"0\" autoStart=\"1\" locked=\"0\">"
         << "<Sources/><Screens>" << screensXml << "</Screens></Config>\n";
  }
  manager_ = std::make_unique<ProfileManager>(path, LinkServices{});
  profile_ = &manager_->Current();
  const std::string error = manager_->Select(*profile_);
  if (!error.empty()) throw std::runtime_error("profile did not load: " + error);
}

FakeScreenHost::~FakeScreenHost() = default;

std::unique_ptr<DisplayElement> FakeScreenHost::CreateDisplayElement(int code,
                                                                     pugi::xml_node settings,
                                                                     PaneContainer& container) {
  return DisplayElementFactory::Create(code, settings, container);
}

std::unique_ptr<PaneContainer> FakeScreenHost::CreatePaneContainer(int kind,
                                                                   pugi::xml_node section) {
  return PaneContainerFactory::Create(kind, section, *this);
}

pugi::xml_node FakeScreenHost::Section(int i) const {
  return profile_->GetScreenSection(i);
}

std::unique_ptr<PaneContainer> FakeScreenHost::BuildScreen(int i) {
  const pugi::xml_node section = Section(i);
  return CreatePaneContainer(ParseDecimalInt(section.attribute("kind").value()).value_or(0),
                             section);
}

ListSource& FakeScreenHost::AddSource(int id) {
  auto source = std::make_unique<ListSource>(profile_, id);
  ListSource& added = *source;
  // The profile's list holds protocol sources; a list source is one.
  profile_->Sources().push_back(std::move(source));
  return added;
}

std::string FakeScreenHost::SavedFile() const {
  std::ifstream file(profile_->filePath());
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> ChildNames(const pugi::xml_node& node) {
  std::vector<std::string> names;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    names.emplace_back(child.name());
  }
  return names;
}

// Fontconfig keeps its caches until the process ends; that is not a leak of ours. Weak, so a
// program that also links the platform's test kit takes one of the two same definitions.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
