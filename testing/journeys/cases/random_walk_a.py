"""A new user's random walk through the app, seed 1: three hundred actions a
person can do, picked at random (controls pressed and typed into, taps,
drags and scribbles on the pages, shortcuts, files opened, windows resized);
the app never dies, freezes or reports a fault, and ending it in order
starts it again. tools/random-walk --replay plays its log again."""

from journeys import walk

SEED = 1
ACTIONS = 300


def run(journey):
    walk.run_journey(journey, SEED, ACTIONS)
