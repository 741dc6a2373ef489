// The short payroll form for N workers (default 10,000) to PDF through the output writer, against its
// floor: a bare QPdfWriter drawing the same strings at the same positions without the report layer. Both
// run in this process, one after the other; then the report once more straight into a file, for the
// writer's own cost. Then the stored month as the command line prints it: `bordro-cli run` and
// `bordro-cli print --form short` of a demo database of N workers, each as its own process, with its time
// and peak memory (the largest resident size); the print's peak is set against the run's, its time
// against the bare writer's for as many pages. bench_report_short_form [N] [--place disk|tmpfs]
#include "reports/output.h"
#include "reports/payroll/payroll_short_form.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench_places.h"

namespace {

using core::Money;

// Realistic amounts for every column the form prints; deterministic.
reports::RowSet workers(int count)
{
    QStringList columns { "ADSOY", "PKOD", "SSN", "MTUR", "YIL", "AY", "TUR" };
    const QStringList amounts { "YEVMIYE", "CG", "YG", "YEVTUT", "KIDTUT", "YEMTUT", "AILEYRD", "COCYRD",
        "COCYRD1", "FMHI", "FMBY", "FMCT", "FMPZ", "SSKMATRAH", "SIGHD", "EKTAZ", "ISSIZD", "KANEK", "KAZ1",
        "KAZ2", "KAZ3", "KAZ4", "KAZ5", "KAZ6", "KAZ7", "KAZ8", "KAZ9", "KAZ10", "VIADE", "GELTOP", "GVMAT",
        "GVMAT1", "GELVER", "GELVERKES", "BES", "SENDIKA", "HIZBOR", "DVMAT", "DAMVER", "DAMVERKES", "SIGHI",
        "KIRA", "ISSIZI", "ICRA", "KES1", "KES2", "KES3", "KES4", "KES5", "KESTOP", "NET" };
    columns << amounts;
    reports::RowSet rows(columns);
    std::mt19937 rng(1965);
    std::uniform_int_distribution<int> kurus(0, 99);
    std::uniform_int_distribution<int> wage(1100, 2600);
    for (int i = 0; i < count; ++i) {
        QVector<QVariant> v { QStringLiteral("İşçi Şükrü Çağlar %1").arg(i), QString::number(i + 1),
            QString::number(2453496214950LL + i), QStringLiteral("N"), QStringLiteral("2026"), 3,
            QStringLiteral("1") };
        const double w = wage(rng) + kurus(rng) / 100.0;
        for (const QString& a : amounts)
            v << (a == QLatin1String("CG") || a == QLatin1String("YG")
                    ? 30.0
                    : w * static_cast<double>(1 + a.size() % 7) + kurus(rng) / 100.0);
        rows.append(v);
    }
    return rows;
}

// The floor: the same cells of the form, measured and drawn directly.
int floorPdf(const reports::RowSet& rows, const QString& path)
{
    static const char* const lines[18][3] = { { "YEVMIYE", "CG", "YG" }, { "YEVTUT", "KIDTUT", "YEMTUT" },
        { "AILEYRD", "COCYRD", "COCYRD1" }, { "FMHI", "FMBY", "FMCT" }, { "SSKMATRAH", "SIGHD", "EKTAZ" },
        { "ISSIZD", "KANEK", "KAZ1" }, { "KAZ2", "KAZ3", "KAZ4" }, { "KAZ5", "KAZ6", "KAZ7" },
        { "KAZ8", "KAZ9", "KAZ10" }, { "VIADE", nullptr, "GELTOP" }, { "GVMAT", "GVMAT1", "GELVERKES" },
        { "BES", "SENDIKA", "HIZBOR" }, { nullptr, "DAMVERKES", "KANEK" }, { "SIGHI", "SIGHD", "KIRA" },
        { "ISSIZI", "ISSIZD", "ICRA" }, { "KES1", "KES2", "KES3" }, { "KES4", "KES5", nullptr },
        { "KESTOP", "NET", nullptr } };
    QPdfWriter writer(path);
    writer.setResolution(600);
    QPageLayout layout(
        QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    writer.setPageLayout(layout);
    QPainter p(&writer);
    const double s = writer.logicalDpiX() / 25.4;
    QFont body(QStringLiteral("DejaVu Sans Condensed"));
    body.setPointSizeF(6.5);
    QFont bold = body;
    bold.setBold(true);
    const QFontMetricsF fm(body, &writer);
    QPen pen(Qt::black);
    pen.setWidthF(0.15 * s);
    p.setPen(pen);
    const double margin = 8, nameWidth = 34, width = (281.0 - 34 - 14.8) / 18, line = 3.3,
                 band = 3 * line + 0.6;
    const double headerHeight = 20 + band, bottom = 210 - 2 * margin;
    int page = 1;
    double y = 0;
    auto text = [&](double x, double top, double w, const QString& t, bool right) {
        const double tw = fm.horizontalAdvance(t);
        const double px = right ? (margin + x + w - 0.4) * s - tw : (margin + x + 0.4) * s;
        p.drawText(QPointF(px, (margin + top) * s + (line * s + fm.ascent() - fm.descent()) / 2), t);
    };
    auto header = [&] {
        p.setFont(bold);
        text(100, 0, 80, QStringLiteral("İŞÇİ ÜCRET BORDROSU"), false);
        text(221, 11, 60, QStringLiteral("SAYFA NO : %1").arg(page), true);
        p.setFont(body);
        for (int c = 0; c < 18; ++c)
            for (int l = 0; l < 3; ++l)
                text(nameWidth + width * c, 20.3 + line * l, width, QStringLiteral("Başlık"), false);
        y = headerHeight;
    };
    header();
    for (int r = 0; r < rows.size(); ++r) {
        if (y + band > bottom) {
            writer.newPage();
            ++page;
            header();
        }
        const reports::Record rec = rows.at(r);
        p.setFont(bold);
        text(0, y + 0.3, nameWidth, rec.text(QStringLiteral("ADSOY")), false);
        p.setFont(body);
        text(0, y + 0.3 + line, nameWidth,
            rec.text(QStringLiteral("PKOD")) + QStringLiteral(" / ") + rec.text(QStringLiteral("SSN")),
            false);
        text(0, y + 0.3 + 2 * line, nameWidth, QString::number(r + 1), false);
        for (int c = 0; c < 18; ++c) {
            const double x = nameWidth + width * c;
            for (int l = 0; l < 3; ++l)
                if (lines[c][l])
                    text(x, y + 0.3 + line * l, width,
                        reports::moneyText(rec.money(QString::fromLatin1(lines[c][l]))), true);
            p.drawLine(QPointF((margin + x) * s, (margin + y) * s),
                QPointF((margin + x) * s, (margin + y + band) * s));
        }
        p.drawLine(QPointF(margin * s, (margin + y + band) * s),
            QPointF((margin + 281) * s, (margin + y + band) * s));
        y += band;
    }
    p.end();
    return page;
}

struct Measured {
    int status = -1;
    double seconds = 0;
    long peakKb = 0;
};

// Runs a program to its end with its output dropped: its exit status, wall time and peak resident size.
Measured runMeasured(const QString& program, const QStringList& arguments, const QString& home)
{
    std::vector<std::string> args { program.toStdString() };
    for (const QString& a : arguments)
        args.push_back(a.toStdString());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    Measured m;
    // The child's freopen would write out what this process has not flushed yet.
    std::fflush(stdout);
    std::fflush(stderr);
    QElapsedTimer t;
    t.start();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home.toLocal8Bit().constData(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0)
        return m;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return m;
    m.seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m.peakKb = usage.ru_maxrss;
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments();
    const std::vector<BenchPlace> places = benchPlaces(arguments);
    const int count = arguments.size() > 1 ? arguments.at(1).toInt() : 10000;
    const reports::RowSet rows = workers(count);
    QTemporaryDir dir;

    services::PeriodTotals totals;
    reports::PayrollPrint print;
    print.rows = rows;
    print.unitText = QStringLiteral("Tümü");
    print.periodText = QStringLiteral("MART 2026");
    print.totals = totals;

    // Warm-up: fonts and the PDF engine's first use are not part of either figure.
    floorPdf(workers(50), dir.filePath(QStringLiteral("warm.pdf")));

    QElapsedTimer t;
    t.start();
    auto report = reports::makePayrollShortForm(print);
    const QString reportPath = dir.filePath(QStringLiteral("report.pdf"));
    reports::writePdf(*report, reportPath);
    const double reportSeconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    const int reportPages = report->pageCount();

    t.restart();
    const QString floorPath = dir.filePath(QStringLiteral("floor.pdf"));
    const int floorPages = floorPdf(rows, floorPath);
    const double floorSeconds = static_cast<double>(t.nsecsElapsed()) / 1e9;

    // The same report straight into a file, without the output writer's temporary file, sync, rename and
    // trailer check: what the guarded writer itself costs.
    t.restart();
    reports::printPdf(*report, dir.filePath(QStringLiteral("bare.pdf")));
    const double bareSeconds = static_cast<double>(t.nsecsElapsed()) / 1e9;

    const double reportRate = reportPages / reportSeconds;
    const double floorRate = floorPages / floorSeconds;
    std::printf("workers: %d\n", count);
    std::printf("report: %d pages in %.2f s, %.1f pages/s, %.1f KB/page\n", reportPages, reportSeconds,
        reportRate, static_cast<double>(QFileInfo(reportPath).size()) / 1024.0 / reportPages);
    std::printf("floor:  %d pages in %.2f s, %.1f pages/s, %.1f KB/page\n", floorPages, floorSeconds,
        floorRate, static_cast<double>(QFileInfo(floorPath).size()) / 1024.0 / floorPages);
    std::printf("guarded writer: %.3f s over the same report written straight into a file (%.2f s)\n",
        reportSeconds - bareSeconds, bareSeconds);
    const double perPage = floorSeconds / floorPages;
    std::printf("report/floor ratio: %.2f\n", reportSeconds / reportPages / perPage);
    std::fflush(stdout);

    // The stored month of N demo workers printed by the command line: its peak memory against the run's.
    const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/cli/bordro-cli");
    double worst = 0;
    for (const BenchPlace& place : places) {
        QTemporaryDir folder(benchFolder(place));
        const QString database = folder.filePath(QStringLiteral("PERSONEL.GDB"));
        const QStringList month { QStringLiteral("--db"), database, QStringLiteral("--year"), QStringLiteral("2026"),
            QStringLiteral("--month"), QStringLiteral("3") };
        const Measured init = runMeasured(cli, { QStringLiteral("init"), QStringLiteral("--db"), database, QStringLiteral("--demo"),
                                                    QString::number(count) }, folder.path());
        const Measured run = runMeasured(cli, QStringList { QStringLiteral("run") } + month + QStringList { QStringLiteral("--yes") },
            folder.path());
        const QString pdf = folder.filePath(QStringLiteral("short.pdf"));
        const Measured printed = runMeasured(cli,
            QStringList { QStringLiteral("print") } + month
                + QStringList { QStringLiteral("--form"), QStringLiteral("short"), QStringLiteral("--pdf"), pdf },
            folder.path());
        if (init.status != 0 || run.status != 0 || printed.status != 0) {
            std::fprintf(stderr, "bordro-cli failed on %s: init %d, run %d, print %d\n", qPrintable(place.name), init.status,
                run.status, printed.status);
            return 1;
        }
        const double pages = static_cast<double>(count) * floorPages / std::max(1, rows.size());
        const double memory = static_cast<double>(printed.peakKb) / static_cast<double>(std::max(1L, run.peakKb));
        std::printf("command line, database on %s: run %.2f s, peak %.1f MB; print --form short %.2f s (%.0f pages; the bare "
                    "writer %.2f s), peak %.1f MB\n",
            qPrintable(place.name), run.seconds, static_cast<double>(run.peakKb) / 1024.0, printed.seconds, pages, pages * perPage,
            static_cast<double>(printed.peakKb) / 1024.0);
        std::printf("print/run peak memory on %s: %.2f; print/bare writer time: %.2f\n", qPrintable(place.name), memory,
            printed.seconds / (pages * perPage));
        worst = std::max(worst, memory);
    }
    std::printf("print/run peak memory: %.2f\n", worst);
    return 0;
}
