/*
 * Keeps a list of profiles in step with an index document in memory, and writes that document to
 * disk as the list changes. Construction reads the index or builds a one-entry replacement, so the
 * other methods can count on at least one profile and a current one. A profile holds the node of
 * its entry, so it has to be destroyed before that node is removed or the document replaced. When
 * an index write fails, adding and renaming undo their changes in memory, Remove has touched only
 * a copy, and Select keeps its choice and reports the failure.
 */
#include "link/ProfileManager.h"

#include <algorithm>
#include <climits>
#include <set>
#include <utility>

#include "link/AtomicFile.h"
#include "link/IntAttribute.h"
#include "link/LinkAttributes.h"
#include "link/LinkTexts.h"
#include "link/ProfileError.h"
#include "link/ProfileName.h"
#include "link/SettingsText.h"
#include "link/XmlFile.h"

namespace {

// The longest `file` value used as it stands: its unreadable backup (the name, the suffix and up
// to four digits) must still be a name the file system takes.
constexpr std::size_t kMaxFileNameLength = 255 - (sizeof UnreadableFileSuffix - 1) - 4;

// A name that stays in the data folder (no separator, no "..", not empty), is neither the index
// nor a temporary file that the next start removes, and that can be saved and set aside.
bool IsUsableFileName(std::string_view file) {
  // Two dots are refused anywhere in the name, so "a..b.xml" is unusable too. Both kinds of slash
  // are refused on every platform.
  return !file.empty() && file != "." && file.find("..") == std::string_view::npos &&
         file.find('/') == std::string_view::npos && file.find('\\') == std::string_view::npos &&
         file != ProfileIndexFileName && file.size() <= kMaxFileNameLength &&
         !IsTemporaryFileName(file);
}

}  // namespace

// indexPath_ is built from the member dataFolder_, which is declared before it and so already
// holds the moved path.
ProfileManager::ProfileManager(std::filesystem::path dataFolder, LinkServices services)
    : dataFolder_(std::move(dataFolder)),
      indexPath_(dataFolder_ / ProfileIndexFileName),
      services_(services) {
  // The error is dropped here: without a folder the write of the new index fails, and that message
  // ends up in loadError_.
  std::error_code error;
  std::filesystem::create_directories(dataFolder_, error);
  RemoveStaleTemporaryFiles(dataFolder_);
  ReadIndex();
}

// The profiles go first, while the index document whose nodes they hold is still alive.
ProfileManager::~ProfileManager() {
  current_ = nullptr;
  profiles_.clear();
}

// Entries without a readable id all count as 0, so an id need not be unique in an index edited by
// hand.
int ProfileManager::EntryId(const pugi::xml_node& entry) {
  return IntAttribute::Read(entry, LinkAttribute::ProfileId).Or(0);
}

std::string ProfileManager::StandardFileName(int id) {
  return ProfileFilePrefix + std::to_string(id) + ProfileFileExtension;
}

std::filesystem::path ProfileManager::ProfileFilePath(const pugi::xml_node& entry) const {
  std::string_view file = entry.attribute(LinkAttribute::File).value();
  if (IsUsableFileName(file)) return dataFolder_ / file;
  return dataFolder_ / StandardFileName(EntryId(entry));
}

void ProfileManager::ReadIndex() {
  std::error_code error;
  // symlink_status does not follow links, so a link to a missing target counts as existing. A
  // status that cannot be read is not not_found either; the read is then tried and its failure
  // reported, instead of the index being taken for missing.
  std::filesystem::file_status status = std::filesystem::symlink_status(indexPath_, error);
  bool exists = status.type() != std::filesystem::file_type::not_found;
  bool mayWrite = true;
  if (exists) {
    std::string problem;
    try {
      document_ = ReadXmlFile(indexPath_, Profile::MaxFileSize);
      pugi::xml_node root = document_->document_element();
      std::string_view currentName = root.attribute(LinkAttribute::CurrentProfile).value();
      // This has to come before the profiles are made, since their constructor takes the file from
      // the entry. It changes only File attributes, so currentName still points at valid text.
      GiveEveryEntryItsOwnFile(root);
      for (pugi::xml_node entry : root.children()) {
        if (entry.type() != pugi::node_element) continue;
        profiles_.push_back(std::make_unique<Profile>(entry, *this));
        // With several of that name, the last one wins.
        if (profiles_.back()->Name() == currentName) current_ = profiles_.back().get();
      }
      if (profiles_.empty()) problem = IndexWithoutProfilesText;
    } catch (const std::exception& e) {
      problem = e.what();
    }
    if (problem.empty()) {
      // No entry carries the recorded name, or none was recorded: the first profile becomes
      // current.
      if (current_ == nullptr) current_ = profiles_.front().get();
      return;
    }
    // A failure halfway may leave some profiles in the list. They hold nodes of the document that
    // BuildNewIndex replaces, so they are dropped first.
    current_ = nullptr;
    profiles_.clear();
    loadError_ = ProfileIndexUnreadableText + problem;
    try {
      std::filesystem::path backup = SetAsideUnreadable(indexPath_);
      loadError_ += std::string(" ") + UnreadableKeptText + backup.filename().string() + ".";
    } catch (const std::exception& e) {
      loadError_ += std::string(" ") + UnreadableNotMovedText + e.what() + " " + IndexNotSavedText;
      // The unreadable index is still in its place, and writing the new one would destroy it.
      mayWrite = false;
    }
  }
  BuildNewIndex();
  if (!mayWrite) {
    // The new index is used in memory only; from here on WriteIndex and Remove refuse to write.
    keepUnreadableIndex_ = true;
    return;
  }
  try {
    WriteIndex();
  } catch (const std::exception& e) {
    if (!loadError_.empty()) loadError_ += " ";
    loadError_ += DefaultNotWrittenText + std::string(e.what());
  }
}

void ProfileManager::GiveEveryEntryItsOwnFile(pugi::xml_node root) {
  // A usable name belongs to the first entry that names it; every other entry gets the standard
  // name of its id, or, when that is taken as well, the first free standard name.
  std::set<std::string, std::less<>> taken;
  std::vector<pugi::xml_node> withoutFile;
  for (pugi::xml_node entry : root.children()) {
    if (entry.type() != pugi::node_element) continue;
    std::string_view file = entry.attribute(LinkAttribute::File).value();
    if (!IsUsableFileName(file) || !taken.emplace(file).second) withoutFile.push_back(entry);
  }
  // A second pass, so that a usable name in a later entry wins over a standard name given to an
  // earlier one. Example: three entries name "a.xml", "a.xml" and nothing, the last two with id 2.
  // The second gets the standard name of 2; the third finds it taken and gets that of 0. The new
  // names reach the disk with the next index write.
  for (pugi::xml_node entry : withoutFile) {
    std::string file = StandardFileName(EntryId(entry));
    for (int k = 0; taken.count(file) != 0; ++k) file = StandardFileName(k);
    taken.insert(file);
    WriteSetting(entry, LinkAttribute::File, file);
  }
}

void ProfileManager::BuildNewIndex() {
  document_ = NewXmlDocument();
  pugi::xml_node root = document_->append_child(ConfigTag);
  root.append_attribute(LinkAttribute::CurrentProfile) = DefaultProfileName;
  pugi::xml_node entry = root.append_child(ProfileEntryTag);
  entry.append_attribute(LinkAttribute::Name) = DefaultProfileName;
  entry.append_attribute(LinkAttribute::File) = DefaultProfileFileName;
  entry.append_attribute(LinkAttribute::ProfileId) = "0";
  profiles_.clear();
  profiles_.push_back(std::make_unique<Profile>(entry, *this));
  current_ = profiles_.front().get();
  // The missing file of a brand-new profile is expected, so its first load does not report it.
  current_->fileExpected_ = false;
}

void ProfileManager::WriteIndex() const {
  if (keepUnreadableIndex_) throw ProfileError(IndexNotSavedText);
  WriteXmlFile(*document_, indexPath_);
}

// A failed load still makes the profile current, because Load leaves it with a usable document. A
// failed index write does not undo the choice either; its message is added to that of the load.
std::string ProfileManager::Select(Profile& profile) {
  bool listed = std::any_of(profiles_.begin(), profiles_.end(),
                            [&](const auto& p) { return p.get() == &profile; });
  if (!listed) return ProfileNotListedText;
  std::string message = profile.Load();
  current_ = &profile;
  WriteSetting(document_->document_element(), LinkAttribute::CurrentProfile, profile.Name());
  try {
    WriteIndex();
  } catch (const std::exception& e) {
    if (!message.empty()) message += " ";
    message += e.what();
  }
  return message;
}

// An id counts as used when a profile has it or when a profile's file bears its standard name;
// otherwise the new profile would write over that file. Needs a non-empty list. Example: ids 0, 4,
// 3 try 4, find it used, and go on from the highest to 5.
int ProfileManager::NewProfileId() const {
  auto used = [&](int id) {
    std::filesystem::path file = dataFolder_ / StandardFileName(id);
    return std::any_of(profiles_.begin(), profiles_.end(),
                       [&](const auto& p) { return p->Id() == id || p->filePath() == file; });
  };
  int last = profiles_.back()->Id();
  if (last < INT_MAX && !used(last + 1)) return last + 1;
  // Only a hand-edited index gets here: ids out of order or files shared. Go past the highest id.
  int highest = last;
  for (const auto& p : profiles_) highest = std::max(highest, p->Id());
  // The bound is tested before the increment, so id never overflows; with INT_MAX as the highest
  // id the loop does not run and the exception follows.
  for (int id = highest; id < INT_MAX;) {
    ++id;
    if (!used(id)) return id;
  }
  throw ProfileError(NoFreeProfileIdText);
}

// `fill` gives the new profile its content and writes its file. Exceptions derived from
// std::exception end here as a null result with `error` set.
template <typename Fill>
Profile* ProfileManager::AddProfile(const std::string& name, std::string& error, Fill fill) {
  error.clear();
  pugi::xml_node root = document_->document_element();
  pugi::xml_node entry;
  Profile* profile = nullptr;
  try {
    int id = NewProfileId();
    entry = root.append_child(ProfileEntryTag);
    entry.append_attribute(LinkAttribute::Name) = name.c_str();
    entry.append_attribute(LinkAttribute::File) = StandardFileName(id).c_str();
    entry.append_attribute(LinkAttribute::ProfileId) = std::to_string(id).c_str();
    profiles_.push_back(std::make_unique<Profile>(entry, *this));
    profile = profiles_.back().get();
    // The file is written before the index names it: a run cut short between the two leaves a
    // file that no entry names (the next new profile of that id writes over it), never an entry
    // without its file.
    fill(*profile);
    try {
      WriteIndex();
    } catch (...) {
      // No entry on disk names the file just written, so it is deleted before the outer handler
      // takes back the rest.
      profile->DeleteFile();
      throw;
    }
    return profile;
  } catch (const std::exception& e) {
    error = e.what();
    // The new profile is the last in the list, and it goes before the node it holds. `profile` is
    // still null when the failure came before it was added.
    if (profile != nullptr) profiles_.pop_back();
    if (entry) root.remove_child(entry);
    return nullptr;
  }
}

std::string ProfileManager::UnusedName(std::string first, const std::string& stem,
                                       std::size_t from) const {
  // The views point into the names held by the profiles, which do not change during the search.
  std::set<std::string_view> taken;
  for (const auto& p : profiles_) taken.insert(p->Name());
  for (std::size_t n = from; taken.count(first) != 0; ++n) first = stem + std::to_string(n);
  return first;
}

Profile* ProfileManager::AddNew(std::string& error) {
  // Counting on from the number of profiles: after a removal that name may be taken.
  const std::size_t count = profiles_.size();
  const std::string name =
      UnusedName(ProfileEntryTag + std::to_string(count), ProfileEntryTag, count + 1);
  Profile* profile = AddProfile(name, error, [](Profile& p) { p.CreateDefault(); });
  // Only the pointer changes: the index already written still names the former current profile
  // until Select records this one.
  if (profile != nullptr) current_ = profile;
  return profile;
}

Profile* ProfileManager::AddCopy(Profile& source, bool autoStart, std::string& error) {
  // Named by the suffix alone, the copy would look as nameless as its source.
  if (IsBlankProfileName(source.Name())) {
    error = BlankProfileNameText;
    return nullptr;
  }
  const std::string base = source.Name() + CopySuffix;
  // For a base name B the candidates are B, "B 2", "B 3" and so on.
  return AddProfile(UnusedName(base, base + " ", 2), error,
                    [&](Profile& p) { p.CreateCopy(source, autoStart); });
}

bool ProfileManager::Remove(Profile& profile) {
  if (profiles_.size() <= 1) return false;
  auto it = std::find_if(profiles_.begin(), profiles_.end(),
                         [&](const auto& p) { return p.get() == &profile; });
  if (it == profiles_.end()) return false;

  pugi::xml_node root = document_->document_element();
  // A copy of the node handle, because the profile it comes from is destroyed before the node is
  // removed.
  pugi::xml_node entry = profile.indexEntry();
  Profile* nextCurrent = current_;
  if (current_ == &profile) {
    // At least two profiles are left at this point, so profiles_[1] exists when the first one
    // goes.
    nextCurrent = (it == profiles_.begin() ? profiles_[1] : profiles_.front()).get();
  }

  // The index without the entry is written first: when that fails, nothing has changed.
  pugi::xml_document changed;
  changed.reset(*document_);
  pugi::xml_node changedRoot = changed.document_element();
  pugi::xml_node changedEntry = changedRoot.first_child();
  // Nodes of one document cannot be used in another, so both child lists are walked in step to the
  // same position. For the third child, both take two steps.
  for (pugi::xml_node node = root.first_child(); node && node != entry;
       node = node.next_sibling()) {
    changedEntry = changedEntry.next_sibling();
  }
  changedRoot.remove_child(changedEntry);
  if (nextCurrent != current_)
    WriteSetting(changedRoot, LinkAttribute::CurrentProfile, nextCurrent->Name());
  // The changed copy is written without WriteIndex, so its refusal has to be repeated here.
  if (keepUnreadableIndex_) throw ProfileError(IndexNotSavedText);
  WriteXmlFile(changed, indexPath_);

  profile.DeleteFile();
  if (nextCurrent != current_)
    WriteSetting(root, LinkAttribute::CurrentProfile, nextCurrent->Name());
  current_ = nextCurrent;
  // This destroys the profile, and the caller's reference to it dangles from here on.
  profiles_.erase(it);
  root.remove_child(entry);
  return true;
}

void ProfileManager::Rename(Profile& profile, const std::string& name) {
  if (IsBlankProfileName(name)) throw ProfileError(BlankProfileNameText);
  pugi::xml_node root = document_->document_element();
  const int id = profile.Id();
  // The old names are copied as strings, since writing the new name replaces the attribute's text.
  std::vector<std::pair<pugi::xml_node, std::string>> oldNames;
  for (pugi::xml_node entry : root.children()) {
    if (entry.type() != pugi::node_element || EntryId(entry) != id) continue;
    oldNames.emplace_back(entry, entry.attribute(LinkAttribute::Name).value());
    WriteSetting(entry, LinkAttribute::Name, name);
  }
  pugi::xml_attribute current = root.attribute(LinkAttribute::CurrentProfile);
  // A missing attribute and an empty one both read as "", but undoing has to remove the first and
  // restore the second.
  const bool hadCurrent = static_cast<bool>(current);
  const std::string oldCurrent = current.value();
  if (&profile == current_) WriteSetting(root, LinkAttribute::CurrentProfile, name);
  try {
    WriteIndex();
  } catch (...) {
    for (auto& [entry, oldName] : oldNames) WriteSetting(entry, LinkAttribute::Name, oldName);
    if (hadCurrent) {
      WriteSetting(root, LinkAttribute::CurrentProfile, oldCurrent);
    } else {
      root.remove_attribute(LinkAttribute::CurrentProfile);
    }
    throw;
  }
  // The names in memory follow only after the write has succeeded, so the failure path has just
  // the document to restore.
  for (const auto& p : profiles_) {
    if (p->Id() == id) p->name_ = name;
  }
  profile.name_ = name;
}

// Goes through the whole list so that the last match wins, the same rule ReadIndex uses for the
// current profile.
Profile* ProfileManager::FindByName(std::string_view name) const {
  Profile* found = nullptr;
  for (const auto& p : profiles_) {
    if (p->Name() == name) found = p.get();
  }
  return found;
}
