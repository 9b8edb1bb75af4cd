#!/usr/bin/env python3
"""Writes the templates of forms 11-20 of the shipped catalogue into data/rep/.

    python3 tools/forms/forms_b.py            # all ten
    python3 tools/forms/forms_b.py m2 p5      # some

Developers' tool; the build does not run it.  Geometry in mm.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fr3  # noqa: E402
from fr3 import fit_h, fit_w  # noqa: E402
from forms_a import CAP, heading, lbl, row  # noqa: E402

REP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "rep")


def edrpou(b, x, y, pt=9, w=32, label="Ідентифікаційний код ЄДРПОУ"):
    """Label with the code box beside it, the box's foot on y."""
    x2 = lbl(b, x, y, label, pt)
    b.box(x2 + 2, y - 5, w, 5)
    return x2 + 2 + w


def status(b, x, y, text, pt=7):
    """The form's status mark («рекомендована», «скасована»): a framed word."""
    w = fit_w(text, pt, True) + 2
    h = fit_h(pt, bold=True) + 0.6
    b.text(x - w, y, w, h, text, pt=pt, bold=True, align="c", frame=15)
    return y + h


def sign(b, x, y, label, cols, pt=9, label_w=None):
    """Label, then writing lines with their captions: cols = [(width, caption), ...]
    laid left to right from the label's end with 3 mm between."""
    if label_w is None:
        cx = lbl(b, x, y, label, pt) + 1 if label else x
    else:
        if label:
            lbl(b, x, y, label, pt)
        cx = x + label_w
    for w, cap in cols:
        b.field(cx, y, w, cap, pt=CAP)
        cx += w + 3
    return cx - 3


def date_line(b, x, y, pt=9, suffix="р.", **kw):
    return b.date_field(x, y, pt=pt, h=fit_h(pt), suffix=suffix, **kw)


def ctitle(b, y, W, text, pt, bold=True):
    """A centred one-line title whose top is y; returns y below it."""
    h = fit_h(pt, bold=bold)
    b.text(0, y, W, h, text, pt=pt, bold=bold, align="c")
    return y + h


def titled_no(b, y, W, title, pt=12, num_w=22, x=None):
    """'TITLE № ____' centred (or from x), its baseline on y."""
    tw = fit_w(title + " №", pt, True) + 1 + num_w
    if x is None:
        x = (W - tw) / 2
    x = lbl(b, x, y, title + " №", pt, True)
    b.hline(x + 1, y, num_w)
    return x + 1 + num_w


def numbered(widths):
    return [str(i) for i in range(1, len(widths) + 1)]


# --- 11. Довіреність М-2 --------------------------------------------------------


def m2():
    r = fr3.Report()
    p = r.page()
    b = p.master(p.half())
    H, W = b.height, b.width
    pt = 8.5
    KW = 56  # корінець, left of the cut line
    MX = 62  # the main part
    MW = W - MX
    # --- корінець
    y = 4
    b.text(0, 0, KW, fit_h(6), "Типова форма № М-2", pt=6, align="r")
    y = 19
    x = lbl(b, 0, y, "Корінець довіреності №", pt, True)
    b.hline(x + 0.5, y, KW - x - 0.5)
    y += 11
    for t in ("Дата видачі", "Довіреність дійсна до", "Кому видана"):
        row(b, 0, y, KW, t, pt=pt)
        y += 8.5
    b.hline(0, y, KW)
    y += 8
    row(b, 0, y, KW, "Постачальник", pt=pt)
    y += 8
    b.hline(0, y, KW)
    y += 8
    row(b, 0, y, KW, "За яким документом", pt=pt)
    y += 8
    b.hline(0, y, KW)
    y += 10
    lbl(b, 0, y, "Розписка в одержанні", pt)
    y += 6
    row(b, 0, y, KW, "довіреності", "(підпис)", pt=pt)
    b.vcut_line(59, 0, H - 5)
    # --- the main part
    y = heading(b, MX, 0, MW, ["Типова форма № М-2", "Затверджена наказом Міністерства фінансів України",
                               "від 16 травня 1996 р. № 99"], pt=6)
    status(b, MX + MW, y + 0.5, "рекомендована", pt=6.5)
    y = 19
    edrpou(b, MX, y, pt=8)
    y += 11
    row(b, MX, y, MW, "Підприємство-одержувач і його адреса", pt=pt)
    y += 6.5
    b.hline(MX, y, MW)
    y += 7.5
    row(b, MX, y, MW, "Платник і його адреса", pt=pt)
    y += 6.5
    b.hline(MX, y, MW)
    y += 7.5
    x = lbl(b, MX, y, "Рахунок №", pt)
    b.hline(x + 0.5, y, 45)
    x = lbl(b, x + 47, y, "в", pt)
    b.field(x + 0.5, y, MX + MW - x - 0.5, "(найменування банку)", pt=CAP)
    y += 13
    titled_no(b, y, MW, "ДОВІРЕНІСТЬ", pt=12, num_w=22, x=MX + 30)
    y += 8
    x = lbl(b, MX, y, "Дата видачі", pt)
    date_line(b, x + 1, y, pt=pt)
    y += 8
    x = lbl(b, MX, y, "Довіреність дійсна до", pt)
    date_line(b, x + 1, y, pt=pt)
    y += 8
    row(b, MX, y, MW, "Видана", "(посада, прізвище, ім'я, по батькові)", pt=pt)
    y += 9
    x = lbl(b, MX, y, "Документ, що посвідчує особу:", pt)
    b.hline(x + 0.5, y, MX + MW - x - 0.5)
    y += 7
    x = lbl(b, MX, y, "серія", pt)
    b.hline(x + 0.5, y, 12)
    x = lbl(b, x + 13, y, "№", pt)
    b.hline(x + 0.5, y, 20)
    x = lbl(b, x + 21, y, "від", pt)
    x = date_line(b, x + 0.5, y, pt=pt, month_w=18, day_w=5)
    row(b, x + 1, y, MX + MW - x - 1, "виданий", pt=pt)
    y += 8
    x = lbl(b, MX, y, "На отримання від", pt)
    b.field(x + 0.5, y, MX + MW - x - 0.5, "(найменування постачальника)", pt=CAP)
    y += 8
    x = lbl(b, MX, y, "цінностей за", pt)
    b.field(x + 0.5, y, MX + MW - x - 0.5, "(найменування, номер і дата документа)", pt=CAP)
    assert y + 4 < H - 4, y
    b.cut_line(H - 0.2)
    # --- back: the list of values, a block behind each front block
    p = r.page()
    b = p.master(p.half())
    y = 2
    y = ctitle(b, y, W, "Перелік цінностей, які належить отримати", 11)
    y += 2
    cols = [14, 96, 30, 50]
    y = b.table(0, y, cols, [10, 4], [["№ з/п", "Найменування цінностей", "Одиниця виміру",
                                       "Кількість (прописом)"], numbered(cols)], pt=8)
    y = b.table(0, y, cols, [6.2] * 10)
    y += 9
    x = lbl(b, 0, y, "Підпис", pt)
    b.field(x + 1, y, 70, "(зразок підпису особи, яка одержала довіреність)", pt=CAP)
    lbl(b, x + 73, y, "засвідчую", pt)
    y += 12
    sign(b, 0, y, "Керівник підприємства", [(32, "(підпис)"), (40, "(ініціали, прізвище)")], pt=pt)
    lbl(b, 150, y, "М.П.", pt)
    y += 11
    sign(b, 0, y, "Головний бухгалтер", [(32, "(підпис)"), (40, "(ініціали, прізвище)")], pt=pt,
         label_w=fit_w("Керівник підприємства", pt) + 1)
    assert y + 4 < H - 4, y
    b.cut_line(H - 0.2)
    return r


# --- 12. Прибутковий ордер М-4 --------------------------------------------------


def m4():
    r = fr3.Report()
    p = r.page()
    b = p.master(p.half())
    H, W = b.height, b.width
    pt = 9
    heading(b, 0, 0, W, ["Типова форма № М-4", "Затверджена наказом Мінстату України",
                         "від 21 червня 1996 р. № 193"], pt=6)
    y = 14
    x = lbl(b, 0, y, "Підприємство", pt)
    b.hline(x + 1, y, 100 - x)
    lw = fit_w("Ідентифікаційний код ЄДРПОУ", 8)
    edrpou(b, 106, y, pt=8, w=W - 108 - lw)
    y += 9
    titled_no(b, y, W, "ПРИБУТКОВИЙ ОРДЕР", pt=12, num_w=25)
    y += 3
    # the box row: the first group of heads over two lines where the form splits them
    cols = [17, 17, 13, 36, 16, 25, 24, 21, 21]
    head1 = ["Дата", "Код виду операції", "Склад", "Постачальник", None, "Кореспондуючий рахунок, субрахунок",
             "Код аналітичного обліку", "Номер документа", None]
    head2 = ["", "", "", "найменування", "код", "", "", "супровідного", "платіжного"]
    x0 = 0
    # cells that run over both head rows
    for i, w in enumerate(cols):
        if head1[i] is None:
            x0 += w
            continue
        span = w + (cols[i + 1] if i + 1 < len(cols) and head1[i + 1] is None else 0)
        if head2[i]:
            b.box(x0, y, span, 4.5, head1[i], pt=6.5)
        else:
            b.box(x0, y, span, 9, head1[i], pt=6.5)
        x0 += w
    x0 = 0
    for i, w in enumerate(cols):
        if head2[i]:
            b.box(x0, y + 4.5, w, 4.5, head2[i], pt=6.5)
        x0 += w
    y += 9
    y = b.table(0, y, cols, [6])
    y += 3
    cols = [34, 21, 10, 19, 16, 16, 16, 20, 15, 23]
    t1 = ["Найменування, сорт, розмір, марка", "Номенклатурний номер", "Одиниця виміру", None,
          "Кількість", None, "Ціна", "Сума без ПДВ", "Номер паспорта", "Порядковий номер за складською картотекою"]
    t2 = ["", "", "код", "найменування", "за документом", "прийнято", "", "", "", ""]
    x0 = 0
    for i, w in enumerate(cols):
        if t1[i] is None:
            x0 += w
            continue
        if t2[i]:
            b.box(x0, y, w + cols[i + 1], 5, t1[i], pt=6.5)
        else:
            b.box(x0, y, w, 13, t1[i], pt=6.5)
        x0 += w
    x0 = 0
    for i, w in enumerate(cols):
        if t2[i]:
            b.box(x0, y + 5, w, 8, t2[i], pt=6.5)
        x0 += w
    y += 13
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    n = int((H - 18 - y) // 5.6)
    y = b.table(0, y, cols, [5.6] * n)
    y += 9
    sign(b, 0, y, "Прийняв", [(26, "(підпис)"), (38, "(ініціали, прізвище)")], pt=pt)
    sign(b, 100, y, "Здав", [(26, "(підпис)"), (W - 100 - 29 - fit_w("Здав", pt) - 1, "(ініціали, прізвище)")],
         pt=pt)
    assert y + 4 < H - 0.5, y
    b.cut_line(H - 0.2)
    return r


# --- 13. Картка складського обліку М-12 -----------------------------------------


def m12():
    r = fr3.Report()
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    heading(b, 0, 0, W, ["Типова форма № М-12", "Затверджена наказом Мінстату України",
                         "від 21 червня 1996 р. № 193"], pt=6.5)
    y = 18
    x = lbl(b, 0, y, "Підприємство", pt)
    b.hline(x + 1, y, 110 - x)
    edrpou(b, 116, y, pt=8, w=W - 118 - fit_w("Ідентифікаційний код ЄДРПОУ", 8))
    y += 9
    row(b, 0, y, 110, "Структурний підрозділ", pt=pt)
    y += 14
    x = titled_no(b, y, W, "КАРТКА", pt=13, num_w=25, x=40)
    lbl(b, x + 2, y, "складського обліку матеріалів", 12, True)
    y += 6
    cols = [17, 14, 13, 13, 15, 13, 15, 15, 22, 20, 15, 18]
    heads = ["Дата заповнення", "Склад", "Стелаж", "Комірка", "Марка", "Сорт", "Профіль", "Розмір",
             "Номенклатурний номер", "Одиниця виміру", "Ціна", "Норма запасу"]
    y = b.table(0, y, cols, [10, 7], [heads], pt=7)
    y += 9
    row(b, 0, y, W, "Найменування", "(найменування, марка, сорт, розмір матеріалу)", pt=pt)
    y += 10
    row(b, 0, y, W, "Постачальник", pt=pt)
    y += 6
    cols = [11, 20, 24, 57, 20, 20, 20, 18]
    heads = ["№ з/п", "Дата", "Номер документа", "Від кого одержано або кому відпущено", "Надходження",
             "Видаток", "Залишок", "Підпис і дата контролю"]
    y = b.table(0, y, cols, [11, 4], [heads, numbered(cols)], pt=7.5)
    rh = 6.5
    n = int((H - y) // rh)
    b.table(0, y, cols, [rh] * n)
    return r


# --- 14. Акт приймання-передачі ОЗ-1 --------------------------------------------


def oz1():
    r = fr3.Report()
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    y = heading(b, 0, 0, W, ["Типова форма № ОЗ-1", "Затверджена наказом Мінстату України",
                             "від 29 грудня 1995 р. № 352"], pt=6.5)
    status(b, W, y + 0.5, "скасована", pt=7)
    y = 8
    b.field(0, y, 100, "(найменування підприємства)", pt=CAP)
    y += 10
    edrpou(b, 0, y, pt=8)
    # ЗАТВЕРДЖУЮ on the right
    x0 = 118
    yy = 22
    lbl(b, x0, yy, "ЗАТВЕРДЖУЮ", 10, True)
    yy += 7
    x = lbl(b, x0, yy, "Керівник", pt)
    b.field(x + 1, yy, W - x - 1, "(посада)", pt=CAP)
    yy += 9
    b.field(x0, yy, 24, "(підпис)", pt=CAP)
    b.field(x0 + 27, yy, W - x0 - 27, "(ініціали, прізвище)", pt=CAP)
    yy += 9
    date_line(b, x0, yy, pt=pt)
    y = yy + 14
    titled_no(b, y, W, "АКТ", pt=13, num_w=25)
    y += 2
    y = ctitle(b, y, W, "приймання-передачі (внутрішнього переміщення) основних засобів", 11)
    y += 6
    cols = [18, 18, 22, 22, 24, 24, 18, 24, 20]
    heads = ["Дата", "Рахунок, субрахунок", "Інвентарний номер", "Заводський номер",
             "Дата введення в експлуатацію", "Первісна вартість, грн", "Знос, грн", "Залишкова вартість, грн",
             "Строк корисного використання"]
    y = b.table(0, y, cols, [14, 4], [heads, numbered(cols)], pt=7)
    y = b.table(0, y, cols, [8, 8])
    y += 9
    row(b, 0, y, W, "Найменування об'єкта", "(назва, призначення, модель, марка)", pt=pt)
    y += 10
    row(b, 0, y, W, "Місцезнаходження об'єкта", pt=pt)
    y += 10
    row(b, 0, y, W, "Висновок комісії:", pt=pt)
    for _ in range(2):
        y += 7
        b.hline(0, y, W)
    y += 11
    lw = fit_w("Члени комісії:", pt) + 1
    cols3 = [(52, "(посада)"), (30, "(підпис)"), (W - lw - 88, "(ініціали, прізвище)")]
    sign(b, 0, y, "Голова комісії", cols3, pt=pt, label_w=lw + 0)
    y += 10
    lbl(b, 0, y, "Члени комісії:", pt)
    for _ in range(3):
        sign(b, 0, y, "", cols3, pt=pt, label_w=lw)
        y += 9
    y += 3
    hw = (W - 10) / 2
    for x0, who in ((0, "Здав"), (hw + 10, "Прийняв")):
        yy = y
        lbl(b, x0, yy, who, pt, True)
        yy += 7
        b.field(x0, yy, hw, "(посада)", pt=CAP)
        yy += 9
        b.field(x0, yy, 30, "(підпис)", pt=CAP)
        b.field(x0 + 33, yy, hw - 33, "(ініціали, прізвище)", pt=CAP)
        yy += 9
        date_line(b, x0, yy, pt=pt)
    y = yy + 11
    row(b, 0, y, W, "Коротка індивідуальна характеристика об'єкта:", pt=pt, bold=False)
    rh = 7
    while y + rh + 1 <= H:
        y += rh
        b.hline(0, y, W)
    return r


FORMS = {
    "m2": (m2, "m2.fr3"),
    "m4": (m4, "m4.fr3"),
    "m12": (m12, "m12.fr3"),
    "oz1": (oz1, "oz1.fr3"),
}


def main(argv):
    names = argv[1:] or list(FORMS)
    for n in names:
        make, fname = FORMS[n]
        path = os.path.normpath(os.path.join(REP, fname))
        make().write(path)
        print("wrote", path)


if __name__ == "__main__":
    main(sys.argv)
