#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the templates of the labour safety briefing journals (вступний
інструктаж, інструктажі на робочому місці) into data/rep/.

    python3 tools/forms/safety_journals.py                 # all of them
    python3 tools/forms/safety_journals.py vstupnyi        # some

A journal is a title page, printed once, and its ruled pages, one a copy.
Developers' tool; the build does not run it.  Geometry in mm.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fr3  # noqa: E402
from fr3 import fit_h, fit_w  # noqa: E402
from pieces import CAP, NAME, date_line, filled, lbl  # noqa: E402

# The order approving the safety training regulation, as a user looks it up.
ORDER_15 = "Наказ Держнаглядохоронпраці № 15 від 26.01.2005 (НПАОП 0.00-4.12-05)"


def title_page(r, appendix, point, title, unit_caption=None):
    """The journal's cover: the organisation, the journal's name, when it was
    begun and finished."""
    p = r.page(landscape=True)
    b = p.master(p.full(), once=True)
    W = b.width
    x0, w = 40, W - 80
    y = 0
    for line in ("Додаток %d" % appendix, "до пункту %s Типового положення про порядок проведення" % point,
                 "навчання і перевірки знань з питань охорони праці"):
        b.text(0, y, W, fit_h(7), line, pt=7, align="r", wrap=False)
        y += fit_h(7)
    y += 22
    b.field(x0, y, w, "(підприємство, організація, установа)", pt=CAP, hand=True)
    filled(b, x0, y, w, NAME, pt=12, align="c")
    y += 24
    for line in title:
        h = fit_h(16, bold=True)
        b.text(x0, y, w, h, line, pt=16, bold=True, align="c")
        y += h + 1
    if unit_caption:
        y += 14
        b.field(x0, y, w, unit_caption, pt=CAP, hand=True)
    y += 30
    lw = max(fit_w(t, 11) for t in ("Розпочато", "Закінчено"))
    for label in ("Розпочато", "Закінчено"):
        lbl(b, x0 + w / 2 - 45, y, label, 11)
        date_line(b, x0 + w / 2 - 44 + lw, y, pt=11, month_w=32)
        y += 12
    assert y <= b.height, y


def journal_page(r, head, widths, spans, row_h=9):
    """A ruled page of the journal: the header (head[i] over column i, or a
    group's caption over the columns spans[(first, last)] names), the
    columns' numbers, then rows to the page foot."""
    p = r.page(landscape=True)
    b = p.master(p.full(), start_new_page=True)
    H, W = b.height, b.width
    assert abs(sum(widths) - W) < 1e-6, sum(widths)
    h_group, h_head = 9, 28
    xs = [sum(widths[:i]) for i in range(len(widths) + 1)]
    grouped = {}
    for (first, last), caption in spans.items():
        b.box(xs[first], 0, xs[last + 1] - xs[first], h_group, caption, pt=7.5)
        for c in range(first, last + 1):
            grouped[c] = True
    for c, text in enumerate(head):
        if c in grouped:
            b.box(xs[c], h_group, widths[c], h_head, text, pt=7)
        else:
            b.box(xs[c], 0, widths[c], h_group + h_head, text, pt=7)
    y = h_group + h_head
    for c in range(len(widths)):
        b.box(xs[c], y, widths[c], 4, str(c + 1), pt=6.5)
    y += 4
    n = int((H - y) // row_h)
    b.table(0, y, widths, [row_h] * n, hand=True)


# --- Журнал реєстрації вступного інструктажу ----------------------------------


def vstupnyi():
    r = fr3.Report()
    r.approval(ORDER_15 + ", дод. 5", "", "2005-01-26")
    title_page(r, 5, "6.3", ["ЖУРНАЛ", "РЕЄСТРАЦІЇ ВСТУПНОГО ІНСТРУКТАЖУ", "З ПИТАНЬ ОХОРОНИ ПРАЦІ"])
    head = ["№ з/п", "Дата проведення інструктажу", "Прізвище, ім'я, по батькові особи, яку інструктують",
            "Професія, посада особи, яку інструктують",
            "Назва виробничого підрозділу, до якого приймається особа, яку інструктують",
            "Прізвище, ініціали, посада особи, яка інструктує", "особи, яку інструктують", "особи, яка інструктує"]
    journal_page(r, head, [10, 24, 58, 42, 50, 47, 23, 23], {(6, 7): "Підписи"})
    return r


# --- Журнал реєстрації інструктажів на робочому місці ------------------------------


def robochyi():
    r = fr3.Report()
    r.approval(ORDER_15 + ", дод. 6", "", "2005-01-26")
    title_page(r, 6, "6.10", ["ЖУРНАЛ", "РЕЄСТРАЦІЇ ІНСТРУКТАЖІВ З ПИТАНЬ", "ОХОРОНИ ПРАЦІ НА РОБОЧОМУ МІСЦІ"],
               unit_caption="(цех, дільниця, бригада, служба, лабораторія, майстерня тощо)")
    head = ["№ з/п", "Дата проведення інструктажу", "Прізвище, ім'я, по батькові особи, яку інструктують",
            "Професія, посада особи, яку інструктують",
            "Вид інструктажу (первинний, повторний, позаплановий, цільовий), назва і номер інструкції",
            "Причина проведення позапланового або цільового інструктажу",
            "Прізвище, ініціали, посада особи, яка інструктує, допускає до роботи", "особи, яку інструктують",
            "особи, яка інструктує", "кількість змін (з __ по __)", "стажування пройшов (підпис працівника)",
            "знання перевірив, допуск до роботи здійснив (підпис, дата)"]
    journal_page(r, head, [8, 17, 34, 26, 30, 26, 32, 18, 18, 20, 20, 28],
                 {(7, 8): "Підписи", (9, 11): "Стажування на робочому місці"})
    return r


FORMS = {
    "vstupnyi": (vstupnyi, "zhurnal_vstupnoho_instruktazhu.fr3"),
    "robochyi": (robochyi, "zhurnal_instruktazhiv_na_robochomu_mistsi.fr3"),
}


if __name__ == "__main__":
    fr3.generate(FORMS, sys.argv[1:])
