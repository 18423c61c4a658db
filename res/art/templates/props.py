"""Things that stand in a landscape, each with its foot at (0, 0)."""
from kit import *


def shadow(width):
    return ellipse(0, 0, width, width * 0.38, "#000000", opacity=0.22)


def pine(leaves="#3f9e58/#14482a"):
    tiers = "".join(path(f"M0 {top}L{half} {foot}L{half * 0.4} {foot - 3}L0 {foot + 4}L{-half * 0.4} {foot - 3}L{-half} {foot}Z", leaves, 2.5, "#0e2416")
                    for top, foot, half in [(-72, -18, 38), (-92, -44, 30), (-114, -70, 21)])
    return shadow(34) + rect(-6, -20, 12, 22, "wood", 3, 2.5) + tiers


def oak(leaves="#7cc850/#2c7434"):
    blobs = [(-24, -54, 25), (24, -52, 25), (0, -78, 31), (0, -50, 26)]
    crown = "".join(circle(*blob, "none", 5, "#12301a") for blob in blobs) + "".join(circle(*blob, leaves) for blob in blobs)
    return shadow(42) + path("M-10 2L-6-36H6L10 2Z", "wood", 2.5) + crown


def bush(leaves="#7cc850/#2c7434"):
    return shadow(24) + path("M-22 0Q-30-18-12-20Q-4-34 9-22Q30-22 22 0Z", leaves, 2.5, "#12301a")


def rock(color="stone"):
    return (shadow(34) + polygon([(-30, 0), (-24, -24), (-4, -38), (20, -28), (31, -2), (6, 7)], color, 2.5)
            + polygon([(-4, -38), (20, -28), (31, -2), (6, 7), (4, -18)], INK, opacity=0.2))


def spire(color="#c87a48/#6a3018"):
    return (shadow(40) + polygon([(-34, 0), (-24, -60), (-20, -104), (14, -112), (22, -58), (36, -2), (4, 9)], color, 2.5)
            + path("M-24-60L22-58M-29-30L29-28", outline=2, opacity=0.3) + polygon([(2, -110), (14, -112), (22, -58), (36, -2), (4, 9)], INK, opacity=0.2))


def cactus():
    return shadow(22) + inked_line("M0-2V-62M0-26H-16V-44M0-34H16V-52", 10, "#4f9a48", 2.5)


def dead_tree():
    return shadow(24) + inked_line("M0-2L2-48L-14-76M2-48L20-70L18-86M1-30L-20-46", 6, "#3a2a26", 2)


def gems(color="ice"):
    def shard(x, height, lean):
        return group(polygon([(-7, 0), (-9, 10 - height), (0, -height), (9, 10 - height), (7, 0)], color, 2.2), x=x, rotate=lean)

    return halo(0, -20, 52, light(color), 0.5) + shard(-10, 34, -24) + shard(11, 38, 22) + shard(0, 54, 0)


def mushroom(color="red"):
    return shadow(16) + rect(-5, -18, 10, 19, "cream", 4, 2) + path("M-20-16Q0-46 20-16Z", color, 2.2) + circle(-6, -24, 3, "#ffffff") + circle(7, -22, 2, "#ffffff")


def pillar():
    return shadow(30) + rect(-15, -92, 30, 88, "cream", 0, 2.5) + path("M-5-88V-8M5-88V-8", outline=1.5, opacity=0.3) + rect(-22, -10, 44, 13, "stone", 3, 2.5) + rect(-22, -102, 44, 13, "stone", 3, 2.5)


def turret(roof="azure"):
    return (shadow(44) + path("M-30 0V-84H30V0Q0 14-30 0Z", "stone", 2.5) + path("M-38-82L0-146L38-82Q0-70-38-82Z", roof, 2.5)
            + path("M-7-34V-52Q0-62 7-52V-34Z", "#2a2230", 2))


def banner(color="red"):
    return shadow(12) + inked_line("M0 0V-96", 3, "#9a6a36") + path("M2-94H40L31-78L40-62H2Z", color, 2.2) + circle(0, -98, 4, "gold", 1.6)


def brazier():
    return shadow(18) + inked_line("M0-2V-26", 5, "#4a4f58") + halo(0, -48, 46, "#ffb030", 0.6) + path("M-11-36Q-16-52-3-68Q-1-56 6-58Q16-46 11-36Z", "fire", 2) + path("M-17-38H17L9-26H-9Z", "grey", 2.2)


def cloud(opacity=1):
    blobs = [(-52, -14, 28), (-16, -32, 38), (28, -24, 32), (60, -10, 22), (0, -6, 28)]
    return group(*(circle(*blob, "#ffffff/#d4e6fa") for blob in blobs), opacity=opacity)


def tuft(color):
    return path("M-7 0L-10-10M0 0V-13M7 0L10-10", outline=2.2, stroke=color)


def flower(color):
    return polygon(star_points(0, 0, 6, 3.6), color, 1.2) + circle(0, 0, 1.7, "#ffd34e")
