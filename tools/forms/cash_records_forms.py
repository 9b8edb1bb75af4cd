#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the templates of the cash desk's further records (КО-5, the act on
counting the cash at hand) into data/rep/.

    python3 tools/forms/cash_records_forms.py        # all of them
    python3 tools/forms/cash_records_forms.py ko5    # some

Developers' tool; the build does not run it.  Geometry in mm.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fr3  # noqa: E402
from fr3 import fit_h, fit_w  # noqa: E402
from pieces import (CAP, CASHIER, HEAD, HEAD_POSITION, NAME, commission, ctitle, date_line, filled,  # noqa: E402
                    heading, lbl, numbered, register_code, row, sign, titled_no, two_level_head)

REGULATION = "до Положення про ведення касових операцій у національній валюті в Україні"
# the cash regulation's appendices: 6 the senior cashier's book, 7 the act on the count
APPROVAL_148 = ("Положення НБУ № 148 від 29.12.2017, дод. %d", "", "2017-12-29")


# --- Книга обліку виданої та прийнятої старшим касиром готівки КО-5 ------------


def ko5():
    r = fr3.Report()
    r.approval(APPROVAL_148[0] % 6, *APPROVAL_148[1:])
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    y = heading(b, 0, 0, W, ["Додаток 6", REGULATION, "Типова форма № КО-5"], pt=6.5)
    b.field(0, y + 4, 120, "(найменування підприємства/установи/організації)", pt=CAP, hand=True)
    filled(b, 0, y + 4, 120, NAME, pt=pt, align="c")
    y += 15
    register_code(b, 0, y, W, pt=8, box_w=34)
    y += 5
    y = ctitle(b, y, W, "КНИГА", 12)
    y = ctitle(b, y, W, "обліку виданої та прийнятої старшим касиром готівки", 11)
    y += 2
    x = lbl(b, 80, y + 5, "на 20", 10)
    b.hline(x, y + 5, 8)
    lbl(b, x + 8.5, y + 5, "р.", 10)
    y += 9
    cols = [20, 52, 27, 32, 27, 32]
    y = two_level_head(b, 0, y, cols, ["Дата", "Прізвище, ініціали касира", "Видано готівки", None,
                                       "Прийнято готівки", None],
                       ["", "", "сума", "підпис касира про одержання", "сума", "підпис старшого касира про одержання"],
                       6, 10, pt=7.5)
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    rh = 7
    n = int((H - y) // rh)
    b.table(0, y, cols, [rh] * n, hand=True)
    return r


# --- Акт про результати інвентаризації наявних коштів ----------------------------


def akt_inventaryzatsii_koshtiv():
    r = fr3.Report()
    r.approval(APPROVAL_148[0] % 7, *APPROVAL_148[1:])
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    y = heading(b, 0, 0, W, ["Додаток 7", REGULATION], pt=6.5)
    b.field(0, y + 4, 120, "(найменування підприємства/установи/організації)", pt=CAP, hand=True)
    filled(b, 0, y + 4, 120, NAME, pt=pt, align="c")
    y += 15
    register_code(b, 0, y, W, pt=8, box_w=34)
    y += 12
    titled_no(b, y, W, "АКТ", pt=12, num_w=22)
    y += 1
    y = ctitle(b, y, W, "про результати інвентаризації наявних коштів", 11)
    y += 6
    x = lbl(b, 40, y, "станом на", pt)
    date_line(b, x + 1, y, pt=pt, suffix="року")
    y += 10
    x = lbl(b, 0, y, "На підставі наказу (розпорядження) від", pt)
    x = date_line(b, x + 1, y, pt=pt, suffix="року")
    x = lbl(b, x + 1, y, "№", pt)
    b.hline(x + 1, y, W - x - 1, hand=True)
    y += 7
    x = lbl(b, 0, y, "проведено інвентаризацію наявних коштів станом на", pt)
    date_line(b, x + 1, y, pt=pt, suffix="року.")
    y += 8
    lbl(b, 0, y, "При інвентаризації встановлено таке:", pt, True)
    y += 2
    cols = [10, 120, 30, 30]
    y = b.table(0, y, cols, [8], [["№ з/п", "Найменування", "Сума, грн", "Примітка"]], pt=8)
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    rows = ["Готівка", "Грошові документи", "", ""]
    for i, t in enumerate(rows):
        b.box(0, y, cols[0], 7, str(i + 1) if t else "", pt=8)
        b.box(cols[0], y, cols[1], 7, t, pt=pt, align="l", hand=not t)
        b.box(cols[0] + cols[1], y, cols[2], 7, hand=True)
        b.box(cols[0] + cols[1] + cols[2], y, cols[3], 7, hand=True)
        y += 7
    b.text(0, y, cols[0] + cols[1], 7, "Разом фактична наявність:", pt=pt, bold=True, align="r")
    b.box(cols[0] + cols[1], y, cols[2], 7, hand=True)
    y += 7 + 8
    row(b, 0, y, W, "Разом фактична наявність", "(сума словами)", pt=pt)
    y += 9
    row(b, 0, y, W, "За даними обліку", "(сума словами)", pt=pt)
    y += 9
    lbl(b, 0, y, "Результати інвентаризації:", pt, True)
    x = lbl(b, 48, y, "надлишок", pt)
    b.hline(x + 1, y, 42, hand=True)
    x = lbl(b, x + 46, y, "нестача", pt)
    b.hline(x + 1, y, W - x - 1, hand=True)
    y += 8
    x = lbl(b, 0, y, "Останні номери касових ордерів: прибуткового №", pt)
    b.hline(x + 1, y, 24, hand=True)
    x = lbl(b, x + 27, y, "видаткового №", pt)
    b.hline(x + 1, y, 24, hand=True)
    y += 11
    y = commission(b, y, W, pt, position_w=50) + 9
    lw = fit_w("Члени комісії:", pt) + 2
    y += 1
    b.text(0, y, W, fit_h(pt, 2), "Розписка касира: усі наявні кошти, перелічені в цьому акті, знаходяться на моєму "
           "відповідальному зберіганні; претензій до інвентаризаційної комісії не маю.", pt=pt, valign="t")
    y += fit_h(pt, 2) + 6
    sign(b, 0, y, "Касир", [(28, "(підпис)"), (50, "(ініціали, прізвище)")], pt=pt, label_w=lw, name=CASHIER)
    y += 10
    row(b, 0, y, W, "Пояснення касира про причини надлишку або нестачі", pt=pt)
    y += 7
    b.hline(0, y, W, hand=True)
    y += 10
    row(b, 0, y, W, "Рішення керівника", pt=pt)
    y += 7
    b.hline(0, y, W, hand=True)
    y += 10
    x = sign(b, 0, y, "Керівник", [(50, "(посада)"), (28, "(підпис)"), (50, "(ініціали, прізвище)")], pt=pt,
             label_w=lw, name=HEAD)
    filled(b, lw, y, 50, HEAD_POSITION, pt=pt, align="c")
    assert y + 4 <= H, y
    return r


FORMS = {
    "ko5": (ko5, "ko5.fr3"),
    "akt_inventaryzatsii_koshtiv": (akt_inventaryzatsii_koshtiv, "akt_inventaryzatsii_koshtiv.fr3"),
}


if __name__ == "__main__":
    fr3.generate(FORMS, sys.argv[1:])
