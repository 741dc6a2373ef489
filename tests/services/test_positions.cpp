// The positions source on a real database: new codes, exact amounts, every change of one action with
// its audit rows in one unit of work, and nothing written when any step of it fails.
#include "core/money.h"
#include "db/connection.h"
#include "services/definitions/positions.h"
#include "support/sample_positions.h"
#include "support/test_database.h"

#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Positions are not audited in the program; this one is, to show where its rows go.
class AuditedPositions : public services::PositionSource {
public:
    using PositionSource::PositionSource;
    // Tests PositionSource on a real database, through a subclass that writes an audit row for
    // each change with prefix at the head of its text. The list loads in Turkish order, reads NULL
    // amounts as zero and keeps four decimal places. New rows get the next PKOD, written back into
    // the change set. Each removed, changed or added row writes one IZLEM row in the same save,
    // and an unchanged edit writes none. A save inside an outer UnitOfWork is undone with it. Any
    // failing step leaves the table, the audit count and the new rows' codes as they were.
    QString prefix = QStringLiteral("POZİSYON: ");

protected:
    bool describe(services::ChangeKind kind, const services::Record& before, const services::Record& after,
        services::PendingAudit& audit) const override
    {
        // A removal is described from before and other changes from after, so a rename is audited
        // under its new name, GECE BEKÇİSİ.
        const services::Record& r = kind == services::ChangeKind::Removed ? before : after;
        audit.acik = prefix + r.value(QStringLiteral("POZISYON")).toString();
        audit.bolum = QStringLiteral("TANIMLAR");
        // auditKind gives the TUR letter: the audit test sees D for a change, S for a removal and
        // Y for an addition.
        audit.tur = services::auditKind(kind);
        return true;
    }
};

class Positions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        const QString failed = testing_support::addSamplePositions(t.database());
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        // Audit rows carry this user in USR, as the audit test checks.
        session.izl = QStringLiteral("E");
        session.udur = QStringLiteral("E");
        session.usr = QStringLiteral("AYŞE");
    }

    // The table and the audit trail as text, to compare before and after.
    QString snapshot() const
    {
        QString out;
        QSqlQuery q(t.database());
        // Every column in code order, one line per row, plus the IZLEM count, so any changed
        // position or extra audit row makes two snapshots differ.
        q.exec(QStringLiteral("SELECT PKOD, POZISYON, EPKOD, YEVMIYE, SOZUCRT FROM POZISYON ORDER BY PKOD"));
        while (q.next())
            for (int i = 0; i < 5; ++i)
                out += q.value(i).toString() + (i == 4 ? u'\n' : u'|');
        const QVariant audit = scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM IZLEM"));
        return out + QStringLiteral("IZLEM:") + audit.toString();
    }

    services::Record row(const QString& name, const QString& code, core::Money wage)
    {
        // PKOD keeps whatever blank gives. The failure test expects it to read 0 after a refused
        // save.
        services::Record r = source.blank();
        r.setValue(QStringLiteral("POZISYON"), name);
        r.setValue(QStringLiteral("EPKOD"), code);
        r.setValue(QStringLiteral("SOZUCRT"), services::moneyValue(wage));
        return r;
    }

    std::vector<services::Record> load()
    {
        std::vector<services::Record> rows;
        EXPECT_TRUE(source.load(rows).ok());
        return rows;
    }

    testing_support::TestDatabase t;
    services::Session session;
    AuditedPositions source { t.database(), session };
};

TEST_F(Positions, ListIsInTurkishOrderAndAmountsComeBackExactly)
{
    for (const char* sql : { "INSERT INTO POZISYON VALUES (7, 'KAPICI', NULL, NULL, NULL)",
             "INSERT INTO POZISYON VALUES (8, 'İTFAİYECİ', NULL, NULL, NULL)" })
        ASSERT_TRUE(QSqlQuery(t.database()).exec(QString::fromUtf8(sql))) << sql;
    // Five rows in all: the sample rows plus KAPICI and İTFAİYECİ.
    std::vector<services::Record> rows = load();
    QStringList names;
    for (const services::Record& r : rows)
        names << r.value(QStringLiteral("POZISYON")).toString();
    EXPECT_EQ(names.join(u','), QStringLiteral("AŞÇI,BEKÇİ,İTFAİYECİ,KAPICI,ŞOFÖR"));
    EXPECT_EQ(services::moneyOf(rows[0].value(QStringLiteral("YEVMIYE"))), core::Money()); // NULL reads as zero
    EXPECT_EQ(services::moneyOf(rows[4].value(QStringLiteral("SOZUCRT"))), core::Money::lira(19800));

    // Four decimals survive the DOUBLE column both ways.
    services::RecordEdit edit { rows[1], rows[1] };
    // 123456789 units, at four decimal places, is 12,345.6789, which must come back unchanged
    // after a save and a reload.
    edit.after.setValue(QStringLiteral("SOZUCRT"), services::moneyValue(core::Money::fromUnits(123456789)));
    services::RecordChanges changes;
    changes.changed.push_back(edit);
    ASSERT_TRUE(source.save(changes).ok());
    EXPECT_EQ(services::moneyOf(load()[1].value(QStringLiteral("SOZUCRT"))), core::Money::fromUnits(123456789));
}

TEST_F(Positions, NewRowsTakeTheNextCodesOnlyOnceCommitted)
{
    services::RecordChanges changes;
    changes.added = { row(QStringLiteral("KALORİFERCİ"), QStringLiteral("K1"), core::Money::lira(20000)),
        row(QStringLiteral("İŞÇİ"), QString(), core::Money()) };
    ASSERT_TRUE(source.save(changes).ok());
    // The assigned codes are read from changes.added, where save wrote them back in the order the
    // rows were added.
    EXPECT_EQ(changes.added[0].value(QStringLiteral("PKOD")).toInt(), 6);
    EXPECT_EQ(changes.added[1].value(QStringLiteral("PKOD")).toInt(), 7);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT POZISYON FROM POZISYON WHERE PKOD=6")).toString(),
        QStringLiteral("KALORİFERCİ"));
}

// One removal, one rename and one addition give three audit rows, sorted by TUR. The edit whose
// before and after are equal writes none.
TEST_F(Positions, AuditRowsGoWithTheChangesAndAnUnchangedRowWritesNothing)
{
    std::vector<services::Record> rows = load();
    services::RecordChanges changes;
    changes.removed.push_back(rows[0]); // AŞÇI
    services::RecordEdit edit { rows[1], rows[1] };
    edit.after.setValue(QStringLiteral("POZISYON"), QStringLiteral("GECE BEKÇİSİ"));
    changes.changed.push_back(edit);
    changes.changed.push_back({ rows[2], rows[2] });
    changes.added.push_back(row(QStringLiteral("BAHÇIVAN"), QStringLiteral("B2"), core::Money()));
    ASSERT_TRUE(source.save(changes).ok());

    QSqlQuery q(t.database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT TUR, ACIK, BOLUM, USR FROM IZLEM ORDER BY TUR")));
    QStringList audit;
    while (q.next())
        audit << QStringList { q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString() }
                     .join(u'|');
    EXPECT_EQ(audit,
        (QStringList { QStringLiteral("D|POZİSYON: GECE BEKÇİSİ|TANIMLAR|AYŞE"),
            QStringLiteral("S|POZİSYON: AŞÇI|TANIMLAR|AYŞE"), QStringLiteral("Y|POZİSYON: BAHÇIVAN|TANIMLAR|AYŞE") }));
}

TEST_F(Positions, ASaveInsideALargerUnitGoesWithIt)
{
    const QString before = snapshot();
    {
        QSqlDatabase d = t.database();
        // The outer unit is opened on the same connection the source writes through, so save joins
        // it, and rolling it back removes the new row and its audit row.
        db::UnitOfWork outer(d);
        services::RecordChanges changes;
        changes.added.push_back(row(QStringLiteral("BAHÇIVAN"), QStringLiteral("B2"), core::Money()));
        ASSERT_TRUE(source.save(changes).ok());
        outer.rollback();
    }
    EXPECT_EQ(snapshot().toStdString(), before.toStdString());
}

// Each case makes the same removal and rename, then adds a failing last step. The save must return
// the expected error and leave the snapshot unchanged, so the earlier steps are undone too. No
// added row may keep a code.
TEST_F(Positions, AFailingStepLeavesTheTableAndTheTrailAsTheyWere)
{
    using Build = std::function<void(std::vector<services::Record>&, services::RecordChanges&)>;
    // Every action removes AŞÇI and renames BEKÇİ before its own last step.
    struct Case {
        const char* name;
        Build last;
        QString expected; // start of the text shown to the user
    } cases[] = {
        { "a rule refuses a row", [this](auto&, auto& c) { c.added.push_back(row(QStringLiteral("  "), {}, {})); },
            services::PositionSource::kNameRequired },
        { "the server refuses a character",
            [this](auto&, auto& c) { c.added.push_back(row(QStringLiteral("漢字"), {}, {})); },
            db::headlineFor(db::Error::Kind::Charset) },
        { "a code too long for its column",
            [this](auto&, auto& c) {
                // A nine-character EPKOD is too long for its column, which the database reports as
                // truncation.
                c.added.push_back(row(QStringLiteral("SU TESİSATÇISI"), QStringLiteral("123456789"), {}));
            },
            db::headlineFor(db::Error::Kind::Truncation) },
        { "the row was deleted at another workstation",
            [](auto& rows, auto& c) {
                services::Record gone = rows[2];
                // PKOD 99 matches no row, so the change finds nothing to update and save reports
                // rowGone.
                gone.setValue(QStringLiteral("PKOD"), 99);
                services::Record renamed = gone;
                renamed.setValue(QStringLiteral("POZISYON"), QStringLiteral("X"));
                c.changed.push_back({ gone, renamed });
            },
            services::rowGone().text() },
        { "the audit row cannot be written",
            [this](auto&, auto& c) {
                // A prefix the audit text cannot store makes the audit write fail, so the data
                // changes of the same save must fail with it.
                source.prefix = QStringLiteral("漢 ");
                c.added.push_back(row(QStringLiteral("BAHÇIVAN"), {}, {}));
            },
            QStringLiteral("IZLKAY HATA") },
    };
    for (const Case& k : cases) {
        // Reset on every pass, because the last case changes prefix.
        source.prefix = QStringLiteral("POZİSYON: ");
        const QString before = snapshot();
        std::vector<services::Record> rows = load();
        services::RecordChanges changes;
        changes.removed.push_back(rows[0]);
        services::RecordEdit edit { rows[1], rows[1] };
        edit.after.setValue(QStringLiteral("POZISYON"), QStringLiteral("GECE BEKÇİSİ"));
        changes.changed.push_back(edit);
        k.last(rows, changes);

        const db::Error error = source.save(changes);
        EXPECT_FALSE(error.ok()) << k.name;
        EXPECT_TRUE(error.text().startsWith(k.expected)) << k.name << ": " << error.text().toStdString();
        EXPECT_EQ(snapshot().toStdString(), before.toStdString()) << k.name;
        // Codes are given to added rows only on commit, so no row of a failed save may carry one.
        for (const services::Record& r : changes.added)
            EXPECT_EQ(r.value(QStringLiteral("PKOD")).toInt(), 0) << k.name;
    }
}

} // namespace
