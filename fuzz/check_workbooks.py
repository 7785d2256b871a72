#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Opens every workbook in a folder with xlrd, a reader independent of ours, which parses every
record of every sheet, and reads the text of every shared string. Prints each file xlrd
refuses; exit status 1 when there is one."""
import pathlib
import sys

import xlrd


def check(path):
    book = xlrd.open_workbook(str(path), formatting_info=True, ragged_rows=True)
    for sheet in book.sheets():
        # Rows are kept as lists up to their last cell, so reading them is bounded by the file.
        for row in range(sheet.nrows):
            for cell in sheet.row_slice(row):
                cell.value


def main():
    folder = pathlib.Path(sys.argv[1])
    files = sorted(folder.glob("*.xls"))
    bad = 0
    for path in files:
        try:
            check(path)
        except Exception as error:  # any refusal is a finding
            bad += 1
            print(f"{path}: {type(error).__name__}: {error}")
    print(f"{len(files)} libros leídos, {bad} rechazados")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
