# SPDX-License-Identifier: GPL-3.0-or-later
"""Small library for writing Ledgerleaf report templates (.fr3 XML).

Developers' tool only: the build does not run it; the templates it writes
are committed under data/rep/.

Geometry given to this library is in millimetres relative to the band's
top-left corner; the file gets pixels at 96 dpi.  Font sizes are in points.

    r = Report()
    p = r.two_up_page()               # A4 portrait, two copies to a sheet
    b = p.copy_half()                 # the block laid out once per copy
    b.text(0, b.inset, 60, 5, "Типова форма № КО-1", pt=8, align="r")
    b.field(20, 30, 100, "(підпис)", hand=True)  # a line to write on, its caption under it
    p.cut_between_copies()            # the dashed line where the copies part
    r.write("data/rep/ko1.fr3")

A one-per-sheet form takes r.page() and p.master(p.full()).  write() checks
every object against its band (and the room a copy keeps clear) and the
printable area, what is tagged for handwriting against its least size, and every
memo's text against its box, measured with Liberation Sans metrics read from
the font files (the fonts the program draws Arial with), and refuses to write
a template that fails.

Every shipped form says what approves it; the program shows it beside the
form's name in the tree and under its preview:

    r.approval("Наказ Мінфіну № 841 від 28.09.2015",
               "у редакції наказу Мінфіну № 239 від 09.05.2023", "2023-05-09")

act is the approving act as a user reads it, edition the edition the form
follows ("" while the first one is in force), dated that edition's date (the
act's own when edition is ""), "YYYY-MM-DD".  status=, when the form is not
simply in force, says so («рекомендована», «скасована наказом …»).  A form
no act approves (its layout is the parties' choice, with the details the law
asks of every primary document) calls r.free_form() instead: the program shows
«Довільна форма».  write() refuses a template that does neither.
"""

import math
import os
import re
import struct

MM = 96.0 / 25.4  # px per mm

FONT_DIR = "/usr/share/fonts/truetype/liberation"
GAP_X = 2.0  # px, memo text insets (the format's defaults)
GAP_Y = 1.0
# Safety margin on measured widths: painters at other resolutions hint glyphs
# differently, so a text that just fits at 96 dpi may not fit on paper.
WIDTH_MARGIN = 1.06

EXPRESSIONS = {"[Page#]", "[TotalPages#]", "[Line#]", "[Date]", "[Time]"}
# What the program fills in for the user: the organisation's details
# ([Organisation.name], a code's third digit [Organisation.code.3]) and the
# copy's number.  Their width is not known here, so their memos are not
# measured; they are clipped to their box when drawn.
FILLED = re.compile(r"^\[(Organisation\.[a-z_]+(\.[0-9]+)?|Number#)\]$")


def is_expression(text):
    return text in EXPRESSIONS or FILLED.match(text) is not None


def filled_in(text):
    return any(FILLED.match(m) for m in re.findall(r"\[[^\]]*\]", text))

# Objects a hand writes into carry this tag: the template check holds boxes so
# marked to at least HAND_MIN_H in height and lines to HAND_MIN_W in length.
HANDWRITING = ("TagStr", "handwriting")
HAND_MIN_H = 6.0
HAND_MIN_W = 20.0

# Two copies to a sheet: each copy's block fills half the paper and keeps this
# much clear inside its half, above and below, so the cut may stray.
HALF_INSET = 8.0
CUT_GAP = 0.6  # mm between a cut line's dashes and its label


def pt_to_height(pt):
    """Font.Height for a size in points: negative pixel height at 96 dpi."""
    return -int(round(pt * 96.0 / 72.0))


def _num(v):
    s = "%.5f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _esc(s):
    s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
    return s.replace("\r\n", "&#13;&#10;").replace("\n", "&#13;&#10;")


# --- font metrics -----------------------------------------------------------


class FontMetrics:
    """Advance widths and line height of one TrueType file (cmap format 4)."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        num_tables = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(num_tables):
            tag, _, off, ln = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = (off, ln)
        head = tables["head"][0]
        self.upm = struct.unpack(">H", data[head + 18:head + 20])[0]
        hhea = tables["hhea"][0]
        asc, desc, gap = struct.unpack(">hhh", data[hhea + 4:hhea + 10])
        self.line = (asc - desc + gap) / self.upm
        nmetrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        hmtx = tables["hmtx"][0]
        self.adv = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(nmetrics)]
        self.cmap = self._cmap(data, tables["cmap"][0])

    @staticmethod
    def _cmap(data, base):
        n = struct.unpack(">H", data[base + 2:base + 4])[0]
        sub = None
        for i in range(n):
            pid, eid, off = struct.unpack(">HHI", data[base + 4 + 8 * i:base + 12 + 8 * i])
            if pid == 3 and eid == 1:
                sub = base + off
        if sub is None:
            raise ValueError("no Unicode BMP cmap")
        segx2 = struct.unpack(">H", data[sub + 6:sub + 8])[0]
        seg = segx2 // 2
        ends = struct.unpack(">%dH" % seg, data[sub + 14:sub + 14 + segx2])
        p = sub + 16 + segx2
        starts = struct.unpack(">%dH" % seg, data[p:p + segx2])
        deltas = struct.unpack(">%dh" % seg, data[p + segx2:p + 2 * segx2])
        ro_pos = p + 2 * segx2
        ros = struct.unpack(">%dH" % seg, data[ro_pos:ro_pos + segx2])
        cmap = {}
        for i in range(seg):
            for c in range(starts[i], ends[i] + 1):
                if c == 0xFFFF:
                    continue
                if ros[i] == 0:
                    g = (c + deltas[i]) & 0xFFFF
                else:
                    addr = ro_pos + 2 * i + ros[i] + 2 * (c - starts[i])
                    g = struct.unpack(">H", data[addr:addr + 2])[0]
                    if g:
                        g = (g + deltas[i]) & 0xFFFF
                if g:
                    cmap[c] = g
        return cmap

    def width(self, text, px):
        total = 0
        for ch in text:
            g = self.cmap.get(ord(ch), 0)
            total += self.adv[min(g, len(self.adv) - 1)]
        return total * px / self.upm


_metrics = {}


def metrics(bold):
    key = "Bold" if bold else "Regular"
    if key not in _metrics:
        path = os.path.join(FONT_DIR, "LiberationSans-%s.ttf" % key)
        _metrics[key] = FontMetrics(path) if os.path.exists(path) else None
    return _metrics[key]


def text_width(text, px, bold=False):
    m = metrics(bold)
    if m is None:
        return len(text) * 0.58 * px
    return m.width(text, px)


def line_height(px, bold=False):
    m = metrics(bold)
    return math.ceil((m.line if m else 1.15) * px)


def fit_h(pt, lines=1, bold=False):
    """Height in mm a memo needs for that many lines at pt."""
    return (lines * line_height(-pt_to_height(pt), bold) + 2 * GAP_Y + 0.5) / MM


def fit_w(text, pt, bold=False):
    """Width in mm a one-line memo needs for text at pt."""
    return (text_width(text, -pt_to_height(pt), bold) * WIDTH_MARGIN + 2 * GAP_X + 1) / MM


def wrap_lines(text, px, bold, avail):
    """Lines the memo's text takes when word-wrapped into avail px; None if a
    single word is wider than the box."""
    out = []
    for para in text.split("\n"):
        words = para.split(" ")
        cur = ""
        for w in words:
            cand = w if not cur else cur + " " + w
            if text_width(cand, px, bold) * WIDTH_MARGIN <= avail:
                cur = cand
            else:
                if not cur:
                    return None
                out.append(cur)
                cur = w
                if text_width(cur, px, bold) * WIDTH_MARGIN > avail:
                    return None
        out.append(cur)
    return out


# --- objects ------------------------------------------------------------------


class View:
    def __init__(self, tag, x, y, w, h, attrs, text=None, pt=None, bold=False):
        self.tag, self.x, self.y, self.w, self.h = tag, x, y, w, h
        self.attrs = attrs
        self.text = text
        self.pt = pt
        self.bold = bold
        self.name = None

    def xml(self, indent):
        a = [("Name", self.name), ("Left", _num(self.x * MM)), ("Top", _num(self.y * MM)),
             ("Width", _num(self.w * MM)), ("Height", _num(self.h * MM))]
        # the program's writer puts these in name order; so a template opened
        # and saved again is byte-identical
        # attributes the program does not know it keeps and writes after the rest
        a += sorted(x for x in self.attrs if x != HANDWRITING)
        if self.text is not None:
            a.append(("Text", self.text))
        if HANDWRITING in self.attrs:
            a.append(HANDWRITING)
        return indent + "<%s %s/>" % (self.tag, " ".join('%s="%s"' % (k, _esc(str(v))) for k, v in a))

    def problems(self):
        if HANDWRITING in self.attrs:
            if self.h > 0 and self.h < HAND_MIN_H - 1e-6:
                return ["%s: a box to write in %.1f mm high (< %.0f)" % (self.name, self.h, HAND_MIN_H)]
            if self.h == 0 and self.w < HAND_MIN_W - 1e-6:
                return ["%s: a line to write on %.1f mm long (< %.0f)" % (self.name, self.w, HAND_MIN_W)]
        if self.tag != "TfrxMemoView" or not self.text or filled_in(self.text):
            return []
        px = -pt_to_height(self.pt)
        wrap = ("WordWrap", "False") not in self.attrs
        gap_x = float(dict(self.attrs).get("GapX", GAP_X))
        avail_w = self.w * MM - 2 * gap_x
        avail_h = self.h * MM - 2 * GAP_Y
        paras = self.text.split("\n")
        if wrap:
            lines = wrap_lines(self.text, px, self.bold, avail_w)
            if lines is None:
                return ["%s: a word of %r wider than the box" % (self.name, self.text)]
        else:
            lines = paras
            for ln in lines:
                if text_width(ln, px, self.bold) * WIDTH_MARGIN > avail_w:
                    return ["%s: %r too wide (%.1f > %.1f px)" % (
                        self.name, ln, text_width(ln, px, self.bold) * WIDTH_MARGIN, avail_w)]
        need = len(lines) * line_height(px, self.bold)
        if need > avail_h + 0.01:
            return ["%s: %r needs %d lines, %.1f px > %.1f px" % (self.name, self.text, len(lines), need, avail_h)]
        return []


_ALIGN = {"l": None, "c": "haCenter", "r": "haRight", "j": "haBlock"}
_VALIGN = {"t": None, "c": "vaCenter", "b": "vaBottom"}


class Band:
    def __init__(self, page, tag, height, attrs):
        self.page, self.tag, self.height, self.attrs = page, tag, height, attrs
        self.views = []
        self.name = None
        self.width = page.content_width
        self.inset = 0.0  # room kept clear above and below what the band holds
        self.fixed_top = None  # an overlay's place on the page, mm below the top margin

    # memo with text
    def text(self, x, y, w, h, text, pt=10, bold=False, italic=False, underline=False, align="l",
             valign="c", frame=0, wrap=True, frame_style=None, frame_width=None, rotation=0, hand=False,
             gap=None):
        """A memo.  gap, in mm, widens the text's inset from the box's sides
        (a right-aligned label keeps it clear of the rule it ends at)."""
        style = (1 if bold else 0) | (2 if italic else 0) | (4 if underline else 0)
        attrs = [("Font.Name", "Arial"), ("Font.Height", pt_to_height(pt))]
        if hand:
            attrs.append(HANDWRITING)
        if style:
            attrs.append(("Font.Style", style))
        if frame:
            attrs.append(("Frame.Typ", frame))
        if frame_style:
            attrs.append(("Frame.Style", frame_style))
        if frame_width:
            attrs.append(("Frame.Width", _num(frame_width)))
        if _ALIGN[align]:
            attrs.append(("HAlign", _ALIGN[align]))
        if _VALIGN[valign]:
            attrs.append(("VAlign", _VALIGN[valign]))
        if not wrap:
            attrs.append(("WordWrap", "False"))
        if gap is not None:
            attrs.append(("GapX", _num(gap * MM)))
        if rotation:
            attrs.append(("Rotation", rotation))
        if "[" in text and not all(is_expression(m) for m in re.findall(r"\[[^\]]*\]", text)):
            attrs.append(("AllowExpressions", "False"))
        v = View("TfrxMemoView", x, y, w, h, attrs, text, pt, bold)
        if rotation in (90, 270):
            # measured against the turned box
            v.problems = lambda v=v: View("TfrxMemoView", 0, 0, v.h, v.w, v.attrs, v.text, v.pt,
                                          v.bold).problems()
        self.views.append(v)
        return v

    def box(self, x, y, w, h, text="", pt=10, **kw):
        """A framed box (all four sides), with optional centred text."""
        kw.setdefault("align", "c")
        return self.text(x, y, w, h, text, pt=pt, frame=15, **kw)

    def rect(self, x, y, w, h, width=None, style=None):
        attrs = [("Frame.Typ", 15)]
        if width:
            attrs.append(("Frame.Width", _num(width)))
        if style:
            attrs.append(("Frame.Style", style))
        v = View("TfrxShapeView", x, y, w, h, attrs)
        self.views.append(v)
        return v

    def hline(self, x, y, w, style=None, width=None, hand=False):
        attrs = [("Frame.Typ", 4)]
        if hand:
            attrs.append(HANDWRITING)
        if width:
            attrs.append(("Frame.Width", _num(width)))
        if style:
            attrs.append(("Frame.Style", style))
        v = View("TfrxLineView", x, y, w, 0, attrs)
        self.views.append(v)
        return v

    def vline(self, x, y, h, style=None, width=None):
        attrs = [("Frame.Typ", 1)]
        if width:
            attrs.append(("Frame.Width", _num(width)))
        if style:
            attrs.append(("Frame.Style", style))
        v = View("TfrxLineView", x, y, 0, h, attrs)
        self.views.append(v)
        return v

    def field(self, x, y, w, caption=None, pt=6.5, lines=1, hand=False):
        """A line to write on at height y, with its small caption under it."""
        self.hline(x, y, w, hand=hand)
        if caption:
            self.text(x, y, w, fit_h(pt, lines), caption, pt=pt, align="c", valign="t")

    def label_field(self, x, y, w, label, caption=None, pt=10, h=5.0, label_w=None, bold=False):
        """A label followed by a line to write on; the label's baseline sits on
        the line.  Returns the x where the line ends."""
        px = -pt_to_height(pt)
        if label_w is None:
            label_w = (text_width(label, px, bold) * WIDTH_MARGIN + 2 * GAP_X + 2) / MM
        self.text(x, y - h, label_w, h, label, pt=pt, bold=bold, valign="b", wrap=False)
        self.field(x + label_w, y, w - label_w, caption)
        return x + w

    def date_field(self, x, y, pt=10, h=5.0, year="20", suffix="р.", day_w=7, month_w=25, year_w=6):
        """«__» ________ 20__ р. drawn as text with lines under the blanks;
        returns the x after it."""
        px = -pt_to_height(pt)

        def tw(s):
            return (text_width(s, px) * WIDTH_MARGIN + 2 * GAP_X + 1) / MM

        cx = x
        w = tw("«")
        self.text(cx, y - h, w, h, "«", pt=pt, valign="b", wrap=False)
        cx += w
        self.hline(cx, y, day_w)
        cx += day_w
        w = tw("»")
        self.text(cx, y - h, w, h, "»", pt=pt, valign="b", wrap=False)
        cx += w + 1
        self.hline(cx, y, month_w)
        cx += month_w + 1
        w = tw(year)
        self.text(cx, y - h, w, h, year, pt=pt, valign="b", wrap=False, align="r")
        cx += w
        self.hline(cx, y, year_w)
        cx += year_w + 0.5
        if suffix:
            w = tw(suffix)
            self.text(cx, y - h, w, h, suffix, pt=pt, valign="b", wrap=False)
            cx += w
        return cx

    def cut_line(self, y, label="Лінія відрізу", x=0, w=None, pt=6):
        """A dashed cut line across the band at y, with its small label."""
        if w is None:
            w = self.width
        self.hline(x, y, w, style="fsDash")
        if label:
            lw = fit_w(label, pt)
            lh = fit_h(pt)
            self.text(x + (w - lw) / 2, y - lh - CUT_GAP, lw, lh, label, pt=pt, align="c", valign="b", wrap=False)

    def vcut_line(self, x, y, h, label="Лінія відрізу", pt=6):
        self.vline(x, y, h, style="fsDash")
        if label:
            lw = fit_w(label, pt)
            lh = fit_h(pt)
            self.text(x - lh - CUT_GAP, y + (h - lw) / 2, lh, lw, label, pt=pt, align="c", valign="c", wrap=False,
                      rotation=90)

    def table(self, x, y, widths, heights, cells=None, pt=8, bold_rows=(), align="c", wrap=True, hand=False):
        """A grid of framed boxes; cells[r][c] is the text (None: the cell is
        spanned by its left neighbour's text, "" empty).  With hand, the empty
        cells are marked as written into by hand.  Returns the y below."""
        cy = y
        for r, h in enumerate(heights):
            cx = x
            row = cells[r] if cells and r < len(cells) else [""] * len(widths)
            c = 0
            while c < len(widths):
                w = widths[c]
                span = 1
                while c + span < len(widths) and span < len(row) - c and row[c + span] is None:
                    w += widths[c + span]
                    span += 1
                txt = row[c] if c < len(row) and row[c] is not None else ""
                self.box(cx, cy, w, h, txt, pt=pt, bold=(r in bold_rows), align=align, wrap=wrap,
                         hand=hand and not txt)
                cx += w
                c += span
            cy += h
        return cy

    def problems(self):
        out = []
        bw = self.width
        top, bottom = self.inset, self.height - self.inset
        for v in self.views:
            x2, y2 = v.x + max(v.w, 0), v.y + max(v.h, 0)
            if v.x < -1e-6 or v.y < top - 1e-6 or x2 > bw + 1e-6 or y2 > bottom + 1e-6:
                out.append("%s outside band %s (%.2f,%.2f)-(%.2f,%.2f) in %.2f x %.2f mm, %.1f mm clear" % (
                    v.name, self.name, v.x, v.y, x2, y2, bw, self.height, self.inset))
            out += v.problems()
        return out

    def xml(self, top):
        a = [("Name", self.name), ("Left", "0"), ("Top", _num(top * MM)), ("Width", _num(self.width * MM)),
             ("Height", _num(self.height * MM))] + self.attrs
        s = ["    <%s %s>" % (self.tag, " ".join('%s="%s"' % (k, _esc(str(v))) for k, v in a))]
        s += [v.xml("      ") for v in self.views]
        s.append("    </%s>" % self.tag)
        return "\n".join(s)


class Page:
    def __init__(self, report, landscape=False, margins=(10, 10, 10, 10)):
        self.report = report
        self.landscape = landscape
        self.pw, self.ph = (297, 210) if landscape else (210, 297)
        self.ml, self.mt, self.mr, self.mb = margins
        self.content_width = self.pw - self.ml - self.mr
        self.content_height = self.ph - self.mt - self.mb
        self.bands = []
        self.name = None

    def master(self, height, start_new_page=False, once=False):
        """A block laid out once per copy; with once, a single time whatever
        the copies count (a title page)."""
        attrs = [("RowCount", "1")] if once else [("DataSetName", "DataSet"), ("RowCount", "0")]
        if start_new_page:
            attrs.append(("StartNewPage", "True"))
        b = Band(self, "TfrxMasterData", height, attrs)
        self.bands.append(b)
        return b

    def full(self):
        """Height of a block that fills the printable height (with a hair to
        spare so rounding never pushes it over)."""
        return math.floor(self.content_height * 10 - 5) / 10

    def copy_half(self):
        """The block of one copy where two copies share the sheet: half the
        paper high on a page without top and bottom margins, so the lower copy
        lies below the middle of the sheet as the upper one lies below the
        paper's edge.  What it holds keeps HALF_INSET clear of both its edges;
        the cut line between the copies is the page's (cut_between_copies)."""
        if self.mt or self.mb:
            raise ValueError("two copies to a sheet need a page without top and bottom margins")
        b = self.master(self.ph / 2)
        b.inset = HALF_INSET
        return b

    def cut_between_copies(self, label="Лінія відрізу", pt=6):
        """The dashed line across the middle of the sheet, where its two
        copies part, drawn once on every sheet (an overlay band, under the
        copies) with its label above the dashes."""
        lh = fit_h(pt)
        b = Band(self, "TfrxOverlay", lh + CUT_GAP + 0.5, [])
        b.fixed_top = self.ph / 2 - self.mt - lh - CUT_GAP
        b.cut_line(lh + CUT_GAP, label=label, pt=pt)
        self.bands.append(b)
        return b

    def problems(self):
        out = []
        for b in self.bands:
            if b.height > self.content_height + 1e-6:
                out.append("band %s taller than the printable area" % b.name)
            out += b.problems()
        return out

    def xml(self):
        a = [("Name", self.name)]
        if self.landscape:
            a.append(("Orientation", "poLandscape"))
        a += [("PaperWidth", _num(self.pw)), ("PaperHeight", _num(self.ph)), ("PaperSize", "9"),
              ("LeftMargin", _num(self.ml)), ("RightMargin", _num(self.mr)), ("TopMargin", _num(self.mt)),
              ("BottomMargin", _num(self.mb))]
        s = ["  <TfrxReportPage %s>" % " ".join('%s="%s"' % (k, v) for k, v in a)]
        top = 0
        for b in self.bands:
            if b.fixed_top is not None:
                s.append(b.xml(b.fixed_top))
                continue
            s.append(b.xml(top + 10))
            top += b.height + 10
        s.append("  </TfrxReportPage>")
        return "\n".join(s)


# Attributes of the report element that carry the approval; the program's
# reader keeps them as read and writes them back in place.
APPROVAL_ACT = "Approval.Act"
APPROVAL_EDITION = "Approval.Edition"
APPROVAL_DATE = "Approval.Date"
APPROVAL_STATUS = "Approval.Status"
APPROVAL_FREE = "Approval.Free"


class Report:
    def __init__(self):
        self.pages = []
        self.approved = None  # [(attribute, value)] once approval() or free_form() said
        self.sides = []

    def approval(self, act, edition, dated, status=""):
        """The act approving the form, the edition it follows ("" for the
        first) and that edition's date, "YYYY-MM-DD"; status, when the form
        is not simply in force, says so («рекомендована», «скасована …»)."""
        import datetime
        act, edition = act.strip(), edition.strip()
        if not act:
            raise ValueError("an approval names its act")
        try:
            datetime.date.fromisoformat(dated)
        except (TypeError, ValueError):
            raise ValueError("edition date %r is not YYYY-MM-DD" % (dated,))
        if len(dated) != 10:
            raise ValueError("edition date %r is not YYYY-MM-DD" % (dated,))
        self.approved = [(APPROVAL_ACT, act)]
        if edition:
            self.approved.append((APPROVAL_EDITION, edition))
        self.approved.append((APPROVAL_DATE, dated))
        if status.strip():
            self.approved.append((APPROVAL_STATUS, status.strip()))

    def free_form(self):
        """No act approves this form's layout."""
        self.approved = [(APPROVAL_FREE, "True")]

    def one_sided(self):
        """A form of several pages a copy that is printed on one side of the
        paper whatever its count: the template checks then let a copy of an
        odd number of pages be (a two-sided copy fills whole sheets)."""
        self.sides = [("OneSided", "True")]

    def page(self, landscape=False, margins=(10, 10, 10, 10)):
        p = Page(self, landscape, margins)
        self.pages.append(p)
        return p

    def two_up_page(self):
        """A portrait page that holds two copies, one above the other."""
        p = Page(self, False, (10, 0, 10, 0))
        self.pages.append(p)
        return p

    def _name(self):
        counts = {}

        def nxt(prefix):
            counts[prefix] = counts.get(prefix, 0) + 1
            return "%s%d" % (prefix, counts[prefix])

        prefixes = {"TfrxMemoView": "Memo", "TfrxLineView": "Line", "TfrxShapeView": "Shape",
                    "TfrxMasterData": "MasterData", "TfrxOverlay": "Overlay"}
        for p in self.pages:
            p.name = nxt("Page")
            for b in p.bands:
                b.name = nxt(prefixes.get(b.tag, "Band"))
                for v in b.views:
                    v.name = nxt(prefixes[v.tag])

    def problems(self):
        self._name()
        out = [] if self.approved else ["no approval: call approval(act, edition, dated) or free_form()"]
        for p in self.pages:
            out += p.problems()
        return out

    def xml(self):
        self._name()
        s = ['<?xml version="1.0" encoding="utf-8"?>',
             '<TfrxReport Version="3.20" DotMatrixReport="False" IniFile="\\Software\\Fast Reports" '
             'PreviewOptions.Buttons="4095" PreviewOptions.Zoom="1" PrintOptions.Printer="Default" '
             'ScriptLanguage="PascalScript" ScriptText.Text="begin&#13;&#10;&#13;&#10;end."%s>' % "".join(
                 ' %s="%s"' % (k, _esc(v)) for k, v in (self.approved or []) + self.sides),
             '  <Datasets>', '    <item DataSetName="DataSet"/>', '  </Datasets>']
        s += [p.xml() for p in self.pages]
        s.append("</TfrxReport>")
        return "\n".join(s) + "\n"

    def write(self, path, strict=True):
        probs = self.problems()
        if probs and strict:
            raise SystemExit("%s:\n  %s" % (path, "\n  ".join(probs)))
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8", newline="\n") as f:
            f.write(self.xml())
        os.replace(tmp, path)
        return probs


# --- rough preview (developers only; the real painter is ledgerleaf-render) ---


def preview_svg(report, path, page_index=0, copies=2):
    """An SVG of one template page with `copies` blocks stacked, for a quick
    look before the real renderer is at hand (convert it with ImageMagick)."""
    report._name()
    p = report.pages[page_index]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s">' % (_num(p.pw * MM), _num(p.ph * MM)),
           '<rect width="100%" height="100%" fill="white"/>']
    top = p.mt
    for c in range(copies):
        for b in p.bands:
            if top + b.height > p.ph - p.mb + 1e-6:
                break
            ox, oy = p.ml * MM, top * MM
            for v in b.views:
                out += _svg_view(v, ox, oy)
            top += b.height
    out.append("</svg>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


def _svg_view(v, ox, oy):
    x, y, w, h = ox + v.x * MM, oy + v.y * MM, v.w * MM, v.h * MM
    a = dict(v.attrs)
    dash = ' stroke-dasharray="6,3"' if a.get("Frame.Style") == "fsDash" else ""
    sw = a.get("Frame.Width", "1")
    s = []
    if v.tag == "TfrxLineView":
        s.append('<line x1="%f" y1="%f" x2="%f" y2="%f" stroke="black" stroke-width="%s"%s/>' % (
            x, y, x + w, y + h, sw, dash))
        return s
    typ = int(a.get("Frame.Typ", 0))
    for bit, (x1, y1, x2, y2) in ((1, (x, y, x, y + h)), (2, (x + w, y, x + w, y + h)), (4, (x, y, x + w, y)),
                                  (8, (x, y + h, x + w, y + h))):
        if typ & bit:
            s.append('<line x1="%f" y1="%f" x2="%f" y2="%f" stroke="black" stroke-width="%s"%s/>' % (
                x1, y1, x2, y2, sw, dash))
    if v.tag != "TfrxMemoView" or not v.text:
        return s
    px = -int(a["Font.Height"])
    style = int(a.get("Font.Style", 0))
    bold = bool(style & 1)
    rot = int(a.get("Rotation", 0))
    bw, bh = (h, w) if rot in (90, 270) else (w, h)
    wrap = a.get("WordWrap") != "False"
    lines = wrap_lines(v.text, px, bold, bw - 2 * GAP_X) if wrap else v.text.split("\n")
    if lines is None:
        lines = v.text.split("\n")
    lh = line_height(px, bold)
    va = a.get("VAlign", "vaTop")
    total = lh * len(lines)
    ty = GAP_Y if va == "vaTop" else (bh - total) / 2 if va == "vaCenter" else bh - GAP_Y - total
    ha = a.get("HAlign", "haLeft")
    anchor, tx = ("middle", bw / 2) if ha == "haCenter" else ("end", bw - GAP_X) if ha == "haRight" else (
        "start", GAP_X)
    tr = ""
    if rot == 90:
        tr = ' transform="translate(%f,%f) rotate(-90)"' % (x, y + h)
    elif rot == 270:
        tr = ' transform="translate(%f,%f) rotate(90)"' % (x + w, y)
    else:
        tr = ' transform="translate(%f,%f)"' % (x, y)
    s.append('<g%s>' % tr)
    for i, ln in enumerate(lines):
        base = ty + i * lh + px * 0.905 * 1.0
        s.append('<text x="%f" y="%f" font-family="Liberation Sans" font-size="%d"%s text-anchor="%s">%s</text>' % (
            tx, base, px, ' font-weight="bold"' if bold else "", anchor, _esc(ln)))
    s.append("</g>")
    return s


REP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "rep")


def generate(forms, names):
    """Writes the named templates (all of them when none are named) into data/rep.

    forms maps a short name to (function making the Report, file name)."""
    for n in names or list(forms):
        make, fname = forms[n]
        path = os.path.normpath(os.path.join(REP, fname))
        make().write(path)
        print("wrote", path)
