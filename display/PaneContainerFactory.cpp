/*
 * Turns a layout kind number into the matching screen subclass, already loaded over the given
 * section.
 */
#include "display/PaneContainerFactory.h"

#include "display/ColumnsPaneContainer.h"
#include "display/RowsPaneContainer.h"
#include "display/UniformPaneContainer.h"

std::unique_ptr<PaneContainer> PaneContainerFactory::Create(int kind, pugi::xml_node section,
                                                            ScreenHost& page) {
  std::unique_ptr<PaneContainer> container;
  // The enum is based on int, so casting an unlisted number is well defined.
  switch (static_cast<LayoutKind>(kind)) {
    case LayoutKind::Rows:
      container = std::make_unique<RowsPaneContainer>(section, page);
      break;
    case LayoutKind::Columns:
      container = std::make_unique<ColumnsPaneContainer>(section, page);
      break;
    // A kind such as 7 is arranged as uniform, yet stays 7 in the screen and its section.
    default:
      container = std::make_unique<UniformPaneContainer>(section, page);
      break;
  }
  // The kind the section holds stays as stored (an unreadable one is read, and arranged, as 0).
  if (container->kind() != kind) container->SetKind(kind);
  return container;
}
