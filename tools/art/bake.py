#!/usr/bin/env python3
"""Bakes res/art into what the game loads.

    bake.py pictures FOLDER         sprite sheets and their index, puppets and effects
    bake.py sounds FOLDER           WAV files
    bake.py preview FILE.png REGEX  a contact sheet of the pictures whose name matches
    bake.py icons FILE.png REGEX    the same of the icon set
"""
import hashlib
import importlib
import json
import os
import re
import shutil
import sys
import time
from collections import defaultdict
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass
from pathlib import Path

import icons
import kit
import recipes
import sheets
import synth
from raster import Canvas

ART = Path(__file__).resolve().parents[2] / "res/art"
# Results are kept by the hash of what they are made from, for all presets and checkouts.
CACHE = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "tarvo-art"
CACHE_SECONDS = 7 * 24 * 3600


@dataclass
class Sound:
    recipe: recipes.Recipe
    volume: float

    @property
    def file(self):
        return self.recipe.name + ".wav"

    def fingerprint(self):
        recipe = self.recipe
        return repr((recipe.template, recipe.args, recipe.options, self.volume, Path(synth.__file__).read_text()))

    def write(self, path):
        synth.write(path, self.recipe.cook(synth.SOUNDS), self.volume)


def cache_path(product):
    return CACHE / hashlib.sha1(product.fingerprint().encode()).hexdigest()


def make(product):
    draft = CACHE / f"draft-{os.getpid()}"
    product.write(draft)
    draft.replace(cache_path(product))


def install(products, folder, subfolder):
    """Makes the subfolder hold exactly these products, making only those that the cache lacks."""
    CACHE.mkdir(parents=True, exist_ok=True)
    with ProcessPoolExecutor(4) as pool:
        list(pool.map(make, [product for product in products if not cache_path(product).exists()]))
    shutil.rmtree(folder / subfolder, ignore_errors=True)
    for product in products:
        cached, target = cache_path(product), folder / product.file
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(cached, target)
        cached.touch()
    for cached in CACHE.glob("[0-9a-f]" * 40):
        if cached.stat().st_mtime < time.time() - CACHE_SECONDS:
            cached.unlink(missing_ok=True)


def claim(places, name, place):
    if name in places:
        raise recipes.RecipeError(f"{place}: {name} is already made at {places[name]}")
    places[name] = place


def all_products():
    """Yields (recipe, name, picture or layout). The `*` of a recipe's name stands for each key of a template's dict."""
    sys.path.insert(0, str(ART / "templates"))
    for module in sorted((ART / "templates").glob("*.py")):
        importlib.import_module(module.stem)
    places = {}
    for recipe in recipes.read_all(ART, ".recipes"):
        cooked = recipe.cook(kit.TEMPLATES)
        for key, product in cooked.items() if isinstance(cooked, dict) else [("", cooked)]:
            name = recipe.name.replace("*", key)
            name += ".xml" if isinstance(product, kit.Layout) else "" if name.endswith((".png", ".jpg")) else ".png"
            claim(places, name, recipe.place)
            yield recipe, name, product


def all_pictures(products):
    """Name to (sheet group, recipe's place, picture). Layouts may share a picture."""
    pictures = {}
    for recipe, name, product in products:
        if isinstance(product, kit.Layout):
            pictures |= {path: (product.sheet, recipe.place, picture) for path, picture in product.pictures.items()}
        else:
            pictures[name] = recipe.group, recipe.place, product
    return pictures


def install_layouts(products, folder):
    layouts = {name: product.xml for _, name, product in products if isinstance(product, kit.Layout)}
    listing = folder / "generated_layouts.txt"
    for stale in set(listing.read_text().split() if listing.exists() else []) - set(layouts):
        (folder / stale).unlink(missing_ok=True)
    for name, xml in layouts.items():
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_text(xml)
    listing.write_text("\n".join(layouts))


def bake_pictures(folder):
    kit.baked_folder = Path(folder)
    products = list(all_products())
    install_layouts(products, Path(folder))
    groups = defaultdict(list)
    for name, (group, place, picture) in all_pictures(products).items():
        groups[group].append(sheets.Frame.of(name, place, picture))
    packed = [sheet for group, frames in groups.items() for sheet in sheets.pack(group, frames)]
    install(packed, Path(folder), "sheets")
    index = [{"file": sheet.file, "frames": {frame.name: frame.entry() for frame in sheet.frames}} for sheet in packed]
    (Path(folder) / "sheets/index.json").write_text(json.dumps({"sheets": index}))


def bake_sounds(folder):
    sounds, places = [], {}
    for recipe in recipes.read_all(ART, ".sounds"):
        claim(places, recipe.name, recipe.place)
        sounds.append(Sound(recipe, recipe.options.pop("volume", 0.6)))
    install(sounds, Path(folder), "sound")


def contact_sheet(file, pictures, width=1400):
    cells, x, y, row = [], 0, 0, 0
    for name, picture in pictures:
        shrink = min(1, 680 / max(picture.size))
        size = [max(1, round(side * shrink)) for side in picture.size]
        cell = max(size[0], 5 * len(name) + 4, 70) + 10
        if x + cell > width:
            x, y, row = 0, y + row, 0
        cells.append((picture, x + 5, y + 5, *size))
        label = kit.tag("text", name, y=10, font_size=10, font_family="Lato", fill="#ffffff")
        cells.append((kit.Picture((cell, 14), label), x + 5, y + 7 + size[1], cell, 14))
        x, row = x + cell, max(row, size[1] + 26)
    with Canvas(width, max(y + row, 1)) as canvas:
        canvas.draw(kit.Picture((1, 1), kit.rect(0, 0, 1, 1, "#4a5568")).svg(), 0, 0, width, max(y + row, 1))
        for picture, *area in cells:
            canvas.draw(picture.svg(), *area)
        canvas.save(file)


def preview_pictures(file, pattern):
    pictures = all_pictures(all_products()).items()
    contact_sheet(file, [(Path(name).stem, picture) for name, (*_, picture) in pictures if re.search(pattern, name)])


def preview_icons(file, pattern):
    names = [name for name in icons.names() if re.search(pattern, name)]
    print(*names)
    contact_sheet(file, [(name, kit.Picture((72, 72), kit.icon(name, 36, 36, 66))) for name in names])


COMMANDS = {"pictures": bake_pictures, "sounds": bake_sounds, "preview": preview_pictures, "icons": preview_icons}

if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[1] not in COMMANDS:
        sys.exit(__doc__)
    try:
        COMMANDS[sys.argv[1]](*sys.argv[2:])
    except recipes.RecipeError as error:
        sys.exit(f"res/art/{error}")
