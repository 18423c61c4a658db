import itertools
import unittest

import kit
import recipes
import sheets
import synth


class RecipeTest(unittest.TestCase):
    def test_a_pattern_makes_a_recipe_for_each_choice(self):
        made = list(recipes.parse("@folder ui/\nslot_{08..10} slot red|blue size=12x8 label=n$", "a.recipes"))
        self.assertEqual([(recipe.name, recipe.args, recipe.options["label"]) for recipe in made],
                         [("ui/slot_08", ["red"], "n08"), ("ui/slot_09", ["blue"], "n09"), ("ui/slot_10", ["red"], "n10")])
        self.assertEqual(made[0].options["size"], (12, 8))

    def test_an_error_names_the_file_and_line(self):
        [recipe] = recipes.parse("# a comment\nbad tint mauve", "a.recipes")
        with self.assertRaisesRegex(recipes.RecipeError, "a.recipes:2: tint: there is no colour called mauve"):
            recipe.cook({"tint": kit.shades})


class PackingTest(unittest.TestCase):
    def test_frames_stay_apart_and_inside_their_sheet(self):
        frames = [sheets.Frame.of(str(n), "", kit.Picture((40 + n * 37 % 300, 30 + n * 53 % 300), "")) for n in range(150)]
        packed = sheets.pack("test", frames)
        self.assertEqual(sum(len(sheet.frames) for sheet in packed), len(frames))
        for sheet in packed:
            self.assertTrue(all(max(f.x + f.width, f.y + f.height) <= sheets.SHEET_SIZE for f in sheet.frames))
            for a, b in itertools.combinations(sheet.frames, 2):
                self.assertTrue(a.x + a.width < b.x or b.x + b.width < a.x or a.y + a.height < b.y or b.y + b.height < a.y)


class SynthTest(unittest.TestCase):
    def test_music_is_exactly_its_bars_long(self):
        self.assertEqual(len(synth.music("Am", "a4 - - - - - - e5", tempo=240)), synth.RATE)
