/*
 * Turns a freshly built test database back into the old layout in two passes. First a list of DDL
 * statements goes to db::executeDdl, and any text it returns is passed back unchanged. Then plain
 * row statements run one by one on the same connection. The row pass sets the version text and
 * writes the rows named in old_rows, so the upgrade tests can compare what they find afterwards
 * with those constants. An empty return means both passes ran.
 */
#include "support/old_schema.h"

#include "db/schema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace testing_support {

QString makeOldSchema(TestDatabase& t)
{
    QSqlDatabase d = t.database();
    // Order matters inside this list: VEROR's rows are cut to the latest YIL||DON before its key
    // and those columns go, the index goes before ISCNAKTAN's columns, the trigger before HIZBOR,
    // and ISCHESTUR keeps only PTUR 'N' rows with HNO up to kEarningTypes (12) before PTUR is
    // dropped and the key on HNO, KOD is added.
    const QStringList ddl {
        // What the steps add, dropped again.
        QStringLiteral("ALTER TABLE ISCBORBIL DROP EGUN, DROP SAKOR, DROP KISZAMAN, DROP BRUTNET"),
        QStringLiteral("ALTER TABLE ISCMAAS DROP TAR"),
        QStringLiteral("ALTER TABLE ISCMAAS DROP EGUN, DROP EGUNNDN, DROP SIGDESTEK, DROP SIGHD1, DROP YEVKAYNO, "
                       "DROP YEMTUT, DROP SAKOR, DROP TOPMAT1, DROP GVMAT1, DROP GVOR1, DROP GELVER1, DROP DAMVER1, "
                       "DROP DVMAT1, DROP GELVERKES, DROP DAMVERKES, DROP ICRANO"),
        QStringLiteral("ALTER TABLE BIRIM DROP SIGDESTEK"),
        QStringLiteral("ALTER TABLE ISCKANOR DROP SHDORAN, DROP YEMEK1"),
        QStringLiteral("ALTER TABLE SENDIKA DROP HESAP, DROP ESENKOD"),
        QStringLiteral("ALTER TABLE IODEME DROP YIL"),
        // Before periods the tax rates were one row.
        QStringLiteral("DELETE FROM VEROR WHERE YIL||DON<>(SELECT MAX(YIL||DON) FROM VEROR)"),
        QStringLiteral("ALTER TABLE VEROR DROP CONSTRAINT PK_VEROR"),
        QStringLiteral("ALTER TABLE VEROR DROP YIL, DROP DON"),
        QStringLiteral("ALTER TABLE PTANIM DROP GUNSAAT, DROP BMAHIYET, DROP UNITEKOD, DROP EUNITEKOD, DROP IODEMEBKOD, "
                       "DROP ASUCISTISNA, DROP HBORKESDUR"),
        QStringLiteral("ALTER TABLE SICIL DROP BMAHIYET, DROP ISYERISIRA"),
        QStringLiteral("DROP INDEX IX_ISCNAKTAN_LIST"),
        QStringLiteral("ALTER TABLE ISCNAKTAN DROP YIL, DROP SNO"),
        QStringLiteral("ALTER TABLE POZISYON DROP SOZUCRT"),
        QStringLiteral("DROP TRIGGER HIZBOR_BI"),
        QStringLiteral("DROP TABLE HIZBOR"),
        QStringLiteral("DELETE FROM ISCHESTUR WHERE PTUR<>'N' OR HNO>%1").arg(old_rows::kEarningTypes),
        QStringLiteral("ALTER TABLE ISCHESTUR DROP CONSTRAINT PK_ISCHESTUR"),
        QStringLiteral("ALTER TABLE ISCHESTUR DROP PTUR"),
        QStringLiteral("ALTER TABLE ISCHESTUR ADD CONSTRAINT PK_ISCHESTUR_OLD PRIMARY KEY (HNO, KOD)"),
    };
    QString error = db::executeDdl(d, ddl);
    if (!error.isEmpty())
        return error;

    // ISCKANOR gets 0.5 everywhere first, so only the latest period (greatest YIL||DNM text) holds
    // kLatestDuesRate; with a single period that is every row.
    QStringList rows {
        QStringLiteral("UPDATE PTANIM SET VER='17.950'"),
        // Several rate periods; the latest one's dues rate is the one the unions get.
        QStringLiteral("UPDATE ISCKANOR SET SENDIKA=0.5"),
        QStringLiteral("UPDATE ISCKANOR SET SENDIKA=%1 WHERE YIL||DNM=(SELECT MAX(YIL||DNM) FROM ISCKANOR)")
            .arg(old_rows::kLatestDuesRate),
        // Unions of two kinds.
        QStringLiteral("DELETE FROM SENDIKA"),
        QStringLiteral("INSERT INTO SENDIKA (SENKOD, TUR, SENDIKA, ORN) VALUES (1, 'I', 'İŞÇİ SENDİKASI', 1)"),
        QStringLiteral("INSERT INTO SENDIKA (SENKOD, TUR, SENDIKA, ORN) VALUES (2, 'M', 'MEMUR SENDİKASI', %1)")
            .arg(old_rows::kOtherUnionRate),
        // Mapping rows with and without a unit.
        QStringLiteral("DELETE FROM ISCNAKTAN"),
        QStringLiteral("INSERT INTO ISCNAKTAN (BKOD, NAKTUR, HKOD, TUR) VALUES (1, '1', '335.01', 'A')"),
        QStringLiteral("INSERT INTO ISCNAKTAN (BKOD, NAKTUR, HKOD, TUR) VALUES (NULL, '1', '360.01', 'A')"),
    };
    // Each amount goes in through QString::arg's shortest number form, so { 9002, 250.0, 0.0 }
    // becomes VALUES (1, 9002, '1', '2019', 12, 250, 0, 123.45).
    for (const auto& m : old_rows::kMeals)
        rows << QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, YEMEK, YG, SIGHD) "
                               "VALUES (1, %1, '1', '2019', 12, %2, %3, 123.45)")
                    .arg(m.pkayno)
                    .arg(m.yemek)
                    .arg(m.yg);
    // Only `before` is written here, e.g. DURUM='A' for PKAYNO 2; `after` is what the checks
    // expect later. An UPDATE that matches no PKAYNO still succeeds and changes nothing.
    for (const auto& s : old_rows::kStatus)
        rows << QStringLiteral("UPDATE ISCBORBIL SET DURUM='%1' WHERE PKAYNO=%2").arg(QLatin1String(s.before)).arg(s.pkayno);
    // A fresh query per statement; the first failure stops the pass and returns the driver's error
    // followed by the statement on its own line.
    for (const QString& sql : rows) {
        QSqlQuery q(d);
        if (!q.exec(sql))
            return q.lastError().text() + u'\n' + sql;
    }
    return {};
}

} // namespace testing_support
