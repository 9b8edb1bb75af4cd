#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the templates of the personnel orders on leave and on dismissal
(П-3, П-4) into data/rep/.

    python3 tools/forms/personnel_orders.py          # all of them
    python3 tools/forms/personnel_orders.py p3       # some

Developers' tool; the build does not run it.  Geometry in mm.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fr3  # noqa: E402
from fr3 import fit_h  # noqa: E402
from pieces import CAP, HEAD, NAME, date_line, edrpou, filled, heading, lbl, row, sign, titled_no  # noqa: E402

# The order of 2008 that approves the forms; its change of 2009 (№ 496) took
# only the personal card out of it, so these forms keep their first text.  The
# law asks for no one layout of these orders, so the form is a recommended one.
ORDER_489 = ("Наказ Держкомстату № 489 від 05.12.2008", "", "2008-12-05")


def order_head(b, W, form, pt=8.5):
    """The top of a personnel order: the form's number and its approval at
    the right, the code and the organisation's name, the boxes for the date
    and the document's number.  Returns the y below."""
    Y0 = b.inset
    heading(b, 0, Y0, W, ["Типова форма № " + form, "Затверджена наказом Держкомстату України",
                         "від 05.12.2008 № 489"], pt=6)
    y = Y0 + 6
    edrpou(b, 0, y, pt=8, label="Код ЄДРПОУ")
    y += 9
    b.field(0, y, 115, "(найменування підприємства (установи, організації))", pt=CAP)
    filled(b, 0, y, 115, NAME, pt=9, align="c")
    b.table(128, Y0 + 10.3, [31, 31], [7, 6], [["Дата заповнення", "Номер документа"]], pt=7, hand=True)
    return y


def order(form):
    """A personnel order, two copies to a sheet: the report, the page, the
    copy's band and the y below the order's head."""
    r = fr3.Report()
    r.approval(*ORDER_489, status="рекомендована")
    p = r.two_up_page()
    b = p.copy_half()
    return r, p, b, order_head(b, b.width, form)


def order_title(b, y, W, about):
    """«НАКАЗ (РОЗПОРЯДЖЕННЯ) №» on the line at y and what the order is about
    under it; returns the top of that second line."""
    titled_no(b, y, W, "НАКАЗ (РОЗПОРЯДЖЕННЯ)", pt=11, num_w=22, x=50)
    y += 1
    b.text(0, y, W, fit_h(10, bold=True), about, pt=10, bold=True, align="c")
    return y


def head_sign(b, y, W, pt, label_w=None):
    """The head's signature and name (the name from the organisation's details)."""
    sign(b, 0, y, "Керівник підприємства (установи, організації)", [(30, "(підпис)"), (W - 110, "(ПІБ)")],
         pt=pt, name=HEAD, label_w=label_w)


def acquainted(b, y, W, pt, year="р."):
    """«З наказом (розпорядженням) ознайомлений», the date and the worker's signature."""
    x = lbl(b, 0, y, "З наказом (розпорядженням) ознайомлений", pt)
    x = date_line(b, x + 0.5, y, pt=pt, month_w=22, suffix=year)
    b.field(x + 5, y, W - x - 5, "(підпис працівника)", pt=CAP)


def leave_line(b, y, W, pt, first, first_caption, period=False):
    """One kind of leave: what it is, for which working year (the annual one),
    then how many calendar days, from and to.  Returns the y of the last line."""
    x = lbl(b, 0, y, first, pt) + 0.5 if first else 0
    b.field(x, y, W - x, first_caption, pt=CAP, hand=True)
    y += 8
    if period:
        x = lbl(b, 0, y, "за період роботи з", pt)
        x = date_line(b, x + 0.5, y, pt=pt, month_w=20)
        x = lbl(b, x + 2, y, "по", pt)
        date_line(b, x + 0.5, y, pt=pt, month_w=20)
        y += 7.5
    x = lbl(b, 0, y, "на", pt)
    b.hline(x + 0.5, y, 10)
    x = lbl(b, x + 11, y, "календарних днів з", pt)
    x = date_line(b, x + 0.5, y, pt=pt, month_w=20)
    x = lbl(b, x + 2, y, "по", pt)
    date_line(b, x + 0.5, y, pt=pt, month_w=20)
    return y


# --- Наказ про надання відпустки П-3 ---------------------------------------------


def p3():
    r, p, b, y = order("П-3")
    W = b.width
    pt = 8.5
    y += 9
    y = order_title(b, y, W, "про надання відпустки")
    b.table(152, y + 1, [W - 152], [4, 6], [["Табельний номер"]], pt=7, hand=True)
    y += 11
    b.field(0, y, 146, "(прізвище, ім'я, по батькові)", pt=CAP, hand=True)
    y += 8.5
    b.field(0, y, W, "(назва структурного підрозділу)", pt=CAP, hand=True)
    y += 8.5
    b.field(0, y, W, "(назва професії (посади), розряд, клас (категорія) кваліфікації)", pt=CAP, hand=True)
    y += 8
    lbl(b, 0, y, "Надати відпустку:", pt, bold=True)
    y += 7
    y = leave_line(b, y, W, pt, "щорічну", "(основну, додаткову)", period=True)
    y += 9
    y = leave_line(b, y, W, pt, "", "(вид відпустки)")
    y += 11
    label_w = 74
    head_sign(b, y, W, pt, label_w=label_w)
    y += 8.5
    sign(b, 0, y, "Керівник структурного підрозділу", [(30, "(підпис)"), (W - 110, "(ПІБ)")], pt=pt,
         label_w=label_w)
    y += 8.5
    acquainted(b, y, W, pt)
    assert y + fit_h(CAP) <= b.height - b.inset, y
    p.cut_between_copies()
    return r


# --- Наказ про припинення трудового договору П-4 --------------------------------


def p4():
    r, p, b, y = order("П-4")
    W = b.width
    pt = 8.5
    y += 10
    y = order_title(b, y, W, "про припинення трудового договору (контракту)")
    y += 12
    x = lbl(b, 0, y, "Звільнити", pt, bold=True)
    date_line(b, x + 1, y, pt=pt, month_w=26, suffix="року")
    b.table(152, y - 10, [W - 152], [4, 6], [["Табельний номер"]], pt=7, hand=True)
    for caption in ("(прізвище, ім'я, по батькові)", "(назва структурного підрозділу)",
                    "(назва професії (посади), розряд, клас (категорія) кваліфікації)", "(причина звільнення)",
                    "(підстави звільнення)"):
        y += 9
        b.field(0, y, W, caption, pt=CAP, hand=True)
    y += 10
    x = lbl(b, 0, y, "Вихідна допомога", pt)
    b.hline(x + 0.5, y, 30, hand=True)
    x = lbl(b, x + 31, y, "грн", pt)
    b.hline(x + 0.5, y, 10)
    lbl(b, x + 11, y, "коп.", pt)
    y += 12
    head_sign(b, y, W, pt)
    y += 12
    acquainted(b, y, W, pt, year="року")
    assert y + fit_h(CAP) <= b.height - b.inset, y
    p.cut_between_copies()
    return r


FORMS = {
    "p3": (p3, "p3.fr3"),
    "p4": (p4, "p4.fr3"),
}


if __name__ == "__main__":
    fr3.generate(FORMS, sys.argv[1:])
