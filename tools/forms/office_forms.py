#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the templates of the general office documents (довіреність, акт
звірки взаєморозрахунків, службова і доповідна записки, штатний розпис) into
data/rep/.

    python3 tools/forms/office_forms.py              # all of them
    python3 tools/forms/office_forms.py dovirenist   # some

Developers' tool; the build does not run it.  Geometry in mm.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fr3  # noqa: E402
from fr3 import fit_h, fit_w  # noqa: E402
from pieces import (ACCOUNTANT, ADDRESS, CAP, CODE, HEAD, HEAD_POSITION, NAME, NUMBER, ctitle, date_line,  # noqa: E402
                    filled, heading, lbl, numbered, row, sign, titled_no)

# An organisational document keeps the national standard's margins: 30 mm at
# the left for the binding, 10 at the right, 20 above and below.
DOCUMENT_MARGINS = (30, 20, 10, 20)


def ruled(b, y, W, n, step=8):
    """n full-width lines to write on, step apart; returns the y of the last."""
    for i in range(n):
        b.hline(0, y + i * step, W, hand=True)
    return y + (n - 1) * step


def wide_field(b, x, y, W, value=None, caption=None, pt=9):
    b.field(x, y, W - x, caption, pt=CAP, hand=True)
    if value:
        filled(b, x, y, W - x, value, pt=pt)


# --- Довіреність ---------------------------------------------------------------------


def dovirenist():
    r = fr3.Report()
    r.free_form()
    p = r.page(margins=DOCUMENT_MARGINS)
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 10
    y = 10
    titled_no(b, y, W, "ДОВІРЕНІСТЬ", pt=13, num_w=24)
    y += 13
    x = lbl(b, 0, y, "м.", pt)
    b.field(x + 0.5, y, 50, "(місце складання)", pt=CAP, hand=True)
    b.field(W - 95, y, 95, "(дата вчинення: число, місяць, рік — словами)", pt=CAP, hand=True)
    y += 13
    x = lbl(b, 0, y, "Довіритель", pt, bold=True)
    wide_field(b, x + 1, y, W, NAME, "(повне найменування юридичної особи)", pt=pt)
    y += 9
    x = lbl(b, 0, y, "ідентифікаційний код ЄДРПОУ", pt)
    b.box(x + 1, y - 6, 34, 6, CODE, pt=pt, hand=True)
    y += 9
    x = lbl(b, 0, y, "місцезнаходження", pt)
    wide_field(b, x + 0.5, y, W, ADDRESS, pt=pt)
    y += 9
    x = lbl(b, 0, y, "в особі", pt)
    wide_field(b, x + 0.5, y, W, caption="(посада, прізвище, ім'я, по батькові керівника)", pt=pt)
    y += 9
    x = lbl(b, 0, y, "що діє на підставі", pt)
    b.field(x + 0.5, y, W - x - 0.5, "(статуту, положення, довіреності — назва, дата, номер)", pt=CAP, hand=True)
    y += 9
    lbl(b, 0, y, "цією довіреністю уповноважує", pt)
    y += 9
    x = lbl(b, 0, y, "Представника", pt, bold=True)
    wide_field(b, x + 1, y, W, caption="(прізвище, ім'я, по батькові)", pt=pt)
    y += 9
    x = lbl(b, 0, y, "паспорт (ID-картка)", pt)
    wide_field(b, x + 0.5, y, W, caption="(серія і номер або номер картки, ким і коли виданий)", pt=pt)
    y += 9
    x = lbl(b, 0, y, "РНОКПП", pt)
    b.field(x + 0.5, y, 60, "(або відмітка в паспорті про відмову від нього)", pt=CAP, hand=True)
    x = lbl(b, x + 65, y, "місце проживання", pt)
    b.field(x + 0.5, y, W - x - 0.5, None, hand=True)
    y += 11
    lbl(b, 0, y, "представляти Довірителя і вчиняти від його імені такі дії:", pt)
    y += 8
    y = ruled(b, y, W, 6)
    y += 10
    lbl(b, 0, y, "Довіреність видано без права передоручення / з правом передоручення (непотрібне закреслити).",
        pt)
    y += 8
    x = lbl(b, 0, y, "Довіреність дійсна до", pt)
    date_line(b, x + 0.5, y, pt=pt, month_w=28, suffix="року")
    y += 12
    x = lbl(b, 0, y, "Підпис Представника", pt)
    b.field(x + 1, y, 40, "(зразок підпису)", pt=CAP, hand=True)
    lbl(b, x + 43, y, "засвідчую.", pt)
    y += 12
    sign(b, 0, y, "", [(60, "(посада керівника)"), (30, "(підпис)"), (W - 96, "(власне ім'я, ПРІЗВИЩЕ)")], pt=pt,
         name=HEAD)
    filled(b, 0, y, 60, HEAD_POSITION, pt=pt, align="c")
    y += 9
    lbl(b, 0, y, "М.П. (за наявності)", 8)
    y += 14
    lbl(b, 0, y, "Реєстрація довіреності", pt, bold=True)
    y += 8
    x = lbl(b, 0, y, "Зареєстровано в журналі обліку довіреностей за №", pt)
    b.hline(x + 0.5, y, 20)
    x = lbl(b, x + 21, y, "від", pt)
    date_line(b, x + 0.5, y, pt=pt, month_w=20)
    y += 11
    sign(b, 0, y, "Відповідальна особа", [(30, "(підпис)"), (W - 80, "(власне ім'я, ПРІЗВИЩЕ)")], pt=pt)
    assert y + fit_h(CAP) <= H, y
    return r


# --- Акт звірки взаєморозрахунків --------------------------------------------


def akt_zvirky():
    r = fr3.Report()
    r.free_form()
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    y = 6
    titled_no(b, y, W, "АКТ ЗВІРКИ ВЗАЄМНИХ РОЗРАХУНКІВ", pt=12, num_w=22)
    y += 7
    x0 = (W - 60) / 2
    x = lbl(b, x0, y, "станом на", pt)
    date_line(b, x + 0.5, y, pt=pt, month_w=24)
    y += 10
    x = lbl(b, 0, y, "між", pt)
    wide_field(b, x + 0.5, y, W, NAME, "(найменування, код ЄДРПОУ (РНОКПП) першої сторони)", pt=pt)
    y += 9
    x = lbl(b, 0, y, "та", pt)
    wide_field(b, x + 0.5, y, W, caption="(найменування, код ЄДРПОУ (РНОКПП) другої сторони)", pt=pt)
    y += 9
    x = lbl(b, 0, y, "за договором №", pt)
    b.hline(x + 0.5, y, 30, hand=True)
    x = lbl(b, x + 32, y, "від", pt)
    date_line(b, x + 0.5, y, pt=pt, month_w=24)
    y += 8
    x = lbl(b, 0, y, "за період з", pt)
    x = date_line(b, x + 0.5, y, pt=pt, month_w=24)
    x = lbl(b, x + 2, y, "по", pt)
    date_line(b, x + 0.5, y, pt=pt, month_w=24)
    y += 6
    text = ("Ми, що нижче підписалися, представники сторін, склали цей акт про те, що провели звірку взаємних "
            "розрахунків за даними бухгалтерського обліку кожної сторони, і встановили таке:")
    h = fit_h(pt, 2)
    b.text(0, y, W, h, text, pt=pt, align="j")
    y += h + 2
    half = W / 2
    cols = [17, 40, 19, 19]
    for side, who in enumerate(("За даними першої сторони", "За даними другої сторони")):
        x = side * half
        b.box(x, y, half, 6, who, pt=8, bold=True)
        b.field(x + 2, y + 14.5, half - 4, "(найменування сторони)", pt=CAP)
        b.table(x, y + 19, cols, [9], [["Дата", "Документ (назва, номер)", "Дебет, грн", "Кредит, грн"]], pt=7.5)
    b.rect(0, y + 6, W, 13)
    y += 28
    rows = 16
    y0 = y
    b.box(0, y, 57, 6, "Сальдо на початок періоду", pt=7.5, align="l")
    b.box(half, y, 57, 6, "Сальдо на початок періоду", pt=7.5, align="l")
    for x in (57, 76, half + 57, half + 76):
        b.box(x, y, 19, 6, hand=True)
    y += 6
    for side in range(2):
        b.table(side * half, y, cols, [6] * rows, hand=True)
    y += 6 * rows
    for label in ("Обороти за період", "Сальдо на кінець періоду"):
        for side in range(2):
            x = side * half
            b.box(x, y, 57, 6, label, pt=7.5, align="l", bold=True)
            b.box(x + 57, y, 19, 6, hand=True)
            b.box(x + 76, y, 19, 6, hand=True)
        y += 6
    assert y0 < y
    y += 9
    x = lbl(b, 0, y, "За даними першої сторони заборгованість станом на", pt)
    x = date_line(b, x + 0.5, y, pt=pt, month_w=22)
    x = lbl(b, x + 2, y, "на користь", pt)
    b.hline(x + 0.5, y, W - x - 0.5, hand=True)
    y += 8
    x = lbl(b, 0, y, "становить", pt)
    b.field(x + 0.5, y, W - x - 0.5, "(сума цифрами і словами)", pt=CAP, hand=True)
    y += 9
    x = lbl(b, 0, y, "Розбіжності:", pt)
    b.hline(x + 0.5, y, W - x - 0.5, hand=True)
    y += 10
    for side, who in enumerate(("Від першої сторони", "Від другої сторони")):
        x = side * half
        lbl(b, x, y, who, pt, bold=True)
        for i, label in enumerate(("Керівник", "Головний бухгалтер")):
            ly = y + 9 + i * 10
            lx = lbl(b, x, ly, label, pt)
            b.field(lx + 1, ly, 22, "(підпис)", pt=CAP)
            b.field(lx + 25, ly, half - lx + x - 28, "(ПІБ)", pt=CAP)
            if side == 0:
                filled(b, lx + 25, ly, half - lx + x - 28, HEAD if i == 0 else ACCOUNTANT, pt=pt, align="c")
        lbl(b, x, y + 28, "М.П. (за наявності)", 8)
    assert y + 28 <= H, y
    return r


# --- Службова і доповідна записки --------------------------------------------------


def zapyska(title):
    def make():
        r = fr3.Report()
        r.free_form()
        p = r.page(margins=DOCUMENT_MARGINS)
        b = p.master(p.full(), start_new_page=True)
        H, W = b.height, b.width
        pt = 10
        # the author's organisation and unit at the left, the addressee at the right
        y = 6
        b.field(0, y, 80, "(найменування установи)", pt=CAP)
        filled(b, 0, y, 80, NAME, pt=pt)
        b.field(W - 80, y, 80, "(посада адресата)", pt=CAP, hand=True)
        y += 9
        b.field(0, y, 80, "(назва структурного підрозділу)", pt=CAP, hand=True)
        b.field(W - 80, y, 80, "(власне ім'я, ПРІЗВИЩЕ адресата)", pt=CAP, hand=True)
        y += 16
        lbl(b, 0, y, title, 12, bold=True)
        y += 9
        x = date_line(b, 0, y, pt=pt, month_w=26)
        x = lbl(b, x + 6, y, "№", pt)
        b.hline(x + 0.5, y, 24)
        filled(b, x + 0.5, y, 24, NUMBER, pt=pt, align="c")
        y += 11
        b.field(0, y, 90, "(заголовок до тексту: про що)", pt=CAP, hand=True)
        y += 12
        last = H - 32
        n = int((last - y) // 8) + 1
        y = ruled(b, y, W, n)
        y += 16
        sign(b, 0, y, "", [(70, "(посада)"), (30, "(підпис)"), (W - 106, "(власне ім'я, ПРІЗВИЩЕ)")], pt=pt)
        assert y + fit_h(CAP) <= H, y
        return r
    return make


# --- Штатний розпис -------------------------------------------------------------------


def shtatnyi_rozpys():
    r = fr3.Report()
    r.approval("Наказ Мінфіну № 57 від 28.01.2002", "у редакції наказу Мінфіну № 1220 від 26.11.2012", "2012-11-26")
    p = r.page(landscape=True)
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    heading(b, 0, 0, W, ["ЗАТВЕРДЖЕНО", "Наказ Міністерства фінансів України 28.01.2002 № 57",
                         "(у редакції наказу Міністерства фінансів України від 26.11.2012 № 1220)"], pt=6.5)
    y = 5
    lbl(b, 0, y, "ЗАТВЕРДЖУЮ", pt, bold=True)
    y += 7
    x = lbl(b, 0, y, "штат у кількості", pt)
    b.hline(x + 0.5, y, 20, hand=True)
    lbl(b, x + 21, y, "штатних одиниць з місячним фондом заробітної плати", pt)
    y += 7
    x = lbl(b, 0, y, "за посадовими окладами", pt)
    b.hline(x + 0.5, y, 40, hand=True)
    lbl(b, x + 41, y, "гривень", pt)
    y += 8
    b.field(0, y, 110, "(посада)", pt=CAP)
    filled(b, 0, y, 110, HEAD_POSITION, pt=pt, align="c")
    y += 8
    b.field(0, y, 45, "(підпис керівника)", pt=CAP)
    b.field(50, y, 60, "(ініціали і прізвище)", pt=CAP)
    filled(b, 50, y, 60, HEAD, pt=pt, align="c")
    y += 8
    b.field(0, y, 45, "(число, місяць, рік)", pt=CAP)
    lbl(b, 80, y, "М.П.", pt)
    y += 2
    ty = 24
    tw = fit_w("ШТАТНИЙ РОЗПИС на", 13, True)
    tx = (W - tw - 22) / 2 + 40
    x = lbl(b, tx, ty, "ШТАТНИЙ РОЗПИС на", 13, True)
    b.hline(x + 1, ty, 16)
    lbl(b, x + 17, ty, "рік", 13, True)
    b.field(tx - 20, ty + 10, tw + 60, "(назва установи)", pt=CAP)
    filled(b, tx - 20, ty + 10, tw + 60, NAME, pt=pt, align="c")
    y += 4
    cols = [12, 95, 22, 25, 25, 25, 30, 43]
    assert abs(sum(cols) - W) < 1e-6, sum(cols)
    head = ["№ з/п", "Назва структурного підрозділу та посад", "Кількість штатних посад",
            "Посадовий оклад (грн)", "Надбавки (грн)", "Доплати (грн)", "Фонд заробітної плати на місяць (грн)",
            "Фонд заробітної плати на ____ рік (грн)"]
    y = b.table(0, y, cols, [14], [head], pt=7.5)
    y = b.table(0, y, cols, [4], [numbered(cols)], pt=6.5)
    foot = 30
    n = int((H - foot - y) // 6.5)
    y = b.table(0, y, cols, [6.5] * (n + 1), hand=True)
    y += 9
    LW = fit_w("начальник планово-фінансового підрозділу", pt) + 2
    sign(b, 0, y, "Керівник", [(40, "(підпис)"), (60, "(ініціали і прізвище)")], pt=pt, name=HEAD,
         label_w=LW)
    y += 10
    h = fit_h(pt, 2)
    b.text(0, y - h, LW, h,
           "Керівник бухгалтерської служби /\nначальник планово-фінансового підрозділу", pt=pt, valign="b")
    sign(b, 0, y, "", [(40, "(підпис)"), (60, "(ініціали і прізвище)")], pt=pt, name=ACCOUNTANT,
         label_w=LW)
    assert y + fit_h(CAP) <= H, y
    return r


# --- Графік відпусток --------------------------------------------------------------------


def hrafik_vidpustok():
    r = fr3.Report()
    r.free_form()
    p = r.page(landscape=True)
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    b.field(0, 8, 120, "(найменування підприємства (установи, організації))", pt=CAP)
    filled(b, 0, 8, 120, NAME, pt=pt, align="c")
    # approved by the employer, agreed with the workers' representatives
    ax = W - 95
    lbl(b, ax, 5, "ЗАТВЕРДЖУЮ", pt, bold=True)
    b.field(ax, 13, 95, "(посада керівника)", pt=CAP)
    filled(b, ax, 13, 95, HEAD_POSITION, pt=pt, align="c")
    b.field(ax, 21, 30, "(підпис)", pt=CAP)
    b.field(ax + 33, 21, 62, "(ініціали, прізвище)", pt=CAP)
    filled(b, ax + 33, 21, 62, HEAD, pt=pt, align="c")
    date_line(b, ax, 29, pt=pt, month_w=24)
    lbl(b, 0, 18, "ПОГОДЖЕНО", pt, bold=True)
    b.field(0, 26, 120, "(виборний орган первинної профспілкової організації (профспілковий представник) або "
                        "інший уповноважений трудовим колективом орган)", pt=CAP, lines=2)
    x = lbl(b, 0, 37, "протокол від", pt)
    x = date_line(b, x + 0.5, 37, pt=pt, month_w=22)
    x = lbl(b, x + 2, 37, "№", pt)
    b.hline(x + 0.5, 37, 15)
    ty = 47
    tw = fit_w("ГРАФІК ВІДПУСТОК на 20", 13, True) + 12 + fit_w("рік", 13, True)
    x = lbl(b, (W - tw) / 2, ty, "ГРАФІК ВІДПУСТОК на 20", 13, True)
    b.hline(x + 0.5, ty, 10)
    lbl(b, x + 11, ty, "рік", 13, True)
    y = ty + 3
    widths = [9, 34, 34, 44, 17, 29, 19, 20, 20, 22, 29]
    assert abs(sum(widths) - W) < 1e-6, sum(widths)
    xs = [sum(widths[:i]) for i in range(len(widths) + 1)]
    hg, hh = 7, 15
    whole = ["№ з/п", "Структурний підрозділ", "Посада (професія)", "Прізвище, ім'я, по батькові",
             "Табельний номер", "Вид відпустки", "Кількість календарних днів"]
    for c, t in enumerate(whole):
        b.box(xs[c], y, widths[c], hg + hh, t, pt=7)
    b.box(xs[7], y, widths[7] + widths[8], hg, "Дата початку відпустки", pt=7)
    b.box(xs[7], y + hg, widths[7], hh, "запланована", pt=7)
    b.box(xs[8], y + hg, widths[8], hh, "фактична", pt=7)
    b.box(xs[9], y, widths[9], hg + hh, "Перенесення (підстава, нова дата)", pt=7)
    b.box(xs[10], y, widths[10], hg + hh, "З графіком ознайомлений (підпис працівника)", pt=7)
    y += hg + hh
    for c in range(len(widths)):
        b.box(xs[c], y, widths[c], 4, str(c + 1), pt=6.5)
    y += 4
    foot = 14
    n = int((H - foot - y) // 7)
    y = b.table(0, y, widths, [7] * n, hand=True)
    y += 10
    sign(b, 0, y, "Працівник кадрової служби", [(50, "(посада)"), (30, "(підпис)"), (60, "(ініціали, прізвище)")],
         pt=pt)
    assert y + fit_h(CAP) <= H, y
    return r


# --- Акт про відсутність працівника на робочому місці --------------------------------------


def akt_vidsutnosti():
    r = fr3.Report()
    r.free_form()
    p = r.page(margins=DOCUMENT_MARGINS)
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 10
    y = 6
    b.field(0, y, W, "(найменування підприємства (установи, організації))", pt=CAP)
    filled(b, 0, y, W, NAME, pt=pt, align="c")
    y += 16
    titled_no(b, y, W, "АКТ", pt=13, num_w=20)
    y += 1
    y = ctitle(b, y, W, "про відсутність працівника на робочому місці", 11)
    y += 9
    x = lbl(b, 0, y, "м.", pt)
    b.field(x + 0.5, y, 50, "(місце складання)", pt=CAP, hand=True)
    date_line(b, W - 62, y, pt=pt, month_w=26)
    y += 12
    lbl(b, 0, y, "Ми, що нижче підписалися:", pt)
    for i in range(3):
        y += 9
        b.field(0, y, W, "(посада, прізвище, ім'я, по батькові)", pt=CAP, hand=True)
    y += 10
    x = lbl(b, 0, y, "склали цей акт про те, що", pt)
    x = date_line(b, x + 0.5, y, pt=pt, month_w=18)
    x = lbl(b, x + 2, y, "з", pt)
    b.hline(x + 0.5, y, 8)
    x = lbl(b, x + 9, y, "год", pt)
    b.hline(x + 0.5, y, 8)
    x = lbl(b, x + 9, y, "хв до", pt)
    b.hline(x + 0.5, y, 8)
    x = lbl(b, x + 9, y, "год", pt)
    b.hline(x + 0.5, y, 8)
    lbl(b, x + 9, y, "хв", pt)
    y += 10
    x = lbl(b, 0, y, "працівник", pt)
    b.field(x + 0.5, y, W - x - 0.5, "(посада, структурний підрозділ, прізвище, ім'я, по батькові)", pt=CAP,
            hand=True)
    y += 10
    x = lbl(b, 0, y, "був відсутній на робочому місці", pt)
    b.field(x + 0.5, y, W - x - 0.5, "(де саме: приміщення, дільниця, адреса)", pt=CAP, hand=True)
    y += 11
    x = lbl(b, 0, y, "Причини відсутності", pt)
    b.field(x + 0.5, y, W - x - 0.5, "(відомі — які саме, з яких джерел; невідомі)", pt=CAP, hand=True)
    y += 9
    b.hline(0, y, W, hand=True)
    y += 9
    b.hline(0, y, W, hand=True)
    y += 12
    lbl(b, 0, y, "Підписи осіб, які склали акт:", pt)
    for i in range(3):
        y += 11
        sign(b, 0, y, "", [(60, "(посада)"), (30, "(підпис)"), (W - 96, "(власне ім'я, ПРІЗВИЩЕ)")], pt=pt)
    y += 14
    x = lbl(b, 0, y, "З актом ознайомлений(а)", pt)
    b.field(x + 1, y, 40, "(підпис працівника)", pt=CAP, hand=True)
    date_line(b, W - 62, y, pt=pt, month_w=26)
    y += 13
    x = lbl(b, 0, y, "Від ознайомлення з актом (від підпису) працівник відмовився", pt)
    date_line(b, W - 62, y, pt=pt, month_w=26)
    y += 11
    sign(b, 0, y, "Підписи", [(32, "(підпис)"), (32, "(підпис)"), (32, "(підпис)")], pt=pt)
    assert y + fit_h(CAP) <= H, y
    return r


FORMS = {
    "dovirenist": (dovirenist, "dovirenist.fr3"),
    "akt_zvirky": (akt_zvirky, "akt_zvirky.fr3"),
    "sluzhbova": (zapyska("СЛУЖБОВА ЗАПИСКА"), "sluzhbova_zapyska.fr3"),
    "dopovidna": (zapyska("ДОПОВІДНА ЗАПИСКА"), "dopovidna_zapyska.fr3"),
    "shtatnyi": (shtatnyi_rozpys, "shtatnyi_rozpys.fr3"),
    "hrafik_vidpustok": (hrafik_vidpustok, "hrafik_vidpustok.fr3"),
    "akt_vidsutnosti": (akt_vidsutnosti, "akt_vidsutnosti_pratsivnyka.fr3"),
}


if __name__ == "__main__":
    fr3.generate(FORMS, sys.argv[1:])
