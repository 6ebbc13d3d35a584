#!/usr/bin/env python3
"""Reads a .docx (python3-docx) or .odt (python3-odf) back as a reader would and prints, as JSON,
its paragraphs outside tables and its first table's cells, so tests check what a word processor
gets rather than the XML that was written. Exit status 77 when the reader's package is missing."""
import json
import sys


def read_docx(path):
    try:
        import docx
    except ImportError:
        print("python3-docx is not installed", file=sys.stderr)
        sys.exit(77)
    document = docx.Document(path)
    table = document.tables[0]
    cells = [[cell.text for cell in row.cells] for row in table.rows]
    italic = [[run.text for p in cell.paragraphs for run in p.runs if run.italic]
              for cell in table.rows[0].cells]
    section = document.sections[0]
    page = {"width_cm": section.page_width.cm, "height_cm": section.page_height.cm,
            "left_cm": section.left_margin.cm, "right_cm": section.right_margin.cm}
    widths = sum(column.width.cm for column in table.columns)
    return {"paragraphs": [p.text for p in document.paragraphs], "cells": cells,
            "heading_italic": italic, "page": page, "table_width_cm": widths}


def read_odt(path):
    try:
        from odf import opendocument, table, teletype, text
    except ImportError:
        print("python3-odf is not installed", file=sys.stderr)
        sys.exit(77)
    document = opendocument.load(path)
    body = document.text
    paragraphs = [teletype.extractText(p) for p in body.childNodes
                  if p.qname == (text.TEXTNS, "p")]
    first = document.getElementsByType(table.Table)[0]
    cells = []
    for row in first.getElementsByType(table.TableRow):
        line = []
        for cell in row.getElementsByType(table.TableCell):
            line.append("\n".join(teletype.extractText(p)
                                  for p in cell.getElementsByType(text.P)))
        cells.append(line)
    return {"paragraphs": paragraphs, "cells": cells}


def main():
    path = sys.argv[1]
    result = read_docx(path) if path.endswith(".docx") else read_odt(path)
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
