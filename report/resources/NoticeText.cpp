// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoticeText.h"

#include "frxResources.h"

namespace rpt {

namespace {

// The sentence of a kind, %1... standing for its arguments.
QString pattern(NoticeKind kind)
{
    switch (kind) {
    case NoticeKind::ValueNotRead:
        return frxResources::Get(QStringLiteral("ntcValueNotRead"),
                                 QStringLiteral("%1=\"%2\" could not be read; the default is used"));
    case NoticeKind::ElementNotUnderstood:
        return frxResources::Get(QStringLiteral("ntcElementNotUnderstood"),
                                 QStringLiteral("%1 is not understood; it is kept as it is but not drawn"));
    case NoticeKind::AmpersandAsText:
        return frxResources::Get(QStringLiteral("ntcAmpersandAsText"),
                                 QStringLiteral("a bare & is read as the character itself: %1"));
    case NoticeKind::ParentTemplateUsed:
        return frxResources::Get(QStringLiteral("ntcParentTemplateUsed"),
                                 QStringLiteral("the template inherits from %1"));
    case NoticeKind::ExpressionEmptied:
        return frxResources::Get(QStringLiteral("ntcExpressionEmptied"),
                                 QStringLiteral("%1 is left empty on the blank form"));
    case NoticeKind::DataSetUnbound:
        return frxResources::Get(QStringLiteral("ntcDataSetUnbound"),
                                 QStringLiteral("the band is no longer bound to data set %1"));
    case NoticeKind::DataSetRemoved:
        return frxResources::Get(QStringLiteral("ntcDataSetRemoved"), QStringLiteral("data set %1 is removed"));
    case NoticeKind::BandLaidOutOnce:
        return frxResources::Get(QStringLiteral("ntcBandLaidOutOnce"),
                                 QStringLiteral("the band is bound to no data and laid out no times; the blank form "
                                                "shows it once"));
    case NoticeKind::CheckBoxUnchecked:
        return frxResources::Get(QStringLiteral("ntcCheckBoxUnchecked"),
                                 QStringLiteral("the check box is ticked by data; the blank form leaves it unticked"));
    case NoticeKind::ScriptDropped:
        return frxResources::Get(QStringLiteral("ntcScriptDropped"), QStringLiteral("the script is left out"));
    case NoticeKind::KindNotDrawn:
        return frxResources::Get(QStringLiteral("ntcKindNotDrawn"), QStringLiteral("%1 is kept but not drawn"));
    case NoticeKind::PageBlank:
        return frxResources::Get(QStringLiteral("ntcPageBlank"), QStringLiteral("nothing on page %1 is drawn"));
    case NoticeKind::BarCodeNotEncoded:
        return frxResources::Get(QStringLiteral("ntcBarCodeNotEncoded"),
                                 QStringLiteral("\"%1\" is no code of this bar code's kind; its box stays empty"));
    case NoticeKind::UnknownOrganisationField:
        return frxResources::Get(QStringLiteral("ntcUnknownOrganisationField"),
                                 QStringLiteral("%1 is no field of the organisation's details; it prints empty"));
    case NoticeKind::TextClipped:
        return frxResources::Get(QStringLiteral("ntcTextClipped"),
                                 QStringLiteral("the box shows only part of its text \"%1\""));
    case NoticeKind::PictureNotDecoded:
        return frxResources::Get(QStringLiteral("ntcPictureNotDecoded"),
                                 QStringLiteral("the picture's data holds no image this program reads; its box stays "
                                                "empty"));
    case NoticeKind::RichTextPicturesLeftOut:
        return frxResources::Get(
            QStringLiteral("ntcRichTextPicturesLeftOut"),
            QStringLiteral("the rich text holds pictures or embedded objects; they are not drawn"));
    case NoticeKind::RichTextLayoutLeftOut:
        return frxResources::Get(QStringLiteral("ntcRichTextLayoutLeftOut"),
                                 QStringLiteral("the rich text's paragraph indents, spacing, tab stops or tables are "
                                                "not laid out; its text prints without them"));
    case NoticeKind::GlyphsMissing:
        return frxResources::Get(QStringLiteral("ntcGlyphsMissing"),
                                 QStringLiteral("no font here has the characters %1; they print as empty boxes"));
    case NoticeKind::SubreportCycle:
        return frxResources::Get(QStringLiteral("ntcSubreportCycle"),
                                 QStringLiteral("the sub-report names page %1, which holds it; it is left out"));
    }
    return QStringLiteral("%1");
}

} // namespace

QString noticeText(const Notice &notice)
{
    const QString text = pattern(notice.kind);
    // Arguments go in one pass, so a '%1' inside a value stays as written.
    switch (notice.args.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(notice.args.at(0));
    case 2:
        return text.arg(notice.args.at(0), notice.args.at(1));
    default:
        return text.arg(notice.args.at(0), notice.args.at(1), notice.args.at(2));
    }
}

namespace {

QString worded(const Notice &notice, bool withFile)
{
    QString line = withFile ? notice.fileName : QString();
    if (!notice.fileName.isEmpty() && notice.line > 0) {
        if (!line.isEmpty())
            line += QLatin1Char(':');
        line += QString::number(notice.line);
        if (notice.column > 0)
            line += QLatin1Char(':') + QString::number(notice.column);
    }
    if (!line.isEmpty())
        line += QLatin1String(": ");
    if (!notice.objectName.isEmpty())
        line += notice.objectName + QLatin1String(": ");
    line += noticeText(notice);
    // One notice, one line: a value of several lines is shown with its breaks escaped.
    line.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    line.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    return line;
}

} // namespace

QString noticeLine(const Notice &notice)
{
    return worded(notice, true);
}

QString noticeSummary(const Notices &notices)
{
    if (notices.isEmpty())
        return {};
    // The form on view is known: its path would push what is wrong out of the line.
    const QString first = worded(notices.constFirst(), false);
    if (notices.size() == 1)
        return first;
    return frxResources::Get(QStringLiteral("prvNotices"), QStringLiteral("%1 notices about the form; the first: %2"))
        .arg(notices.size())
        .arg(first);
}

QString noticeList(const Notices &notices, qsizetype listed)
{
    QStringList lines;
    for (qsizetype i = 0; i < notices.size() && i < listed; ++i)
        lines << noticeLine(notices.at(i));
    if (notices.size() > listed)
        lines << frxResources::Get(QStringLiteral("errMoreProblems"), QStringLiteral("… and %1 more"))
                     .arg(notices.size() - listed);
    return lines.join(QLatin1Char('\n'));
}

} // namespace rpt
