# SPDX-License-Identifier: GPL-3.0-or-later
"""The jump-history export end to end, Quenda against python3-xlwt, from the same database.

Both sides start from the database file and end with the closed, synced file: Quenda's
bench_export runs the application's own export path (the chosen runs read, every figure
formatted, the workbook built and written through AtomicFile) after one untimed export, as the
saved-runs screen has formatted dates and prepared statements before its button is pressed;
each turn gives the median of three exports. The floor, timed in the same turns, is the bare
read of the rows the export reads (bench_export --floor: each column once, nothing kept) and
the writing of as many bytes as our file has through the same AtomicFile. The Python side reads the same
runs with the sqlite3 module, formats the same figures the same way (32-bit floats, halves
away from zero, the decimal comma, the Spanish 12-hour clock), writes the same cells, merges,
fonts and widths with xlwt and syncs the file. The two files are then read back with xlrd and
compared cell by cell (value and type) and merge by merge; any difference fails the run. Runs
of bench_export under /usr/bin/time -v give the export's peak memory, and the same program's
peak for a three-jump history, which is what the process holds before the export's own
memory. The figures go to a
Google Benchmark-like JSON file that scripts/bench_report.py reads.

usage: xlwt_compare.py BENCH_EXPORT OUT_FOLDER [--jumps N] [--repeat K]
"""
import argparse
import datetime
import decimal
import json
import os
import re
import sqlite3
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zoneinfo

import xlrd
import xlwt

ZONE = zoneinfo.ZoneInfo("Europe/Madrid")
ATHLETE = 1
# The kinds that take a comment column, and the repeated-jump tests among them, whose first
# jump's standing contact gives no Q.
REPEATED = {"SALTOS REPETIDOS TIEMPO", "SALTOS REPETIDOS CANTIDAD"}
WITH_COMMENT = {"DROP JUMP", "DROP JUMP PIERNA IZQUIERDA", "DROP JUMP PIERNA DERECHA"} | REPEATED


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def shortest(value):
    """The shortest decimal text that reads back as the same 32-bit float."""
    for digits in range(1, 10):
        text = "%.*g" % (digits, value)
        if f32(float(text)) == value:
            return text
    return repr(value)


def number(value, places):
    quantum = decimal.Decimal(1).scaleb(-places)
    text = str(decimal.Decimal(shortest(value)).quantize(quantum, rounding=decimal.ROUND_HALF_UP))
    return text.replace(".", ",")


def general(value):
    text = str(decimal.Decimal(shortest(value)).normalize())
    return text.replace(".", ",")


def milliseconds(seconds):
    return number(f32(seconds * 1000.0), 0)


def local_texts(fecha):
    local = datetime.datetime.fromtimestamp(fecha, ZONE)
    hour = local.hour % 12 or 12
    marker = "a.\u00a0m." if local.hour < 12 else "p.\u00a0m."
    return local.strftime("%d/%m/%Y"), "%02d:%02d %s" % (hour, local.minute, marker)


def xlwt_export(database, path):
    connection = sqlite3.connect(database)
    usuario = connection.execute(
        'select "ListaID", "Nombre", "Apellido", "FechaNac", "Sexo", "Altura", "Peso", "Equipo", "Observacion" '
        'from "Usuario" where "ID" = ?', (ATHLETE,)).fetchone()
    lista_id, nombre, apellido, fecha_nac, sexo, altura, peso, equipo, observacion = usuario
    (lista,) = connection.execute('select "Nombre" from "Lista" where "ID" = ?', (lista_id,)).fetchone()
    runs = []
    for row in connection.execute(
            'select "Fecha", "TipoSalto", "TiempoContacto", "TiempoVuelo", "Altura", "Velocidad", "Q", '
            '"Despegue", "Comentario", "Secuencia" from "Entrenamiento" where "UsuarioID" = ? '
            'order by "Fecha", "Secuencia", "ID"', (ATHLETE,)):
        if not runs or runs[-1][0] != row[0]:
            runs.append((row[0], []))
        runs[-1][1].append(row[1:])
    connection.close()

    def font(bold, points):
        result = xlwt.Font()
        result.name = "Arial"
        result.bold = bold
        result.height = points * 20
        return result

    def style(horizontal, cell_font):
        result = xlwt.XFStyle()
        result.alignment.horz = horizontal
        result.alignment.vert = xlwt.Alignment.VERT_CENTER
        if cell_font is not None:
            result.font = cell_font
        return result

    regular12, bold12 = font(False, 12), font(True, 12)
    header_style = style(xlwt.Alignment.HORZ_LEFT, None)
    title_style = style(xlwt.Alignment.HORZ_CENTER, font(True, 9))
    data_style = style(xlwt.Alignment.HORZ_CENTER, font(False, 9))

    full_name = apellido.upper() + ", " + nombre.upper()
    titles = [("TIPO DE SALTO", 8000), ("SECUENCIA", 5000), ("PISO", 2200), ("VUELO", 3000), ("ALTURA", 3000),
              ("VELOCIDAD", 3000), ("Q", 3000), ("FECHA", 5000), ("HORA", 5000), ("DESPEGUE", 8000)]
    if runs[0][1][0][0] in WITH_COMMENT:
        titles.append(("COMENTARIO", 10000))
    header = [("USUARIO:", full_name), ("LISTA:", lista.upper())]
    if fecha_nac:
        header.append(("FECHA DE NACIMIENTO:", fecha_nac))
    if sexo:
        header.append(("SEXO:", "Masculino" if sexo == "M" else "Femenino"))
    if altura:
        header.append(("ALTURA:", "%d cm" % altura))
    if peso:
        header.append(("PESO:", general(f32(peso)) + " kg"))
    if equipo:
        header.append(("EQUIPO:", equipo))
    if observacion:
        header.append(("OBSERVACION:", observacion))

    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet(full_name[:31])
    for row, (label, value) in enumerate(header):
        sheet.merge(row, row, 0, len(titles) - 1)
        sheet.write_rich_text(row, 0, [(label, bold12), (" " + value, regular12)], header_style)
    title_row = len(header)
    for column, (title, width) in enumerate(titles):
        sheet.col(column).width = width
        sheet.write(title_row, column, title, title_style)
    first = title_row + 1
    for fecha, jumps in runs:
        stretch = first
        for j, (tipo, contacto, vuelo, alto, velocidad, q, _, _, secuencia) in enumerate(jumps):
            row = first + j
            if j == 0 or jumps[j - 1][0] != tipo:
                stretch = row
            if j + 1 == len(jumps) or jumps[j + 1][0] != tipo:
                sheet.write_merge(stretch, row, 0, 0, jumps[stretch - first][0], data_style)
            sheet.write(row, 1, float(j + 1), data_style)
            sheet.write(row, 2, milliseconds(f32(contacto)), data_style)
            sheet.write(row, 3, milliseconds(f32(vuelo)), data_style)
            sheet.write(row, 4, number(f32(alto), 2), data_style)
            sheet.write(row, 5, number(f32(velocidad), 2), data_style)
            no_q = f32(contacto) > 0 and tipo in REPEATED and secuencia == 1
            sheet.write(row, 6, "-" if no_q else number(f32(q), 2), data_style)
        day, hour = local_texts(fecha)
        head = jumps[0]
        values = [day, hour, head[6] or "-"]
        if head[0] in WITH_COMMENT:
            values.append(head[7] or "-")
        last = first + len(jumps) - 1
        for k, value in enumerate(values):
            sheet.write_merge(first, last, 7 + k, 7 + k, value, data_style)
        first = last + 1
    with open(path, "wb") as out:
        book.save(out)
        out.flush()
        os.fsync(out.fileno())
    return os.path.getsize(path), len(runs)


def compare(ours, theirs):
    """Differences between the two files as xlrd reads them: cells by value and type, merges."""
    problems = []
    a = xlrd.open_workbook(ours, formatting_info=True).sheet_by_index(0)
    b = xlrd.open_workbook(theirs, formatting_info=True).sheet_by_index(0)
    if a.name != b.name:
        problems.append("sheet name %r / %r" % (a.name, b.name))
    cells = 0
    for r in range(max(a.nrows, b.nrows)):
        for c in range(max(a.ncols, b.ncols)):
            x = a.cell(r, c) if r < a.nrows and c < a.row_len(r) else None
            y = b.cell(r, c) if r < b.nrows and c < b.row_len(r) else None
            xv = (x.ctype, x.value) if x is not None and x.ctype not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK) else None
            yv = (y.ctype, y.value) if y is not None and y.ctype not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK) else None
            if xv != yv:
                problems.append("cell (%d, %d): %r / %r" % (r, c, xv, yv))
            if xv is not None:
                cells += 1
    if sorted(a.merged_cells) != sorted(b.merged_cells):
        problems.append("merges differ: %d / %d" % (len(a.merged_cells), len(b.merged_cells)))
    return cells, len(a.merged_cells), problems


def peak_rss(exe, database, path):
    run = subprocess.run(["/usr/bin/time", "-v", exe, "--emit", database, path, "--repeat", "1"],
                         check=True, capture_output=True, text=True)
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr).group(1)) * 1024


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
        database = os.path.join(folder, "quenda.db")
        ours = os.path.join(folder, "quenda.xls")
        theirs = os.path.join(folder, "xlwt.xls")
        subprocess.run([args.exe, "--make-database", database, "--jumps", str(args.jumps)], check=True)
        # The three take turns, so that all meet the machine in the same state.
        quenda_times, floor_times, xlwt_times = [], [], []
        for _ in range(args.repeat):
            out = subprocess.run([args.exe, "--emit", database, ours, "--repeat", "3"],
                                 check=True, capture_output=True, text=True).stdout.split()
            figures = {out[i]: out[i + 1] if out[i] == "fnv1a" else float(out[i + 1]) for i in range(0, len(out) - 1, 2)}
            quenda_times.append(figures["seconds"])
            out = subprocess.run([args.exe, "--floor", database, os.path.join(folder, "floor.xls"),
                                  str(int(figures["bytes"])), "--repeat", "3"],
                                 check=True, capture_output=True, text=True).stdout.split()
            floor_times.append(float(out[out.index("seconds") + 1]))
            start = time.perf_counter()
            xlwt_bytes, runs = xlwt_export(database, theirs)
            xlwt_times.append(time.perf_counter() - start)
        cells, merges, problems = compare(ours, theirs)
        rss = peak_rss(args.exe, database, ours)
        # The same program exporting a three-jump history: what the process holds before the
        # export's own memory.
        tiny = os.path.join(folder, "tiny.db")
        subprocess.run([args.exe, "--make-database", tiny, "--jumps", "3"], check=True)
        baseline = peak_rss(args.exe, tiny, os.path.join(folder, "tiny.xls"))
    quenda_seconds = statistics.median(quenda_times)
    floor_seconds = statistics.median(floor_times)
    xlwt_seconds = statistics.median(xlwt_times)
    size = int(figures["bytes"])
    limit = 2 * size + 20 * 1024 * 1024
    suffix = f"/{args.jumps}"
    results = {"context": {"executable": __file__}, "benchmarks": [
        entry("BM_QuendaExport" + suffix, quenda_seconds, file_bytes=size, runs=figures["runs"], cells=cells,
              merges=merges, differences=len(problems)),
        entry("BM_ExportFloor" + suffix, floor_seconds, file_bytes=size),
        entry("BM_XlwtExport" + suffix, xlwt_seconds, file_bytes=xlwt_bytes),
        entry("Mem_ExportPeak" + suffix, 0.0, peak_bytes=rss, baseline_bytes=baseline, export_bytes=rss - baseline,
              limit_bytes=limit, share_of_limit=(rss - baseline) / limit),
    ]}
    with open(os.path.join(args.out, "xlwt_compare.json"), "w") as f:
        json.dump(results, f, indent=1)
    def spread(times):
        return f"{min(times) * 1e3:.1f}–{max(times) * 1e3:.1f}"
    ratios = sorted(x / q for q, x in zip(quenda_times, xlwt_times))
    floors = sorted(q / f for q, f in zip(quenda_times, floor_times))
    print(f"quenda {quenda_seconds * 1e3:.1f} ms ({spread(quenda_times)}), floor {floor_seconds * 1e3:.1f} ms "
          f"({spread(floor_times)}), xlwt {xlwt_seconds * 1e3:.1f} ms ({spread(xlwt_times)}); "
          f"xlwt/quenda {xlwt_seconds / quenda_seconds:.1f}x (per turn {ratios[0]:.1f}–{ratios[-1]:.1f}), "
          f"quenda/floor {quenda_seconds / floor_seconds:.2f}x (per turn {floors[0]:.2f}–{floors[-1]:.2f}); {cells} cells, {merges} merges, {runs} runs, "
          f"file {size} bytes, FNV-1a {figures.get('fnv1a', '-')}; peak RSS {rss / 2**20:.1f} MB, {(rss - baseline) / 2**20:.1f} MB above the "
          f"program's own {baseline / 2**20:.1f} MB (limit {limit / 2**20:.1f} MB)")
    for problem in problems[:20]:
        print("difference:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
