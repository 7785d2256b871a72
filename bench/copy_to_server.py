# SPDX-License-Identifier: GPL-3.0-or-later
"""`quenda --copiar-base FILE SERVER` with the real executable, on a PostgreSQL server of its own.

The server is made as the tests make theirs (initdb into a private temporary folder, the Unix
socket in that folder, fsync off; under root its programs run as "nobody"), started once and
removed at the end. Each turn copies the file into a database of its own, made empty just
before, with every executable given in turn (the order shuffled each turn), so all meet the
machine in the same state. Each copy is timed under /usr/bin/time -v: wall time, rows a
second, the client's own CPU time and its peak resident memory. The jumps copied are checked
against the file's count.

usage: copy_to_server.py DATABASE_FILE QUENDA [QUENDA ...] [--turns N]
"""
import argparse
import os
import random
import re
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

SERVER_BIN = "/usr/lib/postgresql/15/bin"
USER = "quenda"


def as_server_user(argv):
    return ["/usr/sbin/runuser", "-u", "nobody", "--"] + argv if os.geteuid() == 0 else argv


def psql(folder, database, sql):
    return subprocess.run(["/usr/bin/psql", "-X", "-q", "-At", "-v", "ON_ERROR_STOP=1", "-h", folder, "-p", "5433",
                           "-U", USER, "-d", database, "-c", sql], check=True, capture_output=True, text=True).stdout


def copy(exe, database_file, folder, target):
    connection = f"host={folder} port=5433 user={USER} dbname={target}"
    start = time.perf_counter()
    run = subprocess.run(["/usr/bin/time", "-v", exe, "--copiar-base", database_file, connection],
                         capture_output=True, text=True)
    seconds = time.perf_counter() - start
    if run.returncode != 0:
        raise RuntimeError(f"{exe}: {run.stdout} {run.stderr}")
    rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr).group(1)) * 1024
    user = float(re.search(r"User time \(seconds\): ([\d.]+)", run.stderr).group(1))
    system = float(re.search(r"System time \(seconds\): ([\d.]+)", run.stderr).group(1))
    return seconds, user + system, rss


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("database")
    parser.add_argument("exes", nargs="+")
    parser.add_argument("--turns", type=int, default=3)
    args = parser.parse_args()
    with sqlite3.connect(f"file:{args.database}?mode=ro", uri=True) as connection:
        (jumps,) = connection.execute('select count(*) from "Entrenamiento"').fetchone()
    folder = tempfile.mkdtemp(prefix="quenda-pg-bench-")
    data = os.path.join(folder, "data")
    if os.geteuid() == 0:
        shutil.chown(folder, "nobody", "nogroup")
    try:
        subprocess.run(as_server_user([f"{SERVER_BIN}/initdb", "-D", data, "-U", USER, "-A", "trust", "-E", "UTF8",
                                       "--locale=C", "-N"]), check=True, capture_output=True)
        options = f"-k {folder} -p 5433 -c listen_addresses= -c fsync=off -c full_page_writes=off"
        subprocess.run(as_server_user([f"{SERVER_BIN}/pg_ctl", "start", "-D", data, "-l",
                                       os.path.join(folder, "server.log"), "-w", "-s", "-o", options]), check=True)
        results = {exe: [] for exe in args.exes}
        for turn in range(args.turns):
            order = list(args.exes)
            random.shuffle(order)
            for exe in order:
                target = "copia"
                psql(folder, "postgres", f"drop database if exists {target}")
                psql(folder, "postgres", f"create database {target}")
                seconds, cpu, rss = copy(exe, args.database, folder, target)
                copied = int(psql(folder, target, 'select count(*) from "Entrenamiento"'))
                if copied != jumps:
                    raise RuntimeError(f"{exe}: {copied} jumps copied of {jumps}")
                results[exe].append((seconds, cpu, rss))
                load = os.getloadavg()[0]
                print(f"turn {turn + 1} {exe}: {seconds:.2f} s, {jumps / seconds / 1e3:.0f}k rows/s, "
                      f"client CPU {cpu:.2f} s ({cpu / jumps * 1e9:.0f} ns a row), peak RSS {rss / 2**20:.1f} MB, "
                      f"load {load:.1f}", flush=True)
        for exe, runs in results.items():
            times = [r[0] for r in runs]
            cpus = [r[1] for r in runs]
            median = statistics.median(times)
            print(f"{exe}: median {median:.2f} s ({min(times):.2f}–{max(times):.2f}), "
                  f"{jumps / median / 1e3:.0f}k rows/s ({jumps / max(times) / 1e3:.0f}–{jumps / min(times) / 1e3:.0f}k), "
                  f"client CPU {statistics.median(cpus):.2f} s, peak RSS {max(r[2] for r in runs) / 2**20:.1f} MB")
    finally:
        subprocess.run(as_server_user([f"{SERVER_BIN}/pg_ctl", "stop", "-D", data, "-m", "immediate", "-w", "-s"]),
                       capture_output=True)
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
