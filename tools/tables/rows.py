"""Gathers each table's rows from its head, the row files and the row scripts (see docs/tables.md)."""

from __future__ import annotations

import importlib
import sys
from pathlib import Path

from schema import Codes, Head, Record, TableError, Type, read_json


class Tables:
    """The rows of every table while they are gathered. Row scripts get this object."""

    def __init__(self, heads: dict[str, Head], codes: Codes):
        self.heads = heads
        self.codes = codes.by_name
        self._enums = codes.enums
        self._rows: dict[str, dict] = {name: {} for name in heads}
        self._origins: dict[tuple, str] = {}
        self._amendments: dict[tuple, dict[str, tuple]] = {}
        self._scripts_run: set[str] = set()
        self._origin = ""

    def add(self, table: str, row: dict | None = None, /, **fields) -> dict:
        """Adds a row under the value of its key field. Fields given as None are left out."""
        row = {name: value for name, value in ((row or {}) | fields).items() if value is not None}
        key_field = self._head(table).key_field
        return self.put(table, row.get(key_field, 0) if key_field else len(self._rows[table]) + 1, row)

    def put(self, table: str, key, row):
        """Adds a row under the given key, for the tables whose rows do not hold their key."""
        key = self._key(table, key)
        if key in self._rows[table]:
            raise TableError(f"{self._origin}: {table} {key} is already given by {self._origins[table, key]}")
        if amendments := self._amendments.pop((table, key), None):
            row = row | {name: value for name, (value, _) in amendments.items()}
        self._origins[table, key] = self._origin
        self._rows[table][key] = self._resolve(self.heads[table], self.heads[table].row_type, row, f"{table} {key}")
        return self._rows[table][key]

    def get(self, table: str, key):
        """The row added so far under a key, or None. A script may still change it."""
        return self._rows[table].get(self._key(table, key))

    def rows(self, table: str) -> dict:
        """Key to row, in key order."""
        return dict(sorted(self._rows[table].items()))

    def run(self, script: str):
        """Runs a row script unless it has run. A script calls this for those whose rows it reads."""
        if script in self._scripts_run:
            return
        self._scripts_run.add(script)
        self._call(script, "build")

    def gather(self, folder: Path):
        row_files = {str(path.relative_to(folder)): read_json(path) for path in sorted(folder.glob("rows/**/*.json"))}
        for self._origin, content in row_files.items():
            for table, rows in content.pop("amend", {}).items():
                self._note_amendments(table, rows)
        for head in self.heads.values():
            self._origin = head.path.name
            self._add_all(head.name, head.source.get("rows", []))
            self._add_named_values(head)
        for self._origin, content in row_files.items():
            content.pop("doc", None)
            for table, rows in content.items():
                self._add_all(table, rows)
        sys.path.append(str(folder / "scripts"))
        scripts = sorted(path.stem for path in folder.glob("scripts/*.py"))
        for script in scripts:
            self.run(script)
        for script in scripts:
            self._call(script, "finish")
        for (table, key), fields in self._amendments.items():
            raise TableError(f"{next(iter(fields.values()))[1]}: amends {table} {key}, which has no row")

    def _call(self, script: str, function: str):
        caller, self._origin = self._origin, f"scripts/{script}.py"
        getattr(importlib.import_module(script), function, lambda tables: None)(self)
        self._origin = caller

    def _head(self, table: str) -> Head:
        if table not in self.heads:
            raise TableError(f"{self._origin}: there is no table {table}")
        return self.heads[table]

    def _key(self, table: str, key):
        return str(key) if self._head(table).text_keys else int(key)

    def _add_all(self, table: str, rows: list | dict):
        if isinstance(rows, dict):
            for key, row in rows.items():
                self.put(table, key, row)
        else:
            for row in rows:
                self.add(table, row)

    def _add_named_values(self, head: Head):
        values = {position: value for position, _, value, *_ in head.source.get("values", [])}
        for position in range(1, head.source.get("length", len(values)) + 1):
            self.put(head.name, position, values.get(position, "0"))

    def _note_amendments(self, table: str, rows: dict):
        for key, fields in rows.items():
            noted = self._amendments.setdefault((table, self._key(table, key)), {})
            for name, value in fields.items():
                if name in noted and noted[name][0] != value:
                    raise TableError(f"{self._origin}: {table} {key} {name} is already amended by {noted[name][1]}")
                noted[name] = (value, self._origin)

    def _resolve(self, head: Head, declared: Type, value, where: str):
        """Puts numbers in place of code names. Wrong types pass through, for tarvo-check to report."""
        if isinstance(value, str):
            return self._resolve_code(declared, value, where)
        if declared.kind == "record":
            return self._resolve_record(head, head.records[declared.name], value, where)
        if declared.kind == "list" and isinstance(value, (list, tuple)):
            return [self._resolve(head, declared.element, each, where) for each in value]
        if declared.kind == "map" and isinstance(value, dict):
            return {name: self._resolve(head, declared.element, each, f"{where} {name}") for name,
                    each in value.items()}
        return value

    def _resolve_code(self, declared: Type, name: str, where: str):
        if declared.kind == "list":
            return self._resolve_code(declared.element, name, where)
        if declared.kind not in ("enum", "int", "real"):
            return name
        known = self._enums[declared.name].values if declared.kind == "enum" else self.codes
        if name.removeprefix("-") not in known:
            raise TableError(f"{self._origin}: {where}: '{name}' is no {declared.name or 'code'}")
        return -known[name[1:]] if name.startswith("-") else known[name]

    def _resolve_record(self, head: Head, record: Record, value, where: str):
        rest = record.rest
        if not isinstance(value, dict):
            return self._resolve(head, rest.type, value, where) if rest else value
        resolved = {}
        for column, cell in value.items():
            if column in record.by_column:
                declared = record.by_column[column].type
            elif rest and rest.type.kind == "map":
                declared = rest.type.element
            else:
                raise TableError(f"{self._origin}: {where}: unknown field '{column}'")
            plain = isinstance(cell, (int, float))
            resolved[column] = cell if plain else self._resolve(head, declared, cell, f"{where} {column}")
        return resolved
