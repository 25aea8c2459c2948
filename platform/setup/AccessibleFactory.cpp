#include "platform/setup/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

#include "platform/accessibility/AccessibleComboBox.h"
#include "platform/accessibility/AccessibleLineEdit.h"
#include "platform/accessibility/AccessibleMenuButton.h"
#include "platform/accessibility/AccessibleNotice.h"
#include "platform/accessibility/AccessibleScrollArea.h"
#include "platform/accessibility/AccessibleTextEvents.h"
#include "platform/accessibility/Notice.h"
#include "platform/controls/AccessibleFrame.h"
#include "platform/controls/AccessibleListRow.h"
#include "platform/controls/AccessibleSliderTrack.h"
#include "platform/controls/AccessibleStatusLabel.h"
#include "platform/controls/Frame.h"
#include "platform/controls/ListViewCore.h"
#include "platform/controls/Slider.h"
#include "platform/controls/StatusLabel.h"
#include "platform/drawing/AccessibleCanvasView.h"
#include "platform/drawing/CanvasView.h"
#include "platform/navigation/AccessiblePage.h"
#include "platform/navigation/Page.h"

namespace AccessibleFactory {
namespace {

// Asked for each class of the object from the most derived up, before the toolkit's own factory:
// a class with an interface of the toolkit's own (its item views are scroll areas too) keeps it.
QAccessibleInterface* Make(const QString& className, QObject* object) {
  // A list's row, whatever its template made, is a list item; asked once, for its own class.
  if (object->isWidgetType() && className == QLatin1String(object->metaObject()->className()) &&
      ListViewCore::Holding(*static_cast<QWidget*>(object))) {
    return new AccessibleListRow(static_cast<QWidget*>(object));
  }
  if (className == QLatin1String("CanvasView")) {
    return new AccessibleCanvasView(static_cast<CanvasView*>(object));
  }
  if (className == QLatin1String("Notice")) {
    return new AccessibleNotice(static_cast<Notice*>(object));
  }
  if (className == QLatin1String("StatusLabel")) {
    return new AccessibleStatusLabel(static_cast<StatusLabel*>(object));
  }
  // The navigation's window, which stands for the device's screen, is a frame: a reader takes the
  // outermost frame around the focus for its window (it drops the focus in a frame that is not
  // active) and looks for the status bar in it.
  if (className == QLatin1String("QStackedWidget") && static_cast<QWidget*>(object)->isWindow()) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  if (className == QLatin1String("Page")) {
    return new AccessiblePage(static_cast<Page*>(object));
  }
  if (className == QLatin1String("Frame")) {
    return new AccessibleFrame(static_cast<Frame*>(object));
  }
  if (className == QLatin1String("QToolButton") &&
      static_cast<QToolButton*>(object)->popupMode() == QToolButton::InstantPopup) {
    return new AccessibleMenuButton(static_cast<QToolButton*>(object));
  }
  if (className == QLatin1String("QComboBox")) {
    return new AccessibleComboBox(static_cast<QComboBox*>(object));
  }
  if (className == QLatin1String("QLineEdit")) {
    // A spin box's entry has no node of its own: the spin box is read in its place.
    if (object->objectName() == QLatin1String("qt_spinbox_lineedit")) return nullptr;
    return new AccessibleLineEdit(static_cast<QLineEdit*>(object));
  }
  if (className == QLatin1String("ListViewCore")) {
    return new AccessibleScrollArea(static_cast<ListViewCore*>(object), QAccessible::List);
  }
  if (className == QLatin1String("QScrollArea") ||
      className == QLatin1String("QAbstractScrollArea")) {
    return new AccessibleScrollArea(static_cast<QAbstractScrollArea*>(object));
  }
  if (className == QLatin1String("QSlider")) {
    auto* track = static_cast<QSlider*>(object);
    if (qobject_cast<Slider*>(track->parentWidget())) return new AccessibleSliderTrack(track);
  }
  return nullptr;
}

}  // namespace

void Install() {
  // The factory installed last is asked first; installing it again changes nothing.
  QAccessible::installFactory(&Make);
  AccessibleTextEvents::Install();
}

}  // namespace AccessibleFactory
