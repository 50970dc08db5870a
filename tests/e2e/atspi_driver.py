#!/usr/bin/python3
# Drives the program through the AT-SPI accessibility tree, as a screen reader
# does. Reads one command a line on stdin and answers each with one line of
# JSON on stdout:
#   press NAME      presses the push button NAME of the program (a menu entry,
#                   "Exit"); answers {"ok": bool}
#   dump            the program's windows: role, name, description, states,
#                   screen extents, text and actions of every node
#   quit            ends
import json
import sys
import time

import pyatspi


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Tirvolo":
            return app
    return None


def node(acc, depth=0):
    try:
        role = acc.getRoleName()
    except Exception:
        return None
    out = {"role": role, "name": acc.name or "", "description": acc.description or ""}
    try:
        states = acc.getState().getStates()
        out["states"] = [pyatspi.stateToString(s) for s in states]
    except Exception:
        out["states"] = []
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        out["extents"] = [e.x, e.y, e.width, e.height]
    except Exception:
        pass
    try:
        out["text"] = acc.queryText().getText(0, -1)
    except Exception:
        pass
    try:
        action = acc.queryAction()
        out["actions"] = [action.getName(i) for i in range(action.nActions)]
    except Exception:
        out["actions"] = []
    children = []
    if depth < 30:
        for i in range(acc.childCount):
            child = node(acc.getChildAtIndex(i), depth + 1)
            if child is not None:
                children.append(child)
    out["children"] = children
    return out


def find(acc, predicate):
    try:
        if predicate(acc):
            return acc
        for i in range(acc.childCount):
            hit = find(acc.getChildAtIndex(i), predicate)
            if hit is not None:
                return hit
    except Exception:
        pass
    return None


def press(name):
    app = program()
    if app is None:
        return {"ok": False, "why": "no program on the bus"}
    button = find(app, lambda a: a.name == name and a.getRoleName() == "push button")
    if button is None:
        return {"ok": False, "why": "no push button " + name}
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return {"ok": True}
    return {"ok": False, "why": name + " cannot be pressed"}


def dump():
    app = None
    for _ in range(50):
        app = program()
        if app is not None:
            break
        time.sleep(0.1)
    if app is None:
        return {"windows": []}
    windows = []
    for i in range(app.childCount):
        w = node(app.getChildAtIndex(i))
        if w is not None:
            windows.append(w)
    return {"windows": windows}


def main():
    for line in sys.stdin:
        command = line.strip()
        if not command:
            continue
        if command == "quit":
            break
        if command.startswith("press "):
            answer = press(command[len("press "):])
        elif command == "dump":
            answer = dump()
        else:
            answer = {"ok": False, "why": "unknown command"}
        sys.stdout.write(json.dumps(answer) + "\n")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
