#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "link/LinkServices.h"
#include "link/ProfileRecording.h"
#include "link/ProtocolSource.h"

class DataSource;
class ProfileManager;

// One complete configuration: its data sources and its screens, kept in one XML file of the data
// folder whose document lives in memory for the profile's whole life. Screens, panes and display
// elements hold nodes of `document()` and rewrite their attributes there; the profile writes the
// whole document when asked. Every write replaces the file atomically, so a failed write leaves
// the previous file as it was. UI thread only.
//
// Operations that write the file throw std::exception subclasses (ProfileError, std::system_error)
// on failure; Load never throws and returns its message instead.
class Profile {
 public:
  using SourceList = std::vector<std::unique_ptr<ProtocolSource>>;

  // Takes name, file and id from the index entry; reads no file. The entry belongs to the
  // manager's index document.
  Profile(pugi::xml_node indexEntry, ProfileManager& manager);
  ~Profile();
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  // Reads the file (migrating the old single-source format) and builds the sources. A missing file
  // gives the default profile, written at once; the message says the file was missing, unless the
  // profile belongs to an index made new at this start, whose file nothing has written yet. A file
  // that cannot be read is kept beside it under a backup name and the default takes its place; the
  // message says so. Afterwards the profile always has a document with Sources and Screens. Returns
  // "" on success, else the message, which loadError() keeps for the main page. When the unreadable
  // file cannot be set aside, it stays and every write of this profile throws ProfileError until
  // the next load.
  std::string Load();
  const std::string& loadError() const { return loadError_; }

  // Replaces document and sources by the default profile and writes the file.
  void CreateDefault();
  // Rewrites the source elements from Sources() and writes the whole document. The source names
  // are checked first: an invalid one throws ProfileError and changes nothing.
  void Save();
  // Fills this new profile as a copy of `source` (its sources with all their settings, ids
  // included, and its screens unchanged) and writes its file.
  void CreateCopy(const Profile& source, bool autoStart);
  // Deletes the profile file (a missing one is no error) and returns the index entry.
  pugi::xml_node DeleteFile();

  // A new protocol source for this profile, in neither Sources() nor the document; null unless
  // type is 0. Its id is NextSourceId(), and never one handed out earlier since the last load, so
  // two sources added before a save get distinct ids.
  std::unique_ptr<ProtocolSource> AddSource(int type, int port, std::string name);
  // The highest source id plus one; 0 without sources.
  int NextSourceId() const;
  // A new element named after the source, filled by its SaveToXml, appended to Sources. Throws
  // ProfileError when the name is no valid element name.
  void AppendSourceElement(const DataSource& source);
  // Empties Sources and appends one element per source, in list order.
  void RewriteSourceElements();
  // Takes the source out of Sources() together with the child of Sources at its position; nothing
  // is saved. Null when the source is not in the list.
  std::unique_ptr<ProtocolSource> RemoveSource(const DataSource& source);
  // The source with that id, or null.
  ProtocolSource* FindSource(int id) const;

  // Screen sections (the children of Screens).
  // Appends an element with that tag and kind "0" and writes the file (source elements as they
  // are). Throws ProfileError for an invalid tag; a failed write removes the element again.
  pugi::xml_node AddScreenSection(const std::string& tag);
  // Removes the section from Screens, then Save.
  void RemoveScreenSection(pugi::xml_node section);
  // Puts the section at the end of Screens, then Save, and returns the placed node: a section of
  // this document is moved, one of another (scratch) document is copied in.
  pugi::xml_node AppendScreenSection(pugi::xml_node section);
  // The child elements of Screens, in order.
  std::vector<pugi::xml_node> ScreenSections() const;
  // The i-th child element of Screens; a null node when there is none.
  pugi::xml_node GetScreenSection(int i) const;
  int ScreenCount() const;
  // Appends the default screen to Screens (in memory only).
  void AddDefaultScreen();

  // A deep copy of `element` (tag, attributes in order, child elements and comments) appended to
  // `parent`, which may belong to any document.
  static pugi::xml_node CloneElement(const pugi::xml_node& element, pugi::xml_node parent);

  // Settings that rewrite their root attribute and write the file at once. Setting the value
  // held already writes nothing, so running the display again leaves the file as it is.
  int CurrentScreen() const { return currentScreen_; }
  void SetCurrentScreen(int screen);
  bool AutoStart() const { return autoStart_; }
  void SetAutoStart(bool autoStart);
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);
  // The name lives in the index only: the setter renames through the manager.
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);

  int Id() const { return id_; }
  SourceList& Sources() { return sources_; }
  const SourceList& Sources() const { return sources_; }
  ProfileManager& Manager() const { return *manager_; }
  LinkServices Services() const;

  // Replaced by every load, default and copy: keep no reference to it across those.
  pugi::xml_document& document() { return *document_; }
  const pugi::xml_document& document() const { return *document_; }
  pugi::xml_node sourcesSection() const { return sourcesSection_; }
  pugi::xml_node screensSection() const { return screensSection_; }
  const std::filesystem::path& filePath() const { return filePath_; }
  pugi::xml_node indexEntry() const { return indexEntry_; }

  // Rows of values recorded for playback tools; no page uses them.
  ProfileRecording& Recording() { return recording_; }

  // Files larger than this are refused as unreadable rather than read into memory.
  static constexpr std::uintmax_t MaxFileSize = 64u * 1024 * 1024;

 private:
  friend class ProfileManager;

  struct LoadedContent;
  LoadedContent ReadFile();
  void MigrateLegacy(pugi::xml_node root);
  void FallBackToDefault(const std::string& reason);
  // The default document and sources, in memory only.
  void CreateDefaultContent();
  void WriteDocument() const;
  void CheckLoaded() const;
  int AllocateSourceId();

  std::string name_;
  std::filesystem::path filePath_;
  SourceList sources_;
  pugi::xml_node indexEntry_;
  std::unique_ptr<pugi::xml_document> document_;
  pugi::xml_node sourcesSection_;
  pugi::xml_node screensSection_;
  ProfileManager* manager_;
  int id_ = 0;
  ProfileRecording recording_;
  int currentScreen_ = 0;
  bool autoStart_ = false;
  bool locked_ = false;
  // Set while the document is a stand-in for a file that could not be read nor set aside: every
  // write is refused so that the file is never overwritten behind the user's back.
  bool keepUnreadableFile_ = false;
  // Whether the profile's file should exist: false only for the entry of an index made new at
  // this start, until its first load.
  bool fileExpected_ = true;
  // Lowest id that AddSource may still hand out.
  int reservedSourceId_ = 0;
  std::string loadError_;
};
