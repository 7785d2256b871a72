"""Prints the benchmark ratios that the project holds itself to, from Google Benchmark JSON files."""
import glob
import json
import os
import sys

# (what, measured benchmark, reference benchmark, target ratio, "max" or "min")
TARGETS = [
    ("readAll 10k / bare step", "BM_ReadAll/10000", "BM_BareStep/10000", 1.3, "max"),
    ("readAll 100k / bare step", "BM_ReadAll/100000", "BM_BareStep/100000", 1.3, "max"),
    ("readAll 1M / bare step", "BM_ReadAll/1000000", "BM_BareStep/1000000", 1.3, "max"),
    ("insertAll 10k / bare insert", "BM_InsertAll/10000", "BM_BareInsert/10000", 1.2, "max"),
    ("calendar month 100k / readAll 100k", "BM_CalendarMonth/100000", "BM_ReadAll/100000", 1.25, "max"),
    ("statistics 100k / readAll 100k", "BM_Statistics/100000", "BM_ReadAll/100000", 1.25, "max"),
    ("frame 5000 rows / frame 50 rows", "BM_ScrollFrame/5000", "BM_ScrollFrame/50", 1.5, "max"),
]


def load(folder):
    times = {}
    for path in glob.glob(os.path.join(folder, "*.json")):
        with open(path) as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            if b.get("aggregate_name", "median") != "median":
                continue
            name = b.get("run_name", b["name"])
            times[name] = b["real_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
    return times


def main():
    times = load(sys.argv[1])
    failed = 0
    for what, measured, reference, target, kind in TARGETS:
        if measured not in times or reference not in times:
            print(f"{what:40s}  not measured")
            continue
        ratio = times[measured] / times[reference]
        ok = ratio <= target if kind == "max" else ratio >= target
        failed += 0 if ok else 1
        sign = "<=" if kind == "max" else ">="
        print(f"{what:40s}  {ratio:6.2f}  (target {sign} {target})  {'ok' if ok else 'MISSED'}")
    for name, seconds in sorted(times.items()):
        print(f"  {name:38s} {seconds * 1000:10.3f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
