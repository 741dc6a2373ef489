#pragma once
// TFRMYEDEK: takes a backup of the payroll database through the server's backup service, shows where it
// went, how large it is and when it was taken, and lists the earlier backups beside a local database.
// Restoring one is the administrator's command (bordro-cli restore), not a screen's.
#include "services/shell/backup.h"
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"


class QLabel;
class QPushButton;
class QTableWidget;

namespace ui {

class TFRMYEDEK : public GuardedDialog {
    Q_OBJECT
public:
    TFRMYEDEK(services::Workspace workspace, QWidget* parent = nullptr);

    // FormActivate: the database's name and the list of earlier backups.
    void activate();
    // "F5-Yedek Al".
    void takeBackup();

    const services::BackupResult& lastBackup() const { return m_last; }
    QLabel* pathLabel() const { return m_path; }
    QLabel* sizeLabel() const { return m_size; }
    QLabel* timeLabel() const { return m_time; }
    QTableWidget* earlier() const { return m_list; }
    QPushButton* backupButton() const { return m_backup; }

private:
    void fillList();

    services::Workspace m_workspace;
    services::BackupResult m_last;
    QLabel* m_database = nullptr;
    QLabel* m_path = nullptr;
    QLabel* m_size = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_progress = nullptr;
    QTableWidget* m_list = nullptr;
    QPushButton* m_backup = nullptr;
};

// "12,3 MB" as the screen shows sizes.
QString backupSizeText(qint64 bytes);

} // namespace ui
