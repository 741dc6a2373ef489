#pragma once
// The main window TFRMMENU: institution caption, working year, user and version in the status bar.
#include <QMainWindow>

class QLabel;

namespace ui {

class TFRMMENU : public QMainWindow {
    Q_OBJECT
public:
    explicit TFRMMENU(QWidget* parent = nullptr);

    // Opens the payroll database from the settings and fills the captions; false when it cannot be opened.
    bool start();

private:
    void updateClock();

    QLabel* m_institution = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_year = nullptr;
    QLabel* m_user = nullptr;
    QLabel* m_database = nullptr;
};

} // namespace ui
