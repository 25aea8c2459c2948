/*
 * Prepares what an application test starts from: two neighbouring free UDP ports and a data folder
 * with an index and one profile. WriteProfile takes the fixture's own screens or, when there are
 * none, has ScreenXml build one with four elements; ReadText then shows what the application
 * saved. Texts go into the XML unescaped, so callers must pass none with markup characters.
 */
#include "tests/app/AppTestKit.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace AppTestKit {
namespace {

// Binds a UDP socket on 127.0.0.1:port (0 for any); the bound port, or -1.
int BindUdp(int port, int& fd) {
  // fd is set even when binding fails, so the caller has to close it whatever the result.
  fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Binding to every interface also refuses a port that is taken on just one of them.
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  // With port 0 the system chooses, so the real number must be asked for.
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

}  // namespace

int FreePortPair() {
  for (int attempt = 0; attempt < 200; ++attempt) {
    int first = -1;
    int second = -1;
    const int port = BindUdp(0, first);
    // Both sockets are open together, which proves the pair: 40000 counts only if 40001 can be
    // bound as well. 65535 has no successor and is passed over.
    const bool pair = port > 0 && port < 65535 && BindUdp(port + 1, second) == port + 1;
    if (first >= 0) ::close(first);
    if (second >= 0) ::close(second);
    if (pair) return port;
  }
  throw std::runtime_error("no free pair of UDP ports");
}

std::string ScreenXml(const std::string& tag, const std::string& name, const std::string& kind,
                      const std::string& orientation, int panes, int elements) {
  std::ostringstream xml;
  xml << "<" << tag;
  if (!name.empty()) xml << " name=\"" << name << "\"";
  if (!kind.empty()) xml << " kind=\"" << kind << "\"";
  if (!orientation.empty()) xml << " orientation=\"" << orientation << "\"";
  xml << ">";
  // The channel number runs on across panes while e starts again: two panes of two hold Channel1
  // and Channel2, then Channel3 and Channel4.
  int channel = 1;
  for (int p = 0; p < panes; ++p) {
    xml << "<PaneTag" << p << " weight=\"1\">";
    for (int e = 0; e < elements; ++e, ++channel) {
      xml << "<ElementTag" << e << " name=\"Channel" << channel << "\" caption=\"Channel" << channel
          << "\" kind=\"0\" decimals=\"" << (e % 2 == 0 ? 1 : 0)
          << "\" weight=\"1\" sourceId=\"0\" fillColor=\"#FFFFFFFF\" textColor=\"#FF000000\""
             " frameColor=\"#FF808080\" />";
    }
    xml << "</PaneTag" << p << ">";
  }
  xml << "</" << tag << ">";
  return xml.str();
}

std::filesystem::path ProfilePath(const std::filesystem::path& folder) {
  return folder / "Quillet0.xml";
}

void WriteProfile(const std::filesystem::path& folder, const ProfileFixture& fixture) {
  std::filesystem::create_directories(folder);
  {
    std::ofstream index(folder / "profiles.xml");
    index << "<?xml version=\"1.0\"?>\n<Config current=\"Default\">"
             "<ProfileEntry name=\"Default\" file=\"Quillet0.xml\" profileId=\"0\" /></Config>\n";
  }
  // The stream closes on return, so the file is complete before a launch reads it.
  std::ofstream profile(ProfilePath(folder));
  profile << "<?xml version=\"1.0\"?>\n<Config autoStart=\"" << (fixture.autoStart ? 1 : 0)
          << "\" locked=\"" << (fixture.locked ? 1 : 0) << "\" currentScreen=\""
          << fixture.currentScreen << "\"><Sources><Instrument type=\"0\" id=\"0\" port=\""
          << fixture.port << "\" retries=\"4\" enabled=\"1\" deviceId=\"1\" /></Sources><Screens>"
          << (fixture.screens.empty() ? ScreenXml("ScreenTag", "Main", "0", "", 2, 2)
                                      : fixture.screens)
          << "</Screens></Config>\n";
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace AppTestKit
