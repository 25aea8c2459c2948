#include "DisplayTestKit.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/setup/AccessibleFactory.h"

QApplication& TestApplication() {
  // Programs that also use the platform's test kit may have made the one application already.
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  static int argc = 1;
  static char name[] = "display_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = [] {
    auto* made = new QApplication(argc, argv);
    // Controls read by assistive tools as in the application (its launch installs the same).
    AccessibleFactory::Install();
    return made;
  }();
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

FakeScreenHost::FakeScreenHost(const std::string& screensXml)
    : ScreenHostStandIn((TestApplication(), screensXml)) {}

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
