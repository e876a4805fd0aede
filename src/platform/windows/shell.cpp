#include "platform/shell.h"

#include <QtCore/QProcess>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include <set>
#include <string>
#include <utility>

#include "windows/web_openers.h"

namespace quorvel::platform {

namespace {

// Openers that have not ended yet. They are never destroyed while running: destroying a
// QProcess kills its process, and with it a browser the opener may still be waiting for.
std::set<QProcess*>& running_openers() {
    static auto* running = new std::set<QProcess*>;
    return *running;
}

}  // namespace

Status open_web_address(std::string_view address) {
    const QUrl url = QUrl(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
                          QUrl::StrictMode);
    const std::string shown(address);
    if (!url.isValid() || url.scheme().isEmpty()) {
        return std::unexpected(
            make_error("Could not open " + shown + ": not a valid web address."));
    }
    if (!QDesktopServices::openUrl(url)) {
        return std::unexpected(
            make_error("Could not open " + shown + ": no application is set up to open it."));
    }
    return {};
}

Status start_web_opener(std::string_view address, std::function<void(int exit_status)> finished) {
    auto* opener = new QProcess;
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments(
        {QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()))});
    opener->setStandardInputFile(QProcess::nullDevice());
    // What the opener prints is not ours to show: a failure is its exit status.
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    opener->start();
    // Returns once the program has been executed or has failed to be: no wait for its end.
    if (!opener->waitForStarted(-1)) {
        const std::string reason = opener->errorString().toStdString();
        delete opener;
        return std::unexpected(make_error("Could not start xdg-open: " + reason));
    }
    running_openers().insert(opener);
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, finished = std::move(finished)](int code, QProcess::ExitStatus how) {
                         running_openers().erase(opener);
                         opener->deleteLater();
                         if (finished) {
                             finished(how == QProcess::NormalExit ? code : -1);
                         }
                     });
    return {};
}

namespace detail {

void wait_for_web_openers() {
    // A copy: a finished handler removes its opener from the set.
    const std::set<QProcess*> running = running_openers();
    for (QProcess* opener : running) {
        if (running_openers().contains(opener)) {
            opener->waitForFinished(-1);
        }
    }
}

}  // namespace detail

}  // namespace quorvel::platform
