#pragma once
// "--name value" options of one command; the first argument is the command itself. Every wrong option
// is named in the error, with what is wrong with it.
#include <QMap>
#include <QSet>
#include <QStringList>

#include "services/payroll/payroll_inputs.h"

namespace cli {

class Options {
public:
    // `valued` names the options that take a value; `flags` those that stand alone.
    Options(const QStringList& args, const QStringList& valued, const QStringList& flags = {});

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    bool has(const QString& name) const { return m_values.contains(name) || m_flags.contains(name); }
    QString value(const QString& name) const { return m_values.value(name); }

    // Records the first problem; later ones are not reported.
    void fail(const QString& text)
    {
        if (m_error.isEmpty())
            m_error = text;
    }
    // A required option: false (and the error) when it is missing or empty.
    bool require(const QString& name);
    // An integer option within bounds; `fallback` when absent.
    int integer(const QString& name, int low, int high, int fallback, const QString& what);

    // The payroll period of --year, --month, --unit (0, every unit, when absent) and --staff. Not
    // `required`: --year and --month only where given (empty year, month 0 otherwise).
    services::Selection period(bool required = true);

private:
    QMap<QString, QString> m_values;
    QSet<QString> m_flags;
    QString m_error;
};

// The output files of a command, checked before any work: a path that cannot take an output (a database,
// a device, a pipe, a folder, two outputs on one file) is a usage error; an existing file without --yes is
// the question. The databases the command names (--db, --acc-db, --accounting-db) are never outputs.
// Returns 0 when the command may go on, else its exit status with the message printed.
int guardOutputs(const QString& command, const Options& o, const QStringList& paths);

} // namespace cli
