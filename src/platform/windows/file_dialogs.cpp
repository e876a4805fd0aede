/*
 * Asks the user for a file to save to or to open, over the window that holds a given element, and
 * hands the path to a callback. Both functions return at once; the callback runs later from the
 * event loop, and a cancelled dialog never calls it. If an answer function is set, it replaces the
 * dialog but its path takes the same way to the callback. Saving and opening each remember the
 * folder of their last pick while the program runs.
 */
#include "platform/file_dialogs.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtWidgets/QFileDialog>

#include "objects/node.h"
#include "windows/file_dialog_answer.h"
#include "windows/window_widgets.h"

namespace quorvel::platform {

namespace detail {

SaveDialogAnswer& save_dialog_answer() {
    static SaveDialogAnswer answer;
    return answer;
}

OpenDialogAnswer& open_dialog_answer() {
    static OpenDialogAnswer answer;
    return answer;
}

}  // namespace detail

namespace {

QString& last_save_folder() {
    static QString folder;
    return folder;
}

// The last folder used, else the downloads folder, else home. Existence is checked each time, as a
// folder may have gone since. The checks for empty come first because QDir takes an empty path as
// the current folder, which exists.
QString start_folder() {
    if (!last_save_folder().isEmpty() && QDir(last_save_folder()).exists()) {
        return last_save_folder();
    }
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return !downloads.isEmpty() && QDir(downloads).exists() ? downloads : QDir::homePath();
}

}  // namespace

Status show_save_file_dialog(const UIElement& owner, std::string_view title,
                             std::string_view suggested_name,
                             std::function<void(std::string path)> chosen) {
    auto node = detail::resolve<detail::Node>(owner);
    if (!node) {
        return std::unexpected(node.error());
    }
    detail::WindowWidget* window = detail::window_of((*node)->view());
    if (window == nullptr) {
        return std::unexpected(
            detail::error_with(null_reference_code, "The element is not in a window."));
    }
    // The folder is noted before the callback, so a save dialog opened from within it starts there
    // already: "/data/out/a.json" leaves "/data/out".
    auto deliver = [chosen = std::move(chosen)](const QString& path) {
        last_save_folder() = QFileInfo(path).absolutePath();
        const detail::EventScope running;
        chosen(detail::to_std(path));
    };
    if (const detail::SaveDialogAnswer& answer = detail::save_dialog_answer()) {
        // The answer is asked for now, but its path is delivered from the event loop, so callers
        // see the same order as with a real dialog: this function returns first. No path means
        // cancelled, which is still a success here.
        if (std::optional<std::string> path = answer(suggested_name)) {
            QTimer::singleShot(0, window,
                               [deliver, path = detail::to_qstring(*path)] { deliver(path); });
        }
        return {};
    }
    auto* dialog = new QFileDialog(window, detail::to_qstring(title));
    // Nothing else deletes the dialog before its window goes, whether a file was picked or not.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDirectory(start_folder());
    dialog->selectFile(detail::to_qstring(suggested_name));
    // With the window as context, the connection ends with it and the callback cannot run after
    // the window is destroyed.
    QObject::connect(dialog, &QFileDialog::fileSelected, window, deliver);
    dialog->open();
    return {};
}

Status show_open_file_dialog(const UIElement& owner, std::string_view title,
                             std::function<void(std::string path)> chosen) {
    auto node = detail::resolve<detail::Node>(owner);
    if (!node) {
        return std::unexpected(node.error());
    }
    detail::WindowWidget* window = detail::window_of((*node)->view());
    if (window == nullptr) {
        return std::unexpected(
            detail::error_with(null_reference_code, "The element is not in a window."));
    }
    // Static, so it outlives the call and the lambda below uses it without capturing it.
    static QString last_open_folder;
    auto deliver = [chosen = std::move(chosen)](const QString& path) {
        last_open_folder = QFileInfo(path).absolutePath();
        const detail::EventScope running;
        chosen(detail::to_std(path));
    };
    if (const detail::OpenDialogAnswer& answer = detail::open_dialog_answer()) {
        if (std::optional<std::string> path = answer()) {
            QTimer::singleShot(0, window,
                               [deliver, path = detail::to_qstring(*path)] { deliver(path); });
        }
        return {};
    }
    auto* dialog = new QFileDialog(window, detail::to_qstring(title));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that exists can be accepted, unlike in the save dialog, where a new name is
    // normal.
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setDirectory(!last_open_folder.isEmpty() && QDir(last_open_folder).exists()
                             ? last_open_folder
                             : QDir::homePath());
    QObject::connect(dialog, &QFileDialog::fileSelected, window, deliver);
    dialog->open();
    return {};
}

}  // namespace quorvel::platform
