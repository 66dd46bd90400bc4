#!/usr/bin/python3
"""Reads a .docx with python-docx, an independent reader, and prints what a test needs as JSON."""
import json
import sys
import zipfile
import xml.dom.minidom

import docx
from docx.enum.section import WD_ORIENT
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.oxml.ns import qn
from docx.table import Table
from docx.text.paragraph import Paragraph


def paragraph_facts(paragraph):
    runs = paragraph.runs
    before = paragraph.paragraph_format.space_before
    return {
        "text": paragraph.text,
        "centred": paragraph.alignment == WD_ALIGN_PARAGRAPH.CENTER,
        "bold": bool(runs) and all(run.bold for run in runs),
        "points": runs[0].font.size.pt if runs and runs[0].font.size else None,
        "space_before_pt": before.pt if before is not None else 0,
    }


def has_borders(table):
    """Whether the table draws any border of its own: a side not set to nil or none."""
    borders = table._tbl.tblPr.find(qn("w:tblBorders"))
    if borders is None:
        return False
    return any(side.get(qn("w:val")) not in ("nil", "none") for side in borders)


def table_facts(table):
    return {
        "rows": [[cell.text for cell in row.cells] for row in table.rows],
        "columns": len(table.columns),
        "borders": has_borders(table),
    }


def body_items(document):
    """Paragraphs and tables of the body in reading order."""
    items = []
    for child in document.element.body.iterchildren():
        if child.tag == qn("w:p"):
            items.append({"paragraph": paragraph_facts(Paragraph(child, document))})
        elif child.tag == qn("w:tbl"):
            items.append({"table": table_facts(Table(child, document))})
    return items


def reading_order(items):
    """The texts a reader meets: each paragraph, then each non-empty cell row by row; the empty
    paragraph Word needs after a table that ends the body is no text of the paper."""
    texts = []
    if len(items) > 1 and "table" in items[-2] and items[-1].get("paragraph", {}).get("text") == "":
        items = items[:-1]
    for item in items:
        if "paragraph" in item:
            texts.append(item["paragraph"]["text"])
        else:
            texts.extend(text for row in item["table"]["rows"] for text in row if text)
    return texts


def footer_facts(section):
    footer = section.footer.paragraphs[0]
    fields = [node.text.strip() for node in footer._p.iter(qn("w:instrText"))]
    return {"text": footer.text, "centred": footer.alignment == WD_ALIGN_PARAGRAPH.CENTER, "fields": fields}


def binding_facts(section):
    """The binding line: a table in the header floating in the page's margin, its cells' texts,
    their text directions and whether a cell draws a dashed border."""
    if section.header.is_linked_to_previous:
        return None
    tables = section.header.tables
    if not tables:
        return None
    table = tables[0]
    cells = table.rows[0].cells
    directions = [cell._tc.tcPr.find(qn("w:textDirection")).get(qn("w:val")) for cell in cells]
    dashed = any(border.get(qn("w:val")) == "dashed" for cell in cells for border in cell._tc.iter(qn("w:right")))
    floating = table._tbl.tblPr.find(qn("w:tblpPr"))
    return {
        "texts": [cell.text for cell in cells],
        "directions": directions,
        "dashed": dashed,
        "x_mm": round(int(floating.get(qn("w:tblpX"))) / 1440 * 25.4, 1) if floating is not None else None,
    }


def defaults(document):
    root = document.styles.element.find(qn("w:docDefaults"))
    run = root.find(qn("w:rPrDefault")).find(qn("w:rPr"))
    spacing = root.find(qn("w:pPrDefault")).find(qn("w:pPr")).find(qn("w:spacing"))
    return {
        "east_asian_font": run.find(qn("w:rFonts")).get(qn("w:eastAsia")),
        "latin_font": run.find(qn("w:rFonts")).get(qn("w:ascii")),
        "points": int(run.find(qn("w:sz")).get(qn("w:val"))) / 2,
        "line_spacing": int(spacing.get(qn("w:line"))) / 240 if spacing.get(qn("w:lineRule")) == "auto" else None,
    }


def main(path):
    # Every part must be well-formed XML on its own, whatever python-docx looks at.
    with zipfile.ZipFile(path) as package:
        assert package.testzip() is None
        names = package.namelist()
        for name in names:
            xml.dom.minidom.parseString(package.read(name))
    document = docx.Document(path)
    section = document.sections[0]
    columns = section._sectPr.find(qn("w:cols"))
    items = body_items(document)
    default_facts = defaults(document)
    print(json.dumps({
        "parts": names,
        "paragraphs": [paragraph_facts(p) for p in document.paragraphs],
        "body": items,
        "reading_order": reading_order(items),
        "page": {
            "width_mm": round(section.page_width.mm),
            "height_mm": round(section.page_height.mm),
            "portrait": section.orientation == WD_ORIENT.PORTRAIT,
            "margins_mm": [round(m.mm, 1) for m in (section.top_margin, section.right_margin,
                                                     section.bottom_margin, section.left_margin)],
            "columns": int(columns.get(qn("w:num"), "1")) if columns is not None else 1,
        },
        "footer": footer_facts(section),
        "binding": binding_facts(section),
        "east_asian_font": default_facts["east_asian_font"],
        "latin_font": default_facts["latin_font"],
        "body_points": default_facts["points"],
        "line_spacing": default_facts["line_spacing"],
        "title": document.core_properties.title,
    }, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
