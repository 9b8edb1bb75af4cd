// SPDX-License-Identifier: GPL-3.0-or-later
#include "ObjectProperties.h"

#include "AccessibleNames.h"
#include "LocalNumbers.h"
#include "MemoEditorDialog.h"
#include "frxResources.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rpt {

QFont toQFont(const Font &font)
{
    QFont qfont(font.name);
    qfont.setPointSizeF(fontPointSize(font));
    qfont.setBold(font.style & int(FontStyle::Bold));
    qfont.setItalic(font.style & int(FontStyle::Italic));
    qfont.setUnderline(font.style & int(FontStyle::Underline));
    qfont.setStrikeOut(font.style & int(FontStyle::StrikeOut));
    return qfont;
}

Font fromQFont(const QFont &qfont, const Font &base)
{
    Font font = base;
    font.name = qfont.family();
    if (qfont.pointSizeF() > 0)
        font.height = fontHeightForPoints(qfont.pointSizeF());
    font.style = (qfont.bold() ? int(FontStyle::Bold) : 0) | (qfont.italic() ? int(FontStyle::Italic) : 0) |
                 (qfont.underline() ? int(FontStyle::Underline) : 0) |
                 (qfont.strikeOut() ? int(FontStyle::StrikeOut) : 0);
    return font;
}

QString fontCaption(const Font &font)
{
    QString text = QStringLiteral("%1, %2 pt").arg(font.name).arg(fontPointSize(font));
    if (font.style & int(FontStyle::Bold))
        text += QStringLiteral(", ") + frxResources::Get(QStringLiteral("dsgFontBold"), QStringLiteral("bold"));
    if (font.style & int(FontStyle::Italic))
        text += QStringLiteral(", ") + frxResources::Get(QStringLiteral("dsgFontItalic"), QStringLiteral("italic"));
    if (font.style & int(FontStyle::Underline))
        text +=
            QStringLiteral(", ") + frxResources::Get(QStringLiteral("dsgFontUnderline"), QStringLiteral("underline"));
    return text;
}

namespace {

QString mixedText()
{
    return frxResources::Get(QStringLiteral("dsgMixedValues"), QStringLiteral("(several values)"));
}

QString editorName(const PropertyDef &def)
{
    return QStringLiteral("Inspector_") + def.id;
}

QHBoxLayout *flatLayout(QWidget *widget)
{
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    return layout;
}

double parseNumber(const QString &text, const QLocale &locale, bool *ok)
{
    const std::optional<double> value = readLocalNumber(text, locale);
    *ok = value.has_value();
    return value.value_or(0);
}

// One line of text; a list of suggestions makes it an editable combo box.
class StringEditor : public PropertyEditor {
public:
    StringEditor(const PropertyDef &def, const QStringList &suggestions, QWidget *parent) : PropertyEditor(def, parent)
    {
        if (!suggestions.isEmpty()) {
            m_combo = new QComboBox(this);
            m_combo->setObjectName(editorName(def));
            m_combo->setEditable(true);
            m_combo->addItems(suggestions);
            m_combo->setInsertPolicy(QComboBox::NoInsert);
            m_edit = m_combo->lineEdit();
            connect(m_combo, &QComboBox::activated, this, [this] { commit(); });
            flatLayout(this)->addWidget(m_combo);
        } else {
            m_edit = new QLineEdit(this);
            m_edit->setObjectName(editorName(def));
            flatLayout(this)->addWidget(m_edit);
        }
        connect(m_edit, &QLineEdit::editingFinished, this, [this] { commit(); });
    }
    void setValue(const QVariant &value) override
    {
        m_shown = value;
        m_edit->setPlaceholderText(value.isValid() ? QString() : mixedText());
        m_edit->setText(value.toString());
        m_edit->setCursorPosition(0); // the start of a long text, not its end
    }

private:
    void commit()
    {
        const QString text = m_edit->text();
        if (m_shown.isValid() && text == m_shown.toString())
            return;
        if (!m_shown.isValid() && text.isEmpty())
            return;
        Q_EMIT committed(text);
    }
    QComboBox *m_combo = nullptr;
    QLineEdit *m_edit = nullptr;
    QVariant m_shown;
};

// Memo text: one line edits in place; "..." opens the multi-line editor.
class TextEditor : public PropertyEditor {
public:
    TextEditor(const PropertyDef &def, QWidget *parent) : PropertyEditor(def, parent)
    {
        m_edit = new QLineEdit(this);
        m_edit->setObjectName(editorName(def));
        auto *more = new QToolButton(this);
        more->setObjectName(editorName(def) + QStringLiteral("_Dialog"));
        more->setText(QStringLiteral("…"));
        more->setToolTip(frxResources::Get(QStringLiteral("dsgEditText"), QStringLiteral("Edit the text")));
        auto *layout = flatLayout(this);
        layout->addWidget(m_edit, 1);
        layout->addWidget(more);
        connect(m_edit, &QLineEdit::editingFinished, this, [this] {
            if (m_edit->isReadOnly() || (m_shown.isValid() && m_edit->text() == m_shown.toString()) ||
                (!m_shown.isValid() && m_edit->text().isEmpty()))
                return;
            Q_EMIT committed(m_edit->text());
        });
        connect(more, &QToolButton::clicked, this, [this] {
            MemoEditorDialog dialog(m_shown.toString(), window());
            if (dialog.exec() == QDialog::Accepted && (!m_shown.isValid() || dialog.text() != m_shown.toString()))
                Q_EMIT committed(dialog.text());
        });
    }
    void setValue(const QVariant &value) override
    {
        m_shown = value;
        const QString text = value.toString();
        const bool multiLine = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
        m_edit->setReadOnly(multiLine); // several lines are edited in the dialog
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral(" ¶ "));
        m_edit->setText(shown);
        m_edit->setCursorPosition(0);
        m_edit->setPlaceholderText(value.isValid() ? QString() : mixedText());
    }

private:
    QLineEdit *m_edit;
    QVariant m_shown;
};

// Millimetres, numbers and integers: a line edit that takes '.' or ','.
class NumberEditor : public PropertyEditor {
public:
    NumberEditor(const PropertyDef &def, QWidget *parent) : PropertyEditor(def, parent)
    {
        m_edit = new QLineEdit(this);
        m_edit->setObjectName(editorName(def));
        if (def.type == ValueType::Integer)
            m_edit->setValidator(new QIntValidator(int(def.minimum), int(def.maximum), m_edit));
        auto *layout = flatLayout(this);
        layout->addWidget(m_edit, 1);
        if (def.millimetres)
            layout->addWidget(new QLabel(frxResources::Get(QStringLiteral("dsgMm"), QStringLiteral("mm")), this));
        connect(m_edit, &QLineEdit::editingFinished, this, [this] { commit(); });
    }
    void setValue(const QVariant &value) override
    {
        m_shownText = value.isValid() ? format(value.toDouble()) : QString();
        m_edit->setText(m_shownText);
        m_edit->setPlaceholderText(value.isValid() ? QString() : mixedText());
    }

private:
    QString format(double v) const
    {
        return localNumber(m_def.type == ValueType::Integer ? qRound(v) : v, m_def.type == ValueType::Integer ? 0 : 2,
                           locale());
    }
    void commit()
    {
        const QString text = m_edit->text().trimmed();
        if (text == m_shownText || text.isEmpty())
            return;
        bool ok = false;
        const double v = parseNumber(text, locale(), &ok);
        if (!ok || v < m_def.minimum || v > m_def.maximum) {
            m_edit->setText(m_shownText);
            return;
        }
        if (format(v) == m_shownText)
            return;
        Q_EMIT committed(m_def.type == ValueType::Integer ? QVariant(qRound(v)) : QVariant(v));
    }
    QLineEdit *m_edit;
    QString m_shownText;
};

class BoolEditor : public PropertyEditor {
public:
    BoolEditor(const PropertyDef &def, QWidget *parent) : PropertyEditor(def, parent)
    {
        m_box = new QCheckBox(this);
        m_box->setObjectName(editorName(def));
        flatLayout(this)->addWidget(m_box);
        // clicked, not toggled: only the user's change is an edit.
        connect(m_box, &QCheckBox::clicked, this, [this](bool checked) { Q_EMIT committed(checked); });
    }
    void setValue(const QVariant &value) override
    {
        m_box->setTristate(!value.isValid());
        m_box->setCheckState(!value.isValid() ? Qt::PartiallyChecked : (value.toBool() ? Qt::Checked : Qt::Unchecked));
        if (value.isValid())
            m_box->setTristate(false);
    }

private:
    QCheckBox *m_box;
};

QIcon swatch(const QVariant &value, bool none)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    if (const QColor color = value.isValid() ? templateColor(value.toUInt()) : QColor(); color.isValid() && !none)
        painter.setBrush(color);
    painter.drawRect(0, 0, 15, 11);
    if (none || !value.isValid())
        painter.drawLine(0, 11, 15, 0);
    return QIcon(pixmap);
}

class ColorEditor : public PropertyEditor {
public:
    ColorEditor(const PropertyDef &def, QWidget *parent) : PropertyEditor(def, parent)
    {
        m_button = new QToolButton(this);
        m_button->setObjectName(editorName(def));
        m_button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_button->setPopupMode(QToolButton::InstantPopup);
        m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *menu = new QMenu(m_button);
        if (def.allowsNone)
            menu->addAction(frxResources::Get(QStringLiteral("dsgNoColor"), QStringLiteral("No colour")), this,
                            [this] { Q_EMIT committed(uint(kColorNone)); });
        menu->addAction(frxResources::Get(QStringLiteral("dsgChooseColor"), QStringLiteral("Other colour…")), this,
                        [this] {
                            const QColor shown = m_value.isValid() ? templateColor(m_value.toUInt()) : QColor();
                            const QColor initial = shown.isValid() ? shown : QColor(Qt::black);
                            const QColor color = QColorDialog::getColor(initial, window());
                            if (color.isValid())
                                Q_EMIT committed(uint(templateColorValue(color)));
                        });
        m_button->setMenu(menu);
        flatLayout(this)->addWidget(m_button);
    }
    void setValue(const QVariant &value) override
    {
        m_value = value;
        const bool none = value.isValid() && value.toUInt() == kColorNone;
        m_button->setIcon(swatch(value, none));
        if (!value.isValid())
            m_button->setText(mixedText());
        else if (none)
            m_button->setText(frxResources::Get(QStringLiteral("dsgNoColor"), QStringLiteral("No colour")));
        else if (const QColor color = templateColor(value.toUInt()); color.isValid())
            m_button->setText(color.name());
        else // the default colour, a system colour not known here
            m_button->setText(QStringLiteral("$%1").arg(value.toUInt(), 8, 16, QLatin1Char('0')).toUpper());
    }

private:
    QToolButton *m_button;
    QVariant m_value;
};

class FontEditor : public PropertyEditor {
public:
    FontEditor(const PropertyDef &def, QWidget *parent) : PropertyEditor(def, parent)
    {
        m_button = new QToolButton(this);
        m_button->setObjectName(editorName(def));
        m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        flatLayout(this)->addWidget(m_button);
        connect(m_button, &QToolButton::clicked, this, [this] {
            const Font base = m_value.isValid() ? m_value.value<Font>() : Font();
            bool ok = false;
            const QFont chosen = QFontDialog::getFont(&ok, toQFont(base), window());
            if (ok)
                Q_EMIT committed(QVariant::fromValue(fromQFont(chosen, base)));
        });
    }
    void setValue(const QVariant &value) override
    {
        m_value = value;
        m_button->setText(value.isValid() ? fontCaption(value.value<Font>()) : mixedText());
    }

private:
    QToolButton *m_button;
    QVariant m_value;
};

class ChoiceEditor : public PropertyEditor {
public:
    ChoiceEditor(const PropertyDef &def, QWidget *parent) : PropertyEditor(def, parent)
    {
        m_combo = new QComboBox(this);
        m_combo->setObjectName(editorName(def));
        for (const auto &choice : def.choices)
            m_combo->addItem(choice.label, choice.value);
        flatLayout(this)->addWidget(m_combo);
        connect(m_combo, &QComboBox::activated, this, [this](int index) {
            if (index >= 0 && index != m_shownIndex)
                Q_EMIT committed(m_combo->itemData(index).toInt());
        });
    }
    void setValue(const QVariant &value) override
    {
        m_shownIndex = value.isValid() ? m_combo->findData(value.toInt()) : -1;
        m_combo->setCurrentIndex(m_shownIndex);
        m_combo->setPlaceholderText(mixedText());
    }

private:
    QComboBox *m_combo;
    int m_shownIndex = -1;
};

// Bits (frame sides): one check box per bit. A click changes that bit alone,
// so with several objects the other bits stay as each object has them.
class FlagsEditor : public PropertyEditor {
public:
    FlagsEditor(const PropertyDef &def, QWidget *parent) : PropertyEditor(def, parent)
    {
        // Two to a row: the inspector is narrow.
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(0);
        setObjectName(editorName(def));
        for (const auto &choice : def.choices) {
            auto *box = new QCheckBox(choice.label, this);
            box->setObjectName(editorName(def) + QLatin1Char('_') + QString::number(choice.value));
            const int index = int(m_boxes.size());
            grid->addWidget(box, index / 2, index % 2);
            m_boxes.append(box);
            connect(box, &QCheckBox::clicked, this, [this, box, bit = choice.value] {
                const bool on = box->checkState() == Qt::Checked;
                Q_EMIT committed(QVariantMap{{QStringLiteral("mask"), bit}, {QStringLiteral("bits"), on ? bit : 0}});
            });
        }
    }
    // An int, or {"and", "or"} of the objects' values when they differ.
    void setValue(const QVariant &value) override
    {
        int all = value.toInt(), any = value.toInt();
        if (value.typeId() == QMetaType::QVariantMap) {
            all = value.toMap().value(QStringLiteral("and")).toInt();
            any = value.toMap().value(QStringLiteral("or")).toInt();
        } else if (!value.isValid()) {
            all = 0;
            any = ~0;
        }
        for (int i = 0; i < m_boxes.size(); ++i) {
            const int bit = m_def.choices[i].value;
            const Qt::CheckState state =
                (all & bit) ? Qt::Checked : ((any & bit) ? Qt::PartiallyChecked : Qt::Unchecked);
            m_boxes[i]->setTristate(state == Qt::PartiallyChecked);
            m_boxes[i]->setCheckState(state);
        }
    }

private:
    QList<QCheckBox *> m_boxes;
};

} // namespace

PropertyEditor::PropertyEditor(const PropertyDef &def, QWidget *parent) : QWidget(parent), m_def(def) {}

PropertyEditor *PropertyEditor::create(const PropertyDef &def, QWidget *parent)
{
    switch (def.type) {
    case ValueType::Text:
    case ValueType::Bytes:
        return new StringEditor(def, {}, parent);
    case ValueType::MemoText:
        return new TextEditor(def, parent);
    case ValueType::Integer:
        if (!def.choices.isEmpty())
            return new ChoiceEditor(def, parent);
        return new NumberEditor(def, parent);
    case ValueType::Number:
        return new NumberEditor(def, parent);
    case ValueType::Boolean:
        return new BoolEditor(def, parent);
    case ValueType::Color:
        return new ColorEditor(def, parent);
    case ValueType::Font:
        return new FontEditor(def, parent);
    case ValueType::Enumeration:
        return new ChoiceEditor(def, parent);
    case ValueType::Flags:
        return new FlagsEditor(def, parent);
    }
    return nullptr;
}

ObjectInspector::ObjectInspector(DesignerDocument *document, QWidget *parent) : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("ObjectInspector"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("InspectorCaption"));
    m_caption->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long name and text take more lines, not the page's room.
    m_caption->setWordWrap(true);
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus); // the fields take the keyboard, and scroll into view
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_caption);
    layout->addWidget(m_scroll, 1);
    if (m_document) {
        connect(m_document, &DesignerDocument::changed, this, &ObjectInspector::refresh);
        connect(m_document, &DesignerDocument::selectionChanged, this, &ObjectInspector::refresh);
        connect(m_document, &DesignerDocument::currentPageChanged, this, &ObjectInspector::refresh);
    }
    refresh();
}

ObjectInspector::~ObjectInspector() = default;

Selection ObjectInspector::targets() const
{
    if (!m_document)
        return {};
    if (!m_document->selection().isEmpty())
        return m_document->selection();
    if (m_document->report().pages.isEmpty())
        return {};
    return {ObjectRef::forPage(m_document->currentPage())};
}

QStringList ObjectInspector::shownProperties() const
{
    return m_ids;
}

PropertyEditor *ObjectInspector::editor(const QString &id) const
{
    const qsizetype index = m_ids.indexOf(id);
    return index < 0 ? nullptr : m_editors[index];
}

QVariant ObjectInspector::shownValue(const QString &id) const
{
    const qsizetype index = m_ids.indexOf(id);
    if (index < 0 || !m_document)
        return {};
    return commonValue(m_editors[index]->property(), m_document->report(), m_targets);
}

QString ObjectInspector::refusalReason(const PropertyDef &def, const QVariant &value) const
{
    const QString text = value.toString().trimmed();
    if (def.id == QLatin1String("Name")) {
        if (!isValidObjectName(text))
            return frxResources::Get(QStringLiteral("dsgNameInvalid"),
                                     QStringLiteral("\"%1\" cannot be a name: Latin letters, digits and _ only, "
                                                    "not starting with a digit"))
                .arg(text);
        return frxResources::Get(QStringLiteral("dsgNameTaken"),
                                 QStringLiteral("The name \"%1\" is taken by another object"))
            .arg(text);
    }
    return frxResources::Get(QStringLiteral("dsgValueRefused"),
                             QStringLiteral("%1: the value \"%2\" does not fit; the one before is kept"))
        .arg(def.label, text);
}

bool ObjectInspector::edit(const QString &id, const QVariant &value)
{
    if (!m_document || !m_ids.contains(id))
        return false;
    const bool changed = rpt::setPropertyValue(*m_document, m_targets, id, value);
    if (!changed && value != shownValue(id)) {
        const QString reason = refusalReason(m_editors[m_ids.indexOf(id)]->property(), value);
        refresh(); // show the value kept
        Q_EMIT editRefused(id, reason);
    }
    return changed;
}

void ObjectInspector::refresh()
{
    const Selection targets = this->targets();
    const ReportTemplate empty;
    const ReportTemplate &report = m_document ? m_document->report() : empty;
    const QList<PropertyDef> properties = commonProperties(report, targets);
    QStringList ids;
    for (const auto &def : properties)
        ids.append(def.id);

    m_caption->setToolTip(targets.size() == 1 ? objectElement(report, targets.front()) : QString());
    if (targets.size() == 1)
        m_caption->setText(objectCaption(report, targets.front()));
    else if (targets.isEmpty())
        m_caption->clear();
    else
        m_caption->setText(
            frxResources::Get(QStringLiteral("dsgSeveralObjects"), QStringLiteral("%1 objects")).arg(targets.size()));

    // The same set of properties keeps its editors (and the focus); only values change.
    if (ids != m_ids || targets != m_targets || !m_body)
        rebuild(properties);
    m_targets = targets;
    for (PropertyEditor *editor : std::as_const(m_editors)) {
        const PropertyDef &def = editor->property();
        QVariant value = commonValue(def, report, m_targets);
        if (!value.isValid() && def.type == ValueType::Flags) {
            // Per bit: set on all, on some, on none.
            int all = ~0, any = 0;
            for (const ObjectRef &ref : m_targets) {
                const int bits = def.get(report, ref).toInt();
                all &= bits;
                any |= bits;
            }
            value = QVariantMap{{QStringLiteral("and"), all}, {QStringLiteral("or"), any}};
        }
        editor->setValue(value);
    }
}

void ObjectInspector::rebuild(const QList<PropertyDef> &properties)
{
    // The field with the focus, so that the focus stays on it (or on the first
    // field) instead of going on to the next window pane when its editor goes.
    QString focused;
    bool hadFocus = false;
    if (QWidget *focus = QApplication::focusWidget(); focus && m_body && m_body->isAncestorOf(focus)) {
        hadFocus = true;
        setFocus();
        for (qsizetype i = 0; i < m_editors.size(); ++i)
            if (m_editors[i] == focus || m_editors[i]->isAncestorOf(focus))
                focused = m_ids[i];
    }
    // Deleted later: a rebuild may be caused by a signal of one of these editors.
    if (QWidget *old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_editors.clear();
    m_ids.clear();
    auto *body = new QWidget;
    auto *form = new QFormLayout(body);
    form->setContentsMargins(2, 2, 2, 2);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const Selection targets = this->targets();
    // Labels up to about half the values' room; a longer one wraps.
    const int maxLabel = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 22;
    int labelColumn = 0, fieldColumn = 0;
    for (const PropertyDef &def : properties) {
        PropertyEditor *editor = nullptr;
        if (def.type == ValueType::Text && def.suggestions && m_document && !targets.isEmpty())
            editor = new StringEditor(def, def.suggestions(m_document->report(), targets.front()), body);
        else
            editor = PropertyEditor::create(def, body);
        auto *label = new QLabel(def.label, body);
        label->setWordWrap(true); // a long name takes two lines, not the value's room
        label->setMinimumWidth(std::min(label->sizeHint().width(), maxLabel));
        label->setMaximumWidth(maxLabel);
        labelColumn = std::max(labelColumn, label->minimumWidth());
        fieldColumn = std::max(fieldColumn, editor->minimumSizeHint().width());
        label->setBuddy(editor);
        // Each control named by its property for assistive technology.
        editor->setAccessibleName(def.label);
        for (QWidget *control : editor->findChildren<QWidget *>())
            if (control->focusPolicy() != Qt::NoFocus && control->accessibleName().isEmpty())
                nameForAssistiveTechnology(control, def.label);
        form->addRow(label, editor);
        connect(editor, &PropertyEditor::committed, this,
                [this, id = def.id](const QVariant &value) { edit(id, value); });
        m_editors.append(editor);
        m_ids.append(def.id);
    }
    m_body = body;
    m_scroll->setWidget(body);
    Q_EMIT fieldsReplaced();
    if (hadFocus && !m_editors.isEmpty()) {
        const qsizetype at = std::max<qsizetype>(0, m_ids.indexOf(focused));
        PropertyEditor *editor = m_editors[at];
        QWidget *target = editor;
        for (QWidget *control : editor->findChildren<QWidget *>())
            if (control->focusPolicy() & Qt::TabFocus) {
                target = control;
                break;
            }
        target->setFocus();
    }
    // As wide as its widest label and value, so that no value is cut off or
    // scrolled sideways; never narrower again for another selection, so the
    // page beside the inspector does not shift at every click.
    const QMargins margins = form->contentsMargins();
    const int needed = labelColumn + std::max(form->horizontalSpacing(), 6) + fieldColumn + margins.left() +
                       margins.right() + m_scroll->verticalScrollBar()->sizeHint().width();
    m_scroll->setMinimumWidth(std::max(m_scroll->minimumWidth(), needed));
}

} // namespace rpt
