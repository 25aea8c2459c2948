/*
 * Carries a settings test from a profile given as XML text to a page on screen and back to the
 * file it saves. Prepare creates the fixture that the later steps work on, so it comes first;
 * sources follow, then Build shows the screen and Open pushes a page for one of its elements.
 * Results can be read in two places: the document in memory and the saved file, which is parsed
 * afresh.
 */
#include "SettingsTestKit.h"

#include <sstream>

#include "link/Profile.h"

void SettingsTest::Prepare(const std::string& elements) {
  fixture = std::make_unique<KindFixture>(elements);
}

SettingsTest::~SettingsTest() {
  // Modal pages first: they hold guards on the screen, which goes next.
  while (platform.navigation.ModalCount() > 0) platform.navigation.PopModal();
  ProcessEvents();
  if (fixture) fixture->screen.reset();
}

std::string SettingsTest::DefaultElement() {
  return Element("ElementTag0", 0, "Channel1",
                 "fillColor=\"#FF102030\" textColor=\"#FFFFFFFF\" frameColor=\"#FF808080\"");
}

std::string SettingsTest::Element(const std::string& tag, int kind, const std::string& channel,
                                  const std::string& extra, int sourceId) {
  // The values are put in unescaped, so callers must pass text that is valid inside an attribute.
  return "<" + tag + " name=\"" + channel + "\" caption=\"" + channel + "\" kind=\"" +
         std::to_string(kind) + "\" decimals=\"1\" sourceId=\"" + std::to_string(sourceId) + "\" " +
         extra + "/>";
}

ListSource& SettingsTest::AddSource(int id, std::vector<std::string> names,
                                    std::vector<double> values) {
  ListSource& source = fixture->host.AddSource(id);
  std::vector<std::string> texts;
  // Has to run before values is moved from below; 15 becomes 15.000000.
  for (double value : values) texts.push_back(std::to_string(value));
  source.SetLists(std::move(names), std::move(values), std::move(texts));
  sources.push_back(&source);
  return source;
}

void SettingsTest::Build() {
  fixture->Build();
  fixture->screen->resize(400, 200);
  fixture->screen->show();
  ProcessEvents();
}

DisplayElementSettingsPage& SettingsTest::Open(int i) {
  auto page = std::make_unique<DisplayElementSettingsPage>(At(i), platform.Services());
  // Taken before the move, since page is null afterwards.
  DisplayElementSettingsPage& opened = *page;
  platform.navigation.PushModal(std::move(page));
  return opened;
}

std::string SettingsTest::Document() const {
  std::ostringstream text;
  fixture->host.profile().document().save(text);
  return text.str();
}

std::string SettingsTest::SavedAttribute(const char* name, int i) const {
  pugi::xml_document file;
  if (!file.load_string(SavedFile().c_str())) return {};
  const std::string tag = At(i).settings().name();
  const pugi::xml_node section =
      file.find_node([&tag](const pugi::xml_node& node) { return tag == node.name(); });
  // pugixml gives an empty attribute for a null node, so a section that was not found also yields
  // an empty string.
  return section.attribute(name).value();
}

std::vector<QLineEdit*> ShownEntries(QWidget& root,
                                     const std::function<bool(const QLineEdit&)>& keep) {
  std::vector<QLineEdit*> entries;
  for (QLineEdit* entry : root.findChildren<QLineEdit*>()) {
    // Visibility is judged relative to root, so root itself need not be on screen.
    if (entry->isVisibleTo(&root) && keep(*entry)) entries.push_back(entry);
  }
  return entries;
}
