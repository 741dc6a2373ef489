#pragma once
// Where a bench keeps its database. On a fast disk the bare writes get cheap and a job's fixed costs show,
// so every ratio is measured twice: with the database on the disk and on a memory file system (tmpfs).
// The disk is the temporary folder unless TMPDIR points at a tmpfs (then /var/tmp); the tmpfs is TMPDIR
// when it is one, else /dev/shm. `--place disk` or `--place tmpfs` among the arguments keeps one of them.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <vector>

struct BenchPlace {
    QString name; // "disk" or "tmpfs"
    QString folder;
};

inline bool isTmpfs(const QString& folder)
{
    struct statfs s {};
    return statfs(QFile::encodeName(folder).constData(), &s) == 0 && s.f_type == TMPFS_MAGIC;
}

// The places named by `--place` (removed from the arguments), both when none is named.
inline std::vector<BenchPlace> benchPlaces(QStringList& arguments)
{
    QString only;
    const qsizetype at = arguments.indexOf(QStringLiteral("--place"));
    if (at >= 0 && at + 1 < arguments.size()) {
        only = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    const QString temp = QDir::tempPath();
    const bool tempIsTmpfs = isTmpfs(temp);
    std::vector<BenchPlace> places;
    if (only.isEmpty() || only == QLatin1String("disk"))
        places.push_back({ QStringLiteral("disk"), tempIsTmpfs ? QStringLiteral("/var/tmp") : temp });
    if (only.isEmpty() || only == QLatin1String("tmpfs"))
        places.push_back({ QStringLiteral("tmpfs"), tempIsTmpfs ? temp : QStringLiteral("/dev/shm") });
    return places;
}

// The template of a fresh folder for one place's database (a QTemporaryDir's).
inline QString benchFolder(const BenchPlace& place) { return place.folder + QStringLiteral("/kevra-bench-XXXXXX"); }

// Runs `measure` at each place (it prints its own lines and returns its ratio, negative when it failed),
// then prints the ratio of each place and, last, the worse of them as "<label>: X". 0 when all ran.
inline int measureOnEachPlace(QStringList arguments, const char* label,
    const std::function<double(const BenchPlace& place, const QStringList& arguments)>& measure)
{
    const std::vector<BenchPlace> places = benchPlaces(arguments);
    std::vector<double> ratios;
    for (const BenchPlace& place : places) {
        std::printf("== database on %s (%s)\n", qPrintable(place.name), qPrintable(place.folder));
        std::fflush(stdout);
        const double r = measure(place, arguments);
        if (r < 0)
            return 1;
        ratios.push_back(r);
    }
    double worst = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        std::printf("%s on %s: %.2f\n", label, qPrintable(places[i].name), ratios[i]);
        worst = std::max(worst, ratios[i]);
    }
    std::printf("%s: %.2f\n", label, worst);
    return 0;
}
