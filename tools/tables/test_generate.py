import json
import tempfile
import unittest
from pathlib import Path

from generate import generate
from schema import TableError

HEAD = {"table": "PetConfig", "constant": "PET_CONFIG", "key": "id",
        "fields": [["id", "int"], ["mood", "Mood"], ["toy<1..2>_id", "[int]"]], "rows": [{"id": 10}]}


class GenerateTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.write("codes/codes.h", "enum Mood : int { CALM = 1, CROSS };\ninline constexpr int BALL = 7;")
        self.write("config/pet_config.json", HEAD)

    def write(self, name, content):
        path = self.root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(content if isinstance(content, str) else json.dumps(content))

    def bake(self):
        generate(*(self.root / folder for folder in ("config", "codes", "sources", "baked")))
        return json.loads((self.root / "baked/PetConfig.json").read_text())

    def test_rows_come_from_head_files_and_scripts_with_amendments_and_codes(self):
        self.write("config/rows/a.json", {"PetConfig": [{"id": 9, "mood": "-CROSS"}],
                                          "amend": {"PetConfig": {"2": {"toy2_id": ["BALL", 3]}}}})
        self.write("config/scripts/litter.py", "def build(tables):\n    tables.add('PetConfig', id=2, mood=None)\n")
        self.assertEqual(list(self.bake().items()),
                         [("2", {"id": 2, "toy2_id": [7, 3]}), ("9", {"id": 9, "mood": -2}), ("10", {"id": 10})])

    def test_editing_rows_leaves_the_generated_sources_untouched(self):
        def times():
            return {path: path.stat().st_mtime_ns for path in (self.root / "sources").rglob("*.*")}

        self.bake()
        before = times()
        self.write("config/pet_config.json", HEAD | {"rows": [{"id": 11}]})
        self.assertEqual(list(self.bake()), ["11"])
        self.assertEqual(times(), before)

    def test_mistakes_stop_the_build_and_name_their_file(self):
        self.write("config/rows/a.json", {"amend": {"PetConfig": {"10": {"mood": "CALM"}}}})
        for content, complaint in [
            ({"PetConfig": [{"id": 10}]}, "PetConfig 10 is already given by pet_config.json"),
            ({"PetConfig": [{"id": 1, "toy3_id": []}]}, "unknown field 'toy3_id'"),
            ({"PetConfig": [{"id": 1, "mood": "BALL"}]}, "'BALL' is no Mood"),
            ({"CatConfig": [{"id": 1}]}, "there is no table CatConfig"),
            ({"amend": {"PetConfig": {"10": {"mood": "CROSS"}}}}, "already amended by rows/a.json"),
            ({"amend": {"PetConfig": {"3": {"mood": "CROSS"}}}}, "amends PetConfig 3, which has no row"),
        ]:
            self.write("config/rows/b.json", content)
            with self.subTest(complaint), self.assertRaisesRegex(TableError, f"^rows/b.json: .*{complaint}"):
                self.bake()
