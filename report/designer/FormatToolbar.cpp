// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormatToolbar.h"

#include "Contrast.h"

#include <QApplication>

#include "DesignerGeometry.h"
#include "LocalNumbers.h"
#include "ObjectProperties.h"
#include "PropertyTable.h"
#include "ScalableIcon.h"
#include "TemplateColors.h"
#include "frxResources.h"

#include <QActionGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include <functional>
#include <optional>

namespace rpt {

namespace {

constexpr int kIcon = 16;

// An icon colour as designed on a light ground, light enough to read on a dark one.
QColor readable(const QColor &designed)
{
    return common::readableOn(designed, QApplication::palette().color(QPalette::Window));
}

// The icons' ink.
QColor ink()
{
    return readable(Qt::black);
}

// Drawn on a kIcon grid at the size shown, so sharp at any scale; the
// colours are read from the palette each time it is drawn.
QIcon drawIcon(std::function<void(QPainter &)> draw)
{
    return paintedIcon(QSizeF(kIcon, kIcon), [draw = std::move(draw)](QPainter &painter, const IconColours &) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        draw(painter);
    });
}

QIcon letterIcon(const QString &letter, int style)
{
    return drawIcon([=](QPainter &p) {
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(14);
        font.setBold(style & int(FontStyle::Bold));
        font.setItalic(style & int(FontStyle::Italic));
        font.setUnderline(style & int(FontStyle::Underline));
        p.setFont(font);
        p.setPen(ink());
        p.drawText(QRect(0, 0, kIcon, kIcon), Qt::AlignCenter, letter);
    });
}

QIcon hAlignIcon(HAlign align)
{
    return drawIcon([=](QPainter &p) {
        const int lengths[] = {12, 8, 12, 6};
        for (int i = 0; i < 4; ++i) {
            int length = align == HAlign::Block ? 12 : lengths[i];
            int x = 2;
            if (align == HAlign::Center)
                x = 2 + (12 - length) / 2;
            else if (align == HAlign::Right)
                x = 14 - length;
            p.fillRect(x, 3 + i * 3, length, 2, ink());
        }
    });
}

QIcon vAlignIcon(VAlign align)
{
    return drawIcon([=](QPainter &p) {
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(1, 1, 13, 13);
        const int y = align == VAlign::Top ? 3 : align == VAlign::Center ? 7 : 11;
        p.fillRect(4, y, 8, 2, ink());
    });
}

QIcon frameIcon(int sides)
{
    return drawIcon([=](QPainter &p) {
        p.setPen(QPen(readable(QColor(0xa0, 0xa0, 0xa0)), 1, Qt::DotLine));
        p.drawRect(2, 2, 11, 11);
        const QColor dark(ink());
        if (sides & FrameLeft)
            p.fillRect(2, 2, 2, 12, dark);
        if (sides & FrameRight)
            p.fillRect(12, 2, 2, 12, dark);
        if (sides & FrameTop)
            p.fillRect(2, 2, 12, 2, dark);
        if (sides & FrameBottom)
            p.fillRect(2, 12, 12, 2, dark);
    });
}

QIcon colorIcon(const QString &letter, quint32 color)
{
    return drawIcon([=](QPainter &p) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(ink());
        p.drawText(QRect(0, 0, kIcon, 12), Qt::AlignCenter, letter);
        if (color == kColorNone) {
            p.setPen(Qt::gray);
            p.drawRect(1, 12, 13, 3);
        } else {
            p.fillRect(1, 12, 14, 4, templateColor(color));
        }
    });
}

QIcon alignIcon(AlignCommand command)
{
    return drawIcon([=](QPainter &p) {
        const QColor box = readable(QColor(0x40, 0x60, 0xa0));
        const QColor guide = readable(QColor(0xc0, 0x20, 0x20));
        auto bar = [&](int x, int y, int w, int h) { p.fillRect(x, y, w, h, box); };
        switch (command) {
        case AlignCommand::Lefts:
            p.fillRect(2, 1, 1, 14, guide);
            bar(3, 3, 10, 4);
            bar(3, 9, 6, 4);
            break;
        case AlignCommand::Rights:
            p.fillRect(13, 1, 1, 14, guide);
            bar(3, 3, 10, 4);
            bar(7, 9, 6, 4);
            break;
        case AlignCommand::Tops:
            p.fillRect(1, 2, 14, 1, guide);
            bar(3, 3, 4, 10);
            bar(9, 3, 4, 6);
            break;
        case AlignCommand::Bottoms:
            p.fillRect(1, 13, 14, 1, guide);
            bar(3, 3, 4, 10);
            bar(9, 7, 4, 6);
            break;
        case AlignCommand::HCenters:
            p.fillRect(8, 1, 1, 14, guide);
            bar(3, 3, 11, 4);
            bar(5, 9, 7, 4);
            break;
        case AlignCommand::VCenters:
            p.fillRect(1, 8, 14, 1, guide);
            bar(3, 3, 4, 11);
            bar(9, 5, 4, 7);
            break;
        case AlignCommand::SameWidth:
            bar(2, 3, 12, 4);
            bar(2, 9, 12, 4);
            break;
        case AlignCommand::SameHeight:
            bar(3, 2, 4, 12);
            bar(9, 2, 4, 12);
            break;
        case AlignCommand::SameSize:
            bar(2, 2, 5, 5);
            bar(9, 9, 5, 5);
            bar(9, 2, 5, 5);
            break;
        case AlignCommand::DistributeH:
            bar(1, 4, 3, 8);
            bar(6, 4, 3, 8);
            bar(11, 4, 3, 8);
            break;
        case AlignCommand::DistributeV:
            bar(4, 1, 8, 3);
            bar(4, 6, 8, 3);
            bar(4, 11, 8, 3);
            break;
        case AlignCommand::CenterInBandH:
            p.setPen(guide);
            p.drawRect(0, 2, 15, 11);
            bar(5, 5, 6, 6);
            break;
        case AlignCommand::CenterInBandV:
            p.setPen(guide);
            p.drawRect(2, 0, 11, 15);
            bar(5, 5, 6, 6);
            break;
        }
    });
}

// Selected views whose kind edits the attribute.
QList<const View *> selectedEditing(const DesignerDocument &doc, const QString &id)
{
    QList<const View *> views;
    for (const ObjectRef &ref : doc.selectedViews())
        if (const View *view = findView(doc.report(), ref)) {
            const KindDescription *kind = describeKind(view->kind);
            if (kind && kind->edits(id))
                views.append(view);
        }
    return views;
}

template <typename T, typename F> std::optional<T> common(const QList<const View *> &views, F get)
{
    if (views.isEmpty())
        return std::nullopt;
    const T first = get(*views.front());
    for (const View *view : views)
        if (get(*view) != first)
            return std::nullopt;
    return first;
}

const QList<quint32> &paletteColors()
{
    // 0x00BBGGRR: black, greys, white, then the primaries and their mixes.
    static const QList<quint32> colors = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x0000FF, 0x000080,
                                          0x00FF00, 0x008000, 0xFF0000, 0x800000, 0x00FFFF, 0x008080,
                                          0xFF00FF, 0x800080, 0xFFFF00, 0x808000};
    return colors;
}

// A colour button: the main part applies the last colour, the arrow offers a palette.
QToolButton *colorButton(QWidget *parent, const QString &objectName, const QString &tip, const QString &letter,
                         quint32 initial, bool allowNone, std::function<void(quint32)> apply)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(tip);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setProperty("ledgerleafColor", uint(initial));
    button->setIcon(colorIcon(letter, initial));
    auto *menu = new QMenu(button);
    const auto choose = [button, letter, apply](quint32 color) {
        button->setProperty("ledgerleafColor", uint(color));
        button->setIcon(colorIcon(letter, color));
        apply(color);
    };
    if (allowNone)
        menu->addAction(frxResources::Get(QStringLiteral("dsgNoColor"), QStringLiteral("No colour")), button,
                        [choose] { choose(kColorNone); });
    for (quint32 color : paletteColors()) {
        QPixmap swatch(14, 14);
        swatch.fill(templateColor(color));
        menu->addAction(QIcon(swatch), templateColor(color).name(), button, [choose, color] { choose(color); });
    }
    menu->addAction(frxResources::Get(QStringLiteral("dsgChooseColor"), QStringLiteral("Other colour…")), button,
                    [button, choose] {
                        const QColor color = QColorDialog::getColor(Qt::black, button->window());
                        if (color.isValid())
                            choose(templateColorValue(color));
                    });
    button->setMenu(menu);
    QObject::connect(button, &QToolButton::clicked, button,
                     [button, apply] { apply(quint32(button->property("ledgerleafColor").toUInt())); });
    return button;
}

QAction *checkAction(QToolBar *bar, const QString &name, const QString &text, const QIcon &icon)
{
    QAction *action = bar->addAction(icon, text);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setToolTip(text);
    if (QWidget *button = bar->widgetForAction(action))
        button->setObjectName(name + QStringLiteral("B"));
    return action;
}

QAction *pushAction(QToolBar *bar, const QString &name, const QString &text, const QIcon &icon)
{
    QAction *action = bar->addAction(icon, text);
    action->setObjectName(name);
    action->setToolTip(text);
    if (QWidget *button = bar->widgetForAction(action))
        button->setObjectName(name + QStringLiteral("B"));
    return action;
}

} // namespace

bool alignSelection(DesignerDocument &document, AlignCommand command)
{
    const Selection views = document.selectedViews();
    if (views.size() < minimumObjects(command))
        return false;
    const ReportTemplate &report = document.report();
    // Rectangles on the designer's page, so objects on different bands line up as seen.
    QList<QRectF> rects, containers;
    QList<QList<BandPlace>> placesOfPage(report.pages.size());
    for (int p = 0; p < report.pages.size(); ++p)
        placesOfPage[p] = layoutBands(report.pages[p]);
    for (const ObjectRef &ref : views) {
        const BandPlace *place = placeOfBand(placesOfPage[ref.page], ref.band);
        const View *view = findView(report, ref);
        if (!place || !view)
            return false;
        rects.append(viewRect(*view, *place));
        containers.append(place->body);
    }
    const QList<QRectF> aligned = alignRects(command, rects, containers);
    const QString text = frxResources::Get(QStringLiteral("dsgUndoAlign"), QStringLiteral("Align"));
    return document.modify(text, [&](ReportTemplate &t) {
        for (int i = 0; i < views.size(); ++i) {
            View *view = findView(t, views[i]);
            // Moves by the difference, sizes with their sign (a line may run up or left).
            view->left += aligned[i].left() - rects[i].left();
            view->top += aligned[i].top() - rects[i].top();
            if (aligned[i].width() != rects[i].width())
                view->width = view->width < 0 ? -aligned[i].width() : aligned[i].width();
            if (aligned[i].height() != rects[i].height())
                view->height = view->height < 0 ? -aligned[i].height() : aligned[i].height();
        }
    });
}

FormatToolbar::FormatToolbar(DesignerDocument *document, QWidget *parent)
    : QToolBar(frxResources::Get(QStringLiteral("dsgTextToolbar"), QStringLiteral("Text")), parent),
      m_document(document)
{
    setObjectName(QStringLiteral("TextTB"));

    m_fontName = new QFontComboBox(this);
    m_fontName->setObjectName(QStringLiteral("FontNameCB"));
    m_fontName->setToolTip(frxResources::Get(QStringLiteral("dsgFontName"), QStringLiteral("Font")));
    m_fontName->setMaximumWidth(150);
    addWidget(m_fontName);
    // Taken when chosen or confirmed, not as the typing completes a name: each
    // completed prefix would be an undo step, and Escape could not take it back.
    const auto applyFont = [this] {
        if (m_updating || !m_document)
            return;
        const QString family = m_fontName->currentText().trimmed();
        if (family.isEmpty()) {
            updateState();
            return;
        }
        changeSelectedViews(*m_document, frxResources::Get(QStringLiteral("dsgUndoFont"), QStringLiteral("Font")),
                            QStringLiteral("Font.Name"), [&](const QVariant &) { return family; });
    };
    connect(m_fontName, &QComboBox::activated, this, applyFont);
    connect(m_fontName->lineEdit(), &QLineEdit::editingFinished, this, applyFont);

    m_fontSize = new QComboBox(this);
    m_fontSize->setObjectName(QStringLiteral("FontSizeCB"));
    m_fontSize->setToolTip(frxResources::Get(QStringLiteral("dsgFontSize"), QStringLiteral("Font size")));
    m_fontSize->setEditable(true);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    for (int size : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_fontSize->addItem(QString::number(size));
    m_fontSize->setMinimumContentsLength(3);
    addWidget(m_fontSize);
    const auto applySize = [this] {
        if (m_updating || !m_document)
            return;
        const std::optional<double> typed = readLocalNumber(m_fontSize->currentText(), locale());
        const double points = typed.value_or(0);
        if (!typed || points < 1 || points > 1000) {
            updateState();
            return;
        }
        changeSelectedViews(
            *m_document, frxResources::Get(QStringLiteral("dsgUndoFontSize"), QStringLiteral("Font size")),
            QStringLiteral("Font.Height"), [&](const QVariant &) { return fontHeightForPoints(points); });
    };
    connect(m_fontSize, &QComboBox::activated, this, applySize);
    connect(m_fontSize->lineEdit(), &QLineEdit::editingFinished, this, applySize);

    addSeparator();
    m_bold =
        checkAction(this, QStringLiteral("Bold"), frxResources::Get(QStringLiteral("dsgBold"), QStringLiteral("Bold")),
                    letterIcon(QStringLiteral("B"), int(FontStyle::Bold)));
    m_italic = checkAction(this, QStringLiteral("Italic"),
                           frxResources::Get(QStringLiteral("dsgItalic"), QStringLiteral("Italic")),
                           letterIcon(QStringLiteral("I"), int(FontStyle::Italic)));
    m_underline = checkAction(this, QStringLiteral("Underline"),
                              frxResources::Get(QStringLiteral("dsgUnderline"), QStringLiteral("Underline")),
                              letterIcon(QStringLiteral("U"), int(FontStyle::Underline)));
    connect(m_bold, &QAction::triggered, this, [this](bool on) { toggleStyle(FontStyle::Bold, on); });
    connect(m_italic, &QAction::triggered, this, [this](bool on) { toggleStyle(FontStyle::Italic, on); });
    connect(m_underline, &QAction::triggered, this, [this](bool on) { toggleStyle(FontStyle::Underline, on); });

    addSeparator();
    auto *hGroup = new QActionGroup(this);
    hGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const QString hNames[] = {QStringLiteral("AlignLeft"), QStringLiteral("AlignCenter"), QStringLiteral("AlignRight"),
                              QStringLiteral("AlignJustify")};
    const QString hTexts[] = {frxResources::Get(QStringLiteral("dsgAlignLeft"), QStringLiteral("Align left")),
                              frxResources::Get(QStringLiteral("dsgAlignCenter"), QStringLiteral("Centre")),
                              frxResources::Get(QStringLiteral("dsgAlignRight"), QStringLiteral("Align right")),
                              frxResources::Get(QStringLiteral("dsgAlignJustify"), QStringLiteral("Justify"))};
    for (int i = 0; i < 4; ++i) {
        m_hAlign[i] = checkAction(this, hNames[i], hTexts[i], hAlignIcon(HAlign(i)));
        hGroup->addAction(m_hAlign[i]);
        connect(m_hAlign[i], &QAction::triggered, this, [this, i] {
            if (!m_document)
                return;
            if (!changeSelectedViews(*m_document,
                                     frxResources::Get(QStringLiteral("dsgUndoHAlign"), QStringLiteral("Alignment")),
                                     QStringLiteral("HAlign"), [i](const QVariant &) { return i; }))
                updateState(); // a click on the alignment already set keeps it set
        });
    }
    addSeparator();
    auto *vGroup = new QActionGroup(this);
    vGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const QString vNames[] = {QStringLiteral("AlignTop"), QStringLiteral("AlignMiddle"), QStringLiteral("AlignBottom")};
    const QString vTexts[] = {frxResources::Get(QStringLiteral("dsgAlignTop"), QStringLiteral("Top")),
                              frxResources::Get(QStringLiteral("dsgAlignMiddle"), QStringLiteral("Middle")),
                              frxResources::Get(QStringLiteral("dsgAlignBottom"), QStringLiteral("Bottom"))};
    for (int i = 0; i < 3; ++i) {
        m_vAlign[i] = checkAction(this, vNames[i], vTexts[i], vAlignIcon(VAlign(i)));
        vGroup->addAction(m_vAlign[i]);
        connect(m_vAlign[i], &QAction::triggered, this, [this, i] {
            if (!m_document)
                return;
            if (!changeSelectedViews(
                    *m_document,
                    frxResources::Get(QStringLiteral("dsgUndoVAlign"), QStringLiteral("Vertical alignment")),
                    QStringLiteral("VAlign"), [i](const QVariant &) { return i; }))
                updateState();
        });
    }
    addSeparator();
    m_textColor = colorButton(this, QStringLiteral("TextColorB"),
                              frxResources::Get(QStringLiteral("dsgTextColor"), QStringLiteral("Text colour")),
                              QStringLiteral("A"), 0x0000FF, false, [this](quint32 c) { applyTextColor(c); });
    addWidget(m_textColor);
    m_fillColor = colorButton(this, QStringLiteral("FillColorB"),
                              frxResources::Get(QStringLiteral("dsgFillColor"), QStringLiteral("Fill colour")),
                              QStringLiteral("▧"), 0x00FFFF, true, [this](quint32 c) { applyFillColor(c); });
    addWidget(m_fillColor);

    if (m_document) {
        connect(m_document, &DesignerDocument::changed, this, &FormatToolbar::updateState);
        connect(m_document, &DesignerDocument::selectionChanged, this, &FormatToolbar::updateState);
    }
    updateState();
}

void FormatToolbar::toggleStyle(FontStyle style, bool on)
{
    if (!m_document)
        return;
    changeSelectedViews(
        *m_document, frxResources::Get(QStringLiteral("dsgUndoFontStyle"), QStringLiteral("Font style")),
        QStringLiteral("Font.Style"),
        [&](const QVariant &current) { return on ? (current.toInt() | int(style)) : (current.toInt() & ~int(style)); });
    updateState();
}

void FormatToolbar::applyTextColor(quint32 color)
{
    if (!m_document)
        return;
    changeSelectedViews(*m_document,
                        frxResources::Get(QStringLiteral("dsgUndoTextColor"), QStringLiteral("Text colour")),
                        QStringLiteral("Font.Color"), [color](const QVariant &) { return uint(color); });
}

void FormatToolbar::applyFillColor(quint32 color)
{
    if (!m_document)
        return;
    changeSelectedViews(*m_document,
                        frxResources::Get(QStringLiteral("dsgUndoFillColor"), QStringLiteral("Fill colour")),
                        QStringLiteral("Color"), [color](const QVariant &) { return uint(color); });
}

void FormatToolbar::updateState()
{
    if (!m_document)
        return;
    m_updating = true;
    const QList<const View *> memos = selectedEditing(*m_document, QStringLiteral("Font.Style"));
    const bool any = !memos.isEmpty();
    const auto styleOn = [&](FontStyle style) {
        return any &&
               std::all_of(memos.begin(), memos.end(), [&](const View *v) { return v->font.style & int(style); });
    };
    m_bold->setChecked(styleOn(FontStyle::Bold));
    m_italic->setChecked(styleOn(FontStyle::Italic));
    m_underline->setChecked(styleOn(FontStyle::Underline));
    const auto hAlign = common<HAlign>(memos, [](const View &v) { return v.hAlign; });
    const auto vAlign = common<VAlign>(memos, [](const View &v) { return v.vAlign; });
    for (int i = 0; i < 4; ++i)
        m_hAlign[i]->setChecked(hAlign && int(*hAlign) == i);
    for (int i = 0; i < 3; ++i)
        m_vAlign[i]->setChecked(vAlign && int(*vAlign) == i);
    for (QAction *action : {m_bold, m_italic, m_underline, m_hAlign[0], m_hAlign[1], m_hAlign[2], m_hAlign[3],
                            m_vAlign[0], m_vAlign[1], m_vAlign[2]})
        action->setEnabled(any);
    m_fontName->setEnabled(any);
    m_fontSize->setEnabled(any);
    m_textColor->setEnabled(any);
    m_fillColor->setEnabled(!selectedEditing(*m_document, QStringLiteral("Color")).isEmpty());
    if (const auto name = common<QString>(memos, [](const View &v) { return v.font.name; })) {
        m_fontName->setCurrentFont(QFont(*name));
        m_fontName->setEditText(*name); // the template's name, not the font it resolves to here
    } else {
        m_fontName->setEditText(QString());
    }
    if (const auto size = common<double>(memos, [](const View &v) { return fontPointSize(v.font); }))
        m_fontSize->setCurrentText(localNumber(*size, -1, locale()));
    else
        m_fontSize->setCurrentText(QString());
    m_updating = false;
}

FrameToolbar::FrameToolbar(DesignerDocument *document, QWidget *parent)
    : QToolBar(frxResources::Get(QStringLiteral("dsgFrameToolbar"), QStringLiteral("Frame")), parent),
      m_document(document)
{
    setObjectName(QStringLiteral("FrameTB"));
    const FrameSide sides[] = {FrameLeft, FrameRight, FrameTop, FrameBottom};
    const QString names[] = {QStringLiteral("FrameLeft"), QStringLiteral("FrameRight"), QStringLiteral("FrameTop"),
                             QStringLiteral("FrameBottom")};
    const QString texts[] = {frxResources::Get(QStringLiteral("dsgFrameLeftLine"), QStringLiteral("Left line")),
                             frxResources::Get(QStringLiteral("dsgFrameRightLine"), QStringLiteral("Right line")),
                             frxResources::Get(QStringLiteral("dsgFrameTopLine"), QStringLiteral("Top line")),
                             frxResources::Get(QStringLiteral("dsgFrameBottomLine"), QStringLiteral("Bottom line"))};
    // Shown top, bottom, left, right.
    for (int i : {2, 3, 0, 1}) {
        m_sides[i] = checkAction(this, names[i], texts[i], frameIcon(sides[i]));
        connect(m_sides[i], &QAction::triggered, this, [this, side = sides[i]](bool on) {
            if (!m_document)
                return;
            changeSelectedViews(*m_document, frxResources::Get(QStringLiteral("dsgUndoFrame"), QStringLiteral("Frame")),
                                QStringLiteral("Frame.Typ"), [&](const QVariant &current) {
                                    return on ? (current.toInt() | side) : (current.toInt() & ~side);
                                });
            updateState();
        });
    }
    m_all = pushAction(this, QStringLiteral("FrameAll"),
                       frxResources::Get(QStringLiteral("dsgFrameAll"), QStringLiteral("All frame lines")),
                       frameIcon(FrameAll));
    m_none = pushAction(this, QStringLiteral("FrameNone"),
                        frxResources::Get(QStringLiteral("dsgFrameNone"), QStringLiteral("No frame")), frameIcon(0));
    for (QAction *action : {m_all, m_none})
        connect(action, &QAction::triggered, this, [this, bits = action == m_all ? int(FrameAll) : 0] {
            if (!m_document)
                return;
            changeSelectedViews(*m_document, frxResources::Get(QStringLiteral("dsgUndoFrame"), QStringLiteral("Frame")),
                                QStringLiteral("Frame.Typ"), [bits](const QVariant &) { return bits; });
        });
    addSeparator();

    m_width = new QComboBox(this);
    m_width->setObjectName(QStringLiteral("FrameWidthCB"));
    m_width->setToolTip(frxResources::Get(QStringLiteral("dsgFrameWidth"), QStringLiteral("Frame width")));
    m_width->setEditable(true);
    m_width->setInsertPolicy(QComboBox::NoInsert);
    for (double w : {0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 6.0})
        m_width->addItem(localNumber(w, -1, locale()));
    m_width->setMinimumContentsLength(3);
    addWidget(m_width);
    const auto applyWidth = [this] {
        if (m_updating || !m_document)
            return;
        const std::optional<double> typed = readLocalNumber(m_width->currentText(), locale());
        const double width = typed.value_or(0);
        if (!typed || width <= 0 || width > 100) {
            updateState();
            return;
        }
        changeSelectedViews(*m_document,
                            frxResources::Get(QStringLiteral("dsgUndoFrameWidth"), QStringLiteral("Frame width")),
                            QStringLiteral("Frame.Width"), [width](const QVariant &) { return width; });
    };
    connect(m_width, &QComboBox::activated, this, applyWidth);
    connect(m_width->lineEdit(), &QLineEdit::editingFinished, this, applyWidth);

    m_style = new QComboBox(this);
    m_style->setObjectName(QStringLiteral("FrameStyleCB"));
    m_style->setToolTip(frxResources::Get(QStringLiteral("dsgFrameStyle"), QStringLiteral("Frame style")));
    const Qt::PenStyle pens[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                 Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
    const QString styleTexts[] = {
        frxResources::Get(QStringLiteral("dsgFrameSolid"), QStringLiteral("Solid")),
        frxResources::Get(QStringLiteral("dsgFrameDash"), QStringLiteral("Dash")),
        frxResources::Get(QStringLiteral("dsgFrameDot"), QStringLiteral("Dot")),
        frxResources::Get(QStringLiteral("dsgFrameDashDot"), QStringLiteral("Dash dot")),
        frxResources::Get(QStringLiteral("dsgFrameDashDotDot"), QStringLiteral("Dash dot dot")),
        frxResources::Get(QStringLiteral("dsgFrameDouble"), QStringLiteral("Double")),
    };
    for (int i = 0; i <= int(FrameStyle::Double); ++i) {
        const QIcon icon = drawIcon([pen = pens[i], doubled = FrameStyle(i) == FrameStyle::Double](QPainter &p) {
            p.setPen(QPen(ink(), 1, pen));
            if (doubled) {
                p.drawLine(0, 6, 15, 6);
                p.drawLine(0, 9, 15, 9);
            } else {
                p.drawLine(0, 8, 15, 8);
            }
        });
        m_style->addItem(icon, styleTexts[i], i);
        m_style->setItemData(i, styleTexts[i], Qt::ToolTipRole);
    }
    // Wide enough for its longest name: a style cut short reads as another.
    m_style->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    addWidget(m_style);
    connect(m_style, &QComboBox::activated, this, [this](int index) {
        if (m_updating || !m_document || index < 0)
            return;
        changeSelectedViews(*m_document,
                            frxResources::Get(QStringLiteral("dsgUndoFrameStyle"), QStringLiteral("Frame style")),
                            QStringLiteral("Frame.Style"), [index](const QVariant &) { return index; });
    });

    m_color = colorButton(this, QStringLiteral("FrameColorB"),
                          frxResources::Get(QStringLiteral("dsgFrameColor"), QStringLiteral("Frame colour")),
                          QStringLiteral("▢"), 0x000000, false, [this](quint32 c) { applyFrameColor(c); });
    addWidget(m_color);

    if (m_document) {
        connect(m_document, &DesignerDocument::changed, this, &FrameToolbar::updateState);
        connect(m_document, &DesignerDocument::selectionChanged, this, &FrameToolbar::updateState);
    }
    updateState();
}

QAction *FrameToolbar::sideAction(FrameSide side) const
{
    switch (side) {
    case FrameLeft:
        return m_sides[0];
    case FrameRight:
        return m_sides[1];
    case FrameTop:
        return m_sides[2];
    case FrameBottom:
        return m_sides[3];
    default:
        return nullptr;
    }
}

void FrameToolbar::applyFrameColor(quint32 color)
{
    if (!m_document)
        return;
    changeSelectedViews(*m_document,
                        frxResources::Get(QStringLiteral("dsgUndoFrameColor"), QStringLiteral("Frame colour")),
                        QStringLiteral("Frame.Color"), [color](const QVariant &) { return uint(color); });
}

void FrameToolbar::updateState()
{
    if (!m_document)
        return;
    m_updating = true;
    const QList<const View *> framed = selectedEditing(*m_document, QStringLiteral("Frame.Typ"));
    const QList<const View *> lined = selectedEditing(*m_document, QStringLiteral("Frame.Width"));
    const FrameSide sides[] = {FrameLeft, FrameRight, FrameTop, FrameBottom};
    for (int i = 0; i < 4; ++i) {
        m_sides[i]->setEnabled(!framed.isEmpty());
        m_sides[i]->setChecked(!framed.isEmpty() && std::all_of(framed.begin(), framed.end(), [&](const View *v) {
            return v->frame.typ & sides[i];
        }));
    }
    m_all->setEnabled(!framed.isEmpty());
    m_none->setEnabled(!framed.isEmpty());
    m_width->setEnabled(!lined.isEmpty());
    m_style->setEnabled(!lined.isEmpty());
    m_color->setEnabled(!lined.isEmpty());
    if (const auto width = common<double>(lined, [](const View &v) { return v.frame.width; }))
        m_width->setCurrentText(localNumber(*width, -1, locale()));
    else
        m_width->setCurrentText(QString());
    const auto style = common<FrameStyle>(lined, [](const View &v) { return v.frame.style; });
    m_style->setCurrentIndex(style ? int(*style) : -1);
    m_updating = false;
}

AlignmentToolbar::AlignmentToolbar(DesignerDocument *document, QWidget *parent)
    : QToolBar(frxResources::Get(QStringLiteral("dsgAlignToolbar"), QStringLiteral("Alignment")), parent),
      m_document(document)
{
    setObjectName(QStringLiteral("AlignTB"));
    const struct {
        AlignCommand command;
        QString name;
        QString text;
    } entries[] = {
        {AlignCommand::Lefts, QStringLiteral("AlignLefts"),
         frxResources::Get(QStringLiteral("dsgAlignLefts"), QStringLiteral("Align left edges"))},
        {AlignCommand::HCenters, QStringLiteral("AlignHCenters"),
         frxResources::Get(QStringLiteral("dsgAlignHCenters"), QStringLiteral("Align horizontal centres"))},
        {AlignCommand::Rights, QStringLiteral("AlignRights"),
         frxResources::Get(QStringLiteral("dsgAlignRights"), QStringLiteral("Align right edges"))},
        {AlignCommand::Tops, QStringLiteral("AlignTops"),
         frxResources::Get(QStringLiteral("dsgAlignTops"), QStringLiteral("Align top edges"))},
        {AlignCommand::VCenters, QStringLiteral("AlignVCenters"),
         frxResources::Get(QStringLiteral("dsgAlignVCenters"), QStringLiteral("Align vertical centres"))},
        {AlignCommand::Bottoms, QStringLiteral("AlignBottoms"),
         frxResources::Get(QStringLiteral("dsgAlignBottoms"), QStringLiteral("Align bottom edges"))},
        {AlignCommand::SameWidth, QStringLiteral("SameWidth"),
         frxResources::Get(QStringLiteral("dsgSameWidth"), QStringLiteral("Same width"))},
        {AlignCommand::SameHeight, QStringLiteral("SameHeight"),
         frxResources::Get(QStringLiteral("dsgSameHeight"), QStringLiteral("Same height"))},
        {AlignCommand::SameSize, QStringLiteral("SameSize"),
         frxResources::Get(QStringLiteral("dsgSameSize"), QStringLiteral("Same size"))},
        {AlignCommand::DistributeH, QStringLiteral("SpaceH"),
         frxResources::Get(QStringLiteral("dsgDistributeH"), QStringLiteral("Space equally across"))},
        {AlignCommand::DistributeV, QStringLiteral("SpaceV"),
         frxResources::Get(QStringLiteral("dsgDistributeV"), QStringLiteral("Space equally down"))},
        {AlignCommand::CenterInBandH, QStringLiteral("CenterInBandH"),
         frxResources::Get(QStringLiteral("dsgCenterInBandH"), QStringLiteral("Centre across the band"))},
        {AlignCommand::CenterInBandV, QStringLiteral("CenterInBandV"),
         frxResources::Get(QStringLiteral("dsgCenterInBandV"), QStringLiteral("Centre down the band"))},
    };
    int n = 0;
    for (const auto &entry : entries) {
        if (n == 6 || n == 9 || n == 11)
            addSeparator();
        ++n;
        QAction *action = pushAction(this, entry.name, entry.text, alignIcon(entry.command));
        connect(action, &QAction::triggered, this, [this, command = entry.command] {
            if (m_document)
                alignSelection(*m_document, command);
        });
        m_actions.append({entry.command, action});
    }
    if (m_document)
        connect(m_document, &DesignerDocument::selectionChanged, this, &AlignmentToolbar::updateState);
    updateState();
}

QAction *AlignmentToolbar::action(AlignCommand command) const
{
    for (const auto &[c, action] : m_actions)
        if (c == command)
            return action;
    return nullptr;
}

void AlignmentToolbar::updateState()
{
    const int count = m_document ? int(m_document->selectedViews().size()) : 0;
    for (const auto &[command, action] : m_actions)
        action->setEnabled(count >= minimumObjects(command));
}

} // namespace rpt
