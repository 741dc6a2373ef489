/*
 * Lists the users on the left and the rights of the current user on the right, and opens the two
 * edit dialogs it owns. Each showing reads the users again, enables or disables the three editing
 * buttons from the session's k value, selects the first row and loads its rights. Moving the
 * current user row reloads the rights. After a successful user save the list is refreshed and the
 * edited name is selected again; after a right edit only the rights are reloaded.
 */
#include "ui/shell/users_screen.h"

#include "services/shell/rights.h"
#include "ui/shell/user_dialogs.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace ui {

using services::UserRight;
using services::UserRow;

TFRMUSERSTAN::TFRMUSERSTAN(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
    , m_userDialog(new TFRMUSER(m_workspace, this))
    , m_rightsDialog(new TFRMHAKLAR(m_workspace, this))
{
    setWindowTitle(QStringLiteral("KULLANICI VE YETKİ TANIMLARI"));
    // Each column pairs a header with a getter on the row type; the two flag columns of the rights
    // grid are centred.
    m_users = new ListModel<UserRow>({ { QStringLiteral("Kullanıcı Adı"), [](const UserRow& r) { return QVariant(r.usr); } },
                                         { QStringLiteral("Açıklama"), [](const UserRow& r) { return QVariant(r.acik); } } },
        this);
    const auto centred = Qt::AlignCenter;
    m_rights = new ListModel<UserRight>(
        { { QStringLiteral("Bölümler"), [](const UserRight& r) { return QVariant(services::rightText(r.kod)); } },
            { QStringLiteral("Giriş"), [](const UserRight& r) { return QVariant(services::rightFlagText(r.g)); }, centred },
            { QStringLiteral("İşlem"), [](const UserRight& r) { return QVariant(services::rightFlagText(r.k)); }, centred } },
        this);
    m_usersGrid = readOnlyGrid(this);
    m_usersGrid->setModel(m_users);
    m_usersGrid->setColumnWidth(0, 110);
    m_rightsGrid = readOnlyGrid(this);
    m_rightsGrid->setModel(m_rights);
    m_rightsGrid->setToolTip(QStringLiteral("yetki işlemleri için ÇİFT tıklayınız...."));
    // The right-name column takes the spare width while the two flag columns stay at 60 pixels.
    m_rightsGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_rightsGrid->horizontalHeader()->setStretchLastSection(false);
    m_rightsGrid->setColumnWidth(1, 60);
    m_rightsGrid->setColumnWidth(2, 60);

    m_new = new QPushButton(QStringLiteral("Yeni Kullanıcı"), this);
    m_change = new QPushButton(QStringLiteral("Değiş"), this);
    m_delete = new QPushButton(QStringLiteral("Kullanıcı Sil"), this);
    auto* exit = new QPushButton(QStringLiteral("Çıkış"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : { m_new, m_change, m_delete }) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    exit->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(exit);

    auto* grids = new QHBoxLayout;
    grids->addWidget(m_usersGrid, 2);
    grids->addWidget(m_rightsGrid, 3);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("KULLANICI VE YETKİ TANIMLARI"), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt; color: #1f3b73;"));
    layout->addWidget(title);
    layout->addLayout(grids);
    layout->addLayout(buttons);
    resize(760, 480);

    // The current-row signal drives loadRights, so keyboard moves as well as clicks change the
    // rights shown.
    connect(m_usersGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFRMUSERSTAN::loadRights);
    connect(m_rightsGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { editRight(i.row()); });
    connect(m_new, &QPushButton::clicked, this, [this] { openUser(TFRMUSER::NewUser); });
    connect(m_change, &QPushButton::clicked, this, [this] { openUser(TFRMUSER::ChangeUser); });
    connect(m_delete, &QPushButton::clicked, this, &TFRMUSERSTAN::deleteSelected);
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
}

void TFRMUSERSTAN::showEvent(QShowEvent* event)
{
    GuardedDialog::showEvent(event);
    refresh();
}

void TFRMUSERSTAN::refresh()
{
    QString error;
    // The list is replaced with whatever visibleUsers returned, even when an error is reported.
    m_users->setRows(services::visibleUsers(m_workspace, &error));
    if (!error.isEmpty())
        messages().error(this, error);
    // "H" disables; "E" and empty leave the buttons as designed.
    const bool allowed = services::allows(m_session.k);
    for (QPushButton* b : { m_new, m_change, m_delete })
        b->setEnabled(allowed);
    // With no users no row is selected, and loadRights below then shows an empty rights grid.
    if (m_users->rowCount() > 0)
        m_usersGrid->selectRow(0);
    // Also called directly, so the rights match the selection even when selecting row 0 causes no
    // current-row change.
    loadRights();
}

const UserRow* TFRMUSERSTAN::selectedUser() const { return m_users->rowAt(m_usersGrid->currentIndex().row()); }

void TFRMUSERSTAN::selectUser(const QString& usr)
{
    const auto& rows = m_users->rows();
    // Selects each row whose name matches. When nothing matches, the selection stays where refresh
    // left it, at row 0.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].usr == usr)
            m_usersGrid->selectRow(static_cast<int>(i));
}

void TFRMUSERSTAN::loadRights()
{
    const UserRow* user = selectedUser();
    QString error;
    // With no selected user the rights grid is emptied without a lookup.
    m_rights->setRows(user ? services::userRights(m_workspace, user->hno, &error) : std::vector<UserRight> {});
    if (!error.isEmpty())
        messages().error(this, error);
}

void TFRMUSERSTAN::openUser(int mode)
{
    const UserRow* user = selectedUser();
    // NewUser runs without a selection; ChangeUser needs one.
    if (mode == TFRMUSER::ChangeUser && !user)
        return;
    m_userDialog->prepare(static_cast<TFRMUSER::Mode>(mode), user ? *user : UserRow {});
    if (m_userDialog->exec() != QDialog::Accepted)
        return;
    // The name is read before refresh, which selects row 0 again, so that selectUser can then find
    // the edited user.
    const QString name = m_userDialog->nameEdit()->text().trimmed();
    refresh();
    selectUser(name);
}

void TFRMUSERSTAN::deleteSelected()
{
    const UserRow* user = selectedUser();
    if (!user)
        return;
    // The refusal is checked before asking, so a refused user never reaches the confirmation.
    const QString refusal = services::deleteRefusal(user->usr);
    if (!refusal.isEmpty()) {
        messages().warning(this, refusal);
        return;
    }
    if (!messages().ask(this, services::kDeleteQuestion))
        return;
    const QString error = services::deleteUser(m_workspace, *user);
    // The list is refreshed whether or not the delete reported an error.
    if (!error.isEmpty())
        messages().error(this, error);
    refresh();
}

void TFRMUSERSTAN::editRight(int row)
{
    const UserRow* user = selectedUser();
    const UserRight* right = m_rights->rowAt(row);
    if (!user || !right)
        return;
    // The refusal depends on both the session's k value and the chosen user's name; a non-empty
    // text blocks the dialog.
    const QString refusal = services::rightsEditRefusal(m_session.k, user->usr);
    if (!refusal.isEmpty()) {
        messages().warning(this, refusal);
        return;
    }
    m_rightsDialog->prepare(user->hno, *right);
    if (m_rightsDialog->exec() == QDialog::Accepted)
        loadRights();
}

} // namespace ui
