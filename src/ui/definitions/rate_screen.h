#pragma once
// What the two rate screens share: the year and half-year of the row shown, one editor per column, the
// buttons "Kayıt", "Oranları Güncelle" and "Çıkış", the operation right of their menu entry, and the
// fetch from the rate service. The screen always edits exactly one period's row; only the columns that
// differ from the stored row are written, a new row only once something was given for it.
#include "services/definitions/rate_service.h"
#include "services/definitions/rates.h"
#include "services/shell/session.h"
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"

#include <QMap>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class CodedBox;

// A number typed on a rate screen, Turkish style ("33.030,00", "20,75"; "20.75" too, a single point
// before other than three digits being a decimal point); false when it is none. Empty text is no number.
bool rateFieldNumber(const QString& text, core::Money& value);
// The same for a factor column (TAK), with up to six decimals.
bool rateFieldFactor(const QString& text, core::Factor& value);

class RateScreen : public GuardedDialog {
    Q_OBJECT
public:
    // On showing: the working year and half-year, the right, the row.
    void activate();
    // Loads the row of the year and half-year shown, storing the pending changes of the row before.
    bool showPeriod(const QString& year, const QString& halfYear);
    bool save(); // the pending changes; false (focus on the field) when a value is refused or it failed
    void saveAndClose();
    void fetchRates();
    // The service the fetch asks; the deployment's host and port 1965 unless set.
    void setRateService(const services::RateServiceAddress& address) { m_service = address; }

    const services::RatePeriodRow& row() const { return m_row; }
    bool readOnly() const { return m_readOnly; }
    QLineEdit* yearEdit() const { return m_year; }
    QComboBox* halfBox() const { return m_half; }
    QWidget* editor(const QString& column) const { return m_editors.value(column); }
    QLineEdit* field(const QString& column) const;
    QPushButton* saveButton() const { return m_save; }
    QPushButton* fetchButton() const { return m_fetch; }
    QPushButton* exitButton() const { return m_exit; }

protected:
    RateScreen(services::Workspace workspace, db::RateTable table, const QString& rightCode,
        QWidget* parent);

    // An editor for a column, right-aligned; the subclass places it.
    QLineEdit* numberEditor(const QString& column);
    CodedBox* codeEditor(const QString& column, const QStringList& choices);
    // The caption, the year and half-year line, the subclass's body and the buttons.
    void build(const QString& title, QLayout* body);

    virtual void rowShown() { }
    virtual void ratesFetched() { }
    void setValue(const QString& column, const QVariant& value);
    QVariant shownValue(const QString& column) const; // null when empty or not a number
    bool isFactor(const QString& column) const; // TAK and the other factors take six decimals
    services::Session& session() { return m_session; }

private:
    bool takeValues(db::RateValues& values);
    void showValues();
    void applyRight();
    bool checkField(const QString& column);
    void periodEdited();
    QString chosenHalf() const;

    services::Workspace m_workspace;
    services::Session& m_session;
    db::RateTable m_table;
    QString m_rightCode;
    services::RateServiceAddress m_service;
    services::RatePeriodRow m_row;
    bool m_readOnly = false;
    bool m_loading = false;
    QMap<QString, QWidget*> m_editors;
    QLineEdit* m_year = nullptr;
    QComboBox* m_half = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_fetch = nullptr;
    QPushButton* m_exit = nullptr;
};

} // namespace ui
