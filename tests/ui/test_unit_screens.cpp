// The units screen, the unit picker and the institution settings screen on a demo database: states,
// the copy through the typed name, the refused delete, "Nakit Güncelle" with and without an accounting
// database, the head counts, and the settings that only the built-in user sees.
#include "services/definitions/units.h"
#include "support/sample_units.h"
#include "support/test_database.h"
#include "ui/definitions/institution_screen.h"
#include "ui/definitions/unit_picker.h"
#include "ui/definitions/unit_screen.h"
#include "ui/shell/main_window.h"
#include "widget_testing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::rowsText;
using testing_support::scalar;
using testing_support::unitTables;

// The database is TestDatabase{30} plus the units from addUnitSamples. The session has year
// "2026", user KEVRA and active unit 1.
class UnitScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        const QString failed = testing_support::addUnitSamples(t.database());
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        session.calyil = QStringLiteral("2026");
        session.usr = QStringLiteral("KEVRA");
        session.ibkod = 1;
        session.kurum = QStringLiteral("KEVRA DEMO BELEDİYESİ");
    }
    // Builds the screen on the fixture's database and session, shows it and waits until it is the
    // active window. A window that never becomes active is a non-fatal failure, and the screen is
    // returned anyway.
    template <typename T>
    std::unique_ptr<T> open()
    {
        auto s = std::make_unique<T>(services::Workspace(t.database(), session));
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
        return s;
    }
    // Makes current the row whose BKOD matches. With no match the current row stays as it was; if
    // several rows match, the last one ends up current.
    void select(ui::TFRMKURTAN& s, int bkod)
    {
        for (size_t i = 0; i < s.rows().size(); ++i)
            if (s.rows()[i].value(QStringLiteral("BKOD")).toInt() == bkod)
                s.setCurrentRow(int(i));
    }

    testing_support::TestDatabase t { 30 };
    services::Session session;
    ui_testing::RecordedMessages messages;
};

TEST_F(UnitScreens, UnitsScreenListsWithTextsAndOffersTheMappingButtons)
{
    auto s = open<ui::TFRMKURTAN>();
    // There are six sample units. The headers are compared as a list, so their order is checked as
    // well.
    ASSERT_EQ(s->rows().size(), 6u);
    const QAbstractItemModel* m = s->grid()->model();
    QStringList headers;
    for (int c = 0; c < m->columnCount(); ++c)
        headers << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({ "Kodu", "Maaş Türü", "Durumu", "Sig.Destek", "Birim Adı" }));
    // Sorted by name: DESTEK HİZMETLERİ (6, "S", "E") comes first.
    EXPECT_EQ(m->index(0, 0).data().toInt(), 6);
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Sözleşmeli Personel"));
    EXPECT_EQ(m->index(0, 2).data().toString(), QStringLiteral("AKTİF"));
    EXPECT_EQ(m->index(0, 3).data().toString(), QStringLiteral("Evet"));
    EXPECT_TRUE(s->mappingButton()->isEnabled());
    EXPECT_TRUE(s->combinedButton()->isEnabled());
    EXPECT_TRUE(s->rolloverButton()->isEnabled());

    // Adding: the code field is open and a taken code is refused in Turkish, the row left open.
    s->add();
    // add() enters Adding. Code 2 is taken, so save() fails with a message naming the existing
    // unit and the screen stays in Adding.
    EXPECT_EQ(s->state(), ui::DefinitionScreen::State::Adding);
    qobject_cast<QLineEdit*>(s->editor(QStringLiteral("BKOD")))->setText(QStringLiteral("2"));
    qobject_cast<QLineEdit*>(s->editor(QStringLiteral("BIRIM")))->setText(QStringLiteral("YENİ"));
    EXPECT_FALSE(s->save());
    EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT! 2 Kodlu Birim Zaten Var (TEMİZLİK İŞLERİ MÜDÜRLÜĞÜ).."));
    EXPECT_EQ(s->state(), ui::DefinitionScreen::State::Adding);
    // Only the code changes before the second save, so the name YENİ typed earlier is kept. TUR,
    // MTUR and AKTIF are filled without the test setting them.
    qobject_cast<QLineEdit*>(s->editor(QStringLiteral("BKOD")))->setText(QStringLiteral("12"));
    ASSERT_TRUE(s->save());
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT BKOD,TUR,BIRIM,MTUR,AKTIF FROM BIRIM WHERE BKOD=12")),
        QStringLiteral("12|I|YENİ|N|A\n"));

    // Changing: the code stays shut.
    select(*s, 12);
    // change() enters Changing with the BKOD editor disabled, and cancel() brings the screen back
    // to Browse.
    s->change();
    EXPECT_EQ(s->state(), ui::DefinitionScreen::State::Changing);
    EXPECT_FALSE(s->editor(QStringLiteral("BKOD"))->isEnabled());
    s->cancel();
    EXPECT_EQ(s->state(), ui::DefinitionScreen::State::Browse);
}

TEST_F(UnitScreens, CopyAsksForTheNameAndShowsTheCopy)
{
    auto s = open<ui::TFRMKURTAN>();
    select(*s, 1);
    // unitTables gives a text snapshot of the unit tables. The snapshot is compared after the
    // cancelled and the blank copy to show that neither wrote anything.
    const QString before = unitTables(t.database());
    // With nothing queued in typed, the name prompt counts as cancelled. The recorded text is the
    // prompt's label followed by "|".
    s->copyCurrent(); // cancelled
    EXPECT_EQ(messages.texts.last(), QStringLiteral("Birim Adı Giriniz|"));
    // A name made only of spaces counts as empty, so no copy is made.
    messages.typed.push_back(QStringLiteral("   "));
    s->copyCurrent(); // empty answer
    EXPECT_EQ(unitTables(t.database()), before);

    messages.typed.push_back(QStringLiteral("FEN İŞLERİ 2"));
    s->copyCurrent();
    EXPECT_EQ(messages.texts.last(), QStringLiteral("Birim Kopyalandı"));
    // The copy becomes the current row under the typed name. It is checked under BKOD 7, where it
    // must have as many ISCBORBIL rows as unit 1.
    ASSERT_EQ(s->rows().size(), 7u);
    EXPECT_EQ(s->currentRecord()->value(QStringLiteral("BIRIM")).toString(), QStringLiteral("FEN İŞLERİ 2"));
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=7")),
        scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1")));
}

TEST_F(UnitScreens, DeleteOfAUsedUnitIsRefused)
{
    // An ISCMAAS row for unit 1 marks that unit as used.
    ASSERT_TRUE(testing_support::runAll(t.database(), { QStringLiteral("INSERT INTO ISCMAAS (BKOD,PKAYNO,TUR,YIL,AY) VALUES (1,1,'M','2026',3)") })
                    .isEmpty());
    auto s = open<ui::TFRMKURTAN>();
    select(*s, 1);
    const QString before = unitTables(t.database());
    // One true answer confirms the delete question. The screen then finds unit 1 used and refuses,
    // so the unit tables match the snapshot.
    messages.answers.push_back(true);
    EXPECT_FALSE(s->removeCurrent());
    EXPECT_EQ(messages.texts, QStringList({ "BU KAYIT SİLİNECEK Mİ", "Dikkat!! FEN İŞLERİ MÜDÜRLÜĞÜ Kullanılmıştır, Silemezsiniz" }));
    EXPECT_EQ(unitTables(t.database()), before);

    // Unit 3 has no ISCMAAS row. After the same confirmation it is deleted together with its
    // ISCBORBIL rows, which leaves five units.
    select(*s, 3);
    messages.answers.push_back(true);
    EXPECT_TRUE(s->removeCurrent());
    EXPECT_EQ(s->rows().size(), 5u);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=3")).toInt(), 0);
}

TEST_F(UnitScreens, RolloverAsksFirstAndNeedsTheAccountingDatabase)
{
    auto s = open<ui::TFRMKURTAN>();
    int opened = 0;
    // The opener counts its calls and returns an invalid QSqlDatabase with an error text, so the
    // failure path is taken.
    s->setAccountingOpener([&] {
        ++opened;
        return services::AccountingOpening { QSqlDatabase(), QStringLiteral("I/O error for file \"/yok/DFTX2026.GDB\"") };
    });
    const QString before = unitTables(t.database());

    // The year is changed on the fixture's session after the screen was built, and rolloverMapping
    // sees the new value. For 2020 it neither asks nor writes.
    session.calyil = QStringLiteral("2020"); // nothing at all before 2021
    s->rolloverMapping();
    EXPECT_TRUE(messages.texts.isEmpty());

    session.calyil = QStringLiteral("2026");
    // With no answer queued the question is answered No, so the opener is never called.
    s->rolloverMapping(); // answered No
    EXPECT_EQ(messages.texts, QStringList({ services::kRolloverQuestion }));
    EXPECT_EQ(opened, 0);

    // After a confirmation the opener runs once, its failure is reported, and the unit tables stay
    // as the snapshot.
    messages.answers.push_back(true);
    s->rolloverMapping();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(messages.texts.last().startsWith(QStringLiteral("DİKKAT! Muhasebe veritabanı açılamadı. Mevcut tanımlar değişmedi.")))
        << messages.texts.last().toStdString();
    EXPECT_EQ(unitTables(t.database()), before);

    // With the accounting database: the year's lines are last year's.
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/DEFTERIX.GDB");
    ASSERT_TRUE(testing_support::makeAccountingDatabase(path, QStringLiteral("2")).isEmpty());
    // A named connection. On each call the new opener opens the file as SYSDBA with an empty
    // password and returns the database together with any error text.
    db::Connection accounting(QStringLiteral("screen-accounting"));
    s->setAccountingOpener([&] {
        const QString e = accounting.open({ path, QStringLiteral("SYSDBA"), QString() });
        return services::AccountingOpening { accounting.database(), e };
    });
    messages.answers.push_back(true);
    s->rolloverMapping();
    // The summary reports four definitions carried over and one without a budget line. The four
    // carried definitions are the 2026 rows of ISCNAKTAN.
    EXPECT_EQ(messages.texts.last(), QStringLiteral("Güncelleme Tamamlandı\nAktarılan tanım: 4, bütçe satırı bulunamayan: 1"));
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCNAKTAN WHERE YIL='2026'")).toInt(), 4);
}

TEST_F(UnitScreens, PickerCountsWorkersAndRefusesTheActiveUnitInTag2)
{
    // Every staff link of unit 2 gets DURUM='E', and the picker's head count leaves those links
    // out, as the 0 below shows.
    ASSERT_TRUE(testing_support::runAll(t.database(), { QStringLiteral("UPDATE ISCBORBIL SET DURUM='E' WHERE BKOD=2") }).isEmpty());
    auto s = std::make_unique<ui::TFRMBRMDEG>(services::Workspace(t.database(), session));
    // In tag 2 the active unit (ibkod 1) cannot be picked. activeText shows that unit's code and
    // the session's institution name.
    s->setTag(2);
    s->show();
    EXPECT_EQ(s->activeText(), QStringLiteral("1 : KEVRA DEMO BELEDİYESİ"));
    ASSERT_EQ(s->units().size(), 6u);
    EXPECT_EQ(s->grid()->currentIndex().row(), 0); // the active unit
    const QAbstractItemModel* m = s->grid()->model();
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Per.Say"));
    EXPECT_EQ(m->index(1, 2).data().toInt(), 0); // unit 2: everybody left
    EXPECT_EQ(m->index(0, 2).data().toInt(),
        scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1")).toInt());

    // Row 0 is the active unit and is refused while the picker stays open. Row 2 gives unit 3,
    // sets the tag to 1 and hides the picker.
    s->pick(0);
    EXPECT_EQ(messages.texts, QStringList({ "DİKKAT! Aktif Kurumu Seçemezsiniz." }));
    EXPECT_TRUE(s->isVisible());
    s->pick(2);
    EXPECT_EQ(s->tag(), 1);
    EXPECT_EQ(s->pickedUnit(), 3);
    EXPECT_FALSE(s->isVisible());

    // Showing the picker again resets the picked unit to 0, and exit() sets the tag to 0.
    s->show();
    EXPECT_EQ(s->pickedUnit(), 0);
    s->exit();
    EXPECT_EQ(s->tag(), 0);
}

TEST_F(UnitScreens, SettingsScreenShowsEverySettingAndWritesOnlyWhatChanged)
{
    // FMSSKMAT is NULL and FARKSSKMAT is 'X', yet both show as "Evet". Neither combo is touched,
    // so the saved row still has NULL (shown as "-") and 'X'.
    ASSERT_TRUE(testing_support::runAll(t.database(), { QStringLiteral("UPDATE PTANIM SET FMSSKMAT=NULL, FARKSSKMAT='X', UDUR='H'") })
                    .isEmpty());
    // Both folders come from the session. The screen shows sgkyol in its SGK field, and the save
    // below writes the bank folder back to session.banyol.
    session.sgkyol = QStringLiteral("/srv/sgk");
    session.banyol = QStringLiteral("/srv/banka");
    auto s = open<ui::TFRMGENTAN>();
    QStringList tabs;
    for (int i = 0; i < s->tabs()->count(); ++i)
        tabs << s->tabs()->tabText(i);
    EXPECT_EQ(tabs, QStringList({ "Genel Tanımlar", "Sigorta Tanımları", "Varsayılanlar", "Banka Tanımları" }));
    EXPECT_EQ(s->tabs()->currentIndex(), 0);
    // Returns the editor of a column cast to QComboBox, or null if that editor is another kind of
    // widget.
    auto combo = [&](const char* c) { return qobject_cast<QComboBox*>(s->editor(QString::fromLatin1(c))); };
    EXPECT_EQ(combo("FMSSKMAT")->currentText(), QStringLiteral("Evet")); // empty counts overtime in
    EXPECT_EQ(combo("FARKSSKMAT")->currentText(), QStringLiteral("Evet"));
    EXPECT_EQ(combo("FMDUR")->itemText(0), QStringLiteral("Maaş İle Birleştir."));
    EXPECT_EQ(combo("BDTUR")->itemText(1), QStringLiteral("Excel Ziraat"));
    // One name for the social-security institution on the screen: SGK, as its folder's caption says.
    for (const QLabel* label : s->findChildren<QLabel*>())
        for (const char* old : { "SSK", "S.S.K" })
            EXPECT_FALSE(label->text().contains(QLatin1String(old))) << label->text().toStdString();
    EXPECT_TRUE(s->smtpPort()->isReadOnly());
    EXPECT_EQ(s->smtpPort()->text(), QStringLiteral("8443"));
    EXPECT_EQ(s->sgkFolder()->text(), QStringLiteral("/srv/sgk"));
    EXPECT_EQ(s->provinceBox()->currentText(), QStringLiteral("Ankara"));
    // isVisibleTo is false for widgets on a tab page that is not current, so tab 2 is selected
    // first. Under user KEVRA the UDUR switch is shown there.
    s->tabs()->setCurrentIndex(2);
    EXPECT_TRUE(s->editor(QStringLiteral("UDUR"))->isVisibleTo(s.get()));
    s->tabs()->setCurrentIndex(0);
    // Opening the screen and switching tabs change no value.
    EXPECT_TRUE(s->changedValues().isEmpty());

    // Province -> its districts.
    const QString ankaraDistrict = s->districtBox()->itemText(0);
    // Choosing İzmir reloads the district box. The item data of the first district is a district
    // code whose ILCE row has ILKOD 35.
    s->provinceBox()->setCurrentIndex(s->provinceBox()->findText(QStringLiteral("İzmir")));
    EXPECT_NE(s->districtBox()->itemText(0), ankaraDistrict);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT ILKOD FROM ILCE WHERE ILCEKOD=?"), { s->districtBox()->itemData(0) }).toInt(), 35);

    // A refused value: its tab comes up, nothing is written, the screen stays.
    const QString before = rowsText(t.database(), QStringLiteral("SELECT * FROM PTANIM"));
    // A daily hour count of 30 is refused: save() fails, shows tab 2 where the field sits, writes
    // nothing to PTANIM and keeps the screen open.
    qobject_cast<QLineEdit*>(s->editor(QStringLiteral("GUNSAAT")))->setText(QStringLiteral("30"));
    EXPECT_FALSE(s->save());
    EXPECT_EQ(s->tabs()->currentIndex(), 2);
    EXPECT_TRUE(messages.texts.last().startsWith(QStringLiteral("DİKKAT! Mesai Günlük Saat Hesabı")));
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT * FROM PTANIM")), before);
    EXPECT_TRUE(s->isVisible());

    // "7,5" is accepted. Values typed with a decimal comma are stored with a point, so "32,5"
    // becomes 32.5.
    qobject_cast<QLineEdit*>(s->editor(QStringLiteral("GUNSAAT")))->setText(QStringLiteral("7,5"));
    QLineEdit* militaryRate = qobject_cast<QLineEdit*>(s->editor(QStringLiteral("ABORAN")));
    ASSERT_NE(militaryRate, nullptr);
    EXPECT_EQ(militaryRate->text(), QStringLiteral("32,00"));
    militaryRate->setText(QStringLiteral("32,5"));
    qobject_cast<QLineEdit*>(s->editor(QStringLiteral("CYIL")))->setText(QStringLiteral("2025"));
    s->bankFolder()->setText(QStringLiteral("/srv/yeni"));
    // save() writes the changed values and closes the screen. ILKOD 35 comes from the province
    // chosen earlier, not from this step.
    ASSERT_TRUE(s->save());
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT GUNSAAT,CYIL,ILKOD,FMSSKMAT,FARKSSKMAT,ABORAN FROM PTANIM")),
        QStringLiteral("7.5|2025|35|-|X|32.5\n"));
    EXPECT_EQ(session.banyol, QStringLiteral("/srv/yeni"));
    EXPECT_EQ(session.calyil, QStringLiteral("2026")); // the main window's reload changes it
}

// A district list that cannot be read is told, not left empty without a word.
TEST_F(UnitScreens, SettingsScreenTellsADistrictListItCannotRead)
{
    // Dropping the ILCE column makes the district query fail. The screen still opens on Ankara,
    // leaves the district box empty and shows exactly one message naming ILCE.
    ASSERT_EQ(testing_support::runAll(t.database(), { QStringLiteral("ALTER TABLE ILCE DROP ILCE") }), QString());
    auto s = open<ui::TFRMGENTAN>();
    EXPECT_EQ(s->provinceBox()->currentText(), QStringLiteral("Ankara"));
    EXPECT_EQ(s->districtBox()->count(), 0);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts.first().contains(QStringLiteral("ILCE"))) << messages.texts.first().toStdString();
}

TEST_F(UnitScreens, WithSignInOnOnlyTheBuiltInUserSeesAndChangesTheAccessSwitches)
{
    // Sign-in is on and the user is AYŞE. Under these conditions the UDUR and IZL switches stay
    // hidden on tab 2.
    session.udur = QStringLiteral("E");
    session.usr = QStringLiteral("AYŞE");
    auto s = open<ui::TFRMGENTAN>();
    QWidget* login = s->editor(QStringLiteral("UDUR"));
    s->tabs()->setCurrentIndex(2);
    EXPECT_FALSE(login->isVisibleTo(s.get()));
    EXPECT_FALSE(s->editor(QStringLiteral("IZL"))->isVisibleTo(s.get()));
    // The hidden UDUR combo is set to 'E', yet changedValues leaves it out, so the save keeps the
    // stored UDUR.
    qobject_cast<QComboBox*>(login)->setCurrentIndex(qobject_cast<QComboBox*>(login)->findData(QStringLiteral("E")));
    EXPECT_FALSE(s->changedValues().contains(QStringLiteral("UDUR")));
    const QString before = scalar(t.database(), QStringLiteral("SELECT COALESCE(UDUR,'-') FROM PTANIM")).toString();
    ASSERT_TRUE(s->save());
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COALESCE(UDUR,'-') FROM PTANIM")).toString(), before);
}

// Without sign-in nobody is the built-in user, so the switches that turn the audit trail on are open to
// whoever runs the program.
TEST_F(UnitScreens, WithSignInOffTheTrailCanBeTurnedOn)
{
    // Both switches are off in the table and in the session, and no user is set.
    ASSERT_TRUE(testing_support::runAll(t.database(), { QStringLiteral("UPDATE PTANIM SET UDUR='H', IZL='H'") }).isEmpty());
    session.udur = QStringLiteral("H");
    session.usr.clear();
    auto s = open<ui::TFRMGENTAN>();
    s->tabs()->setCurrentIndex(2);
    for (const char* column : { "UDUR", "IZL" }) {
        auto* box = qobject_cast<QComboBox*>(s->editor(QString::fromLatin1(column)));
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isVisibleTo(s.get())) << column;
        // findData matches the item data 'E'. The save then stores 'E' in both columns.
        box->setCurrentIndex(box->findData(QStringLiteral("E")));
    }
    ASSERT_TRUE(s->save());
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT UDUR||IZL FROM PTANIM")).toString(), QStringLiteral("EE"));
}

TEST(SettingsReload, TheMainWindowReadsTheSettingsAfterTheScreenCloses)
{
    // This test builds its own database. It writes the YOL and YIL settings that point at that
    // database, so the main window opens it through the startup sequence.
    testing_support::TestDatabase t { 5 };
    ASSERT_TRUE(t.error().isEmpty());
    ASSERT_TRUE(testing_support::runAll(t.database(), { QStringLiteral("UPDATE PTANIM SET UDUR='H', CYIL='2026'") }).isEmpty());
    ui_testing::writeSettings({ { "YOL", t.folder() }, { "YIL", QStringLiteral("2026") } });
    ui_testing::RecordedMessages messages;
    {
        ui::TFRMMENU w;
        w.openDatabase();
        ASSERT_TRUE(w.runStartupSequence());
        ASSERT_EQ(w.statusYear(), QStringLiteral("2026"));
        QString yearWhileOpen;
        // The callback runs once a TFRMGENTAN is shown, which happens inside activateEntry. It
        // saves and records the session year while the screen is still open.
        ui_testing::whenShown<ui::TFRMGENTAN>([&](ui::TFRMGENTAN* s) {
            qobject_cast<QLineEdit*>(s->editor(QStringLiteral("CYIL")))->setText(QStringLiteral("2025"));
            qobject_cast<QLineEdit*>(s->editor(QStringLiteral("KURUM")))->setText(QStringLiteral("YENİ AD BELEDİYESİ"));
            s->sgkFolder()->setText(QStringLiteral("/srv/sgk-yeni"));
            EXPECT_TRUE(s->save());
            yearWhileOpen = w.session().calyil;
        });
        w.activateEntry(QStringLiteral("Genel Tanımlar"));
        // The year is still 2026 while the screen is open. Only after the screen closes do the
        // session, the status year and the institution caption take the new values.
        EXPECT_EQ(yearWhileOpen, QStringLiteral("2026"));
        EXPECT_EQ(w.session().calyil, QStringLiteral("2025"));
        EXPECT_EQ(w.statusYear(), QStringLiteral("2025"));
        EXPECT_EQ(w.institutionCaption(), QStringLiteral("YENİ AD BELEDİYESİ"));
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
    }
    // The payroll connection is closed after the window's scope ends. The new SGK folder is read
    // from the user settings under SGKYOL.
    db::payrollConnection().close();
    EXPECT_EQ(ui_testing::userSettings().value(QStringLiteral("SGKYOL")).toString(), QStringLiteral("/srv/sgk-yeni"));
}

} // namespace
