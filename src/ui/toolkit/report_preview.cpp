/*
 * Shows a report in Qt's print preview or sends it through the print dialog, with the report's own
 * render() painting the pages. The preview's toolbar gets two more buttons that save the report as
 * PDF or as Excel through reports::writePdf and writeXlsx. Each render, and each PDF write, runs
 * with a ProgressWindow whose callbacks are handed to a services::ProgressScope held for that
 * call. The report is borrowed by reference, and the preview's lambdas capture it and the dialog,
 * both valid only while exec() runs.
 */
#include "ui/toolkit/report_preview.h"

#include "reports/output.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/progress_window.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace ui {

namespace {

    // Slashes become dashes so the suggested name is not read as a folder path: a title "A/B"
    // suggests "A-B.pdf".
    QString suggestedName(const reports::Report& report, const char* suffix)
    {
        QString name = report.title();
        name.replace(u'/', u'-');
        return name + QString::fromLatin1(suffix);
    }

} // namespace

void previewReport(reports::Report& report, QWidget* parent, QPrinter* printer)
{
    // Used only when no printer is passed; it lives on this frame, which outlasts the modal
    // dialog.
    QPrinter own(QPrinter::HighResolution);
    QPrinter* p = printer ? printer : &own;
    p->setPageLayout(report.pageLayout());
    // Full-page mode puts the painter's origin at the paper's corner rather than inside the
    // printer's margins.
    p->setFullPage(true);
    QPrintPreviewDialog dialog(p, parent);
    dialog.setWindowTitle(report.title());
    // The dialog opens on the whole page, too small to read; the clerk reads a payroll across its width.
    // Through the dialog's own action, so that its toolbar shows the same choice.
    dialog.resize(1100, 680);
    // Looked up by object name; when that action is absent, the preview widget is fitted directly
    // and the toolbar does not show the choice.
    if (auto* fitWidth = dialog.findChild<QAction*>(QStringLiteral("fitWidthAction")))
        fitWidth->trigger();
    else if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
        view->fitToWidth();
    // Each time the preview regenerates its pages it asks for painting, and each request renders
    // the whole report again under its own progress window.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
        [&report, parent](QPrinter* target) {
            ProgressWindow window(parent, report.title(), false);
            services::ProgressScope shown(window.progress());
            report.render(*target);
        });
    // The save buttons go on the first toolbar found; without one they are simply not offered.
    if (QToolBar* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(QStringLiteral("PDF olarak kaydet"));
        QAction* xlsx = bar->addAction(QStringLiteral("Excel olarak kaydet"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&] {
            const QString path = QFileDialog::getSaveFileName(&dialog, QStringLiteral("PDF olarak kaydet"),
                suggestedName(report, ".pdf"), QStringLiteral("PDF (*.pdf)"));
            // An empty path means the clerk cancelled the file dialog.
            if (path.isEmpty())
                return;
            QString error;
            {
                // The inner block destroys the progress window before any warning, so the message
                // box does not open while the progress dialog stands.
                ProgressWindow window(&dialog, report.title(), false);
                services::ProgressScope shown(window.progress());
                error = reports::writePdf(report, path);
            }
            if (!error.isEmpty())
                messages().warning(&dialog, error);
        });
        QObject::connect(xlsx, &QAction::triggered, &dialog, [&] {
            const QString path = QFileDialog::getSaveFileName(&dialog, QStringLiteral("Excel olarak kaydet"),
                suggestedName(report, ".xlsx"), QStringLiteral("Excel (*.xlsx)"));
            if (path.isEmpty())
                return;
            // Unlike the PDF export, this one runs without a progress window.
            const QString error = reports::writeXlsx(report, path);
            if (!error.isEmpty())
                messages().warning(&dialog, error);
        });
    }
    // Blocks until the clerk closes the preview; the connected lambdas hold references to `report`
    // and `dialog`, which stay valid only until then.
    dialog.exec();
}

void printReport(reports::Report& report, QWidget* parent, bool previewFirst)
{
    // The preview opens with its own printer, so no print dialog comes first; the clerk prints
    // from the preview.
    if (previewFirst) {
        previewReport(report, parent);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report.pageLayout());
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, parent);
    // Nothing is rendered when the printer dialog is cancelled.
    if (dialog.exec() == QDialog::Accepted) {
        ProgressWindow window(parent, report.title(), false);
        services::ProgressScope shown(window.progress());
        report.render(printer);
    }
}

} // namespace ui
