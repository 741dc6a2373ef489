/*
 * Computes a payroll voucher draft through VoucherService, shows it for review, and can print it,
 * recompute its totals, transfer it to accounting, or discard it. The request is built from the
 * session and the open() arguments. open() warns when accounting cannot be reached, offers
 * recovery of an unfinished transfer, and then computes; the dialog is shown only when that
 * computation succeeds. The grid model edits the debit and credit amounts directly inside
 * m_draft.lines through a pointer. Totals are therefore refreshed only by "Yeniden Hesapla" and by
 * the transfer, which recomputes them.
 */
#include "ui/toolkit/progress_window.h"
#include "ui/accounting/voucher_screen.h"

#include "reports/accounting/payment_order.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/report_preview.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

// The work lines as the grid shows them; only the two amounts can be changed, and only to numbers.
class VoucherLinesModel : public QAbstractTableModel {
public:
    // Holds a pointer to lines it does not own.
    explicit VoucherLinesModel(QObject* parent)
        : QAbstractTableModel(parent)
    {
    }
    // The pointer must be set again whenever the vector it points to is replaced; display does
    // this after copying a new draft.
    void setLines(std::vector<db::VoucherWorkLine>* lines)
    {
        beginResetModel();
        m_lines = lines;
        endResetModel();
    }
    // Without lines the grid is empty.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() || !m_lines ? 0 : int(m_lines->size()); }
    int columnCount(const QModelIndex& = {}) const override { return kColumns; }
    // 17 captions, one per kColumns: 0 H.No, 1-4 K, 5-8 F, 9 FT, 10-13 E, 14 Borç, 15 Alacak, 16
    // Açıklama.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const captions[] = { "H.No", "K-I", "K-II", "K-III", "K-IV", "F-I", "F-II", "F-III", "F-IV", "FT", "E-I",
            "E-II", "E-III", "E-IV", "Borç", "Alacak", "Açıklama" };
        return QString::fromUtf8(captions[section]);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const Qt::ItemFlags f = QAbstractTableModel::flags(index);
        return index.column() == kDebit || index.column() == kCredit ? f | Qt::ItemIsEditable : f;
    }
    // Columns map onto the line's fields by position: column 6 is f[1] and column 12 is e[2]. Only
    // the two amounts have an edit-role value (editableAmountText); the display shows moneyText.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!m_lines || index.row() >= int(m_lines->size()))
            return {};
        const db::VoucherWorkLine& l = (*m_lines)[size_t(index.row())];
        const int c = index.column();
        if (role == Qt::TextAlignmentRole)
            return c == kDebit || c == kCredit ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        if (role == Qt::EditRole && (c == kDebit || c == kCredit))
            return editableAmountText(c == kDebit ? l.borc : l.alacak);
        if (role != Qt::DisplayRole)
            return {};
        if (c == 0)
            return l.hesno;
        if (c <= 4)
            return l.k[size_t(c - 1)];
        if (c <= 8)
            return l.f[size_t(c - 5)];
        if (c == 9)
            return l.ft;
        if (c <= 13)
            return l.e[size_t(c - 10)];
        if (c == kDebit)
            return moneyText(l.borc);
        if (c == kCredit)
            return moneyText(l.alacak);
        return l.acik;
    }
    // Empty text counts as 0. Text that parseAmountText rejects is refused, and the amount keeps
    // its old value. The totals are not touched here.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !m_lines || (index.column() != kDebit && index.column() != kCredit))
            return false;
        core::Money amount;
        if (!parseAmountText(value.toString().trimmed().isEmpty() ? QStringLiteral("0") : value.toString(), amount))
            return false;
        db::VoucherWorkLine& l = (*m_lines)[size_t(index.row())];
        (index.column() == kDebit ? l.borc : l.alacak) = amount;
        emit dataChanged(index, index);
        return true;
    }

    // kDebit and kCredit must match the Borç and Alacak caption positions.
    static constexpr int kColumns = 17;
    static constexpr int kDebit = 14;
    static constexpr int kCredit = 15;

private:
    std::vector<db::VoucherWorkLine>* m_lines = nullptr;
};

namespace {

    // Amount fields are right-aligned.
    QLineEdit* readOnly(QWidget* parent, bool amount = false)
    {
        auto* e = new QLineEdit(parent);
        e->setReadOnly(true);
        if (amount)
            e->setAlignment(Qt::AlignRight);
        return e;
    }

} // namespace

// A month of 0 or less falls back to the session month. Any staff value other than 'S' becomes
// 'N'. The minimum-wage exemption is on only when asucistisna is "E".
TFRMNAKIT1::TFRMNAKIT1(services::Workspace workspace, int mode, int unit, int month, QChar staff, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(QStringLiteral("NAKİT (Otomatik)"));
    m_request.mode = mode;
    m_request.unit = unit;
    m_request.year = m_session.calyil;
    m_request.month = month > 0 ? month : m_session.ay;
    m_request.staff = staff == u'S' ? u'S' : u'N';
    m_request.usrno = m_session.usrno;
    m_request.paymentUnit = m_session.iodemebkod;
    m_request.minimumWageExemption = m_session.asucistisna == QLatin1String("E");
    // The accounting connection is opened when it is not open yet; without it the lines are still
    // computed and shown, lookups and the transfer are refused with the reason.
    m_accounting = services::programAccountingSide(m_session);
    m_service = std::make_unique<services::VoucherService>(m_workspace, m_accounting);
    build();
    resize(1100, 680);
}

TFRMNAKIT1::~TFRMNAKIT1() = default;

void TFRMNAKIT1::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    m_turu = readOnly(this);
    m_date = readOnly(this);
    m_reason = readOnly(this);
    m_payee = readOnly(this);
    m_unitBox = readOnly(this);
    m_ekler = new QPlainTextEdit(this);
    m_ekler->setReadOnly(true);
    m_ekler->setMaximumHeight(52);
    top->addWidget(new QLabel(QStringLiteral("Türü"), this), 0, 0);
    top->addWidget(m_turu, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Tarihi"), this), 0, 2);
    top->addWidget(m_date, 0, 3);
    top->addWidget(new QLabel(QStringLiteral(" Veriliş Nedeni"), this), 1, 0);
    top->addWidget(m_reason, 1, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral(" İlgili"), this), 2, 0);
    top->addWidget(m_payee, 2, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral(" Birimi"), this), 3, 0);
    top->addWidget(m_unitBox, 3, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("EKLER"), this), 4, 0);
    top->addWidget(m_ekler, 4, 1, 1, 3);

    auto* staff = new QGroupBox(this);
    auto* staffRow = new QHBoxLayout(staff);
    m_normal = new QRadioButton(QStringLiteral("Normal Maaş"), staff);
    m_contract = new QRadioButton(QStringLiteral("Sözleşmeli"), staff);
    (m_request.staff == u'S' ? m_contract : m_normal)->setChecked(true);
    staffRow->addWidget(m_normal);
    staffRow->addWidget(m_contract);
    // The staff choice is shown only in mode 5. Switching it recomputes the whole draft for the
    // other staff kind.
    staff->setVisible(m_request.mode == 5);
    top->addWidget(staff, 0, 4, 2, 2);
    connect(m_contract, &QRadioButton::toggled, this, [this](bool on) {
        m_request.staff = on ? u'S' : u'N';
        HESAPLA();
    });

    // The six totals sit in column 7, rows 0 to 5; each entry writes the new edit through its
    // member pointer.
    const std::pair<const char*, QLineEdit**> totals[] = { { "Tahakkuk Toplamı", &m_accrual }, { "Borç Toplamı", &m_debit },
        { "Alacak Toplamı", &m_credit }, { "Kesinti Toplamı", &m_deduction }, { "Ödenecek Çekler", &m_cheques },
        { "Yevmiye Numarası", &m_yevno } };
    int row = 0;
    for (const auto& [caption, edit] : totals) {
        *edit = readOnly(this, true);
        top->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 6);
        top->addWidget(*edit, row, 7);
        ++row;
    }
    layout->addLayout(top);

    m_model = new VoucherLinesModel(this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setColumnWidth(0, 110);
    // Columns 1-13 are narrow; column 10 (E-I) is slightly wider.
    for (int c = 1; c < 14; ++c)
        m_grid->setColumnWidth(c, c == 10 ? 42 : 36);
    m_grid->setColumnWidth(VoucherLinesModel::kDebit, 100);
    m_grid->setColumnWidth(VoucherLinesModel::kCredit, 100);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Yeniden Hesapla"), this, &TFRMNAKIT1::yenidenHesapla);
        menu.exec(m_grid->viewport()->mapToGlobal(at));
    });
    layout->addWidget(m_grid, 1);

    m_warnings = new QLabel(this);
    m_warnings->setWordWrap(true);
    m_warnings->setStyleSheet(QStringLiteral("color: #8a1c1c;"));
    layout->addWidget(m_warnings);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* print = keyButton(QStringLiteral("Yazdır"), this);
    QPushButton* transfer = keyButton(QStringLiteral("Muhasebeye Aktar"), this);
    QPushButton* exit = keyButton(QStringLiteral("Çıkış"), this);
    buttons->addWidget(print);
    buttons->addWidget(transfer);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, &TFRMNAKIT1::yazdir);
    connect(transfer, &QPushButton::clicked, this, &TFRMNAKIT1::muhasebeyeAktar);
    connect(exit, &QPushButton::clicked, this, &TFRMNAKIT1::cikis);
}

// Returns false without showing the dialog when the first computation is refused or fails, after
// its message. The unreachable-accounting warning goes to the parent because the screen is not
// visible yet.
bool TFRMNAKIT1::open(services::Workspace workspace, int mode, int unit, QWidget* parent, int month, QChar staff)
{
    TFRMNAKIT1 screen(std::move(workspace), mode, unit, month, staff, parent);
    if (!screen.m_accounting.usable())
        messages().warning(parent, services::accountingUnreachable(screen.m_accounting.problem));
    screen.checkLimbo();
    if (!screen.HESAPLA())
        return false;
    screen.exec();
    return true;
}

// An empty warning means there is nothing to recover. Recovery runs only after the user agrees.
void TFRMNAKIT1::checkLimbo()
{
    const QString warning = m_service->limboWarning();
    if (warning.isEmpty())
        return;
    if (!messages().ask(this, warning + QStringLiteral("\nŞimdi çözülsün mü?")))
        return;
    const services::RecoverResult r = m_service->recover();
    if (r.outcome == services::Outcome::Done)
        messages().info(this, r.message);
    else
        messages().error(this, r.message);
}

// The new draft keeps the attachment of the one shown. On failure the shown draft stays as it was
// and false is returned.
bool TFRMNAKIT1::HESAPLA()
{
    services::VoucherDraft d;
    d.attachment = m_draft.attachment;
    const services::VoucherResult r = m_service->compute(m_request, d);
    if (r.outcome != services::Outcome::Done) {
        if (r.outcome == services::Outcome::Refused)
            messages().warning(this, r.message);
        else
            messages().error(this, r.message);
        return false;
    }
    display(d);
    return true;
}

// The draft is copied into m_draft before the model is pointed at its lines. The date shown is
// today's date. Payee and unit names are looked up only with usable accounting and stay empty
// otherwise.
void TFRMNAKIT1::display(const services::VoucherDraft& d)
{
    m_draft = d;
    m_turu->setText(m_draft.turu);
    m_date->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    m_reason->setText(m_draft.header.acik);
    m_ekler->setPlainText(m_draft.header.ekler);
    m_payee->clear();
    m_unitBox->clear();
    if (m_accounting.usable()) {
        const services::VoucherHeaderNames names
            = services::voucherHeaderNames(m_accounting, m_request.year.toInt(), m_draft.header);
        if (!names.payee.isEmpty())
            m_payee->setText(names.payee);
        if (!names.unit.isEmpty())
            m_unitBox->setText(names.unit);
        if (!names.error.isEmpty())
            messages().error(this, names.error);
    }
    m_model->setLines(&m_draft.lines);
    m_warnings->setText(m_draft.warnings.join(u'\n'));
    showTotals();
}

void TFRMNAKIT1::showTotals()
{
    const services::VoucherTotals& t = m_draft.totals;
    m_accrual->setText(moneyText(t.accrual));
    m_debit->setText(moneyText(t.debit));
    m_credit->setText(moneyText(t.credit));
    m_deduction->setText(moneyText(t.deduction));
    m_cheques->setText(moneyText(t.cheques));
    // The journal number is shown only once the draft has one above 0.
    m_yevno->setText(m_draft.stamp.yevno > 0 ? QString::number(m_draft.stamp.yevno) : QString());
}

void TFRMNAKIT1::yenidenHesapla()
{
    // The totals are shown even after a failed recalculation.
    const services::VoucherResult r = m_service->recalculate(m_draft);
    if (r.outcome != services::Outcome::Done)
        messages().error(this, r.message);
    showTotals();
}

void TFRMNAKIT1::yazdir()
{
    reports::PaymentOrder order;
    reports::readPaymentOrder(m_draft, m_accounting, order);
    const std::unique_ptr<reports::Report> report = reports::makePaymentOrder(order);
    // The report is previewed when the session's oniz is "E".
    printReport(*report, this, m_session.oniz == QLatin1String("E"));
}

void TFRMNAKIT1::muhasebeyeAktar()
{
    // Totals are recomputed from the lines so that edited amounts count. A zero accrual is refused
    // before any question.
    m_draft.totals = services::voucherTotals(m_draft.lines);
    if (m_draft.totals.accrual.isZero()) {
        messages().warning(this, services::kVoucherNoPayroll);
        return;
    }
    if (!messages().ask(this, services::kVoucherTransferQuestion))
        return;
    // A draft that already has a journal number needs a second confirmation.
    if (m_draft.stamp.yevno > 0 && !messages().ask(this, services::kVoucherRepeatQuestion))
        return;
    services::TransferResult r;
    {
        // The progress window lives only inside this block, so it is gone before the result
        // message appears.
        ProgressWindow window(this, QStringLiteral("Muhasebeye Aktar"), true);
        services::TransferHooks hooks;
        hooks.progress = window.progress();
        r = m_service->transfer(m_draft, true, hooks);
    }
    if (r.outcome == services::Outcome::Done)
        messages().info(this, r.message);
    else if (r.outcome == services::Outcome::Refused)
        messages().warning(this, r.message);
    else
        messages().error(this, r.message);
    // Shows the totals again, including any journal number the transfer gave the draft.
    showTotals();
}

void TFRMNAKIT1::cikis()
{
    // The draft is discarded through the service before the screen closes with Accepted.
    m_service->discard(m_draft);
    closeWith(QDialog::Accepted);
}

} // namespace ui
