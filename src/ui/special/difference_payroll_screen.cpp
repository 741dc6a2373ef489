/*
 * Shows the difference payroll of one unit, or of every unit, for a month and sort order. The
 * table rows are indexes into m_stored, so the cells always read the set that query() loaded last.
 * query() loads that set for the bar's current choices and also runs whenever the unit, month or
 * sort box changes. The only exception is while m_filling is set by presetUnit. compute() turns
 * the switches into a SpecialRequest, computes and writes the payroll under a progress window,
 * then re-queries so the list shows what is now stored. Printing re-queries first; the summary
 * opens in mode 2.
 */
#include "ui/toolkit/progress_window.h"
#include "ui/special/difference_payroll_screen.h"

#include "services/shell/calendar.h"
#include "services/shell/rights.h"
#include "ui/accounting/voucher_screen.h"
#include "ui/files/bank_list_screen.h"
#include "ui/payroll/payroll_summary_screen.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/period_bar.h"
#include "ui/toolkit/report_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

using Status = services::SpecialOutcome::Status;

namespace {

    constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

TFRMFARKBOR::TFRMFARKBOR(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(QStringLiteral("FARK  BORDROSU"));
    resize(1200, 640);
    // The bar gets one extra leading unit entry, "TÜMÜ", besides the units that fillUnits adds.
    m_bar = new PeriodBar(m_workspace, { QStringLiteral("TÜMÜ") }, this);
    m_bar->fillUnits();
    m_unit = m_bar->unitBox();
    // The month box starts on the session's month; its index is zero-based, so selection() adds
    // one.
    m_month = m_bar->addMonths(m_session.ay);
    m_sort = m_bar->addOrders(PeriodBar::registryNameCode(), 0);
    m_insurance = new QComboBox(this);
    m_insurance->addItems({ QStringLiteral("Var"), QStringLiteral("Yok") });
    // Index 0 is "Var", so the insurance deduction starts on exactly when the service's default
    // for difference payrolls says so.
    m_insurance->setCurrentIndex(services::insuranceByDefault(m_workspace, services::SpecialKind::Difference) ? 0 : 1);
    m_union = new QComboBox(this);
    // The union box's order matters: request() maps index 1 to ByDays, index 2 to Own, and
    // anything else to Off.
    m_union->addItems({ QStringLiteral("Yok"), QStringLiteral("Var"), QStringLiteral("Diğer ") });
    m_mealByDays = new QCheckBox(QStringLiteral("Yemek Gün Hesabı"), this);
    m_unitCode = new QLabel(this);
    const services::DateParts today = services::TARIHBUL(QDate::currentDate());
    // The year shown is the session's calendar year, not today's year. The day number, month name
    // and weekday name come from today's date.
    auto* date = new QLabel(QStringLiteral("%1 %2 %3 %4").arg(today.gun).arg(today.ayadi).arg(m_session.calyil, today.gunadi), this);

    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Birim"), this));
    choices->addWidget(m_unit, 2);
    choices->addWidget(m_unitCode);
    choices->addWidget(new QLabel(QStringLiteral("Fark Ayı"), this));
    choices->addWidget(m_month);
    choices->addWidget(new QLabel(QStringLiteral("Sıralama"), this));
    choices->addWidget(m_sort);
    choices->addStretch();
    choices->addWidget(date);
    auto* switches = new QHBoxLayout;
    switches->addWidget(new QLabel(QStringLiteral("Sigorta Kesintisi"), this));
    switches->addWidget(m_insurance);
    switches->addWidget(new QLabel(QStringLiteral("Sendika Kesintisi"), this));
    switches->addWidget(m_union);
    switches->addWidget(m_mealByDays);
    switches->addStretch();

    // Each factory takes a field name and returns a cell reader for that column. The reader looks
    // up m_stored.rows by the model's row index. An index past the rows would throw from at(), so
    // the model's rows and m_stored must always be replaced together, as query() does.
    auto money = [this](const char* column) {
        const QString c = QString::fromLatin1(column);
        return [this, c](const int& i) { return QString::fromStdString(core::toTurkishText(m_stored.rows.at(i).money(c))); };
    };
    auto text = [this](const char* column) {
        const QString c = QString::fromLatin1(column);
        return [this, c](const int& i) { return QVariant(m_stored.rows.at(i).text(c)); };
    };
    auto days = [this](const char* column) {
        const QString c = QString::fromLatin1(column);
        // Divides the stored amount's raw units by the money scale with integer division, so days
        // show as whole numbers and any fraction is dropped.
        return [this, c](const int& i) { return QVariant(qint64(m_stored.rows.at(i).money(c).units() / core::Money::scale)); };
    };
    m_model = new ListModel<int>({ { QStringLiteral("Kodu"), text("PKOD") }, { QStringLiteral("Sig.Sicil No"), text("SSN") },
                                     { QStringLiteral("Adı ve Soyadı"), text("ADSOY") },
                                     { QStringLiteral("Yevmiye"), money("YEVMIYE"), kRight },
                                     { QStringLiteral("Yemek "), money("YEMTUT"), kRight }, { QStringLiteral("Ç.Günü"), days("CG"), kRight },
                                     { QStringLiteral("Y.Günü"), days("YG"), kRight }, { QStringLiteral("Brüt Toplam"), money("GELTOP"), kRight },
                                     { QStringLiteral("Gelir V."), money("GELVERKES"), kRight },
                                     { QStringLiteral("Damga V."), money("DAMVERKES"), kRight },
                                     { QStringLiteral("Sendika"), money("SENDIKA"), kRight }, { QStringLiteral("İcra"), money("ICRA"), kRight },
                                     { QStringLiteral("Kesinti Toplamı"), money("KESTOP"), kRight },
                                     { QStringLiteral("Net Tutar"), money("NET"), kRight } },
        this);
    m_table = new QTableView(this);
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_totals = new QLabel(this);

    m_compute = keyButton(QStringLiteral("Hesapla"), this);
    QPushButton* print = keyButton(QStringLiteral("Bordro Yazdır"), this);
    QPushButton* summary = keyButton(QStringLiteral("İcmal"), this);
    m_list = keyButton(QStringLiteral("Liste"), this);
    m_voucher = keyButton(QStringLiteral("Nakit Yazdır"), this);
    // The bank list of the difference payments, and its voucher: of the unit, or combined under "TÜMÜ".
    connect(m_list, &QPushButton::clicked, this, [this] { TFRMBNLIST::open(m_workspace, 2, this); });
    connect(m_voucher, &QPushButton::clicked, this, [this] {
        const int unit = chosenUnit();
        // Voucher kind 7 is used when the chosen unit is 0, kind 2 for a single unit. The month is
        // passed one-based.
        TFRMNAKIT1::open(m_workspace, unit == 0 ? 7 : 2, unit, this, m_month->currentIndex() + 1);
    });
    QPushButton* exit = keyButton(QStringLiteral("Çıkış"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_compute);
    buttons->addStretch();
    for (QPushButton* b : { print, summary, m_list, m_voucher, exit })
        buttons->addWidget(b);
    connect(m_compute, &QPushButton::clicked, this, &TFRMFARKBOR::compute);
    connect(print, &QPushButton::clicked, this, &TFRMFARKBOR::printPayroll);
    connect(summary, &QPushButton::clicked, this, &TFRMFARKBOR::showSummary);
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Rejected); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(switches);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_totals);
    layout->addLayout(buttons);

    for (QComboBox* box : { m_unit, m_month, m_sort })
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            // Skips the reload while presetUnit is moving the unit box, so a preset does not query
            // before activate() does.
            if (!m_filling)
                query();
        });
}

void TFRMFARKBOR::presetUnit(int bkod)
{
    // Sets the guard before chooseUnit, because changing the box index would otherwise fire
    // query() through the currentIndexChanged connections.
    m_filling = true;
    m_bar->chooseUnit(bkod);
    m_filling = false;
}

void TFRMFARKBOR::activate()
{
    // Only field k of right entry 13 gates computing and the voucher. Listing, printing and the
    // summary stay available without it.
    const bool operate = services::allows(services::lookupRight(m_session, QStringLiteral("13")).k);
    m_compute->setEnabled(operate);
    m_voucher->setEnabled(operate);
    query();
}

int TFRMFARKBOR::chosenUnit() const { return m_bar->unit(); }

services::Selection TFRMFARKBOR::selection() const
{
    services::Selection s;
    s.year = m_session.calyil;
    s.month = m_month->currentIndex() + 1;
    s.unit = chosenUnit();
    s.sort = m_bar->order();
    return s;
}

services::SpecialRequest TFRMFARKBOR::request() const
{
    const services::Selection s = selection();
    services::SpecialRequest r;
    r.kind = services::SpecialKind::Difference;
    r.year = s.year;
    r.month = s.month;
    r.unit = s.unit;
    r.order = m_bar->order();
    // Insurance is deducted only when "Var" (index 0) is chosen.
    r.insurance = m_insurance->currentIndex() == 0;
    r.unionDues = m_union->currentIndex() == 1 ? engine::DifferenceUnion::ByDays
        : m_union->currentIndex() == 2          ? engine::DifferenceUnion::Own
                                                : engine::DifferenceUnion::Off;
    r.mealByDays = m_mealByDays->isChecked();
    return r;
}

void TFRMFARKBOR::query()
{
    m_unitCode->setText(chosenUnit() == 0 ? QString() : QStringLiteral("Birim Kodu: %1").arg(chosenUnit()));
    QString error;
    // An error is shown, but the screen still takes whatever set came back and rebuilds the list
    // and totals from it.
    m_stored = reports::storedDifference(m_workspace, selection(), &error);
    if (!error.isEmpty())
        messages().error(this, error);
    std::vector<int> rows;
    core::Money net;
    // Builds the row indexes 0 to n-1 and sums the NET field in the same pass, so the footer total
    // always matches the listed rows.
    for (int i = 0; i < m_stored.rows.size(); ++i) {
        rows.push_back(i);
        net += m_stored.rows.at(i).money(QStringLiteral("NET"));
    }
    m_model->setRows(std::move(rows));
    m_totals->setText(QStringLiteral("%1 kişi    Net Tutar: %2").arg(m_stored.rows.size()).arg(QString::fromStdString(core::toTurkishText(net))));
}

bool TFRMFARKBOR::compute()
{
    // Also guards direct calls: with nothing listed, or without the right that enables the button,
    // nothing is computed or written.
    if (m_stored.rows.isEmpty() || !m_compute->isEnabled())
        return false;
    const services::SpecialPayroll payroll = services::computeSpecial(m_workspace, request());
    services::SpecialWriteOptions o;
    o.audit = services::specialAudit(m_session, services::SpecialKind::Difference);
    o.unitText = m_unit->currentText();
    // The progress window lives until compute() returns, so it stays open through the re-query and
    // any messages below.
    ProgressWindow window(this, windowTitle(), true);
    o.progress = window.progress();
    const services::SpecialOutcome w = services::writeSpecial(m_workspace, payroll, o);
    // The list is re-read before the outcome is reported, so it shows what is stored even after a
    // refused or failed write.
    query();
    if (!w.ok()) {
        // Failed gets an error box; any other status that is not ok gets a warning with the
        // service's message.
        w.status == Status::Failed ? messages().error(this, w.message) : messages().warning(this, w.message);
        return false;
    }
    // Calculation warnings are shown only when the write succeeded.
    for (const QString& text : payroll.warnings)
        messages().warning(this, text);
    return true;
}

void TFRMFARKBOR::printPayroll()
{
    // Re-reads first, so the printout matches what is stored now rather than an older list;
    // nothing is printed when the month has no rows.
    query();
    if (m_stored.rows.isEmpty())
        return;
    std::unique_ptr<reports::Report> report = reports::makeDifferenceList(m_stored);
    // A preview is shown unless the session's oniz setting is "H".
    printReport(*report, this, m_session.oniz != QLatin1String("H"));
}

void TFRMFARKBOR::showSummary()
{
    const services::Selection s = selection();
    TFRMMICMAL summary(m_workspace, this);
    // Mode 2 opens the summary for the difference payroll; the period text comes from the same
    // year and one-based month.
    summary.open(2, s.year, s.month, s.unit, reports::periodText(s.year, s.month));
}

} // namespace ui
