#include "ui/personnel/service_debt_screen.h"

#include "db/worker_rows.h"
#include "ui/toolkit/code_delegate.h"
#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

TFRMHIZBOR::TFRMHIZBOR(services::Session& session, QSqlDatabase database, int pkayno, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(session)
    , m_db(std::move(database))
    , m_pkayno(pkayno)
    , m_source(m_db, session, pkayno)
{
    setWindowTitle(QStringLiteral("PERSONEL DETAY BİLGİLERİ"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    m_name = new QLabel(this);
    m_ssn = new QLabel(this);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_ssn->setFont(bold);
    head->addRow(QStringLiteral(" Adı Soyadı"), m_name);
    head->addRow(QStringLiteral(" Sicil No"), m_ssn);
    layout->addLayout(head);

    auto* state = new CodeDelegate({ QStringLiteral("Devam Ediyor"), QStringLiteral("Tamamlandı") }, this);
    using Kind = EditableGridModel::Kind;
    m_model = new EditableGridModel(m_source,
        { { QStringLiteral("Başlama Tar."), QStringLiteral("BASTAR"), Kind::Text, true, 10 },
            { QStringLiteral("Açıklama"), QStringLiteral("ACIK"), Kind::Text, true, 60 },
            { QStringLiteral("Toplam Tutar"), QStringLiteral("TUTAR"), Kind::Money, true },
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

    auto* totals = new QGridLayout;
    m_total = new QLabel(this);
    m_paid = new QLabel(this);
    m_remaining = new QLabel(this);
    int c = 0;
    for (auto [caption, label] : { std::pair { "Toplam Tutar :", m_total }, std::pair { "Ödenen Tutar :", m_paid },
             std::pair { "Kalan :", m_remaining } }) {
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
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &TFRMHIZBOR::addItem);
    connect(save, &QPushButton::clicked, this, &TFRMHIZBOR::save);
    connect(cancel, &QPushButton::clicked, this, &TFRMHIZBOR::cancel);
    resize(760, 420);
}

TFRMHIZBOR::~TFRMHIZBOR() = default;

bool TFRMHIZBOR::openServiceDebt(services::Session& session, QSqlDatabase database, int pkayno, QWidget* parent)
{
    TFRMHIZBOR screen(session, std::move(database), pkayno, parent);
    screen.activate();
    screen.exec();
    return screen.saved();
}

void TFRMHIZBOR::activate()
{
    m_saved = false;
    db::Error e;
    const auto person = db::WorkerRows(m_db).person(m_pkayno, e);
    if (!e.ok())
        messages().error(this, e.text());
    m_name->setText(person ? person->adsoy() : QString());
    m_ssn->setText(person ? person->ssn : QString());
    if (const db::Error le = m_model->load(); !le.ok())
        messages().error(this, le.text());
    // A worker without a running item starts a new one.
    if (m_model->rowCount() == 0)
        addItem();
    ALTTOPLAM();
}

void TFRMHIZBOR::ALTTOPLAM()
{
    QString error;
    const services::ServiceDebtTotals t = services::serviceDebtTotals(m_db, m_pkayno, &error);
    if (!error.isEmpty())
        messages().error(this, error);
    m_total->setText(moneyText(t.total));
    m_paid->setText(t.paid > core::Money {} ? moneyText(t.paid) : QStringLiteral("0"));
    m_remaining->setText(moneyText(t.remaining()));
}

void TFRMHIZBOR::addItem()
{
    const int row = m_model->appendRow();
    m_grid->setCurrentIndex(m_model->index(row, 0));
}

void TFRMHIZBOR::save()
{
    // A new item the clerk never filled in is not a wish to enter one.
    for (int row = m_model->rowCount() - 1; row >= 0; --row)
        if (m_model->rowState(row) == EditableGridModel::RowState::Added && services::ServiceDebtSource::untouched(m_model->record(row)))
            m_model->markRemoved(row);
    if (m_model->hasChanges()) {
        if (const db::Error e = m_model->saveChanges(); !e.ok()) {
            messages().warning(this, e.text());
            return;
        }
        m_saved = true;
    }
    closeWith(QDialog::Accepted);
}

void TFRMHIZBOR::cancel()
{
    m_model->dropChanges();
    closeWith(QDialog::Rejected);
}

QString TFRMHIZBOR::totalText(const QString& caption) const
{
    if (caption == QStringLiteral("Toplam Tutar :"))
        return m_total->text();
    if (caption == QStringLiteral("Ödenen Tutar :"))
        return m_paid->text();
    return m_remaining->text();
}

} // namespace ui
