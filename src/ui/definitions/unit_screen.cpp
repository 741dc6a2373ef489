/*
 * Sets up the unit definition screen on DefinitionScreen, backed by a UnitSource. Grid columns
 * translate the stored staff, active and support codes through services helpers, and a two-column
 * form edits the unit's code, name, payroll heading and signatory names. Three buttons added under
 * the base layout either open the accounting mapping screen for the current unit or roll the
 * mapping over to the working year. A grid pop-up action copies the current unit under a new name.
 * Mapping and roll-over both get the accounting database through m_openAccounting, which by
 * default opens the program's accounting connection; setAccountingOpener replaces it and clears
 * m_ownsAccounting.
 */
#include "ui/definitions/unit_screen.h"

#include "services/definitions/units.h"
#include "ui/accounting/mapping_screen.h"
#include "ui/toolkit/choice_boxes.h"
#include "ui/toolkit/messages.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

const QString TFRMKURTAN::kCopyCaption = QStringLiteral("Birim Adı Giriniz");

namespace {
    // Passes the raw stored value as text to the services' display helpers.
    QString stored(const QVariant& v) { return v.toString(); }
}

TFRMKURTAN::TFRMKURTAN(services::Workspace workspace, QWidget* parent)
    : DefinitionScreen(workspace.session(), std::make_unique<services::UnitSource>(workspace, workspace.session()),
          QStringLiteral("BİRİM TANIMLAR"), parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setRightCode(QStringLiteral("31"));
    addColumn(QStringLiteral("Kodu"), QStringLiteral("BKOD"));
    addColumn(QStringLiteral("Maaş Türü"), QStringLiteral("MTUR"), [](const QVariant& v) { return services::unitStaffText(stored(v)); });
    addColumn(QStringLiteral("Durumu"), QStringLiteral("AKTIF"), [](const QVariant& v) { return services::unitActiveText(stored(v)); });
    addColumn(QStringLiteral("Sig.Destek"), QStringLiteral("SIGDESTEK"),
        [](const QVariant& v) { return services::unitSupportText(stored(v)); });
    addColumn(QStringLiteral("Birim Adı"), QStringLiteral("BIRIM"));

    setDetailColumns(2);
    addChoiceField(QStringLiteral("Maaş Türü"), QStringLiteral("MTUR"), services::unitStaffChoices());
    addChoiceField(QStringLiteral("Aktif / Pasif"), QStringLiteral("AKTIF"), services::unitActiveChoices());
    // The code field is numeric and takes at most five characters.
    QLineEdit* code = addNumberField(QStringLiteral("Birim Kodu"), QStringLiteral("BKOD"), true);
    code->setMaxLength(5);
    addTextField(QStringLiteral("Birim Adı"), QStringLiteral("BIRIM"), 40);
    addFlagField(QStringLiteral("Sigorta İşveren Desteği "), QStringLiteral("SIGDESTEK"));
    addTextField(QStringLiteral("Bordro Başlığı"), QStringLiteral("BASLIK"), 30);
    addTextField(QStringLiteral("Mutemet Adı Soyadı"), QStringLiteral("MAS"), 25);
    addTextField(QStringLiteral("Mutemet Ünvanı"), QStringLiteral("MUN"), 25);
    addTextField(QStringLiteral("Muhasebe Y.Adı Soyadı"), QStringLiteral("SAS"), 25);
    addTextField(QStringLiteral("Muhasebe Y.Ünvanı"), QStringLiteral("SUN"), 25);
    addTextField(QStringLiteral("Harcama Y.Adı Soyadı"), QStringLiteral("IAS"), 25);
    addTextField(QStringLiteral("Harcama Y.Ünvanı"), QStringLiteral("IUN"), 25);
    addTextField(QStringLiteral("Düzenleyen Adı Soyadı"), QStringLiteral("TAS"), 25);
    addTextField(QStringLiteral("Düzenleyen Ünvanı"), QStringLiteral("TUN"), 25);

    // The mapping buttons under the standard ones.
    auto* mappingRow = new QHBoxLayout;
    m_mapping = new QPushButton(QStringLiteral("Nakit Bilgileri"), this);
    m_combined = new QPushButton(QStringLiteral("Birleşik Nakit"), this);
    m_rollover = new QPushButton(QStringLiteral("Nakit Güncelle"), this);
    mappingRow->addWidget(m_mapping);
    mappingRow->addWidget(m_combined);
    mappingRow->addWidget(m_rollover);
    mappingRow->addStretch(1);
    // The static cast needs the base screen's own layout to be a QVBoxLayout; the new row then
    // sits below everything already in it.
    static_cast<QVBoxLayout*>(layout())->addLayout(mappingRow);
    connect(m_rollover, &QPushButton::clicked, this, &TFRMKURTAN::rolloverMapping);
    connect(m_mapping, &QPushButton::clicked, this, [this] { openMapping(TFRMNAKTAN::OneUnit); });
    connect(m_combined, &QPushButton::clicked, this, [this] { openMapping(TFRMNAKTAN::Combined); });

    m_copy = new QAction(QStringLiteral("Birim Kopyala"), this);
    // With ActionsContextMenu a right-click on the grid lists the grid's actions, so adding m_copy
    // is all the menu needs.
    grid()->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid()->addAction(m_copy);
    connect(m_copy, &QAction::triggered, this, &TFRMKURTAN::copyCurrent);

    // The default opener marks the connection as owned, so rolloverMapping closes it afterwards;
    // setAccountingOpener turns that off.
    m_ownsAccounting = true;
    m_openAccounting = [this] { return services::openProgramAccounting(m_session); };
    resize(860, 640);
}

// Copying runs only while browsing, when the screen is not read-only and a record is current;
// cancelling the name prompt or giving a blank name does nothing.
void TFRMKURTAN::copyCurrent()
{
    const services::Record* current = currentRecord();
    if (state() != State::Browse || readOnly() || !current)
        return;
    QString name;
    if (!messages().input(this, kCopyCaption, QString(), QString(), name) || name.trimmed().isEmpty())
        return;
    // copyUnit gets the current unit's BKOD and the typed name, and returns an outcome, a message
    // and, when done, the new unit's code.
    const services::UnitResult r = services::copyUnit(m_workspace, current->value(QStringLiteral("BKOD")).toInt(), name);
    if (r.outcome == services::Outcome::Done) {
        messages().info(this, r.message);
        // After the refresh the rows are searched for the new code and each match is made current,
        // so the last match wins; with no match nothing changes here.
        refresh();
        for (size_t i = 0; i < rows().size(); ++i)
            if (rows()[i].value(QStringLiteral("BKOD")).toInt() == r.bkod)
                setCurrentRow(int(i));
    } else if (r.outcome == services::Outcome::Refused) {
        messages().warning(this, r.message);
    } else {
        messages().error(this, r.message);
    }
}

void TFRMKURTAN::openMapping(int mode)
{
    const services::Record* current = currentRecord();
    // Only browse state and a current record are checked; unlike copy and roll-over, a read-only
    // screen may still open the mapping.
    if (state() != State::Browse || !current)
        return;
    // The accounting connection stays open after the screen: later lookups and vouchers use it.
    const services::AccountingOpening accounting = m_openAccounting();
    // The int mode is cast to TFRMNAKTAN::Mode unchecked, and accountingSide receives both the
    // opened database and any problem text.
    TFRMNAKTAN::openMapping(m_workspace, TFRMNAKTAN::Mode(mode), current->value(QStringLiteral("BKOD")).toInt(),
        services::accountingSide(accounting.database, accounting.problem), this);
}

void TFRMKURTAN::rolloverMapping()
{
    if (state() != State::Browse || readOnly())
        return;
    // Working years before services::kFirstMappingYear are skipped without a message; a calyil
    // that is not a number converts to 0 and is skipped as well.
    if (m_session.calyil.toInt() < services::kFirstMappingYear)
        return;
    if (!messages().ask(this, services::kRolloverQuestion))
        return;
    const services::AccountingOpening accounting = m_openAccounting();
    const services::RolloverResult r = services::rolloverMapping(m_workspace, accounting.database, m_session.calyil,
        accounting.problem.isEmpty() && !accounting.database.isOpen() ? QStringLiteral("-") : accounting.problem);
    if (r.outcome == services::Outcome::Done)
        messages().info(this, r.message);
    else if (r.outcome == services::Outcome::Refused)
        messages().warning(this, r.message);
    else
        messages().error(this, r.message);
    // Only an owned connection is closed, and it is closed after every outcome; an opener set
    // through setAccountingOpener leaves its database open.
    if (m_ownsAccounting)
        services::closeProgramAccounting();
}

} // namespace ui
