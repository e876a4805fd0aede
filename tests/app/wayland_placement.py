"""The program on a Wayland compositor (weston, headless), where a program cannot place its
windows: it starts natively there without complaint, its saved size and maximized state are
restored, and the position it cannot learn is kept in window.json as it was saved. The window is
read and closed (File > Exit) through the accessibility bus.
Usage (inside dbus-run-session): wayland_placement.py QUORVEL"""

import json
import sys

from desktop_session import Failure, Program, Session, find, press, size_of, wait_for


def placement(maximized):
    return json.dumps({"left": 100, "top": 80, "width": 900, "height": 700,
                       "maximized": maximized}, indent=2)


def run(session, executable, maximized):
    session.write_data("window.json", placement(maximized))
    program = Program(session, executable)
    window = program.window()

    def restored():
        width, height = size_of(window)
        return width > 900 and height > 700 if maximized else (width, height) == (900, 700)

    # The compositor sends the maximized size after the window is first shown.
    try:
        wait_for("the restored size", restored)
    except Failure:
        width, height = size_of(window)
        raise Failure(f"the window is {width}x{height}, saved 900x700"
                      + (" and maximized" if maximized else "")) from None
    press(find(window, "menu item", "Exit"))
    status = program.end()
    if status != 0 or program.stderr():
        raise Failure(f"exit status {status}, stderr: {program.stderr()!r}")
    if session.read_data("window.json") != placement(maximized):
        raise Failure("window.json after the run: " + session.read_data("window.json"))


def main():
    executable = sys.argv[1]
    with Session("wayland") as session:
        for maximized in (False, True):
            try:
                run(session, executable, maximized)
            except Failure as failure:
                print(f"FAIL ({'maximized' if maximized else 'normal'}): {failure}")
                return 1
    print("wayland: started natively twice; size and maximized state restored, position kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
