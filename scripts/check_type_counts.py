#!/usr/bin/env python3
"""Checks tesvora-cli's question types on real banks against what a person read from them.

Usage: check_type_counts.py CLI BANKS [--verbose]
  BANKS is a folder holding truth.json and files/ (one entry per bank: which rows are questions,
  the column of each role and the types seen; see its README).

For every usable sheet with a heading row:
1. `CLI types FILE --sheet S` must list, for each type, as many questions as this script counts on
   its own from the cells (`CLI cells`) of the rows truth.json calls questions: the type cell with
   the spellings of one type merged, or, without a type column (or for a blank or numeric cell), the
   type the answer tells. The merged types must also be those of `types_seen`, where truth.json's
   answer column is the one the program uses.
2. `CLI compose --by-type` with up to three types (up to 3 questions each, 2 points) must give one
   section heading per type with its count and score, the questions numbered 1.. on, and the total.
A sheet whose question rows the program finds otherwise than truth.json (a heading row repeated with
another layout further down, rows without a stem) is listed as LAYOUT: its type counts are not compared.
Prints one line per sheet (differences in detail with --verbose) and a summary; exit 0 when all agree.
"""
import json
import re
import subprocess
import sys

MERGED = {
    "单选题": ["单选", "单选题", "单项选择", "单项选择题", "单择题", "sc", "single", "singlechoice"],
    "多选题": ["多选", "多选题", "多项选择", "多项选择题", "mc", "multiple", "multiplechoice", "multi"],
    "判断题": ["判断", "判断题", "是非", "是非题", "tf", "truefalse", "judge", "judgment", "judgement"],
    "填空题": ["填空", "填空题", "fill", "fillblank", "blank"],
    "简答题": ["简答", "简答题", "问答", "问答题", "essay", "shortanswer"],
}
SEEN = {"单选": "单选题", "多选": "多选题", "判断": "判断题", "填空": "填空题", "简答": "简答题", "问答": "简答题"}
TRUE_FALSE = {"对", "错", "√", "×", "✓", "✔", "✗", "✘", "正确", "错误", "t", "f", "true", "false"}
ENCLOSING = [("'", "'"), ('"', '"'), ("“", "”"), ("‘", "’"), ("[", "]"), ("【", "】"), ("(", ")"), ("（", "）")]


def col_index(letters):
    n = 0
    for ch in letters:
        n = n * 26 + ord(ch) - 64
    return n


def unwrap(text):
    text = text.strip()
    again = True
    while again:
        again = False
        for a, b in ENCLOSING:
            if len(text) >= 2 and text.startswith(a) and text.endswith(b):
                text = text[len(a):-len(b)].strip()
                again = True
    return text


def fold(text):
    text = "".join(chr(ord(c) - 0xFEE0) if "Ａ" <= c <= "Ｚ" or "ａ" <= c <= "ｚ" else c for c in text)
    return re.sub(r"[ _-]", "", text).lower()


def merged(cell):
    text = unwrap(cell or "")
    if not text or text.isdigit():
        return ""
    for name, spellings in MERGED.items():
        if fold(text) in spellings:
            return name
    return text


def option_word(text, letter):
    f = fold(unwrap(text or ""))
    if f == letter.lower():
        return ""
    m = re.match(r"^[(（]?" + letter.lower() + r"(?:[.．、:：)）]|\s)\s*(.*)$", f)
    return m.group(1) if m else f


def from_answer(answer, options):
    text = unwrap(answer or "")
    if not text:
        return "其他"
    f = fold(text)
    filled = [o for o in options if (o or "").strip()]
    if f in TRUE_FALSE and not (f == "f" and len(filled) >= 6):
        return "判断题"
    letters = re.sub(r"[,，、;；/|\"]", "", f)
    if letters and all("a" <= c <= "h" for c in letters):
        if len(letters) >= 2:
            return "多选题"
        words = [w for w in (option_word(o, "ABCDEFGHIJ"[i]) for i, o in enumerate(options[:10])) if w]
        if len(words) == 2 and all(w in TRUE_FALSE or w in ("是", "否") for w in words):
            return "判断题"
        return "单选题"
    m = re.match(r"^[(（]?([A-Ha-h])(?:[.．、:：)）]|\s)\s*(.*)$", text)
    if m:
        return "判断题" if fold(m.group(2)) in TRUE_FALSE else "单选题"
    # An option's number, or the whole text of exactly one option.
    words = [option_word(o, "ABCDEFGHIJ"[i]) for i, o in enumerate(options[:10])]
    if len(text) == 1 and text.isdigit():
        named = 1 <= int(text) <= len(filled) and len(filled) >= 2
    else:
        named = words.count(f) == 1
    if named:
        pair = [w for w in words if w]
        return "判断题" if len(pair) == 2 and all(w in TRUE_FALSE or w in ("是", "否") for w in pair) else "单选题"
    return "其他"


def run(cmd):
    return subprocess.run(cmd, capture_output=True, timeout=300)


def sheet_cells(cli, path, sheet):
    p = run([cli, "cells", path, "--sheet", str(sheet)])
    data = json.loads(p.stdout.decode("utf-8"))
    rows = {}
    for ref, text in data["sheets"][0]["cells"].items():
        m = re.match(r"([A-Z]+)(\d+)$", ref)
        rows.setdefault(int(m.group(2)), {})[m.group(1)] = text
    return rows


def question_rows(s, cells):
    if s.get("question_rows"):
        return s["question_rows"]
    rows = range(s["first_question_row"], s["last_question_row"] + 1)
    skip = set(s.get("non_question_rows") or []) | set(s.get("section_rows") or [])
    rule = s.get("question_rows_rule")
    if rule:
        pattern = re.compile(rule.split(" matches ")[1])
        col = rule.split()[1]
        return [r for r in rows if pattern.match((cells.get(r, {}).get(col) or "").strip())]
    return [r for r in rows if r not in skip]


def option_texts(s, row):
    opts = s["columns"].get("options")
    if isinstance(opts, list):
        return [row.get(c, "") for c in opts]
    if isinstance(opts, dict) and opts.get("one_cell"):
        return [o for o in re.split(r"[,，;；|\n]", row.get(opts["one_cell"], "")) if o.strip()]
    return []


def expected_counts(s, cells, answer_col):
    counts = {}
    digits = set()
    type_col = s["columns"].get("type")
    for r in question_rows(s, cells):
        row = cells.get(r, {})
        t = merged(row.get(type_col, "")) if type_col else ""
        if not t:
            t = from_answer(row.get(answer_col, ""), option_texts(s, row))
        counts[t] = counts.get(t, 0) + 1
        if t == "其他":
            answer = unwrap(row.get(answer_col, ""))
            no_options = not any((o or "").strip() for o in option_texts(s, row))
            digits.add(answer if answer in ("0", "1") and no_options else "text")
    # Every question of no known type answered 1 or 0, both seen, without options: true and false as digits.
    if digits == {"0", "1"}:
        counts["判断题"] = counts.get("判断题", 0) + counts.pop("其他")
    return counts


def check_compose(cli, path, s, types):
    chosen = [(t["type"], min(3, t["count"])) for t in types if t["count"] > 0][:3]
    setting = ",".join(f"{t}={n}x2" for t, n in chosen)
    p = run([cli, "compose", "--utf8", "--seed", "7", "--by-type", setting, path, str(s["sheet"]), str(s["heading_row"])])
    if p.returncode != 0:
        return "compose failed: " + p.stderr.decode("utf-8", "replace")[:200]
    text = p.stdout.decode("utf-8")
    numerals = "一二三"
    for i, (t, n) in enumerate(chosen):
        heading = f"\r\n{numerals[i]}、{t}（共{n}题，每题2分，共{n * 2}分）\r\n"
        if heading not in text:
            return "no heading " + heading.strip()
    total = sum(n for _, n in chosen)
    numbers = [int(x) for x in re.findall(r"(?:^|\r\n)(\d+)：", text)]
    if numbers != list(range(1, total + 1)):
        return f"numbers {numbers} for {total} questions"
    if not text.endswith(f"（本次共{total}题，满分{total * 2}分）\r\n"):
        return "no total line"
    return ""


def main():
    cli, root = sys.argv[1], sys.argv[2]
    verbose = "--verbose" in sys.argv
    truth = json.load(open(f"{root}/truth.json", encoding="utf-8"))
    right = wrong = other = 0
    for bank in truth:
        if not bank["usable"]:
            continue
        path = f"{root}/files/{bank['file']}"
        for s in bank["sheets"]:
            if s["heading_row"] is None:
                print(f"SKIP  {bank['file']} sheet {s['sheet']}: no heading row (types need --columns)")
                continue
            if s["columns"].get("answer") is None:
                print(f"SKIP  {bank['file']} sheet {s['sheet']}: no answer column, nothing to tell types from")
                continue
            p = run([cli, "types", path, "--sheet", str(s["sheet"]), "--heading-row", str(s["heading_row"])])
            name = f"{bank['file']} sheet {s['sheet']} row {s['heading_row']}"
            if p.returncode != 0:
                print(f"FAIL  {name}: {p.stderr.decode('utf-8', 'replace')[:200]}")
                wrong += 1
                continue
            listed = json.loads(p.stdout.decode("utf-8"))
            got = {t["type"]: t["count"] for t in listed["types"]}
            cells = sheet_cells(cli, path, s["sheet"])
            answer_col = s["columns"].get("answer")
            expected = expected_counts(s, cells, answer_col)
            seen = {SEEN.get(t, t) for t in s["types_seen"]}
            notes = []
            if got != expected:
                notes.append(f"counts {got} != {expected} (read from the cells)")
            if answer_col and set(expected) != seen:
                notes.append(f"types {sorted(expected)} read from the cells, {sorted(seen)} seen by a person")
            composed = check_compose(cli, path, s, listed["types"])
            if composed:
                notes.append(composed)
            layout = sum(got.values()) != len(question_rows(s, cells))
            ok = (got == expected or layout) and not composed
            right += ok and not layout
            other += layout
            wrong += not ok
            status = "LAYOUT" if layout else "OK   " if ok else "FAIL "
            if verbose or not ok or notes:
                print(f"{status} {name}: {got}" + ("" if not notes else "; " + "; ".join(notes)))
    print(f"{right} sheets right, {wrong} wrong, {other} with other question rows than truth.json's (not a type matter)")
    return 0 if wrong == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
