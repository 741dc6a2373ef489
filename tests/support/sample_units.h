#pragma once
// Rows around the units of a demo database: accounting mapping lines of two years for unit 1, workers
// with an empty seniority date written as the zero date, and accounting databases of both layouts whose
// budget has lines in two years. Shared by the service, screen and command-line tests of the units.
#include "db/connection.h"
#include "db/payroll_database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <ostream>

namespace testing_support {

inline QString runAll(const QSqlDatabase& database, const QStringList& statements)
{
    for (const QString& sql : statements) {
        QSqlQuery q(database);
        if (!q.exec(sql))
            return sql + QStringLiteral(": ") + q.lastError().text();
    }
    return {};
}

// Unit 1: a header per kind, 2025 lines pointing to budget lines 10, 11 and none, one 2026 line; unit 2:
// one 2025 line. Unit 1's first worker has the zero seniority date, and so has a worker of unit 2.
inline QString addUnitSamples(const QSqlDatabase& d)
{
    return runAll(d,
        { QStringLiteral("UPDATE BIRIM SET TTBA='ZİRAAT', TTSA='ÇANKAYA' WHERE BKOD=1"),
            QStringLiteral("INSERT INTO ISCNAKBIL (BKOD,NAKTUR,ACIK,MUHADI,BKOD1,BKOD0,CKOD,EKLER) VALUES (1,'1','MAAŞ','M','01','02',5,'EK')"),
            QStringLiteral("INSERT INTO ISCNAKBIL (BKOD,NAKTUR,ACIK) VALUES (1,'N','BİRLEŞİK')"),
            QStringLiteral("INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,YIL,SNO) VALUES "
                           "(1,'1','630.01',10,'B','T','ÜCRET','YEVTUT+KIDTUT','A','2025',1)"),
            QStringLiteral("INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,YIL,SNO) VALUES "
                           "(1,'1','630.02',11,'B','T','YEMEK','YEMEK','T','2025',2)"),
            QStringLiteral("INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,YIL,SNO) VALUES "
                           "(1,'1','360.01',0,'A','K','GELİR VERGİSİ','GELVER','T','2025',3)"),
            QStringLiteral("INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,YIL,SNO) VALUES "
                           "(1,'1','999.99',0,'A','K','ESKİ 2026','NET','T','2026',1)"),
            QStringLiteral("INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,YIL,SNO) VALUES "
                           "(2,'1','630.01',10,'B','T','ÜCRET','YEVTUT','A','2025',1)"),
            QStringLiteral("UPDATE ISCBORBIL SET KIDEMTAR=DATE '1899-12-30', KG10=7, BRUTNET='E', KISZAMAN='E', GC=3 "
                           "WHERE BKOD=1 AND PKAYNO=(SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1)"),
            QStringLiteral("UPDATE ISCBORBIL SET KIDEMTAR=DATE '1899-12-30' "
                           "WHERE BKOD=2 AND PKAYNO=(SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=2)") });
}

// An accounting database (layout "1" or "2") whose 2025 budget has lines 10 and 11 and whose 2026
// budget has line 20 with the codes of line 10 (line 11 has no twin); empty on success.
inline QString makeAccountingDatabase(const QString& path, const QString& vtsm)
{
    QString error = db::createAccountingDatabase(path, QString(), vtsm);
    if (!error.isEmpty())
        return error;
    db::Connection c(QStringLiteral("sample-accounting-") + path);
    error = c.open({ path, QStringLiteral("SYSDBA"), QString() });
    if (!error.isEmpty())
        return error;
    return runAll(c.database(),
        { QStringLiteral("INSERT INTO GIDBUT (KAYNO,KKOD,FKOD,FTIP,EKOD,ODENEK,YIL) VALUES (10,'46.01.32.01','03.01.00.00','2','01.03.01',0,2025)"),
            QStringLiteral("INSERT INTO GIDBUT (KAYNO,KKOD,FKOD,FTIP,EKOD,ODENEK,YIL) VALUES (11,'46.01.32.01','03.01.00.00','2','01.03.02',0,2025)"),
            QStringLiteral("INSERT INTO GIDBUT (KAYNO,KKOD,FKOD,FTIP,EKOD,ODENEK,YIL) VALUES (20,'46.01.32.01','03.01.00.00','2','01.03.01',0,2026)"),
            QStringLiteral("INSERT INTO GIDBUT (KAYNO,KKOD,FKOD,FTIP,EKOD,ODENEK,YIL) VALUES (21,'46.01.32.02','03.01.00.00','2','01.03.02',0,2026)") });
}

// Every row of a query as text lines, to compare a table before and after.
inline QString rowsText(const QSqlDatabase& d, const QString& sql)
{
    QString out;
    QSqlQuery q(d);
    if (!q.exec(sql))
        return QStringLiteral("ERROR ") + q.lastError().text();
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString().trimmed());
        out += cells.join(u'|') + u'\n';
    }
    return out;
}

// The unit tables as text.
inline QString unitTables(const QSqlDatabase& d)
{
    return rowsText(d, QStringLiteral("SELECT * FROM BIRIM ORDER BY BKOD, TUR"))
        + rowsText(d, QStringLiteral("SELECT * FROM ISCBORBIL ORDER BY BKOD, PKAYNO"))
        + rowsText(d, QStringLiteral("SELECT BKOD,NAKTUR,ACIK,MUHADI,BKOD1,BKOD0,CKOD FROM ISCNAKBIL ORDER BY BKOD, NAKTUR"))
        + rowsText(d, QStringLiteral("SELECT BKOD,NAKTUR,HKOD,BKAYNO,ACIK,YIL,SNO FROM ISCNAKTAN ORDER BY BKOD, YIL, NAKTUR, SNO"))
        + rowsText(d, QStringLiteral("SELECT BKOD,PKAYNO,YIL,AY FROM ISCMAAS ORDER BY 1,2,3,4"));
}

} // namespace testing_support

// Readable failures where these texts are compared.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
