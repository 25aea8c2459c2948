/*
 * Writes profile folders to disk and drives the configuration pages over them for tests. Fixtures
 * become an index and one XML file per profile, and the main display page is then built on that
 * folder with the test platform's services. The helpers press the list page's buttons and answer
 * dialogs as a user would, then read the outcome back from pages, dialogs or files. Start or
 * StartWithSources must come first, since the page accessors dereference page_.
 */
#include "tests/config/ConfigTestKit.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "app/PageWiring.h"
#include "config/SourceEditorPage.h"
#include "config/SourceListPage.h"
#include "display/DisplayTexts.h"
#include "display/MainDisplayPage.h"
#include "link/Profile.h"
#include "link/ProfileManager.h"
#include "link/ProtocolSource.h"
#include "platform/testkit/UiActions.h"
#include "tests/app/AppTestKit.h"

using namespace std::chrono_literals;

namespace ConfigTestKit {

std::string ProfileFileName(int id) {
  return "Quillet" + std::to_string(id) + ".xml";
}

// Needs at least one profile, as at(0) throws on an empty list. Text is written unescaped and a
// source's name becomes its element name, so it must be a valid XML name.
void WriteProfiles(const std::filesystem::path& folder,
                   const std::vector<ProfileFixture>& profiles) {
  std::filesystem::create_directories(folder);
  std::ofstream index(folder / "profiles.xml");
  index << "<?xml version=\"1.0\"?>\n<Config current=\"" << profiles.at(0).name << "\">";
  for (const ProfileFixture& profile : profiles) {
    index << "<ProfileEntry name=\"" << profile.name << "\" file=\"" << ProfileFileName(profile.id)
          << "\" profileId=\"" << profile.id << "\" />";
    std::ofstream file(folder / ProfileFileName(profile.id));
    file << "<?xml version=\"1.0\"?>\n<Config currentScreen=\"0\" autoStart=\""
         << (profile.autoStart ? 1 : 0) << "\" locked=\"0\"><Sources>";
    for (const SourceFixture& s : profile.sources) {
      file << "<" << s.name << " type=\"0\" id=\"" << s.id << "\" port=\"" << s.port
           << "\" retries=\"4\" enabled=\"" << (s.enabled ? 1 : 0) << "\" deviceId=\"" << s.deviceId
           << "\" />";
    }
    file << "</Sources><Screens>" << AppTestKit::ScreenXml("ScreenTag", "Main", "0", "", 2, 2)
         << "</Screens></Config>\n";
  }
  index << "</Config>\n";
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The text is read before the file goes, and the file must go before a folder can take its path.
// The child folder keeps that folder from being empty, so a plain remove of it or a rename onto it
// fails too.
std::string BlockWrites(const std::filesystem::path& file) {
  std::string text = ReadText(file);
  std::filesystem::remove(file);
  std::filesystem::create_directories(file / "blocked");
  return text;
}

bool PortIsFree(int port) {
  // The temporary holder closes its socket at the end of this statement, so the port is free again
  // for the caller.
  return HeldPort(port).held();
}

HeldPort::HeldPort(int port) : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
  if (fd_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  // A port in use leaves fd_ at -1, just like a failed socket call, so held() covers both.
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Release();
}

void HeldPort::Release() {
  if (fd_ >= 0) ::close(fd_);
  // With fd_ at -1, the destructor after an explicit Release does not close a descriptor number
  // that may have been reused.
  fd_ = -1;
}

}  // namespace ConfigTestKit

ConfigPageTest::~ConfigPageTest() {
  page_.reset();
}

std::string ConfigPageTest::IndexText() const {
  return ConfigTestKit::ReadText(Folder() / "profiles.xml");
}

MainDisplayPage& ConfigPageTest::Start(const std::vector<ConfigTestKit::ProfileFixture>& profiles) {
  ConfigTestKit::WriteProfiles(Folder(), profiles);
  // The files are closed by now, so the page finds them complete. A second call builds the new
  // page before it destroys the old one, and references to the old one dangle.
  page_ = std::make_unique<MainDisplayPage>(platform_.Services(), Folder(), PageWiring::Maker());
  return *page_;
}

MainDisplayPage& ConfigPageTest::StartWithSources(int count) {
  ConfigTestKit::ProfileFixture profile;
  for (int i = 0; i < count; ++i) {
    // Appended: prepending to a temporary trips a false -Wrestrict of GCC 12.
    std::string name = "S";
    name += std::to_string(i);
    profile.sources.push_back({name, AppTestKit::FreePortPair(), i});
  }
  return Start({profile});
}

SourceListPage& ConfigPageTest::List() const {
  return PageWiring::Of(*page_).sourceListPage();
}

SourceEditorPage* ConfigPageTest::Editor() const {
  return dynamic_cast<SourceEditorPage*>(platform_.navigation.TopPage());
}

ProtocolSource& ConfigPageTest::ProfileSource(int index) const {
  return *page_->profile().Sources().at(static_cast<std::size_t>(index));
}

std::vector<std::string> ConfigPageTest::ListedNames() const {
  std::vector<std::string> names;
  for (const ProtocolSource* source : List().sources().Items()) names.push_back(source->Name());
  return names;
}

std::vector<std::string> ConfigPageTest::ProfileNames() const {
  std::vector<std::string> names;
  for (const auto& profile : page_->profileManager().profiles()) names.push_back(profile->Name());
  return names;
}

void ConfigPageTest::Answer(const std::string& button) {
  // ASSERT_TRUE returns from this helper alone; the calling test goes on after the failure is
  // recorded.
  ASSERT_TRUE(platform_.dialogs.Answer(button)) << "no dialog with " << button;
}

std::string ConfigPageTest::DialogTitle() const {
  return platform_.dialogs.HasPending() ? platform_.dialogs.Front().title : "";
}

std::string ConfigPageTest::DialogMessage() const {
  return platform_.dialogs.HasPending() ? platform_.dialogs.Front().message : "";
}

std::vector<std::string> ConfigPageTest::DialogButtons() const {
  return platform_.dialogs.HasPending() ? platform_.dialogs.Front().buttons
                                        : std::vector<std::string>{};
}

SourceEditorPage& ConfigPageTest::AddSource() {
  List().OnAddSourceClicked();
  platform_.dialogs.Answer(AcceptButtonText);
  SourceEditorPage* editor = Editor();
  // ASSERT macros need a void function, so a missing editor is reported by an exception.
  if (editor == nullptr) throw std::runtime_error("no editor opened");
  return *editor;
}

SourceEditorPage& ConfigPageTest::EditSource(int listIndex) {
  List().sourceList().SetSelectedIndex(listIndex);
  List().OnEditSourceClicked();
  SourceEditorPage* editor = Editor();
  if (editor == nullptr) throw std::runtime_error("no editor opened");
  return *editor;
}

bool ConfigPageTest::Pump(const std::function<bool()>& condition,
                          std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  // The condition is tested after each drain and before the deadline, so it is checked at least
  // once even with a deadline of zero.
  while (true) {
    platform_.dispatch.RunPending();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
}

void ConfigPageTest::Tick(int count) {
  // One tick is 500 ms, so Tick(3) advances the timer by 1500 ms in one call.
  platform_.timer.Advance(std::chrono::milliseconds(500 * count));
}
