#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the templates of the settlement documents (платіжна інструкція, рахунок, накладні, акт, авансовий звіт) into data/rep/.

    python3 tools/forms/settlement_forms.py            # all of them
    python3 tools/forms/settlement_forms.py akt avans    # some

Developers' tool; the build does not run it.  Geometry in mm.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fr3  # noqa: E402
from fr3 import fit_h, fit_w  # noqa: E402
from pieces import LABEL_GAP  # noqa: E402
from pieces import (ACCOUNTANT, ADDRESS, BANK, CAP, CASHIER, CODE, HEAD, IBAN, NAME, NUMBER, cells, ctitle,  # noqa: E402
                    date_line, edrpou, filled, heading, lbl, numbered, row, sign)


def party(b, y, W, who, bank_caption, pt=9, own=False):
    """Платник / Отримувач block: name, code, IBAN, payment service provider;
    with own, the chosen organisation's details (a digit a cell of the IBAN)."""
    x = lbl(b, 0, y, who, pt, True)
    b.field(x + 1, y, 132 - x, "(найменування / прізвище, ім'я, по батькові)", pt=6)
    if own:
        filled(b, x + 1, y, 132 - x, NAME, pt=pt)
    x = lbl(b, 136, y, "Код", pt)
    b.box(x + 1, y - 6, W - x - 1, 6, CODE if own else "", pt=pt, hand=True)
    b.text(x + 1, y, W - x - 1, fit_h(6), "(ЄДРПОУ / РНОКПП)", pt=6, align="c", valign="t")
    y += 9
    x = lbl(b, 0, y, "Рахунок (IBAN)", pt)
    cells(b, x + 1, y - 6, 29, h=6, first="UA", fill="[Organisation.iban.%d]" if own else None)
    y += 9
    x = lbl(b, 0, y, bank_caption, pt)
    b.hline(x + 1, y, 132 - x)
    if own:
        filled(b, x + 1, y, 132 - x, BANK, pt=pt)
    return y


def platizhna():
    r = fr3.Report()
    r.approval("Інструкція НБУ № 163 від 29.07.2022, реквізити платіжної інструкції", "", "2022-07-29")
    p = r.two_up_page()
    b = p.copy_half()
    W = b.width
    pt = 9
    y = b.inset + 5.7
    x = lbl(b, 0, y, "ПЛАТІЖНА ІНСТРУКЦІЯ №", 12, True)
    b.hline(x + 1, y, 30)
    filled(b, x + 1, y, 30, NUMBER, pt=12, align="c")
    x = lbl(b, 100, y, "Дата складання", pt)
    b.date_field(x + 1, y, pt=pt, h=fit_h(pt), suffix="р.")
    y += 11
    y = party(b, y, W, "Платник", "Надавач платіжних послуг платника", own=True)
    x = lbl(b, 136, y, "Сума", pt, True)
    b.box(x + 1, y - 7, W - x - 1, 7)
    y += 10
    y = party(b, y, W, "Отримувач", "Надавач платіжних послуг отримувача")
    y += 9
    row(b, 0, y, W, "Сума словами")
    y += 7
    b.hline(0, y, W)
    y += 8
    row(b, 0, y, W, "Призначення платежу")
    y += 7
    b.hline(0, y, W)
    y += 7
    b.hline(0, y, W)
    # signatures and the provider's marks
    y += 4
    by = y
    y += 7
    x = lbl(b, 0, y, "Дата валютування", pt)
    b.date_field(x + 1, y, pt=pt, h=fit_h(pt), suffix="р.")
    y += 10
    x = lbl(b, 0, y, "Підписи платника", pt)
    b.field(x + 2, y, 30, "(підпис)", pt=CAP)
    b.field(x + 36, y, 30, "(підпис)", pt=CAP)
    lbl(b, 10, y + 9, "М.П.", pt)
    bx = 118
    b.rect(bx, by, W - bx, 26)
    yy = by + 6.5
    x = lbl(b, bx + 2, yy, "Надійшла", 8)
    b.date_field(bx + 19, yy, pt=8, h=fit_h(8), suffix="р.", month_w=20)
    yy += 6.5
    x = lbl(b, bx + 2, yy, "Виконано", 8)
    b.date_field(bx + 19, yy, pt=8, h=fit_h(8), suffix="р.", month_w=20)
    yy += 8
    x = lbl(b, bx + 2, yy, "Підпис надавача", 8)
    b.field(x + 1, yy, W - x - 3, "(підпис)", pt=6)
    p.cut_between_copies()
    return r


ITEM_COLS = [10, 88, 17, 17, 27, 31]


def items(b, y, heads, n=12, rh=6.5, cols=ITEM_COLS):
    """Goods/works table: header, numbered column row, n ruled rows, then the
    Разом без ПДВ / ПДВ / Всього з ПДВ boxes under the last column."""
    y = b.table(0, y, cols, [10, 4], [heads, [str(i) for i in range(1, len(cols) + 1)]], pt=8)
    y = b.table(0, y, cols, [rh] * n)
    lx = sum(cols[:-1])
    for t in ("Разом без ПДВ:", "ПДВ:", "Всього з ПДВ:"):
        b.text(lx - 50, y, 50, rh, t, pt=9, bold=True, align="r", gap=LABEL_GAP)
        b.box(lx, y, cols[-1], rh)
        y += rh
    return y


def signature(b, x, y, w, label, pt=9, mp=False, caption="(посада, прізвище, ініціали, підпис)", mp_dy=12):
    x2 = lbl(b, x, y, label, pt, True)
    b.field(x2 + 1, y, x + w - x2 - 1, caption, pt=CAP)
    if mp:
        lbl(b, x + 4, y + mp_dy, "М.П.", pt)


def requisites(b, y, W, label, caption, pt=9, lines=2, own=False):
    """A party's details on writing lines; with own, the chosen organisation's:
    its name on the first line, code and address on the second, IBAN and bank
    on the third."""
    x = lbl(b, 0, y, label, pt, True)
    b.field(x + 1, y, W - x - 1)
    for i in range(1, lines):
        b.field(0, y + 6.5 * i, W, caption if i == lines - 1 else None, pt=CAP)
    if own:
        filled(b, x + 1, y, W - x - 1, NAME, pt=pt)
        filled(b, 0, y + 6.5, 24, CODE, pt=pt)
        filled(b, 26, y + 6.5, W - 26, ADDRESS, pt=pt)
        if lines > 2:
            filled(b, 0, y + 13, 64, IBAN, pt=pt)
            filled(b, 66, y + 13, W - 66, BANK, pt=pt)
    return y + 6.5 * (lines - 1)


def title_no_date(b, y, W, title, pt=13, num_w=25):
    """Centred 'TITLE № ___ від «__» ___ 20__ р.'"""
    tw = fit_w(title + " №", pt, True) + num_w + 3 + fit_w("від", pt) + 65
    x = (W - tw) / 2
    x = lbl(b, x, y, title + " №", pt, True)
    b.hline(x + 1, y, num_w)
    filled(b, x + 1, y, num_w, NUMBER, pt=pt, align="c")
    x = lbl(b, x + num_w + 2, y, "від", pt)
    b.date_field(x + 1, y, pt=pt, h=fit_h(pt), suffix="р.")


def rakhunok():
    r = fr3.Report()
    r.free_form()
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    W = b.width
    pt = 9
    y = 6
    lbl(b, 0, y, "Постачальник:", 10, True)
    for lab, value in (("Назва", NAME), ("Код ЄДРПОУ / РНОКПП", CODE), ("IBAN", IBAN), ("Банк", BANK),
                       ("Адреса", ADDRESS), ("ІПН", None)):
        y += 7
        x = lbl(b, 10, y, lab, pt)
        if lab == "ІПН":
            b.hline(x + 1, y, 90 - x)
            x = lbl(b, 100, y, "Тел.", pt)
            value = "[Organisation.phone]"
        b.hline(x + 1, y, W - x - 1)
        filled(b, x + 1, y, W - x - 1, value, pt=pt)
    y += 11
    y = requisites(b, y, W, "Покупець:", "(назва, код ЄДРПОУ / РНОКПП, адреса, телефон)")
    y += 9
    row(b, 0, y, W, "Договір:", "(номер, дата)")
    y += 17
    title_no_date(b, y, W, "Рахунок на оплату")
    y += 6
    y = items(b, y, ["№", "Товари (роботи, послуги)", "Кількість", "Од.", "Ціна без ПДВ", "Сума без ПДВ"],
              n=14)
    y += 9
    x = lbl(b, 0, y, "Всього найменувань", pt)
    b.hline(x + 1, y, 15)
    x = lbl(b, x + 17, y, ", на суму", pt)
    b.hline(x + 1, y, W - x - 10)
    lbl(b, W - 9, y, "грн", pt)
    y += 7
    b.field(0, y, W, "(прописом)", pt=CAP)
    y += 11
    x = lbl(b, 0, y, "Рахунок дійсний до сплати до", pt)
    b.date_field(x + 1, y, pt=pt, h=fit_h(pt), suffix="р.")
    y += 16
    x = lbl(b, 0, y, "Виписав(ла):", pt, True)
    b.field(x + 2, y, 55, "(посада)", pt=CAP)
    b.field(x + 62, y, 60, "(прізвище, ініціали)", pt=CAP)
    b.field(x + 127, y, W - x - 127, "(підпис)", pt=CAP)
    assert y + 4 <= b.height, y
    return r


def nakladna(title, roles, receiver):
    r = fr3.Report()
    r.free_form()
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    W = b.width
    pt = 9
    y = 10
    title_no_date(b, y, W, title, pt=14)
    y += 12
    row(b, 0, y, W, "Місце складання:", "(населений пункт, адреса)")
    y += 12
    cap = "(назва, код ЄДРПОУ / РНОКПП, адреса, IBAN, банк, ІПН)"
    # the organisation itself: the supplier on a видаткова, the receiver on a прибуткова
    y = requisites(b, y, W, "Постачальник:", cap, lines=3, own=receiver != "Одержувач:")
    y += 12
    y = requisites(b, y, W, receiver, cap, lines=3, own=receiver == "Одержувач:")
    y += 12
    row(b, 0, y, W, "Договір / Замовлення:", "(номер, дата)")
    y += 10
    y = items(b, y, ["№", "Найменування товару", "Од. вим.", "Кількість", "Ціна без ПДВ", "Сума без ПДВ"],
              n=13)
    y += 9
    x = lbl(b, 0, y, "Всього на суму", pt)
    b.field(x + 1, y, W - x - 1, "(прописом)", pt=CAP)
    y += 10
    b.hline(0, y, 130)
    x = lbl(b, 132, y, "грн, у т.ч. ПДВ", pt)
    b.hline(x + 1, y, W - x - 10)
    lbl(b, W - 9, y, "грн", pt)
    y += 16
    hw = (W - 10) / 2
    signature(b, 0, y, hw, roles[0], mp=True, mp_dy=26)
    signature(b, hw + 10, y, hw, roles[1], mp=True, mp_dy=26)
    y += 10
    x = lbl(b, hw + 10, y, "За довіреністю №", pt)
    b.hline(x + 1, y, 25)
    y += 7
    x = lbl(b, hw + 10, y, "від", pt)
    b.date_field(x + 0.5, y, pt=pt, h=fit_h(pt), suffix="р.")
    assert y + 9 <= b.height, y
    return r


def vydatkova():
    return nakladna("Видаткова накладна", ("Від постачальника:", "Отримав(ла):"), "Одержувач (Покупець):")


def prybutkova():
    return nakladna("Прибуткова накладна", ("Здав:", "Прийняв:"), "Одержувач:")


def akt():
    r = fr3.Report()
    r.free_form()
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    W = b.width
    pt = 9
    hw = (W - 20) / 2
    for x0, who in ((0, "Виконавець"), (hw + 20, "Замовник")):
        y = 6
        lbl(b, x0, y, "ЗАТВЕРДЖУЮ", 10, True)
        y += 6
        lbl(b, x0, y, who + ":", pt)
        y += 7
        b.field(x0, y, hw, "(посада, найменування)", pt=CAP)
        y += 10
        b.field(x0, y, hw * 0.4, "(підпис)", pt=CAP)
        b.field(x0 + hw * 0.45, y, hw * 0.55, "(ініціали, прізвище)", pt=CAP)
        y += 10
        b.date_field(x0, y, pt=pt, h=fit_h(pt), suffix="р.")
        lbl(b, x0 + hw - 12, y, "М.П.", pt)
    y += 14
    x = lbl(b, 72, y, "АКТ №", 14, True)
    b.hline(x + 1, y, 25)
    y += 2
    b.text(0, y, W, fit_h(12, bold=True), "здачі-приймання робіт (надання послуг)", pt=12, bold=True, align="c")
    y += 14
    x = lbl(b, 0, y, "м.", pt)
    b.hline(x + 1, y, 50)
    x = lbl(b, W - 62, y, "", pt)
    b.date_field(W - 62, y, pt=pt, h=fit_h(pt), suffix="р.")
    y += 10
    x = lbl(b, 0, y, "Ми, що нижче підписалися, представник Замовника", pt)
    b.hline(x + 1, y, W - x - 1)
    y += 7
    b.field(0, y, W, "(найменування, посада, прізвище, ініціали)", pt=CAP)
    y += 8
    x = lbl(b, 0, y, "та представник Виконавця", pt)
    b.hline(x + 1, y, W - x - 1)
    y += 7
    b.field(0, y, W - 2, "(найменування, посада, прізвище, ініціали)", pt=CAP)
    lbl(b, W - 2.5, y, ",", pt)
    y += 8
    x = lbl(b, 0, y, "склали цей акт про те, що згідно з договором №", pt)
    b.hline(x + 1, y, 22)
    x = lbl(b, x + 24, y, "від", pt)
    b.date_field(x + 1, y, pt=pt, h=fit_h(pt), suffix="р.")
    y += 6.5
    lbl(b, 0, y, "виконано такі роботи (надано послуги):", pt)
    y += 3
    y = items(b, y, ["№", "Найменування робіт, послуг", "Од. вим.", "Кількість", "Ціна без ПДВ",
                     "Сума без ПДВ"], n=10)
    y += 9
    x = lbl(b, 0, y, "Загальна вартість", pt)
    b.hline(x + 1, y, W - x - 10)
    lbl(b, W - 9, y, "грн", pt)
    y += 7
    b.field(0, y, 130, "(прописом)", pt=CAP)
    x = lbl(b, 132, y, "у т.ч. ПДВ", pt)
    b.hline(x + 1, y, W - x - 10)
    lbl(b, W - 9, y, "грн", pt)
    y += 10
    lbl(b, 0, y, "Сторони претензій одна до одної не мають.", pt)
    y += 14
    signature(b, 0, y, hw, "Від Виконавця:", mp=True)
    signature(b, hw + 20, y, hw, "Від Замовника:", mp=True)
    assert y + 12 <= b.height, y
    return r


# --- 16. Авансовий звіт -------------------------------------------------------------


def avans():
    r = fr3.Report()
    r.approval("Наказ Мінфіну № 841 від 28.09.2015", "у редакції наказу Мінфіну № 239 від 09.05.2023", "2023-05-09")
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    heading(b, 0, 0, W, ["ЗАТВЕРДЖЕНО", "Наказ Міністерства фінансів України", "28 вересня 2015 року № 841",
                         "(у редакції наказу Міністерства фінансів України", "від 09 травня 2023 року № 239)"],
            pt=6.5)
    y = 24
    b.field(0, y, 120, "(найменування підприємства, установи, організації)", pt=CAP)
    filled(b, 0, y, 120, NAME, pt=pt, align="c")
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
             pt=pt, label_w=lw, name=ACCOUNTANT)
    date_line(b, x + 3, y, pt=8, month_w=18)
    y += 11
    x = lbl(b, 0, y, "Звіт затверджено в сумі", pt)
    b.field(x + 1, y, W - x - 10, "(словами)", pt=CAP)
    lbl(b, W - 9, y, "грн", pt)
    y += 10
    x = sign(b, 0, y, "Керівник", [(30, "(підпис)"), (45, "(ініціали, прізвище)")], pt=pt, label_w=lw,
             name=HEAD)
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
    x = sign(b, 0, y, "Касир (бухгалтер)", [(30, "(підпис)"), (45, "(ініціали, прізвище)")], pt=pt, label_w=lw,
             name=CASHIER)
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
    b.box(0, y, lx, rh, "Разом", pt=9, bold=True, align="r", gap=LABEL_GAP)
    b.box(lx, y, cols[4], rh)
    b.box(lx + cols[4], y, cols[5], rh)
    y += rh + 14
    sign(b, 0, y, "Підзвітна особа", [(35, "(підпис)"), (55, "(ініціали, прізвище)")], pt=pt)
    assert y + 4 <= H, y
    return r


FORMS = {
    "platizhna": (platizhna, "platizhna_instruktsiia.fr3"),
    "rakhunok": (rakhunok, "rakhunok.fr3"),
    "vydatkova": (vydatkova, "vydatkova_nakladna.fr3"),
    "prybutkova": (prybutkova, "prybutkova_nakladna.fr3"),
    "akt": (akt, "akt_robit.fr3"),
    "avans": (avans, "avansovyi_zvit.fr3"),
}


if __name__ == "__main__":
    fr3.generate(FORMS, sys.argv[1:])
