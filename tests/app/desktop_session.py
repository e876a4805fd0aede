"""The real program on a desktop session made for one test: a headless Wayland compositor or an
X server, the program started as a person starts it, and its window read and worked through the
accessibility bus (AT-SPI), as a screen reader does. Run inside dbus-run-session."""

import os
import subprocess
import tempfile
import time

import pyatspi


class Failure(Exception):
    pass


def wait_for(what, probe, attempts=400):
    """Polls probe until it gives a true value; the bound only keeps a broken run from hanging."""
    for _ in range(attempts):
        value = probe()
        if value:
            return value
        time.sleep(0.05)
    raise Failure(f"gave up waiting for {what}")


class Session:
    """A private display (weston on its headless backend, or Xvfb) and a data folder."""

    def __init__(self, kind):
        self.work = tempfile.TemporaryDirectory()
        self.dir = self.work.name
        self.processes = []
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                 "XDG_SESSION_TYPE", "QT_SCALE_FACTOR")
                    and not k.lower().endswith("_proxy")}
        self.env.update(LOCALAPPDATA=os.path.join(self.dir, "data"),
                        XDG_CONFIG_HOME=os.path.join(self.dir, "config"),
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        runtime = os.path.join(self.dir, "runtime")
        os.mkdir(runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = runtime
        if kind == "wayland":
            self._start("weston", ["weston", "--backend=headless-backend.so", "--socket=wayland-q",
                                   "--width=1280", "--height=800", "--idle-time=0"])
            socket = os.path.join(runtime, "wayland-q")
            wait_for("the Wayland compositor", lambda: os.path.exists(socket))
            self.env.update(WAYLAND_DISPLAY="wayland-q", XDG_SESSION_TYPE="wayland")
        else:
            read_end, write_end = os.pipe()
            self._start("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 "1600x1000x24", "-nolisten", "tcp"], pass_fds=(write_end,))
            os.close(write_end)
            with os.fdopen(read_end) as display:
                self.env["DISPLAY"] = ":" + display.readline().strip()

    def _start(self, name, command, **options):
        log = open(os.path.join(self.dir, name + ".log"), "w")
        self.processes.append(subprocess.Popen(command, env=self.env, stdout=log, stderr=log,
                                               **options))

    def data_file(self, name):
        return os.path.join(self.env["LOCALAPPDATA"], "Quorvel", name)

    def write_data(self, name, text):
        os.makedirs(os.path.dirname(self.data_file(name)), exist_ok=True)
        with open(self.data_file(name), "w") as f:
            f.write(text)

    def read_data(self, name):
        with open(self.data_file(name)) as f:
            return f.read()

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                process.wait()
        self.work.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Program:
    """One run of the program in a session; its window is found on the accessibility bus."""

    def __init__(self, session, executable, extra_env=None):
        self.session = session
        self.err_path = os.path.join(session.dir, f"program-{len(session.processes)}.err")
        env = dict(session.env, **(extra_env or {}))
        self.process = subprocess.Popen([executable], env=env, stdout=subprocess.DEVNULL,
                                        stderr=open(self.err_path, "w"))
        self.application = wait_for("the program on the accessibility bus", self._find)

    def _find(self):
        if self.process.poll() is not None:
            raise Failure(f"the program ended with status {self.process.returncode}: "
                          f"{self.stderr()}")
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == self.process.pid and \
                        app.childCount > 0:
                    return app
            except Exception:  # an application that left the bus meanwhile
                continue
        return None

    def stderr(self):
        with open(self.err_path) as f:
            return f.read()

    def window(self, title="Quorvel"):
        return wait_for(f"the window {title!r}", lambda: next(
            (w for w in children(self.application) if w.name == title), None))

    def end(self):
        """Waits for the program to end; returns its exit status."""
        return self.process.wait(timeout=20)


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def descendants(accessible):
    """Depth first, in the order of the tree (which is the order on the screen)."""
    for child in children(accessible):
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(accessible, role, name):
    for item in descendants(accessible):
        if item.getRoleName() == role and item.name == name:
            return item
    raise Failure(f"no {role} named {name!r}")


def size_of(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return extents.width, extents.height


def press(accessible):
    """The accessible action a screen reader user invokes on a button or menu item."""
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    raise Failure(f"{accessible.name!r} has no press action")
