/*
 * Writes a profile index and the one profile it names into a temporary folder, then builds the
 * main page over them.
 */
#include "bench/BenchMainPage.h"

#include <filesystem>
#include <fstream>

#include "app/PageWiring.h"
#include "link/LinkTexts.h"
#include "platform/services/PlatformServices.h"

BenchMainPage::BenchMainPage(const std::string& profileContent) {
  const std::filesystem::path folder = folder_.path().toStdString();
  // Both streams are temporaries: each file is flushed and closed at the end of its statement,
  // before the page is built.
  std::ofstream(folder / ProfileIndexFileName)
      << "<?xml version=\"1.0\"?>\n<Config current=\"Bench\"><ProfileEntry name=\"Bench\" file=\""
      << DefaultProfileFileName << "\" profileId=\"0\" /></Config>\n";
  std::ofstream(folder / DefaultProfileFileName) << "<?xml version=\"1.0\"?>\n"
                                                 << profileContent << "\n";
  page_ = std::make_unique<MainDisplayPage>(
      PlatformServices{&hub_, &dispatch_, &timer_, &dialogs_, &navigation_}, folder,
      PageWiring::Maker());
}
