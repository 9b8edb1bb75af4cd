#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the templates of the fixed-asset acts and card of the public sector (putting
fixed assets into service, handing them over, moving them inside the
institution, writing them off; the register card of one asset) into data/rep/.

    python3 tools/forms/fixed_asset_forms.py                  # all of them
    python3 tools/forms/fixed_asset_forms.py akt_vvedennia_oz # some

Developers' tool; the build does not run it.  Geometry in mm.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fr3  # noqa: E402
from fr3 import fit_h, fit_w  # noqa: E402
from pieces import (  # noqa: E402
    CAP, NAME, STOREKEEPER, approve_block, commission, ctitle, date_line, edrpou, filled, heading, lbl, numbered,
    row, titled_no)

# as the order's blanks print it
ORDER_818 = ["ЗАТВЕРДЖЕНО", "Наказ Міністерства фінансів України", "13.09.2016 № 818"]
APPROVAL_818 = ("Наказ Мінфіну № 818 від 13.09.2016", "", "2016-09-13")


def act(title, pt=9):
    """A landscape act of the order: its approval, the institution and its
    code, ЗАТВЕРДЖУЮ, «АКТ №» with what the act is about and its date.
    Returns the report, the band and the y of the first line below."""
    r = fr3.Report()
    r.approval(*APPROVAL_818)
    p = r.page(landscape=True)
    b = p.master(p.full(), start_new_page=True)
    W = b.width
    heading(b, 0, 0, W, ORDER_818, pt=6.5)
    y = 14
    b.field(0, y, 140, "(найменування установи)", pt=CAP, hand=True)
    filled(b, 0, y, 140, NAME, pt=pt, align="c")
    y += 12
    edrpou(b, 0, y, pt=8, label="Ідентифікаційний код за ЄДРПОУ")
    approve_block(b, 200, 18, W, pt)
    y = 46
    titled_no(b, y, W, "АКТ", pt=13, num_w=22)
    y += 1
    y = ctitle(b, y, W, title, 11)
    y += 5
    x = lbl(b, 105, y, "від", pt)
    date_line(b, x + 1, y, pt=pt, suffix="року")
    return r, b, y + 9


def appointed_commission(b, y, rest, pt=9):
    """«Комісія, призначена наказом (розпорядженням) від ... № ...» and what follows it on the line."""
    x = lbl(b, 0, y, "Комісія, призначена наказом (розпорядженням) від", pt)
    x = date_line(b, x + 1, y, pt=pt, suffix="року")
    x = lbl(b, x + 1, y, "№", pt)
    b.hline(x + 1, y, 24, hand=True)
    lbl(b, x + 27, y, rest, pt)


def storekeeper(b, y, W, label, name_w=None, pt=9):
    """The person answering for the assets: position, signature and name (the
    storekeeper's from the organisation's details), the name's line to W
    unless name_w is given."""
    x = lbl(b, 0, y, label, pt)
    if name_w is None:
        name_w = W - x - 95
    b.field(x + 1, y, 60, "(посада)", pt=CAP)
    b.field(x + 64, y, 28, "(підпис)", pt=CAP)
    b.field(x + 95, y, name_w, "(ініціали, прізвище)", pt=CAP)
    filled(b, x + 95, y, name_w, STOREKEEPER, pt=pt, align="c")


def handed_over(b, y, W, pt=9):
    """Здав and Прийняв side by side, each with position, signature and name."""
    hw = (W - 10) / 2
    for x0, who in ((0, "Здав"), (hw + 10, "Прийняв")):
        x = lbl(b, x0, y, who, pt, True)
        b.field(x + 1, y, 58, "(посада)", pt=CAP)
        b.field(x + 62, y, 24, "(підпис)", pt=CAP)
        b.field(x + 89, y, x0 + hw - x - 89, "(ініціали, прізвище)", pt=CAP)


def akt_vvedennia_oz():
    r, b, y = act("введення в експлуатацію основних засобів")
    H, W = b.height, b.width
    pt = 9
    appointed_commission(b, y, ",", pt)
    y += 6
    lbl(b, 0, y, "провела огляд об'єкта (об'єктів) основних засобів і встановила таке:", pt)
    y += 2
    cols = [8, 56, 18, 24, 22, 18, 18, 16, 15, 28, 28, 26]
    heads = ["№ з/п", "Найменування об'єкта основних засобів", "Рахунок, субрахунок",
             "Інвентарний (номенклатурний) номер", "Заводський номер", "Номер паспорта", "Рік випуску (побудови)",
             "Одиниця виміру", "Кількість", "Первісна вартість, грн", "Ліквідаційна вартість, грн",
             "Строк корисного використання, місяців"]
    y = b.table(0, y, cols, [13.5], [heads], pt=6.5)
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    rh = 6.5
    y = b.table(0, y, cols, [rh] * 4, hand=True)
    b.text(0, y, sum(cols[:9]), rh, "Разом:", pt=pt, bold=True, align="r")
    b.box(sum(cols[:9]), y, cols[9], rh, hand=True)
    y += rh + 7
    row(b, 0, y, W, "Коротка характеристика об'єкта:", pt=pt)
    y += 7.5
    row(b, 0, y, W, "Висновок комісії:", pt=pt)
    y += 9.5
    y = commission(b, y, 190, pt)
    y += 10
    storekeeper(b, y, W, "Об'єкт (об'єкти) основних засобів прийняв на відповідальне зберігання", pt=pt)
    assert y + 4 <= H, y
    return r


def akt_spysannia_oz():
    r, b, y = act("списання основних засобів (часткової ліквідації)")
    H, W = b.height, b.width
    pt = 9
    appointed_commission(b, y, ",", pt)
    y += 6
    lbl(b, 0, y, "провела огляд об'єктів основних засобів і встановила, що підлягають списанню (частковій ліквідації):",
        pt)
    y += 2
    cols = [8, 47, 18, 23, 20, 17, 14, 24, 24, 24, 20, 38]
    heads = ["№ з/п", "Найменування об'єкта основних засобів", "Рік випуску (побудови)",
             "Інвентарний (номенклатурний) номер",
             "Заводський номер", "Номер паспорта", "Кількість", "Первісна (переоцінена) вартість, грн",
             "Сума зносу (амортизації), грн", "Балансова (залишкова) вартість, грн",
             "Строк корисного використання, місяців", "Причина списання"]
    y = b.table(0, y, cols, [13.5], [heads], pt=6.5)
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    rh = 6.5
    y = b.table(0, y, cols, [rh] * 4, hand=True)
    b.text(0, y, sum(cols[:7]), rh, "Разом:", pt=pt, bold=True, align="r")
    x = sum(cols[:7])
    for w in cols[7:10]:
        b.box(x, y, w, rh, hand=True)
        x += w
    y += rh + 7
    row(b, 0, y, W, "Висновок комісії:", pt=pt)
    y += 7.5
    b.hline(0, y, W, hand=True)
    y += 9.5
    y = commission(b, y, 190, pt)
    y += 10
    storekeeper(b, y, W, "Матеріально відповідальна особа", name_w=60, pt=pt)
    assert y + 4 <= H, y
    return r


def akt_peredachi_oz():
    """The public sector's act handing fixed assets from one holder to another."""
    r, b, y = act("приймання-передачі основних засобів")
    H, W = b.height, b.width
    pt = 9
    row(b, 0, y, W, "Підстава:", "(назва, дата і номер документа: договір, наказ, розпорядження)", pt=pt)
    y += 9
    x = lbl(b, 0, y, "Передавальна сторона", pt)
    b.field(x + 1, y, 134 - x, "(найменування, код за ЄДРПОУ)", pt=CAP, hand=True)
    x = lbl(b, 138, y, "Приймальна сторона", pt)
    b.field(x + 1, y, W - x - 1, "(найменування, код за ЄДРПОУ)", pt=CAP, hand=True)
    y += 9
    appointed_commission(b, y, ", провела огляд об'єктів основних засобів, що передаються:", pt)
    y += 2
    cols = [8, 47, 17, 23, 20, 17, 18, 14, 24, 24, 24, 41]
    heads = ["№ з/п", "Найменування об'єкта основних засобів", "Рахунок, субрахунок",
             "Інвентарний (номенклатурний) номер", "Заводський номер", "Номер паспорта", "Рік випуску (побудови)",
             "Кількість", "Первісна (переоцінена) вартість, грн", "Сума зносу (амортизації), грн",
             "Балансова (залишкова) вартість, грн", "Технічний стан (придатний, потребує ремонту)"]
    y = b.table(0, y, cols, [13.5], [heads], pt=6.5)
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    rh = 6.5
    y = b.table(0, y, cols, [rh] * 4, hand=True)
    b.text(0, y, sum(cols[:8]), rh, "Разом:", pt=pt, bold=True, align="r")
    x = sum(cols[:8])
    for w in cols[8:11]:
        b.box(x, y, w, rh, hand=True)
        x += w
    y += rh + 7
    row(b, 0, y, W, "Висновок комісії:", pt=pt)
    y += 9.5
    y = commission(b, y, 190, pt, members=2)
    y += 11
    handed_over(b, y, W, pt)
    assert y + 4 <= H, y
    return r


def akt_peremishchennia_oz():
    """The public sector's act moving fixed assets between the institution's
    own units and the persons answering for them."""
    r, b, y = act("внутрішнього переміщення основних засобів")
    H, W = b.height, b.width
    pt = 9
    row(b, 0, y, W, "Підстава:", "(назва, дата і номер документа)", pt=pt)
    for who in ("Здає", "Приймає"):
        y += 9
        x = lbl(b, 0, y, who + ": структурний підрозділ", pt)
        b.hline(x + 1, y, 134 - x, hand=True)
        x = lbl(b, 138, y, "матеріально відповідальна особа", pt)
        b.field(x + 1, y, W - x - 1, "(посада, ініціали, прізвище)", pt=CAP, hand=True)
    y += 4
    cols = [8, 62, 18, 24, 22, 19, 18, 16, 30, 30, 30]
    heads = ["№ з/п", "Найменування об'єкта основних засобів", "Рахунок, субрахунок",
             "Інвентарний (номенклатурний) номер", "Заводський номер", "Рік випуску (побудови)", "Одиниця виміру",
             "Кількість", "Первісна (переоцінена) вартість, грн", "Сума зносу (амортизації), грн",
             "Балансова (залишкова) вартість, грн"]
    y = b.table(0, y, cols, [13.5], [heads], pt=6.5)
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    rh = 6.5
    n = int((H - 32 - y) // rh)
    y = b.table(0, y, cols, [rh] * n, hand=True)
    b.text(0, y, sum(cols[:8]), rh, "Разом:", pt=pt, bold=True, align="r")
    x = sum(cols[:8])
    for w in cols[8:]:
        b.box(x, y, w, rh, hand=True)
        x += w
    y += rh + 13
    handed_over(b, y, W, pt)
    assert y + 4 <= H, y
    return r


def titled_table(b, y, W, title, cols, heads, rows, pt=9, head_h=11, rh=6.5):
    """A bold caption, a table head with its column numbers and ruled rows;
    returns the y below."""
    lbl(b, 0, y + fit_h(pt, bold=True), title, pt, True)
    y += fit_h(pt, bold=True) + 1
    y = b.table(0, y, cols, [head_h], [heads], pt=7)
    y = b.table(0, y, cols, [3.5], [numbered(cols)], pt=6)
    return b.table(0, y, cols, [rh] * rows, hand=True)


def kartka_oz():
    """The register card of one fixed asset, a front and a back."""
    r = fr3.Report()
    r.approval(*APPROVAL_818)
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    pt = 9
    heading(b, 0, 0, W, ORDER_818, pt=6.5)
    y = 18
    b.field(0, y, 110, "(найменування юридичної особи)", pt=CAP, hand=True)
    filled(b, 0, y, 110, NAME, pt=pt, align="c")
    y += 12
    edrpou(b, 0, y, pt=8, label="Ідентифікаційний код за ЄДРПОУ")
    y += 12
    tw = fit_w("Інвентарна картка №", 12, True) + 24 + fit_w("обліку об'єкта основних засобів", 12, True)
    x = lbl(b, (W - tw) / 2, y, "Інвентарна картка №", 12, True)
    b.hline(x + 1, y, 22, hand=True)
    lbl(b, x + 24, y, "обліку об'єкта основних засобів", 12, True)
    y += 9
    b.hline(0, y, W, hand=True)
    y += 7
    b.field(0, y, W, "(повна назва об'єкта і його призначення)", pt=CAP, hand=True)
    y += 9
    row(b, 0, y, W, "Коротка індивідуальна характеристика об'єкта:", pt=pt)
    for _ in range(2):
        y += 7
        b.hline(0, y, W, hand=True)
    y += 4
    cols = [26, 26, 22, 32, 26, 29, 29]
    heads = ["Інвентарний (номенклатурний) номер", "Синтетичний рахунок, субрахунок", "Рік випуску (побудови)",
             "Паспорт, модель, тип, марка", "Заводський номер", "Місцезнаходження об'єкта",
             "Матеріально відповідальна особа"]
    y = b.table(0, y, cols, [11], [heads], pt=7)
    y = b.table(0, y, cols, [8], hand=True)
    y += 5
    cols = [40, 30, 30, 30, 30, 30]
    y = titled_table(b, y, W, "Оприбуткування", cols,
                     ["Дата і номер документа про введення в експлуатацію (оприбуткування)", "Первісна вартість, грн",
                      "Ліквідаційна вартість, грн", "Вартість, яка амортизується, грн",
                      "Строк корисного використання, місяців", "Сума накопиченого зносу, грн"], 2, head_h=14)
    y += 5
    cols = [22, 36, 48, 28, 28, 28]
    rows = int((H - y - fit_h(pt, bold=True) - 1 - 11 - 3.5) // 6.5)
    titled_table(b, y, W, "Зміна вартості", cols,
                 ["Дата", "Документ (назва, номер)", "Вид операції (дооцінка, уцінка, модернізація, реконструкція, "
                  "часткова ліквідація)", "Сума зміни, грн", "Вартість після зміни, грн",
                  "Строк корисного використання після зміни, місяців"], rows, head_h=11)
    # --- back
    p = r.page()
    b = p.master(p.full(), start_new_page=True)
    y = 0
    cols = [20, 34, 34, 34, 34, 34]
    y = titled_table(b, y, W, "Нарахування амортизації", cols,
                     ["Рік", "Сума амортизації за рік, грн", "Сума зносу з початку експлуатації, грн",
                      "Рік", "Сума амортизації за рік, грн", "Сума зносу з початку експлуатації, грн"], 14)
    y += 5
    cols = [24, 44, 62, 60]
    y = titled_table(b, y, W, "Внутрішнє переміщення", cols,
                     ["Дата", "Документ (назва, номер)", "Місцезнаходження об'єкта",
                      "Матеріально відповідальна особа"], 10)
    y += 5
    cols = [24, 44, 122]
    y = titled_table(b, y, W, "Вибуття", cols, ["Дата", "Документ (назва, номер)", "Причина вибуття"], 3, head_h=8)
    y += 12
    x = lbl(b, 0, y, "Картку заповнив(ла)", pt)
    b.field(x + 1, y, 56, "(посада)", pt=CAP)
    b.field(x + 60, y, 26, "(підпис)", pt=CAP)
    b.field(x + 89, y, W - x - 89, "(ініціали, прізвище)", pt=CAP)
    y += 10
    date_line(b, 0, y, pt=pt)
    assert y + 4 <= H, y
    return r


FORMS = {
    "akt_vvedennia_oz": (akt_vvedennia_oz, "akt_vvedennia_oz.fr3"),
    "kartka_oz": (kartka_oz, "kartka_oz.fr3"),
    "akt_peremishchennia_oz": (akt_peremishchennia_oz, "akt_peremishchennia_oz.fr3"),
    "akt_peredachi_oz": (akt_peredachi_oz, "akt_peredachi_oz.fr3"),
    "akt_spysannia_oz": (akt_spysannia_oz, "akt_spysannia_oz.fr3"),
}


if __name__ == "__main__":
    fr3.generate(FORMS, sys.argv[1:])
