#pragma once
// TFRMSICIL "SİCİL BİLGİLERİ": every person of the registry. Tag 0 browses (the main menu): "F2-Ekle",
// "F4-Değiştir" and a double-click open TFRMSICBIL, "F5-Sil" deletes a person nothing refers to after a
// question. Tag 1 picks: a double-click sets the picked number and closes with tag 1.
#ifndef Q_MOC_RUN
#include "services/personnel/registry.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace services {
struct Session;
}

namespace ui {

class TFRMSICIL : public GuardedDialog {
    Q_OBJECT
public:
    TFRMSICIL(services::Workspace workspace, QWidget* parent = nullptr);

    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    int pickedPkayno() const { return m_picked; }

    void activate();
    void SORGULA();
    void add();
    void change();
    void remove();
    void exit();
    // A double-click on a row.
    void choose(int row);
    // Moves to the person; false when not listed.
    bool moveTo(int pkayno);
    int currentPkayno() const;

    QTableView* grid() const { return m_grid; }
    QComboBox* sortBox() const { return m_sort; }
    QLineEdit* searchBox() const { return m_search; }
    QLabel* countLabel() const { return m_count; }
    QPushButton* changeButton() const { return m_change; }
    int rowCount() const { return m_model->rowCount(); }

    // The registry list as a picker (the worker payroll screen's "Yeni Kayıt"); 0 when nothing was picked.
    static int pickPerson(services::Workspace workspace, QWidget* parent);

private:
    void search(const QString& text);
    // TFRMSICBIL in mode 1 or 2; true when it saved.
    bool openRecord(int mode, int pkayno, int& saved);

    services::Session& m_session;
    services::Workspace m_workspace;
    int m_tag = 0;
    int m_picked = 0;
    ListModel<services::RegistryListRow>* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QComboBox* m_sort = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_change = nullptr;
};

} // namespace ui
