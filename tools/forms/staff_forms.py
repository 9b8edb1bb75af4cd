#!/usr/bin/env python3
"""Writes the templates of the personnel forms (П-1, П-2, П-5) into data/rep/.

    python3 tools/forms/staff_forms.py            # all of them
    python3 tools/forms/staff_forms.py p1 p5    # some

Developers' tool; the build does not run it.  Geometry in mm.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fr3  # noqa: E402
from fr3 import fit_h, fit_w  # noqa: E402
from pieces import CAP, lbl, row, heading, cells, edrpou, sign, date_line, ctitle, titled_no  # noqa: E402


# --- 17. Наказ про прийняття на роботу П-1 ---------------------------------------


def p1():
    r = fr3.Report()
    p = r.two_up_page()
    b = p.copy_half()
    W = b.width
    Y0 = b.inset
    pt = 8.5
    heading(b, 0, Y0, W, ["Типова форма № П-1", "Затверджена наказом Держкомстату України",
                         "від 05.12.2008 № 489"], pt=6)
    y = Y0 + 5.5
    edrpou(b, 0, y, pt=8, label="Код ЄДРПОУ")
    y += 9
    b.field(0, y, 115, "(найменування підприємства (установи, організації))", pt=CAP)
    b.table(128, Y0 + 9.5, [31, 31], [7, 6], [["Дата заповнення", "Номер документа"]], pt=7, hand=True)
    y += 11
    x = titled_no(b, y, W, "НАКАЗ (РОЗПОРЯДЖЕННЯ)", pt=11, num_w=22, x=50)
    y += 1
    y = ctitle(b, y, W, "про прийняття на роботу", 10)
    y += 7
    x = row(b, 0, y, 48, "Прізвище", pt=pt)
    row(b, 50, y, 42, "Ім'я", pt=pt)
    row(b, 94, y, 52, "По батькові", pt=pt)
    b.table(152, y - 10, [W - 152], [4, 6], [["Табельний номер"]], pt=7, hand=True)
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
    p.cut_between_copies()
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


FORMS = {
    "p1": (p1, "p1.fr3"),
    "p2": (p2, "p2.fr3"),
    "p5": (p5, "p5.fr3"),
}


if __name__ == "__main__":
    fr3.generate(FORMS, sys.argv[1:])
