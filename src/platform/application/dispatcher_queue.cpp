#include "platform/dispatcher_queue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

#include "application/dispatcher_waiting.h"
#include "platform/object.h"

namespace quorvel::platform {

namespace {

// One queued task, delivered as an event to the receiver on the UI thread.
class TaskEvent final : public QEvent {
  public:
    explicit TaskEvent(std::move_only_function<void()> task)
        : QEvent(QEvent::User), task_(std::move(task)) {}
    void run() { task_(); }

  private:
    std::move_only_function<void()> task_;
};

// A low task waits this long at most for a paint (a hidden window paints nothing).
constexpr std::chrono::milliseconds longest_wait_for_paint{30};

class TaskReceiver final : public QObject {
  public:
    TaskReceiver() {
        longest_wait_.setSingleShot(true);
        longest_wait_.setInterval(longest_wait_for_paint);
        connect(&longest_wait_, &QTimer::timeout, this, [this] { release_waiting(); });
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            static_cast<TaskEvent*>(event)->run();
            return true;
        }
        return QObject::event(event);
    }

    // On the UI thread: holds the task until the next screen update has been delivered.
    void wait_for_paint(std::move_only_function<void()> task) {
        if (waiting_.empty()) {
            QCoreApplication::instance()->installEventFilter(this);
            longest_wait_.start();
        }
        waiting_.push_back(std::move(task));
        ++queued_;
    }

    // Queues the waiting tasks, in order, behind the events being delivered: all of them, or
    // those among the first `up_to` ever held.
    void release_waiting(std::uint64_t up_to = std::numeric_limits<std::uint64_t>::max()) {
        const std::size_t count = static_cast<std::size_t>(
            std::min<std::uint64_t>(waiting_.size(), up_to > released_ ? up_to - released_ : 0));
        released_ += count;
        for (std::size_t i = 0; i < count; ++i) {
            QCoreApplication::postEvent(this, new TaskEvent(std::move(waiting_[i])));
        }
        waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(count));
        if (waiting_.empty()) {
            longest_wait_.stop();
            QCoreApplication::instance()->removeEventFilter(this);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window paints and flushes itself while it handles its update request. The tasks
        // that waited for it go behind that, and behind what the paint itself left for the
        // next turn of the loop; tasks queued meanwhile wait for a later paint.
        if (event->type() == QEvent::UpdateRequest && !releasing_) {
            releasing_ = true;
            const std::uint64_t painted_for = queued_;
            QCoreApplication::postEvent(this, new TaskEvent([this, painted_for] {
                                            QTimer::singleShot(0, this, [this, painted_for] {
                                                releasing_ = false;
                                                release_waiting(painted_for);
                                            });
                                        }));
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::vector<std::move_only_function<void()>> waiting_;
    bool releasing_ = false;
    // Tasks ever held and ever released; the waiting ones are those in between.
    std::uint64_t queued_ = 0;
    std::uint64_t released_ = 0;
    QTimer longest_wait_;
};

TaskReceiver* current_receiver = nullptr;

}  // namespace

namespace detail {

void release_tasks_waiting_for_paint() {
    if (current_receiver != nullptr) {
        current_receiver->release_waiting();
    }
}

}  // namespace detail

// Shared by the queue handles and the receiver; `receiver` is cleared when the loop's
// application goes away, under the lock, so no task is posted to a dead object.
struct DispatcherQueue::State {
    std::mutex lock;
    TaskReceiver* receiver = nullptr;
};

Result<std::shared_ptr<DispatcherQueue>> DispatcherQueue::GetForCurrentThread() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread()) {
        return std::unexpected(Error{wrong_thread_code, "This thread has no dispatcher queue."});
    }
    static std::shared_ptr<State> state;
    static QObject* owner_app = nullptr;
    if (!state || owner_app != app) {
        state = std::make_shared<State>();
        auto* receiver = new TaskReceiver;
        receiver->setParent(app);
        state->receiver = receiver;
        current_receiver = receiver;
        owner_app = app;
        std::weak_ptr<State> weak = state;
        auto close = [weak] {
            if (auto alive = weak.lock()) {
                std::lock_guard guard(alive->lock);
                alive->receiver = nullptr;
            }
        };
        // Once the loop is ending nothing queued would run any more.
        QObject::connect(app, &QCoreApplication::aboutToQuit, receiver, close);
        QObject::connect(receiver, &QObject::destroyed, close);
        QObject::connect(receiver, &QObject::destroyed, [receiver] {
            if (current_receiver == receiver) {
                current_receiver = nullptr;
            }
        });
    }
    return std::make_shared<DispatcherQueue>(state);
}

bool DispatcherQueue::try_enqueue(std::move_only_function<void()> task) {
    return TryEnqueue(DispatcherQueuePriority::Normal, std::move(task));
}

bool DispatcherQueue::TryEnqueue(DispatcherQueuePriority priority,
                                 std::move_only_function<void()> task) {
    std::lock_guard guard(state_->lock);
    if (state_->receiver == nullptr) {
        return false;
    }
    if (priority == DispatcherQueuePriority::Low) {
        // Queued first as any task, so that it keeps its place behind the normal ones, and
        // then held for the paint.
        TaskReceiver* receiver = state_->receiver;
        task = [receiver, low = std::move(task)]() mutable {
            receiver->wait_for_paint(std::move(low));
        };
    }
    QCoreApplication::postEvent(state_->receiver, new TaskEvent(std::move(task)));
    return true;
}

}  // namespace quorvel::platform
