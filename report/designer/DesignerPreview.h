// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Preview from the designer: prepares the template as it is being edited
// (nothing is saved) and shows the pages in a preview window.

#include "ReportEngine.h"
#include "ReportModel.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <optional>

class QLabel;
class QMainWindow;

namespace rpt {

class DesignerDocument;
class TfrxPreview;

// The data sets a preparation sees: those given, each with copies records
// when copies is given (a data set named "DataSet" is added when the list
// has none); without copies, the given counts, and a data set the template
// names but the list lacks gets one record, so an edited band never fails
// for want of data.
QList<DataSetInfo> previewDataSets(const ReportTemplate &report, const QList<DataSetInfo> &given,
                                   std::optional<int> copies);

// Prepares a copy of the template (the edited one stays the designer's).
PreparedReport prepareForPreview(const ReportTemplate &report, const QList<DataSetInfo> &dataSets,
                                 QList<PrepareProblem> *problems);

class DesignerPreview : public QDialog {
    Q_OBJECT
public:
    DesignerPreview(const ReportTemplate &report, const QList<DataSetInfo> &dataSets, QWidget *parent = nullptr);
    ~DesignerPreview() override;

    TfrxPreview *preview() const { return m_preview; }
    const PreparedReport &prepared() const { return m_prepared; }
    QStringList problems() const { return m_problems; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TfrxPreview *m_preview;
    QLabel *m_status;
    PreparedReport m_prepared;
    QStringList m_problems;
};

// The designer window's panels beside the canvas: report tree, text / frame /
// alignment toolbars, alignment and page order commands, preview. It keeps
// the data sets the preview prepares with. The window builds it once.
class DesignerPanels : public QObject {
    Q_OBJECT
public:
    DesignerPanels(QMainWindow *window, DesignerDocument *document);

    // The report's data sets (names and record counts) and, when given, the
    // copies count that overrides their record counts.
    void setDataSets(const QList<DataSetInfo> &dataSets) { m_dataSets = dataSets; }
    void setCopies(std::optional<int> copies) { m_copies = copies; }
    QList<DataSetInfo> dataSets() const { return m_dataSets; }

    // Opens the preview of the template as edited; returns the window (deleted when closed).
    DesignerPreview *showPreview();

private:
    void addAlignmentCommands();
    void addPageCommands();

    QMainWindow *m_window;
    DesignerDocument *m_document;
    QList<DataSetInfo> m_dataSets;
    std::optional<int> m_copies;
};

} // namespace rpt
