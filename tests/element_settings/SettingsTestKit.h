#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QWidget>

#include "KindTestKit.h"
#include "element_settings/DisplayElementSettingsPage.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/TestPlatform.h"

// The widget below root with this objectName (root included); throws when there is none, so a
// missing control fails the test at once.
template <class T>
T& Child(QWidget& root, const char* name) {
  if (auto* self = qobject_cast<T*>(&root); self && root.objectName() == name) return *self;
  if (T* found = root.findChild<T*>(name)) return *found;
  throw std::runtime_error(std::string("no control named ") + name);
}

// The entries below root that are shown and that `keep` accepts, in the order Qt lists them.
std::vector<QLineEdit*> ShownEntries(QWidget& root,
                                     const std::function<bool(const QLineEdit&)>& keep);

// One shown screen with one pane of the given element sections over a real profile file, the
// platform's test services, and the settings page pushed modally as the main page pushes it.
class SettingsTest : public QtTestBase {
 protected:
  SettingsTest() = default;
  ~SettingsTest() override;

  // A profile whose one screen has one pane of these element sections.
  void Prepare(const std::string& elements = DefaultElement());

  // A value tile on Channel1 of source 0, primary colours set.
  static std::string DefaultElement();
  // An element section with the common attributes and `extra` ones.
  static std::string Element(const std::string& tag, int kind, const std::string& channel,
                             const std::string& extra = "", int sourceId = 0);

  // Adds a list source (after Prepare, before Build) with these names and values.
  ListSource& AddSource(int id, std::vector<std::string> names, std::vector<double> values);
  // Builds and shows the screen at 400 x 200; the elements get their sizes.
  void Build();
  DisplayElement& At(int i = 0) const { return fixture->At(i); }
  template <class K>
  K& As(int i = 0) const {
    return fixture->As<K>(i);
  }
  // Pushes a new settings page for element i, as a double tap does.
  DisplayElementSettingsPage& Open(int i = 0);
  // The page on top of the navigation, as T (null when it is not one).
  template <class T>
  T* Top() const {
    return qobject_cast<T*>(platform.navigation.TopPage());
  }
  std::string SavedFile() const { return fixture->host.SavedFile(); }
  // The profile's document as text (in memory, not the file).
  std::string Document() const;
  // The attribute of element i's section as the profile file holds it ("" when it has none).
  std::string SavedAttribute(const char* name, int i = 0) const;

  TestPlatform platform;
  std::unique_ptr<KindFixture> fixture;
  std::vector<ListSource*> sources;
};
