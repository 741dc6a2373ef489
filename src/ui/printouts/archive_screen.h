#pragma once
// TFRMARSIV "MAAŞ ARŞİV BİLGİLERİ": the stored payroll rows of any year, unit, month, worker and kind;
// printed again on the payroll forms, one row's detail, the workbook, payment marks and the deletion
// of a unit's latest month. TFRMODE and TFRMODEAKT are its two payment dialogs.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "reports/report.h"
#include "services/printouts/archive.h"
#endif
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

class DateEdit;

class TFRMARSIV : public GuardedDialog {
    Q_OBJECT
public:
    TFRMARSIV(services::Workspace workspace, QWidget* parent = nullptr);

    // The opening: the session's unit and month, the latest year, every kind; then the query.
    void activate();
    // The list and totals of the choices; no year lists nothing.
    void SORGULA();
    // "Sil" is shown for the unit's latest salary month only.
    void SILKONTROL();

    void deleteMonth(); // "Sil"
    void printArchive(bool detailed); // "Detay Yaz" / "Kısa Yaz"
    void showDetail(); // "Detay Bilgiler"
    void findWorker(); // "Bul"
    void payRow(); // "Ödeme İşlemi"
    void payAll(); // "Tümüne Öde"
    void writeWorkbook(); // "Dosya Oluşturma"

    services::ArchiveFilter filter() const;
    const services::ArchiveListing& listing() const { return m_listing; }
    int currentRow() const;
    void setCurrentRow(int row);

    QComboBox* unitBox() const { return m_unit; }
    QCheckBox* activeUnitsBox() const { return m_activeOnly; }
    QComboBox* yearBox() const { return m_year; }
    QComboBox* monthBox() const { return m_month; }
    QComboBox* kindBox() const { return m_kind; }
    QComboBox* workerBox() const { return m_worker; }
    QTableView* grid() const { return m_grid; }
    QPushButton* deleteButton() const { return m_delete; }
    QLabel* totalsLabel() const { return m_totals; }

    // What the screen hands elsewhere; tests replace them.
    std::function<void(reports::Report&)> preview;
    std::function<QString()> workbookPath; // the save dialog; empty when cancelled
    std::function<int()> pickWorker; // TFRMPERARA mode 2; 0 when nothing was picked
    std::function<void(const QString& year, const db::ArchiveRow& row)> openDetail; // TFRMMAASBIL

private:
    void fillUnits();
    void fillWorkers();
    void unitChanged();

    services::Workspace m_workspace;
    services::Session& m_session;
    int m_unitCode = 0; // the unit code in force: a choice that finds nothing leaves it
    bool m_filling = false;
    services::ArchiveListing m_listing;

    QComboBox* m_unit = nullptr;
    QCheckBox* m_activeOnly = nullptr;
    QComboBox* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_worker = nullptr;
    QTableView* m_grid = nullptr;
    ListModel<db::ArchiveRow>* m_model = nullptr;
    QLabel* m_totals = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_detail = nullptr;
    QPushButton* m_find = nullptr;
    QPushButton* m_file = nullptr;
    QPushButton* m_delete = nullptr;
};

// TFRMODE "MAAŞ ÖDEME BİLGİLERİ": one row's payment number, date and state.
class TFRMODE : public GuardedDialog {
    Q_OBJECT
public:
    TFRMODE(services::Workspace workspace, const QString& year, const db::ArchiveRow& row, QWidget* parent = nullptr);
    bool save(); // "Kayıt"; false (and the message shown) when refused
    QLineEdit* numberEdit() const { return m_number; }
    DateEdit* dateEdit() const { return m_date; }
    QComboBox* stateBox() const { return m_state; }

private:
    services::Workspace m_workspace;
    QString m_year;
    db::ArchiveRow m_row;
    QLineEdit* m_number = nullptr;
    DateEdit* m_date = nullptr;
    QComboBox* m_state = nullptr;
};

// TFRMODEAKT "MAAŞ ÖDEME BİLGİLERİ": the same on every listed row at once.
class TFRMODEAKT : public GuardedDialog {
    Q_OBJECT
public:
    TFRMODEAKT(services::Workspace workspace, const services::ArchiveFilter& filter, QWidget* parent = nullptr);
    bool transfer(); // "Aktar"; false (and the message shown) when refused
    QLineEdit* numberEdit() const { return m_number; }
    DateEdit* dateEdit() const { return m_date; }
    QComboBox* stateBox() const { return m_state; }

private:
    services::Workspace m_workspace;
    services::ArchiveFilter m_filter;
    QLineEdit* m_number = nullptr;
    DateEdit* m_date = nullptr;
    QComboBox* m_state = nullptr;
};

} // namespace ui
