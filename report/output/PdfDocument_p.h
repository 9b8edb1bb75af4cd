// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A paint device that writes what is painted on it as a PDF file, page by
// page. What several pages draw alike (a form's frames and words) is written
// once, as a form drawn by each of them; what differs (a number, a name)
// stays in the page's own content. Text is kept as text: a run of glyphs a
// line, fonts embedded as subsets that map back to their characters.

#include <QPageLayout>
#include <QPaintDevice>
#include <QString>

#include <memory>

class QIODevice;

namespace rpt::pdf {

class PdfEngine;

class PdfDocument : public QPaintDevice {
public:
    // Device pixels an inch, as the painter sees them.
    static constexpr int kResolution = 1200;

    PdfDocument(QIODevice *out, const QString &title, const QString &creator);
    ~PdfDocument() override;

    // The paper of the page about to start: before the painter begins, and
    // before each newPage().
    void setPageLayout(const QPageLayout &layout);
    const QPageLayout &pageLayout() const { return m_layout; }
    bool newPage();

    // What this writer cannot draw that the pages asked for (empty when
    // there was nothing of the kind); the file is then not to be kept.
    QString unsupported() const;

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QPageLayout m_layout;
    std::unique_ptr<PdfEngine> m_engine;
};

} // namespace rpt::pdf
