"""Writes the C++ for the tables: a header with the row struct of each, and one source that decodes them all."""

from __future__ import annotations

import textwrap

from schema import SCALARS, Field, Head, Record, Type


def header_name(head: Head) -> str:
    return f"config/tables/{head.path.stem}.h"


def header(head: Head) -> str:
    lines = [f"// Generated from res/config/{head.path.name}.", "#pragma once", ""]
    lines += [f'#include "{name}"' for name in sorted(_includes(head))]
    lines += ["", "namespace tarvo {", ""]
    for record in head.own_records:
        lines += _struct(record)
    if head.key_field and not head.text_keys:
        row = _cpp_type(head.row_type)
        key = head.records[row].by_column[head.key_field].member
        lines += [f"inline int keyOf(const {row}& row) {{ return row.{key}; }}", ""]
    lines += _positions(head)
    lines += ["inline namespace TABLE_NAME {", f"extern const {_reference_type(head)} {head.constant};", "}", ""]
    return "\n".join(lines + ["}  // namespace tarvo", ""])


def catalogue(heads: list[Head]) -> str:
    lines = ["// Generated from the heads in res/config.", '#include "config/table_cell.h"']
    lines += [f'#include "{header_name(head)}"' for head in heads]
    lines += ["", "namespace tarvo {", ""]
    for record in (record for head in heads for record in head.own_records):
        lines += _decoder(record)
    for slot, head in enumerate(heads):
        decode = f"&decodeTable<{_table_arguments(head)}>"
        info = f'"{head.name}", {slot}, {decode}'
        lines.append(f"constinit const {_reference_type(head)} TABLE_NAME::{head.constant}{{{{{info}}}}};")
    lines += ["", "std::span<const TableInfo* const> tableCatalogue() {",
              "  static constexpr const TableInfo* TABLES[] = {"]
    lines += [f"      &{head.constant}," for head in heads]
    return "\n".join(lines + ["  };", "  return TABLES;", "}", "", "}  // namespace tarvo", ""])


def _includes(head: Head) -> set[str]:
    includes = {"config/table.h", *map(header_name, head.uses)}
    for each in (each for record in head.own_records for each in record.fields):
        innermost = each.type
        while innermost.element:
            innermost = innermost.element
        if innermost.kind == "enum":
            includes.add(head.codes.enums[innermost.name].header)
        if each.per_property:
            includes.add(head.codes.enums["Property"].header)
    return includes


def _cpp_type(declared: Type) -> str:
    if declared.element:
        name = f"{'std::vector' if declared.kind == 'list' else 'NamedList'}<{_cpp_type(declared.element)}>"
    else:
        name = SCALARS.get(declared.kind, declared.name)
    return f"std::optional<{name}>" if declared.optional else name


def _table_arguments(head: Head) -> str:
    return f"{_cpp_type(head.row_type)}, {'std::string' if head.text_keys else 'int'}"


def _reference_type(head: Head) -> str:
    return f"TableRef<{_table_arguments(head)}>"


def _comment(text: str) -> list[str]:
    return textwrap.wrap(text, 120, initial_indent="// ", subsequent_indent="// ")


def _struct(record: Record) -> list[str]:
    return _comment(record.doc) + [f"struct {record.name} {{", *map(_member, record.fields), "};", ""]


def _member(each: Field) -> str:
    name = _cpp_type(each.type)
    notes = [each.doc, each.reference and f"-> {each.reference}"]
    if each.per_property:
        name = f"PropertyArray<{name}>"
    elif each.is_array:
        name = f"std::array<{name}, {len(each.columns)}>"
        notes.insert(0, f"[0] is {next(iter(each.columns))}")
    note = "; ".join(filter(None, notes))
    return f"  {name} {each.member}{{}};" + (f"  // {note}" if note else "")


def _positions(head: Head) -> list[str]:
    if "values" not in head.source:
        return []
    lines = _comment(head.doc) + [f"namespace {head.source['names']} {{", "enum Position : int {"]
    for position, name, _, *doc in head.source["values"]:
        lines.append(f"  {name} = {position}," + (f"  // {doc[0]}" if doc else ""))
    return lines + ["};", "}", ""]


def _decoder(record: Record) -> list[str]:
    """A record is decoded member by member, so a row pays only for the fields that it has."""
    rest = record.rest
    lines = [f"static void decode(const TableCell& cell, {record.name}& row) {{"]
    if rest and rest.type.kind == "list":
        lines.append(f"  if (cell.isList()) return decode(cell, row.{rest.member});")
    columns = [(column, each, index) for each in record.fields for column, index in each.columns.items()]
    names = ", ".join(f'"{column}"' for column, _, _ in columns)
    lines += [f"  static const ColumnIndex COLUMNS{{{names}}};",
              "  for (const TableCell& member : cell.members()) {", "    switch (COLUMNS.find(member.name())) {"]
    for number, (_, each, index) in enumerate(columns):
        subscript = "" if index is None else f"[Property({index})]" if each.per_property else f"[{index}]"
        lines.append(f"      case {number}: decode(member, row.{each.member}{subscript}); break;")
    if rest and rest.type.kind == "map":
        lines.append(f"      default: decode(member, row.{rest.member}.add(std::string(member.name())));")
    return lines + ["    }", "  }", "}", ""]
