#include "layout/layout_settling.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QObject>

namespace quorvel::platform::detail {

namespace {

// Far more levels than any screen nests; only a pair of layouts that keep resizing each other
// would get there, and then the paint goes ahead with what it has.
constexpr int max_rounds = 64;

// Counts the layout requests delivered in a round; Qt leaves those posted during a round for
// the next, so a round that delivered none means nothing is pending.
class LayoutRequestCounter final : public QObject {
  public:
    int seen = 0;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) {
            ++seen;
        }
        return false;
    }
};

}  // namespace

void settle_pending_layouts() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    LayoutRequestCounter counter;
    application->installEventFilter(&counter);
    for (int round = 0; round < max_rounds; ++round) {
        counter.seen = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (counter.seen == 0) {
            break;
        }
    }
    application->removeEventFilter(&counter);
}

}  // namespace quorvel::platform::detail
