// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small template with one object of each kind, for the designer tests.

#include "DesignerDocument.h"
#include "ReportModel.h"

#include <QMetaType>

Q_DECLARE_METATYPE(rpt::ObjectRef)

namespace fixture {

inline rpt::View memo(const QString &name, double left, double top, double width, double height, const QString &text)
{
    rpt::View v;
    v.kind = rpt::ViewKind::Memo;
    v.name = name;
    v.left = left;
    v.top = top;
    v.width = width;
    v.height = height;
    v.text = text;
    return v;
}

// Page1: ReportTitle1 (Title), MasterData1 (Memo1, Memo2, Line1, Shape1,
// Picture1; Child -> Child1), Child1, PageFooter1 (Memo3 "[Page#]"),
// PageHeader1, Header1 (both empty).
inline rpt::ReportTemplate sample()
{
    using namespace rpt;
    ReportTemplate report;
    Page page = defaultPage(QStringLiteral("Page1"));
    const double width = page.contentWidthPx();

    Band title;
    title.kind = BandKind::ReportTitle;
    title.name = QStringLiteral("ReportTitle1");
    title.width = width;
    title.height = 40;
    title.views.append(memo(QStringLiteral("Title"), 0, 0, 300, 22, QStringLiteral("ORDER")));

    Band master;
    master.kind = BandKind::MasterData;
    master.name = QStringLiteral("MasterData1");
    master.top = 60;
    master.width = width;
    master.height = 120;
    master.child = QStringLiteral("Child1");
    master.views.append(memo(QStringLiteral("Memo1"), 10, 10, 100, 20, QStringLiteral("Amount")));
    View memo2 = memo(QStringLiteral("Memo2"), 200, 10, 50, 20, QStringLiteral("Sum"));
    memo2.font.style = int(FontStyle::Bold);
    memo2.hAlign = HAlign::Left;
    master.views.append(memo2);
    View line;
    line.kind = ViewKind::Line;
    line.name = QStringLiteral("Line1");
    line.left = 0;
    line.top = 50;
    line.width = 300;
    line.height = 0;
    master.views.append(line);
    View shape;
    shape.kind = ViewKind::Shape;
    shape.name = QStringLiteral("Shape1");
    shape.left = 20;
    shape.top = 60;
    shape.width = 40;
    shape.height = 40;
    master.views.append(shape);
    View picture;
    picture.kind = ViewKind::Picture;
    picture.name = QStringLiteral("Picture1");
    picture.left = 100;
    picture.top = 60;
    picture.width = 40;
    picture.height = 40;
    master.views.append(picture);

    Band child;
    child.kind = BandKind::Child;
    child.name = QStringLiteral("Child1");
    child.width = width;
    child.height = 30;

    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.name = QStringLiteral("PageFooter1");
    footer.width = width;
    footer.height = 22;
    footer.views.append(memo(QStringLiteral("Memo3"), 600, 0, 75, 18, QStringLiteral("[Page#]")));

    Band pageHeader;
    pageHeader.kind = BandKind::PageHeader;
    pageHeader.name = QStringLiteral("PageHeader1");
    pageHeader.width = width;
    pageHeader.height = 20;
    Band header;
    header.kind = BandKind::Header;
    header.name = QStringLiteral("Header1");
    header.width = width;
    header.height = 20;

    page.bands = {title, master, child, footer, pageHeader, header};
    report.pages.append(page);
    return report;
}

inline rpt::ObjectRef memo1()
{
    return rpt::ObjectRef::forView(0, 1, 0);
}
inline rpt::ObjectRef memo2()
{
    return rpt::ObjectRef::forView(0, 1, 1);
}
inline rpt::ObjectRef line1()
{
    return rpt::ObjectRef::forView(0, 1, 2);
}
inline rpt::ObjectRef shape1()
{
    return rpt::ObjectRef::forView(0, 1, 3);
}
inline rpt::ObjectRef picture1()
{
    return rpt::ObjectRef::forView(0, 1, 4);
}
inline rpt::ObjectRef master()
{
    return rpt::ObjectRef::forBand(0, 1);
}
inline rpt::ObjectRef child()
{
    return rpt::ObjectRef::forBand(0, 2);
}
inline rpt::ObjectRef footer()
{
    return rpt::ObjectRef::forBand(0, 3);
}
inline rpt::ObjectRef pageHeader()
{
    return rpt::ObjectRef::forBand(0, 4);
}
inline rpt::ObjectRef header()
{
    return rpt::ObjectRef::forBand(0, 5);
}
inline rpt::ObjectRef page()
{
    return rpt::ObjectRef::forPage(0);
}

} // namespace fixture
