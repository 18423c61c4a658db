"""The heads of the static tables: their fields, types and references (see docs/tables.md)."""

from __future__ import annotations

import json
import re
from dataclasses import dataclass, field
from pathlib import Path

SCALARS = {"int": "int", "real": "double", "bool": "bool", "text": "std::string", "arg": "Arg"}


class TableError(Exception):
    """A mistake in a head, a row file or a script, worded for whoever made it."""


def read_json(path: Path):
    def without_repeats(pairs):
        result = {}
        for name, value in pairs:
            if name in result:
                raise TableError(f"{path}: '{name}' appears twice in one object")
            result[name] = value
        return result

    try:
        return json.loads(path.read_text(encoding="utf-8"), object_pairs_hook=without_repeats)
    except json.JSONDecodeError as error:
        raise TableError(f"{path}: {error}") from None


@dataclass
class Enum:
    """A C++ enum of src/config whose enumerators rows may write in place of numbers."""

    name: str
    header: str
    values: dict[str, int]


class Codes:
    """The enums and whole-number constants of the hand-written headers in src/config."""

    def __init__(self, folder: Path):
        self.enums: dict[str, Enum] = {}
        self.by_name: dict[str, int] = {}
        for path in sorted(folder.glob("*.h")):
            source = re.sub(r"//.*", "", path.read_text(encoding="utf-8"))
            self.by_name |= {name: int(value) for name, value in re.findall(r"constexpr int (\w+) = (-?\d+);", source)}
            for name, body in re.findall(r"enum\s+(?:class\s+)?(\w+)\s*(?::\s*[\w:]+\s*)?\{([^}]*)\}", source):
                self.enums[name] = Enum(name, f"config/{path.name}", self._enumerators(body))
                self.by_name |= self.enums[name].values

    @staticmethod
    def _enumerators(body: str) -> dict[str, int]:
        """Stops at the first enumerator whose value is an expression."""
        values: dict[str, int] = {}
        number = -1
        for entry in filter(None, map(str.strip, body.split(","))):
            name, _, given = (part.strip() for part in entry.partition("="))
            if given and not re.fullmatch(r"-?\d+", given):
                break
            values[name] = number = int(given) if given else number + 1
        return values

    def property_columns(self) -> dict[str, int]:
        return {name.removeprefix("PROP_").lower(): number
                for name, number in self.enums["Property"].values.items() if number > 0}


@dataclass
class Type:
    kind: str  # a scalar, "enum", "record", "list" or "map"
    name: str = ""  # of the enum or record
    element: Type | None = None
    optional: bool = False


@dataclass
class Field:
    """One member of a row struct. A numbered field is an array that spans several columns."""

    member: str
    type: Type
    columns: dict[str, int | None]  # column name to array index; None for a plain field
    reference: str = ""
    doc: str = ""
    per_property: bool = False
    takes_rest: bool = False  # a map that takes the unnamed members, or a list that may stand for its record

    @property
    def is_array(self) -> bool:
        return None not in self.columns.values()


@dataclass
class Record:
    name: str
    fields: list[Field]
    doc: str = ""
    by_column: dict[str, Field] = field(init=False)

    def __post_init__(self):
        self.by_column = {column: each for each in self.fields for column in each.columns}

    @property
    def rest(self) -> Field | None:
        return next((each for each in self.fields if each.takes_rest), None)


class Head:
    """One file of res/config: what a table is called, how it is keyed and what its rows look like."""

    def __init__(self, path: Path, codes: Codes):
        self.path = path
        self.codes = codes
        self.source = read_json(path)
        self.name: str = self.source["table"]
        self.constant: str = self.source["constant"]
        self.doc: str = self.source.get("doc", "")
        self.key_field: str = self.source.get("key", "")
        self.text_keys: bool = self.source.get("text_keys", False)
        self.dense_from: int | None = self.source.get("dense_from")
        self.uses = [Head(path.with_stem(stem), codes) for stem in self.source.get("uses", [])]
        self.borrowed = {name: record for head in self.uses for name, record in head.records.items()}
        self.records: dict[str, Record] = dict(self.borrowed)
        for name, record in self.source.get("records", {}).items():
            self._add_record(name, record["fields"], record.get("doc", ""))
        self.row_type = self._row_type()

    @property
    def own_records(self) -> list[Record]:
        return [record for name, record in self.records.items() if name not in self.borrowed]

    def _row_type(self) -> Type:
        if "fields" not in self.source:
            return self._type(self.source.get("row", "arg"))
        name = self.name.removesuffix("Config") + "Row"
        self._add_record(name, self.source["fields"], self.doc)
        return Type("record", name)

    def _add_record(self, name: str, fields: list[list[str]], doc: str):
        self.records[name] = Record(name, [self._field(*entry) for entry in fields], doc)

    def _field(self, pattern: str, declared: str, doc: str = "") -> Field:
        type_text, _, reference = (part.strip() for part in declared.partition("->"))
        takes_rest = pattern.startswith("*")
        member, _, pattern = pattern.removeprefix("*").rpartition("=")
        per_property = "<property>" in pattern
        if per_property:
            columns = {pattern.replace("<property>", key): n for key, n in self.codes.property_columns().items()}
        elif numbered := re.search(r"<(\d+)\.\.(\d+)>", pattern):
            first, last = map(int, numbered.groups())
            columns = {pattern.replace(numbered[0], str(n)): n - first for n in range(first, last + 1)}
            member = member or pattern.replace(numbered[0], "").replace("__", "_").strip("_").lower()
        else:
            columns = {pattern: None}
        return Field(member or pattern, self._type(type_text), columns, reference, doc, per_property, takes_rest)

    def _type(self, text: str) -> Type:
        optional = text.endswith("?")
        text = text.removesuffix("?")
        if text[:1] + text[-1:] in ("[]", "{}"):
            return Type("list" if text[0] == "[" else "map", element=self._type(text[1:-1]), optional=optional)
        if text in SCALARS:
            return Type(text, optional=optional)
        if text in self.records:
            return Type("record", text, optional=optional)
        if text in self.codes.enums:
            return Type("enum", text, optional=optional)
        raise TableError(f"{self.path}: unknown type '{text}'")

    def describe(self) -> dict:
        """The head with every numbered field spelt out, which is what tarvo-check reads."""
        records = {name: {column: self._describe_field(each) for column, each in record.by_column.items()}
                   for name, record in self.records.items()}
        description = {"key": self.key_field, "text_keys": self.text_keys, "records": records,
                       "row": self._describe_type(self.row_type)}
        if self.dense_from is not None:
            description["dense_from"] = self.dense_from
        return description

    def _describe_field(self, each: Field) -> dict:
        return self._describe_type(each.type) | {"reference": each.reference, "rest": each.takes_rest}

    def _describe_type(self, declared: Type) -> dict:
        description = {"kind": declared.kind, "name": declared.name}
        if declared.kind == "enum":
            description["values"] = sorted(set(self.codes.enums[declared.name].values.values()))
        if declared.element:
            description["element"] = self._describe_type(declared.element)
        return description
