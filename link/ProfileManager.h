#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "link/LinkServices.h"
#include "link/Profile.h"

// The list of all profiles and the current one, kept in the profile index: an XML file of the
// data folder naming every profile (name, file, id) and the current profile by name. The index
// document stays in memory and is written after every change. UI thread only.
class ProfileManager {
 public:
  // Removes the temporary files of writes cut short, then reads the index, or writes a new
  // one-entry index when it is missing, unreadable (the old file is kept under a backup name) or
  // lists no profile; then picks the current profile. Every entry gets a file of its own. Loads
  // no profile file and never throws: a failure to write the index is kept in loadError().
  ProfileManager(std::filesystem::path dataFolder, LinkServices services);
  ~ProfileManager();
  ProfileManager(const ProfileManager&) = delete;
  ProfileManager& operator=(const ProfileManager&) = delete;

  // Loads the profile, makes it current and records it as current in the index. Never throws:
  // returns "" or the message of the load (see Profile::Load) and of a failed index write.
  std::string Select(Profile& profile);
  // A new default profile with the next id, named "ProfileEntry" + the number of profiles, or the
  // next number that gives a name no profile has; it becomes current without being selected. Its
  // file is written before the index names it. On failure nothing is left behind: the result is
  // null, `error` the message.
  Profile* AddNew(std::string& error);
  // A copy of `source` named after it with CopySuffix, followed by " 2", " 3", … when a profile has
  // that name; it does not become current. Failures as for AddNew; a source with a blank name
  // (IsBlankProfileName) is refused before anything is written.
  Profile* AddCopy(Profile& source, bool autoStart, std::string& error);
  // False (and nothing changes) for the only profile or one not in the list. Otherwise the entry
  // leaves the index, which is written first (a failed write throws and changes nothing), then its
  // file is deleted and the profile dropped. A removed current profile hands over to the first
  // profile.
  bool Remove(Profile& profile);
  // Renames every entry with the profile's id, and the index's current name when the profile is
  // current, then writes the index. A failed write throws and puts the old names back; a blank
  // name (IsBlankProfileName) throws ProfileError before anything changes.
  void Rename(Profile& profile, const std::string& name);
  // The last profile with that name, or null.
  Profile* FindByName(std::string_view name) const;

  Profile& Current() const { return *current_; }
  const std::vector<std::unique_ptr<Profile>>& profiles() const { return profiles_; }
  LinkServices services() const { return services_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  const std::filesystem::path& indexPath() const { return indexPath_; }
  pugi::xml_document& document() { return *document_; }
  // Why the index was replaced or could not be written at construction; "" when all went well.
  const std::string& loadError() const { return loadError_; }

  // The profile file that an entry names: its `file` when that is a plain file name that can be
  // saved, else the standard name for the entry's id. A path from the index never leads out of
  // the data folder.
  std::filesystem::path ProfileFilePath(const pugi::xml_node& entry) const;
  // The standard file name of a profile id: ProfileFilePrefix + id + ProfileFileExtension.
  static std::string StandardFileName(int id);
  // The entry's profileId read as a decimal integer; 0 when missing or not a number.
  static int EntryId(const pugi::xml_node& entry);

 private:
  void ReadIndex();
  // Rewrites the `file` of every entry whose file is unusable or named by an earlier entry.
  void GiveEveryEntryItsOwnFile(pugi::xml_node root);
  void BuildNewIndex();
  void WriteIndex() const;
  // The id for a new profile: the last one's plus one, unless a hand-edited index already uses
  // it. Throws ProfileError when none is left.
  int NewProfileId() const;
  // `first` when no profile has that name, else `stem` followed by the first number from `from`
  // on that makes a name no profile has.
  std::string UnusedName(std::string first, const std::string& stem, std::size_t from) const;
  template <typename Fill>
  Profile* AddProfile(const std::string& name, std::string& error, Fill fill);

  std::unique_ptr<pugi::xml_document> document_;
  std::filesystem::path dataFolder_;
  std::filesystem::path indexPath_;
  std::vector<std::unique_ptr<Profile>> profiles_;
  Profile* current_ = nullptr;
  LinkServices services_;
  std::string loadError_;
  // Set when an unreadable index could not be set aside: it is never overwritten.
  bool keepUnreadableIndex_ = false;
};
