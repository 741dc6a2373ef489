#include "ui/personnel/children_screen.h"

#include "ui/toolkit/code_delegate.h"
#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {
    const QStringList kSchooling { QStringLiteral("Okul Öncesi"), QStringLiteral("İlköğretim"), QStringLiteral("Lise"),
        QStringLiteral("Yükseköğretim") };
    const QStringList kSex { QStringLiteral("Erkek"), QStringLiteral("Kadın") };
} // namespace

TFRMCOC::TFRMCOC(services::Session& session, QSqlDatabase database, int pkayno, int bkod, QWidget* parent, QDate today)
    : GuardedDialog(parent)
    , m_session(session)
    , m_db(std::move(database))
    , m_pkayno(pkayno)
    , m_bkod(bkod)
    , m_today(today)
    , m_source(std::make_unique<services::ChildSource>(m_db, session, pkayno, today))
{
    setWindowTitle(QStringLiteral("ÇOCUK TANIMLARI"));
    auto* layout = new QVBoxLayout(this);
    m_name = new QLabel(this);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    layout->addWidget(m_name);

    auto* schooling = new CodeDelegate(kSchooling, this);
    auto* sex = new CodeDelegate(kSex, this);
    using Kind = EditableGridModel::Kind;
    m_model = new EditableGridModel(*m_source,
        { { QStringLiteral("Adı ve Soyadı"), QStringLiteral("ADSOY"), Kind::Text, true, 25 },
            { QStringLiteral("Öğrenim Drm"), QStringLiteral("ODUR"), Kind::Text, true, 1,
                [schooling](const QVariant& v) -> QString { return schooling->textOf(v.toString()); } },
            { QStringLiteral("Cinsiyeti"), QStringLiteral("CINS"), Kind::Text, true, 1,
                [sex](const QVariant& v) -> QString { return sex->textOf(v.toString()); } },
            { QStringLiteral("Doğum Tar."), QStringLiteral("DTAR"), Kind::Text, true, 10 },
            { QStringLiteral("Yaşı"), QStringLiteral("YAS"), Kind::Number, false } },
        this);
    m_grid = readOnlyGrid(this);
    m_grid->setModel(m_model);
    m_grid->setItemDelegateForColumn(1, schooling);
    m_grid->setItemDelegateForColumn(2, sex);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->setColumnWidth(1, 120);
    m_grid->setColumnWidth(2, 80);
    m_grid->setColumnWidth(3, 100);
    m_grid->setColumnWidth(4, 50);
    layout->addWidget(m_grid, 1);

    auto* counts = new QGridLayout;
    m_under = new QLabel(this);
    m_over = new QLabel(this);
    m_total = new QLabel(this);
    m_warning = new QLabel(this);
    m_warning->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    int c = 0;
    for (auto [caption, label] : { std::pair { "6 Yaş Altı:", m_under }, std::pair { "6 Yaş Üstü:", m_over },
             std::pair { "Toplam :", m_total } }) {
        counts->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, c++);
        counts->addWidget(label, 0, c++);
    }
    counts->setColumnStretch(c, 1);
    layout->addLayout(counts);
    layout->addWidget(m_warning);

    auto* buttons = new QHBoxLayout;
    auto* add = keyButton(QStringLiteral("F2-Ekle"), this);
    auto* save = keyButton(QStringLiteral("F5-Kayıt"), this);
    auto* remove = keyButton(QStringLiteral("F8-Sil"), this);
    auto* update = keyButton(QStringLiteral("Güncelle"), this);
    auto* close = keyButton(QStringLiteral("ESC-Çıkış"), this);
    for (QPushButton* b : { add, save, remove, update })
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &TFRMCOC::addChild);
    connect(save, &QPushButton::clicked, this, &TFRMCOC::saveChanges);
    connect(remove, &QPushButton::clicked, this, [this] {
        const QModelIndex i = m_grid->currentIndex();
        if (i.isValid() && messages().ask(this, QStringLiteral("BU KAYIT SİLİNECEK Mİ")))
            m_model->markRemoved(i.row());
    });
    connect(update, &QPushButton::clicked, this, &TFRMCOC::update);
    connect(close, &QPushButton::clicked, this, &TFRMCOC::exit);
    resize(640, 420);
}

TFRMCOC::~TFRMCOC() = default;

bool TFRMCOC::openChildren(services::Session& session, QSqlDatabase database, int pkayno, int bkod, QWidget* parent)
{
    TFRMCOC screen(session, std::move(database), pkayno, bkod, parent);
    screen.activate();
    screen.exec();
    return screen.countsWritten();
}

void TFRMCOC::activate()
{
    if (const db::Error e = m_model->load(); !e.ok())
        messages().error(this, e.text());
    ALTTOPLAM();
}

void TFRMCOC::addChild()
{
    const int row = m_model->appendRow();
    m_grid->setCurrentIndex(m_model->index(row, 0));
    m_grid->edit(m_model->index(row, 0));
}

bool TFRMCOC::saveChanges()
{
    if (!m_model->hasChanges())
        return true;
    if (const db::Error e = m_model->saveChanges(); !e.ok()) {
        messages().warning(this, e.text());
        return false;
    }
    ALTTOPLAM();
    return true;
}

void TFRMCOC::ALTTOPLAM()
{
    const services::ChildSummary s = services::childSummary(m_db, m_pkayno, m_bkod, m_today);
    if (!s.error.isEmpty())
        messages().error(this, s.error);
    m_name->setText(s.name);
    m_under->setText(QString::number(s.tally.under));
    m_over->setText(QString::number(s.tally.over));
    m_total->setText(QString::number(s.tally.total()));
    m_warning->setText(s.mismatch ? services::kChildMismatch : QString());
}

void TFRMCOC::update()
{
    if (!saveChanges())
        return;
    ALTTOPLAM();
    if (!messages().ask(this, services::kChildUpdateQuestion))
        return;
    if (const QString error = services::updateChildCounts(m_db, m_session, m_pkayno, m_today); !error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    m_written = true;
    ALTTOPLAM();
}

void TFRMCOC::exit()
{
    if (saveChanges())
        closeWith(QDialog::Accepted);
}

QString TFRMCOC::countText(const QString& caption) const
{
    if (caption == QStringLiteral("6 Yaş Altı:"))
        return m_under->text();
    if (caption == QStringLiteral("6 Yaş Üstü:"))
        return m_over->text();
    return m_total->text();
}

QString TFRMCOC::warningText() const { return m_warning->text(); }

} // namespace ui
