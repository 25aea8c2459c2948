#pragma once

#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/MainDisplayPage.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/TestPlatform.h"

class ProtocolSource;
class SourceEditorPage;
class SourceListPage;

// Profile files, a main page on them and the source configuration pages, for the tests of the
// source list, the source editor and its panel.
namespace ConfigTestKit {

struct SourceFixture {
  std::string name;
  int port = 0;
  int id = 0;
  bool enabled = true;
  std::string deviceId = "1";
};

struct ProfileFixture {
  std::string name = "Default";
  int id = 0;
  bool autoStart = false;
  std::vector<SourceFixture> sources;
};

// The file name of profile `id` ("Quillet<id>.xml").
std::string ProfileFileName(int id);
// Writes the index (current: the first profile) and every profile file, each with one screen.
void WriteProfiles(const std::filesystem::path& folder,
                   const std::vector<ProfileFixture>& profiles);
std::string ReadText(const std::filesystem::path& path);
// Makes every later write of the file fail: a folder takes its place (the old text is returned).
std::string BlockWrites(const std::filesystem::path& file);
// Whether a UDP port can be bound on all addresses right now.
bool PortIsFree(int port);

// A UDP port bound on all addresses, as another program would hold it, until released.
class HeldPort {
 public:
  explicit HeldPort(int port);
  HeldPort(const HeldPort&) = delete;
  HeldPort& operator=(const HeldPort&) = delete;
  ~HeldPort() { Release(); }
  bool held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace ConfigTestKit

// A main page on profiles in a temporary folder with the test platform; without auto-start the
// source list is open on top of it.
class ConfigPageTest : public QtTestBase {
 public:
  ~ConfigPageTest() override;

  std::filesystem::path Folder() const { return std::filesystem::path(dir_.path().toStdString()); }
  std::filesystem::path File(int id = 0) const {
    return Folder() / ConfigTestKit::ProfileFileName(id);
  }
  std::string FileText(int id = 0) const { return ConfigTestKit::ReadText(File(id)); }
  std::string IndexText() const;

  MainDisplayPage& Start(const std::vector<ConfigTestKit::ProfileFixture>& profiles);
  // One profile of `count` sources named S0, S1, … on free ports.
  MainDisplayPage& StartWithSources(int count);
  SourceListPage& List() const;
  // The editor on top of the navigation, or null.
  SourceEditorPage* Editor() const;
  ProtocolSource& ProfileSource(int index) const;
  std::vector<std::string> ListedNames() const;
  std::vector<std::string> ProfileNames() const;

  // Answers the oldest dialog (it must have this button).
  void Answer(const std::string& button);
  // The oldest dialog's title, message and buttons ("" when none is pending).
  std::string DialogTitle() const;
  std::string DialogMessage() const;
  std::vector<std::string> DialogButtons() const;
  // Opens the editor for a new source (add, then yes).
  SourceEditorPage& AddSource();
  SourceEditorPage& EditSource(int listIndex);
  // Drains posted work until the condition holds (real UDP arrives on worker threads).
  bool Pump(const std::function<bool()>& condition,
            std::chrono::milliseconds deadline = std::chrono::seconds(5));
  void Tick(int count = 1);

  QTemporaryDir dir_;
  TestPlatform platform_;
  std::unique_ptr<MainDisplayPage> page_;
};
