// The registry screens on a demo database: "F5-Sil" asks first (No deletes nothing), a person in use is
// refused, edits are written only by "Kayıt" with the questions answered, the identity query's answer
// accepted into the fields through the stand-in query program, and the worker search's move.
#include "services/personnel/registry.h"
#include "support/sample_units.h"
#include "support/test_database.h"
#include "ui/personnel/identity_screen.h"
#include "ui/personnel/person_search_screen.h"
#include "ui/personnel/registry_record_screen.h"
#include "ui/personnel/registry_screen.h"
#include "ui/toolkit/formats.h"
#include "widget_testing.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Each test gets its own fixture, so rows added or deleted in one test are not seen by another.
class RegistryScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed database setup stops the test here, and its error text is printed with the
        // failure.
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        // The working year is the current year, so the move test below can build one date inside
        // it (June 1) and one outside it (January 2 of the next year).
        session.calyil = QString::number(QDate::currentDate().year());
        session.ibkod = 1;
    }
    // Returns the first column of the query's first row as an int, which the SELECT COUNT(*)
    // checks compare against.
    int count(const QString& sql) { return scalar(t.database(), sql).toInt(); }

    testing_support::TestDatabase t { 5 };
    services::Session session;
    // Records every message text the screens show and hands out the queued answers in order; with
    // no answer queued a question gets its default, "No".
    ui_testing::RecordedMessages messages;
};

TEST_F(RegistryScreens, DeleteAsksFirstAndRefusesAPersonInUse)
{
    // Person 90 is added just for this test, in contrast to the seeded person 1, which is refused
    // as in use further down.
    ASSERT_EQ(testing_support::runAll(t.database(), { QStringLiteral("INSERT INTO SICIL (PKAYNO,TUR,TCKNO,ADI,SOYADI) VALUES (90,'I','10000000146','AAA','BOŞTA')") }),
        QString());
    ui::TFRMSICIL list(services::Workspace(t.database(), session));
    list.activate();
    // The five listed seeded people plus person 90 give "6 Kişi".
    EXPECT_EQ(list.countLabel()->text(), QStringLiteral("6 Kişi"));
    // Typing lower-case "aaa" lands on the row whose ADI is 'AAA', so the search does not depend
    // on case.
    list.searchBox()->setText(QStringLiteral("aaa"));
    ASSERT_EQ(list.currentPkayno(), 90);
    list.remove(); // "No", the default
    // The question text is recorded even though the default answer declined it, and row 90 is
    // still there.
    EXPECT_EQ(messages.texts.last(), services::kRegistryDeleteQuestion);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SICIL WHERE PKAYNO=90")), 1);
    messages.answers = { true };
    list.remove();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SICIL WHERE PKAYNO=90")), 0);
    // After the delete the count label is refreshed, from 6 to 5.
    EXPECT_EQ(list.countLabel()->text(), QStringLiteral("5 Kişi"));
    // moveTo returns whether the person is in the list, so this also checks that the seeded person
    // 1 is listed.
    ASSERT_TRUE(list.moveTo(1));
    // A Yes is queued, yet the last message is the in-use refusal, and row 1 remains.
    messages.answers = { true };
    list.remove();
    EXPECT_EQ(messages.texts.last(), services::kRegistryInUse);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SICIL WHERE PKAYNO=1")), 1);
    // Pick mode hides "F4-Değiştir" and a double-click picks.
    list.setTag(1);
    // The tag is set before activate is called again, the order this test uses to enter pick mode.
    list.activate();
    // isVisibleTo checks visibility relative to the list itself, so it holds although the list is
    // never shown.
    EXPECT_FALSE(list.changeButton()->isVisibleTo(&list));
    list.choose(0);
    EXPECT_EQ(list.tag(), 1);
    EXPECT_NE(list.pickedPkayno(), 0);
}

// Institution kind "K": the registry also holds the civil-servant program's people, and the list and its
// picker show only this program's own.
TEST_F(RegistryScreens, InstitutionKindKListsOnlyThisProgramsPeople)
{
    // Person 91 has kind 'M' rather than 'I', and it repeats a TCKNO that is also used in other
    // tests.
    ASSERT_EQ(testing_support::runAll(t.database(), { QStringLiteral("INSERT INTO SICIL (PKAYNO,TUR,TCKNO,ADI,SOYADI) VALUES (91,'M','10000000146','MEMUR','KİŞİ')") }),
        QString());
    // A new screen is built for each setting, after sicilWorkersOnly is changed in the session.
    for (const bool workersOnly : { false, true }) {
        session.sicilWorkersOnly = workersOnly;
        ui::TFRMSICIL list(services::Workspace(t.database(), session));
        list.activate();
        // Unfiltered, the 'M' person is counted as well (6); filtered, only the five remain.
        EXPECT_EQ(list.countLabel()->text(), workersOnly ? QStringLiteral("5 Kişi") : QStringLiteral("6 Kişi")) << workersOnly;
        // moveTo fails exactly when the filter hides person 91.
        EXPECT_EQ(list.moveTo(91), !workersOnly) << workersOnly;
    }
}

TEST_F(RegistryScreens, RecordWritesOnlyOnKayitAndTakesAnAcceptedIdentity)
{
    // The temporary folder and the copied files are removed when the test ends.
    QTemporaryDir nvi;
    // The program named by NVI_STANDIN and the NVI-ORNEK.TXT next to it are copied into the
    // temporary folder, which becomes session.nviyol.
    ASSERT_TRUE(QFile::copy(QStringLiteral(NVI_STANDIN), nvi.filePath(QStringLiteral("Mernis.Kps.Sample.Net.WCF.EXE"))));
    ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral(NVI_STANDIN)).dir().filePath(QStringLiteral("NVI-ORNEK.TXT")),
        nvi.filePath(QStringLiteral("NVI-ORNEK.TXT"))));
    session.nviyol = nvi.path();
    session.nviusr = QStringLiteral("u");
    session.nvipswd = QStringLiteral("p");

    ui::TFRMSICBIL record(services::Workspace(t.database(), session));
    // Tag 2 together with setPkayno(2) loads the existing person 2 on activate, as numberLabel
    // confirms.
    record.setTag(2);
    record.setPkayno(2);
    record.activate();
    // A snapshot of the whole row, compared later to prove that the query and the edits wrote
    // nothing before save.
    const QString before = testing_support::rowsText(t.database(), QStringLiteral("SELECT * FROM SICIL WHERE PKAYNO=2"));
    EXPECT_EQ(record.numberLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(record.sexBox()->currentText().isEmpty(), false);
    record.text(QStringLiteral("TCKNO"))->setText(QStringLiteral("10000000146"));
    // ADRES gets a different value first, so that the accepted answer visibly overwrites it.
    record.text(QStringLiteral("ADRES"))->setText(QStringLiteral("ESKİ ADRES"));
    // The handler is registered before KPSV2 opens the dialog; it checks the STAD field and then
    // accepts.
    ui_testing::whenShown<ui::TFRMNONAY>([](ui::TFRMNONAY* d) {
        EXPECT_EQ(d->fieldText(QStringLiteral("STAD")), QStringLiteral("AYŞE"));
        d->acceptButton()->click();
    });
    record.KPSV2();
    EXPECT_EQ(record.text(QStringLiteral("ADI"))->text(), QStringLiteral("AYŞE"));
    EXPECT_EQ(record.text(QStringLiteral("ADRES"))->text(), QStringLiteral("KÜÇÜKESAT MAH. ŞEHİT DAVUT SK. 12/4"));
    EXPECT_EQ(record.date(QStringLiteral("DTAR"))->date(), QDate(1985, 3, 14));
    // Nothing is written before "Kayıt".
    EXPECT_EQ(testing_support::rowsText(t.database(), QStringLiteral("SELECT * FROM SICIL WHERE PKAYNO=2")), before);

    // "Kadın" is stored as CINS 'K', and the exit date ICTAR is set earlier than hiring, which
    // save must refuse.
    record.sexBox()->setCurrentText(QStringLiteral("Kadın"));
    record.date(QStringLiteral("ICTAR"))->setDate(QDate(1990, 1, 1)); // before hiring
    record.save();
    EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT! İşten Çıkış Tarihi İşe Giriş Tarihinden önce olamaz."));
    // With ICTAR empty the save succeeds: the tag becomes 1 and savedPkayno reports person 2.
    record.date(QStringLiteral("ICTAR"))->clearDate();
    record.save();
    EXPECT_EQ(record.tag(), 1);
    EXPECT_EQ(record.savedPkayno(), 2);
    EXPECT_EQ(testing_support::rowsText(t.database(), QStringLiteral("SELECT TCKNO,ADI,CINS,ADRES FROM SICIL WHERE PKAYNO=2")),
        QStringLiteral("10000000146|AYŞE|K|KÜÇÜKESAT MAH. ŞEHİT DAVUT SK. 12/4\n"));

    // A number registered to someone else asks; "No" saves nothing.
    ui::TFRMSICBIL fresh(services::Workspace(t.database(), session));
    // Tag 1 without a pkayno opens an empty record for a new person.
    fresh.setTag(1);
    fresh.activate();
    fresh.text(QStringLiteral("TCKNO"))->setText(QStringLiteral("10000000146"));
    fresh.text(QStringLiteral("ADI"))->setText(QStringLiteral("VELİ"));
    // The empty surname is refused before the TCKNO is checked.
    fresh.save();
    EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT! Soyadı boş olamaz."));
    fresh.text(QStringLiteral("SOYADI"))->setText(QStringLiteral("KAYA"));
    // The TCKNO now belongs to person 2, so the question names "2 AYŞE"; no answer is queued, the
    // default No applies, and no VELİ row is written.
    fresh.save();
    EXPECT_TRUE(messages.texts.last().contains(QStringLiteral("kayıtlı: 2 AYŞE"))) << messages.texts.last().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SICIL WHERE ADI='VELİ'")), 0);
    // Answering Yes to the same question saves the new person with TUR 'I'.
    messages.answers = { true };
    fresh.save();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SICIL WHERE ADI='VELİ' AND TUR='I'")), 1);
}

// The numeric fields typed as text (accounting code, workplace order number) show what is stored, take
// what is typed, and keep their values when another field of the record is saved.
TEST_F(RegistryScreens, NumericTextFieldsKeepTheirValuesThroughASave)
{
    // The values are written directly, so the screen's display of them is tested independently of
    // its own save.
    ASSERT_EQ(testing_support::runAll(t.database(), { QStringLiteral("UPDATE SICIL SET CKOD=4711, ISYERISIRA=3 WHERE PKAYNO=2") }), QString());
    ui::TFRMSICBIL record(services::Workspace(t.database(), session));
    record.setTag(2);
    record.setPkayno(2);
    record.activate();
    EXPECT_EQ(record.text(QStringLiteral("CKOD"))->text(), QStringLiteral("4711"));
    EXPECT_EQ(record.text(QStringLiteral("ISYERISIRA"))->text(), QStringLiteral("3"));
    record.text(QStringLiteral("ISYERISIRA"))->clear();
    // keyClicks types through the widget as a user would, so any input restriction on the field
    // applies, unlike setText.
    QTest::keyClicks(record.text(QStringLiteral("ISYERISIRA")), QStringLiteral("12"));
    EXPECT_EQ(record.text(QStringLiteral("ISYERISIRA"))->text(), QStringLiteral("12"));
    record.text(QStringLiteral("ADRES"))->setText(QStringLiteral("YENİ ADRES"));
    // Three Yes answers cover the questions this save may ask.
    messages.answers = { true, true, true };
    record.save();
    // On failure, the joined message texts show what stopped the save.
    EXPECT_EQ(record.tag(), 1) << messages.texts.join(u'|').toStdString();
    // CKOD keeps 4711 although it was never touched, and ISYERISIRA takes the typed 12.
    EXPECT_EQ(testing_support::rowsText(t.database(), QStringLiteral("SELECT CKOD,ISYERISIRA,ADRES FROM SICIL WHERE PKAYNO=2")),
        QStringLiteral("4711|12|YENİ ADRES\n"));
}

// Leaving a record asks only when a field was changed; "Hayır" keeps the screen and the edit.
TEST_F(RegistryScreens, LeavingAnEditedRecordAsksFirst)
{
    ui::TFRMSICBIL record(services::Workspace(t.database(), session));
    record.setTag(2);
    record.setPkayno(2);
    record.activate();
    record.show();
    // The number of messages so far, to prove that leaving an untouched record adds none.
    const int asked = int(messages.texts.size());
    record.exit(); // untouched: closes without a question
    EXPECT_FALSE(record.isVisible());
    EXPECT_EQ(int(messages.texts.size()), asked);

    // The tag is set again before activate so that the same record reopens for the second round.
    record.setTag(2);
    record.activate();
    record.show();
    record.text(QStringLiteral("ADRES"))->setText(QStringLiteral("YENİ ADRES"));
    // false is "Hayır", so Esc leaves the screen open with the edit in place.
    messages.answers = { false };
    // Esc takes the same path as exit and asks the same question.
    QTest::keyClick(&record, Qt::Key_Escape);
    EXPECT_TRUE(record.isVisible());
    EXPECT_EQ(messages.texts.last(), ui::kUnsavedChangesQuestion);
    EXPECT_EQ(record.text(QStringLiteral("ADRES"))->text(), QStringLiteral("YENİ ADRES"));
    // After Yes the screen closes with tag 0, and the edited address is never written.
    messages.answers = { true };
    record.exit();
    EXPECT_FALSE(record.isVisible());
    EXPECT_EQ(record.tag(), 0);
    EXPECT_NE(scalar(t.database(), QStringLiteral("SELECT ADRES FROM SICIL WHERE PKAYNO=2")).toString(), QStringLiteral("YENİ ADRES"));
}

// A record without "Belge Mahiyeti" is saved, and the clerk is told that the declaration will refuse the
// worker until it is filled in.
TEST_F(RegistryScreens, ARecordWithoutADocumentKindIsSavedWithAWarning)
{
    // The empty kind expects the warning and kind "1" does not; both records must be saved.
    const struct {
        const char* name;
        const char* kind;
        bool warned;
    } cases[] = { { "ÇAĞLA", "", true }, { "ÖMER", "1", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing per case makes the contains check see only this case's messages.
        messages.texts.clear();
        messages.answers = { true, true, true };
        ui::TFRMSICBIL fresh(services::Workspace(t.database(), session));
        fresh.setTag(1);
        fresh.activate();
        // Both cases use the same TCKNO, so the second one also meets the question about an
        // already registered number, which a queued Yes answers.
        fresh.text(QStringLiteral("TCKNO"))->setText(QStringLiteral("12345678950"));
        fresh.text(QStringLiteral("ADI"))->setText(QString::fromUtf8(c.name));
        fresh.text(QStringLiteral("SOYADI"))->setText(QStringLiteral("YENİ"));
        // The kind is plain ASCII, so it is read as Latin-1, while names with Turkish letters are
        // read as UTF-8.
        fresh.text(QStringLiteral("BMAHIYET"))->setText(QString::fromLatin1(c.kind));
        fresh.save();
        EXPECT_EQ(fresh.tag(), 1);
        // The name is placed into the SQL text with arg, so it must contain no quote.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SICIL WHERE ADI='%1'").arg(QString::fromUtf8(c.name))), 1);
        EXPECT_EQ(messages.texts.contains(services::kNoDocumentKindWarning), c.warned) << messages.texts.join(u'|').toStdString();
    }
}

TEST_F(RegistryScreens, SearchModesAndMove)
{
    ui::TFRMPERARA search(services::Workspace(t.database(), session));
    // Tag 1 with unit 1 lists only that unit's workers and hides transfer-all.
    search.setTag(1);
    search.setUnit(1);
    search.activate();
    EXPECT_FALSE(search.transferAllButton()->isVisibleTo(&search));
    const int inUnit = search.rowCount();
    // Index 0 of the unit box lists every ISCBORBIL row, which is at least as many as one unit
    // holds.
    search.unitBox()->setCurrentIndex(0);
    EXPECT_EQ(search.rowCount(), count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL")));
    EXPECT_GE(search.rowCount(), inUnit);
    // Tag 2 takes effect on the next activate and shows transfer-all.
    search.setTag(2);
    search.activate();
    EXPECT_TRUE(search.transferAllButton()->isVisibleTo(&search));

    const db::WorkerSearchRow* first = search.current();
    ASSERT_NE(first, nullptr);
    const int pkayno = first->pkayno, from = first->bkod;
    // The target is the smallest 'I' unit other than the worker's current one, bound as a
    // parameter.
    const int to = scalar(t.database(), QStringLiteral("SELECT MIN(BKOD) FROM BIRIM WHERE TUR='I' AND BKOD<>?"), { from }).toInt();
    // January 2 of the next year is outside the working year and is refused; June 1 of the working
    // year is accepted and rewrites BKOD.
    search.moveToUnit(to, QDate(session.calyil.toInt() + 1, 1, 2));
    EXPECT_EQ(messages.texts.last(), services::kWrongWorkingYear);
    search.moveToUnit(to, QDate(session.calyil.toInt(), 6, 1));
    EXPECT_EQ(messages.texts.last(), services::kMoveDone);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT BKOD FROM ISCBORBIL WHERE PKAYNO=?"), { pkayno }).toInt(), to);

    // The first three letters of the current name narrow the list, then pick emits picked with the
    // chosen pkayno and sets tag 1.
    search.nameBox()->setText(search.current()->adsoy.left(3));
    int picked = 0;
    QObject::connect(&search, &ui::TFRMPERARA::picked, [&](int p) { picked = p; });
    search.pick();
    EXPECT_EQ(search.tag(), 1);
    EXPECT_EQ(picked, search.pickedPkayno());
}

} // namespace
