#pragma once
// Runs another bench built beside this one and returns its output lines, so that one bench can report
// the measurements of a related one (its ratio printed with the others at the end).
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

inline QStringList runSiblingBench(const QString& name, const QStringList& args)
{
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
