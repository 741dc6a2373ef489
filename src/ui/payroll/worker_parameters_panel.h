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

namespace ui {

class WorkerParametersPanel : public QTabWidget {
    Q_OBJECT
public:
    explicit WorkerParametersPanel(QWidget* parent = nullptr);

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

private:
    enum class Kind { Amount, Count, Flag, Coded, Lookup };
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

    std::map<QString, Field> m_fields;
    QVariantMap m_row;
    bool m_editable = false;
};

} // namespace ui
