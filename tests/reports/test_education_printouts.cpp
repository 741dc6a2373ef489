// The education-aid list and slips over a demo database: two units' months with children counted at
// each level and one amount entered by hand. The printed totals are the sums of the rows, the counts and
// the hand amount are on paper and in the workbook, and the other special payrolls' rows keep their columns.
#include "fixture.h"
#include "reports/registry.h"
#include "reports/special/special_printouts.h"
#include "services/special/education.h"

#include <QJsonArray>

namespace {

using namespace report_tests;
using core::Money;
using services::SpecialKind;
using Status = services::SpecialOutcome::Status;

// Built once for the whole suite on StoredMonth's database: the March education months of two
// units, with counts saved and both payrolls written. Every test reads these shared rows and the
// static fields below, so a test that changes settings must put them back.
class EducationPrintouts : public StoredMonth {
protected:
    static void SetUpTestSuite()
    {
        StoredMonth::SetUpTestSuite();
        // Stops here if the base setup failed, since every query below needs its database.
        if (HasFatalFailure())
            return;
        // The first unit is the lowest BKOD whose MDUR is 'E'.
        s_units[0] = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E'")).toInt();
        // The second unit is the next such BKOD above the first, passed as a bound parameter.
        s_units[1] = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E' AND BKOD>?"), { s_units[0] }).toInt();
        // A second unit must exist: when the query finds none, its value reads as 0.
        ASSERT_NE(s_units[1], 0);
        // The year's amount per level is saved before any count, because the printed level amounts
        // are these amounts times the counts.
        ASSERT_EQ(services::saveEducationAmounts(d(), year(), amounts(), services::Session {}).status, Status::Done);

        services::EntryOptions o;
        o.confirmed = true;
        for (int unit : s_units) {
            // Makes March (month 3) for the unit. Its TUR '5' rows are where the two workers below
            // are picked from.
            ASSERT_EQ(services::createEducationMonth(d(), unit, year(), 3, std::nullopt, o).status, Status::Done);
            // The first worker is the lowest PKAYNO among the unit's TUR '5' March rows.
            const int first = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCMAAS WHERE TUR='5' AND AY=3 AND BKOD=?"), { unit }).toInt();
            // The second worker is the next PKAYNO above the first.
            const int second
                = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCMAAS WHERE TUR='5' AND AY=3 AND BKOD=? AND PKAYNO>?"), { unit, first })
                      .toInt();
            // The four counts follow the order of the amounts and captions: İlkokul, Ortaokul,
            // Lise, Üniversite. The first worker's level sum is 2 × 1.000,00 + 1 × 1.250,50 =
            // 3.250,50. The second worker's is 1.500,00 + 2.000,25 = 3.500,25.
            std::vector<db::EducationEntry> entries { { unit, first, { 2, 1, 0, 0 }, std::nullopt },
                { unit, second, { 0, 0, 1, 1 }, std::nullopt } };
            // Only the first unit gets a hand amount. The second unit's second worker keeps his
            // counts, so the every-unit list must show his level sum.
            if (unit == s_units[0]) {
                // Counted children and an amount entered in their place: the amount is paid.
                s_handWorker = second;
                entries[1].hand = hand();
            }
            // The counts are saved one unit at a time. Each call gets only that unit's two
            // entries.
            ASSERT_EQ(services::saveEducationCounts(d(), unit, year(), 3, entries).status, Status::Done);
        }
        // The payrolls are computed and written only after both units' counts are saved, so the
        // printouts find stored rows.
        for (int unit : s_units)
            ASSERT_EQ(services::writeSpecial(d(), services::computeSpecial(d(), request(unit)), {}).status, Status::Done);
    }

    static QString year() { return QStringLiteral("2026"); }
    // One amount per level, index 0 to 3. The kuruş parts (1.250,50 and 2.000,25) test that totals
    // stay exact.
    static engine::EducationAmounts amounts()
    {
        return { Money::fromDouble(1000), Money::fromDouble(1250.5), Money::fromDouble(1500), Money::fromDouble(2000.25) };
    }
    static Money hand() { return Money::fromDouble(1234.56); }
    // A March education request for one unit. Unit 0 asks for every unit, as the list test's cases
    // use it.
    static services::SpecialRequest request(int unit)
    {
        services::SpecialRequest r;
        r.kind = SpecialKind::Education;
        r.year = year();
        r.month = 3;
        r.unit = unit;
        return r;
    }
    // The form as `bordro-cli print` makes it.
    static std::unique_ptr<reports::Report> make(const QString& form, int unit, int month = 3)
    {
        // An unknown form name fails the expectation and returns null, so the caller's ASSERT_TRUE
        // stops the test.
        const reports::Printout* p = reports::findPrintout(form);
        EXPECT_NE(p, nullptr) << form.toStdString();
        if (!p)
            return nullptr;
        // The selection starts as march(unit) and only its month is replaced. The default of 3 is
        // the month the fixture stored.
        services::Selection s = march(unit);
        s.month = month;
        reports::PrintFailure failure;
        std::unique_ptr<reports::Report> report = p->make(reports::PrintRequest(d(), s, {}, 0), failure);
        // The failure is kept in the shared static so the caller can print its message. Each call
        // to make overwrites it.
        s_failure = failure;
        return report;
    }
    static QString money(Money m) { return reports::moneyText(m); }

    // The two units picked in SetUpTestSuite, lowest BKOD first.
    static inline int s_units[2] {};
    // The PKAYNO of the first unit's worker whose levels were replaced by the hand amount.
    static inline int s_handWorker = 0;
    static inline reports::PrintFailure s_failure;
};

TEST_F(EducationPrintouts, ListShowsCountsHandAmountAndTotalsThatAreTheSumsOfItsRows)
{
    struct Case {
        const char* name;
        int unit; // 0: every unit, each with its subtotal
    };
    // The same checks run for one unit's list and for the every-unit list. Only the every-unit
    // list carries unit subtotals.
    for (const Case& c : { Case { "one unit", s_units[0] }, Case { "every unit", 0 } }) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<reports::Report> report = make(QStringLiteral("education-list"), c.unit);
        ASSERT_TRUE(report) << s_failure.message.toStdString();
        // The file names carry the unit, so the two cases' files do not overwrite each other in
        // m_out.
        const QString pdfPath = m_out.filePath(QStringLiteral("egitim-%1.pdf").arg(c.unit));
        const QString xlsxPath = m_out.filePath(QStringLiteral("egitim-%1.xlsx").arg(c.unit));
        ASSERT_EQ(reports::writeReportFiles(*report, pdfPath, xlsxPath), QString());
        const QString text = pdfText(pdfPath).simplified();
        // GTEST_SKIP ends the whole test, so the case that remains is skipped too.
        if (text.isEmpty())
            GTEST_SKIP() << "pdftotext is not available";
        EXPECT_TRUE(text.contains(QStringLiteral("EĞİTİM YARDIMI BORDROSU")) && text.contains(QStringLiteral("MART 2026")));
        for (const char* caption : { "İlkokul", "Ortaokul", "Lise", "Üniversite", "Elle Tutar" })
            EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;

        // The payroll is computed again apart from the printout, so the expected totals come from
        // the rows and not from the printed text.
        const services::SpecialPayroll p = services::computeSpecial(d(), request(c.unit));
        ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
        Money yevtut, sighi, gelverkes, damverkes, geltop, kestop, net;
        int primary = 0;
        for (const services::SpecialRow& r : p.rows) {
            EXPECT_TRUE(text.contains(r.name.simplified())) << r.name.toStdString();
            yevtut += r.line.yevtut;
            sighi += r.line.premiums.sighi;
            gelverkes += r.line.exemption.gelverkes;
            damverkes += r.line.exemption.damverkes;
            geltop += r.line.geltop;
            kestop += r.line.kestop;
            net += r.line.net;
            // This sums only the İlkokul count (index 0), the count the grand-total line prints.
            primary += r.educationCounts[0];
        }
        // The levels' sum for the counted worker, the hand amount in place of the hand worker's levels.
        const Money counted = amounts()[0] * 2 + amounts()[1];
        EXPECT_TRUE(text.contains(money(counted))) << text.toStdString();
        EXPECT_TRUE(text.contains(money(hand())));
        const QString rows = QString::number(p.rows.size());
        // The grand-total line prints the row count and then the summed İlkokul count.
        EXPECT_TRUE(text.contains(QStringLiteral("GENEL TOPLAM (%1 kayıt) %2").arg(rows).arg(primary))) << text.toStdString();
        for (Money total : { yevtut, sighi, gelverkes, damverkes, geltop, kestop, net })
            EXPECT_TRUE(text.contains(money(total))) << money(total).toStdString() << "\n" << text.toStdString();
        if (c.unit == 0) {
            // The second unit's worker counted at high school and university, and the unit's subtotal.
            EXPECT_TRUE(text.contains(money(amounts()[2] + amounts()[3])));
            QString unitName;
            int inUnit = 0;
            // The second unit's name and row count are taken from the rows, for its subtotal
            // caption.
            for (const services::SpecialRow& r : p.rows)
                if (r.bkod == s_units[1]) {
                    unitName = r.unitName.simplified();
                    ++inUnit;
                }
            EXPECT_TRUE(text.contains(QStringLiteral("%1 TOPLAMI (%2 kayıt)").arg(unitName).arg(inUnit))) << text.toStdString();
        } else {
            // One unit: its signatories under the list.
            EXPECT_TRUE(text.contains(QStringLiteral("Harcama Yetkilisi")));
        }

        // The workbook: a row per worker and the totals line with the grand totals.
        QProcess probe;
        // The workbook is read back only when python3 can import openpyxl. Otherwise `continue`
        // moves on to the next case instead of ending the test.
        probe.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QStringLiteral("import openpyxl") });
        if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            continue;
        const QJsonArray sheet = xlsxRows(xlsxPath);
        ASSERT_GE(sheet.size(), 3) << QJsonDocument(sheet).toJson().toStdString();
        int header = -1;
        // Title lines come before the captions, so the header row is found by its İlkokul caption
        // rather than by position.
        for (int i = 0; i < sheet.size() && header < 0; ++i)
            if (sheet[i].toArray().contains(QStringLiteral("İlkokul")))
                header = i;
        ASSERT_GE(header, 0) << QJsonDocument(sheet).toJson().toStdString();
        QStringList captionList;
        for (const QJsonValue& v : sheet[header].toArray())
            captionList << v.toString();
        // This gives -1 when a caption is missing from the header row.
        const auto column = [&](const char* caption) { return int(captionList.indexOf(QString::fromUtf8(caption))); };
        // The last sheet row is the totals line.
        const QJsonArray last = sheet.last().toArray();
        EXPECT_EQ(last[0].toString(), QStringLiteral("TOPLAM"));
        EXPECT_EQ(Money::fromDouble(last[column("Net Tutar")].toDouble()), net);
        EXPECT_EQ(Money::fromDouble(last[column("Yardım Tutarı")].toDouble()), yevtut);
        const int handColumn = column("Elle Tutar");
        int handRows = 0;
        double primaryInSheet = 0;
        // Only worker rows are read, between the header and the totals line.
        for (int i = header + 1; i + 1 < sheet.size(); ++i) {
            // Exactly one row may equal the hand amount: the first unit's hand worker.
            handRows += Money::fromDouble(sheet[i].toArray()[handColumn].toDouble()) == hand() ? 1 : 0;
            primaryInSheet += sheet[i].toArray()[column("İlkokul")].toDouble();
        }
        EXPECT_EQ(handRows, 1) << QJsonDocument(sheet).toJson().toStdString();
        // The counts are numbers a sheet sums itself.
        EXPECT_EQ(primaryInSheet, primary);
    }
}

TEST_F(EducationPrintouts, SlipsShowEachLevelsChildrenAndAmountAndTheNet)
{
    const std::unique_ptr<reports::Report> report = make(QStringLiteral("education-slips"), s_units[0]);
    ASSERT_TRUE(report) << s_failure.message.toStdString();
    // The slips are written through the fixture's pdf helper under the name "pusula".
    const QString text = pdfText(pdf(*report, QStringLiteral("pusula"))).simplified();
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not available";
    const services::SpecialPayroll p = services::computeSpecial(d(), request(s_units[0]));
    ASSERT_TRUE(p.error.isEmpty());
    for (const services::SpecialRow& r : p.rows) {
        EXPECT_TRUE(text.contains(r.name.simplified())) << r.name.toStdString();
        EXPECT_TRUE(text.contains(money(r.line.net))) << money(r.line.net).toStdString();
    }
    // The counted worker's İlkokul line: 2 children × 1.000,00 = 2.000,00.
    EXPECT_TRUE(text.contains(QStringLiteral("İlkokul 2 çocuk %1").arg(money(amounts()[0] * 2)))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Elle Girilen Tutar %1").arg(money(hand())))) << text.toStdString();
    // Each slip prints "Net Tutar" once, so the count equals the number of payroll rows.
    EXPECT_EQ(text.count(QStringLiteral("Net Tutar")), int(p.rows.size()));
}

TEST_F(EducationPrintouts, ListFollowsTheBonussInsuranceSwitchNotTheOvertimes)
{
    // The two switches are saved here and restored after the loop.
    const QVariant bonus = value(QStringLiteral("SELECT IKRSSKMAT FROM PTANIM"));
    const QVariant overtime = value(QStringLiteral("SELECT FMSSKMAT FROM PTANIM"));
    struct Case {
        const char* bonusSwitch;
        const char* overtimeSwitch;
        bool insured;
    };
    // The cases flip the two switches in opposite ways. Insurance must follow the bonus switch
    // alone.
    for (const Case& c : { Case { "H", "E", false }, Case { "E", "H", true } }) {
        SCOPED_TRACE(c.bonusSwitch);
        exec(QStringLiteral("UPDATE PTANIM SET IKRSSKMAT=?, FMSSKMAT=?"), { QString::fromLatin1(c.bonusSwitch), QString::fromLatin1(c.overtimeSwitch) });
        services::SpecialRequest r = request(s_units[0]);
        r.insurance = c.insured;
        const services::SpecialPayroll p = services::computeSpecial(d(), r);
        ASSERT_TRUE(p.error.isEmpty());
        Money sighi;
        for (const services::SpecialRow& row : p.rows)
            sighi += row.line.premiums.sighi;
        // The premiums are above zero exactly when the case is insured.
        ASSERT_EQ(sighi > Money {}, c.insured) << "the fixture's gross is insured when the switch is on";
        const std::unique_ptr<reports::Report> report = make(QStringLiteral("education-list"), s_units[0]);
        ASSERT_TRUE(report) << s_failure.message.toStdString();
        const QString text = pdfText(pdf(*report, QStringLiteral("sigorta"))).simplified();
        if (text.isEmpty())
            GTEST_SKIP() << "pdftotext is not available";
        // The printed list must carry the net computed under this switch.
        EXPECT_TRUE(text.contains(money(p.totals().net))) << money(p.totals().net).toStdString() << "\n" << text.toStdString();
    }
    // Restores the saved switches.
    exec(QStringLiteral("UPDATE PTANIM SET IKRSSKMAT=?, FMSSKMAT=?"), { bonus, overtime });
}

TEST_F(EducationPrintouts, MonthWithoutRowsIsRefusedWithTheProgramsMessage)
{
    // The fixture stored no education rows for April (month 4), so no report is made.
    EXPECT_FALSE(make(QStringLiteral("education-list"), s_units[0], 4));
    EXPECT_TRUE(s_failure.refused);
    EXPECT_TRUE(s_failure.message.contains(QStringLiteral("KAYITLI BORDRO BULUNAMADI"))) << s_failure.message.toStdString();
}

TEST_F(EducationPrintouts, OnlyTheEducationRowsCarryTheLevelColumns)
{
    // A bonus payroll with one empty row, only to obtain the columns shared by every special
    // payroll.
    services::SpecialPayroll bonus;
    bonus.request.kind = SpecialKind::Bonus;
    bonus.rows.resize(1);
    const reports::RowSet bonusRows = reports::specialRows(bonus);
    const reports::RowSet education = reports::specialRows(services::computeSpecial(d(), request(s_units[0])));
    EXPECT_EQ(bonusRows.column(QStringLiteral("ILKOKUL")), -1);
    EXPECT_EQ(bonusRows.column(QStringLiteral("ELTUTAR")), -1);
    // The education columns begin with the bonus columns, in the same order, and add theirs after
    // them.
    EXPECT_EQ(education.columns().mid(0, bonusRows.columns().size()), bonusRows.columns());
    ASSERT_NE(education.column(QStringLiteral("ELTUTAR")), -1);
    // Only the hand worker's row has a hand amount; a counted worker's level amounts are count × amount.
    for (int i = 0; i < education.size(); ++i) {
        const reports::Record r = education.at(i);
        // The hand worker belongs to the first unit, the unit these rows are computed for.
        const bool handRow = r.value(QStringLiteral("PKAYNO")).toInt() == s_handWorker;
        EXPECT_EQ(r.value(QStringLiteral("ELTUTAR")).isNull(), !handRow) << i;
        if (!handRow)
            EXPECT_EQ(r.money(QStringLiteral("ILKOKULTUT")), amounts()[0] * r.value(QStringLiteral("ILKOKUL")).toInt()) << i;
        else
            EXPECT_EQ(r.money(QStringLiteral("LISETUT")), Money {}) << "a hand amount pays no level";
    }
}

} // namespace
