// Load and save of a large profile: 50 screens of 4 panes of 8 elements and 8 sources. Saves
// include the sync to disk that makes them durable; BM_SerializeLargeProfile is a save without
// the file system. QUILLET_BENCH_DIR chooses the data folder's
// parent (default: the system's temporary folder).

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "link/ProfileManager.h"

namespace {

namespace fs = std::filesystem;

// Multiplied out, the profile holds 50 x 4 x 8 = 1600 elements.
constexpr int kScreens = 50;
constexpr int kPanes = 4;
constexpr int kElements = 8;
constexpr int kSources = 8;

// Owns one uniquely named directory for the lifetime of the object and deletes it with everything
// in it at the end.
class BenchFolder {
 public:
  BenchFolder() {
    const char* parent = std::getenv("QUILLET_BENCH_DIR");
    fs::path base = parent != nullptr ? fs::path(parent) : fs::temp_directory_path();
    // mkdtemp overwrites the six X characters in place with the name it created, so it needs a
    // writable string, and the parent directory must already exist.
    std::string pattern = (base / "quillet-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchFolder() {
    // The error_code overload reports failure without throwing, which a destructor must not do; a
    // folder that cannot be removed is silently left behind.
    std::error_code error;
    fs::remove_all(path_, error);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Fills the (loaded) current profile with the large content and saves it.
void MakeLarge(Profile& profile) {
  // Counting from 1 adds seven sources, on ports 50006 to 50012, to those the profile already
  // lists.
  for (int s = 1; s < kSources; ++s) {
    profile.Sources().push_back(profile.AddSource(0, 50005 + s, "Source" + std::to_string(s)));
  }
  // Existing screens go first, so the tags numbered from 0 below cannot collide with them;
  // last_child() gives a null node, which ends the loop, once the section is empty.
  pugi::xml_node screens = profile.screensSection();
  while (pugi::xml_node last = screens.last_child()) screens.remove_child(last);
  for (int s = 0; s < kScreens; ++s) {
    pugi::xml_node screen = screens.append_child((ScreenTag + std::to_string(s)).c_str());
    screen.append_attribute("kind") = "1";
    screen.append_attribute("name") = ("Screen " + std::to_string(s)).c_str();
    screen.append_attribute("orientation") = "0";
    for (int p = 0; p < kPanes; ++p) {
      pugi::xml_node pane = screen.append_child((PaneTag + std::to_string(p)).c_str());
      pane.append_attribute("weight") = "1";
      for (int e = 0; e < kElements; ++e) {
        pugi::xml_node element = pane.append_child((ElementTag + std::to_string(e)).c_str());
        // Channel numbers run from 0 to 31 and restart on each screen: pane 2, element 3 is
        // Channel19.
        std::string channel = "Channel" + std::to_string(p * kElements + e);
        element.append_attribute("name") = channel.c_str();
        element.append_attribute("caption") = channel.c_str();
        element.append_attribute("kind") = "4";
        element.append_attribute("decimals") = "2";
        element.append_attribute("weight") = "1";
        // With eight elements and eight sources, each pane refers to every id from 0 to 7 once.
        element.append_attribute("sourceId") = std::to_string(e % kSources).c_str();
        element.append_attribute("fillColor") = DefaultFillColorText;
        element.append_attribute("textColor") = DefaultTextColorText;
        element.append_attribute("frameColor") = DefaultFrameColorText;
        element.append_attribute("textScale") = "1.5";
        element.append_attribute("minimum") = "0";
        element.append_attribute("maximum") = "100";
      }
    }
  }
  profile.Save();
}

// A data folder whose current profile is selected and holds the large content.
struct LargeProfile {
  LargeProfile() {
    manager.Select(profile);
    MakeLarge(profile);
  }
  // Declaration order matters: the manager is built from the folder's path and the reference from
  // the manager. Destruction runs in reverse, so the directory is removed only after the manager
  // is gone.
  BenchFolder folder;
  ProfileManager manager{folder.path(), LinkServices{}};
  Profile& profile = manager.Current();
};

void BM_LoadLargeProfile(benchmark::State& state) {
  LargeProfile large;
  Profile& profile = large.profile;
  for (auto _ : state) {
    // An empty message means the load succeeded.
    std::string message = profile.Load();
    if (!message.empty()) state.SkipWithError(message.c_str());
    benchmark::DoNotOptimize(profile.ScreenCount());
  }
  // Read after the loop, so the file query is not part of the measured time.
  state.counters["bytes"] = static_cast<double>(fs::file_size(profile.filePath()));
  state.counters["screens"] = profile.ScreenCount();
}
BENCHMARK(BM_LoadLargeProfile)->Unit(benchmark::kMillisecond);

void BM_SaveLargeProfile(benchmark::State& state) {
  LargeProfile large;
  Profile& profile = large.profile;
  for (auto _ : state) profile.Save();
  state.counters["bytes"] = static_cast<double>(fs::file_size(profile.filePath()));
}
BENCHMARK(BM_SaveLargeProfile)->Unit(benchmark::kMillisecond);

// The part of a save that is not the file system: the whole document as text.
void BM_SerializeLargeProfile(benchmark::State& state) {
  LargeProfile large;
  Profile& profile = large.profile;
  struct Writer : pugi::xml_writer {
    std::string text;
    // pugixml may deliver the document in several chunks, so each call appends.
    void write(const void* data, std::size_t size) override {
      text.append(static_cast<const char*>(data), size);
    }
  };
  for (auto _ : state) {
    // A fresh writer per iteration keeps the text from accumulating; the growth of its string is
    // therefore part of the time.
    Writer writer;
    profile.RewriteSourceElements();
    profile.document().save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    benchmark::DoNotOptimize(writer.text.data());
  }
}
BENCHMARK(BM_SerializeLargeProfile)->Unit(benchmark::kMillisecond);

// Times only the creation of the copy. Removing it while the clock is paused keeps the number of
// profiles the same for each iteration.
void BM_CopyLargeProfile(benchmark::State& state) {
  LargeProfile large;
  Profile& profile = large.profile;
  for (auto _ : state) {
    std::string error;
    Profile* copy = large.manager.AddCopy(profile, false, error);
    if (copy == nullptr) {
      state.SkipWithError(error.c_str());
      // Leaving the loop here keeps the null copy from being dereferenced below.
      break;
    }
    state.PauseTiming();
    large.manager.Remove(*copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CopyLargeProfile)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
