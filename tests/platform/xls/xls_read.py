#!/usr/bin/python3
"""Reads a .xls workbook with xlrd (formatting_info=True) and prints a JSON view of it.

Usage: xls_read.py FILE [--gnumeric]

The view: sheets (name, size, cells with type, value, XF and rich-text runs, merged ranges
with inclusive bounds, column widths), fonts, cell formats (font, alignments), record facts
(CONTINUE records after the SST, ranges per MERGECELLS record, DIFAT sectors). With
--gnumeric, gnumeric's ssconvert, forced to its Excel importer, also converts every sheet to
CSV; its exit status and the CSV texts are added. Exit status 2 when xlrd cannot open the file.
"""

import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.append("/usr/lib/python3/dist-packages")
import xlrd  # noqa: E402
from xlrd import compdoc  # noqa: E402

CTYPE = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_BLANK: "blank",
         xlrd.XL_CELL_BOOLEAN: "boolean", xlrd.XL_CELL_ERROR: "error", xlrd.XL_CELL_DATE: "date"}


def records(data):
    facts = {"sst_continues": 0, "mergecells": [], "max_record": 0,
             "difat_sectors": struct.unpack_from("<I", data, 72)[0],
             "fat_sectors": struct.unpack_from("<I", data, 44)[0]}
    cd = compdoc.CompDoc(data, logfile=open(os.devnull, "w"))
    mem, base, size = cd.locate_named_stream("Workbook")
    facts["stream_bytes"] = size
    pos, end, previous = base, base + size, None
    while pos + 4 <= end:
        rid, length = struct.unpack_from("<HH", mem, pos)
        if rid == 0 and length == 0:
            break
        facts["max_record"] = max(facts["max_record"], length)
        if rid == 0x003C and previous in (0x00FC, 0x003C):
            facts["sst_continues"] += 1
        elif rid == 0x00E5:
            facts["mergecells"].append(struct.unpack_from("<H", mem, pos + 4)[0])
        if rid != 0x003C or previous not in (0x00FC, 0x003C):
            previous = rid
        pos += 4 + length
    return facts


def gnumeric(path):
    exe = shutil.which("ssconvert")
    if not exe:
        return {"rc": None, "csv": []}
    tmp = tempfile.mkdtemp(prefix="xls_read_")
    try:
        env = dict(os.environ, NO_AT_BRIDGE="1")
        p = subprocess.run([exe, "-S", "-I", "Gnumeric_Excel:excel", "-T", "Gnumeric_stf:stf_csv",
                            path, os.path.join(tmp, "%n.csv")],
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600, env=env)
        csv = []
        n = 0
        while os.path.exists(os.path.join(tmp, "%d.csv" % n)):
            with open(os.path.join(tmp, "%d.csv" % n), encoding="utf-8") as fh:
                csv.append(fh.read())
            n += 1
        return {"rc": p.returncode, "csv": csv}
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def main():
    path = sys.argv[1]
    try:
        book = xlrd.open_workbook(path, formatting_info=True, ragged_rows=True,
                                   logfile=open(os.devnull, "w"))
    except Exception as e:  # the test reports what the reader said
        sys.stderr.write("xlrd: %s: %s\n" % (type(e).__name__, e))
        return 2
    doc = {"biff_version": book.biff_version, "codepage": book.codepage,
           "fonts": [{"index": i, "name": f.name, "bold": f.weight >= 700, "points": f.height / 20.0}
                     for i, f in enumerate(book.font_list)],
           "xfs": [{"index": i, "font": xf.font_index, "h": xf.alignment.hor_align, "v": xf.alignment.vert_align}
                   for i, xf in enumerate(book.xf_list)],
           "sheets": []}
    for sh in book.sheets():
        cells = []
        for r in range(sh.nrows):
            for c in range(sh.row_len(r)):
                cell = sh.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                d = {"r": r, "c": c, "t": CTYPE.get(cell.ctype, str(cell.ctype)), "v": cell.value,
                     "xf": cell.xf_index}
                runs = sh.rich_text_runlist_map.get((r, c))
                if runs:
                    d["runs"] = [list(run) for run in runs]
                cells.append(d)
        doc["sheets"].append({
            "name": sh.name, "nrows": sh.nrows, "ncols": sh.ncols,
            "merged": sorted([r1, r2 - 1, c1, c2 - 1] for (r1, r2, c1, c2) in sh.merged_cells),
            "widths": {str(c): ci.width for c, ci in sorted(sh.colinfo_map.items())},
            "cells": cells})
    with open(path, "rb") as fh:
        doc["records"] = records(fh.read())
    if "--gnumeric" in sys.argv[2:]:
        doc["gnumeric"] = gnumeric(path)
    sys.stdout.write(json.dumps(doc, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
