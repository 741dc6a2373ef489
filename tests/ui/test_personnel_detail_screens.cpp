// The per-worker screens of the worker screen: children and their counts, garnishment orders, the unit's
// special deductions, and the single-worker payroll with its navigator, "Brütnet" and "Yazdır".
#include "widget_testing.h"

#include "services/payroll/monthly_run.h"
#include "services/personnel/garnishment.h"
#include "support/test_database.h"
#include "ui/payroll/payroll_printing.h"
#include "ui/personnel/children_screen.h"
#include "ui/personnel/deduction_screen.h"
#include "ui/personnel/garnishment_screen.h"
#include "ui/personnel/single_worker_screen.h"
#include "ui/printouts/deduction_summary_screen.h"
#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/formats.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QLabel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// While an instance lives it is the payroll printer, and its destructor sets the printer back to
// null. Every form name and PayrollPrint a screen hands to print is kept here for the test to
// check.
class RecordedPrints final : public ui::PayrollPrinter {
public:
    RecordedPrints() { ui::setPayrollPrinter(this); }
    ~RecordedPrints() override { ui::setPayrollPrinter(nullptr); }
    // The parent widget and the last flag are ignored. Each call appends one form and moves one
    // print, so forms and prints always have the same length.
    void print(QWidget*, const QString& form, reports::PayrollPrint print, bool) override
    {
        forms << form;
        prints.push_back(std::move(print));
    }
    QStringList forms;
    std::vector<reports::PayrollPrint> prints;
};

class PersonnelScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        // The working year 2026 and month 3 match the TestDatabase built for 2026/3.
        m_session.calyil = QStringLiteral("2026");
        m_session.ay = 3;
        m_session.izl = m_session.udur = QStringLiteral("E");
    }
    // Values bind by position, the i-th value to the i-th "?". A failing prepare or exec ends this
    // helper with a fatal failure, and the calling test still goes on.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(sql));
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << sql.toStdString();
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return scalar(d(), sql, values); }
    QSqlDatabase d() const { return m_db.database(); }
    // With several rows for the worker, the smallest BKOD is taken. With no row, MIN gives NULL
    // and toInt gives 0.
    int unitOf(int pkayno) { return value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE PKAYNO=?"), { pkayno }).toInt(); }

    testing_support::TestDatabase m_db { 12, 2026, 3 };
    services::Session m_session;
    ui_testing::RecordedMessages m_messages;
};

TEST_F(PersonnelScreens, ChildrenMismatchStaysUntilGuncelleIsConfirmed)
{
    // A fixed day keeps the ages independent of the clock. The child born 2020-03-10 is exactly 6
    // on it.
    const QDate today(2026, 3, 10);
    exec(QStringLiteral("DELETE FROM COCUK WHERE PKAYNO=2")); // the demo's own children
    exec(QStringLiteral("INSERT INTO COCUK (PKAYNO, HNO, ADSOY, DTAR) VALUES (2, 30001, 'A', ?)"), { QDate(2022, 1, 1) });
    exec(QStringLiteral("INSERT INTO COCUK (PKAYNO, HNO, ADSOY, DTAR) VALUES (2, 30002, 'B', ?)"), { QDate(2020, 3, 10) }); // 6 today
    // The stored counts (1 under, 0 over) are chosen to disagree with the two children now on
    // file, so the screen must show the mismatch warning.
    exec(QStringLiteral("UPDATE ISCBORBIL SET COC1=1, COC2=0 WHERE PKAYNO=2"));
    ui::TFRMCOC screen(services::Workspace(d(), m_session), 2, unitOf(2), nullptr, today);
    screen.activate();
    // A is 4 and B turns 6 on this day. Both are counted under "6 Yaş Altı", so a child whose
    // sixth birthday is today is not yet counted above.
    EXPECT_EQ(screen.countText(QStringLiteral("6 Yaş Altı:")), QStringLiteral("2"));
    EXPECT_EQ(screen.countText(QStringLiteral("6 Yaş Üstü:")), QStringLiteral("0"));
    EXPECT_EQ(screen.warningText(), QStringLiteral("HATA! Bordro ile uyuşmazlık var."));
    EXPECT_EQ(screen.model()->data(screen.model()->index(1, 4), Qt::DisplayRole).toInt(), 6);

    // Answering No to the update question leaves COC1 at 1 in ISCBORBIL and keeps the warning on
    // screen.
    m_messages.answers = { false };
    screen.update();
    EXPECT_EQ(m_messages.texts.last(), services::kChildUpdateQuestion);
    EXPECT_EQ(value(QStringLiteral("SELECT COC1 FROM ISCBORBIL WHERE PKAYNO=2")).toInt(), 1);
    EXPECT_FALSE(screen.warningText().isEmpty());

    // A child added in the grid is saved with "Güncelle" before the counting.
    const int row = screen.model()->appendRow();
    // Child C, born 01.01.2010, is 16 on the fixed day. After Yes the counts become 2 under (A,
    // B), 1 over (C) and DIGCOC 3, read back as "2/1/3", and the warning clears.
    ASSERT_TRUE(screen.model()->setData(screen.model()->index(row, 0), QStringLiteral("C")));
    ASSERT_TRUE(screen.model()->setData(screen.model()->index(row, 3), QStringLiteral("01.01.2010")));
    m_messages.answers = { true };
    screen.update();
    EXPECT_EQ(value(QStringLiteral("SELECT COC1||'/'||COC2||'/'||DIGCOC FROM ISCBORBIL WHERE PKAYNO=2")).toString(), QStringLiteral("2/1/3"));
    EXPECT_TRUE(screen.warningText().isEmpty());
    EXPECT_TRUE(screen.countsWritten());

    // A birth date that is no date is named and nothing is saved.
    const int bad = screen.model()->appendRow();
    // 31 February is no date, so saveChanges returns false and names the birth date. COCUK keeps
    // only the three saved children A, B and C.
    ASSERT_TRUE(screen.model()->setData(screen.model()->index(bad, 3), QStringLiteral("31.02.2020")));
    EXPECT_FALSE(screen.saveChanges());
    EXPECT_EQ(m_messages.texts.last(), services::kBirthDateWrong);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM COCUK WHERE PKAYNO=2")).toInt(), 3);
}

TEST_F(PersonnelScreens, AnOrderWithoutATotalIsNamedAndStaysInTheGrid)
{
    exec(QStringLiteral("DELETE FROM ICRA WHERE PKAYNO=3"));
    // The stored order has DUR 'T'. It is hidden from the grid until the all box is ticked, yet
    // still enters the totals.
    exec(QStringLiteral("INSERT INTO ICRA (PKAYNO, HARNO, TUTAR, KESTUT, DUR) VALUES (3, 900, 800, 100, 'T')"));
    ui::TFRMICRA screen(services::Workspace(d(), m_session), 3);
    screen.activate();
    EXPECT_EQ(screen.model()->rowCount(), 0); // the completed order is hidden
    EXPECT_EQ(screen.totalText(QStringLiteral("Toplam İcra")), QStringLiteral("800,00")); // but counted
    EXPECT_EQ(screen.totalText(QStringLiteral("Ödenen Tutar")), QStringLiteral("0,00"));
    EXPECT_EQ(screen.totalText(QStringLiteral("Kalan")), QStringLiteral("800,00"));
    screen.allBox()->setChecked(true);
    EXPECT_EQ(screen.model()->rowCount(), 1);

    const int row = screen.model()->appendRow();
    // A row added in the grid starts with DUR 'D', not the 'T' of the stored order.
    EXPECT_EQ(screen.model()->record(row).value(QStringLiteral("DUR")).toString(), QStringLiteral("D"));
    ASSERT_TRUE(screen.model()->setData(screen.model()->index(row, 1), QStringLiteral("ANKARA 5. İCRA")));
    // post refuses a row whose amount column (2) is empty. The row stays in the grid, so it shows
    // 2 rows, while ICRA still holds only the one stored order.
    EXPECT_FALSE(screen.post());
    EXPECT_EQ(m_messages.texts.last(), QStringLiteral("DİKKAT.. Tutar Giriniz"));
    EXPECT_EQ(screen.model()->rowCount(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ICRA")).toInt(), 1);

    // "1.200,00" in Turkish grouping is stored as 1200. With the hidden order's 800 still counted,
    // Toplam İcra becomes 2.000,00.
    ASSERT_TRUE(screen.model()->setData(screen.model()->index(row, 2), QStringLiteral("1.200,00")));
    ASSERT_TRUE(screen.model()->setData(screen.model()->index(row, 3), QStringLiteral("150")));
    EXPECT_TRUE(screen.post());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ICRA WHERE PKAYNO=3 AND DUR='D' AND TUTAR=1200 AND KESTUT=150")).toInt(), 1);
    EXPECT_EQ(screen.totalText(QStringLiteral("Toplam İcra")), QStringLiteral("2.000,00"));
}

TEST_F(PersonnelScreens, DeductionsShowOnlyActiveColumnsUnderTheirNames)
{
    const int unit = unitOf(1);
    // Every ISCKES deduction is switched off, then HARNO 3 alone is made active under the name
    // "LOJMAN AİDATI". Every worker of the unit gets KES3=40.
    exec(QStringLiteral("UPDATE ISCKES SET AKTIF='H'"));
    exec(QStringLiteral("UPDATE OR INSERT INTO ISCKES (HARNO, KESADI, AKTIF) VALUES (3, 'LOJMAN AİDATI', 'E') MATCHING (HARNO)"));
    exec(QStringLiteral("UPDATE ISCBORBIL SET KES3=40 WHERE BKOD=?"), { unit });
    ui::TFRMKES screen(services::Workspace(d(), m_session), unit);
    screen.activate();
    QTableView* g = screen.grid();
    // Of the grid's deduction columns 2 to 6, only column 4 stays visible, and it is headed with
    // the active deduction's name.
    for (int c = 2; c < 7; ++c)
        EXPECT_EQ(g->isColumnHidden(c), c != 4) << c;
    EXPECT_EQ(g->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("LOJMAN AİDATI"));
    const int rows = value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=?"), { unit }).toInt();
    EXPECT_EQ(g->model()->rowCount(), rows);
    // The footer sums 40 lira per row: with 5 workers in the unit it reads 200 lira. Untrimmed,
    // the text is 15 characters long.
    EXPECT_EQ(screen.footerOf(3).trimmed(), ui::moneyText(core::Money::lira(40 * rows)));
    EXPECT_EQ(screen.footerOf(3).size(), 15);
}

TEST_F(PersonnelScreens, SingleWorkerNavigatesComputesPassiveWorkersOffersBrutnetAndPrints)
{
    const int unit = unitOf(1);
    std::vector<services::WorkerKey> list;
    QSqlQuery q(d());
    // The workers are ordered by PKAYNO. At least two are needed, since the second is made
    // passive.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT PKAYNO FROM ISCBORBIL WHERE BKOD=%1 ORDER BY PKAYNO").arg(unit)));
    while (q.next())
        list.push_back({ q.value(0).toInt(), unit });
    ASSERT_GE(list.size(), 2u);
    // MDUR='H' marks the second worker. Stepping onto him must still give a computed worker.
    exec(QStringLiteral("UPDATE ISCBORBIL SET MDUR='H' WHERE PKAYNO=? AND BKOD=?"), { list[1].pkayno, unit });

    ui::TFRMPBOR screen(services::Workspace(d(), m_session));
    screen.open(list, 0);
    ASSERT_TRUE(screen.current().worker);
    screen.step(1);
    ASSERT_TRUE(screen.current().worker); // passive, computed all the same
    EXPECT_EQ(screen.current().worker->pkayno, list[1].pkayno);
    EXPECT_EQ(screen.breakdown()->valueOf(QStringLiteral("NET ÜCRET (A.G.I. Dahil)")), ui::moneyText(screen.current().line.net));
    // The index must land on the last worker after step(2) and on the first after step(-2). With
    // exactly two workers, for instance, a step past either end stops at that end.
    screen.step(2);
    EXPECT_EQ(screen.currentIndex(), int(list.size()) - 1);
    screen.step(-2);
    EXPECT_EQ(screen.currentIndex(), 0);
    // Moving between workers of one unit must have loaded the unit's data once only.
    EXPECT_EQ(screen.view()->unitLoads(), 1);

    // "Brütnet" for a worker not paid by a net contract wage, then for one who is: No, then Yes.
    screen.BRUTNET();
    // The first worker is not yet set up as paid by a net contract wage, so "Brütnet" only names
    // that.
    EXPECT_EQ(m_messages.texts.last(), services::WorkerPayrollView::kNotNetPaid);
    // These three updates put the first worker on a net contract wage: the exemption flag in
    // PTANIM, a contract wage on position 1, and BRUTNET 'E', UKOD 1 and CG 30 on his payroll row.
    exec(QStringLiteral("UPDATE PTANIM SET ASUCISTISNA='H'"));
    exec(QStringLiteral("UPDATE POZISYON SET SOZUCRT=20000 WHERE PKOD=1"));
    exec(QStringLiteral("UPDATE ISCBORBIL SET BRUTNET='E', UKOD=1, CG=30 WHERE PKAYNO=? AND BKOD=?"), { list[0].pkayno, unit });
    // Reopening makes the screen read the changed rows before "Brütnet" is tried again.
    screen.open(list, 0);
    // Answered No, the computed daily wage is only offered, and YEVMIYE keeps its old value.
    // Answered Yes, it is written and shown with a decimal comma.
    m_messages.answers = { false };
    screen.BRUTNET();
    EXPECT_EQ(m_messages.texts.last(), QStringLiteral("Yevmiye Güncellensin mi?"));
    EXPECT_NE(value(QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=?"), { list[0].pkayno, unit }).toDouble(), 921.57);
    m_messages.answers = { true };
    screen.BRUTNET();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=?"), { list[0].pkayno, unit }).toDouble(), 921.57);
    EXPECT_EQ(screen.breakdown()->valueOf(QStringLiteral("Yevmiye")), QStringLiteral("921,57"));
    EXPECT_TRUE(screen.wageWritten());

    // "Yazdır" with "Düzenleyen Bilgisi Yaz": the worker's line alone, the typed name as the preparer.
    RecordedPrints prints;
    // findChild returns the first line edit and the first check box. The preparer field and the
    // "Düzenleyen Bilgisi Yaz" box must be those two.
    auto* preparer = screen.findChild<QLineEdit*>();
    auto* ticked = screen.findChild<QCheckBox*>();
    ASSERT_TRUE(preparer && ticked);
    preparer->setText(QStringLiteral("AYŞE DÜZENLEYEN"));
    ticked->setChecked(true);
    // Every button captioned "Yazdır" is clicked. Exactly one print must come out, holding only
    // the current worker's row, with the typed name in unit.tas.
    for (QPushButton* b : screen.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Yazdır"))
            b->click();
    ASSERT_EQ(prints.prints.size(), 1u);
    EXPECT_EQ(prints.prints[0].rows.size(), 1);
    EXPECT_EQ(prints.prints[0].unit.tas, QStringLiteral("AYŞE DÜZENLEYEN"));
}

// The garnishment screen opens the worker's yearly deduction list, for his unit.
TEST_F(PersonnelScreens, TheGarnishmentScreenOpensTheYearlyDeductionList)
{
    const int pkayno = 3;
    const int unit = unitOf(pkayno);
    ui::TFRMICRA screen(services::Workspace(d(), m_session), pkayno);
    // The unit is set before activate. The summary button must be enabled before it is clicked.
    screen.setUnit(unit);
    screen.activate();
    ASSERT_TRUE(screen.summaryButton()->isEnabled());
    bool opened = false;
    QString header;
    // The handler runs when a TFRMKES1 appears. It keeps that list's header and closes it, so
    // opened tells whether the click opened the list at all.
    ui_testing::whenShown<ui::TFRMKES1>([&](ui::TFRMKES1* list) {
        opened = true;
        header = list->headerText();
        list->close();
    });
    screen.summaryButton()->click();
    EXPECT_TRUE(opened);
    // The worker's name is ADI and SOYADI joined by one space, and the list's header must contain
    // it.
    const QString name = value(QStringLiteral("SELECT ADI||' '||SOYADI FROM SICIL WHERE PKAYNO=?"), { pkayno }).toString();
    EXPECT_TRUE(header.contains(name)) << header.toStdString() << " / " << name.toStdString();
}

} // namespace
