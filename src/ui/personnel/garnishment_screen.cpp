#include "ui/personnel/garnishment_screen.h"

#include "ui/printouts/deduction_summary_screen.h"

#include "db/child_rows.h"
#include "ui/toolkit/code_delegate.h"
#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

TFRMICRA::TFRMICRA(services::Session& session, QSqlDatabase database, int pkayno, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(session)
    , m_db(std::move(database))
    , m_pkayno(pkayno)
    , m_source(std::make_unique<services::GarnishmentSource>(m_db, session, pkayno))
{
    setWindowTitle(QStringLiteral("PERSONEL ICRA BİLGİLERİ"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_header = new QLabel(this);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    m_all = new QCheckBox(QStringLiteral("Tümü"), this);
    top->addWidget(m_header, 1);
    top->addWidget(m_all);
    layout->addLayout(top);

    auto* state = new CodeDelegate({ QStringLiteral("Devam Ediyor"), QStringLiteral("Tamamlandı") }, this);
    using Kind = EditableGridModel::Kind;
    m_model = new EditableGridModel(*m_source,
        { { QStringLiteral("Başlama Tar."), QStringLiteral("BASTAR"), Kind::Text, true, 10 },
            { QStringLiteral("Açıklama"), QStringLiteral("ACIK"), Kind::Text, true, 60 },
            { QStringLiteral("İcra Tutarı"), QStringLiteral("TUTAR"), Kind::Money, true },
            { QStringLiteral("Aylık Kesinti"), QStringLiteral("KESTUT"), Kind::Money, true },
            { QStringLiteral("Durumu"), QStringLiteral("DUR"), Kind::Text, true, 1,
                [state](const QVariant& v) -> QString { return state->textOf(v.toString()); } } },
        this);
    m_grid = readOnlyGrid(this);
    m_grid->setModel(m_model);
    m_grid->setItemDelegateForColumn(4, state);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setColumnWidth(0, 100);
    m_grid->setColumnWidth(2, 110);
    m_grid->setColumnWidth(3, 110);
    m_grid->setColumnWidth(4, 110);
    layout->addWidget(m_grid, 1);
    // An order is written when the clerk leaves its row, as each order stands on its own.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now, const QModelIndex& before) {
        if (before.isValid() && now.row() != before.row() && m_model->hasChanges())
            post();
    });

    auto* totals = new QGridLayout;
    m_total = new QLabel(this);
    m_paid = new QLabel(this);
    m_remaining = new QLabel(this);
    int c = 0;
    for (auto [caption, label] : { std::pair { "Toplam İcra", m_total }, std::pair { "Ödenen Tutar", m_paid },
             std::pair { "Kalan", m_remaining } }) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(110);
        label->setFrameShape(QFrame::StyledPanel);
        totals->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, c++);
        totals->addWidget(label, 0, c++);
    }
    totals->setColumnStretch(c, 1);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    auto* add = keyButton(QStringLiteral("F2-Ekle"), this);
    auto* save = keyButton(QStringLiteral("Kayıt"), this);
    auto* cancel = keyButton(QStringLiteral("İptal"), this);
    buttons->addWidget(add);
    m_summary = keyButton(QStringLiteral("Kesinti İcmali"), this);
    buttons->addWidget(m_summary);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &TFRMICRA::addOrder);
    // The year's deductions as stored, beside the orders that make them.
    connect(m_summary, &QPushButton::clicked, this, [this] { TFRMKES1::openSummary(services::Workspace(m_db, m_session), m_unit, m_pkayno, this); });
    connect(save, &QPushButton::clicked, this, &TFRMICRA::save);
    connect(cancel, &QPushButton::clicked, this, &TFRMICRA::cancel);
    connect(m_all, &QCheckBox::toggled, this, [this] {
        if (!m_model->hasChanges() || post())
            TBLAC();
    });
    resize(760, 420);
}

TFRMICRA::~TFRMICRA() = default;

std::optional<core::Money> TFRMICRA::openGarnishment(
    services::Session& session, QSqlDatabase database, int pkayno, int bkod, QWidget* parent)
{
    {
        TFRMICRA screen(session, database, pkayno, parent);
        screen.setUnit(bkod);
        screen.activate();
        screen.exec();
    }
    // Every mode takes the amount of the orders as they now stand (mode "D" too).
    core::Money amount;
    if (const QString error = services::recomputeGarnishment(database, session, pkayno, session.calyil, session.ay, &amount);
        !error.isEmpty()) {
        messages().error(parent, error);
        return std::nullopt;
    }
    return amount;
}

void TFRMICRA::activate()
{
    QString name, tckno;
    bool found = false;
    if (const db::Error e = db::personHeader(m_db, m_pkayno, name, tckno, found); !e.ok())
        messages().error(this, e.text());
    m_header->setText(QStringLiteral("%1   %2").arg(name, tckno));
    TBLAC();
}

void TFRMICRA::TBLAC()
{
    m_source->setAll(m_all->isChecked());
    if (const db::Error e = m_model->load(); !e.ok())
        messages().error(this, e.text());
    ALTTOPLAM();
}

void TFRMICRA::ALTTOPLAM()
{
    QString error;
    const services::GarnishmentTotals t = services::garnishmentTotals(m_db, m_pkayno, &error);
    if (!error.isEmpty())
        messages().error(this, error);
    m_total->setText(moneyText(t.total));
    m_paid->setText(moneyText(t.paid));
    m_remaining->setText(moneyText(t.remaining()));
}

void TFRMICRA::addOrder()
{
    const int row = m_model->appendRow();
    m_grid->setCurrentIndex(m_model->index(row, 0));
    m_grid->edit(m_model->index(row, 0));
}

bool TFRMICRA::post()
{
    if (!m_model->hasChanges())
        return true;
    // An order without a positive total is named and stays to be mended.
    if (const db::Error e = m_model->saveChanges(); !e.ok()) {
        messages().warning(this, e.text());
        return false;
    }
    ALTTOPLAM();
    return true;
}

void TFRMICRA::save()
{
    if (post())
        closeWith(QDialog::Accepted);
}

void TFRMICRA::cancel()
{
    m_model->dropChanges();
    closeWith(QDialog::Rejected);
}

QString TFRMICRA::totalText(const QString& caption) const
{
    if (caption == QStringLiteral("Toplam İcra"))
        return m_total->text();
    if (caption == QStringLiteral("Ödenen Tutar"))
        return m_paid->text();
    return m_remaining->text();
}

} // namespace ui
