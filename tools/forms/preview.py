#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Rough PNG preview of generated forms: preview.py FORM [copies] [page] -> /tmp/FORM.png"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fr3  # noqa: E402
from generate import FORMS  # noqa: E402

name = sys.argv[1]
copies = int(sys.argv[2]) if len(sys.argv) > 2 else 2
page = int(sys.argv[3]) if len(sys.argv) > 3 else 0
fr3.preview_svg(FORMS[name][0](), "/tmp/%s.svg" % name, page, copies)
subprocess.run(["convert", "-density", "96", "/tmp/%s.svg" % name, "/tmp/%s_%d.png" % (name, page)], check=True)
print("/tmp/%s_%d.png" % (name, page))
