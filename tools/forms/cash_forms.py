#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the templates of the cash desk forms (КО-1, КО-2, КО-3а, КО-4, відомість на виплату готівки) into data/rep/.

    python3 tools/forms/cash_forms.py            # all of them
    python3 tools/forms/cash_forms.py ko1 ko2    # some

Developers' tool; the build does not run it.  Geometry in mm.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fr3  # noqa: E402
from fr3 import fit_h  # noqa: E402
from pieces import LABEL_GAP  # noqa: E402
from pieces import (ACCOUNTANT, CAP, CASHIER, HEAD, NAME, NUMBER, ctitle, filled, heading, lbl,  # noqa: E402
                    register_code, row)


def ko1():
    r = fr3.Report()
    r.approval("Положення НБУ № 148 від 29.12.2017, дод. 2", "", "2017-12-29")
    p = r.two_up_page()
    b = p.copy_half()
    H = b.height
    OW = 124  # the order; the квитанція right of the cut line
    KX = 130
    KW = b.width - KX
    pt = 9
    # --- order
    y = heading(b, 0, b.inset, OW, ["Додаток 2 до Положення про ведення касових операцій",
                                    "у національній валюті в Україні", "Типова форма № КО-1"], pt=6)
    y += 4.5
    b.field(0, y, OW, "(найменування підприємства/установи/організації)", pt=CAP, hand=True)
    filled(b, 0, y, OW, NAME, pt=pt, align="c")
    y += 12
    register_code(b, 0, y, OW, pt=7.5, box_w=34)
    y += 8
    x = lbl(b, 14, y, "ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР №", 11, True)
    b.hline(x + 1, y, 24, hand=True)
    filled(b, x + 1, y, 24, NUMBER, pt=11, align="c")
    y += 6.5
    x = lbl(b, 40, y, "від", pt)
    b.date_field(x + 0.5, y, pt=pt, h=fit_h(pt), suffix="року")
    y += 3
    widths = [30, 28, 26, 26, 14]
    y = b.table(0, y, widths, [9, 7], [["Кореспондуючий рахунок, субрахунок", "Код аналітичного рахунку",
                                        "Сума", "Код цільового призначення", "№ з/п"]], pt=7, hand=True)
    y += 7.5
    row(b, 0, y, OW, "Прийнято від")
    y += 7
    row(b, 0, y, OW, "Підстава:")
    y += 6.5
    b.hline(0, y, OW, hand=True)
    y += 7
    row(b, 0, y, OW, "Сума")
    y += 6.5
    b.field(0, y, OW, "(словами)", pt=CAP, hand=True)
    y += 8
    row(b, 0, y, OW, "Додатки:")
    y += 4.5
    # signatures
    b.text(0, y, 50, fit_h(8, 2), "Головний бухгалтер (бухгалтер або уповноважена особа)", pt=8, valign="b")
    y += fit_h(8, 2)
    b.field(52, y, 28, "(підпис)", pt=CAP)
    b.field(84, y, OW - 84, "(ініціали, прізвище)", pt=CAP)
    filled(b, 84, y, OW - 84, ACCOUNTANT, pt=pt, align="c")
    y += 8.5
    lbl(b, 0, y, "Одержав касир", pt)
    b.field(52, y, 28, "(підпис)", pt=CAP)
    b.field(84, y, OW - 84, "(ініціали, прізвище)", pt=CAP)
    filled(b, 84, y, OW - 84, CASHIER, pt=pt, align="c")
    # --- cut line between the order and its квитанція
    b.vcut_line(127, b.inset, H - 2 * b.inset)
    # --- квитанція
    y = b.inset + 4
    b.field(KX, y, KW, "(найменування підприємства/установи/організації)", pt=6, hand=True)
    filled(b, KX, y, KW, NAME, pt=7, align="c")
    y += 9
    b.text(KX, y - 5, KW, 5, "КВИТАНЦІЯ", pt=10, bold=True, align="c", valign="b")
    y += 5
    lbl(b, KX, y, "до прибуткового касового ордера", pt=8)
    y += 6.5
    x = lbl(b, KX, y, "№", pt=8)
    b.hline(x, y, 34, hand=True)
    filled(b, x, y, 34, NUMBER, pt=9, align="c")
    y += 6.5
    x = lbl(b, KX, y, "від", pt=8)
    b.date_field(x + 0.5, y, pt=8, h=fit_h(8), suffix="року", day_w=6, month_w=18, year_w=5)
    y += 8
    row(b, KX, y, KW, "Прийнято від", pt=8)
    y += 6.5
    b.hline(KX, y, KW, hand=True)
    y += 7
    row(b, KX, y, KW, "Підстава:", pt=8)
    y += 6.5
    b.hline(KX, y, KW, hand=True)
    y += 7
    row(b, KX, y, KW, "Сума", pt=8)
    y += 6.5
    b.field(KX, y, KW, "(словами)", pt=CAP, hand=True)
    y += 13.5
    lbl(b, KX, y, "М. П.", pt=8)
    y += 6.5
    lbl(b, KX, y, "Головний бухгалтер", pt=8)
    b.text(KX, y, KW, fit_h(6.5), "(бухгалтер або уповноважена особа)", pt=6.5, valign="t")
    y += 8
    b.field(KX, y, 22, "(підпис)", pt=6)
    b.field(KX + 25, y, KW - 25, "(ініціали, прізвище)", pt=6)
    filled(b, KX + 25, y, KW - 25, ACCOUNTANT, pt=8, align="c")
    y += 8.5
    lbl(b, KX, y, "Касир", pt=8)
    b.field(KX + 10, y, 17, "(підпис)", pt=6)
    b.field(KX + 30, y, KW - 30, "(ініціали, прізвище)", pt=6)
    filled(b, KX + 30, y, KW - 30, CASHIER, pt=8, align="c")
    p.cut_between_copies()
    return r


def ko2():
    r = fr3.Report()
    r.approval("Положення НБУ № 148 від 29.12.2017, дод. 3", "", "2017-12-29")
    p = r.two_up_page()
    b = p.copy_half()
    W = b.width
    pt = 9
    y = heading(b, 0, b.inset, W, ["Додаток 3 до Положення про ведення касових операцій",
                                   "у національній валюті в Україні", "Типова форма № КО-2"], pt=6)
    y += 2
    b.field(0, y, 120, "(найменування підприємства/установи/організації)", pt=CAP, hand=True)
    filled(b, 0, y, 120, NAME, pt=pt, align="c")
    y += 9.5
    register_code(b, 0, y, W, pt=8, box_w=34)
    y += 7.5
    y = ctitle(b, y - fit_h(11, bold=True), W, "ВИДАТКОВИЙ КАСОВИЙ ОРДЕР", 11)
    y += 1.5
    # the order's number goes in «Номер документа», its date in «Дата складання»
    cols = [26, 26, 30, 30, 26, 30, 22]
    y = b.table(0, y, cols, [9, 7], [["Номер документа", "Дата складання", "Кореспондуючий рахунок, субрахунок",
                                      "Код аналітичного рахунку", "Сума", "Код цільового призначення",
                                      "№ з/п"], [NUMBER] + [""] * 6], pt=7, hand=True)
    y += 7
    row(b, 0, y, W, "Видати", "(прізвище, ім'я, по батькові)")
    y += 8
    row(b, 0, y, W, "Підстава:")
    y += 7.5
    row(b, 0, y, W, "Сума", "(словами)")
    y += 8
    row(b, 0, y, W, "Додаток:")
    y += 9
    x = lbl(b, 0, y, "Керівник", pt)
    b.field(x + 1, y, 26, "(підпис)", pt=CAP)
    b.field(x + 30, y, 30, "(ініціали, прізвище)", pt=CAP)
    filled(b, x + 30, y, 30, HEAD, pt=8, align="c")
    t = "Головний бухгалтер (бухгалтер або уповноважена особа)"
    b.text(76, y - fit_h(8, 2), 50, fit_h(8, 2), t, pt=8, valign="b")
    b.field(128, y, 26, "(підпис)", pt=CAP)
    b.field(157, y, W - 157, "(ініціали, прізвище)", pt=CAP)
    filled(b, 157, y, W - 157, ACCOUNTANT, pt=8, align="c")
    y += 9
    row(b, 0, y, W, "Одержав", "(сума словами)")
    y += 8
    x = b.date_field(0, y, pt=pt, h=fit_h(pt), suffix="року")
    x = lbl(b, 100, y, "Підпис одержувача", pt)
    b.field(x + 1, y, W - x - 1, "(підпис)", pt=CAP)
    y += 8
    row(b, 0, y, W, "За", "(найменування, номер, дата та місце видачі документа, що посвідчує особу одержувача)")
    y += 7.5
    b.hline(0, y, W, hand=True)
    y += 8
    x = lbl(b, 0, y, "Видав касир", pt)
    b.field(x + 1, y, 40, "(підпис)", pt=CAP)
    b.field(x + 45, y, 50, "(ініціали, прізвище)", pt=CAP)
    filled(b, x + 45, y, 50, CASHIER, pt=pt, align="c")
    p.cut_between_copies()
    return r


def ko3a():
    r = fr3.Report()
    r.approval("Положення НБУ № 148 від 29.12.2017, дод. 4", "", "2017-12-29")
    p = r.page(landscape=True)
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    y = heading(b, 0, 0, W, ["Додаток 4 до Положення про ведення касових операцій",
                             "у національній валюті в Україні", "Типова форма № КО-3а"], pt=6)
    b.field(0, y + 2, 130, "(найменування підприємства/установи/організації)", pt=CAP, hand=True)
    filled(b, 0, y + 2, 130, NAME, pt=pt, align="c")
    y += 11
    register_code(b, 0, y, W, pt=pt, box_w=34)
    y += 4
    b.text(0, y, W, fit_h(12, bold=True), "ЖУРНАЛ", pt=12, bold=True, align="c")
    y += fit_h(12, bold=True)
    b.text(0, y, W, fit_h(11, bold=True), "реєстрації прибуткових і видаткових касових документів",
           pt=11, bold=True, align="c")
    y += fit_h(11, bold=True) + 3
    half = [22, 18, 40, 58.5]
    widths = half + half
    head = [["Прибутковий документ", None, None, None, "Видатковий документ", None, None, None],
            ["Дата", "№ з/п", "Номер документа", "Примітка"] * 2,
            [str(i) for i in range(1, 9)]]
    y = b.table(0, y, widths, [6, 6, 4.5], head, pt=8)
    n = int((H - y) // 6.5)
    b.table(0, y, widths, [6.5] * n, hand=True)
    return r


def ko4_half(b, x0, w, title, pt=8, ruled=True):
    """One half of a cash book sheet.  The book's half is ruled across; the
    cashier's report, written through carbon paper laid on it, has only the
    columns (unruled, its lines are the book's)."""
    y = heading(b, x0, 0, w, ["Додаток 5 до Положення про ведення касових операцій у національній валюті в Україні",
                              "Типова форма № КО-4"], pt=6)
    b.text(x0, y, w, fit_h(10, bold=True), title, pt=10, bold=True, align="c")
    y += fit_h(10, bold=True) + 5
    x = lbl(b, x0, y, "Каса за", 9)
    b.date_field(x + 0.5, y, pt=9, h=fit_h(9), suffix="р.")
    x = lbl(b, x0 + w - 32, y, "Сторінка", 9)
    b.hline(x + 0.5, y, x0 + w - x - 0.5)
    filled(b, x + 0.5, y, x0 + w - x - 0.5, NUMBER, pt=9, align="c")
    y += 2.5
    widths = [17, w - 17 - 3 * 24, 24, 24, 24]
    y = b.table(x0, y, widths, [12.5, 3.5], [["Номер документа", "Від кого отримано чи кому видано",
                                            "Номер кореспондуючого рахунку, субрахунку", "Надходження", "Видаток"],
                                           ["1", "2", "3", "4", "5"]], pt=7)
    rh = 6
    foot = 41
    n = int((b.height - foot - y) // rh)
    rows = [["", "Залишок на початок дня", "", "", "Х"]]
    rows += [[""] * 5 for _ in range(n - 5)]
    rows += [["", "Перенос", "", "", ""], ["", "Разом за день", "", "", ""],
             ["", "Залишок на кінець дня", "", "", "Х"], ["", "у тому числі на зарплату", "", "", "Х"]]
    for i, rw in enumerate(rows):
        # unruled: the sides of each column only, closed under the last row
        frame = 15 if ruled else (11 if i == len(rows) - 1 else 3)
        cx = x0
        for c in range(5):
            b.text(cx, y, widths[c], rh, rw[c], pt=pt, frame=frame, align="l" if c == 1 else "c",
                   hand=c == 0 or not rw[c])
            cx += widths[c]
        y += rh
    y += 7.5
    x = lbl(b, x0, y, "Касир", 9)
    b.field(x + 1, y, 35, "(підпис)", pt=CAP)
    b.field(x + 40, y, 40, "(ініціали, прізвище)", pt=CAP)
    filled(b, x + 40, y, 40, CASHIER, pt=9, align="c")
    y += 5
    t1 = "Записи у касовій книзі перевірив і документи у кількості"
    x = lbl(b, x0, y + fit_h(8), t1, 8)
    b.field(x + 0.5, y + fit_h(8), x0 + w - x - 0.5, "(словами)", pt=6, hand=True)
    y += fit_h(8) + 7
    x = lbl(b, x0, y, "прибуткових та", 8)
    b.field(x + 0.5, y, 50, "(словами)", pt=6, hand=True)
    lbl(b, x + 51, y, "видаткових одержав.", 8)
    y += 9
    x = lbl(b, x0, y, "Бухгалтер", 9)
    b.field(x + 1, y, 35, "(підпис)", pt=CAP)
    b.field(x + 40, y, 40, "(ініціали, прізвище)", pt=CAP)
    assert y + 3.5 <= b.height, y


def ko4_title(r):
    """The book's title page, printed once whatever the copies count."""
    p = r.page(landscape=True)
    b = p.master(p.full(), once=True)
    W = b.width
    x0, w = W / 4 - 10, W / 2 + 20
    y = heading(b, 0, 0, W, ["Додаток 5", "до Положення про ведення касових операцій",
                              "у національній валюті в Україні", "Типова форма № КО-4"], pt=7)
    y += 14
    b.field(x0, y, w, "(найменування підприємства/установи/організації)", pt=CAP, hand=True)
    filled(b, x0, y, w, NAME, pt=11, align="c")
    y += 14
    register_code(b, x0, y, w, pt=9, box_w=36)
    y += 24
    b.text(x0, y, w, fit_h(18, bold=True), "КАСОВА КНИГА", pt=18, bold=True, align="c")
    y += fit_h(18, bold=True) + 9
    cx = x0 + w / 2 - 16
    x = lbl(b, cx, y, "на 20", 13, True)
    b.hline(x + 0.5, y, 10)
    lbl(b, x + 11, y, "р.", 13, True)
    y += 26
    x = lbl(b, x0, y, "У цій книзі пронумеровано та прошнуровано", 10)
    b.hline(x + 1, y, 24)
    lbl(b, x + 26, y, "сторінок,", 10)
    y += 8
    lbl(b, x0, y, "опечатано відбитком печатки", 10)
    y += 16
    lbl(b, x0, y, "М. П. (за наявності)", 9)
    x = lbl(b, x0 + 50, y, "Підпис", 10)
    b.field(x + 1, y, x0 + w - x - 1, "(підпис)", pt=CAP)
    y += 12
    b.date_field(x0 + 50, y, pt=10, h=fit_h(10), suffix="р.")
    assert y + 4 <= b.height, y


CASHIERS_REPORT = "Звіт касира"


def ko4_sheet(r, left, right):
    p = r.page(landscape=True)
    b = p.master(p.full(), start_new_page=True)
    W = b.width
    gap = 10
    hw = (W - gap) / 2
    ko4_half(b, 0, hw, left, ruled=left != CASHIERS_REPORT)
    b.vcut_line(W / 2, 0, b.height)
    ko4_half(b, hw + gap, hw, right, ruled=right != CASHIERS_REPORT)


def ko4():
    r = fr3.Report()
    r.approval("Положення НБУ № 148 від 29.12.2017, дод. 5", "", "2017-12-29")
    ko4_title(r)
    # the inner sheet: the half kept in the book and the cashier's report torn
    # off along the cut; on its back the torn half lies on the left
    ko4_sheet(r, "Вкладний аркуш касової книги", CASHIERS_REPORT)
    ko4_sheet(r, CASHIERS_REPORT, "Вкладний аркуш касової книги")
    return r


VV_COLS = [11, 22, 62, 26, 30, 39]


def vv_table(b, y, bottom, rh=7.5):
    head = [["№ з/п", "Табельний номер", "Прізвище, ім'я, по батькові", "Сума", "Підпис про одержання",
             "Реквізити пред'явленого документа"], [str(i) for i in range(1, 7)]]
    y = b.table(0, y, VV_COLS, [11, 4.5], head, pt=8)
    n = int((bottom - y - rh) // rh)
    y = b.table(0, y, VV_COLS, [rh] * n, hand=True)
    cx = sum(VV_COLS[:3])
    b.box(0, y, cx, rh, "Разом по сторінці", pt=9, bold=True, align="r", gap=LABEL_GAP)
    for w in VV_COLS[3:]:
        b.box(cx, y, w, rh)
        cx += w
    return y + rh


def vidomist():
    r = fr3.Report()
    r.approval("Положення НБУ № 148 від 29.12.2017, дод. 1", "", "2017-12-29")
    pt = 10
    # --- page 1: the title page
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    W = b.width
    y = heading(b, 0, 0, W, ["Додаток 1", "до Положення про ведення касових операцій",
                             "у національній валюті в Україні"], pt=7)
    y += 10
    b.field(0, y, 120, "(найменування підприємства/установи/організації)", pt=CAP)
    filled(b, 0, y, 120, NAME, pt=pt, align="c")
    y += 11
    register_code(b, 0, y, W, pt=pt, box_w=36)
    y += 10
    row(b, 0, y, 120, "Кореспондуючий рахунок, субрахунок", pt=pt)
    y += 22
    b.text(0, y, W, fit_h(16, bold=True), "ВІДОМІСТЬ", pt=16, bold=True, align="c")
    y += fit_h(16, bold=True) + 8
    x = lbl(b, 55, y, "на виплату готівки №", 13, True)
    b.hline(x + 1, y, 28)
    filled(b, x + 1, y, 28, NUMBER, pt=13, align="c")
    y += 20
    x = lbl(b, 0, y, "До виплати в касу", pt)
    b.date_field(x + 1, y, pt=pt, h=fit_h(pt), suffix="року")
    y += 12
    row(b, 0, y, W, "Сума", "(словами)", pt=pt)
    y += 10
    b.hline(0, y, W)
    y += 12
    x = lbl(b, 0, y, "за період з", pt)
    x = b.date_field(x + 1, y, pt=pt, h=fit_h(pt), suffix="року")
    x = lbl(b, x + 3, y, "по", pt)
    b.date_field(x + 1, y, pt=pt, h=fit_h(pt), suffix="року")
    y += 22
    for who, name in (("Керівник", HEAD), ("Головний бухгалтер", ACCOUNTANT)):
        lbl(b, 0, y, who, pt)
        b.field(55, y, 45, "(підпис)", pt=CAP)
        b.field(110, y, W - 110, "(ініціали, прізвище)", pt=CAP)
        filled(b, 110, y, W - 110, name, pt=pt, align="c")
        y += 14
    b.date_field(0, y, pt=pt, h=fit_h(pt), suffix="року")
    # the totals go on the title page, the signatures under the last table
    y += 30
    x = lbl(b, 0, y, "За цією відомістю виплачено", pt)
    b.field(x + 1, y, W - x - 1, "(словами)", pt=CAP)
    y += 10
    b.hline(0, y, W)
    y += 10
    x = lbl(b, 0, y, "і депоновано", pt)
    b.field(x + 1, y, W - x - 1, "(словами)", pt=CAP)
    y += 10
    b.hline(0, y, W)
    assert y + 4 <= b.height, y
    # --- page 2: a table page
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    vv_table(b, 0, b.height)
    # --- page 3: a table page, on the back of page 2
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    vv_table(b, 0, b.height)
    # --- page 4: the last table page and the signatures
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    y = vv_table(b, 0, b.height - 40)
    y += 14
    for who, name in (("Виплату здійснив", CASHIER), ("Перевірив бухгалтер", None)):
        lbl(b, 0, y, who, pt)
        b.field(55, y, 45, "(підпис)", pt=CAP)
        b.field(110, y, W - 110, "(ініціали, прізвище)", pt=CAP)
        if name:
            filled(b, 110, y, W - 110, name, pt=pt, align="c")
        y += 11
    y += 1
    x = lbl(b, 0, y, "Видатковий касовий ордер №", pt)
    b.hline(x + 1, y, 25)
    x = lbl(b, x + 28, y, "від", pt)
    b.date_field(x + 1, y, pt=pt, h=fit_h(pt), suffix="року")
    assert y + 1 <= b.height, y
    return r


FORMS = {
    "ko1": (ko1, "ko1.fr3"),
    "ko2": (ko2, "ko2.fr3"),
    "ko3a": (ko3a, "ko3a.fr3"),
    "ko4": (ko4, "ko4.fr3"),
    "vidomist": (vidomist, "vidomist_vyplaty.fr3"),
}


if __name__ == "__main__":
    fr3.generate(FORMS, sys.argv[1:])
