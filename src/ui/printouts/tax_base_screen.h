#pragma once
// TFRMGVEKTAS "Gelir Vergisi - Emekli Kesenekleri - Tasarruf Kesintileri": the unit's workers and the
// chosen worker's income-tax bases of the working year; base-only rows ("Ekle") and corrections of the
// handed unit's own row ("Düzelt"). The navigator at the bottom moves through the caller's workers.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/personnel/worker_payroll.h"
#include "services/printouts/tax_base.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

class TFRMGVEKTAS : public GuardedDialog {
    Q_OBJECT
public:
    TFRMGVEKTAS(services::Workspace workspace, QWidget* parent = nullptr);

    // The unit and worker handed over; lists the unit's workers, moves to the worker and queries.
    void setWorker(int unit, int pkayno);
    void SORGULA(); // the current worker's bases and "Toplam Matrah"
    void startEntry(const QString& kind); // "Ekle" → Maaş / Fark / İkramiye / Mesai
    bool saveEntry(); // "Kayıt" of the entry group
    bool startCorrection(); // "Düzelt" on the selected grid row
    bool saveCorrection(); // "Kayıt" of the correction group
    // The caller's workers in its order and the one to show first; the navigator moves through them.
    void open(std::vector<services::WorkerKey> list, int current);
    void step(int s); // the navigator: -2 first, -1 previous, 1 next, 2 last
    int position() const { return m_index; }
    // Opens the screen modally over the caller's workers at `current`.
    static void openBases(services::Workspace workspace, std::vector<services::WorkerKey> list, int current,
        QWidget* parent);

    int currentWorker() const;
    QTableView* workerGrid() const { return m_workers; }
    QTableView* basesGrid() const { return m_bases; }
    QLabel* unitLabel() const { return m_unitLabel; }
    QLabel* totalLabel() const { return m_total; }
    QGroupBox* entryGroup() const { return m_entry; }
    QComboBox* entryMonth() const { return m_month; }
    QLineEdit* entryBase() const { return m_base; }
    QLineEdit* entryMinimum() const { return m_minimum; }
    QGroupBox* correctionGroup() const { return m_correction; }
    QLineEdit* correctionBase() const { return m_fixBase; }
    QLineEdit* correctionMinimum() const { return m_fixMinimum; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* correctButton() const { return m_fix; }
    const std::array<QPushButton*, 4>& navigator() const { return m_moves; } // first, previous, next, last

private:
    void showAt(int index);

    services::Workspace m_workspace;
    services::Session& m_session;
    int m_unit = 0;
    int m_pkayno = 0; // the handed worker
    QString m_kind = QStringLiteral("1");
    db::BaseKey m_fixKey;
    ListModel<db::BaseWorker>* m_workerModel = nullptr;
    ListModel<db::MonthBase>* m_baseModel = nullptr;
    QTableView* m_workers = nullptr;
    QTableView* m_bases = nullptr;
    QLabel* m_unitLabel = nullptr;
    QLabel* m_total = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_fix = nullptr;
    QGroupBox* m_entry = nullptr;
    QComboBox* m_month = nullptr;
    QLineEdit* m_base = nullptr;
    QLineEdit* m_minimum = nullptr;
    QGroupBox* m_correction = nullptr;
    QLineEdit* m_fixBase = nullptr;
    QLineEdit* m_fixMinimum = nullptr;
    std::vector<services::WorkerKey> m_list;
    int m_index = 0;
    std::array<QPushButton*, 4> m_moves {};
};

} // namespace ui
