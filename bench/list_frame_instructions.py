#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The application's own work in a frame of a 50-row and a 50,000-row list, in instructions.

Runs list_frame_work under callgrind for each size, interleaved (50, 50,000, 50, 50,000, ...),
and takes from each run the instructions of the measured frames minus those of the software
rasteriser (HeadlessBackend::Render, inclusive): what is left is the runtime, the layout pass
and the building of the draw lists. Writes list_frame.json into the results folder in Google
Benchmark's format and prints the ratio.

    list_frame_instructions.py BUILD_DIR RESULTS_DIR [REPETITIONS]
"""
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

SIZES = (50, 50000)
FRAMES = 60


def own_instructions(exe, rows):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--instr-atstart=no", "--callgrind-out-file=" + out,
                        exe, str(rows), str(FRAMES)], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out], check=True,
                              capture_output=True, text=True).stdout
    total = None
    render = 0
    for line in text.splitlines():
        match = re.match(r"\s*([\d,]+)\s+(?:\([^)]*\)\s+)?(.*)", line)
        if not match:
            continue
        count = int(match.group(1).replace(",", ""))
        what = match.group(2)
        if what.startswith("PROGRAM TOTALS"):
            total = count
        elif "HeadlessBackend::Render(" in what:
            render = max(render, count)
    if total is None:
        raise RuntimeError("callgrind_annotate gave no total")
    return (total - render) / FRAMES, render / FRAMES


def main():
    build, results = sys.argv[1], sys.argv[2]
    repetitions = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    exe = os.path.join(build, "bench", "list_frame_work")
    own = {rows: [] for rows in SIZES}
    raster = {rows: [] for rows in SIZES}
    for _ in range(repetitions):
        for rows in SIZES:
            mine, drawn = own_instructions(exe, rows)
            own[rows].append(mine)
            raster[rows].append(drawn)
    benchmarks = []
    for rows in SIZES:
        benchmarks.append({"name": "Ir_ListFrameOwnWork/%d" % rows, "run_name": "Ir_ListFrameOwnWork/%d" % rows,
                           "real_time": 0, "time_unit": "ms",
                           "instructions": statistics.median(own[rows]),
                           "raster_instructions": statistics.median(raster[rows])})
    os.makedirs(results, exist_ok=True)
    with open(os.path.join(results, "list_frame.json"), "w") as out:
        json.dump({"benchmarks": benchmarks}, out)
    small, large = (statistics.median(own[rows]) for rows in SIZES)
    print("list frame, own work: %.0f instructions (50 rows), %.0f (50,000 rows), ratio %.3f (target <= 1.2)"
          % (small, large, large / small))


if __name__ == "__main__":
    main()
