#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the templates of the stock, fixed assets and transport forms (М-2, М-4, М-12, ОЗ-1, інв-3, 1-ТН) into data/rep/.

    python3 tools/forms/stock_forms.py            # all of them
    python3 tools/forms/stock_forms.py m2 inv3    # some

Developers' tool; the build does not run it.  Geometry in mm.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fr3  # noqa: E402
from fr3 import fit_h, fit_w  # noqa: E402
from pieces import LABEL_GAP  # noqa: E402
from pieces import (ACCOUNTANT, ADDRESS, BANK, CAP, HEAD, IBAN, NAME, NUMBER, STOREKEEPER, cells, ctitle,  # noqa: E402
                    date_line, edrpou, filled, heading, lbl, numbered, row, sign, status, titled_no, two_fields)


# --- 11. Довіреність М-2 --------------------------------------------------------


def m2():
    r = fr3.Report()
    r.approval("Наказ Мінфіну № 99 від 16.05.1996", "", "1996-05-16", status="рекомендована")
    p = r.two_up_page()
    b = p.copy_half()
    H, W = b.height, b.width
    Y0 = b.inset
    pt = 8.5
    KW = 56  # корінець, left of the cut line
    MX = 62  # the main part
    MW = W - MX
    # --- корінець
    b.text(0, Y0, KW, fit_h(6), "Типова форма № М-2", pt=6, align="r")
    y = Y0 + 15.5
    x = lbl(b, 0, y, "Корінець довіреності №", pt, True)
    b.hline(x + 0.5, y, KW - x - 0.5)
    filled(b, x + 0.5, y, KW - x - 0.5, NUMBER, pt=pt, align="c")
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
    b.vcut_line(59, Y0, H - 2 * Y0)
    # --- the main part
    y = heading(b, MX, Y0, MW, ["Типова форма № М-2", "Затверджена наказом Міністерства фінансів України",
                               "від 16 травня 1996 р. № 99"], pt=6)
    status(b, MX + MW, y + 0.5, "рекомендована", pt=6.5)
    y = Y0 + 15.5
    edrpou(b, MX, y, pt=8)
    y += 10
    # the organisation that sends for the goods receives and pays for them
    row(b, MX, y, MW, "Підприємство-одержувач і його адреса", pt=pt, value=NAME)
    y += 6.5
    b.hline(MX, y, MW)
    filled(b, MX, y, MW, ADDRESS, pt=pt)
    y += 7.5
    row(b, MX, y, MW, "Платник і його адреса", pt=pt, value=NAME)
    y += 6.5
    b.hline(MX, y, MW)
    filled(b, MX, y, MW, ADDRESS, pt=pt)
    y += 7.5
    x = lbl(b, MX, y, "Рахунок №", pt)
    b.hline(x + 0.5, y, 45)
    filled(b, x + 0.5, y, 45, IBAN, pt=7)
    x = lbl(b, x + 47, y, "в", pt)
    b.field(x + 0.5, y, MX + MW - x - 0.5, "(найменування банку)", pt=CAP)
    filled(b, x + 0.5, y, MX + MW - x - 0.5, BANK, pt=7)
    y += 11.5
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
    date_line(b, x + 0.5, y, pt=pt, month_w=18, day_w=5)
    y += 7
    row(b, MX, y, MW, "виданий", "(ким виданий документ)", pt=pt)
    y += 8
    x = lbl(b, MX, y, "На отримання від", pt)
    b.field(x + 0.5, y, MX + MW - x - 0.5, "(найменування постачальника)", pt=CAP)
    y += 8
    x = lbl(b, MX, y, "цінностей за", pt)
    b.field(x + 0.5, y, MX + MW - x - 0.5, "(найменування, номер і дата документа)", pt=CAP)
    p.cut_between_copies()
    # --- back: the list of values, a block behind each front block.  Turned
    # over the long edge, the back's right lies behind the front's left: all
    # of it keeps within the width behind the main part, so cutting the
    # корінець off takes nothing of the list with it.
    p = r.two_up_page()
    b = p.copy_half()
    BW = W - MX - 1
    y = b.inset
    y = ctitle(b, y, BW, "Перелік цінностей, які належить отримати", 11)
    y += 2
    cols = [11, 60, 22, BW - 93]
    y = b.table(0, y, cols, [10, 4], [["№ з/п", "Найменування цінностей", "Одиниця виміру",
                                       "Кількість (прописом)"], numbered(cols)], pt=8)
    y = b.table(0, y, cols, [6.2] * 10, hand=True)
    y += 9
    x = lbl(b, 0, y, "Підпис", pt)
    b.field(x + 1, y, 70, "(зразок підпису особи, яка одержала довіреність)", pt=CAP)
    lbl(b, x + 73, y, "засвідчую", pt)
    y += 12
    x = sign(b, 0, y, "Керівник підприємства", [(28, "(підпис)"), (36, "(ініціали, прізвище)")], pt=pt, name=HEAD)
    lbl(b, x + 3, y, "М.П.", pt)
    y += 11
    sign(b, 0, y, "Головний бухгалтер", [(28, "(підпис)"), (36, "(ініціали, прізвище)")], pt=pt,
         label_w=fit_w("Керівник підприємства", pt) + 1, name=ACCOUNTANT)
    p.cut_between_copies()
    return r


# --- 12. Прибутковий ордер М-4 --------------------------------------------------


def m4():
    r = fr3.Report()
    r.approval("Наказ Мінстату № 193 від 21.06.1996", "", "1996-06-21")
    p = r.two_up_page()
    b = p.copy_half()
    H, W = b.height, b.width
    Y0 = b.inset
    pt = 9
    heading(b, 0, Y0, W, ["Типова форма № М-4", "Затверджена наказом Мінстату України",
                         "від 21 червня 1996 р. № 193"], pt=6)
    y = Y0 + 16.5
    x = lbl(b, 0, y, "Підприємство", pt)
    b.hline(x + 1, y, 100 - x)
    filled(b, x + 1, y, 100 - x, NAME, pt=pt)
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
    y = b.table(0, y, cols, [6], hand=True)
    y += 2.5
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
    n = int((H - Y0 - 13 - y) // 6)
    y = b.table(0, y, cols, [6] * n, hand=True)
    y += 8
    sign(b, 0, y, "Прийняв", [(26, "(підпис)"), (38, "(ініціали, прізвище)")], pt=pt, name=STOREKEEPER)
    sign(b, 100, y, "Здав", [(26, "(підпис)"), (W - 100 - 29 - fit_w("Здав", pt) - 1, "(ініціали, прізвище)")],
         pt=pt)
    p.cut_between_copies()
    return r


# --- 13. Картка складського обліку М-12 -----------------------------------------


def m12():
    r = fr3.Report()
    r.approval("Наказ Мінстату № 193 від 21.06.1996", "", "1996-06-21")
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    heading(b, 0, 0, W, ["Типова форма № М-12", "Затверджена наказом Мінстату України",
                         "від 21 червня 1996 р. № 193"], pt=6.5)
    y = 18
    x = lbl(b, 0, y, "Підприємство", pt)
    b.hline(x + 1, y, 110 - x)
    filled(b, x + 1, y, 110 - x, NAME, pt=pt)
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
    r.approval("Наказ Мінстату № 352 від 29.12.1995", "", "1995-12-29", status="скасована")
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    y = heading(b, 0, 0, W, ["Типова форма № ОЗ-1", "Затверджена наказом Мінстату України",
                             "від 29 грудня 1995 р. № 352"], pt=6.5)
    status(b, W, y + 0.5, "скасована", pt=7)
    y = 8
    b.field(0, y, 100, "(найменування підприємства)", pt=CAP)
    filled(b, 0, y, 100, NAME, pt=pt, align="c")
    y += 10
    edrpou(b, 0, y, pt=8)
    y += 8
    x = lbl(b, 0, y, "Код за ДКУД", 8)
    b.box(x + 2, y - 6, 32, 6)
    # ЗАТВЕРДЖУЮ on the right
    x0 = 118
    yy = 26
    lbl(b, x0, yy, "ЗАТВЕРДЖУЮ", 10, True)
    yy += 7
    x = lbl(b, x0, yy, "Керівник", pt)
    b.field(x + 1, yy, W - x - 1, "(посада)", pt=CAP)
    filled(b, x + 1, yy, W - x - 1, "[Organisation.head_position]", pt=pt, align="c")
    yy += 9
    b.field(x0, yy, 24, "(підпис)", pt=CAP)
    b.field(x0 + 27, yy, W - x0 - 27, "(ініціали, прізвище)", pt=CAP)
    filled(b, x0 + 27, yy, W - x0 - 27, HEAD, pt=pt, align="c")
    yy += 9
    date_line(b, x0, yy, pt=pt)
    # the act's number and date go in their boxes beside its title
    y = yy + 6
    tw = fit_w("АКТ", 13, True)
    cols = [30, 30]
    x = (W - tw - 4 - sum(cols)) / 2
    b.table(x + tw + 4, y, cols, [8, 6], [["Номер документа", "Дата складання"]], pt=7, hand=True)
    y += 14
    lbl(b, x, y, "АКТ", 13, True)
    y += 1.5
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
    r.approval("Положення про інвентаризацію, наказ Мінфіну № 879 від 02.09.2014", "", "2014-09-02")
    p = r.page(landscape=True)
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    heading(b, 0, 0, W, ["Типова форма № інв-3"], pt=6.5)
    y = 8
    b.field(0, y, 120, "(найменування підприємства)", pt=CAP)
    filled(b, 0, y, 120, NAME, pt=pt, align="c")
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
    y = inv3_table(b, y, H - 26)
    inv3_totals(b, y + 7, W)
    # --- the further sheet: more rows, the page totals and the closing part
    p = r.page(landscape=True)
    b = p.master(p.full(), start_new_page=True)
    y = inv3_table(b, 0, H - 110)
    y = inv3_totals(b, y + 7, W)
    inv3_closing(b, y + 2, W, H)
    return r


INV3_COLS = [10, 20, 77, 24, 18, 20, 22, 32, 22, 32]


def inv3_table(b, y, bottom):
    """The list's head, its column numbers and rows to bottom; returns the y below."""
    cols = INV3_COLS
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
    rh = 6
    n = int((bottom - y) // rh)
    return b.table(0, y, cols, [rh] * n, hand=True)


def inv3_totals(b, y, W):
    """«Разом по сторінці» with its three lines in words; returns the y of the last."""
    lbl(b, 0, y, "Разом по сторінці:", 9, True)
    lx = fit_w("Разом по сторінці:", 9, True) + 3
    for i, t in enumerate(("а) кількість порядкових номерів", "б) загальна кількість одиниць, фактично",
                           "в) на суму, фактично")):
        x = lbl(b, lx, y, t, 8)
        b.field(x + 1, y, W - x - 1, "(прописом)", pt=CAP, hand=True)
        if i < 2:
            y += 7
    return y


def inv3_closing(b, y, W, H):
    """The commission's signatures and the statement of the materially
    responsible persons after the count."""
    pt = 8.5
    y += 8
    x = lbl(b, 0, y, "Номери останніх прибуткових і видаткових документів:", pt)
    b.hline(x + 1, y, W - x - 1, hand=True)
    y += 6.5
    b.hline(0, y, W, hand=True)
    y += 9
    lw = fit_w("Голова комісії", pt) + 4
    cols = [(60, "(посада)"), (35, "(підпис)"), (60, "(ініціали, прізвище)")]
    sign(b, 0, y, "Голова комісії", cols, pt=pt, label_w=lw)
    y += 8
    lbl(b, 0, y, "Члени комісії:", pt)
    for i in range(3):
        sign(b, 0, y, "", cols, pt=pt, label_w=lw)
        y += 7.5 if i < 2 else 0
    # the statement, right of the commission's block
    y += 5
    t = ("Усі цінності, пойменовані в цьому інвентаризаційному описі з № ____ по № ____, перевірені комісією "
         "в натурі в моїй (нашій) присутності та внесені в опис, у зв'язку з чим претензій до "
         "інвентаризаційної комісії не маю (не маємо). Цінності, перелічені в описі, знаходяться на моєму "
         "(нашому) відповідальному зберіганні.")
    b.text(0, y, W, fit_h(8, 2), t, pt=8, valign="t")
    y += fit_h(8, 2) + 6.5
    lbl(b, 0, y, "Матеріально відповідальна(і) особа(и):", pt)
    lw2 = fit_w("Матеріально відповідальна(і) особа(и):", pt) + 2
    mcols = [(35, "(посада)"), (25, "(підпис)"), (40, "(ініціали, прізвище)")]
    x = sign(b, 0, y, "", mcols, pt=pt, label_w=lw2)
    date_line(b, x + 6, y, pt=pt, month_w=20)
    y += 7.5
    sign(b, 0, y, "", mcols, pt=pt, label_w=lw2)
    y += 8
    x = lbl(b, 0, y, "Вказані в цьому описі дані та підрахунки перевірив", pt)
    x = sign(b, x + 1, y, "", [(50, "(посада)"), (25, "(підпис)"), (40, "(ініціали, прізвище)")], pt=pt,
             label_w=0)
    date_line(b, x + 6, y, pt=pt, month_w=20)
    assert y + 3.5 <= H, y


# --- 20. Товарно-транспортна накладна 1-ТН ----------------------------------------
def ttn1():
    r = fr3.Report()
    r.approval("Правила перевезень вантажів автомобільним транспортом, наказ Мінтрансу № 363 від 14.10.1997, дод. 7", "у редакції наказу Мінрозвитку № 1332 від 14.11.2024", "2024-11-14")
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
    date_line(b, x + 0.5, y, pt=pt, month_w=20, suffix="р.,")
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
    b.box(0, y, sum(cols[:3]), rh, "Усього:", pt=8.5, bold=True, align="r", gap=LABEL_GAP)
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
    "ttn1": (ttn1, "ttn1.fr3"),
}


if __name__ == "__main__":
    fr3.generate(FORMS, sys.argv[1:])
