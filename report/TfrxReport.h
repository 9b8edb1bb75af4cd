// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report component: holds a template, prepares it into pages for its
// attached preview, prints them and opens the designer on the template. This
// facade is the one place where the pure layers meet the component's windows.

#include "ReportEngine.h"
#include "ReportModel.h"
#include "TemplateFormat.h"
#include "TfrxDesigner.h"
#include "TfrxPreview.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QSettings;

#include <functional>
#include <memory>

namespace rpt {

enum class TfrxRangeEnd { reCount };

// A record source with a fixed number of records.
class TfrxUserDataSet : public QObject {
    Q_OBJECT
public:
    explicit TfrxUserDataSet(QObject *parent = nullptr);
    QString UserName = QStringLiteral("DataSet");
    TfrxRangeEnd RangeEnd = TfrxRangeEnd::reCount;
    int RangeEndCount = 2;
};

class TfrxReport : public QObject {
    Q_OBJECT
public:
    explicit TfrxReport(QObject *parent = nullptr);
    ~TfrxReport() override;

    // Empties the template and its file name; then, when the file exists,
    // reads it and remembers the path. A missing file raises nothing (or a
    // std::runtime_error when exceptionIfNotFound). A file that is not a
    // template is shown in the component's error box (unless silent) and
    // leaves the template empty. Returns whether the file exists.
    bool LoadFromFile(const QString &path, bool exceptionIfNotFound = false);

    // Lays the template out again with the records of the added data sets
    // (discarding the last prepared pages when clearLastReport, else adding
    // to them when they come from the same template); the attached preview
    // shows the result. Pending window events run meanwhile; a call made from
    // one of them while a preparation runs does nothing and returns false.
    // Problems are shown in the component's error box (unless silent);
    // returns false then.
    bool PrepareReport(bool clearLastReport = true);

    // Whether PrepareReport is running (events handled during it see true).
    bool isPreparing() const { return m_preparing; }

    // Asks a running preparation to stop; its pages so far are kept.
    void Terminate() { m_terminated = true; }

    // Print dialog, then printing of the prepared pages.
    bool Print();

    // Called once the print dialog is accepted, before anything is printed,
    // with where the pages go (the printer's name or the PDF file); false
    // prints nothing. Then printFinished tells how it ended.
    std::function<bool(const QString &output)> BeforePrint;

    // Opens the designer on the template; returns when it closes, telling
    // whether the template was saved meanwhile.
    bool DesignReport();

    void setPreview(TfrxPreview *preview);
    TfrxPreview *Preview() const { return m_preview; }

    void setDesigner(TfrxDesigner *designer) { m_designer = designer; }
    TfrxDesigner *Designer() const { return m_designer; }

    void addDataSet(TfrxUserDataSet *dataSet);

    // The organisation's details and copy numbers the next preparation
    // prints (null: none, the blank form as it is).
    void setDocumentValues(std::shared_ptr<const DocumentValues> values) { m_values = std::move(values); }
    const std::shared_ptr<const DocumentValues> &documentValues() const { return m_values; }

    QString FileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    const ReportTemplate &Template() const { return *m_template; }
    std::shared_ptr<const ReportTemplate> sharedTemplate() const { return m_template; }
    void setTemplate(ReportTemplate report);

    const PreparedReport &Prepared() const { return m_prepared; }

    // Problems of the last load or preparation, one line each.
    QStringList Errors() const { return m_errors; }

    // What the last load did without stopping (values not read, elements
    // kept but not understood, a parent template used).
    const rpt::Notices &LoadNotices() const { return m_loadNotices; }

    // When true, problems are only recorded, never shown (tests, tools).
    bool SilentMode = false;

    // The form's name for people: the PDF file and the printer's job are
    // named after it. Empty: after the template's file.
    QString Title;

    // The panel following the last job sent to a printer, while it is shown.
    QWidget *JobStatusWindow() const { return m_jobStatus; }

    // Settings carried by the component's definition.
    QString Version = QStringLiteral("3.20");
    bool DotMatrixReport = false;
    QString IniFile = QStringLiteral("\\Software\\Fast Reports");
    QString PrintOptionsPrinter = QStringLiteral("Default");
    double PreviewOptionsZoom = 1;
    bool PreviewOptionsDoubleBuffered = false;
    QString ScriptLanguage = QStringLiteral("PascalScript");
    QStringList ScriptText = {QStringLiteral("begin"), QString(), QStringLiteral("end.")};

    // The open designer window, or null.
    QWidget *DesignerWindow() const { return m_designerWindow; }

Q_SIGNALS:
    void prepared();
    // A print that BeforePrint let go has ended: ok, or why not (cancelled, failed).
    void printFinished(bool ok, const QString &why);

private:
    void showErrors(const QString &title);
    void showPdfWritten(const QString &fileName);
    void showNoCopies();
    void followJob(const QString &printer, int jobId);
    // The component's own settings (the print dialog's last choices).
    std::unique_ptr<QSettings> settings() const;

    bool m_preparing = false;
    bool m_terminated = false;

    std::shared_ptr<const ReportTemplate> m_template;
    PreparedReport m_prepared;
    QString m_fileName;
    QStringList m_errors;
    rpt::Notices m_loadNotices;
    QList<QPointer<TfrxUserDataSet>> m_dataSets;
    std::shared_ptr<const DocumentValues> m_values;
    QPointer<TfrxPreview> m_preview;
    QPointer<TfrxDesigner> m_designer;
    QPointer<QWidget> m_designerWindow;
    QPointer<QWidget> m_jobStatus;
    friend class DesignerLauncher;
};

} // namespace rpt
