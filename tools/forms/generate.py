#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the templates of the shipped catalogue into data/rep/.

    python3 tools/forms/generate.py           # every form
    python3 tools/forms/generate.py ko1 p5    # some, by short name

Developers' tool; the build does not run it.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fr3  # noqa: E402
import cash_forms  # noqa: E402
import fixed_asset_forms  # noqa: E402
import cash_records_forms  # noqa: E402
import materials_forms  # noqa: E402
import office_forms  # noqa: E402
import personnel_orders  # noqa: E402
import safety_journals  # noqa: E402
import settlement_forms  # noqa: E402
import staff_forms  # noqa: E402
import stock_forms  # noqa: E402

FORMS = {}
for module in (cash_forms, settlement_forms, stock_forms, staff_forms, personnel_orders, office_forms,
               safety_journals, materials_forms, cash_records_forms, fixed_asset_forms):
    FORMS.update(module.FORMS)

if __name__ == "__main__":
    unknown = [n for n in sys.argv[1:] if n not in FORMS]
    if unknown:
        raise SystemExit("no such form: %s (known: %s)" % (", ".join(unknown), ", ".join(sorted(FORMS))))
    fr3.generate(FORMS, sys.argv[1:])
