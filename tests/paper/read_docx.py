#!/usr/bin/python3
"""Reads a .docx with python-docx, an independent reader, and prints what a test needs as JSON."""
import json
import sys
import zipfile
import xml.dom.minidom

import docx
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.oxml.ns import qn


def paragraph_facts(paragraph):
    runs = paragraph.runs
    return {
        "text": paragraph.text,
        "centred": paragraph.alignment == WD_ALIGN_PARAGRAPH.CENTER,
        "bold": bool(runs) and all(run.bold for run in runs),
        "points": runs[0].font.size.pt if runs and runs[0].font.size else None,
    }


def footer_facts(section):
    footer = section.footer.paragraphs[0]
    fields = [node.text.strip() for node in footer._p.iter(qn("w:instrText"))]
    return {"text": footer.text, "centred": footer.alignment == WD_ALIGN_PARAGRAPH.CENTER, "fields": fields}


def main(path):
    # Every part must be well-formed XML on its own, whatever python-docx looks at.
    with zipfile.ZipFile(path) as package:
        assert package.testzip() is None
        names = package.namelist()
        for name in names:
            xml.dom.minidom.parseString(package.read(name))
    document = docx.Document(path)
    section = document.sections[0]
    styles = document.styles.element
    fonts = styles.find(qn("w:docDefaults")).find(qn("w:rPrDefault")).find(qn("w:rPr")).find(qn("w:rFonts"))
    print(json.dumps({
        "parts": names,
        "paragraphs": [paragraph_facts(p) for p in document.paragraphs],
        "page": {
            "width_mm": round(section.page_width.mm),
            "height_mm": round(section.page_height.mm),
            "portrait": section.orientation == 0,
            "margins_mm": [round(m.mm, 1) for m in (section.top_margin, section.right_margin,
                                                     section.bottom_margin, section.left_margin)],
        },
        "footer": footer_facts(section),
        "east_asian_font": fonts.get(qn("w:eastAsia")),
        "latin_font": fonts.get(qn("w:ascii")),
        "title": document.core_properties.title,
    }, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
