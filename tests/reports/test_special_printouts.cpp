// The overtime and bonus printouts, the bonus workbook and the bonus summary over a demo database with
// its March salary stored and its overtime and bonus payrolls written: every listed worker and the
// totals are on paper, the workbook reads back as written, and the summary shows the deducted taxes.
#include "fixture.h"
#include "reports/payroll/payroll_summary.h"
#include "reports/registry.h"
#include "reports/special/bonus_workbook.h"
#include "services/special/special_entries.h"

#include <QJsonObject>

namespace {

using namespace report_tests;
using core::Money;
using services::SpecialKind;
using Status = services::SpecialOutcome::Status;

// Extends the stored March with a bonus payroll and two months of overtime, built once for the
// whole suite; the ids it picks are kept in static members for the tests.
class SpecialPrintouts : public StoredMonth {
protected:
    static void SetUpTestSuite()
    {
        StoredMonth::SetUpTestSuite();
        // If the base setup failed fatally, nothing below can work, so setup stops here.
        if (HasFatalFailure())
            return;
        // The unit is the lowest BKOD among ISCBORBIL rows with MDUR 'E'.
        s_unit = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E'")).toInt();
        // The minimum-wage exemption: a worker without a salary row keeps all of it for the bonus, so the
        // deducted taxes differ from the computed ones.
        exec(QStringLiteral("UPDATE PTANIM SET ASUCISTISNA='E'"));
        // s_bare is the unit's first such worker whose KISZAMAN is not 'E', with a null counting
        // as 'H'; its March TUR='1' row is deleted next, so it has no salary row.
        s_bare = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E' AND BKOD=? AND COALESCE(KISZAMAN,'H')<>'E'"), { s_unit }).toInt();
        exec(QStringLiteral("DELETE FROM ISCMAAS WHERE TUR='1' AND AY=3 AND PKAYNO=?"), { s_bare });

        services::EntryOptions o;
        o.confirmed = true;
        // The bonus rows must exist before their days and deduction are set, and both must happen
        // before computeSpecial and writeSpecial write the payroll.
        ASSERT_EQ(services::createBonusMonth(d(), s_unit, year(), 3, o).status, Status::Done);
        // Every bonus row gets 30 days and a 12.5 deduction; s_idle, the highest other worker with
        // a bonus row, is then set back to 0 days and 0 deduction.
        exec(QStringLiteral("UPDATE ISCMAAS SET CG=30, KES1=12.5 WHERE TUR='3'"));
        s_idle = value(QStringLiteral("SELECT MAX(PKAYNO) FROM ISCMAAS WHERE TUR='3' AND PKAYNO<>?"), { s_bare }).toInt();
        exec(QStringLiteral("UPDATE ISCMAAS SET CG=0, KES1=0 WHERE TUR='3' AND PKAYNO=?"), { s_idle });
        ASSERT_EQ(services::writeSpecial(d(), services::computeSpecial(d(), request(SpecialKind::Bonus, 3)), {}).status, Status::Done);

        // Overtime in February and March: two workers in March, one of them in February too.
        const QVariantList two { s_unit };
        // first and second are the unit's two lowest PKAYNO; the list named two holds only the
        // unit.
        const int first = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E' AND BKOD=?"), two).toInt();
        const int second = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E' AND BKOD=? AND PKAYNO>?"),
            { s_unit, first }).toInt();
        // Each month runs renew, save, transfer, then compute and write, in that order. first has
        // the same entry in both months and second only in March, so the March list has two rows
        // and the year list three.
        for (int month : { 2, 3 }) {
            ASSERT_EQ(services::renewOvertimeHours(d(), s_unit, year(), month, o).status, Status::Done);
            std::vector<db::HoursEntry> hours { { first, 4, 2, 3, 0 } };
            if (month == 3)
                hours.push_back({ second, 0, 0, 0, 5 });
            ASSERT_EQ(services::saveOvertimeHours(d(), s_unit, year(), month, hours).status, Status::Done);
            ASSERT_EQ(services::transferOvertimeHours(d(), s_unit, year(), month, o).status, Status::Done);
            ASSERT_EQ(services::writeSpecial(d(), services::computeSpecial(d(), request(SpecialKind::Overtime, month)), {}).status,
                Status::Done);
        }
    }

    static QString year() { return QStringLiteral("2026"); }
    static services::SpecialRequest request(SpecialKind kind, int month)
    {
        services::SpecialRequest r;
        r.kind = kind;
        r.year = year();
        r.month = month;
        r.unit = s_unit;
        return r;
    }
    // The form as `bordro-cli print` makes it, written as PDF and read back.
    QString printed(const QString& form, const QString& title = {}, int worker = 0)
    {
        // Makes the form through its registry entry for the unit's March selection, writes it as a
        // PDF and returns its text with whitespace collapsed. A missing form or a failed build
        // records a failure and returns empty text; the tests otherwise read empty text as
        // pdftotext being absent.
        const reports::Printout* p = reports::findPrintout(form);
        EXPECT_NE(p, nullptr) << form.toStdString();
        if (!p)
            return {};
        services::Selection s = march(s_unit);
        reports::PrintFailure failure;
        const std::unique_ptr<reports::Report> report = p->make(reports::PrintRequest(d(), s, title, worker), failure);
        EXPECT_TRUE(report) << failure.message.toStdString();
        if (!report)
            return {};
        return pdfText(pdf(*report, form)).simplified();
    }
    static QString money(Money m) { return reports::moneyText(m); }

    // Set in SetUpTestSuite and shared by every test of the suite.
    static inline int s_unit = 0, s_bare = 0, s_idle = 0;
};

TEST_F(SpecialPrintouts, ListsAndSlipsShowEveryListedWorkerAndTheTotals)
{
    // One printout: its form, the kind and month recomputed for comparison, and whether it prints
    // slips.
    struct Case {
        const char* form;
        SpecialKind kind;
        int month; // 0: the year
        bool slips;
    };
    const Case cases[] = {
        { "overtime-list", SpecialKind::Overtime, 3, false },
        { "overtime-slips", SpecialKind::Overtime, 3, true },
        { "overtime-year", SpecialKind::Overtime, 0, false },
        { "bonus-list", SpecialKind::Bonus, 3, false },
        { "bonus-slips", SpecialKind::Bonus, 3, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const QString text = printed(QString::fromLatin1(c.form));
        if (text.isEmpty())
            GTEST_SKIP() << "pdftotext is not available";
        // The payroll is recomputed with the same request, so its listed rows and totals can be
        // looked for in the text.
        const services::SpecialPayroll p = services::computeSpecial(d(), request(c.kind, c.month));
        ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
        int listed = 0;
        for (const services::SpecialRow& r : p.rows) {
            if (!r.listed)
                continue;
            ++listed;
            EXPECT_TRUE(text.contains(r.name.simplified())) << r.name.toStdString();
            // Slips are checked for each worker's net; lists are checked below for the three
            // totals instead.
            if (c.slips) {
                EXPECT_TRUE(text.contains(money(r.line.net))) << r.name.toStdString() << " " << money(r.line.net).toStdString();
            }
        }
        // Overtime lists two workers for March and three rows for the year; a bonus list has every
        // row, the idle worker included.
        EXPECT_EQ(listed, c.kind == SpecialKind::Overtime ? (c.month == 0 ? 3 : 2) : int(p.rows.size()));
        if (!c.slips) {
            const services::SpecialTotals t = p.totals();
            for (Money total : { t.geltop, t.kestop, t.net })
                EXPECT_TRUE(text.contains(money(total))) << money(total).toStdString() << "\n" << text.toStdString();
        }
    }
    // The year list names each row's month.
    const QString year = printed(QStringLiteral("overtime-year"));
    EXPECT_TRUE(year.contains(QStringLiteral("ŞUBAT")) && year.contains(QStringLiteral("MART")));
}

TEST_F(SpecialPrintouts, BonusListKeepsWorkersWithoutDaysAndPrintsTheTitleBox)
{
    const QString text = printed(QStringLiteral("bonus-list"), QStringLiteral("TEMMUZ İKRAMİYESİ"));
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not available";
    EXPECT_TRUE(text.contains(QStringLiteral("TEMMUZ İKRAMİYESİ")));
    // The idle worker's name is trimmed ADI and SOYADI joined by one space, matching the
    // simplified PDF text.
    const QString idle = value(QStringLiteral("SELECT TRIM(ADI)||' '||TRIM(SOYADI) FROM SICIL WHERE PKAYNO=?"), { s_idle }).toString();
    EXPECT_TRUE(text.contains(idle)) << idle.toStdString();
    // One worker's slip only.
    const QString one = printed(QStringLiteral("bonus-slips"), {}, s_idle);
    EXPECT_TRUE(one.contains(idle));
    EXPECT_EQ(one.count(QStringLiteral("Net Tutar")), 1);
}

TEST_F(SpecialPrintouts, BonusWorkbookReadsBackWithHeadersWidthsTextCellsAndTotal)
{
    QProcess probe;
    // Skips unless python3 with openpyxl can be run within 30 seconds.
    probe.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QStringLiteral("import openpyxl") });
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not available";
    // A code with a leading zero and a long account number must come back exactly.
    exec(QStringLiteral("UPDATE SICIL SET BHN='00012345678901234567' WHERE PKAYNO=?"), { s_bare });
    const services::SpecialPayroll p = services::computeSpecial(d(), request(SpecialKind::Bonus, 3));
    ASSERT_TRUE(p.error.isEmpty());
    const QString path = m_out.filePath(QStringLiteral("ikramiye.xlsx"));
    ASSERT_EQ(reports::writeBonusWorkbook(p, path), QString());

    // Prints each cell's value and data type and the widths of columns A to J as JSON.
    const QString script = QStringLiteral(
        "import json,sys,openpyxl\n"
        "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
        "rows=[[{'v':c.value,'t':c.data_type} for c in r] for r in ws.iter_rows()]\n"
        "widths=[ws.column_dimensions[openpyxl.utils.get_column_letter(i)].width for i in range(1,11)]\n"
        "print(json.dumps({'rows':rows,'widths':widths}))\n");
    const QJsonObject book = QJsonDocument::fromJson(runTool(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), script, path }).toUtf8()).object();
    const QJsonArray rows = book.value(QStringLiteral("rows")).toArray();
    // A header row, one row per worker and a total row.
    ASSERT_EQ(rows.size(), int(p.rows.size()) + 2) << QJsonDocument(book).toJson().toStdString();

    QStringList headers;
    for (const QJsonValue& c : rows.first().toArray())
        headers << c.toObject().value(QStringLiteral("v")).toString();
    EXPECT_EQ(headers, (QStringList { "KODU", "TCKİMLİK NO", "ADI SOYADI", "YEVMİYESİ", "ÇALIŞMA GÜNÜ", "YEVMİYE TUTARI", "GELİR TOPLAMI",
                           "KESİNTİ TOPLAMI", "NET TUTAR", "HESAP NUMARASI" }));
    // The spreadsheet stores a width with its padding: within a character of what was set.
    const double widths[] = { 5, 15, 30, 7, 7, 10, 10, 10, 10, 20 };
    const QJsonArray stored = book.value(QStringLiteral("widths")).toArray();
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(stored.at(i).toDouble(), widths[i], 1.0) << i;

    bool seenAccount = false;
    // Data rows only: code, identity number and account must be string cells.
    for (int i = 1; i + 1 < rows.size(); ++i) {
        const QJsonArray r = rows.at(i).toArray();
        for (int column : { 0, 1, 9 })
            EXPECT_EQ(r.at(column).toObject().value(QStringLiteral("t")).toString(), QStringLiteral("s")) << i << " " << column;
        seenAccount = seenAccount || r.at(9).toObject().value(QStringLiteral("v")).toString() == QStringLiteral("00012345678901234567");
    }
    EXPECT_TRUE(seenAccount);
    const QJsonArray last = rows.last().toArray();
    // The total row has TOPLAM in column 7 and the net total in column 8, compared as Money.
    EXPECT_EQ(last.at(7).toObject().value(QStringLiteral("v")).toString(), QStringLiteral("TOPLAM"));
    EXPECT_EQ(core::Money::fromDouble(last.at(8).toObject().value(QStringLiteral("v")).toDouble()), p.totals().net);
}

TEST_F(SpecialPrintouts, BonusSummaryShowsTheTaxesDeducted)
{
    const QVariantList unit { s_unit };
    // GELVER is the computed income tax and GELVERKES the deducted one, each summed over the
    // unit's March bonus rows; the deducted sum must be lower by more than half a kuruş.
    const double gelver = value(QStringLiteral("SELECT SUM(GELVER) FROM ISCMAAS WHERE TUR='3' AND AY=3 AND BKOD=?"), unit).toDouble();
    const Money gelverkes = Money::fromDouble(value(QStringLiteral("SELECT SUM(GELVERKES) FROM ISCMAAS WHERE TUR='3' AND AY=3 AND BKOD=?"), unit).toDouble());
    const Money damverkes = Money::fromDouble(value(QStringLiteral("SELECT SUM(DAMVERKES) FROM ISCMAAS WHERE TUR='3' AND AY=3 AND BKOD=?"), unit).toDouble());
    // The worker without a salary row kept the month's exemption: less was deducted than computed.
    ASSERT_LT(gelverkes.toDouble(), gelver - 0.005);

    reports::SummaryRequest r;
    // Mode 3 gives the bonus summary, as its İKRAMİYE İCMALİ caption checked below shows.
    r.mode = 3;
    r.year = year();
    r.month = 3;
    r.unit = s_unit;
    r.monthText = QStringLiteral("MART 2026");
    QString error;
    const reports::SummaryFigures f = reports::computeSummary(d(), r, &error);
    ASSERT_EQ(error, QString());
    QHash<QString, QString> shown;
    // Maps each caption to its printed value; a repeated caption keeps its last value.
    for (const reports::SummaryPlace& place : reports::summaryPlaces(f))
        shown.insert(place.caption, place.value);
    EXPECT_EQ(shown.value(QStringLiteral("Gelir Vergisi Tutarı")), money(gelverkes));
    EXPECT_EQ(shown.value(QStringLiteral("Damga Vergisi")), money(damverkes));
    EXPECT_EQ(f.caption, QStringLiteral("İKRAMİYE İCMALİ"));

    auto report = reports::makeSummaryReport(f);
    const QString text = pdfText(pdf(*report, QStringLiteral("icmal"))).simplified();
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not available";
    // The deducted income tax must also be on paper.
    EXPECT_TRUE(text.contains(money(gelverkes))) << text.toStdString();
}

} // namespace
