#include "platform/navigation/QtDialogs.h"

#include <algorithm>
#include <vector>

#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWindowPollMilliseconds = 100;
// A message box is at least this many average characters wide (a comfortable line of text), and
// never wider than the window it covers.
constexpr int kMessageColumns = 50;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The box sizes itself to its widest line before it wraps the message: with a short title that
// is a few words, and one sentence took five lines. A row as wide as the minimum width gives the
// message that width to wrap in, between its words.
void SetMinimumMessageWidth(QMessageBox& box, const QWidget& window) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const int width =
      std::min(box.fontMetrics().averageCharWidth() * kMessageColumns, window.width());
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

// Keeps an action sheet no wider than the window it covers, now and whenever the window is
// resized (a turn to portrait): a button whose text does not fit shows its start and its end
// around "…" (long names often differ at the end), and keeps the whole text as its accessible
// name and tool tip. Owned by the sheet.
class SheetFitter : public QObject {
 public:
  SheetFitter(QDialog& sheet, QWidget& window, std::vector<QPushButton*> buttons)
      : QObject(&sheet), sheet_(sheet), window_(&window), buttons_(std::move(buttons)) {
    for (QPushButton* button : buttons_) {
      texts_.push_back(button->text());
      button->setAccessibleName(button->text());
    }
    window.installEventFilter(this);
    Fit();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Resize) Fit();
    return false;
  }

 private:
  void Fit() {
    if (!window_) return;
    const int width = window_->width();
    const QMargins margins = sheet_.layout()->contentsMargins();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      QPushButton* button = buttons_[i];
      const QFontMetrics metrics = button->fontMetrics();
      // What the button adds around its text: bevel, padding and margins.
      const int chrome = button->sizeHint().width() - metrics.horizontalAdvance(button->text());
      const int room = width - margins.left() - margins.right() - std::max(chrome, 0);
      const QString shown = metrics.elidedText(texts_[i], Qt::ElideMiddle, std::max(room, 0));
      button->setText(shown);
      button->setToolTip(shown == texts_[i] ? QString() : texts_[i]);
    }
    sheet_.setMaximumWidth(width);
    sheet_.adjustSize();
  }

  QDialog& sheet_;
  QPointer<QWidget> window_;
  std::vector<QPushButton*> buttons_;
  std::vector<QString> texts_;
};

}  // namespace

QtDialogs::QtDialogs(std::function<QWidget*()> window, QObject* parent)
    : QObject(parent), window_(std::move(window)) {}

void QtDialogs::Enqueue(DialogRequest request) {
  queue_.push_back(std::move(request));
  ShowNext();
}

void QtDialogs::ShowNext() {
  if (current_ || queue_.empty()) return;
  QWidget* parent = window_ ? window_() : nullptr;
  if (!parent || !parent->isVisible()) {
    // Nothing to show over yet: look again shortly, without blocking.
    if (!retryScheduled_) {
      retryScheduled_ = true;
      QTimer::singleShot(kWindowPollMilliseconds, this, [this] {
        retryScheduled_ = false;
        ShowNext();
      });
    }
    return;
  }
  const DialogRequest& request = queue_.front();
  const int cancelIndex = static_cast<int>(request.buttons.size()) - 1;
  if (request.kind == DialogRequest::Kind::ActionSheet) {
    auto* sheet = new QDialog(parent);
    sheet->setWindowTitle(Q(request.title));
    auto* layout = new QVBoxLayout(sheet);
    if (!request.title.empty()) {
      auto* title = new QLabel(Q(request.title), sheet);
      title->setWordWrap(true);
      layout->addWidget(title);
    }
    std::vector<QPushButton*> buttons;
    for (int i = 0; i < static_cast<int>(request.buttons.size()); ++i) {
      auto* button = new QPushButton(Q(request.buttons[static_cast<size_t>(i)]), sheet);
      button->setObjectName(Q(DialogButtonObjectName(i)));
      layout->addWidget(button);
      connect(button, &QPushButton::clicked, sheet, [sheet, i] { sheet->done(i + 1); });
      buttons.push_back(button);
    }
    new SheetFitter(*sheet, *parent, std::move(buttons));
    // Closing the sheet any other way is its cancel.
    connect(sheet, &QDialog::finished, this,
            [this, cancelIndex](int code) { Finish(code > 0 ? code - 1 : cancelIndex); });
    current_ = sheet;
  } else {
    auto* box = new QMessageBox(parent);
    box->setWindowTitle(Q(request.title));
    box->setText(request.title.empty() ? Q(request.message) : Q(request.title));
    if (!request.title.empty()) box->setInformativeText(Q(request.message));
    // The last button is the "no" or cancel answer whenever there are several: Escape gives it,
    // as it gives the only button of an alert.
    std::vector<QAbstractButton*> buttons;
    for (int i = 0; i <= cancelIndex; ++i) {
      const QMessageBox::ButtonRole role =
          i == cancelIndex && cancelIndex > 0 ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
      QPushButton* button = box->addButton(Q(request.buttons[static_cast<size_t>(i)]), role);
      button->setObjectName(Q(DialogButtonObjectName(i)));
      buttons.push_back(button);
    }
    if (!buttons.empty()) box->setEscapeButton(buttons.back());
    SetMinimumMessageWidth(*box, *parent);
    connect(box, &QMessageBox::finished, this, [this, box, buttons] {
      int index = static_cast<int>(buttons.size()) - 1;  // closed without a button
      for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        if (box->clickedButton() == buttons[static_cast<size_t>(i)]) index = i;
      }
      Finish(index);
    });
    current_ = box;
  }
  current_->setWindowModality(Qt::WindowModal);
  current_->show();
}

void QtDialogs::Finish(int index) {
  // Called as the current dialog closes: it takes the place of the one kept before.
  if (closed_ && closed_ != current_) closed_->deleteLater();
  closed_ = current_;
  if (queue_.empty()) return;
  DialogRequest request = std::move(queue_.front());
  queue_.pop_front();
  current_ = nullptr;
  if (request.answer && index >= 0 && index < static_cast<int>(request.buttons.size())) {
    request.answer(index);
  }
  ShowNext();
}
