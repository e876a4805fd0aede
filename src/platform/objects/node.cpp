#include "objects/node.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include "layout/panel_layouts.h"

namespace quorvel::platform::detail {

namespace {

int event_depth = 0;

// Deletes a widget that one of our layouts has already let go of (as every item vector over a
// layout does in take). Qt has a layout search all its items for each child widget that goes;
// with hundreds of rows in a list that search is much of removing one, and it finds nothing.
bool delete_taken_widget(QObject* object) {
    QWidget* parent =
        object->isWidgetType() ? static_cast<QWidget*>(object)->parentWidget() : nullptr;
    auto* layout = parent != nullptr ? dynamic_cast<ChildLayout*>(parent->layout()) : nullptr;
    if (layout == nullptr || !layout->isEnabled() || EventScope::active() || !on_ui_thread()) {
        return false;
    }
    layout->setEnabled(false);
    delete object;
    layout->setEnabled(true);
    return true;
}

}  // namespace

Life::~Life() {
    if (node != nullptr) {
        Node* owner = node;
        node = nullptr;
        owner->on_last_handle_gone();
    }
}

Status ItemHost::insert_all(std::uint32_t index, std::span<Node* const> nodes) {
    for (Node* node : nodes) {
        if (Status inserted = insert(index++, *node); !inserted) {
            return inserted;
        }
    }
    return {};
}

Node::~Node() {
    if (auto life = life_.lock()) {
        life->node = nullptr;
    }
    if (scope) {
        auto found = scope->names.find(x_name);
        if (found != scope->names.end() && found->second == this) {
            scope->names.erase(found);
        }
    }
}

std::shared_ptr<Life> Node::life() {
    if (auto existing = life_.lock()) {
        return existing;
    }
    auto created = std::make_shared<Life>();
    created->node = this;
    life_ = created;
    return created;
}

PropertyResult Node::set_property(QStringView, QStringView) {
    return false;
}

void Node::set_collapsed(bool collapsed) {
    collapsed_ = collapsed;
    if (QWidget* shown = view()) {
        // Children of a hidden parent are shown along with it; a parentless root is shown by
        // whatever it is put into.
        if (collapsed) {
            shown->hide();
        } else if (shown->parentWidget() != nullptr && shown->isHidden()) {
            shown->show();
        }
    }
}

void Node::set_enabled(bool enabled) {
    if (QWidget* shown = view()) {
        shown->setEnabled(enabled);
    }
}

bool Node::enabled() {
    QWidget* shown = view();
    return shown == nullptr || shown->isEnabled();
}

void Node::set_padding(const Thickness& padding) {
    if (QWidget* shown = view()) {
        shown->setContentsMargins(static_cast<int>(padding.left), static_cast<int>(padding.top),
                                  static_cast<int>(padding.right),
                                  static_cast<int>(padding.bottom));
    }
}

void Node::release_if_unowned() {
    QObject* self = object();
    if (self->parent() != nullptr) {
        return;
    }
    if (has_handles()) {
        handle_owned_ = true;
    } else {
        safe_delete(self);
    }
}

void Node::release_removed() {
    QObject* self = object();
    if (!has_handles()) {
        if (!delete_taken_widget(self)) {
            safe_delete(self);
        }
        return;
    }
    if (QWidget* shown = view()) {
        shown->hide();
        if (shown->parentWidget() != nullptr) {
            shown->setParent(nullptr);
        }
    } else if (self->parent() != nullptr && !self->isWidgetType()) {
        self->setParent(nullptr);
    }
    handle_owned_ = true;
}

void Node::on_last_handle_gone() {
    // Handles made internally (for an event's sender) never own the object.
    if (handle_owned_ && object()->parent() == nullptr) {
        safe_delete(object());
    }
}

Node* node_of(QObject* object) {
    return dynamic_cast<Node*>(object);
}

bool on_ui_thread() {
    auto* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

EventScope::EventScope() {
    ++event_depth;
}
EventScope::~EventScope() {
    --event_depth;
}
bool EventScope::active() {
    return event_depth > 0;
}

void safe_delete(QObject* object) {
    if (object == nullptr) {
        return;
    }
    if (EventScope::active() || !on_ui_thread()) {
        object->deleteLater();
    } else {
        delete object;
    }
}

Error closed_error() {
    return Error{object_closed_code, "The object has been closed."};
}

Error error_with(std::uint32_t code, std::string message) {
    return Error{code, std::move(message)};
}

QString to_qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string to_std(const QString& text) {
    return text.toStdString();
}

}  // namespace quorvel::platform::detail
