#pragma once
// "--name value" options of one command; the first argument is the command itself.
#include <QMap>
#include <QSet>
#include <QStringList>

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

private:
    QMap<QString, QString> m_values;
    QSet<QString> m_flags;
    QString m_error;
};

} // namespace cli
