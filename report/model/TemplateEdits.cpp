// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateEdits.h"

#include <QSet>

#include <algorithm>
#include <tuple>

namespace rpt {

namespace {

template <typename R> auto pageOf(R &report, const ObjectRef &ref) -> decltype(&report.pages[0])
{
    if (ref.page < 0 || ref.page >= report.pages.size())
        return nullptr;
    return &report.pages[ref.page];
}

template <typename R> auto bandOf(R &report, const ObjectRef &ref) -> decltype(&report.pages[0].bands[0])
{
    auto *page = pageOf(report, ref);
    if (!page || ref.kind == ObjectRef::Kind::Page || ref.band < 0 || ref.band >= page->bands.size())
        return nullptr;
    return &page->bands[ref.band];
}

template <typename R> auto viewOf(R &report, const ObjectRef &ref) -> decltype(&report.pages[0].bands[0].views[0])
{
    if (ref.kind == ObjectRef::Kind::View && ref.band == -1) { // on the page, outside the bands
        auto *page = pageOf(report, ref);
        if (!page || ref.view < 0 || ref.view >= page->views.size())
            return nullptr;
        return &page->views[ref.view];
    }
    auto *band = bandOf(report, ref);
    if (!band || ref.kind != ObjectRef::Kind::View || ref.view < 0 || ref.view >= band->views.size())
        return nullptr;
    return &band->views[ref.view];
}

} // namespace

const Page *findPage(const ReportTemplate &report, const ObjectRef &ref)
{
    return pageOf(report, ref);
}
const Band *findBand(const ReportTemplate &report, const ObjectRef &ref)
{
    return bandOf(report, ref);
}
const View *findView(const ReportTemplate &report, const ObjectRef &ref)
{
    return viewOf(report, ref);
}
Page *findPage(ReportTemplate &report, const ObjectRef &ref)
{
    return pageOf(report, ref);
}
Band *findBand(ReportTemplate &report, const ObjectRef &ref)
{
    return bandOf(report, ref);
}
View *findView(ReportTemplate &report, const ObjectRef &ref)
{
    return viewOf(report, ref);
}

bool refersToObject(const ReportTemplate &report, const ObjectRef &ref)
{
    switch (ref.kind) {
    case ObjectRef::Kind::Page:
        return findPage(report, ref) != nullptr;
    case ObjectRef::Kind::Band:
        return findBand(report, ref) != nullptr;
    case ObjectRef::Kind::View:
        return findView(report, ref) != nullptr;
    }
    return false;
}

QString uniqueName(const ReportTemplate &report, const QString &prefix)
{
    QSet<QString> used;
    for (const Page &page : report.pages) {
        used.insert(page.name);
        for (const View &view : page.views)
            used.insert(view.name);
        for (const Band &band : page.bands) {
            used.insert(band.name);
            for (const View &view : band.views)
                used.insert(view.name);
        }
    }
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!used.contains(name))
            return name;
    }
}

int insertPage(ReportTemplate &report, int index, Page prototype)
{
    bool taken = prototype.name.isEmpty();
    for (const Page &page : report.pages)
        taken = taken || page.name == prototype.name;
    if (taken)
        prototype.name = uniqueName(report, QStringLiteral("Page"));
    index = std::clamp(index, 0, int(report.pages.size()));
    report.pages.insert(index, std::move(prototype));
    return index;
}

bool removePage(ReportTemplate &report, int index)
{
    if (report.pages.size() <= 1 || index < 0 || index >= report.pages.size())
        return false;
    report.pages.removeAt(index);
    return true;
}

bool movePage(ReportTemplate &report, int from, int to)
{
    const int count = int(report.pages.size());
    if (from < 0 || from >= count || to < 0 || to >= count)
        return false;
    report.pages.move(from, to);
    return true;
}

void fitBandsToPage(Page &page)
{
    const double width = page.contentWidthPx();
    for (Band &band : page.bands)
        band.width = width;
}

void removeObjects(ReportTemplate &report, const QList<ObjectRef> &refs)
{
    // Innermost first and from the back, so that the indices left stay valid.
    QList<ObjectRef> order = refs;
    std::sort(order.begin(), order.end(), [](const ObjectRef &a, const ObjectRef &b) {
        return std::tie(b.page, b.band, b.view) < std::tie(a.page, a.band, a.view);
    });
    for (const ObjectRef &ref : order) {
        if (ref.isView()) {
            if (Band *band = findBand(report, ref); band && findView(report, ref))
                band->views.removeAt(ref.view);
            else if (ref.band == -1 && findView(report, ref)) // on the page itself
                report.pages[ref.page].views.removeAt(ref.view);
        } else if (ref.isBand()) {
            if (Page *page = findPage(report, ref); page && findBand(report, ref)) {
                const QString name = page->bands[ref.band].name;
                page->bands.removeAt(ref.band);
                for (Band &other : page->bands)
                    if (other.child.compare(name, Qt::CaseInsensitive) == 0)
                        other.child.clear();
            }
        } else {
            removePage(report, ref.page);
        }
    }
}

} // namespace rpt
