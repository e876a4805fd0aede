"""The real program on an X server uploading a file in a multipart form, as a keyboard and
screen reader user does it (AT-SPI): the Body page's "Multipart form", a part named and given a
file through the desktop's open dialog, the send to a local server that checks each part, the
part listed with its size in the "Request" view, and the history entry holding the file's path
and size but not its bytes.
Usage (inside dbus-run-session): multipart_upload.py QUORVEL UPLOAD_SERVER_SCRIPT"""

import json
import os
import subprocess
import sys

import pyatspi

from desktop_session import Failure, Program, Session, descendants, find, press, wait_for

FILE_BYTES = "uploaded by the test\n"


def key(session, *names):
    subprocess.run(["xdotool", "key", "--delay", "20", *names], env=session.env, check=True)


def type_text(session, text):
    subprocess.run(["xdotool", "type", "--delay", "2", text], env=session.env, check=True)


def focus(accessible):
    accessible.queryComponent().grabFocus()
    wait_for(f"the focus in {accessible.name!r}", lambda: (accessible.clear_cache(), accessible
             .getState().contains(pyatspi.STATE_FOCUSED))[1])


def showing(item):
    item.clear_cache()  # the bus's cache can lag behind
    return item.getState().contains(pyatspi.STATE_SHOWING)


def shown(window, role, name):
    return next((item for item in descendants(window) if item.getRoleName() == role
                 and item.name == name and showing(item)), None)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def run(session, executable, url, path):
    program = Program(session, executable)
    window = program.window()
    focus(find(window, "text", "HTTP method"))
    key(session, "ctrl+a")
    type_text(session, "POST")
    focus(find(window, "text", "Request URL"))
    type_text(session, url)
    press(next(t for t in descendants(window) if t.getRoleName() == "page tab"
               and t.name == "Body"))
    # From JSON down to "Multipart form", the sixth type; a combo box reads as its choice.
    # Opened with a click, its list is walked with the keys.
    combo = wait_for("the body type box", lambda: shown(window, "combo box", "JSON"))
    box = combo.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                    str(box.y + box.height // 2), "click", "1"], env=session.env, check=True)
    wait_for("the list of body types", lambda: shown(window, "list item", "File")
             or any(item.getRoleName() == "list item" and item.name == "File"
                    for item in descendants(combo)))
    key(session, "Down", "Down", "Down", "Down", "Return")
    wait_for("the multipart choice", lambda: shown(window, "combo box", "Multipart form"))
    name = wait_for("the part's name box", lambda: shown(window, "text", "Part name"))
    focus(name)
    type_text(session, "upload")
    press(find(window, "push button", "Choose a file for the part"))
    dialog = program.window("Choose a file for the part")
    # The dialog opens with the focus in its file name box.
    wait_for("the dialog's focus", lambda: any(
        item.getState().contains(pyatspi.STATE_FOCUSED) for item in descendants(dialog)
        if item.getRoleName() == "text"))
    type_text(session, path)
    key(session, "Return")
    wait_for("the chosen file in the part", lambda: text_of(
        find(window, "text", "Part file")) == path)
    press(find(window, "push button", "Send"))
    wait_for("the response", lambda: shown(window, "label", "200 OK"))
    body = text_of(find(window, "text", "Response body"))
    expected = f"upload|{os.path.basename(path)}|text/plain|{len(FILE_BYTES)}|"
    if not body.startswith(expected):
        raise Failure(f"the server read {body!r}, not a part starting {expected!r}")
    press(next(t for t in descendants(window) if t.getRoleName() == "page tab"
               and t.name == "Request"))
    sent = text_of(wait_for("the Request view", lambda: shown(window, "text",
                                                              "Request as sent")))
    part_line = f"upload: file {os.path.basename(path)}, text/plain, {len(FILE_BYTES)} B"
    if part_line not in sent or "multipart/form-data; boundary=" not in sent:
        raise Failure(f"the Request view reads {sent!r}")
    history = session.read_data("history.jsonl")
    entry = json.loads(history.splitlines()[-1])
    if entry.get("body_type") != "Multipart form" or entry.get("parts") != [
            {"name": "upload", "value": "", "file": path, "file_size": len(FILE_BYTES),
             "content_type": "", "enabled": True}] or FILE_BYTES.strip() in history:
        raise Failure(f"the history entry is {history!r}")
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quorvel$", "windowfocus",
                    "--sync"], env=session.env, check=True)
    # Exit counted from New request, where Alt+F opens the menu: past Duplicate request, Close
    # request and the close commands that are off with one tab (items are added after it).
    key(session, "alt+f")
    wait_for("the File menu", lambda: showing(find(window, "menu item", "New request")))
    key(session, "Down", "Down", "Down", "Return")
    status = program.end()
    if status != 0:
        raise Failure(f"exit status {status}: {program.stderr()}")


def main():
    executable, server_script = sys.argv[1:3]
    with Session("x11") as session:
        path = os.path.join(session.dir, "notes.txt")
        with open(path, "w") as f:
            f.write(FILE_BYTES)
        server = subprocess.Popen(["/usr/bin/python3", server_script], stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        try:
            url = f"http://127.0.0.1:{server.stdout.readline().strip()}/parts?typed=1"
            run(session, executable, url, path)
        except Failure as failure:
            print(f"FAIL: {failure}")
            return 1
        finally:
            server.terminate()
            server.wait()
    print("multipart upload: the file's part arrived typed and sized, and was kept by path")
    return 0


if __name__ == "__main__":
    sys.exit(main())
