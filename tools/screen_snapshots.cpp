// Pictures of what a clerk sees, for comparing two versions of the program side by side:
//   screen-snapshots FOLDER OUTDIR [--more | --screens KEY,KEY...]
// FOLDER holds the payroll database PERSONEL.GDB (sign-in switched off); the program's settings are written
// under HOME, so run it with a private HOME. Writes main_window.png and TFRMMBOR.png into OUTDIR; with
// --more also the monthly screen's second page, the single-worker view, the summary and a file dialog;
// with --screens the named menu screens instead (KEY.png, and KEY-n.png for the further pages of a screen
// with pages), as their menu entry prepares them; with --more
// also TFRMYEDEK.png after a backup it takes into FOLDER.
// With --registry the registry list, a registry record, the identity query's answer (from the stand-in
// query program built beside this tool, in ../nvi) and the worker search.
// With --units the units screen, the unit picker, the mapping screen (an accounting database is made in
// FOLDER when it has none) and the four tabs of the institution settings.
// With --personnel the worker screen's side screens (TFRMPBOR, TFRMCOC, TFRMICRA, TFRMKES) for the first
// unit's first worker; a child and an order are added to the database for the pictures when it has none.
// Also the attendance sheet of that unit (TFRMPUANTAJ), the worker's service debts (TFRMHIZBOR), the
// staff notification (TFRMBILDIRIM) and the severance of that worker (TFRMKIDTAZ; he is given an exit date
// in March when he has none).
// With --screens TFRMYEVLIST-computed the daily wages and a raise tried on March, and its chart of the
// cost per unit (TFRMYEVLIST-chart).
// With --screens TFRMIZINTUT-computed the leave pay of ten days for worker 6, and TFRMIZNTHK with unit 1 chosen.
// With --screens TFRMASKBOR-computed the military service debt of a year's service for worker 6, nothing written.
// With --screens TFRMPERDETAY-worker the worker detail of the first worker with a stored payroll.
// With --screens TFRMYRDMBOR-computed the education aid of unit 1's March: the year's amounts when it has
// none, the month made from the children's ages on 01.09.2026 (a few counts typed when no child is of
// school age) and computed; TFRMEGTTAN shows the amounts.
// With --voucher the automatic voucher (TFRMNAKIT1) of the latest stored salary month of unit 1; the
// accounting database is FOLDER/DEFTERIX.GDB (one database for every year).
#include "db/connection.h"
#include "db/payroll_database.h"
#include "ui/accounting/mapping_pickers.h"
#include "ui/accounting/mapping_screen.h"
#include "ui/accounting/voucher_screen.h"
#include "ui/definitions/earning_type_screen.h"
#include "ui/definitions/institution_screen.h"
#include "ui/definitions/unit_picker.h"
#include "ui/definitions/unit_screen.h"
#include "ui/payroll/monthly_payroll_screen.h"
#include "ui/personnel/worker_overview_screen.h"
#include "ui/toolkit/progress_window.h"
#include "ui/payroll/payroll_summary_screen.h"
#include "ui/payroll/worker_breakdown.h"
#include "ui/personnel/attendance_screen.h"
#include "ui/personnel/children_screen.h"
#include "ui/personnel/deduction_screen.h"
#include "ui/personnel/garnishment_screen.h"
#include "ui/personnel/single_worker_screen.h"
#include "ui/personnel/identity_screen.h"
#include "ui/personnel/leave_pay_screen.h"
#include "ui/payroll/wage_list_screen.h"
#include "ui/personnel/leave_year_screen.h"
#include "ui/personnel/military_debt_screen.h"
#include "ui/personnel/person_search_screen.h"
#include "ui/personnel/registry_record_screen.h"
#include "ui/personnel/registry_screen.h"
#include "ui/personnel/notification_screen.h"
#include "ui/personnel/service_debt_screen.h"
#include "ui/printouts/tax_base_screen.h"
#include "ui/shell/backup_screen.h"
#include "ui/shell/main_window.h"
#include "ui/shell/screen_registry.h"
#include "ui/shell/settings_dialog.h"
#include "ui/special/education_screen.h"
#include "ui/special/severance_screen.h"
#include "ui/toolkit/translations.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QSettings>
#include <QSqlQuery>
#include <QChartView>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool more = argc == 4 && QByteArray(argv[3]) == "--more";
    const bool named = argc == 5 && QByteArray(argv[3]) == "--screens";
    const bool units = argc == 4 && QByteArray(argv[3]) == "--units";
    const bool personnel = argc == 4 && QByteArray(argv[3]) == "--personnel";
    const bool registry = argc == 4 && QByteArray(argv[3]) == "--registry";
    const bool voucher = argc == 4 && QByteArray(argv[3]) == "--voucher";
    if (argc != 3 && !more && !named && !units && !personnel && !registry && !voucher) {
        std::fprintf(stderr, "screen-snapshots FOLDER OUTDIR [--more | --units | --personnel | --registry | --screens KEY,KEY...]\n");
        return 2;
    }
    if (more || named || units || personnel || registry)
        ui::installTurkishTranslations(app);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KEVRA"), QStringLiteral("ISCI"));
        s.setValue(QStringLiteral("YOL"), folder);
        s.setValue(QStringLiteral("YIL"), QStringLiteral("2026"));
    }
    if (voucher) {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KEVRA"), QStringLiteral("DEFTERIX"));
        s.setValue(QStringLiteral("YOL"), folder);
        s.setValue(QStringLiteral("VTSM"), QStringLiteral("2"));
    }
    ui::TFRMMENU window;
    window.openDatabase();
    if (!window.runStartupSequence())
        return 1;
    window.resize(1100, 720);
    window.show();
    app.processEvents();
    bool ok = window.grab().save(out + QStringLiteral("/main_window.png"));

    services::Session session = window.session();
    session.calyil = QStringLiteral("2026");
    session.ay = 3;
    session.ibkod = 1;
    if (named) {
        for (const QString& key : QString::fromLocal8Bit(argv[4]).split(u',', Qt::SkipEmptyParts)) {
            // Dialogs no menu entry opens, as their callers open them.
            if (key == QLatin1String("TFRMHTURG")) {
                ui::TFRMHTURG editor(services::Workspace(db::payrollConnection().database()), 6, QStringLiteral("N"), ui::TFRMHTURG::Slot, &window);
                editor.show();
                app.processEvents();
                ok = editor.grab().save(out + QStringLiteral("/TFRMHTURG.png")) && ok;
                editor.hide();
                continue;
            }
            // Leave pay of ten days for the first worker of the unit, computed; the yearly entitlements of unit 1.
            if (key == QLatin1String("TFRMIZINTUT-computed")) {
                ui::TFRMIZINTUT pay(services::Workspace(db::payrollConnection().database(), session), &window);
                pay.setPicker([](QWidget*) { return 6; });
                pay.activate();
                pay.pickWorker();
                pay.daysEdit()->setText(QStringLiteral("10"));
                pay.HESAPLA();
                pay.show();
                app.processEvents();
                ok = pay.grab().save(out + QStringLiteral("/TFRMIZINTUT-computed.png")) && ok;
                pay.hide();
                continue;
            }
            // The daily wages of all units and a raise of 7,5 % with a floor tried on March.
            if (key == QLatin1String("TFRMYEVLIST-computed")) {
                ui::TFRMYEVLIST wages(services::Workspace(db::payrollConnection().database(), session), &window);
                wages.rateEdit()->setText(QStringLiteral("7,5"));
                wages.floorEdit()->setText(QStringLiteral("1.300,00"));
                wages.compute();
                wages.show();
                app.processEvents();
                ok = wages.grab().save(out + QStringLiteral("/TFRMYEVLIST-computed.png")) && ok;
                // The cost per unit as bars.
                if (auto* tabs = wages.findChild<QTabWidget*>()) {
                    tabs->setCurrentWidget(wages.costChart());
                    app.processEvents();
                    ok = wages.grab().save(out + QStringLiteral("/TFRMYEVLIST-chart.png")) && ok;
                }
                wages.hide();
                continue;
            }
            if (key == QLatin1String("TFRMASKBOR-computed")) {
                ui::TFRMASKBOR debt(services::Workspace(db::payrollConnection().database(), session), &window);
                debt.setPicker([](QWidget*) { return 6; });
                debt.pickWorker();
                debt.fromEdit()->setText(QStringLiteral("01.02.2019"));
                debt.toEdit()->setText(QStringLiteral("31.01.2020"));
                debt.appliedEdit()->setText(QStringLiteral("05.03.2026"));
                debt.HESAPLA();
                debt.show();
                app.processEvents();
                ok = debt.grab().save(out + QStringLiteral("/TFRMASKBOR-computed.png")) && ok;
                debt.hide();
                continue;
            }
            if (key == QLatin1String("TFRMYRDMBOR-computed")) {
                services::Workspace ws(db::payrollConnection().database(), session);
                using core::Money;
                if (!services::educationAmounts(ws, session.calyil, nullptr))
                    services::saveEducationAmounts(ws, session.calyil,
                        { Money::lira(1500), Money::lira(2000), Money::lira(2500), Money::lira(4000) }, session);
                services::EntryOptions options;
                options.confirmed = true;
                services::createEducationMonth(ws, session.ibkod, session.calyil, session.ay, QDate(2026, 9, 1), options);
                services::EducationCountsSource source(ws);
                source.setScope(session.ibkod, session.calyil, session.ay, db::RowOrder::Code);
                std::vector<services::Record> rows;
                source.load(rows);
                int counted = 0;
                for (const services::Record& r : rows)
                    for (size_t i = 0; i < engine::kSchoolLevels; ++i)
                        counted += r.value(services::educationLevelField(i)).toInt();
                if (counted == 0) {
                    std::vector<db::EducationEntry> typed;
                    for (size_t i = 0; i < rows.size() && i < 4; ++i) {
                        db::EducationEntry e;
                        e.bkod = session.ibkod;
                        e.pkayno = rows[i].value(QStringLiteral("PKAYNO")).toInt();
                        e.counts[i % engine::kSchoolLevels] = int(i % 2) + 1;
                        if (i == 3)
                            e.hand = Money::lira(3250);
                        typed.push_back(e);
                    }
                    services::saveEducationCounts(ws, session.ibkod, session.calyil, session.ay, typed);
                }
                services::SpecialRequest request;
                request.kind = services::SpecialKind::Education;
                request.year = session.calyil;
                request.month = session.ay;
                request.unit = session.ibkod;
                services::writeSpecial(ws, services::computeSpecial(ws, request), {});
                ui::TFRMYRDMBOR aid(ws, &window);
                aid.presetUnit(session.ibkod);
                aid.activate();
                aid.show();
                app.processEvents();
                ok = aid.grab().save(out + QStringLiteral("/TFRMYRDMBOR-computed.png")) && ok;
                aid.hide();
                continue;
            }
            if (key == QLatin1String("TFRMPERDETAY-worker")) {
                QSqlQuery q(db::payrollConnection().database());
                q.exec(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCMAAS"));
                const int pkayno = q.next() ? q.value(0).toInt() : 1;
                ui::TFRMPERDETAY detail(services::Workspace(db::payrollConnection().database(), session), &window);
                detail.setPicker([pkayno](QWidget*) { return std::pair { pkayno, 0 }; });
                detail.activate();
                detail.pickWorker();
                detail.show();
                app.processEvents();
                ok = detail.grab().save(out + QStringLiteral("/TFRMPERDETAY-worker.png")) && ok;
                detail.hide();
                continue;
            }
            // The progress window of storing the month (shown at once here; a month not yet stored).
            if (key == QLatin1String("TFRMMBOR-progress")) {
                ui::ProgressWindow::setDelay(0);
                ui::TFRMMBOR monthly(services::Workspace(db::payrollConnection().database(), session), &window);
                monthly.activate();
                monthly.resize(1100, 700);
                monthly.show();
                QTimer grabber;
                QObject::connect(&grabber, &QTimer::timeout, [&] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible()) {
                            ok = dialog->grab().save(out + QStringLiteral("/TFRMMBOR-progress.png")) && ok;
                            grabber.stop();
                        }
                });
                grabber.start(0);
                monthly.YAZHAZIRLA();
                ui::ProgressWindow::setDelay(400);
                continue;
            }
            // The settings dialog with the accounting database's fields, and the voucher mapping's formula picker.
            if (key == QLatin1String("TFRMSYSTEM") || key == QLatin1String("TFRMNAKHES")) {
                std::unique_ptr<QDialog> d;
                if (key == QLatin1String("TFRMSYSTEM")) {
                    auto system = std::make_unique<ui::TFRMSYSTEM>(session, &window);
                    system->prepare();
                    d = std::move(system);
                } else {
                    d = std::make_unique<ui::TFRMNAKHES>(u'N', QStringLiteral("YEVTUT+KIDTUT"), &window);
                }
                d->show();
                app.processEvents();
                ok = d->grab().save(out + QLatin1Char('/') + key + QStringLiteral(".png")) && ok;
                d->hide();
                continue;
            }
            if (key == QLatin1String("TFRMIZNTHK")) {
                ui::TFRMIZNTHK years(services::Workspace(db::payrollConnection().database(), session), &window);
                years.activate();
                years.unitBox()->setCurrentIndex(years.unitBox()->findData(1));
                years.SORGULA();
                years.show();
                app.processEvents();
                ok = years.grab().save(out + QStringLiteral("/TFRMIZNTHK.png")) && ok;
                years.hide();
                continue;
            }
            // The tax bases of the first unit's first active worker, as "Matrahlar" opens them.
            if (key == QLatin1String("TFRMGVEKTAS")) {
                QSqlQuery first(db::payrollConnection().database());
                first.exec(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1 AND MDUR='E'"));
                first.next();
                ui::TFRMGVEKTAS bases(services::Workspace(db::payrollConnection().database(), session), &window);
                bases.setWorker(1, first.value(0).toInt());
                // The unit's workers handed over as the worker screen hands its list: the navigator is usable.
                std::vector<services::WorkerKey> listed;
                QSqlQuery all(db::payrollConnection().database());
                all.exec(QStringLiteral("SELECT PKAYNO FROM ISCBORBIL WHERE BKOD=1 AND MDUR='E' ORDER BY PKOD"));
                while (all.next())
                    listed.push_back({ all.value(0).toInt(), 1 });
                bases.open(listed, 1);
                bases.show();
                app.processEvents();
                ok = bases.grab().save(out + QStringLiteral("/TFRMGVEKTAS.png")) && ok;
                bases.hide();
                continue;
            }
            const auto& screens = ui::screenRegistry();
            const auto entry = std::find_if(screens.begin(), screens.end(), [&](const ui::ScreenEntry& e) { return e.key == key; });
            if (entry == screens.end()) {
                std::fprintf(stderr, "no screen %s\n", qPrintable(key));
                ok = false;
                continue;
            }
            QWidget* w = entry->create({ services::Workspace(db::payrollConnection().database(), session), &window });
            w->setWindowFlag(Qt::Window);
            entry->prepare(w, { true, session.ibkod });
            // SNAPSHOT_SIZE=1366x768: the screen on a small monitor (it cannot shrink below its minimum).
            if (const QStringList size = qEnvironmentVariable("SNAPSHOT_SIZE").split(u'x'); size.size() == 2)
                w->resize(w->size().boundedTo(QSize(size[0].toInt(), size[1].toInt())));
            w->show();
            app.processEvents();
            ok = w->grab().save(out + QLatin1Char('/') + key + QStringLiteral(".png")) && ok;
            // The further pages of a screen's page control: KEY-2.png, ...
            if (auto* pages = w->findChild<QTabWidget*>()) {
                for (int i = 1; i < pages->count(); ++i) {
                    pages->setCurrentIndex(i);
                    app.processEvents();
                    ok = w->grab().save(out + QStringLiteral("/%1-%2.png").arg(key).arg(i + 1)) && ok;
                }
            }
            w->hide();
            delete w;
        }
        return ok ? 0 : 1;
    }
    if (voucher) {
        QSqlQuery q(db::payrollConnection().database());
        q.exec(QStringLiteral("SELECT MAX(AY) FROM ISCMAAS WHERE BKOD=1 AND TUR='1' AND YIL='2026'"));
        const int month = q.next() ? q.value(0).toInt() : 0;
        ui::TFRMNAKIT1 nakit(services::Workspace(db::payrollConnection().database(), session), 1, 1, month, u'N', &window);
        if (!nakit.HESAPLA())
            return 1;
        nakit.show();
        app.processEvents();
        ok = nakit.grab().save(out + QStringLiteral("/TFRMNAKIT1.png")) && ok;
        return ok ? 0 : 1;
    }
    if (registry) {
        const QSqlDatabase d = db::payrollConnection().database();
        auto picture = [&](QWidget& w, const QString& name) {
            w.show();
            app.processEvents();
            ok = w.grab().save(out + u'/' + name + QStringLiteral(".png")) && ok;
            w.hide();
        };
        ui::TFRMSICIL list(services::Workspace(d, session), &window);
        list.activate();
        picture(list, QStringLiteral("TFRMSICIL"));
        ui::TFRMSICBIL record(services::Workspace(d, session), &window);
        record.setTag(2);
        record.setPkayno(1);
        record.activate();
        picture(record, QStringLiteral("TFRMSICBIL"));
        const services::IdentityOutcome answer = services::runIdentityQuery(
            QCoreApplication::applicationDirPath() + QStringLiteral("/../nvi"), QStringLiteral("demo"), QStringLiteral("demo"),
            QStringLiteral("10000000146"));
        if (answer.outcome != services::Outcome::Done) {
            std::fprintf(stderr, "%s\n", qPrintable(answer.message));
            return 1;
        }
        ui::TFRMNONAY result(&window);
        result.setAnswer(answer.answer);
        picture(result, QStringLiteral("TFRMNONAY"));
        ui::TFRMPERARA search(services::Workspace(d, session), &window);
        search.setTag(2);
        search.setUnit(session.ibkod);
        search.activate();
        picture(search, QStringLiteral("TFRMPERARA"));
        return ok ? 0 : 1;
    }
    if (units) {
        // Screens are pictured as they open: shown, then grabbed once their lists are in.
        const QSqlDatabase d = db::payrollConnection().database();
        auto picture = [&](QWidget& w, const QString& name) {
            w.show();
            app.processEvents();
            ok = w.grab().save(out + u'/' + name + QStringLiteral(".png")) && ok;
        };
        ui::TFRMKURTAN unitsScreen(services::Workspace(d, session), &window);
        picture(unitsScreen, QStringLiteral("TFRMKURTAN"));
        unitsScreen.hide();
        ui::TFRMBRMDEG picker(services::Workspace(d, session), &window);
        picture(picker, QStringLiteral("TFRMBRMDEG"));
        picker.hide();
        // The mapping screen over an accounting database made beside the payroll one, with the standard
        // set of the first unit's salary list when it has none.
        const QString accountingPath = folder + QStringLiteral("/DEFTERIX.GDB");
        if (!QFile::exists(accountingPath))
            db::createAccountingDatabase(accountingPath, QString(), QStringLiteral("2"));
        db::Connection accounting(QStringLiteral("snapshot-accounting"));
        accounting.open({ accountingPath, QStringLiteral("SYSDBA"), QString() });
        services::applyStandardSet(d, session.ibkod, u'1', session.calyil, 1, false);
        ui::TFRMNAKTAN mapping(services::Workspace(d, session), ui::TFRMNAKTAN::OneUnit, session.ibkod,
            services::accountingSide(accounting.database(), QString()), &window);
        picture(mapping, QStringLiteral("TFRMNAKTAN"));
        mapping.hide();
        ui::TFRMGENTAN settings(services::Workspace(d, session), &window);
        picture(settings, QStringLiteral("TFRMGENTAN-1"));
        for (int i = 1; i < settings.tabs()->count(); ++i) {
            settings.tabs()->setCurrentIndex(i);
            app.processEvents();
            ok = settings.grab().save(out + QStringLiteral("/TFRMGENTAN-%1.png").arg(i + 1)) && ok;
        }
        return ok ? 0 : 1;
    }
    if (personnel) {
        QSqlDatabase d = db::payrollConnection().database();
        QSqlQuery q(d);
        std::vector<services::WorkerKey> list;
        q.exec(QStringLiteral("SELECT PKAYNO, BKOD FROM ISCBORBIL WHERE BKOD=(SELECT MIN(BKOD) FROM ISCBORBIL) ORDER BY PKAYNO"));
        while (q.next())
            list.push_back({ q.value(0).toInt(), q.value(1).toInt() });
        if (list.empty())
            return 1;
        const services::WorkerKey first = list.front();
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM COCUK WHERE PKAYNO=?"));
        q.addBindValue(first.pkayno);
        if (q.exec() && q.next() && q.value(0).toInt() == 0) {
            for (const auto& [hno, name, born] : { std::tuple { 30001, "ELİF YILMAZ", QDate(2020, 3, 1) }, std::tuple { 30002, "CAN YILMAZ", QDate(2012, 9, 15) } }) {
                QSqlQuery add(d);
                add.prepare(QStringLiteral("INSERT INTO COCUK (PKAYNO, HNO, ADSOY, DTAR, ODUR, CINS) VALUES (?,?,?,?,?,?)"));
                for (const QVariant& v : { QVariant(first.pkayno), QVariant(hno), QVariant(QString::fromUtf8(name)), QVariant(born),
                         QVariant(QStringLiteral("İ")), QVariant(QStringLiteral("K")) })
                    add.addBindValue(v);
                add.exec();
            }
        }
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM ICRA WHERE PKAYNO=?"));
        q.addBindValue(first.pkayno);
        if (q.exec() && q.next() && q.value(0).toInt() == 0) {
            QSqlQuery add(d);
            add.prepare(QStringLiteral("INSERT INTO ICRA (PKAYNO, BASTAR, ACIK, TUTAR, KESTUT, DUR) VALUES (?, ?, 'ANKARA 5. İCRA MÜDÜRLÜĞÜ 2025/1234', 12000, 1500, 'D')"));
            add.addBindValue(first.pkayno);
            add.addBindValue(QDate(2025, 11, 3));
            add.exec();
        }
        ui::TFRMPBOR pbor(services::Workspace(d, session), &window);
        pbor.open(list, 0);
        pbor.show();
        app.processEvents();
        ok = pbor.grab().save(out + QStringLiteral("/TFRMPBOR.png")) && ok;
        pbor.hide();
        ui::TFRMCOC coc(services::Workspace(d, session), first.pkayno, first.bkod, &window);
        coc.activate();
        coc.show();
        app.processEvents();
        ok = coc.grab().save(out + QStringLiteral("/TFRMCOC.png")) && ok;
        coc.hide();
        ui::TFRMICRA icra(services::Workspace(d, session), first.pkayno, &window);
        icra.activate();
        icra.show();
        app.processEvents();
        ok = icra.grab().save(out + QStringLiteral("/TFRMICRA.png")) && ok;
        icra.hide();
        ui::TFRMKES kes(services::Workspace(d, session), first.bkod, &window);
        kes.activate();
        kes.show();
        app.processEvents();
        ok = kes.grab().save(out + QStringLiteral("/TFRMKES.png")) && ok;
        kes.hide();
        ui::TFRMPUANTAJ sheet(services::Workspace(d, session), &window);
        sheet.presetUnit(first.bkod);
        sheet.activate();
        sheet.show();
        app.processEvents();
        ok = sheet.grab().save(out + QStringLiteral("/TFRMPUANTAJ.png")) && ok;
        sheet.hide();
        ui::TFRMHIZBOR debts(services::Workspace(d, session), first.pkayno, &window);
        debts.activate();
        debts.show();
        app.processEvents();
        ok = debts.grab().save(out + QStringLiteral("/TFRMHIZBOR.png")) && ok;
        debts.hide();
        ui::TFRMBILDIRIM notification(services::Workspace(d, session), &window);
        notification.activate();
        notification.show();
        app.processEvents();
        ok = notification.grab().save(out + QStringLiteral("/TFRMBILDIRIM.png")) && ok;
        notification.hide();
        // The first worker leaves in March when he has not left yet (the first half-year has its ceiling).
        QSqlQuery exit(d);
        exit.prepare(QStringLiteral("UPDATE SICIL SET ICTAR=? WHERE PKAYNO=? AND ICTAR IS NULL"));
        exit.addBindValue(QDate(2026, 3, 13));
        exit.addBindValue(first.pkayno);
        exit.exec();
        const int leaver = first.pkayno, leaverUnit = first.bkod;
        ui::TFRMKIDTAZ severance(services::Workspace(d, session), &window);
        severance.activate();
        // A refusal would open a message box that nobody closes here.
        if (const services::Severance computed = services::computeSeverance(d, leaver, leaverUnit); computed.done())
            severance.compute(leaver, leaverUnit);
        else
            std::fprintf(stderr, "TFRMKIDTAZ: %s\n", qPrintable(computed.message));
        severance.show();
        app.processEvents();
        ok = severance.grab().save(out + QStringLiteral("/TFRMKIDTAZ.png")) && ok;
        return ok ? 0 : 1;
    }
    ui::TFRMMBOR monthly(services::Workspace(db::payrollConnection().database(), session), &window);
    monthly.activate();
    monthly.resize(1280, 760);
    monthly.show();
    app.processEvents();
    ok = monthly.grab().save(out + QStringLiteral("/TFRMMBOR.png")) && ok;

    if (!more)
        return ok ? 0 : 1;

    ui::TFRMYEDEK backup(services::Workspace(db::payrollConnection().database()), &window);
    backup.activate();
    backup.takeBackup();
    backup.show();
    app.processEvents();
    ok = backup.grab().save(out + QStringLiteral("/TFRMYEDEK.png")) && ok;
    backup.hide();

    if (auto* pages = monthly.findChild<QTabWidget*>()) {
        pages->setCurrentIndex(1);
        app.processEvents();
        ok = monthly.grab().save(out + QStringLiteral("/TFRMMBOR-2.png")) && ok;
        pages->setCurrentIndex(0);
    }
    ui::TFRMPBOR1 single(&monthly);
    ui::BreakdownData d;
    d.worker = monthly.currentWorker();
    d.line = monthly.currentLine();
    d.inputs = monthly.inputs();
    single.open(d, [d](int) { return d; });
    single.show();
    app.processEvents();
    ok = single.grab().save(out + QStringLiteral("/TFRMPBOR1.png")) && ok;
    single.hide();

    // The summary opens modally: picture it once it is up, then close it.
    ui::TFRMMICMAL summary(services::Workspace(db::payrollConnection().database(), session), &window);
    QTimer::singleShot(300, [&] {
        ok = summary.grab().save(out + QStringLiteral("/TFRMMICMAL.png")) && ok;
        summary.closeWith(QDialog::Accepted);
    });
    summary.open(1, QStringLiteral("2026"), 3, 0, monthly.periodText());

    QFileDialog files(&window, QStringLiteral("PDF olarak kaydet"), folder, QStringLiteral("PDF (*.pdf)"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.show();
    app.processEvents();
    ok = files.grab().save(out + QStringLiteral("/file_dialog.png")) && ok;
    return ok ? 0 : 1;
}
