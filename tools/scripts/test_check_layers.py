import tempfile
import unittest
from pathlib import Path

from check_layers import undeclared_neighbours, violations


class NeighboursTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        for feature in ("bag", "player", "chat"):
            (self.root / "src/models" / feature).mkdir(parents=True)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, text):
        (self.root / path).write_text(text)

    def problems(self):
        return list(undeclared_neighbours(self.root))

    def test_an_undeclared_neighbour_is_named_once_with_where_to_declare_it(self):
        self.write("src/models/bag/bag.cpp", '#include "models/bag/bag.h"\n#include "models/player/a.h"\n')
        self.write("src/models/bag/bag.h", '#include "models/player/b.h"\n')
        self.assertEqual(self.problems(), [
            "src/models/bag/bag.cpp:2: bag includes models/player/a.h, but player is not among its neighbours: to call"
            " it, add player to src/models/bag/neighbours.txt"
        ])

    def test_a_declared_neighbour_passes_and_others_still_fail(self):
        self.write("src/models/bag/neighbours.txt", "# which\nplayer  # the owner\n\n")
        self.write("src/models/bag/bag.cpp", '#include "models/player/a.h"\n#include "models/chat/c.h"\n')
        problems = self.problems()
        self.assertEqual(len(problems), 1)
        self.assertIn("chat is not among its neighbours", problems[0])

    def test_a_declaration_names_only_other_features_once(self):
        self.write("src/models/bag/neighbours.txt", "player\nplayers\nbag\nplayer\n")
        self.assertEqual(self.problems(), [
            "src/models/bag/neighbours.txt:2: there is no feature players under src/models/",
            "src/models/bag/neighbours.txt:3: bag is named twice or is this feature itself",
            "src/models/bag/neighbours.txt:4: player is named twice or is this feature itself",
        ])

    def test_layers_still_hold(self):
        for layer in ("base", "config", "battle", "platform", "engine", "wire", "frame", "ui", "views", "app"):
            (self.root / "src" / layer).mkdir(parents=True)
        (self.root / "devserver").mkdir()
        self.write("src/base/a.h", '#include "engine/node.h"\n')
        self.assertEqual(list(violations(self.root)), ["src/base/a.h:1: base may not include engine/node.h"])


if __name__ == "__main__":
    unittest.main()
