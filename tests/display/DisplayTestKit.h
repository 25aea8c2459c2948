#pragma once

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "display/testkit/ScreenHostStandIn.h"
#include "link/ProfileManager.h"
#include "link/ProtocolSource.h"

class PaneContainer;

// The one QApplication of the test program (offscreen under CTest).
QApplication& TestApplication();

// The text of a fixture file beside the tests.
std::string ReadFixture(const std::string& name);

// A data source whose lists are set directly, so any shape of lists can reach the elements.
class ListSource : public ProtocolSource {
 public:
  ListSource(Profile* profile, int id);
  void SetLists(std::vector<std::string> names, std::vector<double> values,
                std::vector<std::string> texts);
  void SetValues(std::vector<double> values, std::vector<std::string> texts);

 private:
  std::vector<std::string> names_;
  std::vector<double> values_;
  std::vector<std::string> texts_;
};

// The shared page stand-in, with the test application made first and list sources at hand.
class FakeScreenHost : public ScreenHostStandIn {
 public:
  explicit FakeScreenHost(const std::string& screensXml = "");
  // A list source added to the profile.
  ListSource& AddSource(int id) { return AddSourceOf<ListSource>(id); }
};

// The element names of the children of a node, in document order.
std::vector<std::string> ChildNames(const pugi::xml_node& node);
