"""Rigs the paper dolls: a clip for every action of the duration table, its blows landing when the attack table says."""
from figures import CLIPS_OF, CRYSTALS, DRAGONS, MAGE, SUPPORT, Look, looks, parts_of
from kit import *
from timelines import animation, joint, sprite, track

SHADOW = "art_res/dolls/shadow.png"
LEGS = ("leg_far", "leg_near")
STILL_TYPES = {3, 4}  # bases and buildings, whose clips play at the layout's own rate


def cycle(amount, times=1, base=0):
    """Out and back, as shares of a clip."""
    return [(step / (2 * times), base + amount * (step % 2), "in_out") for step in range(2 * times + 1)]


def sway(amount, times=1):
    return [(at, value - amount, ease) for at, value, ease in cycle(2 * amount, times)]


def blows(strikes, wind_up, blow, rest=0):
    """Draws back before each strike and snaps forward on it."""
    keys, last = [(0, rest)], 0
    for strike in strikes:
        keys += [(last + (strike - last) * 0.72, wind_up, "out"), (strike, blow, "in")]
        last = strike
    return keys + [(last + (1 - last) * 0.3, blow), (1, rest, "in_out")]


def idle(look):
    return {"upper": {"y": cycle(-1.3)}, "head": {"rotation": cycle(2.5)}, "arm": {"rotation": cycle(5)},
            "hand": {"rotation": cycle(-5)}, "cape": {"rotation": cycle(5)}, "wings": {"scale_x": cycle(-0.3, 2, 1)},
            "figure": {"y": cycle(5)} if look.rig == "flier" else {"scale_y": cycle(-0.015, 1, 1)}}


def walk(look):
    stride = 9 if look.rig == "beast" or look.head in DRAGONS else 30
    return {"leg_far": {"rotation": sway(stride)}, "leg_near": {"rotation": sway(-stride)}, "arm": {"rotation": sway(-10)},
            "hand": {"rotation": sway(16)}, "cape": {"rotation": cycle(10, 2, 6)}, "wings": {"scale_x": cycle(-0.45, 2, 1)},
            "figure": {"y": cycle(3.5, 2), "rotation": cycle(2, 2, 3)}}


def attack(look, strikes):
    if look.shoots:
        return {"arm": {"rotation": blows(strikes, -8, -20), "x": blows(strikes, 4, -3)}, "upper": {"rotation": blows(strikes, 3, -7)}}
    if not look.weapon:
        return {"figure": {"x": blows(strikes, -7, 17), "rotation": blows(strikes, -9, 12)},
                "head": {"rotation": blows(strikes, -16, 14)}, "arm": {"rotation": blows(strikes, 40, -60)}}
    reach = 35 if look.role in (MAGE, SUPPORT) else 80
    return {"arm": {"rotation": blows(strikes, -0.9 * reach, reach)}, "upper": {"rotation": blows(strikes, -9, 12)},
            "hand": {"rotation": blows(strikes, -20, 30)}, "figure": {"x": blows(strikes, -3, reach / 8)}}


def skill(look, strikes):
    """A leap that comes down on the blow."""
    clip = attack(look, strikes)
    clip.setdefault("figure", {}).update(y=blows(strikes, 22, 0), scale_y=blows(strikes, 1.12, 0.9, 1))
    return clip | {"cape": {"rotation": blows(strikes, -10, 30)}, "wings": {"scale": blows(strikes, 1.3, 1, 1)}}


def hurt(look):
    def flinch(amount):
        return [(0, 0), (0.2, amount, "out"), (1, 0, "in_out")]

    return {"figure": {"x": flinch(-6), "rotation": flinch(-11)}, "head": {"rotation": flinch(-14)}, "arm": {"rotation": flinch(-25)}}


def die(look):
    return {"figure": {"rotation": [(0, 0), (0.8, -88, "in"), (1, -84)], "y": [(0, 0), (0.3, 12, "out"), (0.8, 8, "in")]},
            "arm": {"rotation": [(0, 0), (1, -70)]}}


def cheer(look):
    return {"figure": {"y": cycle(16, 3)}, "arm": {"rotation": cycle(-25, 3, -35)}, "hand": {"rotation": cycle(30, 3, 90)},
            "head": {"rotation": cycle(-9, 3)}, "wings": {"scale_x": cycle(-0.4, 6, 1)}}


def building_clip(action, strikes):
    if action == "die":
        return {"figure": {"scale_y": [(0, 1), (1, 0.15, "in")], "x": sway(2.5, 6)}}
    if action == "hurt":
        return {"figure": {"x": sway(2, 3)}}
    if strikes:
        return {"figure": {"scale_y": blows(strikes, 0.9, 1.08, 1), "x": blows(strikes, 1, -4)}}
    return {"figure": {"scale_y": cycle(0.012, 1, 1)}}


def clip_of(look, action, strikes):
    if look.rig == "building":
        return building_clip(action, strikes)
    if plain := {"idle": idle, "walk": walk, "hurt": hurt, "die": die, "cheer": cheer}.get(action):
        return plain(look)
    if action == "none":
        return idle(look)
    return (attack if action == "attack" else skill)(look, strikes or [0.5])


def clips(look, joints, still):
    for action, row in table("AnimDuration")[look.res_name].items():
        if not isinstance(row, dict):
            continue
        rate = 60 if still else 7.5 if action == "idle" else 15
        seconds = max(row["duration"], 1.3) if action == "idle" else row["duration"]
        frames = max(1, round(rate * seconds))
        events = table("AnimAtkFrame").get(look.res_name, {}).get(action, [])
        strikes = sorted({min(0.95, max(0.05, event["time"] * rate / frames)) for event in events})
        tracks = [track(node, **{channel: [(at * frames, *rest) for at, *rest in keys] for channel, keys in channels.items()})
                  for node, channels in clip_of(look, action, strikes).items() if node in joints]
        yield animation(f"{CLIPS_OF.get(look.res_name, look.res_name)}_{action}_down_left", frames, *tracks)


def puppet(look, still):
    pictures, nodes = {}, {}
    for part in parts_of(look):
        x, y, width, height = part.box
        image = f"art_res/dolls/{look.res_name}_{part.name}.png"
        pictures[image] = Picture((width, height), group(part.body, x=-x, y=-y), scale=2.5)
        nodes[part.name] = sprite(part.name, image, part.pivot[0], -part.pivot[1], anchor=f"{-x / width:.4f},{1 + y / height:.4f}")
    joints = {"figure", "upper", *nodes}
    pictures[SHADOW] = Picture((64, 28), ellipse(32, 14, 32, 14, radial(("#000000", 0.4), ("#000000", 0.3, 0.7), ("#000000", 0))))
    ground = nodes.pop("ground", "")
    behind = "".join(nodes.pop(name, "") for name in ("cape", "wings", *LEGS))
    figure = joint("figure", behind, joint("upper", *nodes.values()), y=10 if look.rig == "flier" else 0)
    # The parts are drawn facing right, and a puppet faces left.
    body = joint("KVT_Spr", joint("mirror", ground, figure, scale="-1,1"))
    return Layout(f"<Node>\n{'' if ground else sprite('shadow', SHADOW)}{body}\n{''.join(clips(look, joints, still))}</Node>\n", pictures, "dolls")


@template
def unit_puppets():
    units = table("UnitInfoConfig").values()
    still = {unit["res_name"] for unit in units if unit.get("type") in STILL_TYPES}
    bases = [Look(name, "building", "", "", "", "") for name in CRYSTALS if name not in table("UnitLook")]
    puppets = {look.res_name: puppet(look, look.res_name in still or look in bases) for look in [*looks(), *bases]}
    return puppets | {unit["puppet"].removesuffix(".csb"): puppets[unit["res_name"]] for unit in units if unit.get("puppet")}
