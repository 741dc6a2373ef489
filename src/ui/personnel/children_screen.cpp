/*
 * Lists a worker's children in an editable GridScreen backed by ChildSource. It shows the
 * age-group counts and a mismatch warning from childSummary, and "Güncelle" writes the counts into
 * the worker's unit rows. Row edits stay in the model until saveChanges writes them. After each
 * write or count update, ALTTOPLAM reads the figures from storage again, so they follow stored
 * data and not unsaved edits. m_written records a count write so openChildren can report it to the
 * caller.
 */
#include "ui/personnel/children_screen.h"

#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/grid_screen.h"
#include "ui/toolkit/messages.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {
    // Choice lists for the schooling and sex columns, both stored with a width of 1.
    const QStringList kSchooling { QStringLiteral("Okul Öncesi"), QStringLiteral("İlköğretim"), QStringLiteral("Lise"),
        QStringLiteral("Yükseköğretim") };
    const QStringList kSex { QStringLiteral("Erkek"), QStringLiteral("Kadın") };
} // namespace

// `today` is passed to both ChildSource and childSummary, so the age shown in a row and the
// age-group counts use the same date.
TFRMCOC::TFRMCOC(services::Workspace workspace, int pkayno, int bkod, QWidget* parent, QDate today)
    : GuardedDialog(parent)
    , m_session(workspace.session())
    , m_workspace(std::move(workspace))
    , m_pkayno(pkayno)
    , m_bkod(bkod)
    , m_today(today)
    , m_source(std::make_unique<services::ChildSource>(m_workspace, m_session, pkayno, today))
{
    setWindowTitle(QStringLiteral("ÇOCUK TANIMLARI"));
    auto* layout = new QVBoxLayout(this);
    m_name = new QLabel(this);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    layout->addWidget(m_name);

    using Kind = EditableGridModel::Kind;
    // Each entry is a model column (header, field, kind, editable, width) followed by its choice
    // list and pixel width. "Yaşı" is the only read-only column.
    m_rows = std::make_unique<GridScreen>(this, layout, *m_source,
        std::vector<GridScreen::Column> { { { QStringLiteral("Adı ve Soyadı"), QStringLiteral("ADSOY"), Kind::Text, true, 25 } },
            { { QStringLiteral("Öğrenim Drm"), QStringLiteral("ODUR"), Kind::Text, true, 1 }, kSchooling, 120 },
            { { QStringLiteral("Cinsiyeti"), QStringLiteral("CINS"), Kind::Text, true, 1 }, kSex, 80 },
            { { QStringLiteral("Doğum Tar."), QStringLiteral("DTAR"), Kind::Text, true, 10 }, {}, 100 },
            { { QStringLiteral("Yaşı"), QStringLiteral("YAS"), Kind::Number, false }, {}, 50 } });
    m_model = m_rows->model();
    m_grid = m_rows->grid();

    // The figures are addressed by position: 0 for under six, 1 for over six and 2 for the total,
    // as ALTTOPLAM sets them.
    m_rows->addFigures({ "6 Yaş Altı:", "6 Yaş Üstü:", "Toplam :" }, false);
    m_warning = new QLabel(this);
    m_warning->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    layout->addWidget(m_warning);

    auto* add = m_rows->button(QStringLiteral("F2-Ekle"));
    auto* save = m_rows->button(QStringLiteral("F5-Kayıt"));
    auto* remove = m_rows->button(QStringLiteral("F8-Sil"));
    auto* update = m_rows->button(QStringLiteral("Güncelle"));
    auto* close = m_rows->button(QStringLiteral("ESC-Çıkış"));
    m_rows->addButtons({ add, save, remove, update }, { close });
    connect(add, &QPushButton::clicked, this, &TFRMCOC::addChild);
    connect(save, &QPushButton::clicked, this, &TFRMCOC::saveChanges);
    connect(remove, &QPushButton::clicked, this, [this] {
        const QModelIndex i = m_grid->currentIndex();
        // markRemoved only marks the row; the removal is written on the next save.
        if (i.isValid() && messages().ask(this, QStringLiteral("BU KAYIT SİLİNECEK Mİ")))
            m_model->markRemoved(i.row());
    });
    connect(update, &QPushButton::clicked, this, &TFRMCOC::update);
    connect(close, &QPushButton::clicked, this, &TFRMCOC::exit);
    resize(640, 420);
}

TFRMCOC::~TFRMCOC() = default;

bool TFRMCOC::openChildren(services::Workspace workspace, int pkayno, int bkod, QWidget* parent)
{
    TFRMCOC screen(std::move(workspace), pkayno, bkod, parent);
    screen.activate();
    screen.exec();
    return screen.countsWritten();
}

void TFRMCOC::activate()
{
    m_rows->reload();
    ALTTOPLAM();
}

void TFRMCOC::addChild()
{
    m_rows->appendRow(true);
}

bool TFRMCOC::saveChanges()
{
    if (!m_model->hasChanges())
        return true;
    // A failed write returns false without refreshing the figures.
    if (!m_rows->writeChanges())
        return false;
    ALTTOPLAM();
    return true;
}

void TFRMCOC::ALTTOPLAM()
{
    // The summary is read from storage on each call, independently of the grid model.
    const services::ChildSummary s = services::childSummary(m_workspace, m_pkayno, m_bkod, m_today);
    if (!s.error.isEmpty())
        messages().error(this, s.error);
    m_name->setText(s.name);
    m_rows->setFigure(0, QString::number(s.tally.under));
    m_rows->setFigure(1, QString::number(s.tally.over));
    m_rows->setFigure(2, QString::number(s.tally.total()));
    // The warning is cleared when the counts agree.
    m_warning->setText(s.mismatch ? services::kChildMismatch : QString());
}

void TFRMCOC::update()
{
    // Pending rows are saved first, so the counts written below match the stored children.
    if (!saveChanges())
        return;
    // Runs even when nothing was pending, so the question is asked over current figures.
    ALTTOPLAM();
    if (!messages().ask(this, services::kChildUpdateQuestion))
        return;
    if (const QString error = services::updateChildCounts(m_workspace, m_session, m_pkayno, m_today); !error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    // Set only after a successful write, so openChildren tells the caller to reread the worker
    // only then.
    m_written = true;
    ALTTOPLAM();
}

void TFRMCOC::exit()
{
    // A failed save keeps the screen open.
    if (saveChanges())
        closeWith(QDialog::Accepted);
}

QString TFRMCOC::countText(const QString& caption) const { return m_rows->figureText(caption); }

QString TFRMCOC::warningText() const { return m_warning->text(); }

} // namespace ui
