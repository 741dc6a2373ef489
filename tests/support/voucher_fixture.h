/*
 * Fills a payroll database and an accounting database with the rows the voucher tests read. Each
 * builder collects SQL text and runs it through runAll, which stops at the first failing statement
 * and returns it with the driver's error. addVoucherSamples writes the units, workers, unions,
 * March 2026 payroll rows and the unit mapping lists. makeVoucherAccounting first calls
 * makeAccountingDatabase and then adds the header, payee, bank and accounting-unit rows. An empty
 * return means every statement ran.
 */
#pragma once
// A small month for the voucher: five units (one passive, one contracted, the payment unit 9 without
// rows), five workers with current accounts, three unions (ESENKOD 1, 2 and 7), stored rows of all four
// payroll kinds for March 2026, the mapping lists the voucher modes read, and an accounting database of
// either layout with a budget, a payee and the accounting unit "02" in two years.
#include "support/sample_units.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace testing_support {

// Builds one ISCMAAS insert for 2026, month 3; `columns` and `values` must list the same number of
// items in the same order. payrollRow(1, 2, "1", "YEVTUT,GELTOP", "800,1000") gives INSERT INTO
// ISCMAAS (BKOD,PKAYNO,TUR,YIL,AY,YEVTUT,GELTOP) VALUES (1,2,'1','2026',3,800,1000).
inline QString payrollRow(int bkod, int pkayno, const char* tur, const QString& columns, const QString& values)
{
    return QStringLiteral("INSERT INTO ISCMAAS (BKOD,PKAYNO,TUR,YIL,AY,%1) VALUES (%2,%3,'%4','2026',3,%5)")
        .arg(columns)
        .arg(bkod)
        .arg(pkayno)
        .arg(QString::fromLatin1(tur), values);
}

inline QString definition(int bkod, const char* kind, int sno, const char* hkod, int bkayno, const char* tur, const char* dur,
    const QString& hesap, const char* hesapdur = "T")
{
    // %7 appears twice and the single-argument arg(sno) fills both, so ACIK reads 'TANIM 3' for
    // SNO 3; an empty `dur` is written as an unquoted NULL and any other as quoted text.
    // definition(1, "1", 3, "333.03.01", 0, "A", "K", "ICRA", "A") gives VALUES
    // (1,'1','333.03.01',0,'A','K','TANIM 3','ICRA','A','2026',3).
    return QStringLiteral("INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,BKAYNO,TUR,DUR,ACIK,HESAP,HESAPDUR,YIL,SNO) VALUES "
                          "(%1,'%2','%3',%4,'%5',%6,'TANIM %7','%8','%9','2026',%7)")
        .arg(bkod)
        .arg(QString::fromLatin1(kind), QString::fromLatin1(hkod))
        .arg(bkayno)
        .arg(QString::fromLatin1(tur), *dur ? QStringLiteral("'%1'").arg(QString::fromLatin1(dur)) : QStringLiteral("NULL"))
        .arg(sno)
        .arg(hesap, QString::fromLatin1(hesapdur));
}

inline QString addVoucherSamples(const QSqlDatabase& d)
{
    // BIRIM is emptied first, so these five are the only units; SENDIKA is added to without being
    // cleared.
    QStringList s {
        QStringLiteral("DELETE FROM BIRIM"),
        QStringLiteral("INSERT INTO BIRIM (BKOD,TUR,BIRIM,MTUR,AKTIF,TAS,TUN,IAS,IUN,SAS,SUN) VALUES "
                       "(1,'I','MERKEZ','N','A','Ali Tahakkuk','Memur','İsmail İta','Müdür','Selim Sayman','Sayman')"),
        QStringLiteral("INSERT INTO BIRIM (BKOD,TUR,BIRIM,MTUR,AKTIF) VALUES (2,'I','FEN','N',NULL)"),
        QStringLiteral("INSERT INTO BIRIM (BKOD,TUR,BIRIM,MTUR,AKTIF) VALUES (3,'I','SÖZLEŞMELİ','S','A')"),
        QStringLiteral("INSERT INTO BIRIM (BKOD,TUR,BIRIM,MTUR,AKTIF) VALUES (4,'I','ESKİ','N','P')"),
        QStringLiteral("INSERT INTO BIRIM (BKOD,TUR,BIRIM,MTUR,AKTIF) VALUES (9,'I','ÖDEME','N','A')"),
        QStringLiteral("UPDATE PTANIM SET IODEMEBKOD=9, ASUCISTISNA='E'"),
        QStringLiteral("INSERT INTO SENDIKA (SENKOD,TUR,SENDIKA,ESENKOD) VALUES (1,'I','BİR',1)"),
        QStringLiteral("INSERT INTO SENDIKA (SENKOD,TUR,SENDIKA,ESENKOD) VALUES (2,'I','İKİ',2)"),
        QStringLiteral("INSERT INTO SENDIKA (SENKOD,TUR,SENDIKA,ESENKOD) VALUES (3,'I','YEDİ',7)"),
    };
    // Every %1 in the text takes the same value, so worker 3 gets TCKNO '10000000003', AD3 and
    // SOYAD3; workers 1 to 4 get CKOD 101 to 104 and worker 5 none.
    for (int p = 1; p <= 5; ++p)
        s << QStringLiteral("INSERT INTO SICIL (PKAYNO,TCKNO,ADI,SOYADI,CKOD) VALUES (%1,'1000000000%1','AD%1','SOYAD%1',%2)")
                 .arg(p)
                 .arg(p == 5 ? QStringLiteral("NULL") : QString::number(100 + p));
    // Salary: units 1 and 2 normal, 3 contracted, 4 passive.
    s << payrollRow(1, 1, "1",
        QStringLiteral("YEVTUT,KIDTUT,YEMTUT,COCYRD,COCYRD1,GELTOP,ISSIZD,SIGHD,GELVER,GELVERKES,DAMVER,DAMVERKES,ICRA,NET,SENDIKA,SENKOD,KESTOP"),
        QStringLiteral("1000,50,100,20,5,2000,40,310,100,60,10,6,150,1500,30,1,500"));
    // Worker 1's SENKOD is 1, worker 2's is 3 and worker 3's is 2, so each ESENKOD of the unions
    // above (1, 7, 2) is reached by exactly one worker.
    s << payrollRow(1, 2, "1", QStringLiteral("YEVTUT,GELTOP,ICRA,NET,SENDIKA,SENKOD,GELVER,GELVERKES,KESTOP"),
        QStringLiteral("800,1000,0,900,20,3,50,50,100"));
    s << payrollRow(2, 3, "1", QStringLiteral("YEVTUT,GELTOP,NET,ICRA,SENDIKA,SENKOD,KESTOP"), QStringLiteral("500,600,550,70,10,2,50"));
    s << payrollRow(3, 4, "1", QStringLiteral("YEVTUT,GELTOP,NET,ICRA,KESTOP"), QStringLiteral("300,300,280,20,20"));
    // Worker 5, the one without CKOD, is the only salary row of unit 4.
    s << payrollRow(4, 5, "1", QStringLiteral("YEVTUT,GELTOP,NET,ICRA"), QStringLiteral("999,999,999,9"));
    // Kinds 2 and 3 have rows in units 1 and 2, and kind 4 only in unit 1; units 3 and 4 appear
    // only in kind 1.
    s << payrollRow(1, 1, "2", QStringLiteral("YEVTUT,KES1,NET,GELTOP"), QStringLiteral("100,7,80,100"));
    s << payrollRow(2, 3, "2", QStringLiteral("YEVTUT,NET,GELTOP"), QStringLiteral("50,40,50"));
    s << payrollRow(1, 1, "3", QStringLiteral("YEVTUT,GELVER,DAMVER,SIGHI,SIGHD,ISSIZI,ISSIZD,SSKMATRAH,NET"),
        QStringLiteral("200,10,2,20,30,3,4,190,165"));
    s << payrollRow(2, 3, "3", QStringLiteral("YEVTUT,NET"), QStringLiteral("100,90"));
    s << payrollRow(1, 2, "4", QStringLiteral("YEVTUT,GELTOP,NET"), QStringLiteral("60,60,50"));
    // Unit 1's salary list: a budget line of the year (20), one of last year only (11), a per-worker line,
    // a zero line (SEN2) and a memorandum line.
    s << QStringLiteral("INSERT INTO ISCNAKBIL (BKOD,NAKTUR,ACIK,BKOD0,CKOD,EKLER) VALUES (1,'1','MAAŞ ÖDEMESİ','02',5,'Bordro, şahıs listesi')");
    s << definition(1, "1", 1, "630.01.03.01.01", 20, "B", "T", QStringLiteral("YEVTUT+KIDTUT"));
    s << definition(1, "1", 2, "630.01.03.03.01", 11, "B", "T", QStringLiteral("YEMEK+COCYRD"));
    s << definition(1, "1", 3, "333.03.01", 0, "A", "K", QStringLiteral("ICRA"), "A");
    s << definition(1, "1", 4, "360.01.01.02", 0, "A", "K", QStringLiteral("GELVER"));
    // SEN1 and SEN2 share one account code, so two lines fall on 333.10.02.99.
    s << definition(1, "1", 5, "333.10.02.99", 0, "A", "K", QStringLiteral("SEN1"));
    s << definition(1, "1", 6, "333.10.02.99", 0, "A", "K", QStringLiteral("SEN2"));
    s << definition(1, "1", 7, "103.01", 0, "A", "C", QStringLiteral("NET"));
    // The empty `dur` stores DUR as NULL, unlike every other line here.
    s << definition(1, "1", 8, "830.01.03.01.01", 0, "B", "", QStringLiteral("YEVTUT"));
    // The payment unit's combined lists.
    s << QStringLiteral("INSERT INTO ISCNAKBIL (BKOD,NAKTUR,ACIK,BKOD0,CKOD) VALUES (9,'N','BİRLEŞİK MAAŞ','02',5)");
    s << definition(9, "N", 1, "630.01.03.01.01", 0, "B", "T", QStringLiteral("YEVTUT"));
    s << definition(9, "N", 2, "333.03.01", 0, "A", "K", QStringLiteral("ICRA"), "A");
    s << definition(9, "N", 3, "103.01", 0, "A", "C", QStringLiteral("NET"));
    s << definition(9, "S", 1, "630.01.02.01.01", 0, "B", "T", QStringLiteral("YEVTUT"));
    s << definition(9, "S", 2, "103.01", 0, "A", "C", QStringLiteral("NET"));
    s << definition(9, "I", 1, "630.01.03.05.01", 0, "B", "T", QStringLiteral("YEVTUT"));
    s << definition(9, "I", 2, "103.01", 0, "A", "C", QStringLiteral("NET"));
    s << definition(9, "F", 1, "630.01.03.01.01", 0, "B", "T", QStringLiteral("YEVTUT"));
    s << definition(9, "F", 2, "103.01", 0, "A", "C", QStringLiteral("NET"));
    s << definition(1, "2", 1, "630.01.03.01.01", 0, "B", "T", QStringLiteral("YEVTUT"));
    s << definition(1, "3", 1, "630.01.03.05.01", 0, "B", "T", QStringLiteral("YEVTUT"));
    s << definition(1, "3", 2, "103.01", 0, "A", "C", QStringLiteral("NET"));
    s << definition(1, "4", 1, "630.01.03.04.01", 0, "B", "T", QStringLiteral("GELTOP"));
    s << definition(1, "4", 2, "333.10.02.99", 0, "A", "K", QStringLiteral("SEN"));
    s << definition(1, "4", 3, "103.01", 0, "A", "C", QStringLiteral("NET"));
    return runAll(d, s);
}

// The accounting database of makeAccountingDatabase() with what the voucher reads besides the budget.
inline QString makeVoucherAccounting(const QString& path, const QString& vtsm)
{
    QString error = makeAccountingDatabase(path, vtsm);
    if (!error.isEmpty())
        return error;
    // Opened under a name prefix of its own, different from the one makeAccountingDatabase uses
    // for the same path.
    db::Connection c(QStringLiteral("voucher-accounting-") + path);
    error = c.open({ path, QStringLiteral("SYSDBA"), QString() });
    if (!error.isEmpty())
        return error;
    QStringList s { QStringLiteral("INSERT INTO TANIM (K1,K2,K3,SAY,SUNV) VALUES ('46','01','32','Mehmet Muhasebe','Müdür')"),
        QStringLiteral("INSERT INTO CARI (CKOD,CARI,YETKILI,VERDA,VERNO,TCKNO) VALUES (5,'ÇALIŞANLAR HESABI','Yetkili','Çankaya','1234567890','')"),
        QStringLiteral("INSERT INTO CBANKA (CKOD,BANKA,SUBE,BANHES) VALUES (5,'ZİRAAT','KIZILAY','TR12 0001')") };
    // Layout "2" stores BIRIM per YIL, so unit "02" gets a 2025 and a 2026 row with different
    // names; any other layout text gets one row per unit without YIL. Both layouts also get a unit
    // "01" that is not "02".
    if (vtsm == QLatin1String("2")) {
        s << QStringLiteral("INSERT INTO BIRIM (BKOD,BIRIM,HADSOY,HGOR,TADSOY,TGOR,YIL) VALUES ('02','MALİ','Eski Hazırlayan','Şef','Eski Tasdik','Müdür',2025)")
          << QStringLiteral("INSERT INTO BIRIM (BKOD,BIRIM,HADSOY,HGOR,TADSOY,TGOR,YIL) VALUES ('02','MALİ','Hazırlayan','Şef','Tasdik','Müdür',2026)")
          << QStringLiteral("INSERT INTO BIRIM (BKOD,BIRIM,HADSOY,HGOR,TADSOY,TGOR,YIL) VALUES ('01','BAŞKA','Bu Değil','-','-','-',2026)");
    } else {
        s << QStringLiteral("INSERT INTO BIRIM (BKOD,BIRIM,HADSOY,HGOR,TADSOY,TGOR) VALUES ('02','MALİ','Hazırlayan','Şef','Tasdik','Müdür')")
          << QStringLiteral("INSERT INTO BIRIM (BKOD,BIRIM,HADSOY,HGOR,TADSOY,TGOR) VALUES ('01','BAŞKA','Bu Değil','-','-','-')");
    }
    return runAll(c.database(), s);
}

} // namespace testing_support
