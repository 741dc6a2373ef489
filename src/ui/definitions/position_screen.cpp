/*
 * Maintains the position list in an editable grid backed by a PositionSource, or, when tagged
 * Pick, lets the clerk choose one position by double-click. m_tag drives applyState, which sets
 * the edit triggers, the selection mode and which buttons are visible. The model's pendingChanged
 * also calls applyState, so save and cancel follow the pending edits. Edits stay pending in the
 * model until saveChanges writes them, and exit does that too before closing.
 */
#include "ui/definitions/position_screen.h"

#include "services/definitions/positions.h"
#include "services/shell/rights.h"
#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QCollator>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

TFRMPOZTAN::TFRMPOZTAN(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
    , m_source(std::make_unique<services::PositionSource>(m_workspace, m_session))
{
    setWindowTitle(QStringLiteral("MESLEK TANIMLARI"));
    auto* layout = new QVBoxLayout(this);

    auto* searchLine = new QHBoxLayout;
    searchLine->addWidget(new QLabel(QStringLiteral("Ara:"), this));
    m_searchKind = new QComboBox(this);
    m_searchKind->addItems({ QStringLiteral("Kod"), QStringLiteral("Açıklama") });
    // Searches by description by default.
    m_searchKind->setCurrentIndex(1);
    searchLine->addWidget(m_searchKind);
    m_search = new QLineEdit(this);
    searchLine->addWidget(m_search, 1);
    layout->addLayout(searchLine);
    // textEdited fires only for typing, so each keystroke moves to the matching row.
    connect(m_search, &QLineEdit::textEdited, this, &TFRMPOZTAN::search);

    using Kind = EditableGridModel::Kind;
    m_model = new EditableGridModel(*m_source,
        { { QStringLiteral("Kodu"), QStringLiteral("EPKOD"), Kind::Text, true, 8 },
            { QStringLiteral("Açıklama"), QStringLiteral("POZISYON"), Kind::Text, true, 100 },
            { QStringLiteral("Net Ücret"), QStringLiteral("SOZUCRT"), Kind::Money, true } },
        this);
    m_grid = readOnlyGrid(this);
    m_grid->setModel(m_model);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setColumnWidth(0, 90);
    m_grid->setColumnWidth(2, 120);
    layout->addWidget(m_grid, 1);
    // Outside Pick a double-click edits the cell instead.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (m_tag == Pick)
            pickRow(i.row());
    });

    auto* buttons = new QHBoxLayout;
    m_add = keyButton(QStringLiteral("F2-Ekle"), this);
    m_save = keyButton(QStringLiteral("F5-Kayıt"), this);
    m_cancel = keyButton(QStringLiteral("F6-İptal"), this);
    m_exit = keyButton(QStringLiteral("ESC-Çıkış"), this);
    for (QPushButton* b : { m_add, m_save, m_cancel })
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);
    connect(m_add, &QPushButton::clicked, this, &TFRMPOZTAN::addRow);
    connect(m_save, &QPushButton::clicked, this, &TFRMPOZTAN::saveChanges);
    connect(m_cancel, &QPushButton::clicked, this, &TFRMPOZTAN::cancelChanges);
    connect(m_exit, &QPushButton::clicked, this, &TFRMPOZTAN::exit);
    connect(m_model, &EditableGridModel::pendingChanged, this, &TFRMPOZTAN::applyState);
    resize(640, 520);
}

TFRMPOZTAN::~TFRMPOZTAN() = default;

int TFRMPOZTAN::pickPosition(services::Workspace workspace, QWidget* parent)
{
    // Modal use: the tag is set before activate, which changes only Closed into Maintain and so
    // keeps Pick.
    TFRMPOZTAN screen(std::move(workspace), parent);
    screen.setTag(Pick);
    screen.activate();
    screen.exec();
    // 0 when the screen closes without a pick, since activate clears m_picked.
    return screen.pickedPosition();
}

void TFRMPOZTAN::setTag(Tag tag)
{
    m_tag = tag;
    applyState();
}

void TFRMPOZTAN::activate()
{
    m_picked = 0;
    if (m_tag == Closed)
        m_tag = Maintain;
    // Without the right the grid is view-only and no rows can be added.
    m_readOnly = !services::allows(services::lookupRight(m_session, QStringLiteral("34")).k);
    if (const services::Error e = m_model->load(); !e.ok())
        messages().error(this, e.text());
    applyState();
}

void TFRMPOZTAN::applyState()
{
    const bool editing = m_tag != Pick && !m_readOnly;
    m_grid->setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                          | QAbstractItemView::AnyKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(m_tag == Pick ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    m_add->setVisible(m_tag != Pick);
    m_save->setVisible(m_tag != Pick);
    m_cancel->setVisible(m_tag != Pick);
    m_add->setEnabled(editing);
    // Save and cancel are enabled only while the model has pending changes.
    m_save->setEnabled(editing && m_model->hasChanges());
    m_cancel->setEnabled(editing && m_model->hasChanges());
    setWindowTitle(m_tag == Pick ? QStringLiteral("MESLEK TANIMLARI - Seçmek İçin Çift Tıklayınız..")
                                 : QStringLiteral("MESLEK TANIMLARI"));
}

void TFRMPOZTAN::search(const QString& text)
{
    const QString wanted = text.trimmed();
    // An empty text leaves the current row where it is.
    if (wanted.isEmpty() || m_model->rowCount() == 0)
        return;
    const bool byCode = m_searchKind->currentIndex() == 0;
    const QString field = byCode ? QStringLiteral("EPKOD") : QStringLiteral("POZISYON");
    QCollator turkish(QLocale(QLocale::Turkish, QLocale::Turkey));
    turkish.setCaseSensitivity(Qt::CaseInsensitive);
    // The first row that starts with the text; else the first that sorts after it.
    int best = -1;
    const QString lowered = QLocale(QLocale::Turkish).toLower(wanted);
    // First pass: a case-insensitive prefix match with Turkish lowercasing, so "I" finds "Işık".
    for (int r = 0; r < m_model->rowCount() && best < 0; ++r)
        if (QLocale(QLocale::Turkish).toLower(m_model->record(r).value(field).toString().trimmed()).startsWith(lowered))
            best = r;
    // Second pass: the first row whose value collates at or after the text; if both passes fail,
    // the last row. Example: for rows "Aşçı", "Berber", "Şoför" and the text "C", nothing matches
    // as a prefix, and "Şoför" is the first row not before "C".
    for (int r = 0; r < m_model->rowCount() && best < 0; ++r)
        if (turkish.compare(m_model->record(r).value(field).toString().trimmed(), wanted) >= 0)
            best = r;
    if (best < 0)
        best = m_model->rowCount() - 1;
    m_grid->setCurrentIndex(m_model->index(best, byCode ? 0 : 1));
    m_grid->scrollTo(m_grid->currentIndex());
}

void TFRMPOZTAN::addRow()
{
    if (m_tag == Pick || m_readOnly)
        return;
    const int row = m_model->appendRow();
    // The new row opens its description cell for editing.
    m_grid->setCurrentIndex(m_model->index(row, 1));
    m_grid->edit(m_grid->currentIndex());
}

bool TFRMPOZTAN::saveChanges()
{
    // With nothing pending this counts as success without calling the model.
    if (!m_model->hasChanges())
        return true;
    if (const services::Error e = m_model->saveChanges(); !e.ok()) {
        messages().error(this, e.text());
        return false;
    }
    return true;
}

void TFRMPOZTAN::cancelChanges() { m_model->dropChanges(); }

void TFRMPOZTAN::pickRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // PKOD is read from the record even though the grid does not show it.
    m_picked = m_model->record(row).value(QStringLiteral("PKOD")).toInt();
    // Closed, so a later activate returns to Maintain.
    m_tag = Closed;
    closeWith(QDialog::Accepted);
}

void TFRMPOZTAN::exit()
{
    // An open cell editor commits as the focus leaves it for the button.
    if (!saveChanges())
        return;
    // Reached only when the pending edits were saved or there were none; the result is Rejected,
    // so no pick is reported.
    m_tag = Closed;
    closeWith(QDialog::Rejected);
}

} // namespace ui
