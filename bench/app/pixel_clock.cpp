// Times one act on an X display (Xvfb) to the pixels it changes, as the X server sees them:
// from the moment the act is sent to the first and to the last damage of the screen before the
// screen goes quiet. Drawing is what a user waits for, so the clock stops at what reaches the
// server, not at the program's own paint events.
//
//   quorvel_pixel_clock [--window NAME] [--quiet MS] [--timeout MS] ACT
//   ACT: launch PIDFILE COMMAND [ARGS...]   start a program (its pid goes to PIDFILE)
//        key KEYS                           press keys, xdotool's form: "ctrl+h", "a", "Return"
//        click X Y                          the left button at a point of the screen
// --window NAME counts only damage inside the top-level window of that title, which may appear
// during the act (a window the act opens). Damage that a blinking text cursor makes (a few
// pixels wide) is not counted. Prints one line:
//   first_ms=… last_ms=… rects=… height=…
// where height is the height of the box around every damaged rectangle counted.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string window;
    int quiet_ms = 300;
    int timeout_ms = 20000;
    std::vector<std::string> act;
};

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool contains_part_of(const XRectangle& r) const {
        return r.x < right && r.x + r.width > left && r.y < bottom && r.y + r.height > top;
    }
};

[[noreturn]] void usage() {
    std::fputs(
        "usage: quorvel_pixel_clock [--window NAME] [--quiet MS] [--timeout MS] ACT\n"
        "  ACT: launch PIDFILE COMMAND [ARGS...] | key KEYS | click X Y\n",
        stderr);
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i + 1 < argc && std::string_view(argv[i]).starts_with("--"); i += 2) {
        const std::string_view name = argv[i];
        if (name == "--window") {
            options.window = argv[i + 1];
        } else if (name == "--quiet") {
            options.quiet_ms = std::atoi(argv[i + 1]);
        } else if (name == "--timeout") {
            options.timeout_ms = std::atoi(argv[i + 1]);
        } else {
            usage();
        }
    }
    options.act.assign(argv + i, argv + argc);
    if (options.act.empty()) {
        usage();
    }
    return options;
}

// The top-level window titled `name`, when one is mapped; without a window manager the
// program's windows are the root's own children.
std::optional<Box> find_window(Display* display, const std::string& name) {
    Window root_return = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children,
                    &count)) {
        return std::nullopt;
    }
    std::optional<Box> found;
    for (unsigned int i = count; i-- > 0 && !found;) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        XTextProperty title{};
        if (XGetWMName(display, children[i], &title) && title.value != nullptr) {
            if (name == reinterpret_cast<const char*>(title.value)) {
                found = Box{attributes.x, attributes.y, attributes.x + attributes.width,
                            attributes.y + attributes.height};
            }
            XFree(title.value);
        }
    }
    XFree(children);
    return found;
}

bool is_cursor_blink(const XRectangle& r) {
    return r.width <= 12 && r.height <= 48;
}

void press_keys(Display* display, const std::string& keys) {
    std::vector<KeyCode> codes;
    for (size_t start = 0; start <= keys.size();) {
        size_t end = keys.find('+', start + 1);
        if (end == std::string::npos) {
            end = keys.size();
        }
        std::string name = keys.substr(start, end - start);
        if (name == "ctrl") {
            name = "Control_L";
        } else if (name == "shift") {
            name = "Shift_L";
        } else if (name == "alt") {
            name = "Alt_L";
        }
        const KeySym sym = XStringToKeysym(name.c_str());
        if (sym == NoSymbol) {
            std::fprintf(stderr, "unknown key: %s\n", name.c_str());
            std::exit(2);
        }
        codes.push_back(XKeysymToKeycode(display, sym));
        start = end + 1;
    }
    for (const KeyCode code : codes) {
        XTestFakeKeyEvent(display, code, True, CurrentTime);
    }
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        XTestFakeKeyEvent(display, *code, False, CurrentTime);
    }
}

void launch(const std::vector<std::string>& act) {
    if (act.size() < 3) {
        usage();
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The clock's own output is its one line; the program's goes to standard error.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        std::vector<char*> argv;
        for (size_t i = 2; i < act.size(); ++i) {
            argv.push_back(const_cast<char*>(act[i].c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::perror("exec");
        _exit(127);
    }
    std::ofstream(act[1]) << pid << '\n';
}

void act_now(Display* display, const std::vector<std::string>& act) {
    if (act[0] == "launch") {
        launch(act);
    } else if (act[0] == "key" && act.size() == 2) {
        press_keys(display, act[1]);
    } else if (act[0] == "click" && act.size() == 3) {
        XTestFakeMotionEvent(display, -1, std::atoi(act[1].c_str()), std::atoi(act[2].c_str()),
                             CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
    } else {
        usage();
    }
    XFlush(display);
}

double ms_since(Clock::time_point start, Clock::time_point now) {
    return std::chrono::duration<double, std::milli>(now - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("no X display\n", stderr);
        return 1;
    }
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        std::fputs("the X server has no DAMAGE extension\n", stderr);
        return 1;
    }
    // Damage on the root counts the drawing of every window on the screen.
    XDamageCreate(display, DefaultRootWindow(display), XDamageReportRawRectangles);
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent skipped;
        XNextEvent(display, &skipped);
    }

    const auto start = Clock::now();
    act_now(display, options.act);

    std::optional<Box> window;
    std::optional<Clock::time_point> first, last;
    int rects = 0, top = 1 << 30, bottom = -1;
    const int fd = ConnectionNumber(display);
    for (;;) {
        const auto now = Clock::now();
        const auto waited = ms_since(last.value_or(start), now);
        if ((last && waited >= options.quiet_ms) || ms_since(start, now) >= options.timeout_ms) {
            break;
        }
        if (XPending(display) == 0) {
            pollfd ready{fd, POLLIN, 0};
            poll(&ready, 1, 5);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != damage_event + XDamageNotify) {
            continue;
        }
        const auto& damage = *reinterpret_cast<XDamageNotifyEvent*>(&event);
        const XRectangle& area = damage.area;
        if (std::getenv("PIXEL_CLOCK_TRACE") != nullptr) {
            std::fprintf(stderr, "damage %d,%d %dx%d\n", area.x, area.y, area.width, area.height);
        }
        if (is_cursor_blink(area)) {
            continue;
        }
        if (!options.window.empty()) {
            if (!window) {
                window = find_window(display, options.window);
            }
            if (!window || !window->contains_part_of(area)) {
                continue;
            }
        }
        const auto at = Clock::now();
        first = first.value_or(at);
        last = at;
        ++rects;
        top = std::min<int>(top, area.y);
        bottom = std::max<int>(bottom, area.y + area.height);
    }
    if (!first) {
        std::puts("first_ms=-1 last_ms=-1 rects=0 height=0");
        return 3;
    }
    std::printf("first_ms=%.1f last_ms=%.1f rects=%d height=%d\n", ms_since(start, *first),
                ms_since(start, *last), rects, bottom - top);
    XCloseDisplay(display);
    return 0;
}
