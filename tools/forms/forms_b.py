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
    y = 15.5
    x = lbl(b, 0, y, "Підприємство", pt)
    b.hline(x + 1, y, 100 - x)
    lw = fit_w("Ідентифікаційний код ЄДРПОУ", 8)
    edrpou(b, 106, y, pt=8, w=W - 108 - lw)
    y += 8.5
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
    y = status(b, W, y + 0.5, "скасована", pt=7)
    b.text(W - 70, y, 70, fit_h(6), "(наказ Держстату від 22.10.2021 № 266)", pt=6, align="r")
    y = 8
    b.field(0, y, 100, "(найменування підприємства)", pt=CAP)
    y += 10
    edrpou(b, 0, y, pt=8)
    # ЗАТВЕРДЖУЮ on the right
    x0 = 118
    yy = 26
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


# --- 15. Інвентаризаційний опис ТМЦ (інв-3) ---------------------------------------


def inv3():
    r = fr3.Report()
    p = r.page(landscape=True)
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    heading(b, 0, 0, W, ["Типова форма № інв-3"], pt=6.5)
    y = 8
    b.field(0, y, 120, "(найменування підприємства)", pt=CAP)
    y += 10
    edrpou(b, 0, y, pt=8)
    y += 9
    b.field(0, y, 120, "(структурний підрозділ)", pt=CAP)
    x0 = 150
    yy = 10
    x = lbl(b, x0, yy, "Підстава для проведення інвентаризації: наказ (розпорядження) №", 8)
    b.hline(x + 0.5, yy, W - x - 0.5)
    yy += 7
    x = lbl(b, x0, yy, "від", 8)
    date_line(b, x + 0.5, yy, pt=8)
    yy += 7
    x = lbl(b, x0, yy, "Дата початку інвентаризації", 8)
    date_line(b, x + 0.5, yy, pt=8)
    yy += 7
    x = lbl(b, x0, yy, "Дата закінчення інвентаризації", 8)
    date_line(b, x + 0.5, yy, pt=8)
    y = 40
    x = titled_no(b, y, W, "ІНВЕНТАРИЗАЦІЙНИЙ ОПИС", pt=12, num_w=25)
    y += 1
    y = ctitle(b, y, W, "товарно-матеріальних цінностей", 11)
    y += 2
    y = ctitle(b, y, W, "РОЗПИСКА", 9)
    t = ("До початку проведення інвентаризації всі видаткові та прибуткові документи на цінності здані "
         "в бухгалтерію і всі цінності, що надійшли на мою (нашу) відповідальність, оприбутковані, а ті, "
         "що вибули, списані у витрату.")
    b.text(0, y, W, fit_h(8, 2), t, pt=8, valign="t")
    y += fit_h(8, 2) + 7
    lw = fit_w("Матеріально відповідальна(і) особа(и):", 8) + 1
    lbl(b, 0, y, "Матеріально відповідальна(і) особа(и):", 8)
    cols = [(35, "(посада)"), (25, "(підпис)"), (40, "(ініціали, прізвище)")]
    sign(b, 0, y, "", cols, label_w=lw)
    sign(b, 0, y, "", cols, label_w=lw + 106)
    y += 7
    cols = [10, 20, 77, 24, 18, 20, 22, 32, 22, 32]
    h1 = ["№ з/п", "Рахунок, субрахунок", "Найменування, вид, сорт, група", "Номенклатурний номер",
          "Одиниця виміру", "Ціна, грн", "Фактична наявність", None, "За даними бухгалтерського обліку", None]
    h2 = [""] * 6 + ["кількість", "сума, грн", "кількість", "сума, грн"]
    x = 0
    for i, w in enumerate(cols):
        if h1[i] is None:
            x += w
            continue
        if h2[i]:
            b.box(x, y, w + cols[i + 1], 6, h1[i], pt=7.5)
        else:
            b.box(x, y, w, 12, h1[i], pt=7.5)
        x += w
    x = 0
    for i, w in enumerate(cols):
        if h2[i]:
            b.box(x, y + 6, w, 6, h2[i], pt=7.5)
        x += w
    y += 12
    y = b.table(0, y, cols, [4], [numbered(cols)], pt=6.5)
    foot = 26
    rh = 6
    n = int((H - foot - y) // rh)
    y = b.table(0, y, cols, [rh] * n)
    y += 7
    lbl(b, 0, y, "Разом по сторінці:", 9, True)
    lx = fit_w("Разом по сторінці:", 9, True) + 3
    for t in ("а) кількість порядкових номерів", "б) загальна кількість одиниць, фактично", "в) на суму, фактично"):
        x = lbl(b, lx, y, t, 8)
        b.field(x + 1, y, W - x - 1, "(прописом)", pt=CAP)
        y += 7
    assert y - 7 + 3.5 <= H, y
    return r


# --- 16. Авансовий звіт -------------------------------------------------------------


def avans():
    r = fr3.Report()
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    heading(b, 0, 0, W, ["ЗАТВЕРДЖЕНО", "Наказ Міністерства фінансів України", "28 вересня 2015 року № 841",
                         "(у редакції наказу Міністерства фінансів України", "від 09 травня 2023 року № 239)"],
            pt=6.5)
    y = 24
    b.field(0, y, 120, "(найменування підприємства, установи, організації)", pt=CAP)
    y += 10
    edrpou(b, 0, y, pt=8, label="Код за ЄДРПОУ")
    y += 12
    y = ctitle(b, y, W, "ЗВІТ", 13)
    y = ctitle(b, y, W, "про використання коштів/електронних грошей, виданих на відрядження або під звіт", 11)
    y += 6
    x = lbl(b, 62, y, "№", 10, True)
    b.hline(x + 0.5, y, 18)
    x = lbl(b, x + 20, y, "від", 10)
    date_line(b, x + 0.5, y, pt=10)
    y += 10
    row(b, 0, y, W, "", "(прізвище, ім'я, по батькові підзвітної особи)", pt=pt)
    y += 10
    b.field(0, y, W, "(реєстраційний номер облікової картки платника податків або серія (за наявності) "
                     "та номер паспорта)", pt=CAP)
    y += 10
    row(b, 0, y, W, "Посада", pt=pt)
    y += 8
    row(b, 0, y, W, "Призначення авансу", pt=pt)
    y += 5
    cols = [110, 40, 40]
    y = b.table(0, y, cols, [10], [["Найменування показника", "Сума, грн коп.", "в іноземній валюті"]], pt=8)
    for t in ("Залишок попереднього авансу", "Одержано (від кого, № та дата):", "1)", "2)", "Усього одержано",
              "Витрачено згідно зі звітом", "Залишок", "Перевитрата"):
        bold = t.startswith("Усього")
        b.box(0, y, cols[0], 6, t, pt=8.5, align="l", bold=bold)
        b.box(cols[0], y, cols[1], 6)
        b.box(cols[0] + cols[1], y, cols[2], 6)
        y += 6
    y += 8
    # the posting, right of the enclosures and the accountable person's signature
    cx = 132
    b.text(cx, y - 5, W - cx, 5, "Кореспонденція рахунків", pt=8.5, bold=True, align="c", valign="b")
    b.table(cx, y + 0.5, [19, 19, W - cx - 38], [5.5, 6, 6, 6], [["Дебет", "Кредит", "Сума"]], pt=8)
    x = lbl(b, 0, y, "Додаток:", pt)
    b.hline(x + 1, y, 15)
    x = lbl(b, x + 17, y, "документів на", pt)
    b.hline(x + 1, y, 15)
    lbl(b, x + 17, y, "аркушах", pt)
    y += 10
    sign(b, 0, y, "Підзвітна особа", [(35, "(підпис)"), (55, "(ініціали, прізвище)")], pt=pt)
    y += 19
    x = lbl(b, 0, y, "Звіт перевірено. До затвердження в сумі", pt)
    b.field(x + 1, y, W - x - 10, "(словами)", pt=CAP)
    lbl(b, W - 9, y, "грн", pt)
    y += 10
    lw = fit_w("Головний бухгалтер (бухгалтер)", pt) + 1
    x = sign(b, 0, y, "Головний бухгалтер (бухгалтер)", [(30, "(підпис)"), (45, "(ініціали, прізвище)")],
             pt=pt, label_w=lw)
    date_line(b, x + 3, y, pt=8, month_w=18)
    y += 11
    x = lbl(b, 0, y, "Звіт затверджено в сумі", pt)
    b.field(x + 1, y, W - x - 10, "(словами)", pt=CAP)
    lbl(b, W - 9, y, "грн", pt)
    y += 10
    x = sign(b, 0, y, "Керівник", [(30, "(підпис)"), (45, "(ініціали, прізвище)")], pt=pt, label_w=lw)
    date_line(b, x + 3, y, pt=8, month_w=18)
    y += 11
    x = lbl(b, 0, y, "Залишок унесений (перевитрата видана) в сумі", pt)
    b.hline(x + 1, y, 35)
    lbl(b, x + 37, y, "грн, касовий ордер / платіжна інструкція", pt)
    y += 7
    x = lbl(b, 0, y, "№", pt)
    b.hline(x + 1, y, 25)
    x = lbl(b, x + 27, y, "від", pt)
    date_line(b, x + 0.5, y, pt=pt)
    y += 10
    x = sign(b, 0, y, "Касир (бухгалтер)", [(30, "(підпис)"), (45, "(ініціали, прізвище)")], pt=pt, label_w=lw)
    date_line(b, x + 3, y, pt=8, month_w=18)
    assert y + 4 <= H, y
    # --- back
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    y = ctitle(b, 0, W, "Витрати, здійснені підзвітною особою", 11)
    y += 3
    cols = [11, 20, 26, 73, 30, 30]
    y = b.table(0, y, cols, [14, 4], [["№ з/п", "Дата", "Номер документа",
                                       "Кому, за що і за яким документом сплачено", "Сума витрат, грн коп.",
                                       "Дебет субрахунку"], numbered(cols)], pt=8)
    rh = 7
    n = int((H - 30 - y) // rh)
    y = b.table(0, y, cols, [rh] * n)
    lx = sum(cols[:4])
    b.box(0, y, lx, rh, "Разом", pt=9, bold=True, align="r")
    b.box(lx, y, cols[4], rh)
    b.box(lx + cols[4], y, cols[5], rh)
    y += rh + 14
    sign(b, 0, y, "Підзвітна особа", [(35, "(підпис)"), (55, "(ініціали, прізвище)")], pt=pt)
    assert y + 4 <= H, y
    return r

# --- 17. Наказ про прийняття на роботу П-1 ---------------------------------------


def p1():
    r = fr3.Report()
    p = r.page()
    b = p.master(p.half())
    H, W = b.height, b.width
    pt = 8.5
    heading(b, 0, 0, W, ["Типова форма № П-1", "Затверджена наказом Держкомстату України",
                         "від 05.12.2008 № 489"], pt=6)
    y = 6
    edrpou(b, 0, y, pt=8, label="Код ЄДРПОУ")
    y += 9
    b.field(0, y, 115, "(найменування підприємства (установи, організації))", pt=CAP)
    b.table(128, 10, [31, 31], [7, 5.5], [["Дата заповнення", "Номер документа"]], pt=7)
    y += 11
    x = titled_no(b, y, W, "НАКАЗ (РОЗПОРЯДЖЕННЯ)", pt=11, num_w=22, x=50)
    y += 1
    y = ctitle(b, y, W, "про прийняття на роботу", 10)
    y += 7
    x = row(b, 0, y, 48, "Прізвище", pt=pt)
    row(b, 50, y, 42, "Ім'я", pt=pt)
    row(b, 94, y, 52, "По батькові", pt=pt)
    b.table(152, y - 9.5, [W - 152], [4.5, 5.5], [["Табельний номер"]], pt=7)
    y += 8
    x = lbl(b, 0, y, "Прийняти на роботу з", pt)
    x = date_line(b, x + 0.5, y, pt=pt, month_w=22)
    x0 = x + 3
    x = lbl(b, x0, y, "по", pt)
    x = date_line(b, x + 0.5, y, pt=pt, month_w=22)
    b.text(x0, y, x - x0, fit_h(6, 2), "(у разі строкового трудового договору (контракту))", pt=6, align="c",
           valign="t")
    y += 9
    row(b, 0, y, W, "в", "(назва структурного підрозділу)", pt=pt)
    y += 9
    x = row(b, 0, y, 150, "на посаду", "(назва професії, посади, кваліфікаційний розряд)", pt=pt)
    x = lbl(b, 152, y, "код за КП", pt)
    b.hline(x + 0.5, y, W - x - 0.5)
    y += 9
    row(b, 0, y, W, "Умови прийняття на роботу",
        "(на конкурсній основі, за умовами контракту до ___, тимчасово, на час виконання певної роботи)", pt=pt)
    y += 9
    row(b, 0, y, W, "Умови роботи",
        "(повний робочий день (тиждень), неповний робочий день (тиждень), основна, за сумісництвом)", pt=pt)
    y += 9
    x = lbl(b, 0, y, "Тривалість випробування", pt)
    b.field(x + 0.5, y, 25, "(місяців)", pt=CAP)
    x = lbl(b, x + 30, y, "з окладом (тарифною ставкою)", pt)
    b.hline(x + 0.5, y, 25)
    x = lbl(b, x + 26, y, "грн", pt)
    b.hline(x + 0.5, y, 10)
    lbl(b, x + 11, y, "коп.", pt)
    y += 9
    x = lbl(b, 0, y, "Підстава: заява", pt)
    b.hline(x + 0.5, y, 45)
    x = lbl(b, x + 47, y, "контракт №", pt)
    b.hline(x + 0.5, y, 20)
    x = lbl(b, x + 21, y, "від", pt)
    date_line(b, x + 0.5, y, pt=pt, month_w=22)
    y += 11
    sign(b, 0, y, "Керівник підприємства (установи, організації)", [(30, "(підпис)"), (W - 110, "(ПІБ)")], pt=pt)
    y += 11
    x = lbl(b, 0, y, "З наказом (розпорядженням) ознайомлений", pt)
    x = date_line(b, x + 0.5, y, pt=pt, month_w=22)
    b.field(x + 5, y, W - x - 5, "(підпис працівника)", pt=CAP)
    assert y + 4 < H - 3, y
    b.cut_line(H - 0.2)
    return r


# --- 18. Особова картка працівника П-2 -----------------------------------------------


def p2():
    r = fr3.Report()
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 8.5
    heading(b, 0, 0, W, ["Типова форма № П-2", "Затверджена наказом Держкомстату",
                         "та Міністерства оборони України", "від 25 грудня 2009 р. № 495/656"], pt=6)
    y = 6
    edrpou(b, 0, y, pt=8, label="Код ЄДРПОУ")
    y += 9
    b.field(0, y, 120, "(найменування підприємства (установи, організації))", pt=CAP)
    y += 7
    cols = [28, 28, 64, 34, 36]
    y = b.table(0, y, cols, [10, 6.5], [["Дата заповнення", "Табельний номер",
                                         "Реєстраційний номер облікової картки платника податків",
                                         "Стать (чоловіча, жіноча)", "Вид роботи (основна, за сумісництвом)"]],
                pt=7)
    y += 3
    y = ctitle(b, y, W, "ОСОБОВА КАРТКА ПРАЦІВНИКА", 12)
    y += 1
    y = ctitle(b, y, W, "I. ЗАГАЛЬНІ ВІДОМОСТІ", 9)
    y += 6
    row(b, 0, y, 65, "1. Прізвище", pt=pt)
    row(b, 67, y, 55, "Ім'я", pt=pt)
    row(b, 124, y, W - 124, "По батькові", pt=pt)
    y += 7.5
    x = lbl(b, 0, y, "2. Дата народження", pt)
    date_line(b, x + 0.5, y, pt=pt, year="", suffix="р.", year_w=10)
    row(b, 90, y, W - 90, "3. Громадянство", pt=pt)
    y += 7.5
    row(b, 0, y, W, "4. Освіта", "(базова загальна середня, повна загальна середня, професійно-технічна, "
                                 "неповна вища, базова вища, повна вища)", pt=pt)
    y += 5
    cols = [50, 30, 18, 32, 34, 26]
    y = b.table(0, y, cols, [12], [["Назва освітнього закладу", "Диплом (свідоцтво), серія, номер",
                                    "Рік закінчення", "Спеціальність (професія) за дипломом (свідоцтвом)",
                                    "Кваліфікація за дипломом (свідоцтвом)",
                                    "Форма навчання (денна, вечірня, заочна)"]], pt=7)
    y = b.table(0, y, cols, [6, 6, 6])
    y += 7
    row(b, 0, y, W, "5. Післядипломна професійна підготовка (аспірантура, ад'юнктура, докторантура)", pt=pt)
    y += 7.5
    x = row(b, 0, y, 110, "6. Останнє місце роботи", pt=pt)
    row(b, 112, y, W - 112, "посада (професія)", pt=pt)
    y += 7.5
    x = lbl(b, 0, y, "7. Стаж роботи станом на", pt)
    x = date_line(b, x + 0.5, y, pt=pt, month_w=20)
    x = lbl(b, x + 2, y, "Загальний:", pt)
    for u in ("днів", "місяців", "років"):
        b.hline(x + 0.5, y, 10)
        x = lbl(b, x + 11, y, u, pt)
    y += 7.5
    row(b, 0, y, W, "8. Родинний стан", pt=pt)
    y += 6
    lbl(b, 0, y, "9. Склад сім'ї (найближчі родичі):", pt)
    y += 1.5
    cols = [50, 110, 30]
    y = b.table(0, y, cols, [6], [["Ступінь родинного зв'язку", "Прізвище, ім'я, по батькові",
                                   "Рік народження"]], pt=7.5)
    y = b.table(0, y, cols, [6, 6, 6])
    y += 7
    row(b, 0, y, W, "10. Фактичне місце проживання", pt=pt)
    y += 7.5
    row(b, 0, y, W, "11. Місце проживання за державною реєстрацією", pt=pt)
    y += 7.5
    x = lbl(b, 0, y, "12. Паспорт: серія", pt)
    b.hline(x + 0.5, y, 12)
    x = lbl(b, x + 13, y, "№", pt)
    b.hline(x + 0.5, y, 22)
    x = lbl(b, x + 23, y, "ким виданий", pt)
    b.hline(x + 0.5, y, 140 - x - 0.5)
    x = lbl(b, 141, y, "дата видачі", pt)
    b.hline(x + 0.5, y, W - x - 0.5)
    y += 5
    y = ctitle(b, y, W, "II. ВІДОМОСТІ ПРО ВІЙСЬКОВИЙ ОБЛІК", 9)
    y += 6
    hw = (W - 6) / 2
    left = ["Група обліку", "Категорія обліку", "Склад", "Військове звання"]
    right = ["Військово-облікова спеціальність №", "Придатність до військової служби",
             "Назва ТЦК та СП за місцем реєстрації", "Назва ТЦК та СП за місцем проживання"]
    for a, c in zip(left, right):
        row(b, 0, y, hw, a, pt=pt)
        row(b, hw + 6, y, hw, c, pt=pt)
        y += 7.5
    row(b, 0, y, W, "Перебування на спеціальному військовому обліку", pt=pt)
    assert y + 2 <= H, y
    # --- further pages of the card
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    y = ctitle(b, 0, W, "III. ПРОФЕСІЙНА ОСВІТА НА ВИРОБНИЦТВІ (ЗА РАХУНОК ПІДПРИЄМСТВА-РОБОТОДАВЦЯ)", 9)
    y += 1
    cols = [20, 36, 28, 30, 30, 46]
    y = b.table(0, y, cols, [12], [["Дата", "Назва структурного підрозділу", "Період навчання",
                                    "Вид навчання", "Форма навчання",
                                    "Назва документа, що посвідчує професійну освіту, ким виданий"]], pt=7)
    y = b.table(0, y, cols, [6] * 4)
    y += 3
    y = ctitle(b, y, W, "IV. ПРИЗНАЧЕННЯ І ПЕРЕВЕДЕННЯ", 9)
    y += 1
    cols = [20, 42, 40, 18, 20, 25, 25]
    y = b.table(0, y, cols, [12], [["Дата", "Назва структурного підрозділу (код)", "Професія, посада",
                                    "Код за КП", "Розряд (оклад)", "Підстава, наказ №",
                                    "Підпис працівника"]], pt=7)
    y = b.table(0, y, cols, [6] * 12)
    y += 3
    y = ctitle(b, y, W, "V. ВІДПУСТКИ", 9)
    y += 1
    cols = [50, 40, 30, 30, 40]
    y = b.table(0, y, cols, [9], [["Вид відпустки", "За який період", "Дата початку відпустки",
                                   "Дата закінчення відпустки", "Підстава, наказ №"]], pt=7)
    y = b.table(0, y, cols, [6] * 10)
    y += 3
    y = ctitle(b, y, W, "VI. ДОДАТКОВІ ВІДОМОСТІ", 9)
    y += 6
    b.hline(0, y, W)
    y += 7
    b.hline(0, y, W)
    y += 9
    row(b, 0, y, W, "Дата і причина звільнення (підстава)", pt=pt)
    y += 11
    sign(b, 0, y, "Працівник кадрової служби", [(45, "(посада)"), (28, "(підпис)"), (W - 127, "(ПІБ)")],
         pt=pt)
    y += 11
    x = sign(b, 0, y, "Підпис працівника", [(35, "(підпис)")], pt=pt,
             label_w=fit_w("Працівник кадрової служби", pt) + 1)
    date_line(b, x + 10, y, pt=pt)
    assert y + 4 <= H, y
    return r

# --- 19. Табель обліку робочого часу П-5 ---------------------------------------------

P5_CODES = [("Р", "01", "години роботи за колдоговором"), ("РС", "02", "неповний робочий день (тиждень)"),
            ("ВЧ", "03", "вечірні години роботи"), ("РН", "04", "нічні години роботи"),
            ("НУ", "05", "надурочні години роботи"), ("РВ", "06", "години роботи у вихідні та святкові дні"),
            ("ВД", "07", "відрядження"), ("В", "08", "основна щорічна відпустка"),
            ("Д", "09", "щорічна додаткова відпустка"),
            ("Ч", "10", "додаткова відпустка (ст. 20, 21, 30 Закону № 796-XII)"),
            ("ТВ", "11", "творча відпустка"), ("Н", "12", "додаткова відпустка у зв'язку з навчанням"),
            ("НБ", "13", "відпустка без збереження заробітної плати у зв'язку з навчанням"),
            ("ДБ", "14", "додаткова відпустка без збереження заробітної плати в обов'язковому порядку")]


def p5():
    r = fr3.Report()
    p = r.page(landscape=True)
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 8.5
    heading(b, 0, 0, W, ["Типова форма № П-5", "Затверджена наказом Держкомстату України",
                         "від 05.12.2008 № 489"], pt=6)
    y = 6
    edrpou(b, 0, y, pt=8, label="Код ЄДРПОУ")
    y += 8
    b.field(0, y, 130, "(найменування підприємства (установи, організації))", pt=CAP)
    y += 8
    b.field(0, y, 130, "(найменування структурного підрозділу)", pt=CAP)
    bx = W - 72
    b.box(bx, 11, 24, 10, "Дата заповнення", pt=7)
    b.box(bx + 24, 11, 48, 5, "Звітний період", pt=7)
    b.box(bx + 24, 16, 24, 5, "з", pt=7)
    b.box(bx + 48, 16, 24, 5, "по", pt=7)
    b.table(bx, 21, [24, 24, 24], [6])
    y = 34
    x = titled_no(b, y, W, "ТАБЕЛЬ", pt=12, num_w=22)
    y += 1
    y = ctitle(b, y, W, "обліку використання робочого часу", 10)
    y += 2
    # columns: the worker, 32 day cells (1-15, Х, 16-31), time worked, absences
    who = [6, 11, 7, 34]
    dw = 4.0
    days = [str(d) for d in range(1, 16)] + ["Х"] + [str(d) for d in range(16, 32)]
    worked = [8, 8, 8, 8, 8, 9]
    absent = [7] * 6
    h1, h2, h3 = 6, 4.5, 13
    hh = h1 + h2 + h3
    x = 0
    for w, t in zip(who, ["№ з/п", "Табельний номер", "Стать", "Прізвище, ініціали, посада"]):
        if w < 12:
            b.text(x, y, w, hh, t, pt=6.5, frame=15, align="c", rotation=90)
        else:
            b.box(x, y, w, hh, t, pt=7)
        x += w
    dx = x
    b.box(dx, y, dw * len(days), h1, "Відмітки про явки та неявки за числами місяця (годин)", pt=7)
    for i, d in enumerate(days):
        b.box(dx + i * dw, y + h1, dw, h2 + h3, d, pt=6)
    x = dx + dw * len(days)
    wx = x
    b.box(wx, y, sum(worked), h1, "Відпрацьовано за місяць", pt=7)
    b.text(wx, y + h1, worked[0], h2 + h3, "днів", pt=6.5, frame=15, align="c", rotation=90)
    b.box(wx + worked[0], y + h1, sum(worked[1:]), h2, "годин", pt=6.5)
    x = wx + worked[0]
    for w, t in zip(worked[1:], ["усього", "надурочно", "нічних", "вечірніх", "вихідних, святкових"]):
        b.text(x, y + h1 + h2, w, h3, t, pt=6, frame=15, align="c", rotation=90)
        x += w
    ax = x
    b.box(ax, y, sum(absent), h1, "Неявки з причин", pt=7)
    for i in range(3):
        b.box(ax + 14 * i, y + h1, 7, h2 + h3, "код", pt=6)
        b.text(ax + 14 * i + 7, y + h1, 7, h2 + h3, "годин", pt=6, frame=15, align="c", rotation=90)
    x = ax + sum(absent)
    assert x <= W + 1e-6, x
    y += hh
    # column numbers
    nums = ["1", "2", "3", "4"]
    x = 0
    for w, t in zip(who, nums):
        b.box(x, y, w, 3.5, t, pt=6)
        x += w
    b.box(dx, y, dw * len(days), 3.5, "5", pt=6)
    x = wx
    for i, w in enumerate(worked + absent):
        b.box(x, y, w, 3.5, str(6 + i), pt=6)
        x += w
    y += 3.5
    # two lines per worker: the code and the hours of each day
    rh = 4.5
    foot = 33
    n = int((H - foot - y) // (2 * rh))
    for _ in range(n):
        x = 0
        for w in who:
            b.box(x, y, w, 2 * rh)
            x += w
        for line in range(2):
            for i in range(len(days)):
                b.box(dx + i * dw, y + line * rh, dw, rh)
        x = wx
        for w in worked + absent:
            b.box(x, y, w, 2 * rh)
            x += w
        y += 2 * rh
    # legend
    y += 2
    b.text(0, y, 28, fit_h(6.5, bold=True), "Умовні позначення:", pt=6.5, bold=True)
    # letter code, digit code, meaning; five to a column
    cols = [(28, 62), (90, 80), (170, W - 170)]
    lh = fit_h(6.5)
    places = [(i // 5, i % 5) for i in range(len(P5_CODES))]
    for (c, d, t), (col, line) in zip(P5_CODES, places):
        cx, cw = cols[col]
        b.text(cx, y + lh * line, cw, lh, "%s  %s — %s" % (c, d, t), pt=6.5, wrap=False)
    y += lh * 5 + 5.5
    cw = (W - 10) / 3
    for i, t in enumerate(("Відповідальна особа", "Керівник структурного підрозділу",
                           "Працівник кадрової служби")):
        cx = i * (cw + 5)
        lbl(b, cx, y, t, pt)
        b.field(cx, y + 7, 28, "(підпис)", pt=CAP)
        b.field(cx + 31, y + 7, cw - 31, "(ПІБ)", pt=CAP)
        x = lbl(b, cx, y + 13.5, "Дата", pt)
        date_line(b, x + 0.5, y + 13.5, pt=pt, month_w=22)
    assert y + 13.5 <= H, y
    return r

# --- 20. Товарно-транспортна накладна 1-ТН ----------------------------------------


def two_fields(b, x, y, w, cap1, cap2, split=0.55):
    """Two writing lines side by side with their captions."""
    w1 = (w - 3) * split
    b.field(x, y, w1, cap1, pt=CAP)
    b.field(x + w1 + 3, y, w - w1 - 3, cap2, pt=CAP)


def ttn1():
    r = fr3.Report()
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 8.5
    heading(b, 0, 0, W, ["Додаток 7", "до Правил перевезень вантажів автомобільним транспортом в Україні",
                         "(у редакції наказу Міністерства розвитку громад",
                         "та територій України від 14.11.2024 № 1332)", "Типова форма № 1-ТН"], pt=6)
    y = 22
    y = ctitle(b, y, W, "ТОВАРНО-ТРАНСПОРТНА НАКЛАДНА", 13)
    y += 6
    x = lbl(b, 58, y, "№", 11, True)
    b.hline(x + 0.5, y, 20)
    date_line(b, x + 24, y, pt=10)
    y += 9
    row(b, 0, y, W, "Місце складання", "(населений пункт, адреса)", pt=pt)
    for what in ("Автомобіль", "Причіп / напівпричіп"):
        y += 9
        row(b, 0, y, W, what, "(марка, модель, тип, реєстраційний номер)", pt=pt)
        y += 8
        x = 0
        for t, u, w in (("довжина", "м", 10), ("ширина", "м", 10), ("висота", "м", 10),
                        ("загальна вага, у тому числі з вантажем", "т", 13)):
            x = lbl(b, x, y, t, pt)
            b.hline(x + 0.5, y, w)
            x = lbl(b, x + w + 0.5, y, u + ",", pt) + 0.5
        x = lbl(b, x, y, "маса брутто", pt)
        b.hline(x + 0.5, y, W - x - 5)
        lbl(b, W - 4.5, y, "т", pt)
    y += 9
    row(b, 0, y, W, "Вид перевезень", pt=pt)
    y += 9
    x = lbl(b, 0, y, "Автомобільний перевізник", pt)
    b.field(x + 0.5, y, 92 - x, "(найменування / ПІБ)", pt=CAP)
    x = lbl(b, 94, y, "Водій", pt)
    b.field(x + 0.5, y, W - x - 0.5, "(ПІБ, номер посвідчення водія)", pt=CAP)
    cap = "(повне найменування, місцезнаходження / ПІБ, місце проживання)"
    for who, c in (("Замовник", "(найменування / ПІБ)"), ("Вантажовідправник", cap), ("Вантажоодержувач", cap)):
        y += 9
        row(b, 0, y, W, who, c, pt=pt)
    y += 9
    x = lbl(b, 0, y, "Пункт навантаження", pt)
    b.field(x + 0.5, y, 93 - x, "(місцезнаходження)", pt=CAP)
    x = lbl(b, 96, y, "Пункт розвантаження", pt)
    b.field(x + 0.5, y, W - x - 0.5, "(місцезнаходження)", pt=CAP)
    y += 9
    x = lbl(b, 0, y, "Переадресування вантажу", pt)
    two_fields(b, x + 0.5, y, W - x - 0.5, "(найменування, місцезнаходження / ПІБ нового вантажоодержувача)",
               "(ПІБ, посада та підпис відповідальної особи)", split=0.58)
    y += 9
    x = lbl(b, 0, y, "Відпуск за довіреністю вантажоодержувача: серія", pt)
    b.hline(x + 0.5, y, 12)
    x = lbl(b, x + 13, y, "№", pt)
    b.hline(x + 0.5, y, 20)
    x = lbl(b, x + 21, y, "від", pt)
    x = date_line(b, x + 0.5, y, pt=pt, month_w=20)
    lbl(b, x, y, ",", pt)
    y += 7
    row(b, 0, y, W, "виданою", pt=pt)
    y += 9
    x = lbl(b, 0, y, "Вантаж наданий для перевезення у стані, що", pt)
    b.field(x + 0.5, y, 38, "(відповідає / не відповідає)", pt=CAP)
    x = lbl(b, x + 39, y, "правилам перевезень відповідних вантажів,", pt)
    y += 7
    row(b, 0, y, 80, "номер пломби", pt=pt)
    y += 9
    x = lbl(b, 0, y, "кількість місць", pt)
    b.field(x + 0.5, y, 48, "(словами)", pt=CAP)
    x = lbl(b, x + 49, y, ", масою брутто", pt)
    b.field(x + 0.5, y, 48, "(словами)", pt=CAP)
    x = lbl(b, x + 49, y, "т, отримав", pt)
    y += 8
    row(b, 0, y, W, "водій / експедитор", "(ПІБ, посада, підпис)", pt=pt)
    y += 9
    x = lbl(b, 0, y, "Бухгалтер (відповідальна особа вантажовідправника)", pt)
    b.field(x + 0.5, y, W - x - 0.5, "(ПІБ, підпис)", pt=CAP)
    y += 9
    row(b, 0, y, W, "Відпуск дозволив", "(ПІБ, посада, підпис)", pt=pt)
    y += 9
    x = lbl(b, 0, y, "Усього відпущено на загальну суму", pt)
    b.field(x + 0.5, y, W - x - 0.5, "(словами, з урахуванням ПДВ)", pt=CAP)
    y += 8
    b.hline(0, y, 120)
    x = lbl(b, 122, y, "у т.ч. ПДВ", pt)
    b.hline(x + 0.5, y, W - x - 7)
    lbl(b, W - 6, y, "грн", pt)
    y += 9
    row(b, 0, y, W, "Супровідні документи на вантаж", pt=pt)
    y += 9
    row(b, 0, y, W, "Транспортні послуги, які надаються автомобільним перевізником:", pt=pt)
    y += 7
    b.hline(0, y, W)
    assert y + 1 <= H, y
    # --- back
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    y = ctitle(b, 0, W, "ВІДОМОСТІ ПРО ВАНТАЖ", 11)
    y += 2
    cols = [9, 47, 14, 16, 20, 22, 18, 22, 22]
    y = b.table(0, y, cols, [16, 4], [["№ з/п", "Найменування вантажу (номер контейнера), у разі перевезення "
                                       "небезпечних вантажів: клас небезпечних речовин",
                                       "Одиниця виміру", "Кількість місць", "Ціна без ПДВ за одиницю, грн",
                                       "Загальна сума з ПДВ, грн", "Вид пакування", "Документи з вантажем",
                                       "Маса брутто, т"], numbered(cols)], pt=7)
    rh = 6.5
    n = int((H - 95 - y) // rh)
    y = b.table(0, y, cols, [rh] * n)
    b.box(0, y, sum(cols[:3]), rh, "Усього:", pt=8.5, bold=True, align="r")
    x = sum(cols[:3])
    for w in cols[3:]:
        b.box(x, y, w, rh)
        x += w
    y += rh + 11
    hw = (W - 10) / 2
    for x0, who, whose in ((0, "Здав", "(відповідальна особа вантажовідправника)"),
                           (hw + 10, "Прийняв", "(відповідальна особа вантажоодержувача)")):
        x = lbl(b, x0, y, who, pt, True)
        b.hline(x + 0.5, y, x0 + hw - x - 0.5)
        b.text(x0, y, hw, fit_h(CAP), whose, pt=CAP, align="c", valign="t")
        b.field(x0, y + 9, hw, "(ПІБ, посада, підпис)", pt=CAP)
    y += 18
    y = ctitle(b, y, W, "ВАНТАЖНО-РОЗВАНТАЖУВАЛЬНІ ОПЕРАЦІЇ", 11)
    y += 2
    cols = [34, 26, 25, 25, 25, 55]
    x = 0
    b.box(0, y, cols[0], 14, "Операція", pt=7.5)
    b.box(cols[0], y, cols[1], 14, "Маса брутто, т", pt=7.5)
    x = cols[0] + cols[1]
    b.box(x, y, 75, 6, "Час (год, хв)", pt=7.5)
    for i, t in enumerate(("прибуття", "вибуття", "простою")):
        b.box(x + 25 * i, y + 6, 25, 8, t, pt=7.5)
    b.box(x + 75, y, cols[5], 14, "Підпис відповідальної особи", pt=7.5)
    y += 14
    y = b.table(0, y, cols, [4], [numbered(cols)], pt=6.5)
    for t in ("Навантаження", "Розвантаження"):
        b.box(0, y, cols[0], 8, t, pt=8.5, align="l")
        x = cols[0]
        for w in cols[1:]:
            b.box(x, y, w, 8)
            x += w
        y += 8
    assert y <= H, y
    return r


FORMS = {
    "m2": (m2, "m2.fr3"),
    "m4": (m4, "m4.fr3"),
    "m12": (m12, "m12.fr3"),
    "oz1": (oz1, "oz1.fr3"),
    "inv3": (inv3, "inv3.fr3"),
    "avans": (avans, "avansovyi_zvit.fr3"),
    "p1": (p1, "p1.fr3"),
    "p2": (p2, "p2.fr3"),
    "p5": (p5, "p5.fr3"),
    "ttn1": (ttn1, "ttn1.fr3"),
}


if __name__ == "__main__":
    fr3.generate(FORMS, sys.argv[1:])
