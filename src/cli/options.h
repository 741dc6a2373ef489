#pragma once
// "--name value" options of one command; the first argument is the command itself.
#include <QMap>
#include <QSet>
#include <QStringList>

#include "services/payroll_inputs.h"

namespace cli {

class Options {
public:
    // `valued` names the options that take a value; `flags` those that stand alone.
    Options(const QStringList& args, const QStringList& valued, const QStringList& flags = {})
    {
        for (int i = 1; i < args.size(); ++i) {
            const QString& a = args.at(i);
            if (!a.startsWith(QLatin1String("--"))) {
                m_error = QStringLiteral("Beklenmeyen bağımsız değişken: %1").arg(a);
                return;
            }
            const QString name = a.mid(2);
            if (flags.contains(name)) {
                m_flags.insert(name);
            } else if (valued.contains(name)) {
                if (i + 1 >= args.size()) {
                    m_error = QStringLiteral("--%1 için değer eksik.").arg(name);
                    return;
                }
                m_values.insert(name, args.at(++i));
            } else {
                m_error = QStringLiteral("Bilinmeyen seçenek: %1").arg(a);
                return;
            }
        }
    }
    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    bool has(const QString& name) const { return m_values.contains(name) || m_flags.contains(name); }
    QString value(const QString& name) const { return m_values.value(name); }

    // The payroll period of --year, --month and --unit (0, every unit, when absent); false when one is
    // missing or out of range.
    bool period(services::Selection& selection) const
    {
        bool yearOk = false, monthOk = false, unitOk = true;
        const int year = value(QStringLiteral("year")).toInt(&yearOk);
        const int month = value(QStringLiteral("month")).toInt(&monthOk);
        const int unit = has(QStringLiteral("unit")) ? value(QStringLiteral("unit")).toInt(&unitOk) : 0;
        if (!yearOk || year < 2000 || year > 2100 || !monthOk || month < 1 || month > 12 || !unitOk)
            return false;
        selection.year = QString::number(year);
        selection.month = month;
        selection.unit = unit;
        return true;
    }

private:
    QMap<QString, QString> m_values;
    QSet<QString> m_flags;
    QString m_error;
};

} // namespace cli
