/*
 * Shows a unit's special deductions as a read-only table: name, insurance number, five deduction
 * columns titled from the overview, and "Toplam". activate reads the overview once, then builds
 * the columns and fills the footer totals. The footer is six labels placed by hand under columns 2
 * to 7. placeFooter moves them whenever a header section resizes, the header geometry changes or
 * the dialog resizes. Deduction columns that the overview marks as not shown are hidden together
 * with their footer labels.
 */
#include "ui/personnel/deduction_screen.h"

#include "services/shell/rights.h"
#include "ui/toolkit/formats.h"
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
    constexpr int kFirstDeduction = 2; // after "Adı ve Soyadı" and "Sigorta Sic. No."
    const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
} // namespace

TFRMKES::TFRMKES(services::Workspace workspace, int bkod, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(workspace.session())
    , m_workspace(std::move(workspace))
    , m_bkod(bkod)
{
    setWindowTitle(QStringLiteral("BORDRO KESİNTİLERİ"));
    auto* layout = new QVBoxLayout(this);
    m_grid = readOnlyGrid(this);
    layout->addWidget(m_grid, 1);

    // "ALT TOPLAM": each total stands under its column, wherever the header puts it.
    m_footerRow = new QWidget(this);
    // The footer row is one text line high plus a margin.
    m_footerRow->setFixedHeight(fontMetrics().height() + 8);
    auto* caption = new QLabel(QStringLiteral("ALT TOPLAM"), m_footerRow);
    caption->move(4, 4);
    // m_footer[0] to m_footer[4] stand under the deduction columns; m_footer[5] stands under
    // "Toplam".
    for (QLabel*& l : m_footer) {
        l = new QLabel(m_footerRow);
        l->setAlignment(kRight);
        QFont mono(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::TypeWriter);
        l->setFont(mono);
    }
    layout->addWidget(m_footerRow);

    auto* buttons = new QHBoxLayout;
    auto* close = keyButton(QStringLiteral("Çıkış"), this);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    resize(1100, 520);
}

// The header outlives the screen's own members while the children are destroyed.
TFRMKES::~TFRMKES() { disconnect(m_grid->horizontalHeader(), nullptr, this, nullptr); }

void TFRMKES::openDeductions(services::Workspace workspace, int bkod, QWidget* parent)
{
    TFRMKES screen(std::move(workspace), bkod, parent);
    screen.activate();
    screen.exec();
}

void TFRMKES::activate()
{
    // On error the message is shown, but the columns and footer are still built from whatever the
    // overview holds.
    m_overview = services::unitDeductionOverview(m_workspace, m_bkod);
    if (!m_overview.error.isEmpty())
        messages().error(this, m_overview.error);
    KESBASLIK();
    ALTTOPLAM();
    // Rights entry 3 ("Kesintiler"): a write flag "H" leaves the grid unusable.
    m_grid->setEnabled(services::lookupRight(m_session, QStringLiteral("3")).k != QLatin1String("H"));
}

void TFRMKES::KESBASLIK()
{
    using Row = services::DeductionOverviewRow;
    std::vector<ListModel<Row>::Column> columns {
        { QStringLiteral("Adı ve Soyadı"), [](const Row& r) -> QVariant { return r.adsoy; } },
        { QStringLiteral("Sigorta Sic. No."), [](const Row& r) -> QVariant { return r.ssn; } },
    };
    // Deduction h takes its title from titles[h] and its value from kes[h], for h from 0 to 4.
    for (size_t h = 0; h < 5; ++h)
        columns.push_back({ m_overview.titles[h], [h](const Row& r) -> QVariant { return moneyText(r.kes[h]); }, kRight });
    columns.push_back({ QStringLiteral("Toplam"), [](const Row& r) -> QVariant { return moneyText(r.total); }, kRight });
    auto* model = new ListModel<Row>(std::move(columns), this);
    model->setRows(m_overview.rows);
    m_grid->setModel(model);
    // The old model is deleted only after the grid holds the new one; on the first call m_model is
    // null and nothing is deleted.
    delete m_model;
    m_model = model;
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->setColumnWidth(1, 120);
    // Sets six columns to 140 pixels: the five deductions plus "Toplam".
    for (int c = kFirstDeduction; c < kFirstDeduction + 6; ++c)
        m_grid->setColumnWidth(c, 140);
    for (int h = 0; h < 5; ++h) {
        // Only the five deduction columns can hide; "Toplam" and m_footer[5] always stay visible.
        m_grid->setColumnHidden(kFirstDeduction + h, !m_overview.shown[size_t(h)]);
        m_footer[size_t(h)]->setVisible(m_overview.shown[size_t(h)]);
    }
    QHeaderView* header = m_grid->horizontalHeader();
    // UniqueConnection keeps repeated KESBASLIK calls from connecting the same slot twice.
    connect(header, &QHeaderView::sectionResized, this, &TFRMKES::placeFooter, Qt::UniqueConnection);
    connect(header, &QHeaderView::geometriesChanged, this, &TFRMKES::placeFooter, Qt::UniqueConnection);
    placeFooter();
}

void TFRMKES::placeFooter()
{
    const QHeaderView* header = m_grid->horizontalHeader();
    // Converts from grid coordinates to footer-row coordinates, since both are children of the
    // dialog, and adds the grid frame. For example, with both at x 9 and a frame of 1, left is 1,
    // so a section at viewport x 320 puts its label at 321.
    const int left = m_grid->geometry().left() - m_footerRow->geometry().left() + m_grid->frameWidth();
    for (int i = 0; i < 6; ++i) {
        const int column = kFirstDeduction + i;
        // sectionViewportPosition follows horizontal scrolling, and the label is 4 pixels narrower
        // than its section to leave a gap.
        m_footer[size_t(i)]->setGeometry(left + header->sectionViewportPosition(column), 4, header->sectionSize(column) - 4,
            m_footerRow->height() - 4);
    }
}

void TFRMKES::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, so the geometries placeFooter reads are already updated.
    GuardedDialog::resizeEvent(event);
    placeFooter();
}

void TFRMKES::ALTTOPLAM()
{
    for (size_t h = 0; h < 5; ++h)
        m_footer[h]->setText(services::footerText(m_overview.totals[h]));
    m_footer[5]->setText(services::footerText(m_overview.total));
}

// Maps h 0 to m_footer[5] ("Toplam") and h 1 to 5 to index h - 1; for example, footerOf(3) reads
// m_footer[2], under grid column 4.
QString TFRMKES::footerOf(int h) const { return m_footer[size_t(h == 0 ? 5 : h - 1)]->text(); }

} // namespace ui
