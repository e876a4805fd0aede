"""The real program on an X server, worked through the accessibility bus and the keyboard as a
user does: an environment "Staging" made in the environments window with a plain `base` and a
secret `token`, chosen in the picker, a send of `{{base}}/anything` with Bearer `{{token}}` to a
local httpbin whose echo shows what arrived; then no plain secret in any file of the data and
config folders, and a refusal that names an unknown variable.
Usage (inside dbus-run-session): environments.py QUORVEL HTTPBIN_SERVER_SCRIPT"""

import os
import subprocess
import sys

import pyatspi

from desktop_session import Failure, Program, Session, descendants, find, press, wait_for

SECRET = "tok-9f2c-only-the-server-may-see"


def has(accessible, state):
    accessible.clear_cache()
    return accessible.getState().contains(state)


def key(session, *names):
    subprocess.run(["xdotool", "key", *names], env=session.env, check=True)


def focus_window(session, title):
    """Brings the window to the front, as a window manager's switcher would."""
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$", "windowfocus",
                    "--sync"], env=session.env, check=True)


def focus(accessible):
    accessible.queryComponent().grabFocus()
    wait_for(f"the focus in {accessible.name!r}", lambda: has(accessible, pyatspi.STATE_FOCUSED))


def type_into(session, accessible, text):
    focus(accessible)
    subprocess.run(["xdotool", "type", "--delay", "2", text], env=session.env, check=True)


def last(window, role, name):
    found = [item for item in descendants(window)
             if item.getRoleName() == role and item.name == name]
    if not found:
        raise Failure(f"no {role} named {name!r}")
    return found[-1]


def body_text(window):
    return find(window, "text", "Response body").queryText().getText(0, -1)


def add_variable(session, window, name, value, secret):
    rows = len([item for item in descendants(window) if item.name == "Variable name"])
    press(find(window, "push button", "Add variable"))
    wait_for("the new variable row", lambda: len(
        [item for item in descendants(window) if item.name == "Variable name"]) > rows)
    type_into(session, last(window, "text", "Variable name"), name)
    value_box = [item for item in descendants(window) if item.name == "Variable value"][-1]
    type_into(session, value_box, value)
    if secret:
        focus(last(window, "check box", "Secret"))
        key(session, "space")
        wait_for("the value masked", lambda: last(window, "password text", "Variable value"))


def make_staging(session, program, main):
    key(session, "ctrl+shift+m")
    window = program.window("Environments")
    press(find(window, "push button", "Add environment"))
    dialog = wait_for("the name prompt", lambda: next(
        (w for w in program.application if w is not None and w.name == "Add environment"), None)
        or next((item for item in descendants(window) if item.getRoleName() == "text"
                 and item.name == "Name"), None))
    name_box = dialog if dialog.getRoleName() == "text" else find(dialog, "text", "Name")
    type_into(session, name_box, "Staging")
    key(session, "Return")
    wait_for("Staging in the list", lambda: any(
        item.name == "Staging" for item in descendants(window) if item.getRoleName() == "list item"))
    focus_window(session, "Environments")
    return window


def run(session, executable, server_url):
    program = Program(session, executable)
    main = program.window()
    window = make_staging(session, program, main)
    add_variable(session, window, "base", server_url, secret=False)
    add_variable(session, window, "token", SECRET, secret=True)
    for item in descendants(window):
        if SECRET in item.name or SECRET in item.description:
            raise Failure(f"{item.getRoleName()} {item.name!r} shows the secret")

    # The picker by its shortcut; Down chooses Staging, and the choice is written at once.
    focus_window(session, "Quorvel")
    key(session, "ctrl+shift+e")
    picker = wait_for("the picker", lambda: next(
        (item for item in descendants(main) if item.getRoleName() == "combo box"
         and item.description.startswith("Environment")), None))
    wait_for("the picker focused", lambda: has(picker, pyatspi.STATE_FOCUSED))
    key(session, "Down")
    wait_for("Staging chosen", lambda: '"active": "Staging"' in session.read_data(
        "environments.json") if os.path.exists(session.data_file("environments.json")) else None)

    press(find(main, "page tab", "Auth"))
    auth_type = wait_for("the authorization type", lambda: next(
        (item for item in descendants(main) if item.getRoleName() == "combo box"
         and item.description.startswith("Authorization type")), None))
    # Qt reports no focus state for a combo box that has it, so the keys go without waiting.
    wait_for("the Auth page", lambda: has(auth_type, pyatspi.STATE_SHOWING))
    auth_page = find(main, "page tab", "Auth")
    focus(auth_page)
    key(session, "Tab", "Tab")  # past the Settings page's tab to the authorization type
    key(session, "Down", "Down")  # No auth, Basic, Bearer
    token_box = wait_for("the token box", lambda: next(
        (item for item in descendants(main) if item.name == "Bearer token"
         and has(item, pyatspi.STATE_SHOWING)), None))
    type_into(session, token_box, "{{token}}")
    url_box = find(main, "text", "Request URL")
    type_into(session, url_box, "{{base}}/anything?via=env")
    key(session, "Return")
    wait_for("the echo", lambda: '"via": "env"' in body_text(main))
    echo = body_text(main)
    if f'"Authorization": "Bearer {SECRET}"' not in echo:
        raise Failure(f"the server got no bearer token from the secret: {echo}")
    if server_url + "/anything?via=env" not in echo:
        raise Failure(f"the server got another URL: {echo}")

    # A reference to a name no set has: refused in the tab, naming it; nothing is sent.
    focus(url_box)
    key(session, "ctrl+a")
    type_into(session, url_box, "{{base}}/{{nohost}}")
    key(session, "Return")
    refusal = "Unknown variables: {{nohost}} (environment: Staging)."
    wait_for("the refusal", lambda: refusal in body_text(main))

    key(session, "ctrl+q")
    status = program.end()
    if status != 0:
        raise Failure(f"exit status {status}: {program.stderr()}")

    history = session.read_data("history.jsonl").splitlines()
    if len(history) != 1 or '"url":"{{base}}/anything?via=env"' not in history[0] or \
            not history[0].endswith(',"environment":"Staging"}'):
        raise Failure(f"history.jsonl holds {history}")
    for folder in (session.env["LOCALAPPDATA"], session.env["XDG_CONFIG_HOME"]):
        for root, _, files in os.walk(folder):
            for name in files:
                with open(os.path.join(root, name), "rb") as f:
                    if SECRET.encode() in f.read():
                        raise Failure(f"{os.path.join(root, name)} holds the secret in plain")


def main():
    executable, httpbin = sys.argv[1:3]
    with Session("x11") as session:
        server = subprocess.Popen(["/usr/bin/python3", httpbin], stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        try:
            run(session, executable, f"http://127.0.0.1:{server.stdout.readline().strip()}")
        except Failure as failure:
            print(f"FAIL: {failure}")
            if os.environ.get("QUORVEL_DEBUG_TREE"):
                for app in pyatspi.Registry.getDesktop(0):
                    for item in descendants(app):
                        print(item.getRoleName(), repr(item.name), repr(item.description))
            return 1
        finally:
            server.terminate()
            server.wait()
    print("environments: resolved when sent, stored as typed, no plain secret on disk")
    return 0


if __name__ == "__main__":
    sys.exit(main())
