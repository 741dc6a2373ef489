/*
 * Two pickers for the accounting mappings. TFRMNAKHES edits a cash formula as text:
 * double-clicking a variable listed for the formula kind appends it, and saving checks which terms
 * would count as 0 and asks before accepting. TFRMBUTBUL lists the expense budget lines for the
 * given BKOD0, filtered by the economic code chosen in a combo box. Double-clicking a line keeps a
 * copy of it and closes the dialog as accepted, while F6-Vazgeç closes it as rejected.
 */
#include "ui/accounting/mapping_pickers.h"

#include "services/accounting/mapping.h"
#include "services/error.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui {

TFRMNAKHES::TFRMNAKHES(QChar kind, const QString& formula, QWidget* parent)
    : QDialog(parent)
    , m_kind(kind)
{
    setWindowTitle(QStringLiteral("NAKİT HESABI DEĞİŞKENLERİ"));
    auto* layout = new QVBoxLayout(this);
    const QStringList offered = services::formulaPickerNames(kind);
    // There is one row per offered name: column 0 holds the name and column 1 its meaning for the
    // same kind.
    m_names = new QTableWidget(static_cast<int>(offered.size()), 2, this);
    m_names->setHorizontalHeaderLabels({ QStringLiteral("Değişken"), QStringLiteral("Anlamı") });
    for (int i = 0; i < offered.size(); ++i) {
        m_names->setItem(i, 0, new QTableWidgetItem(offered[i]));
        m_names->setItem(i, 1, new QTableWidgetItem(services::formulaVariableMeaning(offered[i], kind)));
    }
    m_names->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_names->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_names->setSelectionMode(QAbstractItemView::SingleSelection);
    m_names->verticalHeader()->hide();
    m_names->verticalHeader()->setDefaultSectionSize(20);
    m_names->resizeColumnToContents(0);
    m_names->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_names, 1);
    layout->addWidget(new QLabel(QStringLiteral("Seçmek İçin Çift Tıklayınız"), this));
    layout->addWidget(new QLabel(QStringLiteral("Hesap"), this));
    m_edit = new QLineEdit(formula, this);
    layout->addWidget(m_edit);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Kayıt"), this);
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Double-clicking anywhere on a row takes the name from column 0 of that row.
    connect(m_names, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { append(m_names->item(row, 0)->text()); });
    connect(save, &QPushButton::clicked, this, &TFRMNAKHES::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 560);
}

QString TFRMNAKHES::formula() const { return m_edit->text().trimmed(); }

void TFRMNAKHES::append(const QString& name)
{
    const QString text = m_edit->text();
    // Empty or blank text is replaced by the name, and otherwise the name is joined with '+'. For
    // example, "A" then picking B gives "A+B".
    m_edit->setText(text.trimmed().isEmpty() ? name : text + u'+' + name);
}

void TFRMNAKHES::save()
{
    // The check runs on the trimmed formula, the same text that formula() hands to the caller.
    const QStringList zero = services::zeroTerms(formula(), m_kind);
    if (!zero.isEmpty()) {
        QStringList shown;
        for (const QString& t : zero)
            shown << (t.isEmpty() ? QStringLiteral("(boş)") : t);
        // Answering no returns without accepting, so the dialog stays open for editing.
        if (!messages().ask(this,
                QStringLiteral("DİKKAT! Şu terimler nakit hesabında 0 sayılacak: %1\rYine de kaydedilsin mi?")
                    .arg(shown.join(QStringLiteral(", ")))))
            return;
    }
    accept();
}

TFRMBUTBUL::TFRMBUTBUL(const services::MappingService& service, const QString& bkod0, QWidget* parent)
    : GuardedDialog(parent)
    , m_service(service)
    , m_bkod0(bkod0)
{
    setWindowTitle(QStringLiteral("GİDER BÜTÇESİ LİSTESİ"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral(" Ekonomik K."), this));
    m_codes = new QComboBox(this);
    m_codes->addItem(QStringLiteral("TÜMÜ"));
    // The item text is the name, or the code when the name is empty, and the item data is the code
    // that relist filters by. On failure only "TÜMÜ" remains.
    if (const services::Error e = m_service.economicCodes(m_economic); e.ok()) {
        for (const db::AccountingChoice& c : m_economic)
            m_codes->addItem(c.name.isEmpty() ? c.code : c.name, c.code);
    } else {
        messages().error(this, e.text());
    }
    top->addWidget(m_codes, 1);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("Seçmek İçin İlgili Hesap Üzerinde Çift Tıklayınız:"), this));
    m_grid = new QTableWidget(0, 5, this);
    m_grid->setHorizontalHeaderLabels(
        { QStringLiteral("Kurumsal Kod"), QStringLiteral("Fonksiyonel"), QStringLiteral("F.Tipi"), QStringLiteral("Ekonomik Kod"),
            QStringLiteral("Açıklama") });
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    auto* cancel = keyButton(QStringLiteral("F6-Vazgeç"), this);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { closeWith(QDialog::Rejected); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { pick(row); });
    // The items were added before this connection, so the explicit relist below fills the grid the
    // first time.
    connect(m_codes, &QComboBox::currentIndexChanged, this, [this] { relist(); });
    relist();
    resize(760, 480);
}

bool TFRMBUTBUL::relist()
{
    // Index 0 is "TÜMÜ", so an empty code is passed.
    const QString ekod = m_codes->currentIndex() > 0 ? m_codes->currentData().toString() : QString();
    m_lines.clear();
    const services::Error e = m_service.budgetChoices(m_bkod0, ekod, m_lines);
    // The lines and the grid are emptied before the error check, so a failed query leaves no stale
    // rows that pick could map to the wrong line.
    m_grid->setRowCount(0);
    if (!e.ok()) {
        messages().error(this, e.text());
        return false;
    }
    // Grid row r shows m_lines[r], and pick depends on this one-to-one order.
    m_grid->setRowCount(int(m_lines.size()));
    for (int r = 0; r < int(m_lines.size()); ++r) {
        const db::BudgetLine& l = m_lines[size_t(r)];
        const QString cells[] = { l.kkod, l.fkod, l.ftip, l.ekod, l.name };
        for (int c = 0; c < 5; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    m_grid->resizeColumnsToContents();
    return true;
}

void TFRMBUTBUL::pick(int row)
{
    // A row outside the current list is ignored and the dialog stays open.
    if (row < 0 || row >= int(m_lines.size()))
        return;
    // The picked line is copied, so it stays valid after the dialog closes.
    m_picked = m_lines[size_t(row)];
    closeWith(QDialog::Accepted);
}

} // namespace ui
