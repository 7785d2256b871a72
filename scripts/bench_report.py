# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the benchmark ratios that the project holds itself to, from Google Benchmark JSON files."""
import glob
import json
import os
import sys

# (what, measured, reference, target, "max" or "min"). A name is a benchmark's median real
# time; "name:counter" is one of its counters; a number is a constant.
SCREENS = ["CalendarOpen", "MonthClick", "Statistics", "SavedRuns", "OpenRun", "Roster"]
SIZES = [10000, 100000, 1000000]

TARGETS = [
    # readAll has no target: no user action reads the whole jump table (the growth table shows it).
    ("insertAll 10k / bare insert", "BM_InsertAll/10000", "BM_BareInsert/10000", 1.2, "max"),
    *[(f"{s} 1M / bare loop of its queries", f"BM_Screen{s}/1000000", f"BM_Bare{s}/1000000", 1.5, "max")
      for s in SCREENS],
    *[(f"{s} 1M / 20 ms", f"BM_Screen{s}/1000000", 0.020, 1.0, "max") for s in SCREENS],
    ("saved runs: rows 2000 / 500 (linear: 4)", "BM_SavedRunsRows/2000", "BM_SavedRunsRows/500", 4 * 1.25, "max"),
    ("list frame own work 50,000 / 50 rows (instr.)", "Ir_ListFrameOwnWork/50000:instructions",
     "Ir_ListFrameOwnWork/50:instructions", 1.2, "max"),
    ("open and leave a 50,000-row list / 100 ms", "BM_OpenAndLeaveList/50000", 0.1, 1.0, "max"),
    ("list data bytes a row / 200", "BM_OpenAndLeaveList/50000:bytes_por_fila", 200, 1.0, "max"),
    ("chart frame 2000 bars / 3 bars", "BM_ChartFrame/2000", "BM_ChartFrame/3", 1.2, "max"),
    ("chart frame 2000 bars / 200 bars", "BM_ChartFrame/2000", "BM_ChartFrame/200", 1.2, "max"),
    ("xlwt / Quenda, export end to end 20k", "BM_XlwtExport/20000", "BM_QuendaExport/20000", 30, "min"),
    ("export: cells differing from xlwt's", "BM_QuendaExport/20000:differences", 1, 0.0, "max"),
    ("export's own peak RSS / (2 x file + 20 MB)", "Mem_ExportPeak/20000:export_bytes",
     "Mem_ExportPeak/20000:limit_bytes", 1.0, "max"),
    ("export process peak RSS / (2 x file + 20 MB)", "Mem_ExportPeak/20000:peak_bytes",
     "Mem_ExportPeak/20000:limit_bytes", 1.0, "max"),
    ("device: frames to OnDataReceive", "BM_DeviceLineLatency/iterations:30:frames_to_delivery", 1, 1.0, "max"),
    ("device: allocations per idle frame", "BM_DeviceIdleFrame:allocs_per_frame", 1, 0.0, "max"),
    ("every screen at 1M jumps, peak RSS / 60 MB", "Mem_AppEveryScreen/1000000:peak_bytes", 60 * 2**20, 1.0, "max"),
    ("idle application, peak RSS / 60 MB", "Mem_AppIdle:peak_bytes", 60 * 2**20, 1.0, "max"),
    ("first data screen 1M / 10k, real executable", "App_FirstDataScreen/1m", "App_FirstDataScreen/10k", 1.2, "max"),
    ("first data screen 10M / 10k, real executable", "App_FirstDataScreen/10m", "App_FirstDataScreen/10k", 1.2, "max"),
]

STANDARD = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
            "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
            "aggregate_name", "aggregate_unit", "items_per_second", "bytes_per_second"}


def load(folder):
    values = {}
    for path in glob.glob(os.path.join(folder, "*.json")):
        with open(path) as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            if b.get("aggregate_name", "median") != "median":
                continue
            name = b.get("run_name", b["name"])
            values[name] = b["real_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
            for key, value in b.items():
                if key not in STANDARD and isinstance(value, (int, float)):
                    values[f"{name}:{key}"] = value
    return values


def value(values, key):
    return key if isinstance(key, (int, float)) else values.get(key)


def growth(values):
    """Rows of (what, seconds at 10k, 100k, 1M) for the figures measured at the three sizes."""
    rows = []
    for family in ["BM_ReadAll", "BM_BareStep"] + [f"BM_{side}{s}" for s in SCREENS for side in ("Screen", "Bare")]:
        times = [values.get(f"{family}/{n}") for n in SIZES]
        if all(t is not None for t in times):
            rows.append((family, times))
    return rows


def plot(rows, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    figure, (left, right) = plt.subplots(1, 2, figsize=(11, 4.5))
    for family, times in rows:
        axis = left if family in ("BM_ReadAll", "BM_BareStep") else right
        style = "--" if "Bare" in family else "-"
        axis.plot(SIZES, [t * 1e3 for t in times], style, marker="o", label=family.replace("BM_", ""))
    for axis, title in ((left, "whole table (readAll)"), (right, "each screen's queries")):
        axis.set_xscale("log")
        axis.set_yscale("log")
        axis.set_xlabel("jumps in the database")
        axis.set_ylabel("ms (median)")
        axis.set_title(title)
        axis.grid(True, which="both", alpha=0.3)
        axis.legend(fontsize=7)
    right.axhline(20, color="red", linewidth=0.8)
    figure.tight_layout()
    figure.savefig(path, dpi=110)


def main():
    args = sys.argv[1:]
    values = load(args[0])
    for what, measured, reference, target, kind in TARGETS:
        a, b = value(values, measured), value(values, reference)
        if a is None or b is None:
            print(f"{what:44s}  not measured")
            continue
        ratio = a / b
        ok = ratio <= target if kind == "max" else ratio >= target
        sign = "<=" if kind == "max" else ">="
        print(f"{what:44s}  {ratio:7.2f}  (target {sign} {target:g})  {'ok' if ok else 'MISSED'}")
    print()
    rows = growth(values)
    if rows:
        print("| figure | 10k | 100k | 1M | 1M / 10k |")
        print("|---|---|---|---|---|")
        for family, times in rows:
            cells = " | ".join(f"{t * 1e3:.3f} ms" for t in times)
            print(f"| {family} | {cells} | {times[2] / times[0]:.1f} |")
        print()
    if "--plot" in args:
        path = args[args.index("--plot") + 1]
        plot(rows, path)
        print(f"plot: {path}")
    for name, seconds in sorted(values.items()):
        if ":" in name:
            print(f"  {name:56s} {seconds:14.3f}")
        else:
            print(f"  {name:56s} {seconds * 1000:10.3f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
