/*
 * A worker search dialog that lists the rows from services::workerSearchList, sorted by name.
 * Typing a name or institution number moves to the first matching row, and a pick reads that row.
 * activate() must run before exec(): it shows "Tümünü Aktar" only in tag 2 and fills the grid
 * through SORGULA(), which also reruns when the unit box changes. pick() stores the current row's
 * PKAYNO and BKOD, sets tag 1 and closes, while exit() sets tag 0. pickWorker() wraps this
 * sequence and reads back the result. The grid's popup action moves the current worker to another
 * unit and reloads the list.
 */
#include "ui/personnel/person_search_screen.h"

#include "services/personnel/registry.h"
#include "services/shell/code_lists.h"
#include "ui/definitions/unit_picker.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

TFRMPERARA::TFRMPERARA(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(workspace.session())
    , m_workspace(std::move(workspace))
{
    setWindowTitle(QStringLiteral("PERSONEL ARAMA İŞLEMİ"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Birim"), this));
    m_units = new QComboBox(this);
    m_units->addItems({ services::kAllUnits, QStringLiteral("Aktif Kurum") });
    // The index is set before the signal is connected, so it does not trigger a query. SORGULA
    // passes m_unit for index 1 and 0 (all units) for index 0.
    m_units->setCurrentIndex(1);
    top->addWidget(m_units);
    top->addWidget(new QLabel(QStringLiteral("Adı Soyadı"), this));
    m_name = new QLineEdit(this);
    top->addWidget(m_name, 2);
    top->addWidget(new QLabel(QStringLiteral("Kurum Sicil No"), this));
    m_number = new QLineEdit(this);
    top->addWidget(m_number, 1);
    layout->addLayout(top);

    using Row = services::WorkerSearchRow;
    using Column = ListModel<Row>::Column;
    // Column 2 is the name, which SORGULA stretches to fill the grid.
    m_model = new ListModel<Row>({ Column { QStringLiteral("Kodu"), [](const Row& r) { return QVariant(r.pkod); } },
                                     Column { QStringLiteral("Sicil No"), [](const Row& r) { return QVariant(r.ksn); } },
                                     Column { QStringLiteral("Adı ve Soyadı"), [](const Row& r) { return QVariant(r.adsoy); } },
                                     Column { QStringLiteral("Birim Adı"), [](const Row& r) { return QVariant(r.birim); } } },
        this);
    m_grid = readOnlyGrid(this);
    m_grid->setModel(m_model);
    // With ActionsContextMenu, the grid's own actions form its right-click menu.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* move = new QAction(QStringLiteral("Personeli Birime Aktar"), m_grid);
    m_grid->addAction(move);
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_transferAll = new QPushButton(QStringLiteral("Tümünü Aktar"), this);
    QPushButton* exitButton = keyButton(QStringLiteral("Çıkış"), this);
    buttons->addWidget(m_transferAll);
    buttons->addWidget(exitButton);
    layout->addLayout(buttons);

    connect(m_units, &QComboBox::currentIndexChanged, this, &TFRMPERARA::SORGULA);
    connect(m_name, &QLineEdit::textChanged, this, &TFRMPERARA::searchName);
    connect(m_number, &QLineEdit::textChanged, this, &TFRMPERARA::searchNumber);
    connect(m_name, &QLineEdit::returnPressed, this, &TFRMPERARA::pick);
    connect(m_number, &QLineEdit::returnPressed, this, &TFRMPERARA::pick);
    // The double-clicked row is made current first, because pick() reads current().
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        m_grid->setCurrentIndex(i);
        pick();
    });
    connect(move, &QAction::triggered, this, &TFRMPERARA::moveCurrentWorker);
    connect(m_transferAll, &QPushButton::clicked, this, &TFRMPERARA::transferAll);
    connect(exitButton, &QPushButton::clicked, this, &TFRMPERARA::exit);
    resize(720, 540);
}

void TFRMPERARA::activate()
{
    m_transferAll->setVisible(m_tag == 2);
    SORGULA();
}

void TFRMPERARA::SORGULA()
{
    QString error;
    // A zero m_unit also asks for every unit.
    std::vector<services::WorkerSearchRow> rows = services::workerSearchList(m_workspace, m_units->currentIndex() == 1 ? m_unit : 0, &error);
    if (!error.isEmpty())
        messages().error(this, error);
    // Shown in the order of the name index.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.adsoy < b.adsoy; });
    m_model->setRows(std::move(rows));
    m_grid->resizeColumnsToContents();
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // The first row is selected, so Enter or pick() has a target right after loading.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

// Makes two passes over the rows and lets the second overrule the first. The first pass finds the
// first row whose name is >= nearest, which is the insertion point in the sorted list. The second
// finds the first row the predicate matches. For example, typing "Alz" among "Ahmet", "Alican",
// "Bekir" matches nothing, so the grid rests on "Bekir".
void TFRMPERARA::moveToFirst(const std::function<bool(const services::WorkerSearchRow&)>& match, const QString& nearest)
{
    const auto& rows = m_model->rows();
    // The nearest name in index order first, then the first row that begins with the text.
    int at = -1;
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[size_t(i)].adsoy >= nearest) {
            at = i;
            break;
        }
    for (int i = 0; i < int(rows.size()); ++i)
        if (match(rows[size_t(i)])) {
            at = i;
            break;
        }
    if (at >= 0) {
        m_grid->setCurrentIndex(m_model->index(at, 0));
        m_grid->scrollTo(m_grid->currentIndex());
    }
}

void TFRMPERARA::searchName(const QString& text)
{
    // Clearing the box leaves the current row where it is.
    if (!text.isEmpty())
        moveToFirst([&](const services::WorkerSearchRow& r) { return r.adsoy.startsWith(text); }, text);
}

void TFRMPERARA::searchNumber(const QString& text)
{
    if (!text.isEmpty())
        moveToFirst([&](const services::WorkerSearchRow& r) { return r.ksn.startsWith(text); }, text);
}

const services::WorkerSearchRow* TFRMPERARA::current() const { return m_model->rowAt(m_grid->currentIndex().row()); }

void TFRMPERARA::pick()
{
    const services::WorkerSearchRow* r = current();
    if (!r)
        return;
    m_pkayno = r->pkayno;
    m_bkod = r->bkod;
    // Only the archive mode (tag 2) tells its caller through the signal.
    if (m_tag == 2)
        emit picked(m_pkayno);
    // The tag becomes 1 whatever the mode was, which is how callers such as pickWorker recognise a
    // pick.
    m_tag = 1;
    closeWith(QDialog::Accepted);
}

// Selects the first row and accepts without touching the tag or the picked PKAYNO and BKOD.
void TFRMPERARA::transferAll()
{
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    closeWith(QDialog::Accepted);
}

void TFRMPERARA::exit()
{
    // Tag 0 tells the caller nothing was picked.
    m_tag = 0;
    closeWith(QDialog::Rejected);
}

void TFRMPERARA::moveCurrentWorker()
{
    // A move is refused unless the trimmed working year equals the current calendar year.
    if (m_session.calyil.trimmed() != QString::number(QDate::currentDate().year())) {
        messages().warning(this, services::kWrongWorkingYear);
        return;
    }
    TFRMBRMDEG picker(m_workspace, this);
    // The picker gets tag 1. Its unit is used only when its tag is still 1 after exec().
    picker.setTag(1);
    picker.exec();
    if (picker.tag() == 1)
        moveToUnit(picker.pickedUnit());
}

void TFRMPERARA::moveToUnit(int toBkod, const QDate& today)
{
    const services::WorkerSearchRow* r = current();
    // Nothing happens without a current row or with unit 0.
    if (!r || toBkod == 0)
        return;
    const services::RegistrySave s = services::moveWorkerToUnit(m_workspace, m_session, today, r->pkayno, r->bkod, toBkod);
    if (s.outcome == services::Outcome::Done)
        messages().info(this, s.message);
    else if (s.outcome == services::Outcome::Refused)
        messages().warning(this, s.message);
    else
        messages().error(this, s.message);
    // The list is reloaded whatever the outcome, so the moved row shows its new unit.
    SORGULA();
}

std::pair<int, int> TFRMPERARA::pickWorker(services::Workspace workspace, int mode, int bkod, QWidget* parent)
{
    TFRMPERARA search(std::move(workspace), parent);
    search.setTag(mode);
    search.setUnit(bkod);
    search.activate();
    search.exec();
    // Returns {0, 0} unless the dialog ended with tag 1 and a nonzero PKAYNO.
    return search.tag() == 1 && search.pickedPkayno() != 0 ? std::pair { search.pickedPkayno(), search.pickedBkod() } : std::pair { 0, 0 };
}

} // namespace ui
