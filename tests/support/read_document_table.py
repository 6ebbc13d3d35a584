#!/usr/bin/env python3
"""Reads a .docx (python3-docx), .odt (python3-odf) or .html (Python's own HTML parser) back as a
reader would and prints, as JSON, its paragraphs outside tables and its first table's cells, so
tests check what a word processor or a browser gets rather than the markup that was written. Exit
status 77 when the reader's package is missing."""
import html.parser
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


class HtmlReader(html.parser.HTMLParser):
    """The text of each <p> outside a table and of each cell of the first table; <br> is a line
    break, entities are read as the characters they stand for."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.paragraphs, self.cells = [], []
        self.tables = 0
        self.text = None

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.tables += 1
        elif tag == "tr" and self.tables == 1:
            self.cells.append([])
        elif tag in ("p", "td", "th"):
            self.text = ""
        elif tag == "br" and self.text is not None:
            self.text += "\n"

    def handle_endtag(self, tag):
        if tag == "p" and self.text is not None and not self.in_table():
            self.paragraphs.append(self.text)
            self.text = None
        elif tag in ("td", "th") and self.text is not None:
            if self.tables == 1:
                self.cells[-1].append(self.text)
            self.text = None
        elif tag == "table":
            self.tables = -abs(self.tables)

    def in_table(self):
        return self.tables > 0

    def handle_data(self, data):
        if self.text is not None:
            self.text += data


def read_html(path):
    reader = HtmlReader()
    with open(path, encoding="utf-8") as page:
        reader.feed(page.read())
    return {"paragraphs": reader.paragraphs, "cells": reader.cells}


def main():
    path = sys.argv[1]
    if path.endswith(".docx"):
        result = read_docx(path)
    elif path.endswith(".html"):
        result = read_html(path)
    else:
        result = read_odt(path)
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
