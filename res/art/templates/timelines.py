"""The XML of generated layouts. Here y is up, as in the game."""
from kit import *


def sprite(name, image, x=0, y=0, **more):
    return tag("Sprite", name=name, image=image, at=f"{x:g},{y:g}", **more)


def joint(name, *children, x=0, y=0, **more):
    return tag("Node", "".join(children), name=name, at=f"{x:g},{y:g}", **more)


def track(node, **channels):
    """Each channel is a list of (frame, value) or (frame, value, ease)."""
    def written(keys):
        return " ".join(":".join(f"{round(part, 2):g}" if not isinstance(part, str) else part for part in key) for key in keys)

    return tag("Track", node=node, **{channel: written(keys) for channel, keys in channels.items()})


def animation(name, frames, *tracks):
    return tag("Animation", "".join(tracks), name=name, frames=frames) + "\n"
