// The application side of bus_test.py: controls of the platform in one window, with the
// accessibility that Quillet installs, which change on commands read from standard input, one a
// line. After each command the marker label takes the name "mark N" (N counts the commands): the
// bus carries a node's events in the order they were raised, so a client that hears the marker
// has heard every event of the command before it.
#include <iostream>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/accessibility/AccessibleBus.h"
#include "platform/controls/Frame.h"
#include "platform/controls/ListView.h"
#include "platform/controls/Picker.h"
#include "platform/controls/StatusLabel.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/Color.h"
#include "platform/navigation/Page.h"
#include "platform/setup/AccessibleFactory.h"

namespace {

class Probe : public QWidget {
 public:
  Probe() {
    setWindowTitle("Bus probe");
    auto* layout = new QVBoxLayout(this);
    first_ = Add<QLineEdit>("First", "Default");
    second_ = Add<QLineEdit>("Second", "50005");
    step_ = Add<QPushButton>("Red step up", "+");
    swatch_ = Add<Frame>("Background");
    QObject::connect(swatch_, &Frame::tapped, swatch_, [] {});
    swatch_->setFocusPolicy(Qt::StrongFocus);
    swatch_->setMinimumSize(20, 20);
    tile_ = Add<CanvasView>("Speed");
    tile_->setFocusPolicy(Qt::StrongFocus);
    tile_->setMinimumSize(20, 20);
    tile_->SetDescriptionReader([this] { return tileValue_; });
    // A menu button from the start: its node is made once, as it is named.
    more_ = new QToolButton(this);
    more_->setPopupMode(QToolButton::InstantPopup);
    more_->setAccessibleName("More");
    auto* menu = new QMenu(more_);
    menu->addAction("Screens");
    more_->setMenu(menu);
    list_ = Add<ListView<std::string>>("Sources");
    list_->SetRowTemplate(
        [](const std::string& text) { return new QLabel(QString::fromStdString(text)); });
    list_->SetItems({"Bench", "Mast"});
    status_ = Add<StatusLabel>("Main");
    status_->setText("Main");
    picker_ = Add<Picker>("Channel");
    picker_->SetItems({"Speed", "Depth"});
    picker_->SetSelectedIndex(0);
    page_ = Add<Page>("Mode");
    new QPushButton("Start", page_);
    marker_ = Add<QLabel>("mark 0");
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) layout->addWidget(w);
  }

  // Runs one command; false for one it does not know.
  bool Run(const std::string& command) {
    if (command == "focus-first") {
      first_->setFocus(Qt::OtherFocusReason);
    } else if (command == "edit-second") {
      second_->setText("52320");
      second_->setSelection(0, 2);
      second_->setCursorPosition(1);
    } else if (command == "edit-first") {
      first_->setSelection(0, 3);
      first_->setCursorPosition(2);
    } else if (command == "describe-step") {
      step_->setAccessibleDescription("160");
    } else if (command == "describe-swatch") {
      swatch_->SetBackgroundColor(Color::FromRgba(255, 128, 0));
    } else if (command == "focus-tile") {
      tile_->setFocus(Qt::OtherFocusReason);
    } else if (command == "describe-tile") {
      tileValue_ = "12.5";
      tile_->AnnounceDescriptionChange();
    } else if (command == "expand") {
      more_->menu()->popup(more_->mapToGlobal(QPoint(0, more_->height())));
      AccessibleBus::ExpandedChanged(*more_);
    } else if (command == "collapse") {
      more_->menu()->close();
      AccessibleBus::ExpandedChanged(*more_);
    } else if (command == "rebuild-list") {
      list_->SetItems({"Deck"});
    } else if (command == "tell-status") {
      status_->Tell("Online");
    } else if (command == "drop-status") {
      delete status_;
    } else if (command == "drop-picker") {
      delete picker_;
    } else if (command == "drop-page") {
      delete page_;
    } else {
      return false;
    }
    return true;
  }

  // Queued behind what the command queued itself.
  void Mark(int count) {
    QMetaObject::invokeMethod(
        this, [this, count] { marker_->setAccessibleName(QString("mark %1").arg(count)); },
        Qt::QueuedConnection);
  }

 private:
  template <class T, class... Args>
  T* Add(const QString& name, Args&&... args) {
    auto* widget = new T(std::forward<Args>(args)..., this);
    widget->setAccessibleName(name);
    return widget;
  }

  QLineEdit* first_;
  QLineEdit* second_;
  QPushButton* step_;
  Frame* swatch_;
  CanvasView* tile_;
  std::string tileValue_ = "0";
  QToolButton* more_;
  ListView<std::string>* list_;
  QPointer<StatusLabel> status_;
  QPointer<Picker> picker_;
  QPointer<Page> page_;
  QLabel* marker_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("QuilletBusProbe");
  AccessibleFactory::Install();
  Probe probe;
  probe.show();
  probe.activateWindow();
  if (!QTest::qWaitForWindowActive(&probe)) {
    std::cerr << "bus_probe: the window did not become active\n";
    return 2;
  }
  int count = 0;
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &probe, [&] {
    // Lines that arrived together wait in the stream's buffer, where the notifier does not see
    // them.
    do {
      std::string command;
      if (!std::getline(std::cin, command)) {
        input.setEnabled(false);
        QApplication::quit();
        return;
      }
      if (!probe.Run(command)) {
        std::cerr << "bus_probe: unknown command " << command << std::endl;
        QApplication::exit(2);
        return;
      }
      probe.Mark(++count);
    } while (std::cin.rdbuf()->in_avail() > 0);
  });
  std::cout << "ready" << std::endl;
  return QApplication::exec();
}
