/*
 * Lets tests follow the event loop: run one turn of it, get a call after a window's next paint, or
 * measure how long the loop was held up. The paint wait is a self-owned event filter on the
 * application, while the heartbeat is a timer that notes the time between its ticks. Both make
 * progress only while events are being processed.
 */
#include "platform/timing.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include "objects/node.h"
#include "windows/window_widgets.h"

namespace quorvel::platform::testing {

namespace {

// Sees every paint event of the application and reports the first one inside the window.
class PaintWatch final : public QObject {
  public:
    PaintWatch(QWidget* window, std::function<void()> done, std::function<bool()> when)
        : window_(window), done_(std::move(done)), when_(std::move(when)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !fired_) {
            auto* widget = qobject_cast<QWidget*>(watched);
            // A paint of a child widget counts too, since window() gives its top-level window.
            // When the condition is set and returns false, this paint is passed over and the next
            // one is tried.
            if (widget != nullptr && window_ != nullptr && widget->window() == window_ &&
                (!when_ || when_())) {
                // Set before the timer is started, so a second paint in the same pass cannot call
                // done_ twice.
                fired_ = true;
                QCoreApplication::instance()->removeEventFilter(this);
                // After the whole paint pass, and the flush to the screen that ends it.
                QTimer::singleShot(0, this, [this] {
                    done_();
                    deleteLater();
                });
            }
        }
        // The event is only observed; returning true would stop the widget from painting.
        return false;
    }

  private:
    // Turns null when the window is destroyed, so a later widget at the same address is not
    // mistaken for it.
    QPointer<QWidget> window_;
    std::function<void()> done_;
    std::function<bool()> when_;
    bool fired_ = false;
};

}  // namespace

void run_event_loop_turn() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Status after_next_paint(const Window& window, std::function<void()> done,
                        std::function<bool()> when) {
    auto widget = detail::resolve<detail::WindowWidget>(window);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    // Nothing else holds the watch: it deletes itself once it has called done.
    new PaintWatch(*widget, std::move(done), std::move(when));
    return {};
}

struct Heartbeat::Impl {
    QTimer timer;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    std::chrono::nanoseconds longest{0};
};

Heartbeat::Heartbeat(std::chrono::milliseconds interval) : impl_(std::make_unique<Impl>()) {
    impl_->timer.setTimerType(Qt::PreciseTimer);
    impl_->timer.setInterval(interval);
    // The lambda holds the heap-allocated Impl, whose timer is also the connection's context, so
    // the pointer stays valid as long as the connection.
    QObject::connect(&impl_->timer, &QTimer::timeout, &impl_->timer, [impl = impl_.get()] {
        const auto now = std::chrono::steady_clock::now();
        // The whole time between ticks counts: a 10 ms timer held up until 50 ms after the last
        // tick records 50, not 40. The first gap runs from construction.
        impl->longest = std::max(impl->longest, now - impl->last);
        impl->last = now;
    });
    impl_->timer.start();
}

Heartbeat::~Heartbeat() = default;

std::chrono::nanoseconds Heartbeat::longest_gap() const {
    // A gap still in progress is not included until the tick that ends it.
    return impl_->longest;
}

}  // namespace quorvel::platform::testing
