#pragma once
// TFRMGVEKTAS "Gelir Vergisi - Emekli Kesenekleri - Tasarruf Kesintileri": the unit's workers and the
// chosen worker's income-tax bases of the working year; base-only rows ("Ekle") and corrections of the
// handed unit's own row ("Düzelt").
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/printouts/tax_base.h"
#include "services/shell/session.h"
#endif
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

#include <QSqlDatabase>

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
    TFRMGVEKTAS(services::Session& session, QSqlDatabase database, QWidget* parent = nullptr);

    // The unit and worker handed over; lists the unit's workers, moves to the worker and queries.
    void setWorker(int unit, int pkayno);
    void SORGULA(); // the current worker's bases and "Toplam Matrah"
    void startEntry(const QString& kind); // "Ekle" → Maaş / Fark / İkramiye / Mesai
    bool saveEntry(); // "Kayıt" of the entry group
    bool startCorrection(); // "Düzelt" on the selected grid row
    bool saveCorrection(); // "Kayıt" of the correction group
    static void openBases(services::Session& session, QSqlDatabase database, int unit, int pkayno, QWidget* parent);

    int currentWorker() const;
    QTableView* workerGrid() const { return m_workers; }
    QTableView* basesGrid() const { return m_bases; }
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

private:
    services::Session& m_session;
    QSqlDatabase m_db;
    int m_unit = 0;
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
};

} // namespace ui
