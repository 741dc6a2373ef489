#pragma once
// The current worker's standing parameters on the monthly payroll screen: pages "Gelirler" and
// "Kesintiler", read-only until the clerk presses "Düzenle".
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "engine/earning_types.h"
#endif
#include "services/definitions/pick_lists.h"

#include <QTabWidget>
#include <QVariantMap>
#include <array>
#include <map>

class QFormLayout;
class QLabel;
class QToolButton;

namespace ui {

class WorkerParametersPanel : public QTabWidget {
    Q_OBJECT
public:
    // Monthly: the values the monthly payroll screen changes in place. Full: also the row's own columns
    // (code, account state, net-to-gross, seniority date, disability rate) and the position pick, with the
    // marital rules of the worker screen.
    enum class Layout { Monthly, Full };
    explicit WorkerParametersPanel(QWidget* parent = nullptr, Layout layout = Layout::Monthly);

    void setLists(const services::PickLists& lists);
    // Shows a worker's ISCBORBIL row; the slots follow the active earning types of the unit's kind.
    void showWorker(const QVariantMap& row, const engine::EarningTypes& types, const std::array<QString, 10>& slotNames,
        const std::array<QString, 5>& deductionNames);
    // Columns whose shown value differs from the row last shown.
    QVariantMap changes() const;
    // The row last shown: what the changes are measured against.
    const QVariantMap& shownRow() const { return m_row; }
    void setEditable(bool editable);
    bool editable() const { return m_editable; }
    // The input of a column, for tests.
    QWidget* field(const QString& column) const { return m_fields.at(column).widget; }
    bool hasField(const QString& column) const { return m_fields.count(column) > 0; }
    // Puts a value into a column's input as the clerk would (a picked position, a recomputed garnishment).
    void setFieldValue(const QString& column, const QVariant& value);
    // The read-only contract wage beside "Netten Brüte Hesapla"; empty hides nothing, shows nothing.
    void setContractWage(const QString& text);
    QToolButton* positionButton() const { return m_positionButton; }

signals:
    // The small button beside the position: the caller opens the position screen in pick mode.
    void positionPickRequested();
    // The position or "Netten Brüte Hesapla" changed: the caller shows the contract wage again.
    void contractWageNeeded(int ukod, bool netToGross);

private:
    enum class Kind { Amount, Count, Flag, Coded, Lookup, Text, Date };
    struct Field {
        Kind kind;
        QWidget* widget = nullptr;
        QLabel* label = nullptr;
        QString shown; // the text an amount was shown with: unchanged text is an untouched value
    };
    QFormLayout* addGroup(QWidget* page, const QString& title);
    void add(QFormLayout* form, const QString& column, const QString& caption, Kind kind,
        const QStringList& choices = {});
    QVariant value(const Field& f) const;
    void setValue(Field& f, const QVariant& v);
    void setVisible(const QString& column, bool visible);
    void maritalChanged();

    std::map<QString, Field> m_fields;
    QVariantMap m_row;
    bool m_editable = false;
    Layout m_layout;
    QToolButton* m_positionButton = nullptr;
    QLabel* m_contractWage = nullptr;
};

} // namespace ui
