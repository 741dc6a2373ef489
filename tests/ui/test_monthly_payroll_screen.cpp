// The monthly payroll screen on a demo database: the list follows the unit and filter choices, edits in
// place change the computed line, the stored month follows the clerk's answer, and the single-worker view
// shows what the run stores.
#include "services/shell/database_service.h"
#include "support/test_database.h"
#include "ui/payroll/monthly_payroll_screen.h"
#include "ui/payroll/payroll_printing.h"
#include "ui/payroll/worker_breakdown.h"
#include "ui/payroll/worker_parameters_panel.h"
#include "ui/printouts/tax_base_screen.h"
#include "ui/special/special_entry_screens.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/progress_window.h"
#include "widget_testing.h"

#include <QApplication>
#include <QComboBox>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTimer>
#include <QLabel>
#include <QFontMetrics>
#include <QListView>
#include <QTableView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Keeps the payroll forms the screen hands to printing instead of opening a preview.
class RecordedPrints final : public ui::PayrollPrinter {
public:
    // Registers itself as the payroll printer for the life of the test and unregisters on
    // destruction, so prints are recorded rather than previewed.
    RecordedPrints() { ui::setPayrollPrinter(this); }
    ~RecordedPrints() override { ui::setPayrollPrinter(nullptr); }
    // Keeps the form name, the print data and whether the preview was to come first in three
    // parallel lists, in call order.
    void print(QWidget*, const QString& form, reports::PayrollPrint print, bool previewFirst) override
    {
        forms << form;
        prints.push_back(std::move(print));
        previews.push_back(previewFirst);
    }
    QStringList forms;
    std::vector<bool> previews;
    std::vector<reports::PayrollPrint> prints;
};

// Each test opens the demo database as the payroll database, sets year 2026, month 3 and unit 1,
// then builds and activates the screen on that session.
class MonthlyScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        // The screen reads through the shared payroll connection, opened here on the demo file.
        ASSERT_TRUE(services::openPayrollDatabase(m_db.path()).ok);
        m_session.calyil = QStringLiteral("2026");
        m_session.ay = 3;
        m_session.ibkod = 1;
        // Tests later change m_session and call activate again, and the screen follows those
        // changes, as the rights cases and the unit choice show.
        m_screen = std::make_unique<ui::TFRMMBOR>(services::payrollWorkspace(m_session));
        m_screen->activate();
    }
    void TearDown() override
    {
        // The screen is destroyed before the connection it reads is closed.
        m_screen.reset();
        db::payrollConnection().close();
    }
    // Returns the single value of a query on the payroll connection as an int.
    int count(const QString& sql) { return scalar(db::payrollConnection().database(), sql).toInt(); }
    // Runs a print command of the screen as the clerk does: a button, or an entry of "Bordro Yazdır".
    void printCommand(const QString& caption)
    {
        // A caption that is neither a button nor an entry of the "Bordro Yazdır" menu does
        // nothing, so tests that expect a print check the recorded forms.
        if (QPushButton* b = m_screen->button(caption)) {
            b->click();
            return;
        }
        for (QAction* a : m_screen->button(QStringLiteral("Bordro Yazdır"))->menu()->actions())
            if (a->text() == caption)
                a->trigger();
    }

    // Under "Tümü" the list holds 60 workers, as the first test checks.
    testing_support::TestDatabase m_db { 60, 2026, 3 };
    services::Session m_session;
    std::unique_ptr<ui::TFRMMBOR> m_screen;
    ui_testing::RecordedMessages m_messages;
    RecordedPrints m_prints;
};

TEST_F(MonthlyScreen, ListFollowsUnitAndStaffFilter)
{
    // The session's unit 1 is shown first and the list holds its workers.
    EXPECT_EQ(m_screen->unitBox()->currentText(), QStringLiteral("FEN İŞLERİ MÜDÜRLÜĞÜ"));
    EXPECT_EQ(m_screen->workerCount(), count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1")));
    // The staff filter is hidden while a single unit is chosen and shown under "Tümü".
    EXPECT_FALSE(m_screen->filterBox()->isVisibleTo(m_screen.get()));
    // For month 3 the period runs from the 15th of February to the 14th of March.
    EXPECT_EQ(m_screen->periodText(), QStringLiteral("15 ŞUBAT / 14 MART 2026"));

    m_screen->unitBox()->setCurrentIndex(0); // "Tümü"
    emit m_screen->unitBox()->activated(0);
    EXPECT_EQ(m_screen->workerCount(), 60);
    EXPECT_TRUE(m_screen->filterBox()->isVisibleTo(m_screen.get()));
    m_screen->filterBox()->setCurrentIndex(2); // "Sözleşmeli Personel"
    emit m_screen->filterBox()->activated(2);
    // Filter index 2 keeps the workers of units whose MTUR is 'S'.
    EXPECT_EQ(m_screen->workerCount(),
        count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL B JOIN BIRIM U ON U.BKOD=B.BKOD WHERE U.MTUR='S'")));

    // A contract unit's period runs into the next month.
    const int contract = m_screen->unitBox()->findText(QStringLiteral("ZABITA MÜDÜRLÜĞÜ"));
    m_screen->unitBox()->setCurrentIndex(contract);
    emit m_screen->unitBox()->activated(contract);
    EXPECT_EQ(m_screen->periodText(), QStringLiteral("15 MART / 14 NİSAN 2026"));
    // Choosing a unit also moves the session's unit, here to 5.
    EXPECT_EQ(m_session.ibkod, 5);
}

TEST_F(MonthlyScreen, NamesListTellsNamesakesApartAndKeepsTheDotsOfCapitalsInSight)
{
    // Two workers of one unit under the same name, and capitals with dots.
    const int first = m_screen->inputs()->workers()[0].pkayno;
    // The first two listed workers get the same name below.
    const int second = m_screen->inputs()->workers()[1].pkayno;
    QSqlQuery q(db::payrollConnection().database());
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE SICIL SET ADI='İBRAHİM', SOYADI='GÜNEŞ ÖZTÜRK' WHERE PKAYNO IN (%1, %2)")
                           .arg(first)
                           .arg(second)));
    // SORGULA reads the list again so the new names show.
    m_screen->SORGULA();
    QStringList shown;
    for (int r = 0; r < m_screen->workerCount(); ++r) {
        const services::WorkerEntry& w = m_screen->inputs()->workers()[static_cast<size_t>(r)];
        if (w.pkayno != first && w.pkayno != second)
            continue;
        const QString text = m_screen->nameList()->model()->index(r, 0).data().toString();
        EXPECT_TRUE(text.contains(QStringLiteral("İBRAHİM GÜNEŞ ÖZTÜRK"))) << text.toStdString();
        // Each line also carries the worker's pk, which is what sets the two namesakes apart.
        EXPECT_TRUE(text.contains(QString::number(w.pk))) << text.toStdString();
        shown << text;
    }
    ASSERT_EQ(shown.size(), 2);
    EXPECT_NE(shown.at(0), shown.at(1));

    // The rows of the list and of the grid leave room above the letters at every font size.
    for (int points : { 9, 14, 20 }) {
        SCOPED_TRACE(points);
        QFont font = m_screen->font();
        font.setPointSize(points);
        m_screen->setFont(font);
        // One font height plus two pixels is the least row height taken as leaving room above
        // capitals such as İ.
        const int needed = QFontMetrics(font).height() + 2;
        EXPECT_GE(m_screen->nameList()->sizeHintForRow(0), needed);
        EXPECT_GE(m_screen->salaryGrid()->rowHeight(0), needed);
    }
}

TEST_F(MonthlyScreen, SalaryGridKeepsTheCountAndSumsOfTheListedWorkersInSight)
{
    // Page 1 holds the salary grid.
    m_screen->pages()->setCurrentIndex(1);
    QTableView* totals = m_screen->totalsRow();
    EXPECT_TRUE(totals->isVisibleTo(m_screen.get()));
    // The totals row is a view of its own, not a child of the grid's viewport.
    EXPECT_NE(totals->parentWidget(), m_screen->salaryGrid()->viewport());

    const struct {
        const char* unit;
        int filter;
    } cases[] = { { "FEN İŞLERİ MÜDÜRLÜĞÜ", 0 }, { "Tümü", 0 }, { "Tümü", 2 }, { "ZABITA MÜDÜRLÜĞÜ", 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.filter));
        const int unit = m_screen->unitBox()->findText(QString::fromUtf8(c.unit));
        ASSERT_GE(unit, 0);
        m_screen->unitBox()->setCurrentIndex(unit);
        emit m_screen->unitBox()->activated(unit);
        // The filter is set only where it is shown, that is under "Tümü".
        if (m_screen->filterBox()->isVisibleTo(m_screen.get())) {
            m_screen->filterBox()->setCurrentIndex(c.filter);
            emit m_screen->filterBox()->activated(c.filter);
        }
        core::Money geltop, kestop, net;
        // The expected sums come from each worker's computed line, reached by moving the current
        // row through the whole list.
        for (int r = 0; r < m_screen->workerCount(); ++r) {
            m_screen->setCurrentRow(r);
            geltop += m_screen->currentLine()->geltop;
            kestop += m_screen->currentLine()->kestop;
            net += m_screen->currentLine()->net;
        }
        ASSERT_GT(m_screen->workerCount(), 0);
        auto shown = [&](int column) { return totals->model()->index(0, column).data().toString(); };
        ASSERT_EQ(totals->model()->rowCount(), 1);
        // Column 2 gives the worker count; columns 4 to 6 give the income, deduction and net
        // totals in the screen's money format.
        EXPECT_EQ(shown(2), QStringLiteral("TOPLAM: %1 işçi").arg(m_screen->workerCount()));
        EXPECT_EQ(shown(4), ui::moneyText(geltop));
        EXPECT_EQ(shown(5), ui::moneyText(kestop));
        EXPECT_EQ(shown(6), ui::moneyText(net));
        EXPECT_GE(totals->height(), totals->rowHeight(0));
    }
}

TEST_F(MonthlyScreen, FitsA1366By768ScreenWithItsFrame)
{
    // What such a screen leaves inside the window frame, the title bar and the taskbar.
    const QSize room(1366 - 2 * 8, 768 - 40 - 32);
    m_screen->show();
    // The minimum hints and the size after showing must all fit.
    for (const QSize size : { m_screen->minimumSizeHint(), m_screen->minimumSize(), m_screen->size() }) {
        EXPECT_LE(size.width(), room.width()) << size.width() << "x" << size.height();
        EXPECT_LE(size.height(), room.height()) << size.width() << "x" << size.height();
    }
    m_screen->hide();
}

TEST_F(MonthlyScreen, EditingAWorkerRecomputesItsLine)
{
    m_screen->setCurrentRow(2);
    const int pkayno = m_screen->currentWorker()->pkayno;
    const core::Money before = m_screen->currentLine()->geltop;
    auto* panel = m_screen->parametersPanel();
    // The edit button toggles between "Düzenle" and "Kayıt"; while editing, the other buttons are
    // disabled.
    QPushButton* toggle = m_screen->editButton();
    EXPECT_FALSE(panel->editable());
    EXPECT_EQ(toggle->text(), QStringLiteral("Düzenle"));
    toggle->click();
    EXPECT_TRUE(panel->editable());
    EXPECT_EQ(toggle->text(), QStringLiteral("Kayıt"));
    EXPECT_FALSE(m_screen->buttonPanel()->isEnabled());

    auto* wage = qobject_cast<QLineEdit*>(panel->field(QStringLiteral("YEVMIYE")));
    ASSERT_NE(wage, nullptr);
    // The wage is typed with a comma as decimal separator.
    wage->setText(QStringLiteral("2000,00"));
    // Another workstation changes a second worker meanwhile: saving reads again only the edited worker.
    const services::WorkerEntry& second = m_screen->inputs()->workers()[3];
    const core::Money otherWage = second.worker.yevmiye;
    const int other = second.pkayno;
    QSqlQuery q(db::payrollConnection().database());
    // Changed directly in the database, without the screen knowing.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE ISCBORBIL SET YEVMIYE=YEVMIYE+1 WHERE PKAYNO=%1").arg(other)));
    // Saving stores the typed wage and recomputes the current line.
    toggle->click();
    EXPECT_FALSE(panel->editable());
    EXPECT_TRUE(m_screen->buttonPanel()->isEnabled());
    EXPECT_EQ(scalar(db::payrollConnection().database(), QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=?"), { pkayno }).toDouble(), 2000.0);
    EXPECT_EQ(m_screen->currentWorker()->pkayno, pkayno);
    EXPECT_NE(m_screen->currentLine()->geltop, before);
    EXPECT_EQ(m_screen->currentWorker()->worker.yevmiye, core::Money::lira(2000));
    m_screen->setCurrentRow(3);
    // Row 3 still shows the wage read before the outside change, since only the edited worker was
    // read again.
    EXPECT_EQ(m_screen->currentWorker()->worker.yevmiye, otherWage);
}

TEST_F(MonthlyScreen, SavingTheParametersWritesOnlyWhatTheClerkChanged)
{
    m_screen->setCurrentRow(1);
    const int pkayno = m_screen->currentWorker()->pkayno;
    QSqlDatabase d = db::payrollConnection().database();
    // Amounts with more than two decimals, as other screens or programs may have stored them.
    QSqlQuery q(d);
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE ISCBORBIL SET KIDORAN=0.125, EKTAZ=1234.5678 WHERE PKAYNO=%1").arg(pkayno)));
    m_screen->setCurrentRow(2);
    // Moving away and back makes the screen read the worker again with these values.
    m_screen->setCurrentRow(1);
    auto* panel = m_screen->parametersPanel();
    m_screen->editButton()->click();
    // Only the daily wage is edited, to an amount with four decimals.
    qobject_cast<QLineEdit*>(panel->field(QStringLiteral("YEVMIYE")))->setText(QStringLiteral("1234,5678"));
    // Only the field typed into counts as changed, so KIDORAN and EKTAZ are expected to keep their
    // stored decimals after saving.
    EXPECT_EQ(panel->changes().keys(), QStringList { QStringLiteral("YEVMIYE") });
    m_screen->editButton()->click();
    auto stored = [&](const char* column) {
        return scalar(d, QStringLiteral("SELECT %1 FROM ISCBORBIL WHERE PKAYNO=?").arg(QLatin1String(column)), { pkayno }).toDouble();
    };
    // The typed wage keeps its four decimals.
    EXPECT_DOUBLE_EQ(stored("YEVMIYE"), 1234.5678);
    EXPECT_DOUBLE_EQ(stored("KIDORAN"), 0.125);
    EXPECT_DOUBLE_EQ(stored("EKTAZ"), 1234.5678);
}

TEST_F(MonthlyScreen, SavedEditWritesItsAuditRowWithTheUpdate)
{
    // With izl and udur set to "E", saving an edit is expected to write an IZLEM row.
    m_session.izl = QStringLiteral("E");
    m_session.udur = QStringLiteral("E");
    m_session.usr = QStringLiteral("AYSE");
    const QString audited = QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='İSC-BORBİL' AND TUR='D'");
    m_screen->setCurrentRow(2);
    const services::WorkerEntry* w = m_screen->currentWorker();
    const int pkayno = w->pkayno;
    // The audit description is expected to start with the worker's pk, name and unit.
    const QString who = QStringLiteral("P.KODU-ADI: %1-%2 BİRİM:%3").arg(w->pk).arg(w->adsoy, w->birim);
    auto* wage = qobject_cast<QLineEdit*>(m_screen->parametersPanel()->field(QStringLiteral("YEVMIYE")));

    m_screen->editButton()->click();
    wage->setText(QStringLiteral("2100,00"));
    m_screen->editButton()->click();
    // A successful save shows no message.
    EXPECT_TRUE(m_messages.texts.isEmpty()) << m_messages.texts.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(count(audited), 1);
    const QString description = scalar(db::payrollConnection().database(),
        QStringLiteral("SELECT ACIK FROM IZLEM WHERE BOLUM='İSC-BORBİL'")).toString();
    EXPECT_TRUE(description.startsWith(who + QLatin1Char('-'))) << description.toStdString();
    // The changed field is written as its name, a colon and the new amount followed by a dash.
    EXPECT_TRUE(description.contains(QStringLiteral("YEVMIYE:2.100,00-"))) << description.toStdString();

    // The worker's row vanished meanwhile: the update fails and leaves no audit row behind.
    m_screen->editButton()->click();
    wage->setText(QStringLiteral("2200,00"));
    QSqlQuery q(db::payrollConnection().database());
    // The worker's row is deleted without the screen knowing.
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM ISCBORBIL WHERE PKAYNO=%1 AND BKOD=%2").arg(pkayno).arg(w->bkod)));
    m_screen->editButton()->click();
    // The failed update shows one message and leaves the panel open for editing.
    EXPECT_EQ(m_messages.texts.size(), 1);
    EXPECT_TRUE(m_screen->parametersPanel()->editable());
    // No second audit row exists, since the update wrote nothing.
    EXPECT_EQ(count(audited), 1);
}

TEST_F(MonthlyScreen, PendingEditIsDroppedByVazgecAndGuardsCikis)
{
    m_screen->setCurrentRow(1);
    const int pkayno = m_screen->currentWorker()->pkayno;
    auto* panel = m_screen->parametersPanel();
    auto* wage = qobject_cast<QLineEdit*>(panel->field(QStringLiteral("YEVMIYE")));
    const QString storedText = wage->text();
    const double storedWage = scalar(db::payrollConnection().database(),
        QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=?"), { pkayno }).toDouble();
    QPushButton* cancel = m_screen->button(QStringLiteral("Vazgeç"));
    ASSERT_NE(cancel, nullptr);
    // Vazgeç is enabled only while editing, and the fields are read-only otherwise.
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_TRUE(wage->isReadOnly());

    m_screen->editButton()->click();
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_FALSE(wage->isReadOnly());
    wage->setText(QStringLiteral("9999,00"));
    // Vazgeç drops the typed wage and puts the stored text back.
    cancel->click();
    EXPECT_FALSE(panel->editable());
    EXPECT_EQ(wage->text(), storedText);
    EXPECT_EQ(m_screen->editButton()->text(), QStringLiteral("Düzenle"));
    EXPECT_TRUE(m_screen->buttonPanel()->isEnabled());

    // "Çıkış" with a pending change asks; "Hayır" stays with the edit, "Evet" leaves without saving.
    m_screen->editButton()->click();
    wage->setText(QStringLiteral("9999,00"));
    m_messages.answers = { false };
    m_screen->button(QStringLiteral("Çıkış"))->click();
    ASSERT_EQ(m_messages.texts, QStringList { QStringLiteral("Yapılan değişiklikler kaydedilmedi. Çıkmak istiyor musunuz?") });
    EXPECT_TRUE(panel->editable());
    EXPECT_EQ(wage->text(), QStringLiteral("9999,00"));
    // The screen was not closed.
    EXPECT_NE(m_screen->result(), QDialog::Accepted);

    m_messages.answers = { true };
    // Answered Yes: the screen closes with Accepted, editing ends and the stored wage is
    // unchanged.
    m_screen->button(QStringLiteral("Çıkış"))->click();
    EXPECT_EQ(m_messages.texts.size(), 2);
    EXPECT_FALSE(panel->editable());
    EXPECT_EQ(m_screen->result(), QDialog::Accepted);
    EXPECT_EQ(scalar(db::payrollConnection().database(), QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=?"), { pkayno }).toDouble(), storedWage);
}

TEST_F(MonthlyScreen, OperationRightOfMaasBordrosuGovernsTheWritingCommands)
{
    // Each case sets the session's rights rows and its k; only the operation field of a code 11
    // row decides, whatever k holds or other codes say.
    const struct {
        const char* name;
        std::vector<services::RightRow> rights;
        const char* lastK; // what the last lookup of another entry left in the session
        bool writes;
    } cases[] = {
        { "no row for the code", {}, "E", true },
        { "operation allowed", { { "11", "E", "E" } }, "E", true },
        { "operation empty", { { "11", "E", "" } }, "E", true },
        { "refused here, allowed elsewhere", { { "12", "E", "E" }, { "11", "E", "H" } }, "E", false },
        { "refused elsewhere only", { { "12", "E", "H" } }, "H", true },
        { "operation refused", { { "11", "E", "H" } }, "E", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_session.rights = c.rights;
        m_session.k = QString::fromLatin1(c.lastK);
        // activate reads the rights again and enables or disables the writing commands.
        m_screen->activate();
        for (const char* caption : { "Bordro Yazdır", "Brüt Net Hesapla" })
            EXPECT_EQ(m_screen->button(QString::fromUtf8(caption))->isEnabled(), c.writes) << caption;
        EXPECT_EQ(m_screen->editButton()->isEnabled(), c.writes);
        // Reading commands stay.
        EXPECT_TRUE(m_screen->button(QStringLiteral("Fiş Yazdır"))->isEnabled());
        EXPECT_TRUE(m_screen->button(QStringLiteral("Bordro"))->isEnabled());
    }
    // Without the right nothing is stored even when the command is reached.
    m_screen->editButton()->click();
    EXPECT_FALSE(m_screen->parametersPanel()->editable());
}

TEST_F(MonthlyScreen, StoringTheMonthAsksBeforeReplacing)
{
    // The first store of month 3 asks nothing and writes one row per listed worker.
    EXPECT_TRUE(m_screen->YAZHAZIRLA());
    const int rows = count(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE BKOD=1 AND AY=3"));
    EXPECT_EQ(rows, m_screen->workerCount());
    EXPECT_TRUE(m_messages.texts.isEmpty());

    m_messages.answers = { false };
    // With March already stored the clerk is warned that the old rows will be deleted; No keeps
    // them.
    EXPECT_FALSE(m_screen->YAZHAZIRLA());
    ASSERT_EQ(m_messages.texts.size(), 1);
    EXPECT_EQ(m_messages.texts.last(), QStringLiteral("D İ K K A T MART AYI MAASLARI YAPILMIŞTIR.\nESKİ BİLGİLER SİLİNECEKTİR"));

    m_messages.answers = { true };
    // Yes replaces them with the same number of rows.
    EXPECT_TRUE(m_screen->YAZHAZIRLA());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE BKOD=1 AND AY=3")), rows);

    m_screen->setMonth(2);
    // An earlier month cannot be run again and is refused without a question.
    EXPECT_FALSE(m_screen->YAZHAZIRLA());
    EXPECT_EQ(m_messages.texts.last(), QStringLiteral("DİKKAT! Belirtilen ay için yeniden bordro düzenleyemezsiniz.."));
}

TEST_F(MonthlyScreen, StoringShowsItsProgressAndIptalKeepsTheStoredMonth)
{
    // With no delay the progress window shows at once; the guard puts 400 back when the test ends.
    ui::ProgressWindow::setDelay(0);
    const auto restoreDelay = qScopeGuard([] { ui::ProgressWindow::setDelay(400); });
    ASSERT_TRUE(m_screen->YAZHAZIRLA());
    // Marked, so that a run that went through would show by writing the computed nets back.
    QSqlQuery mark(db::payrollConnection().database());
    // Adding 1 to every stored net lets the test tell whether a run rewrote the rows.
    ASSERT_TRUE(mark.exec(QStringLiteral("UPDATE ISCMAAS SET NET = NET + 1 WHERE BKOD=1 AND AY=3")));
    const QString stored = scalar(db::payrollConnection().database(),
        QStringLiteral("SELECT LIST(PKAYNO||':'||NET) FROM ISCMAAS WHERE BKOD=1 AND AY=3")).toString();

    // The clerk presses "İptal" on the window as soon as it shows.
    QString label;
    // A zero-interval timer fires once the event loop runs inside the store, finds the visible
    // progress dialog, keeps its label and presses its button.
    QTimer clerk;
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible()) {
                label = dialog->labelText();
                // The first push button found in the dialog is clicked as İptal.
                if (auto* cancel = dialog->findChild<QPushButton*>())
                    cancel->click();
                clerk.stop();
            }
    });
    clerk.start(0);
    m_messages.answers = { true };
    EXPECT_FALSE(m_screen->YAZHAZIRLA());
    EXPECT_EQ(label, QStringLiteral("Bordro kaydediliyor..."));
    // Cancelling shows the stopped message and leaves the marked nets as they were.
    EXPECT_EQ(m_messages.texts.last(), services::stoppedMessage());
    EXPECT_EQ(scalar(db::payrollConnection().database(),
                  QStringLiteral("SELECT LIST(PKAYNO||':'||NET) FROM ISCMAAS WHERE BKOD=1 AND AY=3")).toString(),
        stored);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(w) && w->isVisible()) << "the window is gone with the job";

    // Let through, the same store writes the screen's lines again.
    m_messages.answers = { true };
    // The timer has stopped, so this store runs through and writes the computed nets, which differ
    // from the marked ones by 1.
    EXPECT_TRUE(m_screen->YAZHAZIRLA());
    EXPECT_NE(scalar(db::payrollConnection().database(),
                  QStringLiteral("SELECT LIST(PKAYNO||':'||NET) FROM ISCMAAS WHERE BKOD=1 AND AY=3")).toString(),
        stored);
}

TEST_F(MonthlyScreen, PrintingWithoutStoringPrintsTheStoredMonthWithItsOwnTotals)
{
    // Nothing stored yet: the slips are refused and nothing is printed.
    printCommand(QStringLiteral("Fiş Yazdır"));
    EXPECT_TRUE(m_prints.forms.isEmpty());
    ASSERT_EQ(m_messages.texts.size(), 1);
    // Before anything is stored there is nothing to print, so the command says so and prints
    // nothing.
    EXPECT_TRUE(m_messages.texts.last().contains(QStringLiteral("KAYITLI BORDRO BULUNAMADI"))) << m_messages.texts.last().toStdString();

    ASSERT_TRUE(m_screen->YAZHAZIRLA());
    // The clerk then raises a wage, so the list no longer matches what is stored.
    m_screen->setCurrentRow(1);
    const int pkayno = m_screen->currentWorker()->pkayno;
    m_screen->editButton()->click();
    qobject_cast<QLineEdit*>(m_screen->parametersPanel()->field(QStringLiteral("YEVMIYE")))->setText(QStringLiteral("3000,00"));
    // Saving the raised wage changes the current line, so its net no longer matches the stored
    // one.
    m_screen->editButton()->click();
    const core::Money storedNet = core::Money::fromDouble(scalar(db::payrollConnection().database(),
        QStringLiteral("SELECT NET FROM ISCMAAS WHERE PKAYNO=? AND AY=3 AND TUR='1'"), { pkayno }).toDouble());
    ASSERT_NE(m_screen->currentLine()->net, storedNet);

    const struct {
        const char* command;
        const char* form;
    } cases[] = { { "Toplu Yazdır", "short" }, { "Detay Yazdır", "detail" }, { "Fiş Yazdır", "payslip" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        m_messages.texts.clear();
        m_messages.answers = { false }; // keep the stored month
        m_prints.forms.clear();
        m_prints.prints.clear();
        printCommand(QString::fromUtf8(c.command));
        // Each command hands over its own form name.
        ASSERT_EQ(m_prints.forms, QStringList { QString::fromLatin1(c.form) });
        const reports::PayrollPrint& p = m_prints.prints.front();
        EXPECT_EQ(p.periodText, m_screen->periodText());
        // The period text is the screen's.
        EXPECT_TRUE(p.periodFromScreen);
        EXPECT_EQ(p.rows.size(), m_screen->workerCount());
        ASSERT_TRUE(p.totals.has_value());
        // The print's totals must equal the sums of its own rows, not of the screen's list.
        const services::PeriodTotals own = reports::totalsOfRows(p.rows);
        for (const char* total : { "GELTOP", "KESTOP", "NET", "GELVER", "DAMVER" })
            EXPECT_EQ(own.value(QString::fromLatin1(total)), p.totals->value(QString::fromLatin1(total))) << total;
        for (int r = 0; r < p.rows.size(); ++r) {
            if (p.rows.at(r).value(QStringLiteral("PKAYNO")).toInt() == pkayno) {
                // The edited worker prints with his stored net.
                EXPECT_EQ(p.rows.at(r).money(QStringLiteral("NET")), storedNet);
            }
        }
    }

    // A guard stops the run of an earlier month, and that month has nothing stored: said, not printed.
    m_prints.forms.clear();
    m_messages.texts.clear();
    // Month 2 is earlier, so the run is guarded, and nothing of it is stored.
    m_screen->setMonth(2);
    printCommand(QStringLiteral("Toplu Yazdır"));
    EXPECT_TRUE(m_prints.forms.isEmpty());
    // Two messages: the guard, then the missing stored payroll.
    ASSERT_EQ(m_messages.texts.size(), 2);
    EXPECT_EQ(m_messages.texts.first(), QStringLiteral("DİKKAT! Belirtilen ay için yeniden bordro düzenleyemezsiniz.."));
    EXPECT_TRUE(m_messages.texts.last().contains(QStringLiteral("KAYITLI BORDRO BULUNAMADI")));
}

TEST_F(MonthlyScreen, ChoosingAMonthRereadsTheListAndMovesTheSessionMonth)
{
    EXPECT_EQ(m_screen->monthBox()->currentText(), QStringLiteral("MART"));
    const int february = m_screen->monthBox()->findText(QStringLiteral("ŞUBAT"));
    m_screen->monthBox()->setCurrentIndex(february);
    emit m_screen->monthBox()->activated(february);
    // The session month follows the choice, as do the screen's month and its inputs.
    EXPECT_EQ(m_session.ay, 2);
    EXPECT_EQ(m_screen->month(), 2);
    EXPECT_EQ(m_screen->inputs()->selection().month, 2);
    EXPECT_EQ(m_screen->periodText(), QStringLiteral("15 OCAK / 14 ŞUBAT 2026"));

    // The chosen month is the one stored, and its own printout follows.
    m_messages.answers = { true };
    // Toplu Yazdır with the answer Yes stores month 2 before printing it.
    printCommand(QStringLiteral("Toplu Yazdır"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE BKOD=1 AND AY=2 AND TUR='1'")), m_screen->workerCount());
    // March, never stored in this test, still has no rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE AY=3 AND TUR='1'")), 0);
    ASSERT_EQ(m_prints.prints.size(), 1u);
    EXPECT_EQ(m_prints.prints.front().month, 2);
    EXPECT_EQ(m_prints.prints.front().periodText, QStringLiteral("15 OCAK / 14 ŞUBAT 2026"));
}

// "Matrahlar" opens the tax bases at the current worker with the navigator over the screen's list; the
// entry flag of "Matralar" decides, as on the worker screen.
TEST_F(MonthlyScreen, MatrahlarOpensTheTaxBasesOfTheCurrentWorkerByTheEntryRight)
{
    // The cases use code 4; only its entry field, the second value, decides, not its operation
    // field or other codes.
    const struct {
        const char* name;
        std::vector<services::RightRow> rights;
        bool enabled;
    } cases[] = {
        { "no row for the code", {}, true },
        { "entry allowed, operation refused", { { "4", "E", "H" } }, true },
        { "entry refused", { { "4", "H", "E" } }, false },
        { "refused for another code only", { { "3", "H", "H" } }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_session.rights = c.rights;
        m_screen->activate();
        EXPECT_EQ(m_screen->button(QStringLiteral("Matrahlar"))->isEnabled(), c.enabled);
    }
    // Rights cleared so the button is enabled again.
    m_session.rights = {};
    m_screen->activate();
    m_screen->setCurrentRow(3);
    const services::WorkerEntry* current = m_screen->currentWorker();
    ASSERT_TRUE(current);
    const int next = m_screen->inputs()->workers()[4].pkayno;
    int opened = 0, unit = 0, position = -1, moved = 0;
    bool navigator = false;
    // Records where the tax base screen opens, then moves it one worker on with navigator button 2
    // and closes it.
    ui_testing::whenShown<ui::TFRMGVEKTAS>([&](ui::TFRMGVEKTAS* bases) {
        opened = bases->currentWorker();
        // The unit number is the last word of the unit label.
        unit = bases->unitLabel()->text().section(u' ', -1).toInt();
        position = bases->position();
        navigator = bases->navigator()[2]->isEnabled();
        bases->navigator()[2]->click();
        moved = bases->currentWorker();
        bases->closeWith(QDialog::Accepted);
    });
    m_screen->button(QStringLiteral("Matrahlar"))->click();
    EXPECT_EQ(opened, current->pkayno);
    EXPECT_EQ(unit, current->bkod);
    // The position matches the screen's current row 3, and the next worker is workers()[4] of the
    // same list.
    EXPECT_EQ(position, 3);
    EXPECT_TRUE(navigator);
    EXPECT_EQ(moved, next);
    EXPECT_TRUE(m_messages.texts.isEmpty()) << m_messages.texts.join(u'|').toStdString();
}

TEST_F(MonthlyScreen, SingleWorkerViewShowsWhatTheRunStores)
{
    m_screen->setCurrentRow(4);
    ui::BreakdownData d;
    // The view is filled from the screen's current worker, its computed line and the screen's
    // inputs.
    d.worker = m_screen->currentWorker();
    d.line = m_screen->currentLine();
    d.inputs = m_screen->inputs();
    ui::WorkerBreakdown view;
    view.showWorker(d);
    EXPECT_EQ(view.valueOf(QStringLiteral("Adı ve Soyadı")), d.worker->adsoy);

    // The view computes nothing of its own: its figures are the ones the run stores.
    ASSERT_TRUE(m_screen->YAZHAZIRLA());
    QSqlQuery q(db::payrollConnection().database());
    // The stored row of that worker for month 3 and his unit.
    q.prepare(QStringLiteral("SELECT NET, GELTOP, KESTOP, SIGHI, GELVERKES FROM ISCMAAS WHERE PKAYNO=? AND AY=3 AND BKOD=?"));
    q.bindValue(0, d.worker->pkayno);
    q.bindValue(1, d.worker->bkod);
    ASSERT_TRUE(q.exec() && q.next());
    // Stored amounts are formatted as the view shows them before comparing.
    auto stored = [&](int i) { return ui::moneyText(core::Money::fromDouble(q.value(i).toDouble())); };
    EXPECT_EQ(view.valueOf(QStringLiteral("NET ÜCRET (A.G.I. Dahil)")), stored(0));
    EXPECT_EQ(view.valueOf(QStringLiteral("GELİRLER TOPLAMI")), stored(1));
    EXPECT_EQ(view.valueOf(QStringLiteral("KESİNTİLER TOPLAMI")), stored(2));
    EXPECT_EQ(view.valueOf(QStringLiteral("Sigorta Hissesi (i)")), stored(3));
    EXPECT_EQ(view.valueOf(QStringLiteral("Kesilen Gelir Vergisi")), stored(4));
}

TEST_F(MonthlyScreen, SingleWorkerPrintGoesThroughThePayrollPrinterWithThatWorkerOnly)
{
    // A worker listed in a second unit as well: only the line the view shows is printed.
    m_screen->setCurrentRow(2);
    const int pkayno = m_screen->currentWorker()->pkayno;
    QSqlQuery q(db::payrollConnection().database());
    // Copies the worker's row into unit 5, so under "Tümü" he is listed twice.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ISCBORBIL (PKAYNO, BKOD, PKOD, MDUR, YEVMIYE, CG, DURUM, MHALI) "
                                      "SELECT PKAYNO, 5, PKOD, MDUR, YEVMIYE, CG, DURUM, MHALI FROM ISCBORBIL "
                                      "WHERE PKAYNO=%1 AND BKOD=1")
                           .arg(pkayno)))
        << q.lastError().text().toStdString();
    m_screen->unitBox()->setCurrentIndex(0); // "Tümü"
    emit m_screen->unitBox()->activated(0);
    int row = -1;
    // The unit-1 copy is the row chosen for printing.
    for (int r = 0; r < m_screen->workerCount(); ++r)
        if (m_screen->inputs()->workers()[static_cast<size_t>(r)].pkayno == pkayno
            && m_screen->inputs()->workers()[static_cast<size_t>(r)].bkod == 1)
            row = r;
    ASSERT_GE(row, 0);

    // The institution's switches choose the form and whether the preview or the printer dialog comes first.
    const struct {
        const char* oniz;
        const char* ibortur;
        bool previewFirst;
        const char* form;
    } cases[] = { { "E", "1", true, "detail" }, { "H", "2", false, "short" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE PTANIM SET ONIZ='%1', IBORTUR='%2'")
                               .arg(QString::fromLatin1(c.oniz), QString::fromLatin1(c.ibortur))));
        m_prints.forms.clear();
        m_prints.prints.clear();
        m_prints.previews.clear();
        m_screen->setCurrentRow(row);
        // Inside the single-worker view every button whose caption holds "Yazdır" is pressed, then
        // the view is closed.
        ui_testing::whenShown<ui::TFRMPBOR1>([](ui::TFRMPBOR1* view) {
            for (QPushButton* b : view->findChildren<QPushButton*>())
                if (b->text().contains(QStringLiteral("Yazdır")))
                    b->click();
            view->closeWith(QDialog::Accepted);
        });
        m_screen->button(QStringLiteral("Bordro"))->click();
        ASSERT_EQ(m_prints.forms, QStringList { QString::fromLatin1(c.form) }) << m_messages.texts.join(u'|').toStdString();
        EXPECT_EQ(m_prints.previews.front(), c.previewFirst);
        const reports::PayrollPrint& p = m_prints.prints.front();
        // One row only: the unit-1 line, with the net the screen computed.
        ASSERT_EQ(p.rows.size(), 1);
        EXPECT_EQ(p.rows.at(0).value(QStringLiteral("PKAYNO")).toInt(), pkayno);
        EXPECT_EQ(p.rows.at(0).value(QStringLiteral("BKOD")).toInt(), 1);
        EXPECT_EQ(p.rows.at(0).money(QStringLiteral("NET")), m_screen->currentLine()->net);
    }
}

// Beside the period: never stored, stored, changed since it was stored (an input moved a worker's pay, a
// worker joined the list) and stored again; each as the fresh computation and the stored rows compare.
TEST_F(MonthlyScreen, ThePeriodSaysWhetherTheMonthIsStoredOrChangedSince)
{
    using Kind = services::MonthState::Kind;
    EXPECT_EQ(m_screen->monthState().kind, Kind::NeverStored);
    EXPECT_EQ(m_screen->monthStateText(), QStringLiteral("Kaydedilmedi"));

    ASSERT_TRUE(m_screen->YAZHAZIRLA());
    EXPECT_EQ(m_screen->monthState().kind, Kind::Stored);
    EXPECT_EQ(m_screen->monthStateText(), QStringLiteral("Kayıtlı"));
    // The status line tells how many workers were stored.
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("%1 işçinin bordrosu kaydedildi.").arg(m_screen->workerCount()));

    // Each change is applied in turn and the list read again; the text follows a comparison of
    // computed and stored rows, so raising then lowering the wage returns to "Kayıtlı".
    const struct {
        const char* name;
        const char* change;
        const char* shown;
    } cases[] = {
        { "a wage raised", "UPDATE ISCBORBIL SET YEVMIYE=YEVMIYE+100 WHERE BKOD=1 AND PKAYNO=(SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1)",
            "Kayıttan sonra değişti: 1 işçi" },
        { "the wage back", "UPDATE ISCBORBIL SET YEVMIYE=YEVMIYE-100 WHERE BKOD=1 AND PKAYNO=(SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1)",
            "Kayıtlı" },
        { "a stored worker off the payroll", "UPDATE ISCBORBIL SET MDUR='H' WHERE BKOD=1 AND PKAYNO=(SELECT MAX(PKAYNO) FROM ISCBORBIL WHERE BKOD=1)",
            "Kayıttan sonra değişti: 1 işçi" },
    };
    for (const auto& c : cases) {
        QSqlQuery q(db::payrollConnection().database());
        ASSERT_TRUE(q.exec(QString::fromUtf8(c.change))) << c.name;
        m_screen->SORGULA();
        EXPECT_EQ(m_screen->monthStateText(), QString::fromUtf8(c.shown)) << c.name;
    }
    // Stored again: as stored.
    m_messages.answers = { true };
    ASSERT_TRUE(m_screen->YAZHAZIRLA());
    EXPECT_EQ(m_screen->monthStateText(), QStringLiteral("Kayıtlı"));
    // Another month has nothing stored.
    m_screen->setMonth(4);
    EXPECT_EQ(m_screen->monthStateText(), QStringLiteral("Kaydedilmedi"));
}

// "Brüt Net Hesapla" says what it did and the totals it left, also when no worker is paid by the net wage.
TEST_F(MonthlyScreen, BrutNetHesaplaSaysWhatItDid)
{
    QPushButton* brut = m_screen->button(QStringLiteral("Brüt Net Hesapla"));
    brut->click();
    // Either way the status ends with the recomputed worker count and the income total.
    const QString totals = QStringLiteral("Bordro yeniden hesaplandı: %1 işçi, Gelir Toplamı ").arg(m_screen->workerCount());
    // No worker has BRUTNET set in the demo data, so the wages stay.
    EXPECT_TRUE(m_screen->statusText().startsWith(QStringLiteral("Brüt Net Hesapla: Net sözleşme ücretiyle ödenen işçi yok; yevmiyeler değişmedi.")))
        << m_screen->statusText().toStdString();
    EXPECT_TRUE(m_screen->statusText().contains(totals)) << m_screen->statusText().toStdString();

    QSqlQuery q(db::payrollConnection().database());
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE POZISYON SET SOZUCRT=20000 WHERE PKOD=1")));
    // One unit-1 worker is set to be paid by the net contract wage of position 1, 20000, with CG
    // 30.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE ISCBORBIL SET BRUTNET='E', UKOD=1, CG=30 WHERE BKOD=1 AND PKAYNO=(SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1)")));
    brut->click();
    // Now that worker's daily wage is derived from the net wage.
    EXPECT_TRUE(m_screen->statusText().startsWith(QStringLiteral("Brüt Net Hesapla: 1 işçinin yevmiyesi net sözleşme ücretinden hesaplandı.")))
        << m_screen->statusText().toStdString();
    EXPECT_TRUE(m_screen->statusText().contains(totals)) << m_screen->statusText().toStdString();
}

// "Mesai Puantaj" opens the overtime hours of the current worker's unit and the month on screen, on his line.
TEST_F(MonthlyScreen, MesaiPuantajOpensTheHoursOfTheWorkersUnitAndMonth)
{
    QPushButton* hours = m_screen->button(QStringLiteral("Mesai Puantaj"));
    // Enabled under the default rights.
    ASSERT_TRUE(hours->isEnabled());
    m_screen->setMonth(2);
    m_screen->setCurrentRow(2);
    const services::WorkerEntry* w = m_screen->currentWorker();
    ASSERT_NE(w, nullptr);
    const int pkayno = w->pkayno, bkod = w->bkod;
    // The month's hour rows, as "Yenile" makes them.
    QSqlQuery q(db::payrollConnection().database());
    // Hour rows of month 2 for every MDUR 'E' worker of the current unit.
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO ISCFMES (BKOD, PKAYNO, YIL, AY) SELECT BKOD, PKAYNO, '2026', 2 FROM ISCBORBIL WHERE BKOD=? AND MDUR='E'")));
    q.addBindValue(bkod);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    bool opened = false;
    ui_testing::whenShown<ui::TFRMFMBIL>([&](ui::TFRMFMBIL* s) {
        opened = true;
        // Month 2 is expected at index 1 of the hour screen's month box.
        EXPECT_EQ(s->monthBox()->currentIndex(), 1);
        const int row = s->grid()->currentIndex().row();
        ASSERT_GE(row, 0);
        // The hour screen starts on the current worker's row, and that row can be edited.
        EXPECT_EQ(s->model()->record(row).value(QStringLiteral("PKAYNO")).toInt(), pkayno);
        EXPECT_TRUE(s->model()->flags(s->grid()->currentIndex()) & Qt::ItemIsEditable);
        s->button(QStringLiteral("ESC-Çıkış"))->click();
    });
    hours->click();
    EXPECT_TRUE(opened);

    // Without the entry right of "Fazla Mesai Bilgileri" the button stays off.
    m_session.rights = { { "6", "H", "H" } };
    m_screen->activate();
    EXPECT_FALSE(hours->isEnabled());
}

} // namespace

namespace {

// A worker whose stored daily wage no payroll can hold: the list still opens (his line empty, his name
// and the reason given once), and storing the month refuses him by name and writes nothing.
TEST_F(MonthlyScreen, AWorkerWhoseAmountsCannotBeComputedIsNamedAndTheMonthIsNotStored)
{
    // count gives the lowest PKAYNO of unit 1 as an int.
    const int pkayno = count(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1"));
    // One wage too large to hold and one negative wage, each run in turn.
    for (const double wage : { 1e23, -5.0 }) {
        SCOPED_TRACE(wage);
        {
            QSqlDatabase d = db::payrollConnection().database();
            // Written in a committed transaction on the payroll connection before the screen reads
            // again.
            ASSERT_TRUE(d.transaction());
            QSqlQuery q(d);
            ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE ISCBORBIL SET YEVMIYE=? WHERE PKAYNO=? AND BKOD=1")));
            q.addBindValue(wage);
            q.addBindValue(pkayno);
            ASSERT_TRUE(q.exec());
            ASSERT_TRUE(d.commit());
        }
        m_messages.texts.clear();
        m_screen->SORGULA();
        // The list still opens with the other workers.
        ASSERT_GT(m_screen->workerCount(), 1);
        // Exactly one message names the worker and says his payroll cannot be computed.
        ASSERT_EQ(m_messages.texts.size(), 1);
        EXPECT_TRUE(m_messages.texts.first().contains(QStringLiteral("(PKAYNO %1): bordrosu hesaplanamıyor").arg(pkayno)))
            << m_messages.texts.first().toStdString();

        m_messages.texts.clear();
        m_messages.answers = { true };
        // Storing is refused: no March row of unit 1 is written, and the worker is named again.
        EXPECT_FALSE(m_screen->YAZHAZIRLA());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE BKOD=1 AND AY=3")), 0);
        ASSERT_FALSE(m_messages.texts.isEmpty());
        EXPECT_TRUE(m_messages.texts.join(u'|').contains(QStringLiteral("(PKAYNO %1)").arg(pkayno)))
            << m_messages.texts.join(u'|').toStdString();
    }
}

} // namespace
