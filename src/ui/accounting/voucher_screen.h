#pragma once
// TFRMNAKIT1, "NAKİT (Otomatik)": the voucher of one payroll computed from its stored rows and the
// unit's mapping, its lines (amounts can be changed, then "Yeniden Hesapla"), the five totals, the payment
// order printout and the transfer to the accounting program.
#include "services/accounting/voucher.h"
#include "services/shell/session.h"
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableView;

namespace ui {

class VoucherLinesModel;

class TFRMNAKIT1 : public GuardedDialog {
    Q_OBJECT
public:
    // `mode` 1..8 as the payroll screens pass it; `unit` the payroll's unit (modes 1..4 and 8); `month` the
    // payroll's month (0: the session's). Mode 5 starts on `staff` ("N" or "S").
    TFRMNAKIT1(services::Workspace workspace, int mode, int unit, int month, QChar staff, QWidget* parent);
    ~TFRMNAKIT1() override;

    // Opens the screen modally and computes the voucher; false when it could not be computed (the
    // reason was shown).
    static bool open(services::Workspace workspace, int mode, int unit, QWidget* parent, int month = 0,
        QChar staff = u'N');

    // Computes afresh (also on a change of "Normal Maaş" / "Sözleşmeli"); false when refused.
    bool HESAPLA();
    void yenidenHesapla();
    void yazdir();
    void muhasebeyeAktar();
    void cikis();

    const services::VoucherDraft& draft() const { return m_draft; }
    QTableView* grid() const { return m_grid; }

private:
    void build();
    void display(const services::VoucherDraft& d);
    void showTotals();
    void checkLimbo();

    services::Workspace m_workspace;
    services::Session& m_session;
    services::AccountingSide m_accounting;
    std::unique_ptr<services::VoucherService> m_service;
    services::VoucherRequest m_request;
    services::VoucherDraft m_draft;

    QLineEdit *m_turu = nullptr, *m_date = nullptr, *m_reason = nullptr, *m_payee = nullptr, *m_unitBox = nullptr;
    QPlainTextEdit* m_ekler = nullptr;
    QRadioButton *m_normal = nullptr, *m_contract = nullptr;
    QLineEdit *m_accrual = nullptr, *m_debit = nullptr, *m_credit = nullptr, *m_deduction = nullptr, *m_cheques = nullptr,
              *m_yevno = nullptr;
    QTableView* m_grid = nullptr;
    VoucherLinesModel* m_model = nullptr;
    QLabel* m_warnings = nullptr;
};

} // namespace ui
