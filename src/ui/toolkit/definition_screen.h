#pragma once
// The list-and-detail screen the definitions share: a browse grid over a record source, the fields of
// the current row below it, and "F2-Ekle", "F4-Değiştir", "F5-Kayıt", "F6-Vazgeç", "Sil", "ESC-Çıkış".
// Browsing, the grid leads and the fields only show the row; adding or changing, the fields are open
// and the grid waits until "Kayıt" or "Vazgeç". Without the operation right the screen only browses.
// A screen adds its columns and fields in its constructor and is otherwise done.
#include "services/error.h"
#include "services/shell/record_source.h"
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

#include <functional>
#include <memory>

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

class CodedBox;
class DateEdit;
class FlagBox;

class DefinitionScreen : public GuardedDialog {
    Q_OBJECT
public:
    enum class State { Browse, Adding, Changing };

    DefinitionScreen(services::Session& session, std::unique_ptr<services::RecordSource> source, const QString& caption,
        QWidget* parent = nullptr);
    ~DefinitionScreen() override;

    // Grid columns, in their order; `display` turns a stored code into its text ("A" into "AKTİF").
    void addColumn(const QString& header, const QString& field, std::function<QString(const QVariant&)> display = {});
    void addMoneyColumn(const QString& header, const QString& field);

    // Detail fields, in their order. A key field is typed for a new row only.
    QLineEdit* addTextField(const QString& label, const QString& field, int maxLength, bool key = false);
    QLineEdit* addNumberField(const QString& label, const QString& field, bool key = false);
    QLineEdit* addMoneyField(const QString& label, const QString& field);
    FlagBox* addFlagField(const QString& label, const QString& field);
    CodedBox* addChoiceField(const QString& label, const QString& field, const QStringList& choices);
    DateEdit* addDateField(const QString& label, const QString& field);
    // Any other editor: `show` puts a stored value into it, `take` reads it back (false: not a valid value).
    void addField(const QString& label, const QString& field, QWidget* editor, std::function<void(const QVariant&)> show,
        std::function<bool(QVariant&)> take, bool key = false);
    // Fields side by side, in this many label-and-editor pairs per line.
    void setDetailColumns(int columns);

    // The right whose operation right K opens the screen for changes; without one the K of the last
    // lookup applies, as for every screen.
    void setRightCode(const QString& code);

    // Reads the rows again, keeps the current row where it can, browses and applies the right; each
    // time the screen is shown.
    void refresh();
    // The commands of the buttons.
    void add();
    void change();
    bool save();
    void cancel();
    bool removeCurrent();
    void exit();

    State state() const { return m_state; }
    bool readOnly() const { return m_readOnly; }
    const std::vector<services::Record>& rows() const { return m_model->rows(); }
    int currentRow() const;
    void setCurrentRow(int row);
    const services::Record* currentRecord() const;
    QWidget* editor(const QString& field) const;

    QTableView* grid() const { return m_grid; }
    QGroupBox* detail() const { return m_detail; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* exitButton() const { return m_exit; }

    static const QString kDeleteQuestion;

    // A row being added or changed.
    bool hasUnsavedChanges() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void discardChanges() override;
    services::RecordSource& source() { return *m_source; }
    services::Session& session() { return m_session; }

private:
    struct Field {
        QString label;
        QString name;
        QWidget* editor;
        std::function<void(const QVariant&)> show;
        std::function<bool(QVariant&)> take;
        bool key;
    };
    void placeField(const QString& label, QWidget* editor);
    void showRecord(const services::Record& record);
    bool takeFields(services::Record& record);
    void selectKey(const services::Record& record, int fallbackRow);
    void setState(State state);
    void reload();

    services::Session& m_session;
    std::unique_ptr<services::RecordSource> m_source;
    QString m_rightCode;
    State m_state = State::Browse;
    bool m_readOnly = false;
    services::Record m_editing;
    std::vector<Field> m_fields;
    int m_detailColumns = 1;
    int m_stretchColumn = -1;
    ListModel<services::Record>* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QGroupBox* m_detail = nullptr;
    QGridLayout* m_detailLayout = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_exit = nullptr;
};

} // namespace ui
