/*
 * Gives report tests one database for the whole suite, with the month already run and stored
 * before any test starts. Because the database is static and shared, a test that changes ISCMAAS
 * rows leaves those changes for the tests after it unless it stores the month again. Static
 * helpers run SQL on it, and pdf writes a report into the folder of the current test and returns
 * the path for the readers to open.
 */
#pragma once
// A demo database with its March 2026 salary month stored, shared by a suite, and a folder for outputs.
#include "readers.h"
#include "reports/output.h"
#include "reports/payroll/payroll_print.h"
#include "services/payroll/monthly_run.h"
#include "support/test_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace report_tests {

// The year and month are those the suite's database is built for; storeMonth uses the defaults.
inline services::Selection march(int unit = 0, services::StaffFilter filter = services::StaffFilter::All)
{
    services::Selection s;
    s.year = QStringLiteral("2026");
    s.month = 3;
    s.unit = unit;
    s.filter = filter;
    return s;
}

class StoredMonth : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // ASSERT in a void function returns from it, so a failed database skips storeMonth; s_db
        // stays set and TearDownTestSuite still frees it.
        s_db = new testing_support::TestDatabase(40, 2026, 3);
        ASSERT_TRUE(s_db->error().isEmpty()) << s_db->error().toStdString();
        storeMonth();
    }
    // Runs the month over all units and stores it, replacing what was stored.
    static void storeMonth()
    {
        const services::PayrollInputs in = services::PayrollInputs::load(s_db->database(), march());
        ASSERT_TRUE(in.error().isEmpty()) << in.error().toStdString();
        services::RunOptions o;
        o.replaceExisting = true;
        o.unitText = QStringLiteral("Tümü");
        // An audit hook that does nothing but return an empty string.
        o.audit = [](QSqlDatabase&, const QString&, const QString&) { return QString(); };
        const services::RunOutcome r = services::YAZHAZIRLA(s_db->database(), in, o);
        // Anything but Written, a refusal included, stops storeMonth with the run's message.
        ASSERT_EQ(r.status, services::RunOutcome::Status::Written) << r.message.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete s_db;
        s_db = nullptr;
    }

    static QSqlDatabase d() { return s_db->database(); }
    static QVariant value(const QString& sql, const QVariantList& values = {})
    {
        return testing_support::scalar(d(), sql, values);
    }
    // Values are bound by position in list order. A failed ASSERT here ends only this helper, so
    // the test goes on unless the caller wraps it in ASSERT_NO_FATAL_FAILURE.
    static void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // The month's sum of a column, as the printouts show it.
    static QString storedSum(const QString& column, const QString& scope = {})
    {
        // column and scope are pasted into the SQL text, not bound, so scope must be a whole
        // clause that starts with " AND". Going through Money and moneyText gives the same text
        // that the printouts show, so it can be searched for in PDF text.
        return reports::moneyText(core::Money::fromDouble(value(
            QStringLiteral("SELECT SUM(%1) FROM ISCMAAS WHERE YIL='2026' AND AY=3 AND TUR='1'").arg(column)
            + scope)
                                      .toDouble()));
    }

    QString pdf(reports::Report& report, const QString& name)
    {
        const QString path = m_out.filePath(name + QStringLiteral(".pdf"));
        // EXPECT rather than ASSERT: a failed write is reported, and the path is still returned.
        EXPECT_EQ(reports::writePdf(report, path), QString());
        return path;
    }

    // One per test; QTemporaryDir removes it with all outputs when the test object is destroyed.
    QTemporaryDir m_out;
    static inline testing_support::TestDatabase* s_db = nullptr;
};

} // namespace report_tests
