/*
 * Shows one worker's past-month payroll rows (days, daily wage, base, earnings, deductions, net
 * and kind), filtered by year, month and kind. setWorker stores the unit and worker and fills the
 * year list with "Tümü" plus the years from historyYears. It resets all three filters under the
 * m_filling guard and then queries once. SORGULA turns the current filters into m_query, loads
 * workerHistory into m_history and refreshes the name, registry number and grid. Each later change
 * to a filter reruns SORGULA. print builds a report from the last loaded m_history and passes it
 * to preview, which by default opens the report preview. openHistory runs the whole sequence in a
 * modal dialog.
 */
#include "ui/printouts/history_screen.h"

#include "reports/printouts/history_print.h"
#include "services/printouts/archive.h"
#include "services/shell/calendar.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/report_preview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

    constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

    // Day counts are shown without decimals, so 30.0 appears as "30".
    QVariant day(double d) { return QString::number(d, 'f', 0); }

} // namespace

TFRMESKIBIL::TFRMESKIBIL(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(QStringLiteral("GEÇMİŞ AY BİLGİLERİ"));
    resize(980, 520);
    auto* top = new QVBoxLayout(this);
    auto* person = new QHBoxLayout;
    m_name = new QLabel(this);
    m_ssn = new QLabel(this);
    person->addWidget(new QLabel(QStringLiteral("Adı Soyadı"), this));
    person->addWidget(m_name, 1);
    person->addWidget(new QLabel(QStringLiteral("Sicil No"), this));
    person->addWidget(m_ssn, 1);
    top->addLayout(person);
    auto* choices = new QHBoxLayout;
    m_year = new QComboBox(this);
    m_month = new QComboBox(this);
    m_month->addItems(services::archiveMonthCaptions());
    m_kind = new QComboBox(this);
    m_kind->addItems(services::archiveKindCaptions());
    for (const auto& [caption, box] : { std::pair { QStringLiteral("Yıl"), m_year }, std::pair { QStringLiteral("Ay"), m_month },
             std::pair { QStringLiteral("Türü"), m_kind } }) {
        choices->addWidget(new QLabel(caption, this));
        choices->addWidget(box);
        // Any filter change starts a new query, except while m_filling is set; the guard keeps the
        // resets made in setWorker from each firing a query on a half-built state.
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                SORGULA();
        });
    }
    choices->addStretch(1);
    top->addLayout(choices);
    static const char* const kinds[] = { "Maaş", "Fark", "İkramiye", "Mesai" };
    m_model = new ListModel<db::HistoryRow>(
        {
            { QStringLiteral("Ay"), [](const db::HistoryRow& r) { return QVariant(services::monthName(r.month)); } },
            { QStringLiteral("Ç.G"), [](const db::HistoryRow& r) { return day(r.cg); }, kRight },
            { QStringLiteral("Y.G"), [](const db::HistoryRow& r) { return day(r.yg); }, kRight },
            { QStringLiteral("S.G"), [](const db::HistoryRow& r) { return day(r.sg); }, kRight },
            { QStringLiteral("Rap"), [](const db::HistoryRow& r) { return day(r.rg); }, kRight },
            { QStringLiteral("Yevmiye"), [](const db::HistoryRow& r) { return QVariant(moneyText(r.yevmiye)); }, kRight },
            { QStringLiteral("Yev. Tut."), [](const db::HistoryRow& r) { return QVariant(moneyText(r.yevtut)); }, kRight },
            { QStringLiteral("SSK.Mat."), [](const db::HistoryRow& r) { return QVariant(moneyText(r.sskmatrah)); }, kRight },
            { QStringLiteral("Gelirler"), [](const db::HistoryRow& r) { return QVariant(moneyText(r.geltop)); }, kRight },
            { QStringLiteral("Kesintiler"), [](const db::HistoryRow& r) { return QVariant(moneyText(r.kestop)); }, kRight },
            { QStringLiteral("Net Maaş"), [](const db::HistoryRow& r) { return QVariant(moneyText(r.net)); }, kRight },
            { QStringLiteral("Maaş Türü"),
                [](const db::HistoryRow& r) {
                    // The kind is stored as text; "3" shows as "İkramiye". Text outside 1 to 4, or
                    // text that is not a number (toInt gives 0), shows an empty cell.
                    const int k = r.kind.toInt();
                    return QVariant(k >= 1 && k <= 4 ? QString::fromUtf8(kinds[k - 1]) : QString());
                } },
        },
        this);
    m_grid = readOnlyGrid(this);
    m_grid->setModel(m_model);
    top->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    auto* printButton = new QPushButton(QStringLiteral("Yazdır"), this);
    QPushButton* exit = keyButton(QStringLiteral("ESC-Çıkış"), this);
    buttons->addWidget(printButton);
    buttons->addStretch(1);
    buttons->addWidget(exit);
    top->addLayout(buttons);
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    // This is the default output; the member can be reassigned, so print never opens a window
    // itself.
    preview = [this](reports::Report& report) { previewReport(report, this); };
}

void TFRMESKIBIL::setWorker(int unit, int pkayno)
{
    m_query.unit = unit;
    m_query.pkayno = pkayno;
    // The guard covers the clear, the inserts and the index resets so that none of them calls
    // SORGULA; the single query comes at the end.
    m_filling = true;
    m_year->clear();
    m_year->addItem(QStringLiteral("Tümü"));
    QString error;
    // On failure, the year list still holds "Tümü". The error is shown only after the guard is
    // lifted and before the query.
    m_year->addItems(services::historyYears(m_workspace, &error));
    m_year->setCurrentIndex(0);
    m_month->setCurrentIndex(0);
    m_kind->setCurrentIndex(0);
    m_filling = false;
    if (!error.isEmpty())
        messages().error(this, error);
    SORGULA();
}

void TFRMESKIBIL::SORGULA()
{
    // The screen's own choices; the session's year, month and kind are not read or written.
    m_query.year = m_year->currentIndex() > 0 ? m_year->currentText() : QString();
    // The month combo index is passed directly as the month number; std::max turns the -1 of an
    // empty combo into 0.
    m_query.month = std::max(0, m_month->currentIndex());
    // Index 0 sends an empty kind; any other index n is sent as the text "n", so index 2 becomes
    // "2".
    m_query.kind = m_kind->currentIndex() > 0 ? QString::number(m_kind->currentIndex()) : QString();
    // The whole result replaces m_history, which print relies on, so a printout always matches the
    // rows on screen.
    m_history = services::workerHistory(m_workspace, m_query);
    m_name->setText(m_history.name);
    m_ssn->setText(m_history.ssn);
    m_model->setRows(m_history.rows);
    // As in setWorker, the error is shown after the grid is refilled.
    if (!m_history.error.isEmpty())
        messages().error(this, m_history.error);
}

QString TFRMESKIBIL::personText() const { return m_name->text() + QStringLiteral(" / ") + m_ssn->text(); }

void TFRMESKIBIL::print()
{
    // No new query is made; the report uses the rows already loaded plus the institution name from
    // the session.
    std::unique_ptr<reports::Report> report = reports::makeHistoryReport(m_history, m_session.kurum);
    preview(*report);
}

void TFRMESKIBIL::openHistory(services::Workspace workspace, int unit, int pkayno, QWidget* parent)
{
    // The dialog is stack-owned and modal; setWorker must run before exec so that the grid is
    // filled when it appears.
    TFRMESKIBIL dialog(std::move(workspace), parent);
    dialog.setWorker(unit, pkayno);
    dialog.exec();
}

} // namespace ui
