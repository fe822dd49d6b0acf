"""Waiting for a state, never for a length of time."""

import time


class JourneyFailure(AssertionError):
    """What a person would have seen go wrong."""


# How often a condition is looked at again; the timeout is what bounds a wait.
POLL_SECONDS = 0.1


def wait_until(condition, timeout, what):
    """The first true value of condition(), looked at until timeout seconds pass.

    An exception from the condition counts as "not yet": the accessibility
    tree changes under a reader (objects go away between two calls). The last
    one is kept for the failure's message.
    """
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except JourneyFailure:
            raise
        except Exception as error:  # noqa: BLE001 - see above
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise JourneyFailure(f"waited {timeout:g} s for {what}{detail}")
        time.sleep(POLL_SECONDS)
