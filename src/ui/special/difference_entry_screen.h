#pragma once
// TFRMFARKBIL: the month's difference rows of a unit. "Aktar" makes them from two salary months
// (TFRMFAKTAR asks which), the grid's amounts stay pending until "Kayıt", "Ekle" adds a row of zeros for
// a worker of the unit who has none (TFRMFARKGIR).
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/special/difference_entries.h"
#endif
#include "ui/special/special_entry_screens.h"

class QLineEdit;

namespace ui {

class TFRMFARKBIL : public SpecialEntryScreen {
    Q_OBJECT
public:
    TFRMFARKBIL(services::Workspace workspace, QWidget* parent = nullptr);
    // "Aktar": the months, the replace question, the two day questions, then the month's rows.
    void transfer();
    // "Ekle": a row of zeros for a worker picked in TFRMFARKGIR.
    void addWorker();

private:
    // BASLIKYAZ: the slot columns take the names of the chosen unit's staff kind.
    void titleSlots();
};

// "Maaş Ayı 1" and "Maaş Ayı 2"; "Aktar" accepts only two valid, different months.
class TFRMFAKTAR : public GuardedDialog {
    Q_OBJECT
public:
    explicit TFRMFAKTAR(QWidget* parent = nullptr);
    QLineEdit* firstMonth() const { return m_first; }
    QLineEdit* secondMonth() const { return m_second; }
    int month1() const { return m_month1; }
    int month2() const { return m_month2; }
    void accept() override;

private:
    QLineEdit* m_first;
    QLineEdit* m_second;
    int m_month1 = 0, m_month2 = 0;
};

// "FARK PERSONEL BİLGİSİ": picks a worker of the unit without a difference row.
class TFRMFARKGIR : public GuardedDialog {
    Q_OBJECT
public:
    TFRMFARKGIR(std::vector<services::DifferenceCandidate> candidates, QWidget* parent = nullptr);
    QComboBox* codeBox() const { return m_code; }
    int chosen() const; // PKAYNO; 0 when none

private:
    std::vector<services::DifferenceCandidate> m_candidates;
    QComboBox* m_code;
};

} // namespace ui
