// The columns of a new payroll database, read back from the server's catalogue; and of one upgraded from
// the schema before 18.009.
#include "db/schema_upgrade.h"
#include "services/shell/version_check.h"
#include "support/old_schema.h"
#include "support/test_database.h"

#include <QMap>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Expected tables: "TABLE: COLUMN TYPE, COLUMN TYPE, ...". Types as the catalogue gives them back;
// "!" marks NOT NULL; KAZ1..10 style ranges are spelled out by expand().
const char* const kExpected[] = {
    "SICIL: PKAYNO SMALLINT!, TUR VARCHAR(1), TCKNO VARCHAR(11)!, ADI VARCHAR(25)!, SOYADI VARCHAR(25)!, "
    "OSOYAD VARCHAR(15), BABA VARCHAR(15), ANA VARCHAR(15), DYER VARCHAR(20), DTAR DATE, CINS CHAR(1), "
    "ILKOD SMALLINT, ILCEKOD SMALLINT, OGRDUR SMALLINT, ADRES VARCHAR(40), TEL1 VARCHAR(15), TEL2 VARCHAR(15), "
    "BHN VARCHAR(26), MBKOD VARCHAR(1), INO VARCHAR(30), CKOD SMALLINT, SSN VARCHAR(15), KSN VARCHAR(15), "
    "ISN VARCHAR(15), PERNO VARCHAR(15), VERNO VARCHAR(15), TTN VARCHAR(15), EMSNO VARCHAR(15), SIGTUR VARCHAR(1), "
    "SIGBASTAR DATE, BMAHIYET VARCHAR(1), ISYERISIRA INTEGER, IGTAR DATE, KGT DATE, GKUR VARCHAR(25), TERTAR DATE, "
    "ICTAR DATE, CIKSNDN VARCHAR(2)",

    "ISCBORBIL: PKAYNO SMALLINT!, BKOD SMALLINT!, PKOD VARCHAR(10)!, MDUR VARCHAR(1), UKOD SMALLINT, "
    "YEVMIYE DOUBLE, KIDEM DOUBLE, KIDEMTAR DATE, KIDORAN DOUBLE, BRUTNET VARCHAR(1), DURUM VARCHAR(1), SG DOUBLE, "
    "CG DOUBLE, YG DOUBLE, RG DOUBLE, IG DOUBLE, EGUN DOUBLE, EGUNNDN VARCHAR(2), KAZS1..10 VARCHAR(1), "
    "KAZD1..10 DOUBLE, KG1..10 SMALLINT, KES1..5 DOUBLE, MHALI VARCHAR(1), ESI VARCHAR(1), COC1 SMALLINT, "
    "COC2 SMALLINT, DIGCOC SMALLINT, ACOCYRD VARCHAR(1), SAKDER SMALLINT, SAKOR DOUBLE, GAZI VARCHAR(1), "
    "ISSIG VARCHAR(1), SENDIKA VARCHAR(1), SENKOD SMALLINT, BES VARCHAR(1), BESKOD SMALLINT, BESORAN DOUBLE, "
    "EKTAZ DOUBLE, OZIN DOUBLE, HIZBOR DOUBLE, ICRA DOUBLE, KIRA DOUBLE, FMSAAT INTEGER, FMBAYRAM INTEGER, "
    "FMCT INTEGER, FMPZ INTEGER, KISZAMAN VARCHAR(1), GC DOUBLE",

    "ISCMAAS: BKOD SMALLINT!, PKAYNO SMALLINT!, TUR VARCHAR(1)!, YIL VARCHAR(4)!, AY SMALLINT!, PKOD VARCHAR(10), "
    "TAR COMPUTED DATE, CG DOUBLE, YG DOUBLE, IG DOUBLE, RG DOUBLE, SG DOUBLE, EGUN DOUBLE, EGUNNDN VARCHAR(2), "
    "SIGTUR VARCHAR(1), SIGDESTEK VARCHAR(1), MHALI VARCHAR(1), ESI VARCHAR(1), COC1 SMALLINT, COC2 SMALLINT, "
    "DIGCOC SMALLINT, SAKDER SMALLINT, SAKOR DOUBLE, UKOD SMALLINT, SENKOD SMALLINT, SENADI VARCHAR(30), "
    "KIDEM DOUBLE, YEVMIYE DOUBLE, YEVTUT DOUBLE, KIDTUT DOUBLE, YEMEK DOUBLE, YEMTUT DOUBLE, AILEYRD DOUBLE, "
    "COCYRD DOUBLE, COCYRD1 DOUBLE, ACOCYRD DOUBLE, EKTAZ DOUBLE, KAZ1..10 DOUBLE, KAZA1..10 VARCHAR(15), "
    "FAZMES DOUBLE, FMHI1 SMALLINT, FMCT1 SMALLINT, FMPZ1 SMALLINT, FMBY1 SMALLINT, FMHI DOUBLE, FMCT DOUBLE, "
    "FMPZ DOUBLE, FMBY DOUBLE, FARK DOUBLE, KANEK DOUBLE, IKRAM DOUBLE, GELTOP DOUBLE, SSKMATRAH DOUBLE, "
    "SIGHI DOUBLE, SIGHD DOUBLE, SIGHD1 DOUBLE, ISSIZI DOUBLE, ISSIZD DOUBLE, GVMAT DOUBLE, TOPMAT DOUBLE, "
    "GVOR DOUBLE, GELVER DOUBLE, GVMAT1 DOUBLE, TOPMAT1 DOUBLE, GVOR1 DOUBLE, GELVER1 DOUBLE, GELVERKES DOUBLE, "
    "DVMAT DOUBLE, DAMVER DOUBLE, DVMAT1 DOUBLE, DAMVER1 DOUBLE, DAMVERKES DOUBLE, VIADE DOUBLE, SAKTUT DOUBLE, "
    "SENDIKA DOUBLE, ICRA DOUBLE, ICRANO SMALLINT, KIRA DOUBLE, HIZBOR DOUBLE, OZIN DOUBLE, KES1..5 DOUBLE, "
    "KESA1..5 VARCHAR(15), OZELKES DOUBLE, BES DOUBLE, KESTOP DOUBLE, NET DOUBLE, ODE VARCHAR(1), ODENO SMALLINT, "
    "ODETAR DATE, YEVNO DOUBLE, YEVKAYNO INTEGER, YEVTUR VARCHAR(1)",

    "PTANIM: KURUM VARCHAR(50), KKOD INTEGER, ILKOD SMALLINT, ILCEKOD SMALLINT, ADRES VARCHAR(100), "
    "VERNO VARCHAR(20), CYIL VARCHAR(4), VER VARCHAR(6), TUR VARCHAR(15), IBKOD SMALLINT, IODEMEBKOD SMALLINT, "
    "SKOD INTEGER, SADI VARCHAR(50), BKOD INTEGER, BADI VARCHAR(50), UDUR VARCHAR(1), IZL VARCHAR(1), "
    "ONIZ VARCHAR(1), IBORTUR VARCHAR(1), FMDUR VARCHAR(1), IKDUR VARCHAR(1), FRDUR VARCHAR(1), IKESDUR VARCHAR(1), "
    "HBORKESDUR VARCHAR(1), SDUR VARCHAR(1), FMSSKMAT VARCHAR(1), FARKSSKMAT VARCHAR(1), IKRSSKMAT VARCHAR(1), "
    "SENGVER VARCHAR(1), ASUCISTISNA VARCHAR(1), GUNSAAT DOUBLE, ISSN VARCHAR(26), SICM VARCHAR(1), "
    "SICIK VARCHAR(5), SBKOD VARCHAR(15), SICSN VARCHAR(7), CD VARCHAR(2), KONTNO SMALLINT, ARACINO VARCHAR(3), "
    "BLGTUR VARCHAR(2), BLGMAH VARCHAR(1), BMAHIYET VARCHAR(1), KANUN VARCHAR(5), TEHSNF VARCHAR(1), "
    "TEHDER VARCHAR(1), UNITEKOD VARCHAR(2), EUNITEKOD VARCHAR(2), NVIUSR VARCHAR(25), NVIPSWD VARCHAR(25), "
    "MAIL VARCHAR(50), MHOST VARCHAR(50), BMAIL VARCHAR(100), DMAIL VARCHAR(100), ABORAN DOUBLE, TTBA VARCHAR(25), KMUSNO VARCHAR(15), "
    "KHESNO VARCHAR(15), BDTUR VARCHAR(1), EKOD VARCHAR(1), FORM VARCHAR(1), OTOODE VARCHAR(1), SEN VARCHAR(1), "
    "KEF VARCHAR(1), BORTEK VARCHAR(1), TTSA VARCHAR(25), LOGO BLOB",

    "BIRIM: BKOD SMALLINT!, TUR VARCHAR(1)!, BIRIM VARCHAR(40), MTUR VARCHAR(1), AKTIF VARCHAR(1), "
    "SIGDESTEK VARCHAR(1), MAS VARCHAR(25), MUN VARCHAR(25), SAS VARCHAR(25), SUN VARCHAR(25), IAS VARCHAR(25), "
    "IUN VARCHAR(25), TAS VARCHAR(25), TUN VARCHAR(25), BASLIK VARCHAR(30), MAASTUR VARCHAR(1), TTBA VARCHAR(20), "
    "TTSA VARCHAR(20)",
    "POZISYON: PKOD SMALLINT!, POZISYON VARCHAR(100)!, EPKOD VARCHAR(8), YEVMIYE DOUBLE, SOZUCRT DOUBLE",
    "SENDIKA: SENKOD SMALLINT!, TUR VARCHAR(1)!, SENDIKA VARCHAR(30), ADRES VARCHAR(40), BHNO VARCHAR(40), "
    "HKOD VARCHAR(26), ORN DOUBLE, ORAN DOUBLE, HTUR VARCHAR(1), HESAP VARCHAR(1), ESENKOD SMALLINT",
    "BESFIRMA: FKOD SMALLINT!, FIRMA VARCHAR(30), ADRES VARCHAR(40), BHNO VARCHAR(40), HKOD VARCHAR(26)",
    "ISCHESTUR: HNO SMALLINT!, KOD VARCHAR(2)!, PTUR VARCHAR(1)!, ADI VARCHAR(15), DUR VARCHAR(1), TUR VARCHAR(1), "
    "AG VARCHAR(1), GT VARCHAR(1), GV VARCHAR(1), DV VARCHAR(1), SIG VARCHAR(1), IND VARCHAR(1), KAZ1 DOUBLE",
    "ISCKES: HARNO SMALLINT!, KESADI VARCHAR(25)!, TUTAR DOUBLE, AKTIF VARCHAR(1), TUMPER VARCHAR(1)",
    "ISCKANOR: YIL VARCHAR(4)!, DNM VARCHAR(1)!, SHI DOUBLE, SHD DOUBLE, SHIGAZI DOUBLE, SHDGAZI DOUBLE, "
    "SHDORAN DOUBLE, ISSIZI DOUBLE, ISSIZD DOUBLE, STAV DOUBLE, STAB DOUBLE, AYRDP DOUBLE, CYRDP1 DOUBLE, "
    "CYRDP2 DOUBLE, YEMEK DOUBLE, YEMEK1 DOUBLE, SAKDER1 DOUBLE, SAKDER2 DOUBLE, SAKDER3 DOUBLE, INDIRIM DOUBLE, "
    "SENDIKA DOUBLE, TAK DOUBLE, BES DOUBLE, FMDUR VARCHAR(1), FMHIYEV DOUBLE, FMCTYEV DOUBLE, FMHSYEV DOUBLE, "
    "FMBYYEV DOUBLE, ISKAZ DOUBLE, ANA DOUBLE, HAS DOUBLE, HASAC DOUBLE, MALYAS DOUBLE, ISSIZ DOUBLE, ILK DOUBLE, "
    "ORTA DOUBLE, YOKUL DOUBLE, BAYRAM DOUBLE, KIDTAV DOUBLE",
    "VEROR: YIL VARCHAR(4)!, DON VARCHAR(1)!, UST1..4 DOUBLE, OR1..4 DOUBLE, DVER DOUBLE, ASUCR DOUBLE, "
    "BEKOR DOUBLE, EV1OR DOUBLE, EV2OR DOUBLE, COC1OR DOUBLE, COC2OR DOUBLE, COC3OR DOUBLE, COC4OR DOUBLE, "
    "COC5OR DOUBLE, COC6OR DOUBLE, AGIUST DOUBLE, SOZPERVOR SMALLINT, BSKYRDVOR SMALLINT, VIDVER DOUBLE, "
    "BASKAN DOUBLE, MECLIS DOUBLE, ENCUMEN DOUBLE, KAZVEROR SMALLINT, ENCMECVOR SMALLINT",
    "IL: ILKOD SMALLINT!, ILADI VARCHAR(20)",
    "ILCE: ILCEKOD SMALLINT!, ILKOD SMALLINT, ILCE VARCHAR(20)",
    "TNM: TKOD SMALLINT!, ACIK VARCHAR(15), TUR INTEGER!, KY VARCHAR(2)",
    "COCUK: PKAYNO SMALLINT!, HNO SMALLINT!, ADSOY VARCHAR(25), DTAR DATE, CINS VARCHAR(1), ODUR CHAR(1), "
    "ANA VARCHAR(20), BABA VARCHAR(20)",
    "ICRA: PKAYNO SMALLINT!, HARNO SMALLINT!, BASTAR DATE, ACIK VARCHAR(60), TUTAR DOUBLE, KESTUT DOUBLE, "
    "DUR VARCHAR(1)",
    "IODEME: PKAYNO SMALLINT, HARNO SMALLINT, AY SMALLINT, YIL VARCHAR(4), TUTAR DOUBLE",
    "HIZBOR: PKAYNO SMALLINT!, HARNO SMALLINT!, BASTAR DATE, ACIK VARCHAR(60), TUTAR DOUBLE, KESTUT DOUBLE, "
    "DUR VARCHAR(1)",
    "IZIN: PKAYNO SMALLINT!, HARNO SMALLINT!, ITUR SMALLINT, BASTAR DATE, BITTAR DATE, MIKTAR DOUBLE, OTAR DATE, "
    "OSAY VARCHAR(15), SEBEP VARCHAR(60), ADRES BLOB, NOT BLOB, TEL VARCHAR(15), YET VARCHAR(20), "
    "UNV VARCHAR(20), YET1 VARCHAR(20), UNV1 VARCHAR(20)",
    "IZINMIKTAR: PKAYNO SMALLINT!, YIL VARCHAR(4)!, GUN SMALLINT!, DEVIR SMALLINT",
    "ISCFMES: BKOD SMALLINT!, YIL VARCHAR(4)!, AY SMALLINT!, PKAYNO SMALLINT!, FMGUN SMALLINT, FMCT SMALLINT, "
    "FMPZ SMALLINT, FMBY SMALLINT, KAZ1..3 DOUBLE, YEVMIYE DOUBLE",
    "USERS: USR VARCHAR(10)!, HNO SMALLINT!, PSSWD VARCHAR(5)!, ACIK VARCHAR(30), ACIK1 VARCHAR(30), OZEL VARCHAR(2)",
    "RIGHTS: HNO SMALLINT!, KOD SMALLINT!, G CHAR(1), K CHAR(1)",
    "IZLEM: PRG VARCHAR(1), TARIH DATE, SAAT TIME, USR VARCHAR(10), ADSOY VARCHAR(30), ACIK VARCHAR(150), "
    "BOLUM VARCHAR(10), TUR VARCHAR(1), KAYNO1 INTEGER, KAYNO2 INTEGER",
    "ISCNAKTAN: BKOD SMALLINT, NAKTUR CHAR(1), HKOD VARCHAR(15), BKAYNO DOUBLE, TUR CHAR(1), DUR CHAR(1), "
    "ACIK VARCHAR(60), HESAP BLOB, HESAPDUR CHAR(1), YIL VARCHAR(4), SNO SMALLINT",
    "ISCNAKBIL: BKOD SMALLINT!, NAKTUR CHAR(1)!, ACIK VARCHAR(50), MUHADI VARCHAR(30), BKOD1..4 VARCHAR(2), "
    "BKOD0 VARCHAR(2), CKOD SMALLINT, EKLER BLOB",
    "ISCQRNAK: USRNO SMALLINT, BAGNO TYPE16, SIRA INTEGER, MTUR CHAR(1), HESNO VARCHAR(15), BKAYNO INTEGER, "
    "K1..5 VARCHAR(15), F1..4 VARCHAR(15), FT VARCHAR(2), E1..4 VARCHAR(15), BORC DOUBLE, ALACAK DOUBLE, DUR CHAR(1), "
    "TUR CHAR(1), CKOD SMALLINT, ACIK VARCHAR(60)",
    "EGTTUTAR: YIL VARCHAR(4)!, ILKOKUL DOUBLE, ORTAOKUL DOUBLE, LISE DOUBLE, UNIVERSITE DOUBLE",
    "ISCEGITIM: BKOD SMALLINT!, PKAYNO SMALLINT!, YIL VARCHAR(4)!, AY SMALLINT!, ILKOKUL SMALLINT, ORTAOKUL SMALLINT, "
    "LISE SMALLINT, UNIVERSITE SMALLINT, TUTAR DOUBLE",
    "MEMBORBIL: PKAYNO SMALLINT!, BKOD SMALLINT!",
    "MEMMAAS: PKAYNO SMALLINT!, BKOD SMALLINT, YIL VARCHAR(4), AY SMALLINT",
};

// "KAZ1..10 DOUBLE" -> KAZ1 DOUBLE, ..., KAZ10 DOUBLE
QMap<QString, QString> expand(const QString& list)
{
    // Builds a map from column name to type text, keeping any trailing '!'. QMap::insert replaces,
    // so a repeated name keeps only the last type given.
    QMap<QString, QString> columns;
    // Items split only on comma plus space, so a length like VARCHAR(15) stays whole. Everything
    // after the first space is the type, so 'TAR COMPUTED DATE' keeps 'COMPUTED DATE'.
    for (const QString& item : list.split(QStringLiteral(", "))) {
        const QString name = item.section(u' ', 0, 0);
        const QString type = item.section(u' ', 1);
        const qsizetype dots = name.indexOf(QStringLiteral(".."));
        if (dots < 0) {
            columns.insert(name, type);
            continue;
        }
        // The digits just before '..' start the range, so they are stripped to leave the prefix.
        // For example KAZS1..10 leaves the prefix KAZS, and BKOD1..4 leaves BKOD. A range name
        // whose own prefix ends in a digit would lose that digit too.
        QString prefix = name.left(dots);
        while (!prefix.isEmpty() && prefix.back().isDigit())
            prefix.chop(1);
        // from is read from the stripped digits and to from the text after '..'. KAZS1..10 then
        // yields KAZS1 through KAZS10, all with one type; if from exceeds to, nothing is inserted.
        const int from = name.mid(prefix.size(), dots - prefix.size()).toInt();
        const int to = name.mid(dots + 2).toInt();
        for (int i = from; i <= to; ++i)
            columns.insert(prefix + QString::number(i), type);
    }
    return columns;
}

// Spells the catalogue's numeric field type the way kExpected does. Only VARCHAR and CHAR show a
// length, and a computed column gets a 'COMPUTED ' prefix so it matches 'TAR COMPUTED DATE'.
QString typeName(int fieldType, int charLength, bool computed)
{
    QString t;
    switch (fieldType) {
    case 7: t = QStringLiteral("SMALLINT"); break;
    case 8: t = QStringLiteral("INTEGER"); break;
    case 27: t = QStringLiteral("DOUBLE"); break;
    case 12: t = QStringLiteral("DATE"); break;
    case 13: t = QStringLiteral("TIME"); break;
    case 261: t = QStringLiteral("BLOB"); break;
    case 37: t = QStringLiteral("VARCHAR(%1)").arg(charLength); break;
    case 14: t = QStringLiteral("CHAR(%1)").arg(charLength); break;
    // A code with no name here shows as TYPE plus its number, so an unlisted type still compares
    // readably; ISCQRNAK's expected 'TYPE16' depends on this.
    default: t = QStringLiteral("TYPE%1").arg(fieldType);
    }
    return computed ? QStringLiteral("COMPUTED ") + t : t;
}

// Compares the database's tables and columns with kExpected. `upgraded`: VEROR's period columns were added
// by the upgrade as plain columns, without the key a new database has.
void expectCatalogue(const testing_support::TestDatabase& t, bool upgraded)
{
    QMap<QString, QMap<QString, QString>> actual;
    QSqlQuery q(t.database());
    // Returns one row per user column. Relation and field names are trimmed of padding. The type
    // and character length come from the column's field source. The computed BLR is non-null only
    // for computed columns, and the null flag defaults to 0. System relations are left out.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH, "
        "F.RDB$COMPUTED_BLR, COALESCE(RF.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0")));
    while (q.next()) {
        // A non-null computed BLR marks the column computed, and a null flag of 1 appends the '!'
        // that kExpected uses for NOT NULL.
        QString type = typeName(q.value(2).toInt(), q.value(3).toInt(), !q.value(4).isNull());
        if (q.value(5).toInt() == 1)
            type += u'!';
        // actual is keyed by table and then by column, so same-named columns in different tables
        // stay apart.
        actual[q.value(0).toString()].insert(q.value(1).toString(), type);
    }

    QStringList expectedTables;
    for (const char* entry : kExpected) {
        // The entries hold only ASCII, so Latin-1 decoding reproduces them exactly.
        const QString text = QString::fromLatin1(entry);
        // The text before the first ': ' names the table; everything after it is the column list
        // handed to expand().
        const QString table = text.section(QStringLiteral(": "), 0, 0);
        expectedTables << table;
        QMap<QString, QString> expected = expand(text.section(QStringLiteral(": "), 1));
        // In an upgraded database VEROR's YIL and DON carry no '!', so only that table's
        // expectation drops it.
        if (upgraded && table == QLatin1String("VEROR")) {
            expected[QStringLiteral("YIL")] = QStringLiteral("VARCHAR(4)");
            expected[QStringLiteral("DON")] = QStringLiteral("VARCHAR(1)");
        }
        // A missing table gives an empty map, so each of its expected columns then reports
        // '(missing)' with the table and column named.
        const QMap<QString, QString> got = actual.value(table);
        // Checks both directions: each expected column must exist with exactly its type, and each
        // actual column must be expected, so a missing or extra column fails on its own line.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(got.value(it.key(), QStringLiteral("(missing)")).toStdString(), it.value().toStdString())
                << table.toStdString() << "." << it.key().toStdString();
        for (auto it = got.begin(); it != got.end(); ++it)
            EXPECT_TRUE(expected.contains(it.key())) << "unexpected column " << table.toStdString() << "."
                                                     << it.key().toStdString();
    }
    // Tables present in the database but absent from kExpected fail here; listed tables that are
    // absent were already caught through their missing columns.
    for (const QString& table : actual.keys())
        EXPECT_TRUE(expectedTables.contains(table)) << "unexpected table " << table.toStdString();
}

TEST(Catalogue, EveryTableAndColumnHasItsType)
{
    testing_support::TestDatabase t;
    // A creation failure stops the test with its message before any catalogue query runs.
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    expectCatalogue(t, false);
}

TEST(Catalogue, AnUpgradedDatabaseHasTheColumnsOfANewOne)
{
    testing_support::TestDatabase t(3);
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    // makeOldSchema returns an empty string on success; the old schema must be in place before
    // VERKONT runs, or there is nothing to upgrade.
    ASSERT_EQ(testing_support::makeOldSchema(t), QString());
    const services::VersionCheckResult r = services::VERKONT(t.database());
    // The outcome must be Upgraded; otherwise VERKONT's messages are printed one per line to show
    // where the upgrade stopped.
    ASSERT_EQ(r.outcome, services::VersionOutcome::Upgraded) << r.messages.join(u'\n').toStdString();
    expectCatalogue(t, true);
    // The staff kind stands second and is part of the key, as in a new database.
    using testing_support::scalar;
    // RDB$FIELD_POSITION counts from zero, so position 1 is the second column.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                                                  "RDB$RELATION_NAME='ISCHESTUR' AND RDB$FIELD_POSITION=1"))
                  .toString(),
        QStringLiteral("PTUR"));
    db::Error error;
    // primaryKeyColumns reports any failure through error; the joined list must be exactly
    // HNO,KOD,PTUR.
    EXPECT_EQ(db::primaryKeyColumns(t.database(), QStringLiteral("ISCHESTUR"), error).join(u','),
        QStringLiteral("HNO,KOD,PTUR"));
}

TEST(Catalogue, ADatabaseAtTheCurrentVersionGainsTheSeveranceCeilingAndKeepsItsVersion)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    using testing_support::scalar;
    QSqlQuery q(t.database());
    // Dropping KIDTAV leaves a database at the current version that lacks one column, so VERKONT
    // must add the column without treating the database as older.
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE ISCKANOR DROP KIDTAV")));
    db::Error error;
    ASSERT_FALSE(db::hasColumn(t.database(), QStringLiteral("ISCKANOR"), QStringLiteral("KIDTAV"), error));
    // The version text is saved before the check so the test can show that it is not rewritten.
    const QString version = scalar(t.database(), QStringLiteral("SELECT VER FROM PTANIM")).toString();
    const services::VersionCheckResult r = services::VERKONT(t.database());
    // UpToDate is required even though a column was added, because the version itself did not
    // change.
    EXPECT_EQ(r.outcome, services::VersionOutcome::UpToDate) << r.messages.join(u'\n').toStdString();
    EXPECT_TRUE(db::hasColumn(t.database(), QStringLiteral("ISCKANOR"), QStringLiteral("KIDTAV"), error));
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT VER FROM PTANIM")).toString(), version);
    // Its periods are kept, the ceiling empty until the clerk enters it.
    EXPECT_GT(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCKANOR")).toInt(), 0);
    // COUNT(column) counts only non-null values, so 0 here, with a positive row count above, means
    // every existing row has KIDTAV null.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(KIDTAV) FROM ISCKANOR")).toInt(), 0);
}

TEST(Catalogue, KeysGeneratorsAndVersion)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    const QSqlDatabase d = t.database();
    using testing_support::scalar;

    // Primary-key columns of the tables whose keys the program relies on.
    const struct {
        const char* table;
        const char* columns;
    } keys[] = {
        { "ISCMAAS", "AY,BKOD,PKAYNO,TUR,YIL" },
        { "ISCHESTUR", "HNO,KOD,PTUR" },
        { "ISCKANOR", "DNM,YIL" },
        { "VEROR", "DON,YIL" },
        { "HIZBOR", "HARNO,PKAYNO" },
        { "SICIL", "PKAYNO" },
        { "EGTTUTAR", "YIL" },
        { "ISCEGITIM", "AY,BKOD,PKAYNO,YIL" },
    };
    // The subquery sorts the key's segments by field name before LIST joins them, so each expected
    // string is alphabetical rather than in key order. The table name is bound as a parameter.
    for (const auto& k : keys) {
        const QVariant cols = scalar(d,
            QStringLiteral("SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT S.RDB$FIELD_NAME FROM "
                           "RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                           "WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND C.RDB$RELATION_NAME = ? "
                           "ORDER BY S.RDB$FIELD_NAME) S"),
            { QString::fromLatin1(k.table) });
        EXPECT_EQ(cols.toString().toStdString(), k.columns) << k.table;
    }
    // Each generator must exist exactly once under its name.
    for (const char* gen : { "GEN_PKAYNO", "GEN_HARNO", "GEN_KAYNO" })
        EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"),
                      { QString::fromLatin1(gen) })
                      .toInt(),
            1)
            << gen;
    // The named index on ISCMAAS must have exactly two segments.
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS S JOIN RDB$INDICES I ON "
                                       "I.RDB$INDEX_NAME = S.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = 'ISCMAAS' AND "
                                       "I.RDB$INDEX_NAME = 'IX_ISCMAAS_PKAYNO_YIL'"))
                  .toInt(),
        2);
    // The version text and the database's default character set are fixed for a new database; the
    // set name comes back padded, hence trimmed().
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT VER FROM PTANIM")).toString(), QStringLiteral("23.002"));
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE")).toString().trimmed(),
        QStringLiteral("WIN1254"));
}

} // namespace
