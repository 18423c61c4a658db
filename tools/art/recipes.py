"""Reads recipe files. A line is `NAME TEMPLATE [ARGUMENT...] [KEY=VALUE...]`; see docs/art.md."""
import re
import shlex
from dataclasses import dataclass

PATTERN = re.compile(r"\{([^{}]+)\}")
RANGE = re.compile(r"(\d+)\.\.(\d+)")


class RecipeError(Exception):
    pass


@dataclass
class Recipe:
    place: str  # "file:line", for errors
    group: str  # recipes of one group share sprite sheets
    name: str
    template: str
    args: list
    options: dict

    def cook(self, templates):
        """Calls the template; whatever goes wrong in it is reported at this recipe's line."""
        if self.template not in templates:
            raise RecipeError(f"{self.place}: there is no template called {self.template}")
        try:
            return templates[self.template](*self.args, **self.options)
        except (TypeError, ValueError, KeyError) as error:
            raise RecipeError(f"{self.place}: {self.template}: {error}") from error


def parse_value(text):
    """A number, a pair such as 120x80, yes or no, or else the text itself."""
    if re.fullmatch(r"-?\d+", text):
        return int(text)
    if re.fullmatch(r"-?\d*\.\d+", text):
        return float(text)
    if re.fullmatch(r"\d+x\d+", text):
        return tuple(map(int, text.split("x")))
    return {"yes": True, "no": False}.get(text, text)


def variants(name):
    """The (name, what stood in for its pattern) of `slot_{1..4}` or `tab_{on,off}`."""
    pattern = PATTERN.search(name)
    if not pattern:
        return [(name, None)]
    if bounds := RANGE.fullmatch(pattern[1]):
        choices = [str(n).zfill(len(bounds[1])) for n in range(int(bounds[1]), int(bounds[2]) + 1)]
    else:
        choices = pattern[1].split(",")
    return [(name.replace(pattern[0], choice), choice) for choice in choices]


def expand(place, group, folder, words):
    if len(words) < 2:
        raise RecipeError(f"{place}: a recipe needs a name and a template")
    for index, (name, choice) in enumerate(variants(words[0])):
        def pick(text):
            if choice is None:
                return parse_value(text)
            alternatives = text.split("|")
            return parse_value(alternatives[index % len(alternatives)].replace("$", choice))

        args = [pick(word) for word in words[2:] if "=" not in word]
        options = {key: pick(value) for key, value in (word.split("=", 1) for word in words[2:] if "=" in word)}
        yield Recipe(place, group, folder + name, pick(words[1]), args, options)


def parse(text, file_name):
    group, folder, pending = file_name.split(".")[0], "", ""
    for number, line in enumerate(text.splitlines(), 1):
        if line.lstrip().startswith("#"):
            continue
        if line.endswith("\\"):
            pending += line[:-1]
            continue
        try:
            words, pending = shlex.split(pending + line), ""
        except ValueError as error:
            raise RecipeError(f"{file_name}:{number}: {error}") from error
        if words[:1] == ["@folder"]:
            folder = "".join(words[1:])
        elif words[:1] == ["@sheet"]:
            group = "".join(words[1:])
        elif words:
            yield from expand(f"{file_name}:{number}", group, folder, words)


def read_all(folder, ending):
    return [recipe for path in sorted(folder.glob("*" + ending)) for recipe in parse(path.read_text(), path.name)]
