// The mapping screen with its two pickers on a demo database and an accounting database: headers made on
// the first choice of a kind, the account's description, the formula and budget pickers, the combined
// kinds, edits written when the kind changes and on "Çıkış", and an unreachable accounting database.
#include "services/accounting/mapping.h"
#include "support/sample_units.h"
#include "support/test_database.h"
#include "ui/accounting/mapping_pickers.h"
#include "ui/accounting/mapping_screen.h"
#include "widget_testing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::rowsText;
using testing_support::scalar;

class MappingScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test at once if the demo database could not be made, printing its error.
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        // The year 2026 decides which accounting rows below match: the unit BKOD 01 carries 2026,
        // the unit 02 carries 2025.
        session.calyil = QStringLiteral("2026");
        session.usr = QStringLiteral("KEVRA");
        const QString path = folder.path() + QStringLiteral("/DEFTERIX.GDB");
        // Each helper returns an empty QString on success and the error text otherwise, so any
        // text fails the test and shows what went wrong.
        ASSERT_EQ(testing_support::makeAccountingDatabase(path, QStringLiteral("2")), QString());
        ASSERT_EQ(accounting.open({ path, QStringLiteral("SYSDBA"), QString() }), QString());
        ASSERT_EQ(testing_support::runAll(accounting.database(),
                      { QStringLiteral("INSERT INTO TANIM (K1,K2,K3,K4) VALUES ('46','01','32','')"),
                          QStringLiteral("INSERT INTO BIRIM (BKOD,BIRIM,YIL) VALUES ('01','MALİ HİZMETLER',2026)"),
                          QStringLiteral("INSERT INTO BIRIM (BKOD,BIRIM,YIL) VALUES ('02','FEN İŞLERİ',2025)"),
                          QStringLiteral("INSERT INTO CARI (CKOD,CARI) VALUES (7,'SGK İL MÜDÜRLÜĞÜ')"),
                          QStringLiteral("INSERT INTO HPLAN (HKOD,ACIK,YIL) VALUES ('630.01','PERSONEL GİDERLERİ',2026)"),
                          QStringLiteral("INSERT INTO EKNKOD (EKOD,ACIK) VALUES ('01.03.01','İŞÇİ ÜCRETLERİ')") }),
            QString());
    }
    // Builds the screen for unit 1. With an empty problem it passes the open accounting database;
    // otherwise it passes a default QSqlDatabase with the problem text, which is how an
    // unreachable accounting side is given.
    std::unique_ptr<ui::TFRMNAKTAN> open(ui::TFRMNAKTAN::Mode mode, const QString& problem = {})
    {
        auto s = std::make_unique<ui::TFRMNAKTAN>(services::Workspace(t.database(), session), mode, 1,
            services::accountingSide(problem.isEmpty() ? accounting.database() : QSqlDatabase(), problem));
        s->show();
        return s;
    }
    // Returns the stored mapping rows of unit 1 and year 2026 for one kind as text, fields joined
    // by "|" and each row ended by a newline, ordered by SNO then HKOD so the expected text is
    // stable.
    QString list(const char* kind)
    {
        return rowsText(t.database(),
            QStringLiteral("SELECT HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,SNO FROM ISCNAKTAN WHERE BKOD=1 AND YIL='2026' "
                           "AND NAKTUR='%1' ORDER BY SNO, HKOD")
                .arg(QString::fromLatin1(kind)));
    }
    // Counts the ISCNAKBIL header rows of unit 1 for one kind; the tests use it to see whether
    // choosing a kind made a header.
    int headers(const char* kind)
    {
        return scalar(t.database(),
            QStringLiteral("SELECT COUNT(*) FROM ISCNAKBIL WHERE BKOD=1 AND NAKTUR='%1'").arg(QString::fromLatin1(kind)))
            .toInt();
    }

    testing_support::TestDatabase t { 10 };
    QTemporaryDir folder;
    // The connection name keeps this accounting connection apart from the other named connections
    // of the process.
    db::Connection accounting { QStringLiteral("mapping-screen-accounting") };
    services::Session session;
    // Collects the text of every message shown and supplies the yes/no answers queued in its
    // answers list.
    ui_testing::RecordedMessages messages;
};

TEST_F(MappingScreen, OneUnitListIsEditedThroughThePickersAndWrittenOnExit)
{
    auto s = open(ui::TFRMNAKTAN::OneUnit);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("NAKİT TANIMLARI (Otomatik)"));
    // Opening in OneUnit mode starts on kind '1'.
    EXPECT_EQ(s->kind(), QChar(u'1'));
    EXPECT_EQ(headers("1"), 1); // made at once on opening
    EXPECT_EQ(s->unitBox()->count(), 2); // empty and the 2026 unit only
    EXPECT_EQ(s->payeeBox()->itemText(1), QStringLiteral("SGK İL MÜDÜRLÜĞÜ"));

    // The picker index and the stored kind differ: index 2 gives kind '3', and in the next test
    // index 4 gives '5'.
    s->chooseKind(2); // "İkramiye"
    EXPECT_EQ(s->kind(), QChar(u'3'));
    EXPECT_EQ(headers("3"), 1);

    ui::MappingGridModel* m = s->model();
    // addRow returns the index of the new empty row, which every later edit of this test uses.
    const int row = s->addRow();
    // Setting the account code fills the description from the accounting chart, here the 630.01
    // line seeded in SetUp.
    ASSERT_TRUE(m->setData(m->index(row, ui::MappingGridModel::Hkod), QStringLiteral("630.01")));
    EXPECT_EQ(m->index(row, ui::MappingGridModel::Acik).data().toString(), QStringLiteral("PERSONEL GİDERLERİ"));
    // A type other than B or A is refused with a warning; lowercase "b" is then accepted and
    // written as "B", as the stored row shows.
    EXPECT_FALSE(m->setData(m->index(row, ui::MappingGridModel::Tur), QStringLiteral("X")));
    EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT! Tür B (Borç) veya A (Alacak) olmalıdır."));
    EXPECT_TRUE(m->setData(m->index(row, ui::MappingGridModel::Tur), QStringLiteral("b")));
    EXPECT_TRUE(m->setData(m->index(row, ui::MappingGridModel::Dur), QStringLiteral("t")));
    // The HESAPDUR code "A" is shown by its long name, while the row written on exit keeps the
    // single letter.
    EXPECT_TRUE(m->setData(m->index(row, ui::MappingGridModel::Hesapdur), QStringLiteral("A")));
    EXPECT_EQ(m->index(row, ui::MappingGridModel::Hesapdur).data().toString(), QStringLiteral("Ayrı Ayrı"));

    // The formula picker offers the bonus names; a term the voucher does not know is named and asked first.
    QStringList offered;
    // The callback drives the formula picker that pickFormula opens below, reading its offered
    // names and then saving twice.
    ui_testing::whenShown<ui::TFRMNAKHES>([&](ui::TFRMNAKHES* d) {
        for (int i = 0; i < d->names()->rowCount(); ++i)
            offered << d->names()->item(i, 0)->text();
        d->append(QStringLiteral("YEVTUT"));
        d->append(QStringLiteral("SIGHD"));
        d->edit()->setText(d->edit()->text() + QStringLiteral("-FOO"));
        d->save(); // answered No: stays open
        EXPECT_TRUE(d->isVisible());
        // The second save has only known names, so the picker closes and the formula YEVTUT+SIGHD
        // goes to the row.
        d->edit()->setText(QStringLiteral("YEVTUT+SIGHD"));
        d->save();
    });
    s->pickFormula(row);
    EXPECT_EQ(offered.first(), QStringLiteral("YEVTUT"));
    // Ten names are offered for kind '3', the first being YEVTUT.
    EXPECT_EQ(offered.size(), 10);
    // The question about the unknown term named FOO.
    EXPECT_TRUE(messages.texts.last().contains(QStringLiteral("FOO"))) << messages.texts.last().toStdString();
    // The grid shows X in the formula column, while the row written on exit holds the formula text
    // itself.
    EXPECT_EQ(m->index(row, ui::MappingGridModel::Hesap).data().toString(), QStringLiteral("X"));

    // The budget picker needs the accounting unit, then lists the unit's personnel lines of the year.
    s->pickBudget(row);
    EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT! Birimi Seçiniz.."));
    // Chooses the 2026 unit, index 1 after the empty entry; activated is emitted by hand because
    // setCurrentIndex alone does not emit it.
    s->unitBox()->setCurrentIndex(1);
    emit s->unitBox()->activated(1);
    int listed = -1;
    ui_testing::whenShown<ui::TFRMBUTBUL>([&](ui::TFRMBUTBUL* d) {
        // Only one budget line is listed for that unit and year, and the callback picks it.
        listed = int(d->shown().size());
        d->pick(0);
    });
    s->pickBudget(row);
    EXPECT_EQ(listed, 1);
    // The budget code and its description come from the accounting side; that description replaces
    // the chart one and is what gets stored.
    EXPECT_EQ(m->index(row, ui::MappingGridModel::Kkod).data().toString(), QStringLiteral("46.01.32.01"));
    EXPECT_EQ(m->index(row, ui::MappingGridModel::Acik).data().toString(), QStringLiteral("İŞÇİ ÜCRETLERİ"));
    s->reasonEdit()->setText(QStringLiteral("İKRAMİYE ÖDEMESİ"));
    // textEdited is emitted by hand since setText does not emit it; the stored header gets this
    // reason.
    emit s->reasonEdit()->textEdited(s->reasonEdit()->text());
    // Numbering gives the single row SNO 1, the last field of the stored row.
    s->numberRows();

    // Nothing of kind '3' is written until the screen is left.
    EXPECT_EQ(list("3"), QString());
    s->exitScreen();
    EXPECT_EQ(list("3"), QStringLiteral("630.01|20|B|T|İŞÇİ ÜCRETLERİ|YEVTUT+SIGHD|A|1\n"));
    // The header keeps the reason and the chosen accounting unit code 01 in BKOD0.
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT ACIK,BKOD0 FROM ISCNAKBIL WHERE BKOD=1 AND NAKTUR='3'")),
        QStringLiteral("İKRAMİYE ÖDEMESİ|01\n"));
    // Budget codes are shown, never stored.
    EXPECT_EQ(s->model()->rows().at(0).kkod, QStringLiteral("46.01.32.01"));
}

TEST_F(MappingScreen, TheEducationAidIsAUnitKindOfItsOwn)
{
    auto s = open(ui::TFRMNAKTAN::OneUnit);
    s->chooseKind(4); // "Eğitim Yardımı"
    EXPECT_EQ(s->kind(), QChar(u'5'));
    // Kind '5' gets its own header, and no header of kind '3' is made on the way.
    EXPECT_EQ(headers("5"), 1);
    EXPECT_EQ(headers("3"), 0);
}

TEST_F(MappingScreen, CombinedKindsAndEditsWrittenWhenTheKindChanges)
{
    auto s = open(ui::TFRMNAKTAN::Combined);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("NAKİT TANIMLARI (BİRLEŞİK)"));
    // Combined mode starts on kind 'N'.
    EXPECT_EQ(s->kind(), QChar(u'N'));
    const int row = s->addRow();
    ui::MappingGridModel* m = s->model();
    ASSERT_TRUE(m->setData(m->index(row, ui::MappingGridModel::Hkod), QStringLiteral("999.99")));
    // An account code missing from the chart is still accepted, with an empty description.
    EXPECT_EQ(m->index(row, ui::MappingGridModel::Acik).data().toString(), QString()); // not in the chart

    s->chooseKind(3); // "Fazla Mesai": no combined kind, the kind stays; edits written
    EXPECT_EQ(s->kind(), QChar(u'N'));
    s->chooseKind(4); // "Eğitim Yardımı": neither has it
    EXPECT_EQ(s->kind(), QChar(u'N'));
    // Index 1 has the combined kind 'F'; by now the 'N' row edited before the kind changed is
    // stored, as the count shows.
    s->chooseKind(1);
    EXPECT_EQ(s->kind(), QChar(u'F'));
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCNAKTAN WHERE BKOD=1 AND NAKTUR='N'")).toInt(), 1);
    QStringList offered;
    ui_testing::whenShown<ui::TFRMNAKHES>([&](ui::TFRMNAKHES* d) {
        for (int i = 0; i < d->names()->rowCount(); ++i)
            offered << d->names()->item(i, 0)->text();
        // The picker is closed without a choice once its names are read.
        d->reject();
    });
    s->pickFormula(s->addRow());
    EXPECT_EQ(offered.size(), 10); // the difference list for "F"

    // The contract button switches to kind 'S'.
    s->contractButton()->click();
    EXPECT_EQ(s->kind(), QChar(u'S'));
    EXPECT_EQ(headers("S"), 0); // the staff switch does not make a header
    s->exitScreen();
    // Leaving writes the row added under 'F'.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCNAKTAN WHERE BKOD=1 AND NAKTUR='F'")).toInt(), 1);
}

TEST_F(MappingScreen, UnreachableAccountingDatabaseIsToldOnceAndTheListStaysEditable)
{
    // The problem text stands for an accounting database that could not be opened.
    auto s = open(ui::TFRMNAKTAN::OneUnit, QStringLiteral("I/O error for file \"/yok/DEFTERIX.GDB\""));
    // It is told exactly once, on opening, and the message names the file.
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts.first().contains(QStringLiteral("/yok/DEFTERIX.GDB")));
    const int row = s->addRow();
    ASSERT_TRUE(s->model()->setData(s->model()->index(row, ui::MappingGridModel::Hkod), QStringLiteral("630.01")));
    s->pickBudget(row); // no accounting unit to choose
    EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT! Birimi Seçiniz.."));
    // The refusal adds one message and nothing more.
    EXPECT_EQ(messages.texts.size(), 2);
    s->exitScreen();
    // The row is still stored under kind '1' on exit.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCNAKTAN WHERE BKOD=1 AND NAKTUR='1'")).toInt(), 1);
}

// The formula picker says beside each name what it stands for, and a double-click on either column
// appends the name alone.
// The budget picker's lists: each one it cannot read is told; the picker still opens.
TEST_F(MappingScreen, BudgetPickerTellsEachListItCannotRead)
{
    // The service reads the demo database and the open accounting side for year 2026.
    const services::MappingService service(t.database(), services::accountingSide(accounting.database(), QString()),
        QStringLiteral("2026"));
    {
        // Built inside its own scope on the intact tables, the first picker shows no message and
        // is destroyed before the column is dropped.
        ui::TFRMBUTBUL picker(service, QStringLiteral("01"));
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
    }
    // Dropping EKNKOD.ACIK makes both of the picker's reads fail.
    ASSERT_EQ(testing_support::runAll(accounting.database(), { QStringLiteral("ALTER TABLE EKNKOD DROP ACIK") }), QString());
    // Both of its reads name the description: the codes first, then the budget lines.
    ui::TFRMBUTBUL picker(service, QStringLiteral("01"));
    ASSERT_EQ(messages.texts.size(), 2) << messages.texts.join(u'|').toStdString();
    for (const QString& text : messages.texts)
        EXPECT_TRUE(text.contains(QStringLiteral("ACIK"))) << text.toStdString();
    // With nothing read, the picker lists no lines but is still built.
    EXPECT_EQ(picker.shown().size(), 0u);
}

TEST(FormulaPicker, EachNameShowsItsMeaningAndADoubleClickAppendsTheName)
{
    // Each case names a kind, one of its formula names and the meaning the picker's second column
    // must show.
    const struct {
        char16_t kind;
        const char* name;
        const char* meaning;
    } cases[] = {
        { u'N', "SIGHD", "Sigorta primi işveren payı" },
        { u'1', "KAZ3", "3. ek kazanç" },
        { u'S', "KES5", "5. özel kesinti" },
        { u'N', "SEN2", "2. sendikanın aidatları" },
        { u'N', "VIADE", "Asgari geçim indirimi" },
        { u'2', "DAMVER", "Damga vergisi" },
        { u'4', "GVER", "Gelir vergisi (bu fişte 0 sayılır)" },
        { u'4', "NET", "Net ödenen" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The picker starts from the formula YEVTUT, so a double-click is expected to append "+"
        // and the name.
        ui::TFRMNAKHES d(QChar(c.kind), QStringLiteral("YEVTUT"));
        int row = -1;
        for (int i = 0; i < d.names()->rowCount(); ++i)
            if (d.names()->item(i, 0)->text() == QLatin1String(c.name))
                row = i;
        // The name must be offered for its kind.
        ASSERT_GE(row, 0);
        EXPECT_EQ(d.names()->horizontalHeaderItem(1)->text(), QStringLiteral("Anlamı"));
        EXPECT_EQ(d.names()->item(row, 1)->text(), QString::fromUtf8(c.meaning));
        // The double-click is on the meaning column, yet only the name is appended.
        emit d.names()->cellDoubleClicked(row, 1);
        EXPECT_EQ(d.formula(), QStringLiteral("YEVTUT+") + QLatin1String(c.name));
    }
    // No name of any kind is offered without a meaning.
    for (const services::MappingKind& k : services::mappingKinds()) {
        // Every kind of mappingKinds is opened with an empty formula.
        ui::TFRMNAKHES d(k.code, QString());
        for (int i = 0; i < d.names()->rowCount(); ++i)
            EXPECT_FALSE(d.names()->item(i, 1)->text().isEmpty()) << QString(k.code).toStdString() << " " << d.names()->item(i, 0)->text().toStdString();
    }
}

} // namespace
