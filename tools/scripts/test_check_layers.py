import tempfile
import unittest
from pathlib import Path

from check_layers import battle_floor_violations, battle_window_violations, undeclared_neighbours, violations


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
        self.write("src/models/bag/bag.cpp", '#include "models/player/a.h"\n')
        self.assertEqual(self.problems(), [
            "src/models/bag/neighbours.txt:2: there is no feature players under src/models/",
            "src/models/bag/neighbours.txt:3: bag is named twice or is this feature itself",
            "src/models/bag/neighbours.txt:4: player is named twice or is this feature itself",
        ])

    def test_a_neighbour_named_and_never_included_is_struck(self):
        self.write("src/models/bag/neighbours.txt", "chat\nplayer\n")
        self.write("src/models/bag/bag.cpp", '#include "models/player/a.h"\n// models/chat/c.h is only spoken of\n')
        self.assertEqual(self.problems(), [
            "src/models/bag/neighbours.txt: bag names chat but includes none of its models: strike it"
        ])

    def test_layers_still_hold(self):
        for layer in ("base", "config", "battle", "platform", "engine", "wire", "frame", "ui", "views", "app"):
            (self.root / "src" / layer).mkdir(parents=True)
        (self.root / "devserver").mkdir()
        self.write("src/base/a.h", '#include "engine/node.h"\n')
        self.assertEqual(list(violations(self.root)), ["src/base/a.h:1: base may not include engine/node.h"])


class BattleFloorsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        for folder in ("core", "unit", "skill", "match", "magic"):
            (self.root / "src/battle" / folder).mkdir(parents=True)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, text):
        (self.root / "src/battle" / path).write_text(text)

    def test_a_floor_includes_itself_and_those_under_it_but_never_one_above(self):
        self.write("unit/a.cpp", '#include "battle/core/random.h"\n#include "battle/unit/b.h"\n#include "base/x.h"\n'
                   '#include "battle/skill/skill.h"\n')
        self.write("match/m.cpp", '#include "battle/unit/a.h"\n#include "battle/skill/skill.h"\n')
        self.assertEqual(list(battle_floor_violations(self.root)), [
            "src/battle/unit/a.cpp:4: battle/unit (units) may not include battle/skill/skill.h (effects)"
        ])

    def test_no_file_of_the_units_may_reach_the_buffs_or_skills(self):
        self.write("unit/unit_buffs.cpp", '#include "battle/unit/buff_entry.h"\n#include "battle/buff/aura_manager.h"\n')
        self.write("unit/unit_skills.cpp", '#include "battle/unit/skill_slot.h"\n#include "battle/skill/skill.h"\n')
        self.assertEqual(list(battle_floor_violations(self.root)), [
            "src/battle/unit/unit_buffs.cpp:2: battle/unit (units) may not include battle/buff/aura_manager.h (effects)",
            "src/battle/unit/unit_skills.cpp:2: battle/unit (units) may not include battle/skill/skill.h (effects)",
        ])

    def test_every_folder_and_every_included_one_has_a_floor(self):
        self.write("magic/a.cpp", "")
        self.write("unit/b.cpp", '#include "battle/magic/a.h"\n')
        self.assertEqual(list(battle_floor_violations(self.root)), [
            "src/battle/magic/a.cpp:1: battle/magic has no floor in check_layers.py's BATTLE_FLOORS",
            "src/battle/unit/b.cpp:1: battle/magic/a.h lies in no floor of the battle",
        ])


class BattleWindowTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        for layer in ("ui", "views/fight", "views/login"):
            (self.root / "src" / layer).mkdir(parents=True)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, text):
        (self.root / "src" / path).write_text(text)

    def test_screens_see_the_battle_through_its_window_only(self):
        self.write("views/fight/a.cpp", '#include "battle/match/battle_view_parts.h"\n#include "battle/match/player_input.h"\n'
                   '#include "battle/core/battle_define.h"\n#include "battle/match/battle_engine.h"\n')
        self.write("ui/b.h", '#include "battle/unit/battle_unit.h"\n#include "models/fight/fight.h"\n')
        self.assertEqual(list(battle_window_violations(self.root)), [
            "src/ui/b.h:1: ui sees the battle through battle/match/battle_view.h and acts through"
            " battle/match/player_input.h, not battle/unit/battle_unit.h",
            "src/views/fight/a.cpp:4: views sees the battle through battle/match/battle_view.h and acts through"
            " battle/match/player_input.h, not battle/match/battle_engine.h",
        ])

    def test_a_scene_tries_the_avoidance_through_its_playground_only(self):
        self.write("views/login/test_scenes.cpp", '#include "battle/core/avoidance_playground.h"\n'
                   '#include "battle/physics/avoidance_simulator.h"\n')
        self.assertEqual(list(battle_window_violations(self.root)), [
            "src/views/login/test_scenes.cpp:2: views sees the battle through battle/match/battle_view.h and acts"
            " through battle/match/player_input.h, not battle/physics/avoidance_simulator.h",
        ])


if __name__ == "__main__":
    unittest.main()
