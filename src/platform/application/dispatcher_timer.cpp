/*
 * Wraps a QTimer that the application owns as a timer for the UI thread. Create makes the timer
 * and a shared State, and the timeout connection finds that State again through a weak reference.
 * Each timeout runs the handler that Tick stored last. The other calls pass through to the QTimer
 * and do nothing once the application has deleted it.
 */
#include "platform/dispatcher_timer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include "objects/node.h"
#include "platform/object.h"

namespace quorvel::platform {

// The QTimer belongs to the application, so that it goes with it when the handle outlives it.
struct DispatcherQueueTimer::State {
    QPointer<QTimer> timer;
    std::function<void()> tick;

    // The QPointer turns null when the application deletes the timer first, so it is not deleted
    // twice.
    ~State() { delete timer.data(); }
};

Result<DispatcherQueueTimer> DispatcherQueueTimer::Create() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() != application->thread()) {
        return std::unexpected(
            detail::error_with(wrong_thread_code, "A timer can only be created on the UI thread."));
    }
    auto state = std::make_shared<State>();
    state->timer = new QTimer(application);
    state->timer->setSingleShot(true);
    // The handler is looked up on each tick, so that a Tick set later still runs.
    QObject::connect(state->timer, &QTimer::timeout, state->timer,
                     [weak = std::weak_ptr<State>(state)] {
                         // The capture is weak because a strong one would let the timer's own
                         // connection keep the State, and so the timer, alive.
                         if (const auto alive = weak.lock(); alive && alive->tick) {
                             const detail::EventScope running;
                             // Runs a copy, since the handler may call Tick and replace the stored
                             // function while it is still executing.
                             const std::function<void()> tick = alive->tick;
                             tick();
                         }
                     });
    return DispatcherQueueTimer(std::move(state));
}

void DispatcherQueueTimer::Interval(std::chrono::milliseconds interval) const {
    if (QTimer* timer = state_->timer) {
        timer->setInterval(interval);
    }
}

void DispatcherQueueTimer::IsRepeating(bool repeating) const {
    if (QTimer* timer = state_->timer) {
        timer->setSingleShot(!repeating);
    }
}

void DispatcherQueueTimer::Tick(std::function<void()> handler) const {
    state_->tick = std::move(handler);
}

void DispatcherQueueTimer::Start() const {
    if (QTimer* timer = state_->timer) {
        // On a timer that is already running, this begins the interval afresh.
        timer->start();
    }
}

void DispatcherQueueTimer::Stop() const {
    if (QTimer* timer = state_->timer) {
        timer->stop();
    }
}

bool DispatcherQueueTimer::IsRunning() const {
    const QTimer* timer = state_->timer;
    return timer != nullptr && timer->isActive();
}

}  // namespace quorvel::platform
