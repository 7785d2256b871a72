"""The jump-history workbook written by Quenda's writer and by python3-xlwt, side by side.

Quenda's bench_workbook writes the workbook (its fastest of several writes is timed inside the
process); xlrd reads that file back, and xlwt writes the same cells, merges, fonts, alignments
and column widths (its fastest of several writes is timed the same way, building the workbook
and saving it to memory). A second run of bench_workbook under /usr/bin/time -v gives the
writer's peak memory. The figures go to a Google Benchmark-like JSON file that
scripts/bench_report.py reads.

usage: xlwt_compare.py BENCH_WORKBOOK OUT_FOLDER [--jumps N] [--repeat K]
"""
import argparse
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import time

import xlrd
import xlwt


def quenda_write(exe, path, jumps, repeat):
    out = subprocess.run([exe, "--emit", path, "--jumps", str(jumps), "--repeat", str(repeat)],
                         check=True, capture_output=True, text=True).stdout
    words = out.split()
    return {words[i]: float(words[i + 1]) for i in range(0, len(words) - 1, 2)}


def peak_rss_bytes(exe, path, jumps):
    run = subprocess.run(["/usr/bin/time", "-v", exe, "--emit", path, "--jumps", str(jumps), "--repeat", "0"],
                         check=True, capture_output=True, text=True)
    found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr)
    return int(found.group(1)) * 1024


def read_layout(path):
    """Everything xlwt needs to write the same sheet again."""
    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)
    fonts = [(f.bold, f.height) for f in book.font_list]
    xfs = [(x.font_index, x.alignment.hor_align, x.alignment.vert_align) for x in book.xf_list]
    cells = []
    for r in range(sheet.nrows):
        for c, cell in enumerate(sheet.row(r)):
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                continue
            runs = sheet.rich_text_runlist_map.get((r, c))
            cells.append((r, c, cell.value, cell.xf_index, runs))
    widths = {c: info.width for c, info in sheet.colinfo_map.items()}
    return {"name": sheet.name, "fonts": fonts, "xfs": xfs, "cells": cells,
            "merges": list(sheet.merged_cells), "widths": widths}


def xlwt_write(layout):
    fonts = {}

    def font_of(index):
        if index not in fonts:
            bold, height = layout["fonts"][index]
            font = xlwt.Font()
            font.name = "Arial"
            font.bold = bool(bold)
            font.height = height
            fonts[index] = font
        return fonts[index]

    styles = {}

    def style_of(xf):
        if xf not in styles:
            font_index, horizontal, vertical = layout["xfs"][xf]
            style = xlwt.XFStyle()
            style.font = font_of(font_index)
            style.alignment.horz = horizontal
            style.alignment.vert = vertical
            styles[xf] = style
        return styles[xf]

    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet(layout["name"])
    for column, width in layout["widths"].items():
        sheet.col(column).width = width
    for r, c, value, xf, runs in layout["cells"]:
        if runs:
            bounds = [pos for pos, _ in runs] + [len(value)]
            pieces = [(value[bounds[i]:bounds[i + 1]], font_of(runs[i][1])) for i in range(len(runs))]
            if bounds[0] > 0:
                pieces.insert(0, value[:bounds[0]])
            sheet.write_rich_text(r, c, pieces, style_of(xf))
        else:
            sheet.write(r, c, value, style_of(xf))
    for r1, r2, c1, c2 in layout["merges"]:
        sheet.merge(r1, r2 - 1, c1, c2 - 1)
    out = io.BytesIO()
    book.save(out)
    return out.getbuffer().nbytes


def fastest(repeat, work):
    best = float("inf")
    result = None
    for _ in range(repeat):
        start = time.perf_counter()
        result = work()
        best = min(best, time.perf_counter() - start)
    return best, result


def entry(name, seconds, **counters):
    return dict(name=name, run_name=name, run_type="iteration", iterations=1,
                real_time=seconds * 1e3, cpu_time=seconds * 1e3, time_unit="ms", **counters)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("exe")
    parser.add_argument("out")
    parser.add_argument("--jumps", type=int, default=20000)
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "historial.xls")
        quenda = quenda_write(args.exe, path, args.jumps, args.repeat)
        layout = read_layout(path)
        xlwt_seconds, xlwt_bytes = fastest(args.repeat, lambda: xlwt_write(layout))
        rss = peak_rss_bytes(args.exe, path, args.jumps)
    size = int(quenda["bytes"])
    limit = 2 * size + 20 * 1024 * 1024
    suffix = f"/{args.jumps}"
    results = {"context": {"executable": __file__}, "benchmarks": [
        entry("BM_QuendaWorkbook" + suffix, quenda["seconds"], file_bytes=size, runs=quenda["runs"],
              cells=len(layout["cells"]), merges=len(layout["merges"])),
        entry("BM_XlwtWorkbook" + suffix, xlwt_seconds, file_bytes=xlwt_bytes),
        entry("Mem_WorkbookPeak" + suffix, 0.0, peak_bytes=rss, limit_bytes=limit, share_of_limit=rss / limit),
    ]}
    with open(os.path.join(args.out, "xlwt_compare.json"), "w") as f:
        json.dump(results, f, indent=1)
    print(f"quenda {quenda['seconds'] * 1e3:.1f} ms, xlwt {xlwt_seconds * 1e3:.1f} ms, "
          f"ratio {xlwt_seconds / quenda['seconds']:.1f}x; {len(layout['cells'])} cells, "
          f"{len(layout['merges'])} merges, {int(quenda['runs'])} runs, file {size} bytes; "
          f"peak RSS {rss / 2**20:.1f} MB (limit {limit / 2**20:.1f} MB)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
