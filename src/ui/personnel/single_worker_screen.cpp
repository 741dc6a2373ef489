/*
 * Adds a worker navigator, a "Brütnet" button and printing to the payroll breakdown screen
 * TFRMPBOR1. Each open builds a fresh WorkerPayrollView for the session's year and month. showAt
 * computes one worker of the list with that view, keeps the result in m_current and passes
 * pointers into it to the breakdown. BRUTNET asks the view for a daily wage, writes it once
 * confirmed, sets the flag the caller reads and shows the worker again.
 */
#include "ui/personnel/single_worker_screen.h"

#include "services/shell/session.h"
#include "ui/payroll/payroll_printing.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

namespace ui {

TFRMPBOR::TFRMPBOR(services::Session& session, QSqlDatabase database, QWidget* parent)
    : TFRMPBOR1(parent)
    , m_session(session)
    , m_db(std::move(database))
{
    m_netToGross = keyButton(QStringLiteral("Brütnet"), this);
    // The button goes in just before the last two buttons of the row.
    buttonRow()->insertWidget(buttonRow()->count() - 2, m_netToGross);
    connect(m_netToGross, &QPushButton::clicked, this, &TFRMPBOR::BRUTNET);
    // Printing needs a computed worker and the unit's inputs. Otherwise it warns instead.
    setPrint([this](const QString& preparedBy) {
        if (m_current.worker && m_current.inputs)
            printSingleWorker(this, services::Workspace(m_db, m_session), *m_current.inputs, m_current.worker->pkayno, m_current.worker->bkod, preparedBy);
        else
            messages().warning(this, QStringLiteral("Personel seçilmedi."));
    });
}

// An empty list gives empty data. Otherwise the index is clamped: 7 in a list of 5 shows index 4.
BreakdownData TFRMPBOR::showAt(int index)
{
    BreakdownData d;
    if (m_list.empty())
        return d;
    m_index = std::clamp(index, 0, int(m_list.size()) - 1);
    m_current = m_view->compute(m_list[size_t(m_index)]);
    if (!m_current.error.isEmpty())
        messages().error(this, m_current.error);
    // A worker without a row in the unit shows nothing rather than another worker's values.
    if (m_current.worker) {
        // These pointers point into m_current, so they stay valid only until the next showAt
        // replaces it.
        d.worker = &*m_current.worker;
        d.line = &m_current.line;
        d.inputs = m_current.inputs.get();
        d.position = m_current.position;
        d.unionName = m_current.unionName;
    }
    return d;
}

void TFRMPBOR::open(std::vector<services::WorkerKey> list, int current)
{
    m_list = std::move(list);
    m_wageWritten = false;
    // The view is built anew on each open, so the inputs it reads are those current at opening.
    m_view = std::make_unique<services::WorkerPayrollView>(m_db, m_session.calyil, m_session.ay);
    TFRMPBOR1::open(showAt(current), [this](int s) {
        const int last = int(m_list.size()) - 1;
        // -2 jumps to the first worker and 2 to the last; any other step moves by that amount from
        // the current index. Going back (-1) from index 0 asks for -1, which showAt clamps to 0.
        return showAt(s == -2 ? 0 : s == 2 ? last : m_index + s);
    });
}

bool TFRMPBOR::openSingleWorker(services::Session& session, QSqlDatabase database, std::vector<services::WorkerKey> list,
    int current, QWidget* parent)
{
    TFRMPBOR screen(session, std::move(database), parent);
    screen.open(std::move(list), current);
    screen.exec();
    return screen.wageWritten();
}

void TFRMPBOR::BRUTNET()
{
    if (m_list.empty() || !m_view)
        return;
    const services::WorkerKey key = m_list[size_t(m_index)];
    const services::WorkerPayrollView::NetToGrossOffer offer = m_view->netToGross(key);
    if (!offer.error.isEmpty()) {
        messages().error(this, offer.error);
        return;
    }
    // A refusal is a warning, not an error, and nothing is offered.
    if (!offer.refusal.isEmpty()) {
        messages().warning(this, offer.refusal);
        return;
    }
    if (!messages().ask(this, services::WorkerPayrollView::kAskDailyWage))
        return;
    if (const QString error = m_view->setDailyWage(m_session, key, offer.yevmiye); !error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    // Recomputes the same worker so the breakdown shows the new wage, and tells the caller to read
    // the worker again.
    m_wageWritten = true;
    breakdown()->showWorker(showAt(m_index));
}

} // namespace ui
