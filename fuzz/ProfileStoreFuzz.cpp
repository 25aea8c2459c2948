// Fuzzes the profile store over a real data folder: an input is an index file, a profile file and
// a list of operations (load, save, reload, copy, add, rename, remove, settings). Whatever the
// files hold, nothing crashes, the store always has a current profile, every profile has a file
// of its own inside the data folder, and a saved profile reads back.

#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "link/ProfileManager.h"

namespace {

namespace fs = std::filesystem;

// The data folder of the whole run, removed when the run ends normally; a crash leaves it behind.
struct RunFolder {
  fs::path path;
  RunFolder() {
    std::string pattern = (fs::temp_directory_path() / "quillet-store-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~RunFolder() {
    std::error_code error;
    fs::remove_all(path, error);
  }
};

const fs::path& Folder() {
  static const RunFolder folder;
  return folder.path;
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

// The store's invariants after every operation.
void CheckStore(const ProfileManager& manager) {
  Check(!manager.profiles().empty());
  bool currentListed = false;
  std::set<fs::path> files;
  for (const auto& p : manager.profiles()) {
    currentListed = currentListed || p.get() == &manager.Current();
    Check(p->filePath().parent_path() == Folder());
    Check(files.insert(p->filePath()).second);
  }
  Check(currentListed);
}

Profile& Pick(ProfileManager& manager, FuzzedDataProvider& input) {
  const auto& profiles = manager.profiles();
  return *profiles[input.ConsumeIntegralInRange<std::size_t>(0, profiles.size() - 1)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::error_code error;
  fs::remove_all(Folder(), error);
  fs::create_directories(Folder());
  Write(Folder() / ProfileIndexFileName, input.ConsumeRandomLengthString(4096));
  Write(Folder() / DefaultProfileFileName, input.ConsumeRandomLengthString(16384));

  auto manager = std::make_unique<ProfileManager>(Folder(), LinkServices{});
  CheckStore(*manager);
  manager->Select(manager->Current());
  for (int step = 0; step < 24 && input.remaining_bytes() > 0; ++step) {
    std::string message;
    try {
      switch (input.ConsumeIntegralInRange<int>(0, 8)) {
        case 0:
          manager->Select(Pick(*manager, input));
          break;
        case 1: {
          Profile& profile = manager->Current();
          profile.Save();
          // What was saved reads back without a load error.
          Check(manager->Select(profile).empty());
          break;
        }
        case 2:
          manager = std::make_unique<ProfileManager>(Folder(), LinkServices{});
          manager->Select(manager->Current());
          break;
        case 3:
          if (manager->profiles().size() < 8) {
            manager->AddCopy(Pick(*manager, input), input.ConsumeBool(), message);
          }
          break;
        case 4:
          if (manager->profiles().size() < 8) manager->AddNew(message);
          break;
        case 5:
          Pick(*manager, input).SetName(input.ConsumeRandomLengthString(64));
          break;
        case 6:
          manager->Remove(Pick(*manager, input));
          break;
        case 7:
          manager->Current().SetCurrentScreen(input.ConsumeIntegral<int>());
          break;
        case 8:
          Write(Folder() / manager->Current().filePath().filename(),
                input.ConsumeRandomLengthString(4096));
          break;
      }
    } catch (const std::exception&) {
      // Refused writes are reported to the user; the store stays sound, as checked below.
    }
    CheckStore(*manager);
  }
  return 0;
}
