// The list screen and its detail screens as the clerk uses them: printing only through the printer dialog,
// "Yazdır" following the operation right, the staff-kind choice only for "Tümü", and the detail lists'
// date messages.
#include "services/payroll/monthly_run.h"
#include "support/sample_units.h"
#include "support/test_database.h"
#include "ui/printouts/list_screen.h"
#include "ui/printouts/pension_list_screen.h"
#include "widget_testing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using services::ListKind;

class RecordedOutput final : public ui::ListOutput {
public:
    RecordedOutput() { ui::setListOutput(this); }
    ~RecordedOutput() override { ui::setListOutput(nullptr); }
    // Counts each printer-dialog request and returns accept, so setting accept to false plays the
    // clerk cancelling the dialog.
    bool choosePrinter(QWidget*, QPrinter&) override
    {
        ++dialogs;
        return accept;
    }
    // Records the report title and the preview flag in call order, so a test can check what was
    // printed and how it was shown.
    void show(QWidget*, reports::Report& report, QPrinter&, bool preview) override
    {
        shown << report.title();
        previews << preview;
    }
    // These fields are public so each test can set the dialog answer and read back the recorded
    // results.
    bool accept = true;
    int dialogs = 0;
    QStringList shown;
    QList<bool> previews;
};

class ListScreens : public ::testing::Test {
protected:
    // Builds one database for the whole suite and writes its March 2026 payroll once, so every
    // test reads the same stored rows.
    static void SetUpTestSuite()
    {
        s_db = new testing_support::TestDatabase(20, 2026, 3);
        ASSERT_TRUE(s_db->error().isEmpty());
        services::Selection s;
        s.year = QStringLiteral("2026");
        s.month = 3;
        services::RunOptions o;
        // With replaceExisting set, the run is expected to report Written rather than any other
        // status.
        o.replaceExisting = true;
        ASSERT_EQ(services::YAZHAZIRLA(s_db->database(), services::PayrollInputs::load(s_db->database(), s), o).status,
            services::RunOutcome::Status::Written);
    }
    static void TearDownTestSuite()
    {
        delete s_db;
        s_db = nullptr;
    }
    // Resets the session before each test, because tests change it (the second test sets k). Day 5
    // and "PERŞEMBE" give the date line "5 MART 2026 PERŞEMBE", and oniz "H" means printing
    // without preview.
    void SetUp() override
    {
        m_session.calyil = QStringLiteral("2026");
        m_session.ay = 3;
        m_session.gun = 5;
        m_session.gunadi = QStringLiteral("PERŞEMBE");
        m_session.ibkod = 1;
        m_session.tur = QStringLiteral("BELEDİYE");
        m_session.oniz = QStringLiteral("H");
    }
    services::Session m_session;
    static inline testing_support::TestDatabase* s_db = nullptr;
};

TEST_F(ListScreens, PrintingGoesThroughThePrinterDialogAndACancelPrintsNothing)
{
    ui_testing::RecordedMessages messages;
    RecordedOutput output;
    ui::TFRMLISTE screen(services::Workspace(s_db->database(), m_session));
    screen.activate();
    EXPECT_EQ(screen.heading(), QStringLiteral("B A N K A   L İ S T E S İ"));
    EXPECT_EQ(screen.dateLine(), QStringLiteral("5 MART 2026 PERŞEMBE"));
    ASSERT_FALSE(screen.shown().rows.rows.isEmpty());

    // A cancelled dialog still counts as one dialog but must show no report.
    output.accept = false;
    screen.print();
    EXPECT_EQ(output.dialogs, 1);
    EXPECT_TRUE(output.shown.isEmpty());

    output.accept = true;
    // After an accepted dialog exactly one report is shown, titled "MAAŞ BANKA LİSTESİ".
    screen.print();
    ASSERT_EQ(output.shown, QStringList { QStringLiteral("MAAŞ BANKA LİSTESİ") });
    EXPECT_EQ(output.previews, QList<bool> { false }); // ONIZ "H"
    // The union form always opens in the preview.
    screen.showList(ListKind::Union);
    screen.print();
    EXPECT_EQ(output.previews.last(), true);
    // The whole print sequence, the cancel included, must raise no message box; on failure the
    // recorded texts are printed joined by "|".
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
}

TEST_F(ListScreens, PrintFollowsTheOperationRightAndTheStaffKindOnlyAllUnits)
{
    struct Case {
        QString k;
        bool enabled;
    };
    // k "H" must disable "Yazdır", while "E" and an empty k enable it.
    for (const Case& c : { Case { QStringLiteral("H"), false }, Case { QStringLiteral("E"), true }, Case { QString(), true } }) {
        m_session.k = c.k;
        ui::TFRMLISTE screen(services::Workspace(s_db->database(), m_session));
        screen.activate();
        EXPECT_EQ(screen.printButton()->isEnabled(), c.enabled) << c.k.toStdString();
    }
    // m_session.k still holds the empty value from the last loop case, so this screen starts with
    // printing allowed.
    ui::TFRMLISTE screen(services::Workspace(s_db->database(), m_session));
    screen.activate();
    EXPECT_TRUE(screen.staffChoice()->isHidden()); // the active unit 1 is chosen
    // Unit 0 stands for "Tümü", the only choice that shows the staff-kind box.
    screen.chooseUnit(0);
    EXPECT_FALSE(screen.staffChoice()->isHidden());
    screen.chooseStaff(services::StaffFilter::Contract);
    // Going back to a single unit must reset the staff choice to index 0 and the request to
    // StaffFilter::All, even though Contract was chosen just before.
    screen.chooseUnit(1);
    EXPECT_EQ(screen.staffChoice()->currentIndex(), 0);
    EXPECT_EQ(screen.shown().request.staff, services::StaffFilter::All);
    EXPECT_TRUE(screen.noticeButton()->isHidden());
}

// "Eğitim Yardımı Ekle" pays a stored education aid (kind "5") on the bank list in a column of its own.
TEST_F(ListScreens, TheEducationAidBoxAddsItToTheBankList)
{
    // Takes the lowest unit code that has a kind "1" row for March 2026 in an active unit whose
    // TUR is 'I' and whose MTUR is not 'D'.
    const int bkod = testing_support::scalar(s_db->database(),
        QStringLiteral("SELECT FIRST 1 M.BKOD FROM ISCMAAS M JOIN BIRIM B ON B.BKOD=M.BKOD AND B.TUR='I' AND B.AKTIF='A' "
                       "WHERE M.TUR='1' AND M.YIL='2026' AND M.AY=3 AND B.MTUR<>'D' ORDER BY M.BKOD"))
                         .toInt();
    ASSERT_GT(bkod, 0);
    // Copies one salary row of that unit as kind "5" with NET 123.45; runAll returns an empty
    // string when every statement succeeds.
    ASSERT_EQ(testing_support::runAll(s_db->database(),
                  { QStringLiteral("INSERT INTO ISCMAAS (BKOD,PKAYNO,TUR,YIL,AY,PKOD,NET,SSKMATRAH,CG) SELECT FIRST 1 BKOD,PKAYNO,'5',YIL,AY,"
                                   "PKOD,123.45,150,0 FROM ISCMAAS WHERE TUR='1' AND YIL='2026' AND AY=3 AND BKOD=%1")
                          .arg(bkod) }),
        QString());
    ui::TFRMLISTE screen(services::Workspace(s_db->database(), m_session));
    screen.activate();
    screen.showList(ListKind::Bank);
    screen.chooseUnit(bkod);
    // Keeps the net total from before any addition as the base for the later sum.
    const core::Money salary = screen.shown().total(QStringLiteral("NETTUT"));
    EXPECT_EQ(screen.shown().total(QStringLiteral("EGITIM")), core::Money());
    // The fourth flag is the education one, as the addEducation check below confirms.
    screen.setAdditions(false, false, false, true);
    EXPECT_TRUE(screen.shown().request.addEducation);
    EXPECT_EQ(screen.shown().total(QStringLiteral("EGITIM")), core::Money::fromDouble(123.45));
    // NETTUT must now include the aid: the salary total plus 123.45.
    EXPECT_EQ(screen.shown().total(QStringLiteral("NETTUT")), salary + core::Money::fromDouble(123.45));
    // Removes the added kind "5" rows because the database is shared by the later tests.
    ASSERT_EQ(testing_support::runAll(s_db->database(), { QStringLiteral("DELETE FROM ISCMAAS WHERE TUR='5'") }), QString());
}

TEST_F(ListScreens, DetailListsSayWhatIsWrongWithTheDates)
{
    ui_testing::RecordedMessages messages;
    ui::TFRMBESLST screen(services::Workspace(s_db->database(), m_session));
    screen.activate();
    EXPECT_EQ(screen.memberChoice()->itemText(0), QStringLiteral("Tümü"));
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // Each case must give exactly one message and leave the list empty: a missing start date, a
    // missing end date, and 31.02.2026, which has no such day.
    const Case cases[] = {
        { "", "31.03.2026", "Başlama Tarihini Giriniz" },
        { "01.01.2026", "", "Bitiş Tarihini Giriniz" },
        { "31.02.2026", "31.03.2026", "Dikkat!! Tarih formatı uygun değil.." },
    };
    for (const Case& c : cases) {
        // Clears the recorded messages before each case, so every check sees only the messages of
        // that one list call.
        messages.texts.clear();
        screen.setDates(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        screen.list();
        EXPECT_EQ(messages.texts, QStringList { QString::fromUtf8(c.message) });
        EXPECT_TRUE(screen.shown().rows.rows.isEmpty());
    }
    // A valid range from 01.01.2026 to 31.03.2026 must list without any message and leave the
    // shown result ok.
    messages.texts.clear();
    screen.setDates(QStringLiteral("01.01.2026"), QStringLiteral("31.03.2026"));
    screen.list();
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(screen.shown().ok());
}

} // namespace
