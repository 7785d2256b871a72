#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a .xls workbook with xlrd (formatting_info=True) and prints a JSON view of it.

Usage: xls_read.py FILE [--gnumeric]

The view: sheets (name, size, cells with type, value, XF and rich-text runs, merged ranges
with inclusive bounds, column widths, rows of their own height), fonts, cell formats (font,
alignments, number format), defined names with the area they refer to, record facts
(CONTINUE records after the SST, ranges per MERGECELLS record, DIFAT sectors, each sheet's
page setup records). With --gnumeric, gnumeric's ssconvert, forced to its Excel importer, also
converts every sheet to CSV (raw values, and as shown in their number formats) and the workbook to gnumeric's own XML; its exit status, the CSV
texts and, per sheet, the print settings and row heights gnumeric read are added. With --pdf,
the number of pages ssconvert prints the workbook on is added. Exit status 2 when xlrd cannot
open the file.
"""

import gzip
import json
import os
import re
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
             "fat_sectors": struct.unpack_from("<I", data, 44)[0], "page_setup": []}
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
        elif rid == 0x0809 and struct.unpack_from("<H", mem, pos + 6)[0] == 0x0010:
            facts["page_setup"].append({})
        elif rid == 0x0081 and facts["page_setup"]:
            facts["page_setup"][-1]["fit_to_page"] = bool(struct.unpack_from("<H", mem, pos + 4)[0] & 0x0100)
        elif rid == 0x0083 and facts["page_setup"]:
            facts["page_setup"][-1]["hcenter"] = struct.unpack_from("<H", mem, pos + 4)[0] == 1
        elif rid == 0x00A1 and facts["page_setup"]:
            paper, scale, _, wide, tall, flags = struct.unpack_from("<6H", mem, pos + 4)
            facts["page_setup"][-1].update({"paper": paper, "scale": scale, "fit_width": wide, "fit_height": tall,
                                            "landscape": not flags & 0x0002, "valid": not flags & 0x0004})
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
        # The cells as gnumeric shows them, in their number formats.
        subprocess.run([exe, "-S", "-I", "Gnumeric_Excel:excel", "-T", "Gnumeric_stf:stf_assistant",
                        "-O", "format=preserve", path, os.path.join(tmp, "%n.txt")],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600, env=env)
        texts = {}
        for kind in ("csv", "txt"):
            texts[kind] = []
            n = 0
            while os.path.exists(os.path.join(tmp, "%d.%s" % (n, kind))):
                with open(os.path.join(tmp, "%d.%s" % (n, kind)), encoding="utf-8") as fh:
                    texts[kind].append(fh.read())
                n += 1
        return {"rc": p.returncode, "csv": texts["csv"], "shown": texts["txt"]}
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def gnumeric_print(path):
    """Per sheet, the print settings and row heights of ssconvert's gnumeric XML."""
    exe = shutil.which("ssconvert")
    if not exe:
        return []
    tmp = tempfile.mkdtemp(prefix="xls_read_")
    try:
        out = os.path.join(tmp, "book.gnumeric")
        env = dict(os.environ, NO_AT_BRIDGE="1")
        subprocess.run([exe, "-I", "Gnumeric_Excel:excel", "-T", "Gnumeric_XmlIO:sax", path, out],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600, env=env)
        if not os.path.exists(out):
            return []
        with open(out, "rb") as fh:
            raw = fh.read()
        xml = (gzip.decompress(raw) if raw[:2] == b"\x1f\x8b" else raw).decode("utf-8")
        sheets = []
        for body in re.findall(r"<gnm:Sheet .*?</gnm:Sheet>", xml, re.S):
            info = {"name": re.search(r"<gnm:Name>(.*?)</gnm:Name>", body).group(1)}
            pi = re.search(r"<gnm:PrintInformation.*?</gnm:PrintInformation>", body, re.S)
            pi = pi.group(0) if pi else ""
            scale = re.search(r"<gnm:Scale ([^/]*)/>", pi)
            info["scale"] = dict(re.findall(r'(\w+)="([^"]*)"', scale.group(1))) if scale else {}
            orient = re.search(r"<gnm:orientation>(\w+)</gnm:orientation>", pi)
            info["orientation"] = orient.group(1) if orient else None
            titles = re.search(r"<gnm:name>Print_Titles</gnm:name>\s*<gnm:value>([^<]*)</gnm:value>", body)
            info["print_titles"] = titles.group(1) if titles else None
            centre = re.search(r'<gnm:hcenter value="(\d)"', pi)
            info["hcenter"] = centre.group(1) == "1" if centre else None
            paper = re.search(r"<gnm:paper>([^<]*)</gnm:paper>", pi)
            info["paper"] = paper.group(1) if paper else None
            info["rows"] = {}
            for m in re.finditer(r'<gnm:RowInfo No="(\d+)" Unit="([\d.]+)"([^/]*)/>', body):
                if 'HardSize="1"' in m.group(3):
                    count = re.search(r'Count="(\d+)"', m.group(3))
                    for r in range(int(m.group(1)), int(m.group(1)) + (int(count.group(1)) if count else 1)):
                        info["rows"][str(r)] = float(m.group(2))
            sheets.append(info)
        return sheets
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def pdf_pages(path):
    """The pages ssconvert prints the workbook on, or None without ssconvert."""
    exe = shutil.which("ssconvert")
    if not exe:
        return None
    tmp = tempfile.mkdtemp(prefix="xls_read_")
    try:
        out = os.path.join(tmp, "book.pdf")
        env = dict(os.environ, NO_AT_BRIDGE="1")
        subprocess.run([exe, "-I", "Gnumeric_Excel:excel", "-T", "Gnumeric_pdf:pdf_assistant", path, out],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600, env=env)
        if not os.path.exists(out):
            return -1
        with open(out, "rb") as fh:
            return len(re.findall(rb"/Type\s*/Page[^s]", fh.read()))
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
           "xfs": [{"index": i, "font": xf.font_index, "h": xf.alignment.hor_align, "v": xf.alignment.vert_align,
                    "format": book.format_map[xf.format_key].format_str if xf.format_key in book.format_map else None}
                   for i, xf in enumerate(book.xf_list)],
           "names": [],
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
            "heights": {str(r): ri.height for r, ri in sorted(sh.rowinfo_map.items()) if ri.height_mismatch},
            "cells": cells})
    for name in book.name_obj_list:
        entry = {"name": name.name, "scope": name.scope, "builtin": bool(name.builtin)}
        try:
            sheet, rlo, rhi, clo, chi = name.area2d(clipped=False)
            entry["area"] = [sheet.name, rlo, rhi - 1, clo, chi - 1]
        except xlrd.XLRDError:
            entry["area"] = None
        doc["names"].append(entry)
    with open(path, "rb") as fh:
        doc["records"] = records(fh.read())
    if "--gnumeric" in sys.argv[2:]:
        doc["gnumeric"] = gnumeric(path)
        doc["gnumeric"]["print"] = gnumeric_print(path)
    if "--pdf" in sys.argv[2:]:
        doc["pdf_pages"] = pdf_pages(path)
    sys.stdout.write(json.dumps(doc, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
