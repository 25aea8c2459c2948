/*
 * Walks a widget tree and lists the controls that tests could not find or a screen reader could
 * not announce properly. Unnamed passes the root and each descendant widget to Check, which
 * filters with IsControl, asks ScreenReader what would be heard, and describes the failures.
 * Toolbar items are actions, not widgets, so a second pass over the pages checks them by object
 * name and text alone.
 */
#include "platform/testkit/ControlNames.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

#include "platform/controls/Frame.h"
#include "platform/controls/Slider.h"
#include "platform/drawing/CanvasView.h"
#include "platform/navigation/Page.h"
#include "platform/testkit/ScreenReader.h"

namespace ControlNames {
namespace {

bool IsControl(const QWidget& widget) {
  // Scroll bars belong to their scroll areas, a slider's track is read with its Slider, and the
  // toolkit's own parts (named "qt_…") belong to the toolkit.
  if (qobject_cast<const QScrollBar*>(&widget)) return false;
  // The track is itself a QAbstractSlider, so without this test it would be checked a second time
  // apart from its Slider.
  if (qobject_cast<const Slider*>(widget.parentWidget())) return false;
  if (widget.objectName().startsWith(QStringLiteral("qt_"))) return false;
  // A frame counts only while it takes taps; a plain one is decoration or a container.
  if (const auto* frame = qobject_cast<const Frame*>(&widget)) return frame->Tappable();
  return qobject_cast<const Slider*>(&widget) || qobject_cast<const QAbstractButton*>(&widget) ||
         qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
         qobject_cast<const QAbstractSlider*>(&widget) ||
         qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const CanvasView*>(&widget);
}

std::string Describe(const QObject& control, const QString& label, const QString& value) {
  return std::string(control.metaObject()->className()) + " '" +
         control.objectName().toStdString() + "' label '" + label.toStdString() + "' value '" +
         value.toStdString() + "'";
}

// Controls that always show a value: a level, a number, a colour, a chosen item.
bool ShowsValue(const QWidget& widget) {
  // A combo box with nothing chosen has index -1 and may be silent about its value.
  if (const auto* box = qobject_cast<const QComboBox*>(&widget)) return box->currentIndex() >= 0;
  // Check has already dropped frames that take no taps, so a Frame that gets here must have a
  // value.
  return qobject_cast<const Slider*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget) ||
         qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const Frame*>(&widget);
}

void Check(const QWidget& widget, std::vector<std::string>& unnamed) {
  if (!IsControl(widget)) return;
  const ScreenReader::Heard heard = ScreenReader::Hear(const_cast<QWidget&>(widget));
  // Label "Volume" with value "50" passes; label "50" with value "50" is listed, since the reader
  // would say the number twice and never what it is for.
  if (widget.objectName().isEmpty() || heard.label.isEmpty() ||
      (!heard.value.isEmpty() && heard.label == heard.value) ||
      (heard.value.isEmpty() && ShowsValue(widget))) {
    unnamed.push_back(Describe(widget, heard.label, heard.value));
  }
}

}  // namespace

std::vector<std::string> Unnamed(const QWidget& root) {
  std::vector<std::string> unnamed;
  // findChildren returns descendants only, so the root is checked separately.
  Check(root, unnamed);
  for (const QWidget* widget : root.findChildren<QWidget*>()) Check(*widget, unnamed);
  // The cast gives null when the root is not a page; the loop below skips that entry.
  std::vector<const Page*> pages = {qobject_cast<const Page*>(&root)};
  for (const Page* page : root.findChildren<Page*>()) pages.push_back(page);
  for (const Page* page : pages) {
    if (!page) continue;
    for (const QAction* item : page->ToolbarItems()) {
      if (item->objectName().isEmpty() || item->text().isEmpty()) {
        unnamed.push_back(Describe(*item, item->text(), QString()));
      }
    }
  }
  return unnamed;
}

}  // namespace ControlNames
