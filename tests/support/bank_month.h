#pragma once
// A small month for the bank list: two units, five workers, salary, difference, overtime and bonus rows
// of March 2026, and the institution's bank settings. The amounts are chosen so that an addition made
// twice, a row dropped or a kuruş rounded twice shows in the totals.
#include "core/identity.h"
#include "db/query.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace testing_support {

inline QString bankIban(const char* account) { return QString::fromStdString(core::ibanFromBban("TR", std::string("000100") + account)); }

// The valid IBAN of worker n of the month.
inline QString bankMonthIban(int worker)
{
    const std::string account = "000000000000" + std::to_string(1000 + worker);
    return bankIban(account.c_str());
}

inline void bankExec(const QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(d);
    const db::Error e = db::execute(q, sql, values);
    ASSERT_TRUE(e.ok()) << e.text().toStdString() << "\n" << sql.toStdString();
}

// `bdtur` the file kind, `tur` the institution kind.
inline void addBankMonth(const QSqlDatabase& d, const QString& bdtur = QStringLiteral("T"), const QString& tur = QStringLiteral("B"))
{
    bankExec(d, QStringLiteral("UPDATE PTANIM SET TTBA='HALK BANKASI', KMUSNO='123456', SBKOD='0412', BDTUR=?, TUR=?, "
                               "KHESNO='998877', KURUM='DENEME BELEDİYESİ', MAIL='bordro@deneme.bel.tr', MHOST='127.0.0.1', "
                               "BMAIL='banka@halk.test; ikinci@halk.test'"),
        { bdtur, tur });
    for (const auto& [code, name] : { std::pair { 71, "ZABITA" }, std::pair { 72, "FEN İŞLERİ" } })
        bankExec(d, QStringLiteral("INSERT INTO BIRIM (BKOD, TUR, BIRIM, MTUR, AKTIF) VALUES (?, 'I', ?, 'N', 'A')"),
            { code, QString::fromUtf8(name) });
    struct Worker {
        int pkayno;
        const char *adi, *soyadi, *mbkod, *tckno;
    } workers[] = { { 1, "ALİ", "VELİ", "E", "10000000146" }, { 2, "AYŞE", "KAYA", "E", "10000000220" },
        { 3, "MEHMET", "ÖZ", "H", "10000000392" }, { 4, "CAN", "DEMİR", "E", "10000000476" }, { 5, "ELİF", "AK", "E", "10000000550" } };
    for (const Worker& w : workers) {
        bankExec(d, QStringLiteral("INSERT INTO SICIL (PKAYNO, TCKNO, ADI, SOYADI, BHN, MBKOD, INO, SSN) VALUES (?,?,?,?,?,?,?,?)"),
            { w.pkayno, QString::fromLatin1(w.tckno), QString::fromUtf8(w.adi), QString::fromUtf8(w.soyadi), bankMonthIban(w.pkayno),
                QString::fromLatin1(w.mbkod), bankMonthIban(w.pkayno), QStringLiteral("SSN%1").arg(w.pkayno) });
    }
    // Worker 4 has no unit record any more: his stored row is still paid.
    for (const auto& [bkod, pkayno, pkod] : { std::tuple { 72, 1, "2" }, std::tuple { 72, 2, "10" }, std::tuple { 72, 3, "3" },
             std::tuple { 71, 5, "7" } })
        bankExec(d, QStringLiteral("INSERT INTO ISCBORBIL (PKAYNO, BKOD, PKOD) VALUES (?,?,?)"), { pkayno, bkod, QString::fromLatin1(pkod) });
    struct Row {
        int bkod, pkayno;
        const char *tur, *pkod;
        double net;
    } rows[] = {
        { 72, 1, "1", "2", 1000.0 }, { 72, 1, "2", "2", 200.0 }, { 72, 1, "4", "2", 50.0 }, { 72, 1, "3", "2", 300.0 },
        { 72, 2, "1", "10", 1500.005 }, { 72, 3, "1", "3", 900.0 }, { 71, 4, "1", "1", 700.0 }, { 72, 4, "2", "1", 100.0 },
        { 71, 5, "1", "7", 650.5 },
    };
    for (const Row& r : rows)
        bankExec(d, QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, NET, SSKMATRAH) VALUES (?,?,?,'2026',3,?,?,?)"),
            { r.bkod, r.pkayno, QString::fromLatin1(r.tur), QString::fromLatin1(r.pkod), r.net, r.net * 1.5 });
}

} // namespace testing_support
