/*
 * Writes a profile around the given screens, selects it, and passes requests for elements and
 * panes on to the factories. The runner for benchmarks that need a QApplication is here too.
 */
#include "bench/BenchScreenHost.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <fstream>

#include "display/DisplayElement.h"
#include "display/DisplayElementFactory.h"
#include "display/PaneContainer.h"
#include "display/PaneContainerFactory.h"
#include "link/LinkTexts.h"

BenchScreenHost::BenchScreenHost(const std::string& screensXml) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // manager is made over the folder.
  std::ofstream(folder_.path().toStdString() + "/" + DefaultProfileFileName)
      << "<?xml version=\"1.0\"?><Config><Sources/><Screens>" << screensXml
      << "</Screens></Config>";
  manager_ = std::make_unique<ProfileManager>(folder_.path().toStdString(), LinkServices{});
  manager_->Select(manager_->Current());
}

BenchScreenHost::~BenchScreenHost() = default;

std::unique_ptr<DisplayElement> BenchScreenHost::CreateDisplayElement(int code,
                                                                      pugi::xml_node settings,
                                                                      PaneContainer& container) {
  return DisplayElementFactory::Create(code, settings, container);
}

std::unique_ptr<PaneContainer> BenchScreenHost::CreatePaneContainer(int kind,
                                                                    pugi::xml_node section) {
  return PaneContainerFactory::Create(kind, section, *this);
}

int RunQtBenchmarks(int argc, char** argv) {
  // Must come before the QApplication, which picks its platform when constructed. A variable set
  // to an empty string counts as unset.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
