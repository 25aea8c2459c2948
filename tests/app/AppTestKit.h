#pragma once

#include <filesystem>
#include <string>

// Profile files and ports for the application tests.
namespace AppTestKit {

struct ProfileFixture {
  int port = 0;
  bool autoStart = true;
  bool locked = false;
  int currentScreen = 0;
  // The children of Screens; empty gives one screen of two panes with two value tiles each,
  // bound to source 0 and the channels Channel1 to Channel4.
  std::string screens = {};
};

// A UDP port that is free together with the one above it (replies go to port + 1).
int FreePortPair();
// One screen section: name, kind and orientation attributes (an empty text leaves the attribute
// out) and `panes` panes of `elements` value tiles on Channel1, Channel2, …
std::string ScreenXml(const std::string& tag, const std::string& name, const std::string& kind,
                      const std::string& orientation = "", int panes = 1, int elements = 1);
// Writes the profile index (one profile, "Default") and its profile file into `folder`.
void WriteProfile(const std::filesystem::path& folder, const ProfileFixture& fixture);
std::filesystem::path ProfilePath(const std::filesystem::path& folder);
std::string ReadText(const std::filesystem::path& path);

}  // namespace AppTestKit
