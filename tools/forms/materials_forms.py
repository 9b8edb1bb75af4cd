#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the templates of the forms that take materials in, issue and move
them and write them off (М-3, М-7, М-8, М-11, the write-off act) and the
товарний чек into data/rep/.

    python3 tools/forms/materials_forms.py          # all of them
    python3 tools/forms/materials_forms.py m11      # some

Developers' tool; the build does not run it.  Geometry in mm.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fr3  # noqa: E402
from fr3 import fit_h, fit_w  # noqa: E402
from pieces import (  # noqa: E402
    ACCOUNTANT, ADDRESS, CAP, CODE, NAME, NUMBER, STOREKEEPER, approve_block, commission, ctitle, date_line,
    edrpou, filled, heading, lbl, numbered, row, sign, titled_no, two_level_head)

ORDER_193 = ["Затверджена наказом Мінстату України", "від 21 червня 1996 р. № 193"]
APPROVAL_193 = ("Наказ Мінстату № 193 від 21.06.1996", "", "1996-06-21")


def order_193_page(code, landscape=False):
    """A one-page form of order 193: its approval, one band over the whole
    page and the form's number heading it. Returns the report and the band."""
    r = fr3.Report()
    r.approval(*APPROVAL_193)
    p = r.page(landscape=True) if landscape else r.page()
    b = p.master(p.full(), start_new_page=True)
    heading(b, 0, 0, b.width, ["Типова форма № " + code] + ORDER_193, pt=6.5)
    return r, b


def org_line(b, y, W, pt=9, split=106):
    """Підприємство ___ with the organisation's name, its code box on the right."""
    x = lbl(b, 0, y, "Підприємство", pt)
    b.hline(x + 1, y, split - 6 - x)
    filled(b, x + 1, y, split - 6 - x, NAME, pt=pt)
    edrpou(b, split, y, pt=8, w=W - split - 2 - fit_w("Ідентифікаційний код ЄДРПОУ", 8))


# --- Накладна-вимога на відпуск (внутрішнє переміщення) матеріалів М-11 ---------


def m11():
    r = fr3.Report()
    r.approval(*APPROVAL_193)
    p = r.two_up_page()
    b = p.copy_half()
    H, W = b.height, b.width
    Y0 = b.inset
    pt = 9
    heading(b, 0, Y0, W, ["Типова форма № М-11"] + ORDER_193, pt=6)
    y = Y0 + 16.5
    org_line(b, y, W, pt)
    y += 9
    titled_no(b, y, W, "НАКЛАДНА-ВИМОГА", pt=12, num_w=25)
    y += 1
    y = ctitle(b, y, W, "на відпуск (внутрішнє переміщення) матеріалів", 10)
    y += 1.5
    # the document's details: who sends, who takes, and the account charged
    cols = [20, 18, 31, 31, 26, 26, 38]
    top = ["Дата", "Код виду операції", "Відправник", "Одержувач", "Кореспондуючий рахунок", None,
           "Облікова одиниця випуску продукції (робіт, послуг)"]
    sub = ["", "", "структурний підрозділ, вид діяльності", "структурний підрозділ, вид діяльності",
           "рахунок, субрахунок", "код аналітичного обліку", ""]
    y = two_level_head(b, 0, y, cols, top, sub, 4.5, 7)
    y = b.table(0, y, cols, [6.5], hand=True)
    y += 7
    row(b, 0, y, W, "Через кого", "(посада, прізвище, ініціали)", pt=pt)
    y += 8.5
    x = sign(b, 0, y, "Затребував", [(24, "(підпис)"), (38, "(ініціали, прізвище)")], pt=pt)
    sign(b, x + 8, y, "Дозволив", [(24, "(підпис)"), (W - x - 8 - fit_w("Дозволив", pt) - 1 - 27,
                                                      "(ініціали, прізвище)")], pt=pt)
    y += 6
    cols = [40, 22, 10, 19, 17, 16, 15, 18, 16, 17]
    top = ["Матеріальні цінності", None, "Одиниця виміру", None, "Кількість", None, "Ціна, грн коп.",
           "Сума без ПДВ, грн коп.", "Інвентарний номер", "Порядковий номер запису за складською картотекою"]
    sub = ["найменування, сорт, розмір, марка", "номенклатурний номер", "код", "найменування", "затребувано",
           "відпущено", "", "", "", ""]
    y = two_level_head(b, 0, y, cols, top, sub, 4.5, 11)
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    rh = 6
    n = int((H - Y0 - 8 - fit_h(CAP) - y) // rh)
    y = b.table(0, y, cols, [rh] * n, hand=True)
    y += 8
    x = sign(b, 0, y, "Відпустив", [(24, "(підпис)"), (38, "(ініціали, прізвище)")], pt=pt, name=STOREKEEPER)
    sign(b, x + 8, y, "Одержав", [(24, "(підпис)"), (W - x - 8 - fit_w("Одержав", pt) - 1 - 27,
                                                     "(ініціали, прізвище)")], pt=pt)
    p.cut_between_copies()
    return r


# --- Товарний чек ----------------------------------------------------------------


def tovarnyi_chek():
    """A seller's free-form receipt for goods sold: the details a primary
    document must carry (its name, date, the seller, what was sold, in what
    units and how much, who answers for it and signs)."""
    r = fr3.Report()
    r.free_form()
    p = r.two_up_page()
    b = p.copy_half()
    H, W = b.height, b.width
    Y0 = b.inset
    pt = 9
    y = Y0 + 5
    x = lbl(b, 0, y, "Продавець", pt, True)
    b.hline(x + 1, y, W - x - 1)
    filled(b, x + 1, y, W - x - 1, NAME, pt=pt)
    y += 7
    x = lbl(b, 0, y, "Код за ЄДРПОУ (РНОКПП)", pt)
    b.hline(x + 1, y, 40)
    filled(b, x + 1, y, 40, CODE, pt=pt)
    x = lbl(b, x + 44, y, "Адреса", pt)
    b.hline(x + 1, y, W - x - 1)
    filled(b, x + 1, y, W - x - 1, ADDRESS, pt=pt)
    y += 11
    tw = fit_w("ТОВАРНИЙ ЧЕК №", 12, True) + 23 + fit_w("від", pt) + 52
    x = lbl(b, (W - tw) / 2, y, "ТОВАРНИЙ ЧЕК №", 12, True)
    b.hline(x + 1, y, 22)
    filled(b, x + 1, y, 22, NUMBER, pt=12, align="c")
    x = lbl(b, x + 24, y, "від", pt)
    date_line(b, x + 0.5, y, pt=pt)
    y += 4
    cols = [10, 94, 18, 20, 22, 26]
    y = b.table(0, y, cols, [8], [["№ з/п", "Найменування товару", "Одиниця виміру", "Кількість", "Ціна, грн",
                                   "Сума, грн"]], pt=7.5)
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    rh = 6
    n = int((H - Y0 - 28 - y) // rh)
    y = b.table(0, y, cols, [rh] * n, hand=True)
    lx = sum(cols[:-1])
    b.text(lx - 40, y, 40, rh, "Разом:", pt=pt, bold=True, align="r")
    b.box(lx, y, cols[-1], rh, hand=True)
    y += rh + 7
    x = lbl(b, 0, y, "Всього на суму", pt)
    b.field(x + 1, y, W - x - 12, "(сума словами)", pt=CAP, hand=True)
    lbl(b, W - 10, y, "грн", pt)
    y += 10
    x = lbl(b, 0, y, "Продав(ла)", pt, True)
    b.field(x + 1, y, 52, "(посада, прізвище, ініціали)", pt=CAP)
    b.field(x + 56, y, 28, "(підпис)", pt=CAP)
    lbl(b, x + 90, y, "М.П. (за наявності)", 8)
    p.cut_between_copies()
    return r


# --- Акт списання товарно-матеріальних цінностей ---------------------------------


def akt_spysannia_tmc():
    """The act a commission draws up to write goods and materials off: a free
    form carrying the details every primary document must have."""
    r = fr3.Report()
    r.free_form()
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    b.field(0, 8, 100, "(найменування підприємства)", pt=CAP)
    filled(b, 0, 8, 100, NAME, pt=pt, align="c")
    edrpou(b, 0, 20, pt=8)
    y = approve_block(b, 118, 5, W, pt)
    y += 12
    titled_no(b, y, W, "АКТ", pt=13, num_w=22)
    y += 1
    y = ctitle(b, y, W, "списання товарно-матеріальних цінностей", 11)
    y += 6
    x = lbl(b, 0, y, "м.", pt)
    b.hline(x + 1, y, 50, hand=True)
    date_line(b, W - 58, y, pt=pt)
    y += 10
    x = lbl(b, 0, y, "Комісія, призначена наказом (розпорядженням) від", pt)
    x = date_line(b, x + 1, y, pt=pt)
    x = lbl(b, x + 1, y, "№", pt)
    b.hline(x + 1, y, W - x - 1, hand=True)
    y += 7
    b.text(0, y, W, fit_h(pt, 2), "у складі, зазначеному нижче, оглянула цінності, що обліковуються на відповідальному "
           "зберіганні в", pt=pt, valign="t")
    y += fit_h(pt, 2) + 5
    b.field(0, y, W, "(матеріально відповідальна особа: посада, прізвище, ініціали)", pt=CAP, hand=True)
    y += 7
    b.text(0, y, W, fit_h(pt), "і встановила, що такі цінності підлягають списанню:", pt=pt, valign="t")
    y += fit_h(pt) + 1
    cols = [10, 52, 24, 16, 16, 18, 20, 34]
    y = b.table(0, y, cols, [11], [["№ з/п", "Найменування, сорт, розмір", "Номенклатурний номер", "Одиниця виміру",
                                    "Кількість", "Ціна, грн", "Сума, грн", "Причина списання"]], pt=7.5)
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    rh = 7
    n = int((H - 104 - y) // rh)
    y = b.table(0, y, cols, [rh] * n, hand=True)
    lx = sum(cols[:6])
    b.text(lx - 40, y, 40, rh, "Разом:", pt=pt, bold=True, align="r")
    b.box(lx, y, cols[6], rh, hand=True)
    y += rh + 8
    x = lbl(b, 0, y, "Усього списано на суму", pt)
    b.field(x + 1, y, W - x - 12, "(сума словами)", pt=CAP, hand=True)
    lbl(b, W - 10, y, "грн", pt)
    y += 9
    row(b, 0, y, W, "Висновок комісії:", pt=pt)
    y += 7
    b.hline(0, y, W, hand=True)
    y += 11
    y = commission(b, y, W, pt)
    y += 11
    b.text(0, y - fit_h(pt, 2), 72, fit_h(pt, 2), "Матеріально відповідальна особа", pt=pt, valign="b")
    sign(b, 0, y, "", [(28, "(підпис)"), (50, "(ініціали, прізвище)")], pt=pt, label_w=fit_w("Члени комісії:", pt) + 2
         + 52 + 3)
    y += 10
    x = lbl(b, 0, y, "Відмітка бухгалтерії про списання:", pt)
    b.hline(x + 1, y, W - x - 1, hand=True)
    y += 9
    sign(b, 0, y, "Головний бухгалтер", [(28, "(підпис)"), (50, "(ініціали, прізвище)")], pt=pt, name=ACCOUNTANT)
    assert y + 4 <= H, y
    return r


# --- Акт про приймання матеріалів М-7 ------------------------------------------


def m7():
    r, b = order_193_page("М-7", landscape=True)
    H, W = b.height, b.width
    pt = 9
    y = 16
    x = lbl(b, 0, y, "Підприємство", pt)
    b.hline(x + 1, y, 140 - x)
    filled(b, x + 1, y, 140 - x, NAME, pt=pt)
    y += 9
    edrpou(b, 0, y, pt=8)
    approve_block(b, 200, 17, W, pt)
    y += 10
    titled_no(b, y, W, "АКТ", pt=13, num_w=22)
    y += 1
    y = ctitle(b, y, W, "про приймання матеріалів", 11)
    y += 2
    cols = [26, 24, 30, 60, 30, 36, 36, 35]
    top = ["Дата складання", "Код виду операції", "Склад", "Постачальник", None, "Кореспондуючий рахунок, субрахунок",
           "Код аналітичного обліку", "Номер супровідного документа"]
    sub = ["", "", "", "найменування", "код", "", "", ""]
    y = two_level_head(b, 0, y, cols, top, sub, 4.5, 5, pt=7)
    y = b.table(0, y, cols, [6.5], hand=True)
    y += 8
    x = lbl(b, 0, y, "Приймання почато", pt)
    x = date_line(b, x + 1, y, pt=pt)
    x = lbl(b, x + 1, y, "о", pt)
    b.hline(x + 1, y, 8)
    x = lbl(b, x + 9, y, "год", pt)
    b.hline(x + 1, y, 8)
    x = lbl(b, x + 9, y, "хв, закінчено", pt)
    x = date_line(b, x + 1, y, pt=pt)
    x = lbl(b, x + 1, y, "о", pt)
    b.hline(x + 1, y, 8)
    x = lbl(b, x + 9, y, "год", pt)
    b.hline(x + 1, y, 8)
    lbl(b, x + 9, y, "хв", pt)
    y += 8
    row(b, 0, y, W, "Комісія у складі", "(посади, прізвища, ініціали)", pt=pt)
    y += 8
    x = lbl(b, 0, y, "у присутності представника", pt)
    b.field(x + 1, y, 108, "(постачальника, вантажовідправника, незаінтересованої організації)", pt=CAP)
    x = lbl(b, x + 111, y, "за довіреністю №", pt)
    b.hline(x + 1, y, 18)
    x = lbl(b, x + 20, y, "від", pt)
    date_line(b, x + 1, y, pt=pt)
    y += 8
    row(b, 0, y, W, "провела приймання матеріалів, що надійшли від", "(найменування постачальника, адреса)", pt=pt)
    y += 8
    x = lbl(b, 0, y, "Супровідні документи: рахунок (накладна) №", pt)
    b.hline(x + 1, y, 18)
    x = lbl(b, x + 20, y, "від", pt)
    x = date_line(b, x + 1, y, pt=pt, day_w=6, month_w=16)
    x = lbl(b, x + 2, y, "товарно-транспортна накладна №", pt)
    b.hline(x + 1, y, 18)
    x = lbl(b, x + 20, y, "від", pt)
    date_line(b, x + 1, y, pt=pt, day_w=6, month_w=16)
    y += 8
    x = lbl(b, 0, y, "Документ, що засвідчує якість (сертифікат, паспорт) №", pt)
    b.hline(x + 1, y, 22)
    x = lbl(b, x + 24, y, "від", pt)
    date_line(b, x + 1, y, pt=pt)
    y += 8
    row(b, 0, y, 134, "Стан тари та упаковки", pt=pt)
    row(b, 138, y, W - 138, "Умови зберігання на складі", pt=pt)
    y += 5
    cols = [9, 63, 23, 13, 19, 17, 20, 19, 20, 17, 20, 17, 20]
    assert abs(sum(cols) - W) < 0.01, sum(cols)
    top = ["№ з/п", "Матеріальні цінності", None, "Одиниця виміру", "За документами постачальника", None, None,
           "Фактично надійшло", None, "Нестача", None, "Надлишок", None]
    sub = ["", "найменування, сорт, розмір, марка", "номенклатурний номер", "", "кількість", "ціна, грн",
           "сума, грн", "кількість", "сума, грн", "кількість", "сума, грн", "кількість", "сума, грн"]
    y = two_level_head(b, 0, y, cols, top, sub, 5, 7, pt=7)
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    rh = 6.5
    n = int((H - y) // rh)
    b.table(0, y, cols, [rh] * n, hand=True)
    # --- back: the commission's findings and signatures
    p = r.page(landscape=True)
    b = p.master(p.full(), start_new_page=True)
    y = 0
    cols = [9, 63, 23, 13, 19, 17, 20, 19, 20, 17, 20, 17, 20]
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    rh = 6.5
    y = b.table(0, y, cols, [rh] * 13, hand=True)
    b.text(0, y, sum(cols[:6]), rh, "Разом:", pt=pt, bold=True, align="r")
    x = sum(cols[:6])
    for w in cols[6:]:
        b.box(x, y, w, rh, hand=True)
        x += w
    y += rh + 9
    row(b, 0, y, W, "Висновок комісії:", pt=pt)
    for _ in range(2):
        y += 7
        b.hline(0, y, W, hand=True)
    y += 12
    y = commission(b, y, 190, pt)
    y += 11
    x = lbl(b, 0, y, "Представник", pt)
    b.field(x + 1, y, 70, "(посада, прізвище, ініціали)", pt=CAP)
    x = lbl(b, x + 73, y, "документ, що посвідчує особу: серія", pt)
    b.hline(x + 1, y, 12)
    x = lbl(b, x + 13, y, "№", pt)
    b.hline(x + 1, y, 22)
    b.field(x + 26, y, 30, "(підпис)", pt=CAP)
    y += 11
    sign(b, 0, y, "Матеріали прийняв", [(30, "(підпис)"), (50, "(ініціали, прізвище)")], pt=pt, name=STOREKEEPER)
    assert y + 4 <= H, y
    return r


# --- Лімітно-забірна картка М-8 --------------------------------------------------


def m8():
    """The card a unit draws one material on within a set limit through the
    month: the limit set once, then a line for each drawing."""
    r, b = order_193_page("М-8")
    H, W = b.height, b.width
    pt = 9
    y = 20
    org_line(b, y, W, pt, split=100)
    y += 11
    titled_no(b, y, W, "ЛІМІТНО-ЗАБІРНА КАРТКА", pt=12, num_w=25)
    y += 4
    cols = [20, 18, 34, 34, 26, 26, 32]
    top = ["Дата", "Код виду операції", "Відправник", "Одержувач", "Кореспондуючий рахунок", None,
           "Номер замовлення (об'єкта)"]
    sub = ["", "", "структурний підрозділ", "структурний підрозділ", "рахунок, субрахунок",
           "код аналітичного обліку", ""]
    y = two_level_head(b, 0, y, cols, top, sub, 4.5, 7, pt=7)
    y = b.table(0, y, cols, [6.5], hand=True)
    y += 4
    cols = [58, 24, 14, 22, 20, 24, 28]
    top = ["Матеріальні цінності", None, "Одиниця виміру", None, "Ціна, грн коп.", "Ліміт", "Відпущено понад ліміт"]
    sub = ["найменування, сорт, розмір, марка", "номенклатурний номер", "код", "найменування", "", "", ""]
    y = two_level_head(b, 0, y, cols, top, sub, 4.5, 7, pt=7)
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    y = b.table(0, y, cols, [8], hand=True)
    y += 9
    x = lbl(b, 0, y, "Ліміт встановив", pt)
    b.field(x + 1, y, 60, "(посада)", pt=CAP)
    b.field(x + 64, y, 26, "(підпис)", pt=CAP)
    b.field(x + 93, y, W - x - 93, "(ініціали, прізвище)", pt=CAP)
    y += 5
    cols = [22, 30, 30, 34, 37, 37]
    top = ["Дата", "Кількість", None, "Залишок ліміту", "Підпис", None]
    sub = ["", "затребувано", "відпущено", "", "комірника", "одержувача"]
    y = two_level_head(b, 0, y, cols, top, sub, 5, 6, pt=7)
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    rh = 6.5
    n = int((H - 30 - y) // rh)
    y = b.table(0, y, cols, [rh] * n, hand=True)
    b.text(0, y, cols[0], rh, "Разом:", pt=pt, bold=True, align="r")
    b.box(cols[0], y, cols[1], rh, hand=True)
    b.box(cols[0] + cols[1], y, cols[2], rh, hand=True)
    y += rh + 8
    x = lbl(b, 0, y, "Усього відпущено на суму", pt)
    b.field(x + 1, y, W - x - 12, "(сума словами)", pt=CAP, hand=True)
    lbl(b, W - 10, y, "грн", pt)
    y += 10
    x = sign(b, 0, y, "Відпустив", [(24, "(підпис)"), (38, "(ініціали, прізвище)")], pt=pt, name=STOREKEEPER)
    sign(b, x + 8, y, "Одержав", [(24, "(підпис)"), (W - x - 8 - fit_w("Одержав", pt) - 1 - 27,
                                                     "(ініціали, прізвище)")], pt=pt)
    assert y + 4 <= H, y
    return r


# --- Журнал реєстрації довіреностей М-3 ------------------------------------------


def m3():
    """A page of the journal where the powers of attorney for receiving goods
    are registered as they are issued, and marked off when used."""
    r, b = order_193_page("М-3", landscape=True)
    H, W = b.height, b.width
    pt = 9
    y = 18
    org_line(b, y, W, pt, split=150)
    y += 6
    y = ctitle(b, y, W, "ЖУРНАЛ", 12)
    y = ctitle(b, y, W, "реєстрації довіреностей", 11)
    y += 3
    cols = [22, 22, 22, 52, 30, 45, 42, 42]
    heads = ["Номер довіреності", "Дата видачі", "Строк дії", "Посада і прізвище особи, якій видана довіреність",
             "Розписка в одержанні довіреності", "Постачальник",
             "Номер і дата наряду (документа, що його замінює) або повідомлення",
             "Номер і дата документа, що підтверджує виконання доручення"]
    y = b.table(0, y, cols, [15], [heads], pt=7.5)
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    rh = 7
    n = int((H - y) // rh)
    b.table(0, y, cols, [rh] * n, hand=True)
    return r


FORMS = {
    "m11": (m11, "m11.fr3"),
    "m3": (m3, "m3.fr3"),
    "m8": (m8, "m8.fr3"),
    "m7": (m7, "m7.fr3"),
    "akt_spysannia_tmc": (akt_spysannia_tmc, "akt_spysannia_tmc.fr3"),
    "tovarnyi_chek": (tovarnyi_chek, "tovarnyi_chek.fr3"),
}


if __name__ == "__main__":
    fr3.generate(FORMS, sys.argv[1:])
