"""Turns res/config into row structs for the compiler and one JSON file per table for the game."""

import argparse
import json
import sys
from pathlib import Path

sys.dont_write_bytecode = True

import cpp
from rows import Tables
from schema import Codes, Head, TableError


def write_if_changed(path: Path, text: str):
    """Leaves an unchanged file alone, so that editing rows recompiles nothing."""
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def one_entry_a_line(entries: dict) -> str:
    encode = json.JSONEncoder(ensure_ascii=False, separators=(",", ":")).encode
    return "{\n" + ",\n".join(f"{encode(str(key))}:{encode(value)}" for key, value in entries.items()) + "\n}\n"


def generate(config: Path, codes_folder: Path, sources: Path, baked: Path):
    codes = Codes(codes_folder)
    heads = {head.name: head for head in (Head(path, codes) for path in sorted(config.glob("*.json")))}
    for head in heads.values():
        write_if_changed(sources / cpp.header_name(head), cpp.header(head))
    write_if_changed(sources / "config/tables/catalogue.cpp", cpp.catalogue(list(heads.values())))

    tables = Tables(heads, codes)
    tables.gather(config)
    for name in heads:
        write_if_changed(baked / f"{name}.json", one_entry_a_line(tables.rows(name)))
    write_if_changed(baked / "heads.json", one_entry_a_line({name: head.describe() for name, head in heads.items()}))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--config", type=Path, required=True, help="the folder of heads, row files and scripts")
    parser.add_argument("--codes", type=Path, required=True, help="the folder of the headers that define the codes")
    parser.add_argument("--sources", type=Path, required=True, help="the include root of the generated C++")
    parser.add_argument("--baked", type=Path, required=True, help="where the finished tables go")
    options = parser.parse_args()
    try:
        generate(options.config, options.codes, options.sources, options.baked)
    except TableError as error:
        sys.exit(f"table error: {error}")


if __name__ == "__main__":
    main()
