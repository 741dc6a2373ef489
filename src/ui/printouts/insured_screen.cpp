/*
 * Builds a dialog that lists insured persons in a read-only grid of seven columns, with a count
 * label, a print button and an exit button. activate() reloads the list from the service, passing
 * whether the session's tur starts with 'K', then fills the model and the count and shows any
 * error text. print() builds a report from the list kept by the last activate() and hands it to
 * the replaceable preview callback, so activate() has to run first for the printout to match the
 * screen.
 */
#include "ui/printouts/insured_screen.h"

#include "reports/printouts/insured_print.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/report_preview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <iterator>

namespace ui {

namespace {
    // An invalid date shows as a blank cell instead of a formatted date.
    QVariant dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
}

TFRMSPLST::TFRMSPLST(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(QStringLiteral("SİGORTALI PERSONEL LİSTESİ"));
    resize(900, 520);
    auto* top = new QVBoxLayout(this);
    m_model = new ListModel<db::InsuredPerson>(
        {
            { QStringLiteral("Adı ve Soyadı"), [](const db::InsuredPerson& p) { return QVariant(p.name); } },
            { QStringLiteral("Sigorta Sicil No"), [](const db::InsuredPerson& p) { return QVariant(p.ssn); } },
            { QStringLiteral("Başlama Tarihi"), [](const db::InsuredPerson& p) { return dateText(p.started); } },
            { QStringLiteral("Sigorta Türü"), [](const db::InsuredPerson& p) { return QVariant(services::insuranceKindText(p.insuranceKind)); } },
            { QStringLiteral("Ayrılış Tarihi"), [](const db::InsuredPerson& p) { return dateText(p.left); } },
            { QStringLiteral("Kıdem Yılı"), [](const db::InsuredPerson& p) { return QVariant(QString::number(p.seniority, 'f', 0)); },
                Qt::AlignRight | Qt::AlignVCenter },
            { QStringLiteral("Kıdem Tarihi"), [](const db::InsuredPerson& p) { return dateText(p.seniorityDate); } },
        },
        this);
    m_grid = readOnlyGrid(this);
    m_grid->setModel(m_model);
    // The widths follow the seven columns in order; the loop stops at the table's size, so a
    // column added to the model without a width here keeps the default width.
    const int widths[] = { 200, 120, 100, 170, 100, 75, 100 };
    for (int c = 0; c < int(std::size(widths)); ++c)
        m_grid->setColumnWidth(c, widths[c]);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    top->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Sigortalı Sayısı"), this));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("count"));
    bottom->addWidget(m_count);
    bottom->addStretch(1);
    auto* printButton = new QPushButton(QStringLiteral("Yazdır"), this);
    QPushButton* exit = keyButton(QStringLiteral("ESC-Çıkış"), this);
    bottom->addWidget(printButton);
    bottom->addWidget(exit);
    top->addLayout(bottom);
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    // The default shows the report in the preview window over this dialog; being a public
    // std::function, it can be replaced.
    preview = [this](reports::Report& report) { previewReport(report, this); };
}

void TFRMSPLST::activate()
{
    m_list = services::insuredList(m_workspace, m_session.tur.startsWith(u'K'));
    m_model->setRows(m_list.people);
    m_count->setText(QString::number(m_list.people.size()));
    // The grid and count are filled before the error is shown, so whatever rows came back stay
    // visible.
    if (!m_list.error.isEmpty())
        messages().error(this, m_list.error);
}

void TFRMSPLST::print()
{
    // The report is owned here and destroyed when print() returns, so the preview callback has to
    // finish with it within the call.
    std::unique_ptr<reports::Report> report = reports::makeInsuredReport(m_list);
    preview(*report);
}

} // namespace ui
