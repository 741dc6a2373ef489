/*
 * Lists stored payroll archive rows for a year, month, unit, kind and worker chosen in a row of
 * boxes, with totals beneath, and prints, exports, pays and deletes by the same choice. filter()
 * turns the boxes into a services::ArchiveFilter each time it is needed. Box changes rerun SORGULA
 * and sometimes SILKONTROL, while m_filling blocks those handlers during refills the code itself
 * makes. TFRMODE pays one row and TFRMODEAKT the whole filter; both build their fields with
 * paymentFields and report through shown(). preview, workbookPath, pickWorker and openDetail are
 * function members set in the constructor and can be replaced.
 */
#include "ui/printouts/archive_screen.h"

#include "reports/payroll/payroll_detail_form.h"
#include "reports/payroll/payroll_short_form.h"
#include "reports/printouts/archive_print.h"
#include "services/printouts/history.h"
#include "services/shell/code_lists.h"
#include "ui/personnel/payroll_info_screen.h"
#include "ui/personnel/person_search_screen.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/report_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace ui {

namespace {

    // Cells get the formatted money text rather than the number.
    QVariant money(core::Money m) { return moneyText(m); }
    constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

    // "1" reads as paid and "2" as unpaid; any other value, empty included, shows nothing.
    QString paidText(const QString& ode)
    {
        if (ode == QLatin1String("1"))
            return QStringLiteral("Ödendi");
        if (ode == QLatin1String("2"))
            return QStringLiteral("Ödenmedi");
        return {};
    }

} // namespace

// m_session is taken from m_workspace after the move, not from the moved-from parameter.
TFRMARSIV::TFRMARSIV(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(QStringLiteral("MAAŞ ARŞİV BİLGİLERİ"));
    resize(1100, 640);
    auto* top = new QVBoxLayout(this);

    auto* choices = new QHBoxLayout;
    m_unit = new QComboBox(this);
    m_unit->setMinimumWidth(220);
    m_activeOnly = new QCheckBox(QStringLiteral("Aktif Birimler"), this);
    m_year = new QComboBox(this);
    m_month = new QComboBox(this);
    // filter() uses the box index as the month number, and the grid's Ay column reads the caption
    // back by that same index.
    m_month->addItems(services::archiveMonthCaptions());
    m_kind = new QComboBox(this);
    // Index 0 leaves the kind unset in filter(); any other index becomes its number as text, so
    // index 3 gives kind "3".
    m_kind->addItems(services::archiveKindCaptions());
    m_worker = new QComboBox(this);
    m_worker->setMinimumWidth(200);
    for (const auto& [caption, box] : { std::pair { QStringLiteral("Birim"), static_cast<QWidget*>(m_unit) },
             std::pair { QString(), static_cast<QWidget*>(m_activeOnly) }, std::pair { QStringLiteral("Yıl"), static_cast<QWidget*>(m_year) },
             std::pair { QStringLiteral("Ay"), static_cast<QWidget*>(m_month) }, std::pair { QStringLiteral("Türü"), static_cast<QWidget*>(m_kind) },
             std::pair { QStringLiteral("Personel"), static_cast<QWidget*>(m_worker) } }) {
        // The check box has no caption, so no label goes before it.
        if (!caption.isEmpty())
            choices->addWidget(new QLabel(caption, this));
        choices->addWidget(box);
    }
    choices->addStretch(1);
    top->addLayout(choices);

    // The grid shows m_listing.rows; Türü and Ay turn codes into captions, and the money columns
    // are right aligned.
    m_model = new ListModel<db::ArchiveRow>(
        {
            { QStringLiteral("Türü"), [](const db::ArchiveRow& r) { return QVariant(services::payrollKindName(r.kind)); } },
            { QStringLiteral("P.Kod"), [](const db::ArchiveRow& r) { return QVariant(r.pkod); }, kRight },
            { QStringLiteral("Adı ve Soyadı"), [](const db::ArchiveRow& r) { return QVariant(r.name); } },
            { QStringLiteral("Yevmiye"), [](const db::ArchiveRow& r) { return money(r.yevmiye); }, kRight },
            { QStringLiteral("Sig.Sic.No"), [](const db::ArchiveRow& r) { return QVariant(r.ssn); } },
            { QStringLiteral("Gelir Toplamı"), [](const db::ArchiveRow& r) { return money(r.geltop); }, kRight },
            { QStringLiteral("Kesinti Toplamı"), [](const db::ArchiveRow& r) { return money(r.kestop); }, kRight },
            { QStringLiteral("Net Ücret"), [](const db::ArchiveRow& r) { return money(r.net); }, kRight },
            { QStringLiteral("Ay"), [](const db::ArchiveRow& r) { return QVariant(services::archiveMonthCaptions().value(r.month)); } },
            { QStringLiteral("Birimi"), [](const db::ArchiveRow& r) { return QVariant(r.unitName); } },
            { QStringLiteral("Ödeme"), [](const db::ArchiveRow& r) { return QVariant(paidText(r.paid)); } },
        },
        this);
    m_grid = readOnlyGrid(this);
    m_grid->setModel(m_model);
    // Every row the same height: a year's rows scroll without measuring each one.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Room for the numbers and names the clerk reads: insurance numbers in full, amounts up to millions.
    const int widths[] = { 80, 60, 190, 90, 120, 110, 115, 110, 70, 210, 80 };
    for (int c = 0; c < int(std::size(widths)); ++c)
        m_grid->setColumnWidth(c, widths[c]);
    // Right-click offers payment of the current row or of everything in the filter.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* payOne = new QAction(QStringLiteral("Ödeme İşlemi"), m_grid);
    auto* payEvery = new QAction(QStringLiteral("Tümüne Öde"), m_grid);
    m_grid->addAction(payOne);
    m_grid->addAction(payEvery);
    connect(payOne, &QAction::triggered, this, [this] { payRow(); });
    connect(payEvery, &QAction::triggered, this, [this] { payAll(); });
    // A double click opens the same detail as "Detay Bilgiler".
    connect(m_grid, &QTableView::doubleClicked, this, [this] { showDetail(); });
    top->addWidget(m_grid, 1);

    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("totals"));
    top->addWidget(m_totals);

    auto* buttons = new QHBoxLayout;
    m_print = new QPushButton(QStringLiteral("Bordro Yazdır"), this);
    // The print button carries only a menu; each entry prints the listing as a detailed or a short
    // form.
    auto* menu = new QMenu(m_print);
    menu->addAction(QStringLiteral("Detay Yaz"), this, [this] { printArchive(true); });
    menu->addAction(QStringLiteral("Kısa Yaz"), this, [this] { printArchive(false); });
    m_print->setMenu(menu);
    m_detail = new QPushButton(QStringLiteral("Detay Bilgiler"), this);
    m_find = new QPushButton(QStringLiteral("Bul"), this);
    m_file = new QPushButton(QStringLiteral("Dosya Oluşturma"), this);
    m_delete = new QPushButton(QStringLiteral("Sil"), this);
    QPushButton* exit = keyButton(QStringLiteral("ESC-Çıkış"), this);
    for (QPushButton* b : { m_print, m_detail, m_find, m_file, m_delete })
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(exit);
    top->addLayout(buttons);

    connect(m_detail, &QPushButton::clicked, this, [this] { showDetail(); });
    connect(m_find, &QPushButton::clicked, this, [this] { findWorker(); });
    connect(m_file, &QPushButton::clicked, this, [this] { writeWorkbook(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteMonth(); });
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });

    // Refills done by the code itself set m_filling, so only a user's choice reruns the unit
    // change.
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            unitChanged();
    });
    // Not guarded by m_filling: fillUnits sets and restores the flag itself, and unitChanged then
    // relists once.
    connect(m_activeOnly, &QCheckBox::toggled, this, [this] {
        fillUnits();
        unitChanged();
    });
    // Year and month also recheck whether the month can be deleted; kind and worker only relist.
    for (QComboBox* box : { m_year, m_month })
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (m_filling)
                return;
            SORGULA();
            SILKONTROL();
        });
    for (QComboBox* box : { m_kind, m_worker })
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                SORGULA();
        });

    preview = [this](reports::Report& report) { previewReport(report, this); };
    workbookPath = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Dosya Oluşturma"), QStringLiteral("ARSIV.xlsx"),
            QStringLiteral("Excel (*.xlsx)"));
    };
    // The person search is opened in mode 2 for the last real unit, and only the record number of
    // the pick is kept.
    pickWorker = [this] { return TFRMPERARA::pickWorker(m_workspace, 2, m_unitCode, this).first; };
    openDetail = [this](const QString& year, const db::ArchiveRow& r) {
        TFRMMAASBIL::openRecord(m_workspace, year, r.month, r.kind.toInt(), r.pkayno, this, r.bkod);
    };
}

void TFRMARSIV::activate()
{
    // m_filling stays set while every box is refilled, so no handler queries in between; a single
    // SORGULA and SILKONTROL run at the end.
    m_filling = true;
    m_unitCode = m_session.ibkod;
    // The session's month is clamped into 1..12, so 0 selects 1 and 13 selects 12.
    m_month->setCurrentIndex(std::clamp(m_session.ay, 1, 12));
    m_kind->setCurrentIndex(0);
    fillUnits();
    const int at = m_unit->findData(m_unitCode);
    m_unit->setCurrentIndex(at >= 0 ? at : 0);
    m_year->clear();
    m_year->addItem(QStringLiteral("Seçiniz"));
    QString error;
    m_year->addItems(services::historyYears(m_workspace, &error));
    // Index 0 is "Seçiniz", which leaves the year empty in filter(); the first real year is chosen
    // when one exists.
    m_year->setCurrentIndex(m_year->count() > 1 ? 1 : 0);
    fillWorkers();
    m_filling = false;
    // The year error is shown only after m_filling is cleared, once the boxes are consistent.
    if (!error.isEmpty())
        messages().error(this, error);
    SORGULA();
    SILKONTROL();
}

void TFRMARSIV::fillUnits()
{
    // The previous flag is restored rather than cleared, so a call from activate keeps it set
    // until activate ends.
    const bool was = m_filling;
    m_filling = true;
    QString error;
    const std::vector<db::UnitChoice> units = services::archiveUnits(m_workspace, m_activeOnly->isChecked(), &error);
    m_unit->clear();
    // The all-units entry with code 0 heads the box; the previous unit is selected again when it
    // is still listed, otherwise this first entry is.
    m_unit->addItem(services::kAllUnits, 0);
    for (const db::UnitChoice& u : units)
        m_unit->addItem(u.name, u.bkod);
    const int at = m_unit->findData(m_unitCode);
    m_unit->setCurrentIndex(at >= 0 ? at : 0);
    m_filling = was;
    if (!error.isEmpty())
        messages().error(this, error);
}

void TFRMARSIV::fillWorkers()
{
    const bool was = m_filling;
    m_filling = true;
    QString error;
    // The workers are those of the unit now selected, so this must run after the unit box is set.
    const std::vector<services::WorkerPick> workers = services::archiveWorkers(m_workspace, m_unit->currentData().toInt(), &error);
    m_worker->clear();
    // Code 0 heads the list and leaves filter().pkayno at 0.
    m_worker->addItem(services::kAllUnits, 0);
    for (const services::WorkerPick& w : workers)
        m_worker->addItem(w.caption, w.pkayno);
    m_filling = was;
    if (!error.isEmpty())
        messages().error(this, error);
}

void TFRMARSIV::unitChanged()
{
    // Choosing the all-units entry (0) leaves m_unitCode at the last real unit, which the worker
    // search and archivePrint still receive.
    if (const int chosen = m_unit->currentData().toInt(); chosen != 0)
        m_unitCode = chosen;
    fillWorkers();
    SORGULA();
    SILKONTROL();
}

services::ArchiveFilter TFRMARSIV::filter() const
{
    services::ArchiveFilter f;
    if (m_year->currentIndex() > 0)
        f.year = m_year->currentText();
    // An empty month box gives index -1, which is raised to 0.
    f.month = std::max(0, m_month->currentIndex());
    f.unit = m_unit->currentData().toInt();
    f.pkayno = m_worker->currentData().toInt();
    if (m_kind->currentIndex() > 0)
        f.kind = QString::number(m_kind->currentIndex());
    return f;
}

void TFRMARSIV::SORGULA()
{
    m_listing = services::listArchive(m_workspace, filter());
    m_model->setRows(m_listing.rows);
    if (!m_listing.rows.empty())
        m_grid->selectRow(0);
    const services::PeriodTotals& t = m_listing.totals;
    // Totals are shown only once a year is chosen; without one the line is blank.
    m_totals->setText(filter().year.isEmpty()
            ? QString()
            : QStringLiteral("Kayıt Sayısı: %1     Gelir Toplamı: %2     Kesinti Toplamı: %3     Net Toplam: %4")
                  .arg(m_listing.rows.size())
                  .arg(moneyText(t.value(QStringLiteral("GELTOP"))), moneyText(t.value(QStringLiteral("KESTOP"))),
                      moneyText(t.value(QStringLiteral("NET")))));
    const bool listed = !m_listing.rows.empty();
    // Print, detail and file need rows; the delete button's visibility is left to SILKONTROL.
    for (QPushButton* b : { m_print, m_detail, m_file })
        b->setEnabled(listed);
    if (!m_listing.error.isEmpty())
        messages().error(this, m_listing.error);
}

void TFRMARSIV::SILKONTROL()
{
    QString error;
    // When the month cannot be deleted the button is hidden rather than disabled; an error in the
    // check also hides it.
    m_delete->setVisible(services::archiveDeletable(m_workspace, filter(), &error));
    if (!error.isEmpty())
        messages().error(this, error);
}

// -1 when the grid has no current cell.
int TFRMARSIV::currentRow() const { return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1; }

void TFRMARSIV::setCurrentRow(int row)
{
    m_grid->setCurrentIndex(m_model->index(row, 0));
    m_grid->selectRow(row);
}

void TFRMARSIV::deleteMonth()
{
    if (m_listing.rows.empty())
        return;
    if (!messages().ask(this, services::kArchiveDeleteQuestion))
        return;
    const services::ArchiveFilter f = filter();
    // The unit's caption from the box goes with the codes, so for code 0 it is the all-units
    // caption.
    const services::ArchiveDeletion d { f.year, f.month, f.unit, m_unit->currentText(), f.kind };
    const services::ArchiveResult r = services::deleteArchiveMonth(m_workspace, m_session, d);
    if (r.outcome == services::Outcome::Refused)
        messages().warning(this, r.message);
    else if (r.outcome == services::Outcome::Failed)
        messages().error(this, r.message);
    // The list and the delete check are rerun whatever the outcome, so the screen shows what is
    // stored.
    SORGULA();
    SILKONTROL();
}

void TFRMARSIV::printArchive(bool detailed)
{
    // A detailed print lists again first, so it follows the stored data; a short print uses the
    // last listing.
    if (detailed)
        SORGULA();
    if (m_listing.rows.empty())
        return;
    QString error;
    bool refused = false;
    reports::PayrollPrint print = reports::archivePrint(m_workspace, filter(), m_unitCode, &error, &refused);
    if (!error.isEmpty()) {
        // A refusal is shown as a warning, any other problem as an error, and nothing is printed.
        refused ? messages().warning(this, error) : messages().error(this, error);
        return;
    }
    std::unique_ptr<reports::Report> report
        = detailed ? reports::makePayrollDetailForm(std::move(print)) : reports::makePayrollShortForm(std::move(print));
    preview(*report);
}

void TFRMARSIV::showDetail()
{
    const db::ArchiveRow* row = m_model->rowAt(currentRow());
    if (!row)
        return;
    // The year is the one chosen in the box; the month, kind and worker come from the row.
    openDetail(filter().year, *row);
}

void TFRMARSIV::findWorker()
{
    const int pkayno = pickWorker();
    if (pkayno == 0)
        return;
    const std::vector<db::ArchiveRow>& rows = m_model->rows();
    // The first row of that worker becomes current and is scrolled into view; when none matches,
    // nothing moves.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].pkayno == pkayno) {
            setCurrentRow(int(i));
            m_grid->scrollTo(m_model->index(int(i), 0));
            return;
        }
}

void TFRMARSIV::payRow()
{
    const db::ArchiveRow* row = m_model->rowAt(currentRow());
    if (!row)
        return;
    // The row is restored by position after relisting, so when the order changes the cursor lands
    // on whichever row is now at that index.
    const int at = currentRow();
    TFRMODE dialog(m_workspace, filter().year, *row, this);
    if (dialog.exec() == QDialog::Accepted) {
        SORGULA();
        setCurrentRow(at);
    }
}

void TFRMARSIV::payAll()
{
    if (m_listing.rows.empty())
        return;
    // The dialog gets the whole current filter, so every listed row is paid with the same number,
    // date and state.
    TFRMODEAKT dialog(m_workspace, filter(), this);
    if (dialog.exec() == QDialog::Accepted)
        SORGULA();
}

void TFRMARSIV::writeWorkbook()
{
    if (m_listing.rows.empty())
        return;
    QString path = workbookPath();
    if (path.isEmpty())
        return;
    // The suffix is added unless the name already ends in it in any case: "rapor" becomes
    // "rapor.xlsx", while "RAPOR.XLSX" stays as given.
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    if (const QString failure = reports::writeArchiveWorkbook(m_workspace, filter(), path); !failure.isEmpty()) {
        messages().error(this, QStringLiteral("DİKKAT! Hata oluştuğundan işlem yapılamadı...\n") + failure);
        return;
    }
    messages().info(this, QStringLiteral("Dosya oluşturma işlemi tamamlandı..."));
}

namespace {

    // The two payment dialogs' fields; the state choice differs.
    void paymentFields(GuardedDialog* dialog, QLineEdit*& number, DateEdit*& date, QComboBox*& state, const QStringList& states,
        const QString& okCaption, const std::function<bool()>& ok)
    {
        dialog->setWindowTitle(QStringLiteral("MAAŞ ÖDEME BİLGİLERİ"));
        auto* top = new QVBoxLayout(dialog);
        auto* form = new QFormLayout;
        number = new QLineEdit(dialog);
        // The payment number field takes at most five characters.
        number->setMaxLength(5);
        date = new DateEdit(dialog);
        state = new QComboBox(dialog);
        state->addItems(states);
        form->addRow(QStringLiteral("Yevmiye No"), number);
        form->addRow(QStringLiteral("Yevmiye Tarihi"), date);
        form->addRow(QStringLiteral("Durum"), state);
        top->addLayout(form);
        auto* buttons = new QHBoxLayout;
        auto* save = new QPushButton(okCaption, dialog);
        auto* cancel = new QPushButton(QStringLiteral("İptal"), dialog);
        buttons->addStretch(1);
        buttons->addWidget(save);
        buttons->addWidget(cancel);
        top->addLayout(buttons);
        // The dialog closes as accepted only when ok() returns true, so a failed check or write
        // leaves it open for correction.
        QObject::connect(save, &QPushButton::clicked, dialog, [dialog, ok] {
            if (ok())
                dialog->closeWith(QDialog::Accepted);
        });
        QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->closeWith(QDialog::Rejected); });
    }

    // Shows a refusal or failure; true when done.
    bool shown(QWidget* parent, const services::ArchiveResult& r)
    {
        if (r.outcome == services::Outcome::Refused)
            messages().warning(parent, r.message);
        else if (r.outcome == services::Outcome::Failed)
            messages().error(parent, r.message);
        // Only Done counts as finished; Refused and Failed have already been shown above.
        return r.outcome == services::Outcome::Done;
    }

} // namespace

TFRMODE::TFRMODE(services::Workspace workspace, const QString& year, const db::ArchiveRow& row, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_year(year)
    , m_row(row)
{
    paymentFields(this, m_number, m_date, m_state, { QStringLiteral("1-Ödendi"), QStringLiteral("2-Ödenmedi") }, QStringLiteral("Kayıt"),
        [this] { return save(); });
    // The row's own values, put into edit.
    if (row.paymentNo != 0)
        m_number->setText(QString::number(row.paymentNo));
    if (row.paymentDate.isValid())
        m_date->setDate(row.paymentDate);
    // A row paid "1" starts at the first entry; any other value, empty included, starts at unpaid.
    m_state->setCurrentIndex(row.paid == QLatin1String("1") ? 0 : 1);
}

bool TFRMODE::save()
{
    int number = 0;
    QDate date;
    // The last argument is false here and true in transfer; a blank date is not checked and stays
    // an invalid QDate.
    QString problem = services::checkPaymentNumber(m_number->text(), number, false);
    if (problem.isEmpty() && !m_date->isBlank())
        problem = services::checkPaymentDate(m_date->text(), date, false);
    if (!problem.isEmpty()) {
        messages().warning(this, problem);
        return false;
    }
    // The first entry writes "1" and the second "2", the same codes paidText reads.
    return shown(this, services::payArchiveRow(m_workspace, m_year, m_row, m_state->currentIndex() == 0 ? QStringLiteral("1") : QStringLiteral("2"), number, date));
}

TFRMODEAKT::TFRMODEAKT(services::Workspace workspace, const services::ArchiveFilter& filter, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_filter(filter)
{
    // Nothing is prefilled here, since no single row applies.
    paymentFields(this, m_number, m_date, m_state, { QStringLiteral("Ödendi"), QStringLiteral("Ödenmedi") }, QStringLiteral("Aktar"),
        [this] { return transfer(); });
}

bool TFRMODEAKT::transfer()
{
    int number = 0;
    QDate date;
    QString problem = services::checkPaymentNumber(m_number->text(), number, true);
    // Unlike TFRMODE, the date is checked even when left blank.
    if (problem.isEmpty())
        problem = services::checkPaymentDate(m_date->text(), date, true);
    if (!problem.isEmpty()) {
        messages().warning(this, problem);
        return false;
    }
    // The state's index plus one gives "1" for paid and "2" for unpaid.
    return shown(this, services::payArchive(m_workspace, m_filter, QString::number(m_state->currentIndex() + 1), number, date));
}

} // namespace ui
