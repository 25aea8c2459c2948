/*
 * Keeps one profile as an XML document in memory beside its list of source objects, and moves both
 * to and from the profile's file. Load reads the file, converting the old single-source format on
 * the way, or puts a default in its place and returns a message. Screens are edited directly in
 * the document, while sources live as objects whose elements Save rebuilds before it writes. The
 * two section handles point into the document, so they are replaced together with it; Save and the
 * calls that edit screens throw until they are set.
 */
#include "link/Profile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <set>
#include <system_error>
#include <utility>

#include "link/AtomicFile.h"
#include "link/IntAttribute.h"
#include "link/LinkAttributes.h"
#include "link/LinkTexts.h"
#include "link/ProfileError.h"
#include "link/ProfileManager.h"
#include "link/SettingsText.h"
#include "link/SourceKind.h"
#include "link/XmlFile.h"
#include "link/XmlName.h"

namespace {

// The last child element with that tag: when a tag occurs twice, the last one counts.
pugi::xml_node LastChild(pugi::xml_node parent, const char* tag) {
  // Stays an empty handle when the tag does not occur.
  pugi::xml_node found;
  for (pugi::xml_node child = parent.child(tag); child; child = child.next_sibling(tag)) {
    found = child;
  }
  return found;
}

// A source's name becomes the tag of its element, so it must be a valid XML name. Anything else
// throws before a node is made.
void CheckSourceName(const std::string& name) {
  if (!IsValidXmlName(name)) throw ProfileError(InvalidSourceNameText + QuotedExcerpt(name));
}

void AppendSourceElementTo(pugi::xml_node sources, const DataSource& source) {
  CheckSourceName(source.Name());
  source.SaveToXml(sources.append_child(source.Name().c_str()));
}

}  // namespace

// Everything one read of the file yields, gathered apart from the profile so that a failure
// halfway leaves the profile's list and handles as they were. The section handles point into
// document. The sources are declared after it and are therefore destroyed before it when a read is
// abandoned.
struct Profile::LoadedContent {
  std::unique_ptr<pugi::xml_document> document;
  pugi::xml_node sourcesSection;
  pugi::xml_node screensSection;
  SourceList sources;
  int currentScreen = 0;
  bool autoStart = false;
  bool locked = false;
  // The old format was converted, so Load has to write the file anew.
  bool migrated = false;
  // Screens was missing: the profile fills it with the default screen once it holds the document.
  bool screensAdded = false;
};

// Takes name, path and id from the index entry but reads no profile file: the document stays empty
// and the profile counts as not loaded until Load or CreateCopy fills it.
Profile::Profile(pugi::xml_node indexEntry, ProfileManager& manager)
    : name_(indexEntry.attribute(LinkAttribute::Name).value()),
      filePath_(manager.ProfileFilePath(indexEntry)),
      indexEntry_(indexEntry),
      document_(std::make_unique<pugi::xml_document>()),
      manager_(&manager),
      id_(ProfileManager::EntryId(indexEntry)),
      recording_(manager.dataFolder() /
                     (RecordingFilePrefix + std::to_string(id_) + RecordingFileExtension),
                 id_ == 0) {}

Profile::~Profile() {
  // The sources stop their runs before the document they were read from goes.
  sources_.clear();
}

LinkServices Profile::Services() const {
  return manager_->services();
}

// ---- Loading ----

std::string Profile::Load() {
  recording_.Close();
  loadError_.clear();
  std::error_code error;
  // symlink_status looks at the entry itself, so a link whose target is gone does not count as a
  // missing file; it goes on to ReadFile and its failure handling.
  std::filesystem::file_status status = std::filesystem::symlink_status(filePath_, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    // Silent only for the file of a new index, which nothing has written yet.
    if (fileExpected_) {
      loadError_ =
          ProfileFileMissingText + filePath_.filename().string() + ". " + DefaultInItsPlaceText;
    }
    // Set before the default is written, so a later load reports an absent file even when this
    // write failed.
    fileExpected_ = true;
    try {
      CreateDefault();
    } catch (const std::exception& e) {
      if (!loadError_.empty()) loadError_ += " ";
      loadError_ += DefaultNotWrittenText + std::string(e.what());
    }
    return loadError_;
  }

  LoadedContent content;
  try {
    content = ReadFile();
  } catch (const std::exception& e) {
    FallBackToDefault(e.what());
    return loadError_;
  }
  // Moving the pointer leaves the document at its address, so the section handles taken during the
  // read stay valid.
  document_ = std::move(content.document);
  sourcesSection_ = content.sourcesSection;
  screensSection_ = content.screensSection;
  sources_.clear();
  for (auto& source : content.sources) sources_.push_back(std::move(source));
  currentScreen_ = content.currentScreen;
  autoStart_ = content.autoStart;
  locked_ = content.locked;
  // Ids reserved for sources that were never stored no longer count; numbering goes on from the
  // loaded list.
  reservedSourceId_ = 0;
  keepUnreadableFile_ = false;
  // AddDefaultScreen appends through screensSection_, so it can run only after the handles are
  // set. A converted file always has its Screens section, so this screen stays in memory until the
  // next write.
  if (content.screensAdded) AddDefaultScreen();

  if (content.migrated) {
    // The migrated profile stays in memory even when it cannot be written; the old file is then
    // still there, untouched, for the next start.
    try {
      Save();
    } catch (const std::exception& e) {
      loadError_ = e.what();
    }
  }
  return loadError_;
}

Profile::LoadedContent Profile::ReadFile() {
  LoadedContent content;
  content.document = ReadXmlFile(filePath_, MaxFileSize);
  pugi::xml_node root = content.document->document_element();
  content.currentScreen = ReadIntSetting(root, LinkAttribute::CurrentScreen, currentScreen_);
  content.autoStart = ReadFlagSetting(root, LinkAttribute::AutoStart);
  content.locked = ReadFlagSetting(root, LinkAttribute::Locked);

  // Text in listenPort marks the old format. The conversion removes the attribute, so a file
  // written afterwards is not converted again.
  if (*root.attribute(LinkAttribute::ListenPort).value() != '\0') {
    MigrateLegacy(root);
    content.migrated = true;
  }

  // Looked up only after the conversion, which adds both sections itself.
  content.sourcesSection = LastChild(root, SourcesTag);
  content.screensSection = LastChild(root, ScreensTag);
  if (!content.sourcesSection) content.sourcesSection = root.append_child(SourcesTag);

  for (pugi::xml_node element : content.sourcesSection.children()) {
    if (element.type() != pugi::node_element) continue;
    // Only the protocol kind exists; elements of other kinds are dropped at the next save.
    int type = IntAttribute::Read(element, LinkAttribute::SourceType).Or(ProtocolKind);
    // A missing or unreadable type has become ProtocolKind above, so only an explicit other number
    // is skipped.
    if (type != ProtocolKind) continue;
    content.sources.push_back(std::make_unique<ProtocolSource>(this, element, Services()));
  }

  if (!content.screensSection) {
    content.screensSection = root.append_child(ScreensTag);
    content.screensAdded = true;
  }
  return content;
}

// Rebuilds an old document in place: the root's element children become screens under a new
// Screens element, and its port and device id become one source with id 0. The old attributes are
// removed last, because the source is built from them.
void Profile::MigrateLegacy(pugi::xml_node root) {
  pugi::xml_node screens = root.append_child(ScreensTag);

  // Collected before anything is removed, since taking children away while walking the root's list
  // would break the walk. The new Screens element is itself a child of the root and must be left
  // out.
  std::vector<pugi::xml_node> oldScreens;
  for (pugi::xml_node child : root.children()) {
    if (child.type() == pugi::node_element && child != screens) oldScreens.push_back(child);
  }
  // Taken from the last to the first, so the old last screen becomes the first.
  for (auto it = oldScreens.rbegin(); it != oldScreens.rend(); ++it) {
    pugi::xml_node old = *it;
    // Old files allowed any screen name; as a tag it must be an XML name.
    std::string tag = MakeValidXmlName(old.attribute(LinkAttribute::Name).value(), ScreenTag);
    pugi::xml_node screen = screens.append_child(tag.c_str());
    if (pugi::xml_attribute kind = old.attribute(LinkAttribute::Kind)) {
      screen.append_attribute(LinkAttribute::Kind) = kind.value();
    }
    for (pugi::xml_node pane : old.children()) {
      if (pane.type() == pugi::node_element) CloneElement(pane, screen);
    }
    root.remove_child(old);
  }

  // A port text that is no integer, such as "abc", gives DefaultSourcePort, 50005, instead of
  // failing the load.
  int port = IntAttribute::Read(root, LinkAttribute::ListenPort).Or(DefaultSourcePort);
  // This source lives only to write its element; ReadFile builds the lasting one from that element
  // afterwards.
  ProtocolSource source(this, 0, Services());
  source.SetName(DefaultSourceName);
  source.SetPort(port);
  source.SetDeviceId(root.attribute(LinkAttribute::DeviceId).value());
  source.SetSourceType(ProtocolKind);
  AppendSourceElementTo(root.append_child(SourcesTag), source);

  root.remove_attribute(LinkAttribute::ListenPort);
  root.remove_attribute(LinkAttribute::DeviceId);
  root.remove_attribute(LinkAttribute::LegacyOption);
}

// Has two outcomes: with the bad file set aside, the default is written under its name; otherwise
// the default stays in memory and saving is blocked. Failures to move or write are added to the
// message instead of being thrown, so Load can still return it.
void Profile::FallBackToDefault(const std::string& reason) {
  std::string message = ProfileUnreadableText + reason;
  bool setAside = false;
  try {
    std::filesystem::path backup = SetAsideUnreadable(filePath_);
    message += std::string(" ") + UnreadableKeptText + backup.filename().string() + ".";
    setAside = true;
  } catch (const std::exception& e) {
    message += std::string(" ") + UnreadableNotMovedText + e.what();
  }
  if (setAside) {
    try {
      CreateDefault();
    } catch (const std::exception& e) {
      message += std::string(" ") + DefaultNotWrittenText + e.what();
    }
  } else {
    // The unreadable file stays where it is: the default lives in memory only.
    CreateDefaultContent();
    // Must follow CreateDefaultContent, which clears the flag. From here on WriteDocument throws,
    // so a changed setting cannot overwrite the file.
    keepUnreadableFile_ = true;
    message += std::string(" ") + UnreadableNotSavedText;
  }
  loadError_ = message;
}

// ---- Default, save, copy, delete ----

void Profile::CreateDefault() {
  CreateDefaultContent();
  WriteDocument();
}

// Replaces sources, settings and document with the default but writes nothing, so
// FallBackToDefault can use it while the file has to stay.
void Profile::CreateDefaultContent() {
  keepUnreadableFile_ = false;
  locked_ = false;
  currentScreen_ = 0;
  autoStart_ = false;
  auto document = NewXmlDocument();
  pugi::xml_node root = document->append_child(ConfigTag);
  root.append_attribute(LinkAttribute::AutoStart) = "0";
  root.append_attribute(LinkAttribute::Locked) = "0";

  sources_.clear();
  reservedSourceId_ = 0;
  auto source = std::make_unique<ProtocolSource>(this, 0, Services());
  source->SetName(DefaultSourceName);
  source->SetPort(DefaultSourcePort);
  source->SetDeviceId(DefaultDeviceId);
  source->SetSourceType(ProtocolKind);

  pugi::xml_node sources = root.append_child(SourcesTag);
  // The element is written before the source moves into the list, since the local pointer is empty
  // after that.
  AppendSourceElementTo(sources, *source);
  sources_.push_back(std::move(source));
  pugi::xml_node screens = root.append_child(ScreensTag);

  document_ = std::move(document);
  sourcesSection_ = sources;
  screensSection_ = screens;
  AddDefaultScreen();
}

// Source objects may have changed since their elements were written, so the elements are rebuilt
// first. The flag is checked before that, so a refused save leaves the document alone.
void Profile::Save() {
  CheckLoaded();
  if (keepUnreadableFile_) throw ProfileError(UnreadableNotSavedText);
  RewriteSourceElements();
  WriteDocument();
}

// Fills this profile with the content of source and writes it to this profile's own file; name,
// path and id stay. Source elements come from the live objects, so their unsaved changes are
// copied too, while screens come from the source's document.
void Profile::CreateCopy(const Profile& source, bool autoStart) {
  // The new document is filled from the source first, so that a profile may even be copied onto
  // itself and an invalid source name changes nothing.
  auto document = NewXmlDocument();
  pugi::xml_node root = document->append_child(ConfigTag);
  root.append_attribute(LinkAttribute::CurrentScreen) = std::to_string(currentScreen_).c_str();
  root.append_attribute(LinkAttribute::AutoStart) = FlagText(autoStart);
  root.append_attribute(LinkAttribute::Locked) = "0";

  // Each source is copied whole, id included, so that every display element of the copied
  // screens finds the same source as in the original, with its device id, retry limit and
  // enabled flag.
  pugi::xml_node sources = root.append_child(SourcesTag);
  for (const auto& s : source.Sources()) AppendSourceElementTo(sources, *s);
  pugi::xml_node screens = root.append_child(ScreensTag);
  // A source profile that is not loaded has no section; the copy then gets an empty Screens
  // element and no default screen.
  if (source.screensSection_) {
    for (pugi::xml_node screen : source.screensSection_.children()) {
      if (screen.type() == pugi::node_element) CloneElement(screen, screens);
    }
  }

  autoStart_ = autoStart;
  locked_ = false;
  sources_.clear();
  reservedSourceId_ = 0;
  // Built from the new elements rather than shared, so the copied sources have this profile as
  // their owner.
  for (pugi::xml_node element : sources.children()) {
    sources_.push_back(std::make_unique<ProtocolSource>(this, element, Services()));
  }
  document_ = std::move(document);
  sourcesSection_ = sources;
  screensSection_ = screens;
  keepUnreadableFile_ = false;
  // Memory already holds the copy by now, so the profile keeps it even when writing throws.
  WriteDocument();
}

// Removes the file and hands back the index entry, which is not taken out of the index here. The
// content in memory is untouched.
pugi::xml_node Profile::DeleteFile() {
  recording_.Close();
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::symlink_status(filePath_, error);
  // Only the file itself (or a link, never its target): the path is a plain name in the data
  // folder, so nothing outside it can go.
  if (status.type() == std::filesystem::file_type::regular ||
      status.type() == std::filesystem::file_type::symlink) {
    // The overload with an error code does not throw, so the entry is returned even when the file
    // stays.
    std::filesystem::remove(filePath_, error);
  }
  return indexEntry_;
}

// Every write of the profile file passes here. The setters and AddScreenSection come directly,
// without Save, hence the second check of the flag. The document is written as it stands, without
// renewing the source elements.
void Profile::WriteDocument() const {
  CheckLoaded();
  if (keepUnreadableFile_) throw ProfileError(UnreadableNotSavedText);
  WriteXmlFile(*document_, filePath_);
}

void Profile::CheckLoaded() const {
  if (!sourcesSection_ || !screensSection_) throw ProfileError(ProfileNotLoadedText);
}

// ---- Sources ----

std::unique_ptr<ProtocolSource> Profile::AddSource(int type, int port, std::string name) {
  // Other kinds give null before an id is used up.
  if (type != ProtocolKind) return nullptr;
  auto source = std::make_unique<ProtocolSource>(this, AllocateSourceId(), Services());
  source->SetName(std::move(name));
  source->SetPort(port);
  source->SetDeviceId(DefaultDeviceId);
  source->SetSourceType(ProtocolKind);
  // The caller owns the source: it is in neither the list nor the document yet, and only its id is
  // reserved.
  return source;
}

// One above the highest id in the list, so ids 0 and 3 give 4 and the gap is left alone.
int Profile::NextSourceId() const {
  if (sources_.empty()) return 0;
  // Starting at INT_MIN lets negative ids count: a single source with id -5 gives -4.
  int highest = INT_MIN;
  for (const auto& source : sources_) highest = std::max(highest, source->Id());
  if (highest < INT_MAX) return highest + 1;
  // Only a hand-edited file gets here: take the lowest free id instead of overflowing.
  std::set<int> used;
  for (const auto& source : sources_) used.insert(source->Id());
  // With ids 0, 1 and INT_MAX the search stops at 2.
  int id = 0;
  while (used.count(id) != 0) ++id;
  return id;
}

// Keeps ids apart between sources that were made but not stored yet. With 0 and 3 stored, the
// first call gives 4 and reserves 5; a second call, made while the first source is still outside
// the list, compares 4 with 5 and gives 5.
int Profile::AllocateSourceId() {
  int id = std::max(NextSourceId(), reservedSourceId_);
  // The reserved number may already belong to a stored source; then the list alone decides.
  if (FindSource(id) != nullptr) id = NextSourceId();
  // Stays at INT_MAX instead of overflowing.
  reservedSourceId_ = id < INT_MAX ? id + 1 : id;
  return id;
}

// Changes only the document: the list of sources stays as it is and nothing is written.
void Profile::AppendSourceElement(const DataSource& source) {
  CheckLoaded();
  AppendSourceElementTo(sourcesSection_, source);
}

void Profile::RewriteSourceElements() {
  CheckLoaded();
  // Checked before anything changes, so an invalid name leaves the document as it was.
  for (const auto& source : sources_) CheckSourceName(source->Name());
  // Only the elements go: comments of a hand-edited file stay.
  for (pugi::xml_node child = sourcesSection_.last_child(); child;) {
    // Fetched first, because a removed node can no longer lead to its neighbour.
    pugi::xml_node previous = child.previous_sibling();
    if (child.type() == pugi::node_element) sourcesSection_.remove_child(child);
    child = previous;
  }
  // The elements end up in list order, which lets RemoveSource find an element by position.
  for (const auto& source : sources_) AppendSourceElementTo(sourcesSection_, *source);
}

// Takes the source out of the list and its element out of the document, without saving. Ownership
// passes to the caller, so the object outlives the removal; null means it was not in the list.
// Matching is by address, so another source with the same id is not taken.
std::unique_ptr<ProtocolSource> Profile::RemoveSource(const DataSource& source) {
  auto it = std::find_if(sources_.begin(), sources_.end(),
                         [&](const auto& s) { return s.get() == &source; });
  if (it == sources_.end()) return nullptr;
  std::size_t position = static_cast<std::size_t>(it - sources_.begin());
  // Moved out first, because erasing the slot would otherwise destroy the source.
  std::unique_ptr<ProtocolSource> removed = std::move(*it);
  sources_.erase(it);
  std::size_t index = 0;
  for (pugi::xml_node child : sourcesSection_.children()) {
    if (child.type() != pugi::node_element) continue;
    if (index++ == position) {
      sourcesSection_.remove_child(child);
      break;
    }
  }
  return removed;
}

// The first match wins when a hand-edited file holds an id twice. The pointer does not own the
// source and is good only while that stays alive.
ProtocolSource* Profile::FindSource(int id) const {
  for (const auto& source : sources_) {
    if (source->Id() == id) return source.get();
  }
  return nullptr;
}

// ---- Screen sections ----

pugi::xml_node Profile::AddScreenSection(const std::string& tag) {
  CheckLoaded();
  if (!IsValidXmlName(tag)) throw ProfileError(InvalidScreenTagText + QuotedExcerpt(tag));
  pugi::xml_node section = screensSection_.append_child(tag.c_str());
  section.append_attribute(LinkAttribute::Kind) = "0";
  // A failed write takes the new section out again, so the document does not keep a screen whose
  // addition was reported as failed.
  try {
    WriteDocument();
  } catch (...) {
    screensSection_.remove_child(section);
    throw;
  }
  return section;
}

void Profile::RemoveScreenSection(pugi::xml_node section) {
  CheckLoaded();
  // The parent check keeps a handle to a pane, or to a node of another document, from removing
  // anything; the save follows either way.
  if (section && section.parent() == screensSection_) screensSection_.remove_child(section);
  Save();
}

pugi::xml_node Profile::AppendScreenSection(pugi::xml_node section) {
  CheckLoaded();
  pugi::xml_node placed;
  // append_move works only within one document, where it puts the section last. A section from
  // another document is copied instead, and the original stays where it is.
  if (section && section.root() == document_->root()) {
    placed = screensSection_.append_move(section);
  } else if (section) {
    placed = CloneElement(section, screensSection_);
  }
  Save();
  // For a section from another document this is the copy, not the handle passed in; it is empty
  // when that handle was empty.
  return placed;
}

// Returns handles in document order. They point into the document and turn stale once a load or
// copy replaces it.
std::vector<pugi::xml_node> Profile::ScreenSections() const {
  std::vector<pugi::xml_node> sections;
  if (!screensSection_) return sections;
  for (pugi::xml_node child : screensSection_.children()) {
    if (child.type() == pugi::node_element) sections.push_back(child);
  }
  return sections;
}

// Counts elements only: with a comment before screens A and B, i = 1 passes the comment, drops to
// 0 at A and returns B. A negative or too large i gives an empty handle.
pugi::xml_node Profile::GetScreenSection(int i) const {
  if (!screensSection_ || i < 0) return {};
  for (pugi::xml_node child : screensSection_.children()) {
    if (child.type() != pugi::node_element) continue;
    if (i-- == 0) return child;
  }
  return {};
}

// Uses the same element test as GetScreenSection, so the indexes from 0 to the count minus 1 find
// a screen.
int Profile::ScreenCount() const {
  int count = 0;
  if (!screensSection_) return 0;
  for (pugi::xml_node child : screensSection_.children()) {
    if (child.type() == pugi::node_element) ++count;
  }
  return count;
}

// Appends the default screen to the current section, in memory only. Element tags start again in
// the second pane, but channel runs on: pane 1, element 0 has channel 2 and so gets "Channel3"
// with one decimal.
void Profile::AddDefaultScreen() {
  CheckLoaded();
  static constexpr const char* kDecimals[4] = {"1", "0", "1", "0"};
  pugi::xml_node screen = screensSection_.append_child(ScreenTag);
  screen.append_attribute(LinkAttribute::Kind) = "0";
  screen.append_attribute(LinkAttribute::Name) = DefaultScreenName;
  int channel = 0;
  for (int p = 0; p < 2; ++p) {
    pugi::xml_node pane = screen.append_child((PaneTag + std::to_string(p)).c_str());
    pane.append_attribute(LinkAttribute::Weight) = "1";
    for (int e = 0; e < 2; ++e, ++channel) {
      pugi::xml_node element = pane.append_child((ElementTag + std::to_string(e)).c_str());
      element.append_attribute(LinkAttribute::Name) = DefaultChannelNames[channel];
      element.append_attribute(LinkAttribute::Caption) = DefaultChannelNames[channel];
      element.append_attribute(LinkAttribute::Kind) = "0";
      element.append_attribute(LinkAttribute::Decimals) = kDecimals[channel];
      element.append_attribute(LinkAttribute::Weight) = "1";
      element.append_attribute(LinkAttribute::FillColor) = DefaultFillColorText;
      element.append_attribute(LinkAttribute::TextColor) = DefaultTextColorText;
      element.append_attribute(LinkAttribute::FrameColor) = DefaultFrameColorText;
    }
  }
}

// Copies an element with its attributes, nested elements and comments to the end of parent; text
// nodes are left out. The nodes are created anew, so element may belong to another document.
pugi::xml_node Profile::CloneElement(const pugi::xml_node& element, pugi::xml_node parent) {
  // Iterative, so that no nesting depth of a hand-made file can exhaust the stack.
  auto copyOne = [](const pugi::xml_node& from, pugi::xml_node into) {
    pugi::xml_node copy = into.append_child(from.name());
    for (pugi::xml_attribute attribute : from.attributes()) {
      copy.append_attribute(attribute.name()) = attribute.value();
    }
    return copy;
  };
  pugi::xml_node top = copyOne(element, parent);
  std::vector<std::pair<pugi::xml_node, pugi::xml_node>> pending{{element, top}};
  while (!pending.empty()) {
    // Copied out by value, since pop_back destroys the pair.
    auto [from, into] = pending.back();
    pending.pop_back();
    for (pugi::xml_node child : from.children()) {
      if (child.type() == pugi::node_element) {
        // The child's copy is appended at once and only its own children wait, so siblings keep
        // their order although the stack takes the last one first.
        pending.emplace_back(child, copyOne(child, into));
      } else if (child.type() == pugi::node_comment) {
        into.append_copy(child);
      }
    }
  }
  return top;
}

// ---- Settings that save at once ----

void Profile::SetCurrentScreen(int screen) {
  CheckLoaded();
  // An unchanged value costs no write. The number is not compared with ScreenCount here.
  if (screen == currentScreen_) return;
  currentScreen_ = screen;
  WriteSetting(document_->document_element(), LinkAttribute::CurrentScreen, screen);
  WriteDocument();
}

void Profile::SetAutoStart(bool autoStart) {
  CheckLoaded();
  if (autoStart == autoStart_) return;
  autoStart_ = autoStart;
  // Only this attribute changes before the write, so edits to source objects still wait for Save.
  WriteSetting(document_->document_element(), LinkAttribute::AutoStart, FlagText(autoStart));
  WriteDocument();
}

// The lock is only recorded: saving and the screen edits above do not look at it.
void Profile::SetLocked(bool locked) {
  CheckLoaded();
  if (locked == locked_) return;
  locked_ = locked;
  WriteSetting(document_->document_element(), LinkAttribute::Locked, FlagText(locked));
  WriteDocument();
}

// The name was read from the index entry, not from the profile file, so renaming goes to the
// manager and leaves the document alone here.
void Profile::SetName(const std::string& name) {
  manager_->Rename(*this, name);
}
