#pragma once
// The unit, month and order choices at the top of the payroll screens. The units come from the
// workspace's code lists; a list that cannot be read is shown to the clerk, never left as an empty
// choice without a word. The boxes are the screen's children: each screen lays them out in its own
// row with its own captions, so the bar adds no layout of its own.
#ifndef Q_MOC_RUN
#include "services/payroll/payroll_inputs.h"
#include "services/shell/workspace.h"
#endif

#include <QObject>
#include <QString>
#include <utility>
#include <vector>

class QComboBox;
class QWidget;

namespace ui {

class PeriodBar : public QObject {
    Q_OBJECT
public:
    struct Units {
        QString first;       // the leading choice standing for no unit or every unit (code 0); empty: none
        bool byCode = false; // in code order; else by name, as the code lists keep them
        bool trimmed = true; // names without their padding
    };
    using Order = std::pair<QString, services::SortOrder>;

    // Makes the unit box; its list is read by fillUnits().
    PeriodBar(services::Workspace workspace, Units units, QWidget* screen);

    // Reads the active units and lists them, keeping `unit` chosen when it is listed (else the first
    // choice). A failed read is shown on the screen; false then.
    bool fillUnits(int unit = 0);
    // The month box with the twelve months (item data 1..12), at `month` (kept within 1..12).
    QComboBox* addMonths(int month);
    // "Sicil No", "Adı Soyadı", "Kod": the orders most screens offer.
    static std::vector<Order> registryNameCode();
    // The order box with its captions, at `current`.
    QComboBox* addOrders(std::vector<Order> orders, int current);

    QComboBox* unitBox() const { return m_unit; }
    QComboBox* monthBox() const { return m_month; }
    QComboBox* orderBox() const { return m_order; }

    // The chosen unit's code, 0 for the leading choice; its kind ('N', 'S', ...), ' ' for none.
    int unit() const;
    char unitKind() const;
    int unitAt(int index) const;
    char unitKindAt(int index) const;
    // Chooses the unit with `code`; false (the choice unchanged) when it is not listed.
    bool chooseUnit(int code);
    int month() const;
    void chooseMonth(int month);
    services::SortOrder order() const;
    void chooseOrder(services::SortOrder order);
    // The code lists of the last read (the monthly screen's parameters use them too).
    const services::PickLists& lists() const { return m_lists; }

private:
    services::Workspace m_workspace;
    Units m_units;
    QWidget* m_screen;
    services::PickLists m_lists;
    std::vector<services::CodeName> m_listed; // after the leading choice
    std::vector<Order> m_orders;
    QComboBox* m_unit = nullptr;
    QComboBox* m_month = nullptr;
    QComboBox* m_order = nullptr;
};

} // namespace ui
