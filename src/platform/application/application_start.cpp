/*
 * Checks that a window system can be reached before the Qt application object is built, so that a
 * missing display comes back as an error value. Platform names come from the environment; each is
 * tested for an installed plugin and then, for X11 and Wayland, for a server that accepts a
 * connection, and the first to pass ends the search. Fatal Qt messages during construction are
 * printed as one error line and end the process.
 */
#include "platform/application_start.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QLibraryInfo>
#include <QtCore/QPluginLoader>
#include <QtCore/QStringList>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace quorvel::platform {

namespace {

// Qt reads the platform names as "name[:arguments]", several separated by ';', tried in order.
QStringList requested_platforms() {
    QString requested = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (requested.isEmpty()) {
        const bool wayland_session = qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland" &&
                                     !qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty();
        requested = wayland_session ? QStringLiteral("wayland;xcb") : QStringLiteral("xcb");
    }
    QStringList names;
    // Only the part before the first colon counts: "wayland:a;xcb" gives "wayland" and "xcb". A
    // value of nothing but semicolons leaves the list empty, which probe_display reports as an
    // error.
    for (const QString& entry : requested.split(u';', Qt::SkipEmptyParts)) {
        names.append(entry.section(u':', 0, 0).trimmed());
    }
    return names;
}

// The first variable names a platform folder itself, whereas the entries of QT_PLUGIN_PATH and
// Qt's own plugin path are parents: "/a:/b" adds "/a/platforms" and "/b/platforms".
QStringList plugin_folders() {
    QStringList folders;
    for (const char* variable : {"QT_QPA_PLATFORM_PLUGIN_PATH"}) {
        const QString folder = qEnvironmentVariable(variable);
        if (!folder.isEmpty()) {
            folders.append(folder);
        }
    }
    for (const QString& base :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts)) {
        folders.append(base + u"/platforms");
    }
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/platforms");
    return folders;
}

// Qt finds a platform by the keys in its plugins' metadata, not by file name (the "wayland"
// platform is libqwayland-generic.so); the metadata is read from the file without loading it.
bool plugin_installed(const QString& name) {
    for (const QString& folder : plugin_folders()) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList({QStringLiteral("*.so")}, QDir::Files)) {
            const QJsonArray keys = QPluginLoader(dir.filePath(file))
                                        .metaData()
                                        .value(u"MetaData")
                                        .toObject()
                                        .value(u"Keys")
                                        .toArray();
            for (const auto& key : keys) {
                if (key.toString().compare(name, Qt::CaseInsensitive) == 0) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The probe's connection to the X server, closed when this goes. It is kept until the toolkit
// has its own: an X server with no other client resets itself when the last one leaves (a bare
// Xvfb, a kiosk session), and the toolkit's connection then waited out the reset, tens of
// milliseconds of every start.
class ProbeConnection {
  public:
    ProbeConnection() = default;
    // A copy would disconnect the same connection and close the same library a second time.
    ProbeConnection(const ProbeConnection&) = delete;
    ProbeConnection& operator=(const ProbeConnection&) = delete;
    ~ProbeConnection() { close(); }

    using Disconnect = void (*)(void*);

    void keep(void* library, void* connection, Disconnect disconnect) {
        close();
        library_ = library;
        connection_ = connection;
        disconnect_ = disconnect;
    }
    // The disconnect function lives in the library, so the connection must go before dlclose.
    // Clearing the pointers lets the destructor run after an explicit close without releasing
    // anything twice.
    void close() {
        if (connection_ != nullptr) {
            disconnect_(connection_);
            connection_ = nullptr;
        }
        if (library_ != nullptr) {
            dlclose(library_);
            library_ = nullptr;
        }
    }

  private:
    void* library_ = nullptr;
    void* connection_ = nullptr;
    Disconnect disconnect_ = nullptr;
};

// Connects to the X server the way the xcb platform will; the library comes with that platform.
Status x_display_answers(ProbeConnection& kept) {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        return std::unexpected(make_error("no X display: DISPLAY is not set"));
    }
    // Loading at run time turns an absent library into an error the caller can report. From here
    // each failing return must close the library itself, since `kept` takes it over only at the
    // end.
    void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::unexpected(make_error("the X client library libxcb.so.1 cannot be loaded"));
    }
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    auto connect = reinterpret_cast<Connect>(dlsym(library, "xcb_connect"));
    auto has_error = reinterpret_cast<HasError>(dlsym(library, "xcb_connection_has_error"));
    auto disconnect =
        reinterpret_cast<ProbeConnection::Disconnect>(dlsym(library, "xcb_disconnect"));
    if (connect == nullptr || has_error == nullptr || disconnect == nullptr) {
        dlclose(library);
        return std::unexpected(make_error("the X client library libxcb.so.1 is incomplete"));
    }
    void* connection = connect(display.constData(), nullptr);
    // xcb_connect hands back a connection object even when it fails, so failure is asked for
    // separately and the object still has to be disconnected.
    if (has_error(connection) != 0) {
        disconnect(connection);
        dlclose(library);
        return std::unexpected(
            make_error("could not connect to the X display " + display.toStdString()));
    }
    kept.keep(library, connection, disconnect);
    return {};
}

Status wayland_display_answers() {
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        return std::unexpected(make_error("no Wayland display: WAYLAND_DISPLAY is not set"));
    }
    // An absolute WAYLAND_DISPLAY is the socket path itself; a plain name such as "wayland-0" is
    // looked up under XDG_RUNTIME_DIR, giving for instance "/run/user/1000/wayland-0".
    const QString path = display.startsWith(u'/')
                             ? display
                             : qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + display;
    const std::string socket_path = path.toStdString();
    sockaddr_un address{};
    // One byte must stay free for the terminating zero, which the copy below does not write but
    // the zeroed structure supplies: with the 108 bytes of Linux, 107 characters still fit.
    if (socket_path.size() >= sizeof(address.sun_path)) {
        return std::unexpected(make_error("the Wayland display path is too long"));
    }
    address.sun_family = AF_UNIX;
    socket_path.copy(address.sun_path, socket_path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answered =
        fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        close(fd);
    }
    if (!answered) {
        return std::unexpected(
            make_error("could not connect to the Wayland display " + display.toStdString()));
    }
    return {};
}

Status platform_usable(const QString& name, ProbeConnection& kept) {
    if (!plugin_installed(name)) {
        return std::unexpected(make_error("the window system platform \"" + name.toStdString() +
                                          "\" is not installed"));
    }
    if (name == u"xcb") {
        return x_display_answers(kept);
    }
    if (name == u"wayland" || name.startsWith(u"wayland-")) {
        return wayland_display_answers();
    }
    // Platforms without a probe here, such as "offscreen", count as usable once their plugin is
    // found.
    return {};
}

bool starting = false;

// Qt aborts the process once a handler returns from a fatal message, so this one exits by itself
// with status 1 while `starting` is set. _Exit runs no destructors or exit handlers and need not
// flush streams, hence the explicit fflush.
void fatal_while_starting(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg && starting) {
        const std::string line =
            "Error: " + structured_text(make_error(message.trimmed().toStdString())) + "\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (type != QtDebugMsg) {
        std::fputs((message.toStdString() + "\n").c_str(), stderr);
    }
}

Status probe_display(ProbeConnection& kept) {
    const QStringList names = requested_platforms();
    if (names.isEmpty()) {
        return std::unexpected(make_error("no window system platform is named"));
    }
    // A default Status means success, so the test inside the loop holds only until the first error
    // is stored. With "wayland;xcb" and both failing, the caller gets the Wayland error, the one
    // for the preferred platform.
    Status first_failure;
    for (const QString& name : names) {
        Status usable = platform_usable(name, kept);
        if (usable) {
            return {};
        }
        if (first_failure) {
            first_failure = std::move(usable);
        }
    }
    return first_failure;
}

}  // namespace

Status probe_display() {
    ProbeConnection connection;
    return probe_display(connection);
}

// `argc` and `argv` must outlive the returned Application, because QApplication goes on referring
// to them.
Result<std::unique_ptr<Application>> start_application(int& argc, char** argv) {
    ProbeConnection probe;  // closed once the Application has connected
    if (Status usable = probe_display(probe); !usable) {
        return std::unexpected(usable.error());
    }
    starting = true;
    // The handler is in place only for the constructor, where Qt reports a platform it cannot
    // start as a fatal message; afterwards the earlier handler receives the messages again.
    const QtMessageHandler previous = qInstallMessageHandler(fatal_while_starting);
    auto application = std::make_unique<Application>(argc, argv);
    qInstallMessageHandler(previous);
    starting = false;
    return application;
}

}  // namespace quorvel::platform
