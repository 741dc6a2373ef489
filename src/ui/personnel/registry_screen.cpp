/*
 * Lists every person of the registry in a read-only grid and lets the clerk search it, add, change
 * and delete people, or pick one. SORGULA is the one loader: it asks the registry service for the
 * rows in the order the sort box chooses, refills the model and selects the first row. Add and
 * change open TFRMSICBIL modally through openRecord, then reload and move back to the person. The
 * tag chooses the mode: with tag 1 a double-click stores the row's number and closes, and any
 * other tag sends it to change. Exit sets the tag to 0, which pickPerson reads as nothing picked.
 */
#include "ui/personnel/registry_screen.h"

#include "services/personnel/registry.h"
#include "ui/personnel/registry_record_screen.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {
    // Index of "Sicil No" in the sort box. At this index the list is ordered by number and the
    // search matches the ssn field; at any other index both use the name.
    constexpr int kBySsn = 0;
}

TFRMSICIL::TFRMSICIL(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(workspace.session())
    , m_workspace(std::move(workspace))
{
    setWindowTitle(QStringLiteral("SİCİL BİLGİLERİ"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Sıralama"), this));
    m_sort = new QComboBox(this);
    m_sort->addItems({ QStringLiteral("Sicil No"), QStringLiteral("Adı Soyadı") });
    // The list opens sorted by name.
    m_sort->setCurrentIndex(1);
    top->addWidget(m_sort);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("Ara"), this));
    m_search = new QLineEdit(this);
    top->addWidget(m_search, 1);
    m_count = new QLabel(this);
    top->addWidget(m_count);
    layout->addLayout(top);

    using Row = services::RegistryListRow;
    using Column = ListModel<Row>::Column;
    m_model = new ListModel<Row>({ Column { QStringLiteral("Adı Soyadı"), [](const Row& r) { return QVariant(r.adsoy); } },
                                     Column { QStringLiteral("S.S.No"), [](const Row& r) { return QVariant(r.ssn); } },
                                     Column { QStringLiteral("T.C.K.No"), [](const Row& r) { return QVariant(r.tckno); } },
                                     Column { QStringLiteral("Baba Adı"), [](const Row& r) { return QVariant(r.baba); } },
                                     Column { QStringLiteral("Kayıt No"), [](const Row& r) { return QVariant(r.pkayno); },
                                         Qt::AlignRight | Qt::AlignVCenter } },
        this);
    m_grid = readOnlyGrid(this);
    m_grid->setModel(m_model);
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* addButton = keyButton(QStringLiteral("F2-Ekle"), this);
    m_change = keyButton(QStringLiteral("F4-Değiştir"), this);
    QPushButton* removeButton = keyButton(QStringLiteral("F5-Sil"), this);
    QPushButton* exitButton = keyButton(QStringLiteral("ESC-Çıkış"), this);
    for (QPushButton* b : { addButton, m_change, removeButton, exitButton })
        buttons->addWidget(b);
    // Index 3 is after the first three buttons, so the stretch pushes "ESC-Çıkış" to the right
    // edge.
    buttons->insertStretch(3, 1);
    layout->addLayout(buttons);

    // A new sort order reloads the whole list, because the order comes from the service and not
    // from the model.
    connect(m_sort, &QComboBox::currentIndexChanged, this, &TFRMSICIL::SORGULA);
    connect(m_search, &QLineEdit::textChanged, this, &TFRMSICIL::search);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { choose(i.row()); });
    connect(addButton, &QPushButton::clicked, this, &TFRMSICIL::add);
    connect(m_change, &QPushButton::clicked, this, &TFRMSICIL::change);
    connect(removeButton, &QPushButton::clicked, this, &TFRMSICIL::remove);
    connect(exitButton, &QPushButton::clicked, this, &TFRMSICIL::exit);
    resize(760, 560);
}

// Clears any earlier pick so that a reused screen cannot return an old number. Picking mode (tag
// 1) hides "F4-Değiştir".
void TFRMSICIL::activate()
{
    m_picked = 0;
    m_change->setVisible(m_tag != 1);
    SORGULA();
}

void TFRMSICIL::SORGULA()
{
    {
        // Clearing the box must not run search. The blocker ends with this scope, so later typing
        // still reaches search.
        const QSignalBlocker block(m_search);
        m_search->clear();
    }
    QString error;
    // The rows are set whatever the error. The clerk sees the message and whatever list came back.
    std::vector<services::RegistryListRow> rows = services::registryList(m_workspace, m_sort->currentIndex() == kBySsn, m_session.sicilWorkersOnly, &error);
    if (!error.isEmpty())
        messages().error(this, error);
    m_model->setRows(std::move(rows));
    // For example, 42 rows give "42 Kişi".
    m_count->setText(QStringLiteral("%1 Kişi").arg(m_model->rowCount()));
    m_grid->resizeColumnsToContents();
    // The name column takes the width left over after the other columns fit their contents.
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The first row is selected so that F4, F5 and the search start from a row.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

// Empty text leaves the selection where it is. The scan goes in list order and stops at the first
// row whose name (or number, when sorted by number) starts with the text, ignoring case. With the
// name sort, "ay" selects the first name that begins with "Ay". When nothing matches, the
// selection does not change.
void TFRMSICIL::search(const QString& text)
{
    if (text.isEmpty())
        return;
    const bool bySsn = m_sort->currentIndex() == kBySsn;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        const services::RegistryListRow* r = m_model->rowAt(i);
        if ((bySsn ? r->ssn : r->adsoy).startsWith(text, Qt::CaseInsensitive)) {
            m_grid->setCurrentIndex(m_model->index(i, 0));
            m_grid->scrollTo(m_grid->currentIndex());
            return;
        }
    }
}

// Returns 0 when no row is current. Change and remove both stop on 0.
int TFRMSICIL::currentPkayno() const
{
    const services::RegistryListRow* r = m_model->rowAt(m_grid->currentIndex().row());
    return r ? r->pkayno : 0;
}

bool TFRMSICIL::moveTo(int pkayno)
{
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (m_model->rowAt(i)->pkayno == pkayno) {
            m_grid->setCurrentIndex(m_model->index(i, 0));
            m_grid->scrollTo(m_grid->currentIndex());
            return true;
        }
    return false;
}

// Runs the record screen modally. `saved` receives the number it stored, and the result depends
// only on the tag the record screen ends with.
bool TFRMSICIL::openRecord(int mode, int pkayno, int& saved)
{
    TFRMSICBIL record(m_workspace, this);
    record.setTag(mode);
    record.setPkayno(pkayno);
    record.activate();
    record.exec();
    saved = record.savedPkayno();
    return record.tag() == 1;
}

// After the reload the new person is selected. If the new list does not show them, moveTo fails
// and the first row stays selected.
void TFRMSICIL::add()
{
    int saved = 0;
    if (!openRecord(1, 0, saved))
        return;
    SORGULA();
    moveTo(saved);
}

// Reselects by the number the clerk changed, so the person is found again even if the sort by name
// moves the row.
void TFRMSICIL::change()
{
    const int pkayno = currentPkayno();
    if (pkayno == 0)
        return;
    int saved = 0;
    if (!openRecord(2, pkayno, saved))
        return;
    SORGULA();
    moveTo(pkayno);
}

// A double-click selects that row before anything else, so change() acts on the row that was
// clicked.
void TFRMSICIL::choose(int row)
{
    const services::RegistryListRow* r = m_model->rowAt(row);
    if (!r)
        return;
    m_grid->setCurrentIndex(m_model->index(row, 0));
    if (m_tag == 1) {
        m_picked = r->pkayno;
        closeWith(QDialog::Accepted);
        return;
    }
    change();
}

void TFRMSICIL::remove()
{
    const int pkayno = currentPkayno();
    if (pkayno == 0)
        return;
    // F5 is a live key here: a stray press must not delete anyone.
    if (!messages().ask(this, services::kRegistryDeleteQuestion))
        return;
    // Refused and Failed get different messages. Any other outcome is silent.
    const services::RegistryDelete d = services::deleteRegistryRecord(m_workspace, pkayno);
    if (d.outcome == services::Outcome::Refused)
        messages().warning(this, d.message);
    else if (d.outcome == services::Outcome::Failed)
        messages().error(this, d.message);
    // The row is remembered before the reload so the cursor can stay near the same spot. For
    // example, deleting row 5 of 6 leaves 5 rows, and min(5, 4) selects row 4. If the delete was
    // refused, the person is still listed and moveTo selects them again.
    const int row = m_grid->currentIndex().row();
    SORGULA();
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), 0));
    moveTo(pkayno);
}

// Tag 0 tells pickPerson that nothing was picked, even if a pick was stored earlier.
void TFRMSICIL::exit()
{
    m_tag = 0;
    closeWith(QDialog::Rejected);
}

// Returns the picked number only when the screen ends with tag 1. Esc, through exit, gives 0.
int TFRMSICIL::pickPerson(services::Workspace workspace, QWidget* parent)
{
    TFRMSICIL list(std::move(workspace), parent);
    list.setTag(1);
    list.activate();
    list.exec();
    return list.tag() == 1 ? list.pickedPkayno() : 0;
}

} // namespace ui
