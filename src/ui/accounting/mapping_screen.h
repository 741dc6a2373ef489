#pragma once
// TFRMNAKTAN "NAKİT TANIMLARI (Otomatik)" / "(BİRLEŞİK)": the voucher line definitions of a unit per
// payroll kind and year, with the header of the kind. The grid is edited in place; the budget codes
// of a row are read from the accounting database and never stored. Header and list are written
// together, in one unit of work, when the kind changes, before a set or a copy replaces the list, and
// on "Çıkış".
// Qt first: moc's preprocessor misreads <concepts> (from the money type) when it comes before them.
#include <QAbstractTableModel>
#include <QDialog>
#include <array>

#include "services/accounting/mapping.h"
#include "services/shell/workspace.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableView;

namespace services {
struct Session;
}

namespace ui {

class MappingGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Hkod, Kkod, Fkod, Ftip, Ekod, Tur, Dur, Acik, Hesap, Hesapdur, Sno, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;
    void setRows(std::vector<services::MappingRow> rows);
    const std::vector<services::MappingRow>& rows() const { return m_rows; }
    services::MappingRow& row(int r) { return m_rows.at(size_t(r)); }
    void rowUpdated(int r);
    int appendRow();
    void removeRow(int r);
    void numberRows(); // "Sırala"
    bool dirty() const { return m_dirty; }
    void setClean() { m_dirty = false; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void accountChanged(int row);
    void refused(const QString& message);

private:
    std::vector<services::MappingRow> m_rows;
    bool m_dirty = false;
};

class TFRMNAKTAN : public QDialog {
    Q_OBJECT
public:
    enum Mode { Combined = 1, OneUnit = 2 };

    // `accounting` is the accounting database as opened for the screen (its problem, if any, is told
    // once at the first lookup; the lists stay editable).
    TFRMNAKTAN(services::Workspace workspace, Mode mode, int bkod,
        services::AccountingSide accounting, QWidget* parent = nullptr);

    static void openMapping(services::Workspace workspace, Mode mode, int bkod,
        services::AccountingSide accounting, QWidget* parent);

    QChar kind() const { return m_kind; }
    QComboBox* kindBox() const { return m_kinds; }
    QRadioButton* normalButton() const { return m_normal; }
    QRadioButton* contractButton() const { return m_contract; }
    QLineEdit* reasonEdit() const { return m_reason; }
    QComboBox* payeeBox() const { return m_payee; }
    QComboBox* unitBox() const { return m_unit; }
    QLineEdit* unitCodeEdit(int part) const { return m_unitCode.at(size_t(part)); }
    QPlainTextEdit* attachmentsEdit() const { return m_attachments; }
    QTableView* grid() const { return m_grid; }
    MappingGridModel* model() const { return m_model; }

    // Writes pending header and list edits; false (message shown) when they could not be written.
    bool post();
    void chooseKind(int index); // "Nakit Türü"
    void chooseStaff(bool contract); // "Normal İşçi" / "Sözleşmeli"
    int addRow();
    void removeRow(int row);
    void pickBudget(int row); // the "Kurumsal K." button
    void pickFormula(int row); // the "Hesap" button
    void applyStandard(int staff); // pop-up: the standard sets 1, 2, 3
    void copyPreviousYear(); // pop-up: "Önceki Yıldan Getir"
    void numberRows(); // pop-up: "Sırala"
    void exitScreen(); // "Çıkış"

    void reject() override; // Esc: as "Çıkış"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool accountingUsable();
    void load(bool createHeader);
    void showHeader();
    void readHeader();
    void fillBudget();
    void lookUpAccount(int row);
    void headerEdited();

    services::Workspace m_workspace;
    services::Session& m_session;
    Mode m_mode;
    int m_bkod;
    QChar m_kind;
    services::MappingService m_service;
    bool m_accountingTold = false;
    bool m_loading = false;
    bool m_headerDirty = false;
    db::MappingHeader m_header;

    QComboBox* m_kinds = nullptr;
    QRadioButton* m_normal = nullptr;
    QRadioButton* m_contract = nullptr;
    QLineEdit* m_reason = nullptr;
    QComboBox* m_payee = nullptr;
    QComboBox* m_unit = nullptr;
    std::array<QLineEdit*, 4> m_unitCode {};
    QPlainTextEdit* m_attachments = nullptr;
    QTableView* m_grid = nullptr;
    MappingGridModel* m_model = nullptr;
};

} // namespace ui
