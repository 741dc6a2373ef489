/*
 * Fills and reads the screen's unit, month and order combo boxes. fillUnits reads the workspace's
 * pick lists and keeps the units in m_listed, sorted by code when asked. It then mirrors them in
 * the unit box after the optional leading choice, so with that choice every box index is one past
 * its m_listed index; unitAt, unitKindAt and chooseUnit undo or apply that offset. The month and
 * order boxes exist only after addMonths and addOrders, and month() and order() give 0 and
 * SortOrder::Code before then.
 */
#include "ui/toolkit/period_bar.h"

#include "services/shell/calendar.h"
#include "ui/toolkit/messages.h"

#include <QComboBox>
#include <algorithm>

namespace ui {

PeriodBar::PeriodBar(services::Workspace workspace, Units units, QWidget* screen)
    : QObject(screen)
    , m_workspace(std::move(workspace))
    , m_units(std::move(units))
    , m_screen(screen)
{
    // Made here rather than in fillUnits, so unitBox() is non-null before the first read; the
    // screen is its parent and owns it.
    m_unit = new QComboBox(screen);
}

bool PeriodBar::fillUnits(int unit)
{
    QString error;
    // The lists are stored and the box rebuilt even when the read reports an error; the message
    // comes only after the rebuild.
    m_lists = m_workspace.pickLists(&error);
    m_listed = m_lists.units;
    // stable_sort keeps units that share a code in the order the code lists gave them.
    if (m_units.byCode)
        std::stable_sort(m_listed.begin(), m_listed.end(), [](const services::CodeName& a, const services::CodeName& b) {
            return a.code < b.code;
        });
    // Signals stay blocked while the box is cleared, refilled and set, so listeners are not woken
    // for each intermediate index.
    const QSignalBlocker quiet(m_unit);
    m_unit->clear();
    if (!m_units.first.isEmpty())
        m_unit->addItem(m_units.first);
    for (const services::CodeName& u : m_listed)
        m_unit->addItem(m_units.trimmed ? u.name.trimmed() : u.name);
    // Index 0 is the leading choice when there is one, else the first listed unit; chooseUnit
    // leaves it there when `unit` is not listed.
    m_unit->setCurrentIndex(0);
    chooseUnit(unit);
    if (!error.isEmpty()) {
        messages().error(m_screen, error);
        return false;
    }
    return true;
}

QComboBox* PeriodBar::addMonths(int month)
{
    m_month = new QComboBox(m_screen);
    // The item data holds 1..12, but month() reads the index instead, index 0 being month 1.
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(services::monthName(m), m);
    chooseMonth(month);
    return m_month;
}

std::vector<PeriodBar::Order> PeriodBar::registryNameCode()
{
    return { { QStringLiteral("Sicil No"), services::SortOrder::RegistryNo }, { QStringLiteral("Adı Soyadı"), services::SortOrder::Name },
        { QStringLiteral("Kod"), services::SortOrder::Code } };
}

QComboBox* PeriodBar::addOrders(std::vector<Order> orders, int current)
{
    // order() and chooseOrder() map box indexes to m_orders by position, so the box lists the
    // pairs in the same order.
    m_orders = std::move(orders);
    m_order = new QComboBox(m_screen);
    for (const Order& o : m_orders)
        m_order->addItem(o.first);
    m_order->setCurrentIndex(current);
    return m_order;
}

int PeriodBar::unitAt(int index) const
{
    // Box index to m_listed index: with a leading choice, box index 3 is m_listed[2], while index
    // 0 gives -1 and so code 0; an index past the list, or -1 from an empty box, also gives 0.
    const int listed = index - (m_units.first.isEmpty() ? 0 : 1);
    return listed < 0 || listed >= int(m_listed.size()) ? 0 : m_listed[size_t(listed)].code;
}

char PeriodBar::unitKindAt(int index) const
{
    const int listed = index - (m_units.first.isEmpty() ? 0 : 1);
    if (listed < 0 || listed >= int(m_listed.size()) || m_listed[size_t(listed)].kind.isEmpty())
        return ' ';
    // Only the kind's first character counts.
    return m_listed[size_t(listed)].kind.at(0).toLatin1();
}

int PeriodBar::unit() const { return unitAt(m_unit->currentIndex()); }

char PeriodBar::unitKind() const { return unitKindAt(m_unit->currentIndex()); }

bool PeriodBar::chooseUnit(int code)
{
    const int offset = m_units.first.isEmpty() ? 0 : 1;
    // The first matching code wins; an unlisted code leaves the current index untouched.
    for (size_t i = 0; i < m_listed.size(); ++i)
        if (m_listed[i].code == code) {
            m_unit->setCurrentIndex(int(i) + offset);
            return true;
        }
    return false;
}

int PeriodBar::month() const { return m_month ? m_month->currentIndex() + 1 : 0; }

void PeriodBar::chooseMonth(int month)
{
    // Clamped, so 0 selects month 1 and 13 selects month 12; nothing happens before addMonths.
    if (m_month)
        m_month->setCurrentIndex(std::clamp(month, 1, 12) - 1);
}

services::SortOrder PeriodBar::order() const
{
    const int i = m_order ? m_order->currentIndex() : -1;
    // SortOrder::Code when there is no order box or its index is outside m_orders.
    return i < 0 || i >= int(m_orders.size()) ? services::SortOrder::Code : m_orders[size_t(i)].second;
}

void PeriodBar::chooseOrder(services::SortOrder order)
{
    // Every match sets the index, so with duplicate orders the last one wins; an order not offered
    // leaves the box as it was.
    for (size_t i = 0; i < m_orders.size(); ++i)
        if (m_orders[i].second == order)
            m_order->setCurrentIndex(int(i));
}

} // namespace ui
