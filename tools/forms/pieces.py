# SPDX-License-Identifier: GPL-3.0-or-later
"""Pieces the form generators share: labels on writing lines, captions,
headings, dates, signatures, code boxes.  Geometry in mm."""

from fr3 import fit_h, fit_w

CAP = 6.5  # pt, small captions under lines

# What the program fills in from the chosen organisation's details and the
# copy's number; each prints empty when none is chosen, so the blank is the
# same blank.
NAME = "[Organisation.name]"
CODE = "[Organisation.code]"
ADDRESS = "[Organisation.address]"
IBAN = "[Organisation.iban]"
BANK = "[Organisation.bank]"
HEAD = "[Organisation.head]"
HEAD_POSITION = "[Organisation.head_position]"
ACCOUNTANT = "[Organisation.accountant]"
CASHIER = "[Organisation.cashier]"
STOREKEEPER = "[Organisation.storekeeper]"
NUMBER = "[Number#]"


def code_digit(i):
    """The i-th digit of the organisation's code (from 1), for a cell a digit."""
    return "[Organisation.code.%d]" % i


def filled(b, x, y, w, value, pt=9, h=None, align="l"):
    """A value the program fills in, written on the line whose height is y."""
    if h is None:
        h = fit_h(pt)
    b.text(x, y - h, w, h, value, pt=pt, valign="b", wrap=False, align=align)


def lbl(b, x, y, text, pt=9, bold=False, h=None, align="l"):
    """One-line label whose bottom sits at y (on a writing line); returns its right x."""
    w = fit_w(text, pt, bold)
    if h is None:
        h = fit_h(pt, bold=bold)
    if align == "r":
        x -= w
    b.text(x, y - h, w, h, text, pt=pt, bold=bold, valign="b", wrap=False)
    return x + w


def row(b, x, y, w, label, caption=None, pt=9, bold=False, value=None):
    """Label, then a writing line to x + w with its caption under the line
    (and the value the program fills in on it, when given)."""
    x2 = lbl(b, x, y, label, pt, bold)
    b.field(x2, y, x + w - x2, caption, pt=CAP, hand=True)
    if value:
        filled(b, x2, y, x + w - x2, value, pt=pt)
    return x + w


def number_date(b, x, y, title, pt=9, bold=True, num_w=18, year="20", suffix="року"):
    """'TITLE № ____ від «__» ______ 20__ року' on one line, the copy's number
    on its line; returns its right x."""
    cx = lbl(b, x, y, title + " №", pt, bold)
    b.hline(cx + 0.5, y, num_w)
    filled(b, cx + 0.5, y, num_w, NUMBER, pt=pt, align="c")
    cx += num_w + 1.5
    cx = lbl(b, cx, y, "від", pt)
    return b.date_field(cx + 0.5, y, pt=pt, h=fit_h(pt), year=year, suffix=suffix)


def heading(b, x, y, w, lines, pt=6.5):
    """Small right-aligned lines (appendix, form number) at the top right."""
    for i, t in enumerate(lines):
        b.text(x, y + i * fit_h(pt), w, fit_h(pt), t, pt=pt, align="r", wrap=False)
    return y + len(lines) * fit_h(pt)

def cells(b, x, y, n, cw=3.6, h=5.5, first="", fill=None):
    """n character cells in a row (IBAN, codes); the first ones printed with
    `first`, the rest (with fill, a built-in with %d for the character's
    place from 1) with what the program fills in; returns the right x."""
    for i in range(n):
        text = first[i] if i < len(first) else (fill % (i + 1) if fill else "")
        b.box(x + i * cw, y, cw, h, text, pt=8)
    return x + n * cw

def edrpou(b, x, y, pt=9, w=32, label="Ідентифікаційний код ЄДРПОУ"):
    """Label with the code box beside it (the organisation's code in it), the box's foot on y."""
    x2 = lbl(b, x, y, label, pt)
    b.box(x2 + 2, y - 6, w, 6, CODE, pt=pt, hand=True)
    return x2 + 2 + w


def status(b, x, y, text, pt=7):
    """The form's status mark («рекомендована», «скасована»): a framed word."""
    w = fit_w(text, pt, True) + 2
    h = fit_h(pt, bold=True) + 0.6
    b.text(x - w, y, w, h, text, pt=pt, bold=True, align="c", frame=15)
    return y + h


def sign(b, x, y, label, cols, pt=9, label_w=None, name=None):
    """Label, then writing lines with their captions: cols = [(width, caption), ...]
    laid left to right from the label's end with 3 mm between; with name, the
    last line gets that value (the signer's name from the organisation's details)."""
    if label_w is None:
        cx = lbl(b, x, y, label, pt) + 1 if label else x
    else:
        if label:
            lbl(b, x, y, label, pt)
        cx = x + label_w
    for i, (w, cap) in enumerate(cols):
        b.field(cx, y, w, cap, pt=CAP)
        if name and i == len(cols) - 1:
            filled(b, cx, y, w, name, pt=pt, align="c")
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
    """'TITLE № ____' centred (or from x), its baseline on y, the copy's number on the line."""
    tw = fit_w(title + " №", pt, True) + 1 + num_w
    if x is None:
        x = (W - tw) / 2
    x = lbl(b, x, y, title + " №", pt, True)
    b.hline(x + 1, y, num_w)
    filled(b, x + 1, y, num_w, NUMBER, pt=pt, align="c")
    return x + 1 + num_w


def numbered(widths):
    return [str(i) for i in range(1, len(widths) + 1)]

def two_fields(b, x, y, w, cap1, cap2, split=0.55):
    """Two writing lines side by side with their captions."""
    w1 = (w - 3) * split
    b.field(x, y, w1, cap1, pt=CAP)
    b.field(x + w1 + 3, y, w - w1 - 3, cap2, pt=CAP)


REGISTER_CODE = "Ідентифікаційний код Єдиного державного реєстру підприємств та організацій України"


def register_code(b, x, y, w, pt=8, box_w=32, box_h=6):
    """The cash regulation's «Ідентифікаційний код Єдиного державного реєстру
    підприємств та організацій України» with its box, the box's foot on y: on
    one line where w holds it, else the label over two lines left of the box.
    Returns the y of the label's top."""
    one = fit_w(REGISTER_CODE, pt)
    if one + 2 + box_w <= w:
        lbl(b, x, y, REGISTER_CODE, pt)
        b.box(x + one + 2, y - box_h, box_w, box_h, CODE, pt=max(pt, 9), hand=True)
        return y - fit_h(pt)
    first, second = "Ідентифікаційний код Єдиного державного реєстру", "підприємств та організацій України"
    lw = max(fit_w(first, pt), fit_w(second, pt))
    h = fit_h(pt, 2)
    b.text(x, y - h, lw, h, first + "\n" + second, pt=pt, valign="b")
    b.box(x + lw + 2, y - box_h, min(box_w, w - lw - 2), box_h, CODE, pt=max(pt, 9), hand=True)
    return y - h


def two_level_head(b, x, y, widths, top, sub, h1, h2, pt=6.5):
    """A table head over two rows: top[i] spans its columns while the next
    ones are None; where sub[i] is empty the top cell runs down both rows.
    Returns the y below."""
    cx = x
    for i, w in enumerate(widths):
        if top[i] is None:
            cx += w
            continue
        span = w
        j = i + 1
        while j < len(widths) and top[j] is None:
            span += widths[j]
            j += 1
        if sub[i]:
            b.box(cx, y, span, h1, top[i], pt=pt)
        else:
            b.box(cx, y, span, h1 + h2, top[i], pt=pt)
        cx += w
    cx = x
    for i, w in enumerate(widths):
        if sub[i]:
            b.box(cx, y + h1, w, h2, sub[i], pt=pt)
        cx += w
    return y + h1 + h2


def approve_block(b, x0, y, W, pt=9):
    """ЗАТВЕРДЖУЮ with the head's position, signature, name and the date, from x0
    to the right edge; returns the y of the date line."""
    lbl(b, x0, y, "ЗАТВЕРДЖУЮ", 10, True)
    y += 8
    b.field(x0, y, W - x0, "(посада керівника)", pt=CAP)
    filled(b, x0, y, W - x0, HEAD_POSITION, pt=pt, align="c")
    y += 9
    b.field(x0, y, 24, "(підпис)", pt=CAP)
    b.field(x0 + 27, y, W - x0 - 27, "(ініціали, прізвище)", pt=CAP)
    filled(b, x0 + 27, y, W - x0 - 27, HEAD, pt=pt, align="c")
    y += 9
    date_line(b, x0, y, pt=pt)
    return y


def commission(b, y, W, pt=9, members=3, position_w=52):
    """Голова комісії and its members, each with position, signature and name;
    returns the y of the last line."""
    lw = fit_w("Члени комісії:", pt) + 2
    cols = [(position_w, "(посада)"), (28, "(підпис)"), (W - lw - position_w - 28 - 6, "(ініціали, прізвище)")]
    sign(b, 0, y, "Голова комісії", cols, pt=pt, label_w=lw)
    for i in range(members):
        y += 9
        if i == 0:
            lbl(b, 0, y, "Члени комісії:", pt)
        sign(b, 0, y, "", cols, pt=pt, label_w=lw)
    return y


# mm between a right-aligned label and the rule it ends at
LABEL_GAP = 1.5
