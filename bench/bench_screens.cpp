// Opening every screen on a large institution: bench_screens [N]  (default 10000 workers)
// N demo workers with the year's twelve salary months stored by the monthly run. Offscreen, each menu
// screen of the registry is made, prepared as its menu entry prepares it and shown until its first view
// is painted; then every button of it that opens another screen is pressed and the time until that
// screen stands is taken (buttons that print, write or delete are left alone). Prints one line per
// screen, "NAME<TAB>ms", and last "slowest screen: NAME ms". Goal: every screen under 1000 ms.
#include "db/connection.h"
#include "db/payroll_database.h"
#include "services/payroll/monthly_run.h"
#include "services/shell/database_service.h"
#include "services/shell/demo_data.h"
#include "ui/shell/screen_registry.h"
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/messages.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Messages are counted, never shown; every question is answered "Hayır" so that nothing is replaced.
class QuietMessages final : public ui::Messages {
public:
    void info(QWidget*, const QString&) override { ++count; }
    void warning(QWidget*, const QString&) override { ++count; }
    void error(QWidget*, const QString& text) override
    {
        ++count;
        lastError = text;
    }
    bool ask(QWidget*, const QString&) override
    {
        ++count;
        return false;
    }
    bool input(QWidget*, const QString&, const QString&, const QString&, QString&) override { return false; }
    int count = 0;
    QString lastError;
};

struct Timing {
    QString name;
    qint64 ms;
};

// Buttons whose press prints, writes, deletes or leaves; the rest open screens or only look.
bool leftAlone(const QString& caption)
{
    static const char* const words[] = { "Yazdır", "Sil", "Kayıt", "Yenile", "Aktar", "Hesapla", "Gönder", "Çıkış", "İptal",
        "Vazgeç", "Yedek", "Güncelle", "Test", "Değiştir", "Düzenle", "Excel", "Onay", "Kaldır", "Tamam", "Seç", "Temizle", "Dosyaya", "PDF", "Sorgula", "NVI", "Göster", "Kopyala", "Tümünü" };
    for (const char* w : words)
        if (caption.contains(QString::fromUtf8(w)))
            return true;
    return caption.trimmed().isEmpty() || caption == QStringLiteral("…") || caption == QStringLiteral("...");
}

void closeWindow(QWidget* w)
{
    if (auto* d = qobject_cast<QDialog*>(w))
        d->done(QDialog::Rejected);
    else
        w->hide();
}

// Presses `button` and times it until another modal screen stands (then closes it); nothing when the
// press opens no screen of the program.
std::optional<Timing> timeButton(QWidget* screen, QPushButton* button)
{
    QElapsedTimer clock;
    std::optional<Timing> opened;
    QTimer watch;
    watch.setInterval(2);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == screen || !modal->isVisible())
            return;
        if (!opened && qobject_cast<ui::GuardedDialog*>(modal)) {
            const QString name = QString::fromLatin1(modal->metaObject()->className()).section(QLatin1Char(':'), -1);
            opened = Timing { QStringLiteral("%1 > %2 (%3)").arg(QString::fromLatin1(screen->metaObject()->className()).section(QLatin1Char(':'), -1),
                                  button->text(), name),
                clock.elapsed() };
        }
        closeWindow(modal);
    });
    watch.start();
    clock.start();
    button->click();
    watch.stop();
    // A screen shown without a modal loop (a window of its own) is timed from here.
    return opened;
}

QString storeYear(QSqlDatabase d, int workers)
{
    for (int month = 1; month <= 12; ++month) {
        services::Selection s;
        s.year = QStringLiteral("2026");
        s.month = month;
        const services::PayrollInputs inputs = services::PayrollInputs::load(d, s);
        if (!inputs.error().isEmpty())
            return inputs.error();
        services::RunOptions o;
        o.unitText = QStringLiteral("Tümü");
        const services::RunOutcome r = services::YAZHAZIRLA(d, inputs, o);
        if (r.status != services::RunOutcome::Status::Written)
            return QStringLiteral("%1. ay: %2").arg(month).arg(r.message);
        if (r.rows < workers / 2)
            return QStringLiteral("%1. ay: yalnızca %2 satır").arg(month).arg(r.rows);
    }
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The screens read the user's settings; the bench keeps its own.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    QApplication app(argc, argv);
    const int workers = argc > 1 ? std::atoi(argv[1]) : 10000;
    QuietMessages quiet;
    ui::setMessages(&quiet);

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/PERSONEL.GDB");
    QElapsedTimer setup;
    setup.start();
    QString error = db::createPayrollDatabase(path, QString());
    if (error.isEmpty()) {
        const services::PayrollOpenResult opened = services::openPayrollDatabase(path);
        if (!opened.ok)
            error = opened.message;
    }
    QSqlDatabase d = db::payrollConnection().database();
    if (error.isEmpty())
        error = services::addDemoData(d, { workers, 2026, 3 });
    if (error.isEmpty())
        error = storeYear(d, workers);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("setup (%d workers, 12 stored months): %lld ms\n", workers, static_cast<long long>(setup.elapsed()));

    services::Session session;
    session.calyil = QStringLiteral("2026");
    session.ay = 3;
    session.ibkod = 1;
    session.usr = QStringLiteral("KEVRA");
    session.udur = QStringLiteral("H");
    session.izl = QStringLiteral("H");
    session.fmdur = QStringLiteral("M");
    session.yol = dir.path();

    std::vector<Timing> timings;
    auto report = [&](const Timing& t) {
        std::printf("%s\t%lld\n", qPrintable(t.name), static_cast<long long>(t.ms));
        std::fflush(stdout);
        timings.push_back(t);
    };
    for (const ui::ScreenEntry& e : ui::screenRegistry()) {
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<QWidget> screen(e.create({ services::Workspace(d, session), nullptr }));
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        e.prepare(screen.get(), { true, session.ibkod });
        screen->show();
        QCoreApplication::processEvents();
        report({ e.key, clock.elapsed() });
        for (QPushButton* b : screen->findChildren<QPushButton*>()) {
            if (b->window() != screen.get() || !b->isVisible() || !b->isEnabled() || b->menu() || leftAlone(b->text()))
                continue;
            if (const std::optional<Timing> t = timeButton(screen.get(), b))
                report(*t);
            if (!screen->isVisible())
                break;
        }
        closeWindow(screen.get());
    }
    const auto slowest = std::max_element(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) { return a.ms < b.ms; });
    if (slowest != timings.end())
        std::printf("slowest screen: %s %lld ms\n", qPrintable(slowest->name), static_cast<long long>(slowest->ms));
    ui::setMessages(nullptr);
    db::releaseConnections();
    return 0;
}
