#pragma once
// TFRMPERARA "PERSONEL ARAMA İŞLEMİ": the workers' unit rows, of the caller's unit or of all, searched
// by name or institution number. Tag 1 plain pick, 2 the payroll archive ("Tümünü Aktar" shown; a pick
// also tells the archive through picked()), 3 overtime, 4 the worker payroll screen. Afterwards tag 1 and
// the picked PKAYNO and BKOD after a pick, 0 after "Çıkış"; "Tümünü Aktar" leaves the tag as it was.
// Its popup entry "Personeli Birime Aktar" moves the current worker to another unit.
#ifndef Q_MOC_RUN
#include "services/personnel/registry.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

#include <QDate>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace services {
struct Session;
}

namespace ui {

class TFRMPERARA : public GuardedDialog {
    Q_OBJECT
public:
    TFRMPERARA(services::Workspace workspace, QWidget* parent = nullptr);

    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    // The caller's unit, listed under "Aktif Kurum".
    void setUnit(int bkod) { m_unit = bkod; }
    int pickedPkayno() const { return m_pkayno; }
    int pickedBkod() const { return m_bkod; }

    void activate();
    void SORGULA();
    void searchName(const QString& text);
    void searchNumber(const QString& text);
    void pick();
    void transferAll();
    void exit();
    // "Personeli Birime Aktar" with the unit the unit picker gave (0: none picked); `today` decides the
    // calendar year.
    void moveToUnit(int toBkod, const QDate& today = QDate::currentDate());
    // The unit picker, then moveToUnit.
    void moveCurrentWorker();

    QTableView* grid() const { return m_grid; }
    QComboBox* unitBox() const { return m_units; }
    QLineEdit* nameBox() const { return m_name; }
    QLineEdit* numberBox() const { return m_number; }
    QPushButton* transferAllButton() const { return m_transferAll; }
    const services::WorkerSearchRow* current() const;
    int rowCount() const { return m_model->rowCount(); }

    // The search as a picker: the picked worker and unit, {0, 0} when none.
    static std::pair<int, int> pickWorker(services::Workspace workspace, int mode, int bkod, QWidget* parent);

signals:
    // Mode 2: the archive's list moves to the picked worker.
    void picked(int pkayno);

private:
    void moveToFirst(const std::function<bool(const services::WorkerSearchRow&)>& match, const QString& nearest);

    services::Session& m_session;
    services::Workspace m_workspace;
    int m_tag = 1;
    int m_unit = 0;
    int m_pkayno = 0;
    int m_bkod = 0;
    ListModel<services::WorkerSearchRow>* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QComboBox* m_units = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_number = nullptr;
    QPushButton* m_transferAll = nullptr;
};

} // namespace ui
