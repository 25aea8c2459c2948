#include "platform/testkit/ControlNames.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

#include "platform/CanvasView.h"
#include "platform/Page.h"
#include "platform/Slider.h"

namespace ControlNames {
namespace {

bool IsControl(const QWidget& widget) {
  // Scroll bars belong to their scroll areas, a slider's track to the slider, and the toolkit's own
  // parts (named "qt_…") to the toolkit.
  if (qobject_cast<const QScrollBar*>(&widget)) return false;
  if (qobject_cast<const Slider*>(widget.parentWidget())) return false;
  if (widget.objectName().startsWith(QStringLiteral("qt_"))) return false;
  if (qobject_cast<const Slider*>(&widget)) return true;
  return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
         qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget) ||
         qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const CanvasView*>(&widget);
}

std::string Describe(const QObject& control, const QString& text) {
  return std::string(control.metaObject()->className()) + " '" +
         control.objectName().toStdString() + "' text '" + text.toStdString() + "'";
}

void Check(const QWidget& widget, std::vector<std::string>& unnamed) {
  if (!IsControl(widget)) return;
  const auto* button = qobject_cast<const QAbstractButton*>(&widget);
  const QString text = button ? button->text() : QString();
  const bool accessible = !widget.accessibleName().isEmpty() || !text.isEmpty();
  if (widget.objectName().isEmpty() || !accessible) unnamed.push_back(Describe(widget, text));
}

}  // namespace

std::vector<std::string> Unnamed(const QWidget& root) {
  std::vector<std::string> unnamed;
  Check(root, unnamed);
  for (const QWidget* widget : root.findChildren<QWidget*>()) Check(*widget, unnamed);
  std::vector<const Page*> pages = {qobject_cast<const Page*>(&root)};
  for (const Page* page : root.findChildren<Page*>()) pages.push_back(page);
  for (const Page* page : pages) {
    if (!page) continue;
    for (const QAction* item : page->ToolbarItems()) {
      if (item->objectName().isEmpty() || item->text().isEmpty()) {
        unnamed.push_back(Describe(*item, item->text()));
      }
    }
  }
  return unnamed;
}

}  // namespace ControlNames
