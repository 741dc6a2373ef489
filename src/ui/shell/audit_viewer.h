#pragma once
// TFRMIZLEM: this program's audit rows under the chosen filters; "F7- Yazdır" prints the filtered list.
#include "services/shell/audit_viewer.h"
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"


class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QRadioButton;
class QTableView;

namespace ui {

class DateEdit;

class TFRMIZLEM : public GuardedDialog {
    Q_OBJECT
public:
    TFRMIZLEM(services::Workspace workspace, QWidget* parent = nullptr);

    // Fills the user and section lists, selects "TÜMÜ" everywhere and queries; each time it is shown.
    void refresh();
    void query();
    services::AuditFilter filter() const;

    DateEdit* dateEdit() const { return m_date; }
    QCheckBox* devamBox() const { return m_devam; }
    QComboBox* userBox() const { return m_user; }
    QComboBox* kindBox() const { return m_kind; }
    QComboBox* sectionBox() const { return m_section; }
    QLineEdit* textFilter() const { return m_text; }
    QRadioButton* sortButton(services::AuditSort sort) const;
    QTableView* grid() const { return m_grid; }
    QPlainTextEdit* description() const { return m_memo; }
    // Why the list has nothing new: the trail is off; empty while it is on.
    QString trailNotice() const;
    const std::vector<services::AuditRow>& rows() const { return m_model->rows(); }

    // Lays the filtered list out on the printer's pages.
    void print(QPrinter& printer) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void printWithDialog();

    services::Workspace m_workspace;
    bool m_filling = false;
    DateEdit* m_date = nullptr;
    QCheckBox* m_devam = nullptr;
    QComboBox* m_user = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_section = nullptr;
    QLineEdit* m_text = nullptr;
    QRadioButton* m_sortTarih = nullptr;
    QRadioButton* m_sortKullanici = nullptr;
    QRadioButton* m_sortKayitNo = nullptr;
    QTableView* m_grid = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QLabel* m_notice = nullptr;
    ListModel<services::AuditRow>* m_model = nullptr;
};

} // namespace ui
