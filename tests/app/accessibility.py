"""The real main window read and worked as a screen reader user does, through the accessibility
bus (AT-SPI) on an X server: no interactive object without a name, every text a sighted user
reads exposed, Tab moving through the controls in screen order, the menus opened from the
keyboard, the row check boxes named after their rows, a send whose status, time and size can
be read, its row in the history window, descriptions (the tooltips) in plain text, and a slow
send cancelled with Escape before the next.
Usage (inside dbus-run-session): accessibility.py QUORVEL HTTPBIN_SERVER_SCRIPT"""

import re
import subprocess
import sys

import pyatspi

from desktop_session import Failure, Program, Session, children, descendants, find, press, wait_for

# Roles a user acts on; each needs a name, as does anything that takes the keyboard focus.
INTERACTIVE = {"push button", "toggle button", "check box", "radio button", "combo box", "text",
               "password text", "entry", "spin button", "slider", "page tab", "menu item",
               "check menu item", "radio menu item", "list item", "link", "tree item"}

# The Tab stops of a fresh window, in the order they stand on the screen.
TAB_ORDER = [("page tab", "GET New request"), ("push button", "Add tab"),
             ("text", "HTTP method"), ("text", "Request URL"), ("push button", "Send"),
             ("push button", "Save to favorites"), ("push button", "History"),
             ("page tab", "Params"), ("page tab", "Headers"), ("page tab", "Body"),
             ("page tab", "Cookies"), ("page tab", "Auth"), ("page tab", "Settings"),
             ("check box", "Enable parameter"), ("text", "Key"), ("text", "Value"),
             ("push button", "Remove row"), ("push button", "Add parameter"),
             ("page tab", "Body"), ("page tab", "Headers"), ("page tab", "Timing"),
             ("page tab", "Request"), ("page tab", "Cookies"), ("combo box", "No environment")]


def has(accessible, state):
    # States are asked afresh: the bus's cache can lag behind a focus change.
    accessible.clear_cache()
    return accessible.getState().contains(state)


def markup_in_descriptions(window):
    """Descriptions that carry the tooltip's rich text instead of the text itself."""
    return [f"{item.getRoleName()} {item.name!r}: {item.description!r}"
            for item in descendants(window)
            if re.search(r"<(p|br|qt)\b|&(amp|lt|gt|quot);", item.description)]


def expect_description(item, description):
    if item.description != description:
        raise Failure(f"{item.getRoleName()} {item.name!r} is described as {item.description!r}")


def unnamed_interactive(window):
    found = []
    for item in descendants(window):
        role = item.getRoleName()
        if (role in INTERACTIVE or has(item, pyatspi.STATE_FOCUSABLE)) and not item.name.strip():
            found.append(f"{role} under {item.parent.getRoleName()} {item.parent.name!r}")
    return found


def labels(window):
    return [item.name for item in descendants(window)
            if item.getRoleName() == "label" and has(item, pyatspi.STATE_SHOWING)]


def focused(window):
    """The object with the keyboard focus. Qt marks the current tab of a tab strip focused
    whether or not the strip (which takes the focus for its tabs) has it, so such a tab counts
    only when its strip has the focus."""
    holder = None
    for item in descendants(window):
        if item.getRoleName() == "filler" or not has(item, pyatspi.STATE_FOCUSED):
            continue
        strip = item.parent
        if item.getRoleName() == "page tab" and has(strip, pyatspi.STATE_FOCUSABLE) and \
                not has(strip, pyatspi.STATE_FOCUSED):
            continue
        holder = item
    return holder


def key(session, name):
    subprocess.run(["xdotool", "key", name], env=session.env, check=True)


def moved_from(window, before):
    now = focused(window)
    return now if now is not None and now != before else None


def tab_stops(session, window):
    """Presses Tab until the focus comes back to where it started: every stop, in order."""
    start = wait_for("the keyboard focus", lambda: focused(window))
    stops = [start]
    for _ in range(60):
        before = stops[-1]
        key(session, "Tab")
        now = wait_for("the focus to move", lambda: moved_from(window, before))
        if now == start:
            return stops
        stops.append(now)
    raise Failure("Tab never came back to the first control")


def type_into(session, accessible, text):
    """Focuses the box as a screen reader's focus command does and types on the keyboard."""
    accessible.queryComponent().grabFocus()
    wait_for("the focus in the box", lambda: has(accessible, pyatspi.STATE_FOCUSED))
    subprocess.run(["xdotool", "type", "--delay", "2", text], env=session.env, check=True)


def check_tab_order(session, window):
    stops = tab_stops(session, window)
    # The cycle starts in the URL box, which has the focus first; it is read from the top.
    seen = [(stop.getRoleName(), stop.name) for stop in stops]
    if TAB_ORDER[0] in seen:
        at = seen.index(TAB_ORDER[0])
        seen = seen[at:] + seen[:at]
    if seen != TAB_ORDER:
        raise Failure(f"Tab order {seen}")
    for stop in stops:
        if not has(stop, pyatspi.STATE_SHOWING):
            raise Failure(f"Tab stops at {stop.getRoleName()} {stop.name!r}, which is not shown")


def send_and_read(session, window, url):
    headers = [t for t in descendants(window) if t.getRoleName() == "page tab"
               and t.name == "Headers"][0]
    press(headers)
    header_key = wait_for("the header key box", lambda: next(
        (t for t in descendants(window) if t.getRoleName() == "text" and t.name == "Header"
         and has(t, pyatspi.STATE_SHOWING)), None))
    type_into(session, header_key, "Accept")
    key(session, "Escape")  # closes the header-name suggestions
    wait_for("the row's check box to take the key's name",
             lambda: any(c.name == "Enable header Accept" for c in descendants(window)
                         if c.getRoleName() == "check box"))
    type_into(session, find(window, "text", "Request URL"), url)
    press(find(window, "push button", "Send"))
    wait_for("the status badge", lambda: "200 OK" in labels(window))
    shown = labels(window)
    if not any(re.fullmatch(r"\d+ ms", text) for text in shown) or \
            not any(re.fullmatch(r"\d+(\.\d)? (B|KB)", text) for text in shown):
        raise Failure(f"no time or size among the labels {shown}")
    find(window, "page tab", "GET " + url.removeprefix("http://"))
    body = find(window, "text", "Response body")
    if '"from": "atspi"' not in body.queryText().getText(0, -1):
        raise Failure("the response body cannot be read")


def retype_url(session, window, url):
    box = find(window, "text", "Request URL")
    box.queryComponent().grabFocus()
    wait_for("the focus in the URL box", lambda: has(box, pyatspi.STATE_FOCUSED))
    key(session, "ctrl+a")
    type_into(session, box, url)


def cancel_then_send_again(session, window, url):
    """A send to httpbin's ten-second delay cancelled with Escape, as a keyboard user does: the
    "Cancelled" badge and the button named "Send" again; the next send shows its own response."""
    retype_url(session, window, url.split("/get")[0] + "/delay/10")
    key(session, "Return")
    wait_for("the Cancel request button", lambda: any(
        item.name == "Cancel request" for item in descendants(window)
        if item.getRoleName() == "push button"))
    key(session, "Escape")
    wait_for("the Cancelled badge", lambda: "Cancelled" in labels(window))
    find(window, "push button", "Send")
    retype_url(session, window, url)
    key(session, "Return")
    wait_for("the next response", lambda: "200 OK" in labels(window)
             and "Cancelled" not in labels(window))


def read_history(session, program, window, url):
    """The send in the history window: its row names method, URL, status and time, and as the
    first row, the day it opens; a search narrows the rows, and the summary line says so."""
    press(find(window, "push button", "History"))
    history = program.window("History and favorites")
    rows = find(history, "list", "Requests")
    row = wait_for("the history row", lambda: next(iter(children(rows)), None))
    if row.getRoleName() != "list item" or not re.fullmatch(
            re.escape(f"GET {url} ") + r".*200 \d{4}-\d\d-\d\d \d\d:\d\d:\d\d (Today|Yesterday)",
            row.name):
        raise Failure(f"the history row reads {row.getRoleName()} {row.name!r}")
    # Its tooltip, the URL with its "&", is its description as it is.
    expect_description(row, url)
    summary = labels(history)[-1]
    type_into(session, find(history, "text", "Search"), "no such request")
    wait_for("the search to empty the list", lambda: rows.childCount == 0)
    if labels(history)[-1] == summary:
        raise Failure(f"the summary line stays {summary!r} after a search")
    return history


def run(session, executable, url):
    program = Program(session, executable)
    window = program.window()
    if window.getRoleName() != "frame":
        raise Failure(f"the window is a {window.getRoleName()}")
    missing = unnamed_interactive(window)
    texts = labels(window)
    if "Enter a URL and click Send to see the response here." not in texts:
        raise Failure(f"the response placeholder is not among the labels {texts}")
    check_tab_order(session, window)
    expect_description(find(window, "push button", "Send"), "Send request (Enter)")
    send_and_read(session, window, url)
    missing += unnamed_interactive(window)
    marked_up = markup_in_descriptions(window)
    history = read_history(session, program, window, url)
    missing += unnamed_interactive(history)
    marked_up += markup_in_descriptions(history)
    # Back to the main window, as a window manager's switcher would.
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quorvel$", "windowfocus",
                    "--sync"], env=session.env, check=True)
    cancel_then_send_again(session, window, url)
    missing += unnamed_interactive(window)
    if missing:
        raise Failure("interactive objects without a name:\n  " +
                      "\n  ".join(dict.fromkeys(missing)))
    if marked_up:
        raise Failure("descriptions in rich text:\n  " + "\n  ".join(dict.fromkeys(marked_up)))
    # The menus by the keyboard alone: Alt+F opens File on New request, and Exit is counted from
    # the top (Duplicate request, Close request, then Exit past the close commands that are off
    # with one tab), where the items stay put while new ones go last.
    key(session, "alt+f")
    wait_for("the File menu", lambda: has(find(window, "menu item", "New request"),
                                          pyatspi.STATE_SHOWING))
    for _ in range(3):
        key(session, "Down")
    key(session, "Return")
    status = program.end()
    if status != 0:
        raise Failure(f"exit status {status}: {program.stderr()}")


def main():
    executable, httpbin = sys.argv[1:3]
    with Session("x11") as session:
        server = subprocess.Popen(["/usr/bin/python3", httpbin], stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        try:
            url = f"http://127.0.0.1:{server.stdout.readline().strip()}/get?from=atspi&to=a11y"
            run(session, executable, url)
        except Failure as failure:
            print(f"FAIL: {failure}")
            return 1
        finally:
            server.terminate()
            server.wait()
    print("accessibility: every interactive object named, texts exposed, Tab in screen order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
