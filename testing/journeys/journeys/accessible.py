"""Reading the accessibility tree, as a screen reader reads it."""

import re
from collections import namedtuple

import pyatspi


class Box(namedtuple("Box", "x y width height")):
    """A rectangle on the screen, in the X server's pixels."""

    @property
    def center(self):
        return (self.x + self.width // 2, self.y + self.height // 2)

    def contains(self, point):
        x, y = point
        return self.x <= x < self.x + self.width and self.y <= y < self.y + self.height

    def inset(self, margin):
        return Box(self.x + margin, self.y + margin, self.width - 2 * margin, self.height - 2 * margin)

    def intersect(self, other):
        left, top = max(self.x, other.x), max(self.y, other.y)
        right = min(self.x + self.width, other.x + other.width)
        bottom = min(self.y + self.height, other.y + other.height)
        return Box(left, top, max(right - left, 0), max(bottom - top, 0))

    def at(self, fx, fy):
        """The point at fractions fx, fy of the width and height."""
        return (self.x + round(self.width * fx), self.y + round(self.height * fy))


def role(node):
    """The role's name as assistive tools say it ("push button", "frame", ...)."""
    return node.getRoleName()


def name(node):
    return node.name or ""


def description(node):
    """What a screen reader says after the name: a tool tip's why."""
    return node.description or ""


def extents(node):
    found = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return Box(found.x, found.y, found.width, found.height)


def is_showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def has_state(node, state):
    return node.getState().contains(state)


def is_checked(node):
    return has_state(node, pyatspi.STATE_CHECKED) or has_state(node, pyatspi.STATE_PRESSED)


def is_enabled(node):
    return has_state(node, pyatspi.STATE_ENABLED) and has_state(node, pyatspi.STATE_SENSITIVE)


def is_selected(node):
    return has_state(node, pyatspi.STATE_SELECTED)


def children(node):
    try:
        return [child for child in node if child is not None]
    except Exception:  # noqa: BLE001 - a node gone while it is read has none
        return []


def walk(root, showing_only=True):
    """Every node under root, depth first; what does not show is passed over
    with all it holds, as it is for a person looking at the screen."""
    stack = [root]
    while stack:
        node = stack.pop()
        try:
            if showing_only and node is not root and not is_showing(node):
                continue
        except Exception:  # noqa: BLE001 - gone meanwhile
            continue
        yield node
        stack.extend(reversed(children(node)))


def matches(node, wanted_role=None, wanted_name=None):
    """Whether a node has the role and name asked for; a name may be a text
    (equal) or a compiled pattern (searched)."""
    if wanted_role is not None and role(node) != wanted_role:
        return False
    if wanted_name is None:
        return True
    if isinstance(wanted_name, re.Pattern):
        return wanted_name.search(name(node)) is not None
    return name(node) == wanted_name


def describe(node):
    try:
        text = f"{role(node)} '{name(node)}'"
    except Exception:  # noqa: BLE001
        return "<gone>"
    try:
        return f"{text} at {tuple(extents(node))}"
    except Exception:  # noqa: BLE001 - an application has no place on the screen
        return text


def dump(root, showing_only=True):
    """The tree as indented lines, for a failure's message."""
    lines = []

    def visit(node, depth):
        lines.append("  " * depth + describe(node))
        for child in children(node):
            try:
                if showing_only and not is_showing(child):
                    continue
            except Exception:  # noqa: BLE001
                continue
            visit(child, depth + 1)

    visit(root, 0)
    return "\n".join(lines)
