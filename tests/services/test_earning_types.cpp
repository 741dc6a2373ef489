// Earning types, deduction names and unions on a real database: the used marks of the year, the default
// set, the flat raise with its guards, the checks of an edited type and of the deduction names, and the
// union codes shared with the civil-servant program.
#include "db/earning_type_rows.h"
#include "services/definitions/earning_types.h"
#include "services/definitions/unions.h"
#include "support/test_database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Runs one statement on a new query and records a non-fatal failure with the SQL text. EXPECT_TRUE
// is used rather than ASSERT_TRUE because gtest's fatal assertions only compile in functions
// returning void. The result is returned so a caller could still react to it.
bool exec(const QSqlDatabase& d, const QString& sql)
{
    QSqlQuery q(d);
    const bool ok = q.exec(sql);
    EXPECT_TRUE(ok) << sql.toStdString();
    return ok;
}

// Each test gets its own fixture, so every test starts from a new TestDatabase with three units
// and one worker in each. Unit 101 has MTUR 'N', unit 102 has 'S' and AKTIF 'A', and unit 103 has
// 'S' and AKTIF 'P'. PKAYNO 1, 2 and 3 place the workers in those units in that order.
class EarningTypes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A database that failed to open stops the test here, before any insert runs against it.
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        // A normal unit, an active and a passive contract unit, a worker in each.
        for (const char* sql : { "INSERT INTO BIRIM (BKOD, TUR, BIRIM, MTUR, AKTIF) VALUES (101, 'I', 'FEN İŞLERİ', 'N', 'A')",
                 "INSERT INTO BIRIM (BKOD, TUR, BIRIM, MTUR, AKTIF) VALUES (102, 'I', 'ZABITA', 'S', 'A')",
                 "INSERT INTO BIRIM (BKOD, TUR, BIRIM, MTUR, AKTIF) VALUES (103, 'I', 'ESKİ BİRİM', 'S', 'P')",
                 "INSERT INTO ISCBORBIL (PKAYNO, BKOD, PKOD) VALUES (1, 101, '1')",
                 "INSERT INTO ISCBORBIL (PKAYNO, BKOD, PKOD) VALUES (2, 102, '2')",
                 "INSERT INTO ISCBORBIL (PKAYNO, BKOD, PKOD) VALUES (3, 103, '3')" })
            exec(t.database(), QString::fromUtf8(sql));
        // This is the baseline the flat-raise guards accept: user 1, year "2023" and month 7. The
        // refusal cases move exactly one of these values away from it.
        session.usrno = 1;
        session.calyil = QStringLiteral("2023");
        session.ay = 7;
    }

    // Reads the definition stored under HNO n + 4 for the kind. HNO 1 to 4 hold the four general
    // lines and slot 1 is HNO 5, as UsedMarks checks. For example, slot(3, "S") reads HNO 7.
    // EXPECT is used instead of ASSERT because the helper returns a value, so a missing row comes
    // back as a default definition.
    db::EarningTypeDefinition slot(int n, const QString& ptur)
    {
        db::EarningTypeDefinition r;
        bool found = false;
        EXPECT_TRUE(db::EarningTypeRows(t.database()).find(n + 4, ptur, r, found).ok());
        EXPECT_TRUE(found);
        return r;
    }

    testing_support::TestDatabase t;
    services::Session session;
};

TEST_F(EarningTypes, UsedMarksCountOnlyAmountsOfTheYearInUnitsOfTheKind)
{
    // Only the first row and the passive-unit row should mark slots of kind S. The 2022 amount
    // belongs to another year, the zero KAZ7 has no amount, and KAZ2 sits in an 'N' unit.
    for (const char* sql : { "INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, KAZ3) VALUES (102, 2, '1', '2023', 1, 100)",
             "INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, KAZ5) VALUES (102, 2, '1', '2022', 1, 50)", // other year
             "INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, KAZ7) VALUES (102, 2, '1', '2023', 2, 0)", // no amount
             "INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, KAZ10) VALUES (103, 3, '1', '2023', 1, 1)", // passive unit counts
             "INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, KAZ2) VALUES (101, 1, '1', '2023', 1, 10)" }) // normal unit
        exec(t.database(), QString::fromLatin1(sql));
    // Comparing this array with std::array<bool, 10> only compiles while kEarningSlots is 10.
    // Index 2 is KAZ3 and index 9 is KAZ10.
    std::array<bool, db::kEarningSlots> used {};
    ASSERT_TRUE(db::EarningTypeRows(t.database()).usedSlots(QStringLiteral("2023"), QStringLiteral("S"), used).ok());
    EXPECT_EQ(used, (std::array<bool, 10> { false, false, true, false, false, false, false, false, false, true }));
    // The same array is reused for kind N, so this expectation also requires usedSlots to clear
    // the two marks left from the S call. Only KAZ2 of unit 101 remains, at index 1.
    ASSERT_TRUE(db::EarningTypeRows(t.database()).usedSlots(QStringLiteral("2023"), QStringLiteral("N"), used).ok());
    EXPECT_EQ(used, (std::array<bool, 10> { false, true, false, false, false, false, false, false, false, false }));

    // loadEarningTypes splits the kind into the four general lines and ten slot lines. The slot
    // lines start at HNO 5, and its used flags agree with usedSlots: KAZ3 is at index 2.
    services::EarningTypeLists lists;
    ASSERT_TRUE(services::loadEarningTypes(t.database(), QStringLiteral("S"), QStringLiteral("2023"), lists).ok());
    EXPECT_EQ(lists.general.size(), 4u);
    ASSERT_EQ(lists.slotLines.size(), 10u);
    EXPECT_EQ(lists.slotLines.front().hno, 5);
    EXPECT_TRUE(lists.used[2]);
}

TEST_F(EarningTypes, DefaultsAreTheNewDatabaseSetAndOnlyForAnEmptyKind)
{
    // The new database already holds 28 rows, so kind S is not empty and the defaults are refused
    // without adding anything.
    services::TypeAction r = services::createDefaultTypes(t.database(), QStringLiteral("S"));
    EXPECT_EQ(r.status, services::TypeAction::Status::Refused);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCHESTUR")).toInt(), 28);

    exec(t.database(), QStringLiteral("DELETE FROM ISCHESTUR WHERE PTUR='S'"));
    r = services::createDefaultTypes(t.database(), QStringLiteral("S"));
    ASSERT_TRUE(r.ok()) << r.text.toStdString();
    // The contract set is the normal set line for line: wage and meal inside the bases, under the kind chosen.
    const QString columns = QStringLiteral("HNO||KOD||ADI||DUR||TUR||AG||GT||GV||DV||SIG||IND||KAZ1");
    // Each row is read as one concatenated string of twelve columns, so a single comparison per
    // HNO covers all of them. The S rows must follow the N rows in the same HNO order.
    QSqlQuery n(t.database()), s(t.database());
    ASSERT_TRUE(n.exec(QStringLiteral("SELECT %1 FROM ISCHESTUR WHERE PTUR='N' ORDER BY HNO").arg(columns)));
    ASSERT_TRUE(s.exec(QStringLiteral("SELECT %1 FROM ISCHESTUR WHERE PTUR='S' ORDER BY HNO").arg(columns)));
    int lines = 0;
    // The loop walks the N rows, and S must have a row for each of them. With 14 lines per kind,
    // the original 28 rows are the two sets together.
    while (n.next()) {
        ASSERT_TRUE(s.next());
        EXPECT_EQ(n.value(0).toString(), s.value(0).toString());
        ++lines;
    }
    EXPECT_EQ(lines, 14);
    // The first line of the recreated contract set carries E in both GV and SIG.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT GV||SIG FROM ISCHESTUR WHERE PTUR='S' AND HNO=1")).toString(),
        QStringLiteral("EE"));
    // Kind X is refused as well.
    EXPECT_EQ(services::createDefaultTypes(t.database(), QStringLiteral("X")).status, services::TypeAction::Status::Refused);
}

TEST_F(EarningTypes, FlatRaiseGuards)
{
    // Each case names itself and changes the session, the row or the used flag through set.
    // refusal is the exact text expected, and an empty string means the raise is allowed.
    struct Case {
        const char* what;
        std::function<void(services::Session&, db::EarningTypeDefinition&, bool&)> set;
        QString refusal;
    };
    const std::vector<Case> cases {
        { "user other than the first", [](services::Session& s, auto&, bool&) { s.usrno = 2; },
            QStringLiteral("İşlem Yetkiniz Yoktur.") },
        { "another year", [](services::Session& s, auto&, bool&) { s.calyil = QStringLiteral("2024"); },
            QStringLiteral("Maaş Dönemi Geçersiz.") },
        { "first half of 2023", [](services::Session& s, auto&, bool&) { s.ay = 6; }, QStringLiteral("Maaş Dönemi Geçersiz.") },
        { "normal staff set", [this](auto&, db::EarningTypeDefinition& r, bool&) { r = slot(3, QStringLiteral("N")); },
            QStringLiteral("DİKKAT! Seyyanen Zam yalnız Sözleşmeli İşçi hesaplarında tanımlanır.") },
        { "slot in use", [](auto&, auto&, bool& used) { used = true; }, QStringLiteral("DİKKAT! Bu Hesap Kullanılmıştır.") },
        { "allowed", [](auto&, auto&, bool&) {}, QString() },
    };
    for (const Case& c : cases) {
        // Every case copies the baseline session and reloads slot 3 of S with the flag unused.
        // Each case therefore differs from the allowed case by its own single change, and no case
        // leaks into the next.
        services::Session s = session;
        db::EarningTypeDefinition row = slot(3, QStringLiteral("S"));
        bool used = false;
        c.set(s, row, used);
        EXPECT_EQ(services::flatRaiseRefusal(t.database(), s, row, used), c.refusal) << c.what;
    }
    // The name is looked for in both sets, in Turkish capitals.
    exec(t.database(), QStringLiteral("UPDATE ISCHESTUR SET ADI='SEYYANEN ZAM' WHERE PTUR='N' AND HNO=6"));
    // Here the name sits in slot 2 of the normal set (HNO 6). It still blocks the raise on slot 3
    // of the contract set, because the check searches both sets.
    EXPECT_EQ(services::flatRaiseRefusal(t.database(), session, slot(3, QStringLiteral("S")), false),
        QStringLiteral("Bu Hesap Önceden Oluşturulmuş."));
}

TEST_F(EarningTypes, FlatRaiseRenamesTheSlotAndSwitchesItOnForActiveContractUnitsTogether)
{
    // The raise on slot 3 of S (HNO 7) renames that slot, sets its amount and flags, and switches
    // KAZS3 on for workers.
    const services::TypeAction r = services::applyFlatRaise(t.database(), slot(3, QStringLiteral("S")));
    ASSERT_TRUE(r.ok()) << r.text.toStdString();
    const db::EarningTypeDefinition changed = slot(3, QStringLiteral("S"));
    EXPECT_EQ(changed.adi, QStringLiteral("Seyyanen Zam"));
    EXPECT_EQ(changed.kaz1, core::Money::fromUnits(81388900));
    // The seven flags are read in the order dur, gv, dv, sig, ind, tur, ag. That gives V, H, E, H,
    // H, S, A.
    EXPECT_EQ(changed.dur + changed.gv + changed.dv + changed.sig + changed.ind + changed.tur + changed.ag,
        QStringLiteral("VHEHHSA"));
    // The normal set's slot 3 keeps its default name, so the raise changes only the contract kind.
    EXPECT_EQ(slot(3, QStringLiteral("N")).adi, QStringLiteral("Hesap Adı"));
    // The derived table is ordered by PKAYNO, and '-' marks a NULL flag. Only worker 2 gets 'E':
    // he is in unit 102, the active 'S' unit. Worker 1 is in an 'N' unit and worker 3 in the
    // passive unit.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT LIST(PKAYNO||COALESCE(KAZS3,'-')) FROM "
                                                  "(SELECT PKAYNO, KAZS3 FROM ISCBORBIL ORDER BY PKAYNO)"))
                  .toString(),
        QStringLiteral("1-,2E,3-"));

    // A failure in the second update leaves the first undone.
    exec(t.database(), QStringLiteral("CREATE EXCEPTION STOP_IT 'durdu'"));
    // The trigger raises STOP_IT before any update of ISCBORBIL, so every attempt to switch a
    // worker's flag fails. The rename of slot 4 then has to be rolled back with it.
    exec(t.database(), QStringLiteral("CREATE TRIGGER NO_SWITCH FOR ISCBORBIL BEFORE UPDATE AS BEGIN EXCEPTION STOP_IT; END"));
    const services::TypeAction failed = services::applyFlatRaise(t.database(), slot(4, QStringLiteral("S")));
    EXPECT_EQ(failed.status, services::TypeAction::Status::Failed);
    EXPECT_EQ(slot(4, QStringLiteral("S")).adi, QStringLiteral("Hesap Adı"));
}

TEST_F(EarningTypes, AnEditedTypeIsCheckedBeforeItIsStored)
{
    // stored says whether saveEarningType must accept the edit. Each case changes one field of
    // slot 2 of N (HNO 6).
    struct Case {
        const char* what;
        std::function<void(db::EarningTypeDefinition&)> set;
        bool stored;
    };
    const std::vector<Case> cases {
        { "hourly slot at 150 %", [](auto& r) { r.ag = QStringLiteral("S"); r.gt = QStringLiteral("C"); r.kaz1 = core::Money::lira(150); }, true },
        { "blank name", [](auto& r) { r.adi = QStringLiteral("  "); }, false },
        { "name longer than the column", [](auto& r) { r.adi = QStringLiteral("ÇOK UZUN BİR HESAP"); }, false },
        { "unknown state", [](auto& r) { r.dur = QStringLiteral("X"); }, false },
        { "flag other than E/H", [](auto& r) { r.sig = QStringLiteral("1"); }, false },
        { "negative amount", [](auto& r) { r.kaz1 = core::Money::lira(-1); }, false },
    };
    for (const Case& c : cases) {
        // The row is reloaded for every case, and a copy is kept so the stored row can be compared
        // after the save.
        db::EarningTypeDefinition row = slot(2, QStringLiteral("N"));
        const db::EarningTypeDefinition before = row;
        c.set(row);
        const services::TypeAction r = services::saveEarningType(t.database(), row);
        EXPECT_EQ(r.ok(), c.stored) << c.what << ": " << r.text.toStdString();
        const db::EarningTypeDefinition now = slot(2, QStringLiteral("N"));
        // After a refused save, kaz1 and ag must still equal what was loaded. After an accepted
        // save they must equal the edit.
        EXPECT_EQ(now.kaz1, c.stored ? row.kaz1 : before.kaz1) << c.what;
        EXPECT_EQ(now.ag, c.stored ? row.ag : before.ag) << c.what;
    }
}

TEST_F(EarningTypes, DeductionNamesKeepToFiveNumberedLines)
{
    // The source reads ISCKES, and the demo data has five named lines there.
    services::DeductionNameSource source(t.database(), session);
    std::vector<services::Record> rows;
    ASSERT_TRUE(source.load(rows).ok());
    ASSERT_EQ(rows.size(), 5u);
    // Builds a new record from the source's blank, with only the number and the name set.
    auto named = [&](int harno, const QString& name) {
        services::Record r = source.blank();
        r.setValue(QStringLiteral("HARNO"), harno);
        r.setValue(QStringLiteral("KESADI"), name);
        return r;
    };
    struct Case {
        const char* what;
        services::RecordChanges changes;
        QString message;
    };
    // Each edit starts with before and after both equal to the loaded row, then changes only
    // after. Row 3 holds HARNO 4 (the final rename proves it), so moving row 2 to 4 collides with
    // it.
    services::RecordEdit renumbered { rows[0], rows[0] };
    renumbered.after.setValue(QStringLiteral("HARNO"), 6);
    services::RecordEdit unnamed { rows[1], rows[1] };
    unnamed.after.setValue(QStringLiteral("KESADI"), QStringLiteral(" "));
    services::RecordEdit clash { rows[2], rows[2] };
    clash.after.setValue(QStringLiteral("HARNO"), 4);
    // RecordChanges holds added, edited and deleted records in that order. A single space counts
    // as a blank name, and an added HARNO 0 is treated as incomplete.
    std::vector<Case> cases {
        { "number above five", { {}, { renumbered }, {} }, services::DeductionNameSource::kNumberTooLarge },
        { "blank name", { {}, { unnamed }, {} }, services::DeductionNameSource::kIncomplete },
        { "number zero", { { named(0, QStringLiteral("AİDAT")) }, {}, {} }, services::DeductionNameSource::kIncomplete },
        { "a sixth name", { { named(5, QStringLiteral("AİDAT")) }, {}, {} },
            QStringLiteral("DİKKAT! En çok beş kesinti tanımlanabilir.") },
        { "a number taken", { {}, { clash }, {} }, services::DeductionNameSource::kDuplicate },
        { "deleting", { {}, {}, { rows[4] } }, QStringLiteral("DİKKAT! Kesinti tanımları silinemez.") },
    };
    // ISCKES as one string before any case. Every refused save must leave this string identical.
    const QString before = scalar(t.database(), QStringLiteral("SELECT LIST(HARNO||KESADI) FROM ISCKES")).toString();
    for (Case& c : cases) {
        EXPECT_EQ(source.save(c.changes).text(), c.message) << c.what;
        EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT LIST(HARNO||KESADI) FROM ISCKES")).toString(), before) << c.what;
    }
    services::RecordEdit renamed { rows[3], rows[3] };
    renamed.after.setValue(QStringLiteral("KESADI"), QStringLiteral("Spor Kulübü"));
    services::RecordChanges ok { {}, { renamed }, {} };
    // A rename that keeps the number passes every check and is written.
    ASSERT_TRUE(source.save(ok).ok());
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT KESADI FROM ISCKES WHERE HARNO=4")).toString(),
        QStringLiteral("Spor Kulübü"));
}

TEST(Unions, NewCodesFollowEveryUnionAndOnlyWorkerUnionsAreListed)
{
    // This test uses its own database and empties SENDIKA. It then adds one union with TUR 'M'
    // under code 40 and one with TUR 'I' under code 3.
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty());
    exec(t.database(), QStringLiteral("DELETE FROM SENDIKA"));
    exec(t.database(), QStringLiteral("INSERT INTO SENDIKA (SENKOD, TUR, SENDIKA, ORN) VALUES (40, 'M', 'MEMUR SEN', 1)"));
    exec(t.database(), QStringLiteral("INSERT INTO SENDIKA (SENKOD, TUR, SENDIKA, ORN, HESAP, HTUR) VALUES (3, 'I', 'GENEL-İŞ', 1.5, 'G', 'S')"));
    services::Session session;
    services::UnionSource source(t.database(), session);
    std::vector<services::Record> rows;
    // Only the 'I' union is loaded. Its stored rate of 1.5 comes back as 1'500'000, so the record
    // holds the rate times one million.
    ASSERT_TRUE(source.load(rows).ok());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(QStringLiteral("ORN")).toLongLong(), 1'500'000);
    EXPECT_EQ(rows[0].value(QStringLiteral("HESAP")).toString(), QStringLiteral("G"));

    services::Record added = source.blank();
    added.setValue(QStringLiteral("SENDIKA"), QStringLiteral("HİZMET-İŞ"));
    // 2'250'000 at that scale is 2.25, which the stored ORN below confirms.
    added.setValue(QStringLiteral("ORN"), qlonglong(2'250'000));
    services::RecordChanges changes;
    changes.added.push_back(added);
    ASSERT_TRUE(source.save(changes).ok());
    // save writes the new code back into the caller's record. 41 is one above 40, the highest code
    // of any union, including the 'M' one that the list hides.
    EXPECT_EQ(changes.added[0].value(QStringLiteral("SENKOD")).toInt(), 41);
    // The new union is stored with TUR 'I', HESAP 'A' and HTUR 'N', even though none of these were
    // set on the record.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT TUR||'|'||HESAP||'|'||HTUR FROM SENDIKA WHERE SENKOD=41")).toString(),
        QStringLiteral("I|A|N"));
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT ORN FROM SENDIKA WHERE SENKOD=41")).toDouble(), 2.25);

    // 100'000'001 is one unit above 100 at the million scale, and −1 is below zero. Each bad
    // record is a copy of the valid one with one field changed.
    for (const auto& [what, field, value, message] : std::vector<std::tuple<const char*, QString, QVariant, QString>> {
             { "blank name", QStringLiteral("SENDIKA"), QString(), services::UnionSource::kNameRequired },
             { "rate above 100", QStringLiteral("ORN"), qlonglong(100'000'001), services::UnionSource::kRateOutOfRange },
             { "negative rate", QStringLiteral("ORN"), qlonglong(-1), services::UnionSource::kRateOutOfRange } }) {
        services::Record bad = added;
        bad.setValue(field, value);
        services::RecordChanges c;
        c.added.push_back(bad);
        EXPECT_EQ(source.save(c).text(), message) << what;
    }
    // Three rows remain: the two inserted ones and the one accepted add. None of the refused
    // records was written.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM SENDIKA")).toInt(), 3);
}

} // namespace
