#pragma once
// TFRMUSERSTAN: the users and the rights of the selected one. The operation right of the last lookup
// governs "Yeni Kullanıcı", "Değiş", "Kullanıcı Sil" and the rights dialog.
#include "services/shell/session.h"
#include "services/shell/users.h"
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"


class QPushButton;
class QTableView;

namespace ui {

class TFRMUSER;
class TFRMHAKLAR;

class TFRMUSERSTAN : public GuardedDialog {
    Q_OBJECT
public:
    TFRMUSERSTAN(services::Workspace workspace, QWidget* parent = nullptr);

    // Reads the users and applies the session's K; called each time the screen is shown.
    void refresh();
    void selectUser(const QString& usr);
    void deleteSelected();
    void editRight(int row);

    QTableView* usersGrid() const { return m_usersGrid; }
    QTableView* rightsGrid() const { return m_rightsGrid; }
    QPushButton* newButton() const { return m_new; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* deleteButton() const { return m_delete; }
    TFRMUSER* userDialog() const { return m_userDialog; }
    TFRMHAKLAR* rightsDialog() const { return m_rightsDialog; }
    const services::UserRow* selectedUser() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadRights();
    void openUser(int mode);

    services::Workspace m_workspace;
    services::Session& m_session;
    ListModel<services::UserRow>* m_users = nullptr;
    ListModel<services::UserRight>* m_rights = nullptr;
    QTableView* m_usersGrid = nullptr;
    QTableView* m_rightsGrid = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
    TFRMUSER* m_userDialog = nullptr;
    TFRMHAKLAR* m_rightsDialog = nullptr;
};

} // namespace ui
