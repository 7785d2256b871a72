#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How long the real executable takes to open a data screen on databases of growing size.

    bench/first_data_screen.py BUILD_DIR OUT_JSON FOLDER... [--screen NAME] [--repeat N]

Each FOLDER is a data folder made by bench/make-club-database. The executable starts headless
on the screen, draws its first frames and ends; the sizes are run interleaved in a fresh random
order each round, so a busy machine weighs on every size alike. Prints, per folder, the median
and the spread of the wall time, and its ratio to the first folder's median.
"""
import argparse
import json
import os
import random
import statistics
import subprocess
import time


def run_once(quenda, folder, screen):
    start = time.perf_counter()
    subprocess.run([quenda, "--headless", "--data-dir", folder, "--locale", "es_ES", "--time-zone",
                    "Europe/Madrid", "--clock", "2024-12-20T12:00:00Z", "--screen", screen],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("out")
    parser.add_argument("folders", nargs="+")
    parser.add_argument("--screen", default="Calendario")
    parser.add_argument("--repeat", type=int, default=7)
    args = parser.parse_args()
    quenda = f"{args.build}/src/app/quenda"
    times = {folder: [] for folder in args.folders}
    for _ in range(args.repeat):
        order = list(args.folders)
        random.shuffle(order)
        for folder in order:
            times[folder].append(run_once(quenda, folder, args.screen))
    base = statistics.median(times[args.folders[0]])
    results = []
    for folder in args.folders:
        median = statistics.median(times[folder])
        name = f"App_FirstDataScreen/{os.path.basename(os.path.normpath(folder))}"
        results.append({"name": name, "run_name": name,
                        "real_time": median * 1000, "time_unit": "ms", "min_ms": min(times[folder]) * 1000,
                        "max_ms": max(times[folder]) * 1000, "ratio": median / base})
        print(f"{folder}: {median * 1000:.0f} ms (min {min(times[folder]) * 1000:.0f}, "
              f"max {max(times[folder]) * 1000:.0f}), {median / base:.2f}x")
    with open(args.out, "w", encoding="utf-8") as out:
        json.dump({"benchmarks": results}, out)


if __name__ == "__main__":
    main()
