import tempfile
import unittest
from pathlib import Path

from check_todos import problems


class TodoTagsTest(unittest.TestCase):
    def test_tags_name_listed_features_in_their_spelling(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "src/app").mkdir(parents=True)
            (root / "src/app/features.inc").write_text("// TARVO_FEATURE(commented)\nTARVO_FEATURE(gm)\n"
                                                       "TARVO_PLANNED(hero_battle)\n")
            (root / "src/a.cpp").write_text("// TODO(gm): built\n// TODO(hero_battle), TODO(herobattle): planned\n"
                                            "// TODO(<feature>): a placeholder\n// TODO(union)\n// TODO(commented)\n")
            self.assertEqual(list(problems(root)), [
                "src/a.cpp:2: TODO(herobattle) is spelt hero_battle in src/app/features.inc: write TODO(hero_battle)",
                "src/a.cpp:4: TODO(union) names no feature of src/app/features.inc: use its name there, or add a line"
                " TARVO_PLANNED(union) if it is a feature still to be built",
                "src/a.cpp:5: TODO(commented) names no feature of src/app/features.inc: use its name there, or add a"
                " line TARVO_PLANNED(commented) if it is a feature still to be built",
            ])


if __name__ == "__main__":
    unittest.main()
