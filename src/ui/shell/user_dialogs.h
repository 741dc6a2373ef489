/*
 * Declares the two edit dialogs that TFRMUSERSTAN owns and reuses. Each keeps the key of the
 * record it edits between prepare and save. Each also exposes its fields and save button so that
 * callers can read or drive them.
 */
#pragma once
// TFRMUSER (one user's name, password and description) and TFRMHAKLAR (one right of one user).
#include "services/shell/session.h"
#include "services/shell/users.h"
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"


class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class FlagBox;

class TFRMUSER : public GuardedDialog {
    Q_OBJECT
public:
    enum Mode { NewUser = 1, ChangeUser = 2 };

    TFRMUSER(services::Workspace workspace, QWidget* parent = nullptr);

    // Tag 1 starts an empty user, tag 2 the given one.
    void prepare(Mode mode, const services::UserRow& user = {});
    int savedHno() const { return m_savedHno; }

    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* passwordEdit() const { return m_password; }
    QLineEdit* repeatEdit() const { return m_repeat; }
    QLineEdit* descriptionEdit() const { return m_acik; }
    QPushButton* saveButton() const { return m_save; }

private:
    void save();

    services::Workspace m_workspace;
    // A reference into the workspace's session, so the audit type set in prepare reaches the
    // shared session. m_workspace must be initialised first, and the declaration order ensures
    // this.
    services::Session& m_session;
    Mode m_mode = NewUser;
    services::UserRow m_user;
    // Zero until a save succeeds, and reset by every prepare.
    int m_savedHno = 0;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_repeat = nullptr;
    QLineEdit* m_acik = nullptr;
    QPushButton* m_save = nullptr;
};

class TFRMHAKLAR : public GuardedDialog {
    Q_OBJECT
public:
    TFRMHAKLAR(services::Workspace workspace, QWidget* parent = nullptr);

    void prepare(int hno, const services::UserRight& right);

    FlagBox* entryBox() const { return m_g; }
    FlagBox* operationBox() const { return m_k; }
    QPushButton* saveButton() const { return m_save; }

private:
    void save();

    services::Workspace m_workspace;
    // Record number and right code of the row being edited; prepare sets them and save sends them
    // unchanged.
    int m_hno = 0;
    int m_kod = 0;
    QLabel* m_caption = nullptr;
    FlagBox* m_g = nullptr;
    FlagBox* m_k = nullptr;
    QPushButton* m_save = nullptr;
};

} // namespace ui
