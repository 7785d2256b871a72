"""Prints the benchmark ratios that the project holds itself to, from Google Benchmark JSON files."""
import glob
import json
import os
import sys

# (what, measured, reference, target, "max" or "min"). A name is a benchmark's median real
# time; "name:counter" is one of its counters; a number is a constant.
TARGETS = [
    ("readAll 10k / bare step", "BM_ReadAll/10000", "BM_BareStep/10000", 1.3, "max"),
    ("readAll 100k / bare step", "BM_ReadAll/100000", "BM_BareStep/100000", 1.3, "max"),
    ("readAll 1M / bare step", "BM_ReadAll/1000000", "BM_BareStep/1000000", 1.3, "max"),
    ("readAll 1M / 10k (linear: 100)", "BM_ReadAll/1000000", "BM_ReadAll/10000", 100 * 1.3, "max"),
    ("insertAll 10k / bare insert", "BM_InsertAll/10000", "BM_BareInsert/10000", 1.2, "max"),
    ("calendar month 100k / readAll 100k", "BM_CalendarMonth/100000", "BM_StatsReadAll/100000", 1.25, "max"),
    ("statistics 100k / readAll 100k", "BM_Statistics/100000", "BM_StatsReadAll/100000", 1.25, "max"),
    ("saved runs: rows 2000 / 500 (linear: 4)", "BM_SavedRunsRows/2000", "BM_SavedRunsRows/500", 4 * 1.25, "max"),
    ("frame 5000 rows / frame 50 rows", "BM_ScrollFrame/5000", "BM_ScrollFrame/50", 1.5, "max"),
    ("chart frame 2000 bars / 3 bars", "BM_ChartFrame/2000", "BM_ChartFrame/3", 1.2, "max"),
    ("chart frame 2000 bars / 200 bars", "BM_ChartFrame/2000", "BM_ChartFrame/200", 1.2, "max"),
    ("xlwt / Quenda, history workbook 20k", "BM_XlwtWorkbook/20000", "BM_QuendaWorkbook/20000", 20, "min"),
    ("workbook peak RSS / (2 x file + 20 MB)", "Mem_WorkbookPeak/20000:peak_bytes",
     "Mem_WorkbookPeak/20000:limit_bytes", 1.0, "max"),
    ("device: frames to OnDataReceive", "BM_DeviceLineLatency/iterations:30:frames_to_delivery", 1, 1.0, "max"),
    ("device: allocations per idle frame", "BM_DeviceIdleFrame:allocs_per_frame", 1, 0.0, "max"),
    ("statistics screen peak RSS / 80 MB", "Mem_AppEstadisticas/100000:peak_bytes", 80 * 2**20, 1.0, "max"),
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


def main():
    values = load(sys.argv[1])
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
    for name, seconds in sorted(values.items()):
        if ":" in name:
            print(f"  {name:56s} {seconds:14.3f}")
        else:
            print(f"  {name:56s} {seconds * 1000:10.3f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
