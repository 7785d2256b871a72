#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a CSV file with Python's csv module and prints it as JSON.

Usage: csv_read.py FILE SEPARATOR

The view: "bom" (whether the file starts with the UTF-8 byte order mark), "crlf" (whether every
record ends with CR LF) and "rows" (the fields of each record, as csv reads them).
"""

import csv
import json
import sys

path, separator = sys.argv[1], sys.argv[2]
with open(path, "rb") as f:
    data = f.read()
text = data.decode("utf-8-sig")
with open(path, newline="", encoding="utf-8-sig") as f:
    rows = list(csv.reader(f, delimiter=separator, strict=True))
print(json.dumps({"bom": data.startswith(b"\xef\xbb\xbf"),
                  "crlf": text.endswith("\r\n") and text.count("\r\n") == len(rows),
                  "rows": rows}, ensure_ascii=False))
