#include "platform/controls/ListViewCore.h"

#include <algorithm>

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

#include "platform/accessibility/AccessibleBus.h"
#include "platform/controls/AccessibleListRow.h"

ListViewCore::ListViewCore(QWidget* parent)
    : QScrollArea(parent), content_(new QWidget), layout_(new QVBoxLayout(content_)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->addStretch(1);
  setWidget(content_);
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
}

void ListViewCore::SetHeader(QWidget* header) {
  if (header_) {
    layout_->removeWidget(header_);
    delete header_;
  }
  header_ = header;
  if (header_) layout_->insertWidget(0, header_);
}

ListViewCore* ListViewCore::Holding(const QWidget& widget) {
  // A row lies in the list's content widget, which lies in the list's viewport.
  QWidget* content = widget.parentWidget();
  QWidget* viewport = content ? content->parentWidget() : nullptr;
  auto* list = viewport ? qobject_cast<ListViewCore*>(viewport->parentWidget()) : nullptr;
  if (!list || list->widget() != content) return nullptr;
  const auto& rows = list->rows_;
  return std::find(rows.begin(), rows.end(), &widget) != rows.end() ? list : nullptr;
}

QWidget* ListViewCore::RowWidget(int index) const {
  if (index < 0 || index >= RowCount()) return nullptr;
  return rows_[static_cast<size_t>(index)];
}

namespace {

void DropEvent(QAccessibleEvent*) {}

// Accessibility events are dropped while it lives; the handler before it is back however the
// scope ends (a template that throws included).
class DroppedEvents {
 public:
  DroppedEvents() : previous_(QAccessible::installUpdateHandler(&DropEvent)) {}
  ~DroppedEvents() { QAccessible::installUpdateHandler(previous_); }
  DroppedEvents(const DroppedEvents&) = delete;
  DroppedEvents& operator=(const DroppedEvents&) = delete;

 private:
  QAccessible::UpdateHandler previous_;
};

}  // namespace

QWidget* ListViewCore::BuildRow(const std::function<QWidget*()>& make) {
  // What a row tells assistive tools while it is built comes from an interface that is replaced
  // once the row is in its list (AccessibleListRow::Adopt): a reader would get it on an object
  // that no longer exists. The row is read once it is in place.
  QWidget* row = nullptr;
  {
    const DroppedEvents dropped;
    row = make();
  }
  return row ? row : new QWidget;
}

void ListViewCore::RebuildRows(int count, const std::function<QWidget*(int)>& factory,
                               int newSelection, bool selectionMoved) {
  for (QWidget* row : rows_) {
    AccessibleBus::Gone(*row);
    layout_->removeWidget(row);
    delete row;
  }
  rows_.clear();
  const int offset = header_ ? 1 : 0;
  for (int i = 0; i < count; ++i) {
    QWidget* row = BuildRow([&factory, i] { return factory(i); });
    row->setAutoFillBackground(true);
    row->installEventFilter(this);
    layout_->insertWidget(offset + i, row);
    rows_.push_back(row);
    AccessibleListRow::Adopt(*row);
  }
  selected_ = newSelection;
  Highlight();
  // Following the item to another index is no change; losing it is.
  if (selectionMoved) emit selectionChanged(selected_);
}

void ListViewCore::ReplaceRow(int index, const std::function<QWidget*()>& make) {
  if (index < 0 || index >= RowCount()) return;
  QWidget* row = BuildRow(make);
  QWidget* old = rows_[static_cast<size_t>(index)];
  // Told while it is still a row of the list, as a reader knows it.
  AccessibleBus::Gone(*old);
  delete layout_->replaceWidget(old, row);  // the old row's layout item is ours to free
  row->setAutoFillBackground(true);
  row->installEventFilter(this);
  rows_[static_cast<size_t>(index)] = row;
  AccessibleListRow::Adopt(*row);
  // Only this row is new: the others keep their highlight, so a rebuild of every row stays linear.
  row->setBackgroundRole(index == selected_ ? QPalette::Highlight : QPalette::Base);
  // A reader on the old row follows the focus to the new one and says its text (readers take no
  // new name of a row they are on). Told before the old row goes, as the toolkit also tells
  // readers that the old row lost the focus.
  if (index == selected_ && hasFocus()) NotifyFocused();
  delete old;
}

void ListViewCore::Select(int index) {
  if (index < -1 || index >= RowCount()) index = -1;
  if (index == selected_) return;
  const int previous = selected_;
  selected_ = index;
  Highlight();
  NotifySelected(previous);
  NotifySelected(selected_);
  if (hasFocus()) NotifyFocused();
  emit selectionChanged(selected_);
}

void ListViewCore::NotifyFocused() {
  // The list keeps the keyboard focus; a reader follows the selected row as the focused one.
  if (selected_ < 0 || !QAccessible::isActive()) return;
  QAccessibleEvent event(rows_[static_cast<size_t>(selected_)], QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

void ListViewCore::focusInEvent(QFocusEvent* event) {
  QScrollArea::focusInEvent(event);
  // After the toolkit has told of the list's own focus, which it does once this returns.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (hasFocus()) NotifyFocused();
      },
      Qt::QueuedConnection);
}

void ListViewCore::NotifySelected(int index) {
  // Without a listening tool nothing is sent (Qt would make the row's interface for nothing).
  if (index < 0 || index >= RowCount() || !QAccessible::isActive()) return;
  QAccessible::State changed;
  changed.selected = true;
  QAccessibleStateChangeEvent event(rows_[static_cast<size_t>(index)], changed);
  QAccessible::updateAccessibility(&event);
}

void ListViewCore::TapRow(int index) {
  if (index < 0 || index >= RowCount()) return;
  Select(index);
  emit rowTapped(index);
}

void ListViewCore::Highlight() {
  for (int i = 0; i < RowCount(); ++i) {
    QWidget* row = rows_[static_cast<size_t>(i)];
    row->setBackgroundRole(i == selected_ ? QPalette::Highlight : QPalette::Base);
  }
}

bool ListViewCore::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      for (int i = 0; i < RowCount(); ++i) {
        if (rows_[static_cast<size_t>(i)] == watched) {
          TapRow(i);
          break;
        }
      }
    }
  }
  return QScrollArea::eventFilter(watched, event);
}

void ListViewCore::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if ((key != Qt::Key_Up && key != Qt::Key_Down) || !plain) {
    QScrollArea::keyPressEvent(event);
    return;
  }
  if (RowCount() > 0) {
    const int step = key == Qt::Key_Up ? -1 : 1;
    Select(selected_ < 0 ? 0 : std::clamp(selected_ + step, 0, RowCount() - 1));
    ensureWidgetVisible(rows_[static_cast<size_t>(selected_)], 0, 0);
  }
  event->accept();
}
