#include "platform/dispatcher_queue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QThread>

#include <mutex>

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

class TaskReceiver final : public QObject {
  public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            static_cast<TaskEvent*>(event)->run();
            return true;
        }
        return QObject::event(event);
    }
};

}  // namespace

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
    }
    return std::make_shared<DispatcherQueue>(state);
}

bool DispatcherQueue::try_enqueue(std::move_only_function<void()> task) {
    std::lock_guard guard(state_->lock);
    if (state_->receiver == nullptr) {
        return false;
    }
    QCoreApplication::postEvent(state_->receiver, new TaskEvent(std::move(task)));
    return true;
}

}  // namespace quorvel::platform
