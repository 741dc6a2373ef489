/*
 * Shows the computed bonus or overtime payroll of a unit's month, prints it, and opens the
 * summary, the payment voucher and (for bonus) a workbook. Each change of a choice box calls
 * recompute. recompute builds a request from the boxes, replaces m_payroll with the service's
 * result, and fills the table and totals from it. The bonus payroll is written at once, and the
 * overtime payroll is written by printList. TFRMFMBOR and TFRMIKBOR fix the kind. TFRMFMBOR1 lists
 * one unit's overtime month by month, with a person filter filled from the same result.
 */
#include "ui/toolkit/progress_window.h"
#include "ui/special/special_payroll_screen.h"

#include "reports/payroll/payroll_summary.h"
#include "reports/special/bonus_workbook.h"
#include "reports/special/special_printouts.h"
#include "services/shell/calendar.h"
#include "ui/accounting/voucher_screen.h"
#include "ui/payroll/payroll_summary_screen.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/period_bar.h"
#include "ui/toolkit/report_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QApplication>
#include <QSet>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

using services::SpecialKind;
using services::SpecialRow;

namespace {

    QString money(core::Money m) { return QString::fromStdString(core::toTurkishText(m)); }
    constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

    // The bonus layout has 9 columns. The overtime layout has 11, or 12 when withMonth adds the
    // "Ay" column that the year list uses.
    std::vector<ListModel<SpecialRow>::Column> columnsOf(SpecialKind kind, bool withMonth)
    {
        std::vector<ListModel<SpecialRow>::Column> c { { QStringLiteral("Kodu"), [](const SpecialRow& r) { return r.pkod; } } };
        if (kind == SpecialKind::Bonus) {
            c.push_back({ QStringLiteral("T.C.Kimlik No"), [](const SpecialRow& r) { return r.tckno; } });
            c.push_back({ QStringLiteral("Adı ve Soyadı"), [](const SpecialRow& r) { return r.name; } });
            c.push_back({ QStringLiteral("Yevmiyesi"), [](const SpecialRow& r) { return money(r.yevmiye); }, kRight });
            c.push_back({ QStringLiteral("Ç.G."), [](const SpecialRow& r) { return money(r.days); }, kRight });
            c.push_back({ QStringLiteral("Yevmiye Tut."), [](const SpecialRow& r) { return money(r.line.yevtut); }, kRight });
            c.push_back({ QStringLiteral("Gelir Toplamı"), [](const SpecialRow& r) { return money(r.line.geltop); }, kRight });
            c.push_back({ QStringLiteral("Kesinti Top."), [](const SpecialRow& r) { return money(r.line.kestop); }, kRight });
            c.push_back({ QStringLiteral("Net Tutar"), [](const SpecialRow& r) { return money(r.line.net); }, kRight });
            return c;
        }
        c.push_back({ QStringLiteral("Sig.Sicil No"), [](const SpecialRow& r) { return r.ssn; } });
        c.push_back({ QStringLiteral("Adı ve Soyadı"), [](const SpecialRow& r) { return r.name; } });
        if (withMonth)
            c.push_back({ QStringLiteral("Ay"), [](const SpecialRow& r) { return services::monthName(r.month); } });
        c.push_back({ QStringLiteral("Yevmiyesi"), [](const SpecialRow& r) { return money(r.yevmiye); }, kRight });
        c.push_back({ QStringLiteral("H.İçi"), [](const SpecialRow& r) { return money(r.amounts.fmhi); }, kRight });
        c.push_back({ QStringLiteral("C.tesi"), [](const SpecialRow& r) { return money(r.amounts.fmct); }, kRight });
        c.push_back({ QStringLiteral("Pazar"), [](const SpecialRow& r) { return money(r.amounts.fmpz); }, kRight });
        c.push_back({ QStringLiteral("Bayram"), [](const SpecialRow& r) { return money(r.amounts.fmby); }, kRight });
        c.push_back({ QStringLiteral("Gelir Top."), [](const SpecialRow& r) { return money(r.line.geltop); }, kRight });
        c.push_back({ QStringLiteral("Kes. Top."), [](const SpecialRow& r) { return money(r.line.kestop); }, kRight });
        c.push_back({ QStringLiteral("Net Tutar"), [](const SpecialRow& r) { return money(r.line.net); }, kRight });
        return c;
    }

    // Rows not marked listed are kept in the payroll, where fillPeople still reads them, but they
    // are not shown in the table.
    std::vector<SpecialRow> listedRows(const services::SpecialPayroll& p)
    {
        std::vector<SpecialRow> rows;
        for (const SpecialRow& r : p.rows)
            if (r.listed)
                rows.push_back(r);
        return rows;
    }

    QTableView* makeTable(QAbstractItemModel* model, QWidget* parent)
    {
        auto* table = new QTableView(parent);
        table->setModel(model);
        table->verticalHeader()->hide();
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        return table;
    }

    // Example: a payroll of 12 people gives "12 kişi" followed by the three totals in Turkish
    // money text.
    QString totalsText(const services::SpecialTotals& t)
    {
        return QStringLiteral("%1 kişi    Gelir Toplamı: %2    Kesinti Toplamı: %3    Net Tutar: %4")
            .arg(t.rows)
            .arg(money(t.geltop), money(t.kestop), money(t.net));
    }

} // namespace

SpecialPayrollScreen::SpecialPayrollScreen(SpecialKind kind, services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_kind(kind)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    const bool bonus = kind == SpecialKind::Bonus;
    setWindowTitle(bonus ? QStringLiteral("İKRAMİYE BORDROSU") : QStringLiteral("FAZLA MESAİ  BORDROSU"));
    resize(1100, 640);
    m_bar = new PeriodBar(m_workspace, { bonus ? QStringLiteral("Tümü") : QStringLiteral("Birim Seç"), true }, this);
    m_bar->fillUnits();
    m_unit = m_bar->unitBox();
    m_month = m_bar->addMonths(m_session.ay);
    m_sort = m_bar->addOrders({ { QStringLiteral("Kod"), services::SortOrder::Code }, { QStringLiteral("Adı Soyadı"), services::SortOrder::Name },
                                  { QStringLiteral("Sicil No"), services::SortOrder::RegistryNo } },
        0);
    m_insurance = new QComboBox(this);
    m_insurance->addItems({ QStringLiteral("Var"), QStringLiteral("Yok") });
    // The insurance box starts from the service's default for the kind: index 0 ("Var") or 1
    // ("Yok").
    m_insurance->setCurrentIndex(services::insuranceByDefault(m_workspace, kind) ? 0 : 1);
    // The request takes this index as it stands: index 0 is the "Bordro Ayı" entry, and indices 1
    // to 12 are the months in order.
    m_insuranceMonth = new QComboBox(this);
    m_insuranceMonth->addItem(QStringLiteral("Bordro Ayı"));
    for (int m = 1; m <= 12; ++m)
        m_insuranceMonth->addItem(services::monthName(m));

    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Birim"), this));
    choices->addWidget(m_unit, 2);
    choices->addWidget(new QLabel(bonus ? QStringLiteral("Bordro Dönemi") : QStringLiteral("Mesai Ayı"), this));
    choices->addWidget(m_month);
    choices->addWidget(new QLabel(QStringLiteral("Sıralama"), this));
    choices->addWidget(m_sort);
    auto* switches = new QHBoxLayout;
    switches->addWidget(new QLabel(QStringLiteral("Sigorta Kesintisi"), this));
    switches->addWidget(m_insurance);
    switches->addWidget(new QLabel(QStringLiteral("Sig.Ayı"), this));
    switches->addWidget(m_insuranceMonth);
    if (bonus) {
        // Only the bonus screen has these two boxes. On overtime they stay null, and request()
        // then sends unemployment as true and disability as false.
        m_unemployment = new QComboBox(this);
        m_unemployment->addItems({ QStringLiteral("Var"), QStringLiteral("Yok") });
        m_disability = new QCheckBox(QStringLiteral("Sakatlık İndirimi"), this);
        switches->addWidget(new QLabel(QStringLiteral("İşsizlik S."), this));
        switches->addWidget(m_unemployment);
        switches->addWidget(m_disability);
    }
    switches->addStretch();

    m_model = new ListModel<SpecialRow>(columnsOf(kind, false), this);
    m_table = makeTable(m_model, this);
    m_totals = new QLabel(this);

    auto* buttons = new QHBoxLayout;
    // Printing and the voucher need a session whose k is not "H". The same test gates writing in
    // writeList.
    const bool mayWrite = m_session.k != QLatin1String("H");
    QPushButton* print = keyButton(bonus ? QStringLiteral("Bordro Yazdır") : QStringLiteral("Yazdır"), this);
    auto* menu = new QMenu(print);
    // Both menu entries go through printList, which also writes the payroll first.
    menu->addAction(QStringLiteral("Fiş Yazdır"), this, [this] { printList(true); });
    menu->addAction(QStringLiteral("Toplu Yazdır"), this, [this] { printList(false); });
    print->setMenu(menu);
    print->setEnabled(mayWrite);
    QPushButton* summary = keyButton(QStringLiteral("İcmal"), this);
    // The voucher of the stored payroll: bonus of a unit or combined under "Tümü"; overtime of a unit.
    QPushButton* voucher = keyButton(bonus ? QStringLiteral("Ödeme Emri") : QStringLiteral("Nakit Yazdır"), this);
    voucher->setEnabled(mayWrite);
    // The overtime voucher needs a unit chosen in the bar. The bonus voucher passes a different
    // mode to TFRMNAKIT1::open for a unit than for unit 0.
    connect(voucher, &QPushButton::clicked, this, [this, bonus] {
        const int unit = m_bar->unit();
        if (!bonus && unit == 0) {
            messages().warning(this, QStringLiteral("DİKKAT! Birim Seçiniz.."));
            return;
        }
        TFRMNAKIT1::open(m_workspace, bonus ? (unit == 0 ? 6 : 3) : 4, unit, this, m_month->currentIndex() + 1);
    });
    QPushButton* exit = keyButton(QStringLiteral("Çıkış"), this);
    // The bonus screen also gets "Hesapla", "Excel" and an editable title, which printList uses as
    // the list's title.
    if (bonus) {
        QPushButton* compute = keyButton(QStringLiteral("Hesapla"), this);
        QPushButton* workbook = keyButton(QStringLiteral("Excel"), this);
        m_title = new QLineEdit(QStringLiteral("İŞÇİ İKRAMİYE BORDROSU"), this);
        buttons->addWidget(compute);
        buttons->addWidget(workbook);
        buttons->addWidget(m_title, 1);
        connect(compute, &QPushButton::clicked, this, &SpecialPayrollScreen::recompute);
        connect(workbook, &QPushButton::clicked, this, &SpecialPayrollScreen::exportWorkbook);
    } else {
        buttons->addStretch();
    }
    buttons->addWidget(print);
    buttons->addWidget(summary);
    buttons->addWidget(voucher);
    if (!bonus) {
        QPushButton* list = keyButton(QStringLiteral("Liste "), this);
        buttons->addWidget(list);
        connect(list, &QPushButton::clicked, this, [this] { static_cast<TFRMFMBOR*>(this)->openYearList(); });
    }
    buttons->addWidget(exit);
    connect(summary, &QPushButton::clicked, this, &SpecialPayrollScreen::showSummary);
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Rejected); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(switches);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_totals);
    layout->addLayout(buttons);

    // One handler serves all five boxes, and m_filling keeps preset changes from recomputing.
    auto changed = [this] {
        if (!m_filling)
            recompute();
    };
    for (QComboBox* box : { m_unit, m_month, m_sort, m_insurance, m_insuranceMonth })
        connect(box, &QComboBox::currentIndexChanged, this, changed);
    // The month of insurance is shown only while insurance is "Var".
    connect(m_insurance, &QComboBox::currentIndexChanged, this, [this](int i) { m_insuranceMonth->setVisible(i == 0); });
    if (bonus) {
        // "İşsizlik S." takes effect at the next recalculation.
        connect(m_disability, &QCheckBox::toggled, this, changed);
    }
}

// The unit is chosen without recomputing. activate does the first calculation.
void SpecialPayrollScreen::presetUnit(int bkod)
{
    m_filling = true;
    m_bar->chooseUnit(bkod);
    m_filling = false;
}

void SpecialPayrollScreen::activate() { recompute(); }

// Built from the boxes as they are now. Unit 0 comes from the bar's first entry ("Tümü" or "Birim
// Seç").
services::SpecialRequest SpecialPayrollScreen::request() const
{
    services::SpecialRequest r;
    r.kind = m_kind;
    r.year = m_session.calyil;
    r.month = m_bar->month();
    r.unit = m_bar->unit();
    r.order = m_bar->order();
    r.insurance = m_insurance->currentIndex() == 0;
    r.insuranceMonth = m_insuranceMonth->currentIndex();
    r.unemployment = !m_unemployment || m_unemployment->currentIndex() == 0;
    r.disability = m_disability && m_disability->isChecked();
    return r;
}

QString SpecialPayrollScreen::unitText() const { return m_unit->currentText(); }

// An error is shown but does not stop the update: the table and totals still show whatever the
// returned payroll holds.
void SpecialPayrollScreen::recompute()
{
    m_payroll = services::computeSpecial(m_workspace, request());
    if (!m_payroll.error.isEmpty())
        (m_payroll.refused ? messages().warning(this, m_payroll.error) : messages().error(this, m_payroll.error));
    m_model->setRows(listedRows(m_payroll));
    m_totals->setText(totalsText(m_payroll.totals()));
    // The bonus payroll is stored as it is computed; the overtime payroll when it is printed.
    if (m_kind == SpecialKind::Bonus && m_payroll.error.isEmpty() && !m_payroll.rows.empty())
        writeList();
}

// Shows a progress window during the write. A Done write then shows each warning the payroll
// gathered and returns true.
bool SpecialPayrollScreen::writeList()
{
    services::SpecialWriteOptions o;
    o.audit = services::specialAudit(m_session, m_kind);
    o.unitText = unitText();
    o.mayWrite = m_session.k != QLatin1String("H");
    o.overtimeMerged = m_session.fmdur == QLatin1String("M");
    ProgressWindow window(this, windowTitle(), true);
    o.progress = window.progress();
    const services::SpecialOutcome w = services::writeSpecial(m_workspace, m_payroll, o);
    if (w.status == services::SpecialOutcome::Status::Done) {
        for (const QString& text : m_payroll.warnings)
            messages().warning(this, text);
        return true;
    }
    (w.status == services::SpecialOutcome::Status::Failed ? messages().error(this, w.message) : messages().warning(this, w.message));
    return false;
}

void SpecialPayrollScreen::printList(bool slips)
{
    // Nothing is written or printed when no row counts in the totals.
    if (m_payroll.totals().rows == 0)
        return;
    // A refused write still prints what is stored and shown, as the clerk may need the paper.
    writeList();
    // The print takes its year, month and unit from the request that produced m_payroll, not from
    // the boxes.
    reports::SpecialPrint print;
    print.rows = reports::specialRows(m_payroll);
    print.kind = m_kind;
    print.year = m_payroll.request.year;
    print.month = m_payroll.request.month;
    if (m_title)
        print.title = m_title->text();
    QString error;
    if (m_payroll.request.unit != 0)
        print.unit = reports::loadUnit(m_workspace, m_payroll.request.unit, &error);
    // Slips are the same for both kinds. The list differs by kind.
    std::unique_ptr<reports::Report> report = slips ? reports::makeSpecialSlips(print)
        : m_kind == SpecialKind::Bonus            ? reports::makeBonusList(print)
                                                  : reports::makeOvertimeList(print);
    // Whether the report goes to the preview follows the session's oniz setting: anything but "H"
    // passes true.
    printReport(*report, this, m_session.oniz != QLatin1String("H"));
}

// The summary opens for the current choices, with a mode for each kind and the period's text as
// its caption.
void SpecialPayrollScreen::showSummary()
{
    TFRMMICMAL summary(m_workspace, this);
    const services::SpecialRequest r = request();
    summary.open(m_kind == SpecialKind::Bonus ? 3 : 4, r.year, r.month, r.unit, reports::periodText(r.year, r.month));
}

// The file is written to the temp directory, named after the computed year and the month padded to
// two digits; month 3 gives "_03".
void SpecialPayrollScreen::exportWorkbook()
{
    const QString path = QDir::temp().filePath(
        QStringLiteral("IKRAMIYE_%1_%2.xlsx").arg(m_payroll.request.year).arg(m_payroll.request.month, 2, 10, QLatin1Char('0')));
    const QString error = reports::writeBonusWorkbook(m_payroll, path);
    if (!error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    // The file stays where it was written whether a spreadsheet program opens it or not.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        messages().warning(this, QStringLiteral("EXCEL BAŞLATILAMIYOR\n%1").arg(path));
        return;
    }
    messages().info(this, QStringLiteral("Dosya oluşturma işlemi tamamlandı..."));
}

TFRMFMBOR::TFRMFMBOR(services::Workspace workspace, QWidget* parent)
    : SpecialPayrollScreen(SpecialKind::Overtime, std::move(workspace), parent)
{
}

// The year list starts from the last computed request with month 0, which is also the data of the
// list's "TÜMÜ" entry.
void TFRMFMBOR::openYearList()
{
    services::SpecialRequest r = payroll().request;
    r.month = 0;
    TFRMFMBOR1 list(m_workspace, r, this);
    list.exec();
}

TFRMIKBOR::TFRMIKBOR(services::Workspace workspace, QWidget* parent)
    : SpecialPayrollScreen(SpecialKind::Bonus, std::move(workspace), parent)
{
}

TFRMFMBOR1::TFRMFMBOR1(services::Workspace workspace, services::SpecialRequest request, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_request(std::move(request))
{
    setWindowTitle(QStringLiteral("FAZLA MESAİ  BORDROSU"));
    resize(1100, 600);
    // m_filling stays set until the boxes are built, and the first refresh runs only after it is
    // cleared.
    m_filling = true;
    m_bar = new PeriodBar(m_workspace, { QStringLiteral("Birim Seç"), true }, this);
    m_bar->fillUnits(m_request.unit);
    m_unit = m_bar->unitBox();
    m_month = new QComboBox(this);
    m_month->addItem(QStringLiteral("TÜMÜ"), 0);
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(services::monthName(m), m);
    m_person = new QComboBox(this);
    m_order = m_bar->addOrders(PeriodBar::registryNameCode(), 0);
    // The list opens on the unit and order of the request it was given.
    m_bar->chooseOrder(m_request.order);
    auto* choices = new QHBoxLayout;
    const std::pair<const char*, QComboBox*> boxes[] = { { "Birim", m_unit }, { "Ay", m_month }, { "Personel", m_person },
        { "Sıralama", m_order } };
    for (const auto& [caption, box] : boxes) {
        choices->addWidget(new QLabel(QString::fromUtf8(caption), this));
        choices->addWidget(box, box == m_unit || box == m_person ? 2 : 0);
    }

    m_model = new ListModel<SpecialRow>(columnsOf(SpecialKind::Overtime, true), this);
    m_totals = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(makeTable(m_model, this), 1);
    layout->addWidget(m_totals);
    auto* buttons = new QHBoxLayout;
    QPushButton* print = keyButton(QStringLiteral("Yazdır"), this);
    QPushButton* exit = keyButton(QStringLiteral("Çıkış"), this);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Rejected); });
    // The print previews the year list from the rows last computed for the current choices.
    connect(print, &QPushButton::clicked, this, [this] {
        reports::SpecialPrint p;
        p.rows = reports::specialRows(m_payroll);
        p.year = m_payroll.request.year;
        std::unique_ptr<reports::Report> report = reports::makeOvertimeYearList(p);
        previewReport(*report, this);
    });
    m_filling = false;
    refresh(true);
    // Another unit lists its own people: the month and person start again from "TÜMÜ".
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling)
            return;
        m_filling = true;
        m_month->setCurrentIndex(0);
        m_person->setCurrentIndex(0);
        m_filling = false;
        refresh(true);
    });
    // A change of month, person or order reads again but keeps the person list.
    for (QComboBox* box : { m_month, m_person, m_order })
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                refresh(false);
        });
}

// The chosen person is kept by pkayno. Each pkayno is added once, from every row and not only the
// listed ones, in locale-aware name order. If the kept person is gone, findData gives -1 and the
// choice falls back to index 0 ("Tümü").
void TFRMFMBOR1::fillPeople()
{
    const int kept = m_person->currentData().toInt();
    m_filling = true;
    m_person->clear();
    m_person->addItem(QStringLiteral("Tümü"), 0);
    std::vector<std::pair<QString, int>> people;
    QSet<int> seen;
    for (const SpecialRow& row : m_payroll.rows)
        if (!seen.contains(row.pkayno)) {
            seen.insert(row.pkayno);
            people.emplace_back(row.name.trimmed(), row.pkayno);
        }
    std::sort(people.begin(), people.end(), [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    for (const auto& [name, pkayno] : people)
        m_person->addItem(name, pkayno);
    m_person->setCurrentIndex(std::max(0, m_person->findData(kept)));
    m_filling = false;
}

void TFRMFMBOR1::refresh(bool withPeople)
{
    // The request is copied from the opening one, and only unit, month, worker and order come from
    // the boxes.
    services::SpecialRequest r = m_request;
    r.unit = m_bar->unit();
    r.month = m_month->currentData().toInt();
    r.worker = m_person->currentData().toInt();
    r.order = m_bar->order();
    // The whole year reads month after month: the clerk sees how far it got.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The progress window is scoped to close before the cursor is restored and any message is
        // shown.
        ProgressWindow window(this, windowTitle(), false);
        r.progress = window.progress();
        m_payroll = services::computeSpecial(m_workspace, r);
    }
    QApplication::restoreOverrideCursor();
    // In this list every error is shown as a warning.
    if (!m_payroll.error.isEmpty())
        messages().warning(this, m_payroll.error);
    // The people of the unit's year, read from the same list (the choices are "TÜMÜ" then).
    if (withPeople)
        fillPeople();
    m_model->setRows(listedRows(m_payroll));
    m_totals->setText(totalsText(m_payroll.totals()));
}

} // namespace ui
