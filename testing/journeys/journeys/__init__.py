"""Journeys: the real program, started as a user starts it, driven from outside.

Each journey runs in a session of its own (an X server, a window manager, a
session bus with the accessibility bus, an empty profile), finds the app's
controls through the accessibility tree by role and name, sends input through
the X server, and judges results from outside: saved files and screenshots.
"""
