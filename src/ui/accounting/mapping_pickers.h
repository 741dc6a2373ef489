#pragma once
// The two pickers of the mapping screen: TFRMNAKHES "NAKİT HESABI DEĞİŞKENLERİ" (the formula of a
// definition from the kind's payroll totals) and TFRMBUTBUL "GİDER BÜTÇESİ LİSTESİ" (a personnel line of
// the expense budget). The budget picker closes only through its own buttons.
// Qt first: moc's preprocessor misreads <concepts> (from the money type) when it comes before them.
#include <QDialog>
#include <vector>

#include "services/accounting/mapping.h"
#include "ui/toolkit/guarded_dialog.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace services {
class MappingService;
}

namespace ui {

class TFRMNAKHES : public QDialog {
    Q_OBJECT
public:
    TFRMNAKHES(QChar kind, const QString& formula, QWidget* parent = nullptr);

    QString formula() const;
    // "Değişken" and "Anlamı": the name a double-click appends and what it stands for.
    QTableWidget* names() const { return m_names; }
    QLineEdit* edit() const { return m_edit; }
    // Double-click on a name: appended, after a "+" when the edit is not empty.
    void append(const QString& name);
    // "Kayıt": the terms the voucher would count as 0 are named and confirmed first.
    void save();

private:
    QChar m_kind;
    QTableWidget* m_names = nullptr;
    QLineEdit* m_edit = nullptr;
};

class TFRMBUTBUL : public GuardedDialog {
    Q_OBJECT
public:
    // The personnel lines of the accounting unit's institutional code (`bkod0`).
    TFRMBUTBUL(const services::MappingService& service, const QString& bkod0, QWidget* parent = nullptr);

    QComboBox* economicCodes() const { return m_codes; }
    QTableWidget* lines() const { return m_grid; }
    const std::vector<db::BudgetLine>& shown() const { return m_lines; }
    // Double-click on a line: picked, the dialog ends with Accepted.
    void pick(int row);
    const db::BudgetLine& picked() const { return m_picked; }
    // The list again for the chosen economic code ("TÜMÜ": all); false with the message shown on failure.
    bool relist();

private:
    const services::MappingService& m_service;
    QString m_bkod0;
    QComboBox* m_codes = nullptr;
    QTableWidget* m_grid = nullptr;
    std::vector<db::AccountingChoice> m_economic;
    std::vector<db::BudgetLine> m_lines;
    db::BudgetLine m_picked;
};

} // namespace ui
