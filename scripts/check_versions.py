#!/usr/bin/python3
"""Checks shuffled options and A/B versions of tesvora-cli on real banks against the banks' own cells.

Usage: check_versions.py CLI BANKS [--seeds N] [--count N] [--verbose]
  BANKS is a folder holding truth.json and files/ (see check_type_counts.py); without it the check
  is skipped (exit 0). Needs python-docx (the system's python3).

For every usable sheet with a heading row, an answer column and options in columns of their own,
and for each of N seeds (20 unless told), runs
  CLI compose --seed S --shuffle-options --versions 2 -o 卷.docx --key 答案.docx BANK SHEET HEADER COUNT
and reads 卷A.docx, 卷B.docx, 答案A.docx and 答案B.docx back with python-docx. For every question of both
versions, found in the bank by its stem, the option texts the key's answer names on that version's
paper (letters, or an option's number) must be those the bank's answer names among the bank's
option cells; an answer that is neither (对/错, a filled-in word) must be the bank's answer as it is.
Both versions must hold the same questions. A question that disagrees with the bank on the paper
composed with the same seed without shuffling too (a row the layout reads otherwise than the bank
means) is counted apart as misread: that is the layout's matter, not the shuffle's. Prints one line per sheet and the totals; exit 0 when
every question agrees.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
from collections import Counter

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "paper"))
import docx  # noqa: E402
import read_docx  # noqa: E402

from check_type_counts import question_rows, sheet_cells  # noqa: E402

LETTERS = "ABCDEFGHIJ"
OWN_LETTER = re.compile(r"^\s*[(（]?([A-Ja-jＡ-Ｊａ-ｊ])(?:[.．、:：)）]|\s)\s*(.*)$", re.S)
SEPARATORS = re.compile(r"[\s,，、;；/|]")


def squeezed(text):
    """`text` without white space, to compare texts a reader may wrap or break."""
    return re.sub(r"\s+", "", text or "")


def option_text(cell):
    """An option cell's text without the letter it may write itself ("A. 正确" → "正确")."""
    m = OWN_LETTER.match(cell or "")
    return squeezed(m.group(2) if m else cell)


def named_texts(answer, options):
    """The texts `answer` names among `options` (in paper order, "" for an empty place): each
    letter's option for letters, the option of that number for a number; the answer itself else."""
    letters = SEPARATORS.sub("", (answer or "").strip()).upper()
    letters = letters.translate(str.maketrans("ＡＢＣＤＥＦＧＨＩＪ", LETTERS))
    if letters and all(c in LETTERS[:len(options)] for c in letters) and len(set(letters)) == len(letters):
        return Counter(options[LETTERS.index(c)] for c in letters)
    if letters.isdigit() and 1 <= int(letters) <= len(options):
        return Counter([options[int(letters) - 1]])
    return Counter(["=" + squeezed(answer)])


def bank_questions(cli, path, s):
    """The sheet's questions by squeezed stem: a list of (option texts by column, named texts)."""
    cells = sheet_cells(cli, path, s["sheet"])
    columns = s["columns"]
    found = {}
    for r in question_rows(s, cells):
        row = cells.get(r, {})
        options = [option_text(row.get(c, "")) for c in columns["options"]]
        answer = row.get(columns["answer"], "")
        found.setdefault(squeezed(row.get(columns["stem"], "")), []).append((options, named_texts(answer, options)))
    return found


def paper_questions(path):
    """The questions of a Word paper: (squeezed stem, option texts in paper order) in paper order."""
    texts = read_docx.reading_order(read_docx.body_items(docx.Document(path)))
    questions = []
    answered = False
    for text in texts:
        first = re.match(r"^(\d+)：(.*)$", text, re.S)
        if first:
            questions.append([squeezed(first.group(2)), []])
            answered = False
            continue
        # An answer or analysis, and any line it runs on to, belongs to neither stem nor options.
        answered = answered or text.startswith("正确答案：") or text.startswith("解析：")
        if not questions or answered:
            continue
        option = OWN_LETTER.match(text)
        if option and len(questions[-1][1]) < len(LETTERS) and option.group(1).upper() == LETTERS[len(questions[-1][1])]:
            questions[-1][1].append(option.group(2))
        elif questions[-1][1]:
            questions[-1][1][-1] += text  # a long option goes on in the line below
        else:
            questions[-1][0] += squeezed(text)  # so does a long stem
    return [(stem, [option_text(o) for o in options]) for stem, options in questions]


def key_answers(path):
    """The answers of a Word key by question number: the grid's "12.BD" and the lines below it."""
    texts = read_docx.reading_order(read_docx.body_items(docx.Document(path)))
    answers = {}
    for text in texts[1:]:
        below = re.match(r"^(\d+)\. (.*)$", text, re.S)
        if below:
            if not below.group(2).startswith("解析："):
                answers[below.group(1)] = below.group(2)
            continue
        grid = re.match(r"^(\d+)\.(.*)$", text, re.S)
        if grid and grid.group(2) != "（见下）":
            answers[grid.group(1)] = grid.group(2)
    return answers


def check_version(bank, paper, key, misread=frozenset()):
    """The counts of the questions that agree, disagree, are misread (stems in `misread`, which
    disagree on the paper without shuffling too), are not found in the bank and have their options
    moved; the stems that disagree; the first disagreement."""
    totals = Counter()
    wrong = set()
    first = ""
    for number, (stem, options) in enumerate(paper, start=1):
        # The type a bank gives in a column of its own goes before the stem: "【单选】…".
        candidates = bank.get(stem) or bank.get(re.sub(r"^【[^】]*】", "", stem))
        if not candidates:
            totals["unknown"] += 1
            first = first or f"{number}：{stem[:40]} not found in the bank"
            continue
        answer = key.get(str(number), "")
        shown = named_texts(answer, options)
        texts = Counter(o for o in options if o)
        if any(shown == named and texts == Counter(o for o in bank_options if o) for bank_options, named in candidates):
            totals["agree"] += 1
            totals["moved"] += all(options != [o for o in bank_options if o] for bank_options, _ in candidates)
        elif stem in misread:
            totals["misread"] += 1
        else:
            totals["disagree"] += 1
            wrong.add(stem)
            first = first or f"{number}：{stem[:30]} key {answer!r} names {dict(shown)}, bank {dict(candidates[0][1])}"
    return totals, wrong, first


def compose(cli, folder, path, s, seed, count, *options):
    """Runs CLI compose into `folder`; the reason when it fails, "" otherwise."""
    command = [cli, "compose", "--seed", str(seed), *options, "-o", os.path.join(folder, "卷.docx"), "--key",
               os.path.join(folder, "答案.docx"), path, str(s["sheet"]), str(s["heading_row"]), str(count)]
    run = subprocess.run(command, capture_output=True, timeout=300)
    return "" if run.returncode == 0 else "compose failed: " + run.stderr.decode("utf-8", "replace")[:200]


def check_sheet(cli, path, s, bank, seeds, count, folder):
    totals = Counter()
    first = ""
    for seed in range(1, seeds + 1):
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        # The paper as drawn, without shuffling: what disagrees there is the layout's reading of the
        # sheet, not the shuffle's doing.
        failure = compose(cli, folder, path, s, seed, count)
        if failure:
            return totals, failure
        _, misread, _ = check_version(
            bank, paper_questions(os.path.join(folder, "卷.docx")), key_answers(os.path.join(folder, "答案.docx")))
        failure = compose(cli, folder, path, s, seed, count, "--shuffle-options", "--versions", "2")
        if failure:
            return totals, failure
        stems = []
        for letter in "AB":
            paper = paper_questions(os.path.join(folder, f"卷{letter}.docx"))
            key = key_answers(os.path.join(folder, f"答案{letter}.docx"))
            counts, _, wrong = check_version(bank, paper, key, misread)
            totals.update(counts)
            totals.update(papers=1)
            first = first or (wrong and f"seed {seed} version {letter}: {wrong}")
            stems.append(sorted(stem for stem, _ in paper))
        if stems[0] != stems[1]:
            totals.update(different=1)
            first = first or f"seed {seed}: the versions hold different questions"
    return totals, first


def usable_sheets(truth):
    for entry in truth:
        if not entry["usable"]:
            continue
        for s in entry["sheets"]:
            columns = s["columns"]
            if s["heading_row"] is None or not columns.get("answer") or not isinstance(columns.get("options"), list):
                continue
            yield entry["file"], s


def main():
    args = sys.argv[1:]
    verbose = "--verbose" in args
    seeds = int(args[args.index("--seeds") + 1]) if "--seeds" in args else 20
    count = int(args[args.index("--count") + 1]) if "--count" in args else 40
    cli, root = args[0], args[1]
    if not os.path.isfile(os.path.join(root, "truth.json")):
        print(f"SKIP  no real banks at {root}")
        return 0
    truth = json.load(open(os.path.join(root, "truth.json"), encoding="utf-8"))
    grand = Counter()
    failed = 0
    with tempfile.TemporaryDirectory() as folder:
        sheets = list(usable_sheets(truth))
        # A press from one heading row may run on into the rows under another of the same sheet.
        banks = {}
        for file, s in sheets:
            found = bank_questions(cli, os.path.join(root, "files", file), s)
            whole = banks.setdefault((file, s["sheet"]), {})
            for stem, candidates in found.items():
                whole.setdefault(stem, []).extend(candidates)
        for file, s in sheets:
            path = os.path.join(root, "files", file)
            totals, first = check_sheet(cli, path, s, banks[(file, s["sheet"])], seeds, count, folder)
            grand.update(totals)
            bad = totals["disagree"] or totals["different"] or not totals["agree"] or first.startswith("compose")
            failed += bool(bad)
            print(f"{'FAIL' if bad else 'OK  '}  {file} sheet {s['sheet']} row {s['heading_row']}: "
                  f"{totals['agree']} agree, {totals['disagree']} disagree, {totals['misread']} misread unshuffled too, "
                  f"{totals['unknown']} not found in the bank, "
                  f"{totals['moved']} with their options moved, in {totals['papers']} papers")
            if first and (bad or verbose or totals["unknown"]):
                print(f"      {first}")
    print(f"{grand['papers']} papers and as many keys: {grand['agree']} questions agree, {grand['disagree']} disagree, "
          f"{grand['misread']} misread unshuffled too, "
          f"{grand['unknown']} not found in the bank, {grand['moved']} with their options moved; "
          f"{grand['different']} pairs of versions with different questions; {failed} sheets failing")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
