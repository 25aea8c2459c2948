/*
 * Draws tiles from value lists that a second thread receives over UDP. The constructor binds the
 * socket and starts Receive(), which stores the newest list under mutex_ and raises changed_. A
 * timer on the GUI thread turns that flag into at most one update() per tick, so lists arriving
 * between ticks cost no repaint of their own. paintEvent() copies the shared state and draws from
 * the copy, without holding up the receiver.
 */
#include "bench/ReferenceDashboard.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QPainter>

#include "bench/PlainReceiver.h"
#include "link/SentenceCodec.h"

ReferenceDashboard::ReferenceDashboard(QSize size, QRect statusLine, std::vector<Tile> tiles,
                                       int port)
    : statusLine_(statusLine), tiles_(std::move(tiles)) {
  resize(size);
  socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  receiver_ = std::thread([this] { Receive(); });
  frame_.setTimerType(Qt::PreciseTimer);
  connect(&frame_, &QTimer::timeout, this, [this] {
    if (changed_.exchange(false)) update();
  });
  frame_.start(1000 / 60);
}

ReferenceDashboard::~ReferenceDashboard() {
  // The order matters: the receive loop notices the flag within about 50 ms, its poll limit, and
  // the socket may close only after the join.
  running_ = false;
  receiver_.join();
  ::close(socket_);
}

void ReferenceDashboard::Receive() {
  SentenceCodec codec;
  codec.SetDeviceId("1");
  PlainReceiver::Run(socket_, running_, codec, 50, [&] {
    std::lock_guard lock(mutex_);
    values_ = codec.values();
    ++lists_;
    changed_ = true;
  });
}

void ReferenceDashboard::paintEvent(QPaintEvent*) {
  ++repaints_;
  std::vector<double> values;
  long long lists = 0;
  {
    std::lock_guard lock(mutex_);
    values = values_;
    lists = lists_;
  }
  QPainter painter(this);
  painter.fillRect(statusLine_, lists % 2 ? QColor(0, 100, 0) : QColor(0, 80, 0));
  painter.setPen(Qt::white);
  painter.drawText(statusLine_, Qt::AlignCenter, lists % 2 ? "[Screen]" : "Screen");
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    const Tile& tile = tiles_[i];
    painter.fillRect(tile.rect, Qt::black);
    if (!tile.caption.isEmpty()) {
      painter.setFont(tile.captionFont);
      painter.drawText(tile.captionBaseline, tile.caption);
    }
    // Values repeat when there are more tiles than values: with four values, the tile at index 5
    // shows values[1].
    const double value = values.empty() ? 0 : values[i % values.size()];
    const QString text = QString::number(value, 'f', 2);
    painter.setFont(tile.valueFont);
    const int width = painter.fontMetrics().horizontalAdvance(text);
    painter.drawText(tile.valueBaseline - QPoint(width / 2, 0), text);
  }
}
