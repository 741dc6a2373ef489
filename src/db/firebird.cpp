#include "db/firebird.h"
#include "db/firebird_client.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <QFileInfo>
#include <QStandardPaths>
#include <dlfcn.h>
#include <ibase.h>
#include <unistd.h>

namespace db {

namespace {

    using client::failed;
    using client::statusText;

    QByteArray quoted(const QString& text)
    {
        QByteArray bytes = text.toLocal8Bit();
        bytes.replace('\'', "''");
        return '\'' + bytes + '\'';
    }

    // The installed engine's root folder (plugins, intl, messages), found beside the client library.
    QString systemRoot()
    {
        QStringList candidates;
        Dl_info info {};
        if (dladdr(reinterpret_cast<void*>(&isc_attach_database), &info) && info.dli_fname)
            candidates << QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QStringLiteral("/firebird/3.0");
        candidates << QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0") << QStringLiteral("/opt/firebird");
        for (const QString& c : candidates)
            if (QFileInfo::exists(c + QStringLiteral("/plugins")))
                return c;
        return {};
    }

    // Several processes may prepare the same root at once (tests, the program beside bordro-cli): each entry
    // is made under a name of this process's own and renamed into place, so no one sees it missing or half.
    bool replaceAtomically(const QString& path, const std::function<bool(const QString&)>& make)
    {
        const QString temporary = path + QStringLiteral(".%1.tmp").arg(getpid());
        QFile::remove(temporary);
        if (!make(temporary)) {
            QFile::remove(temporary);
            return false;
        }
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
            QFile::remove(temporary);
            return false;
        }
        return true;
    }

    // An app-local root: our own firebird.conf, everything else linked to the installed engine.
    bool mirrorRoot(const QString& root, const QString& base)
    {
        QDir().mkpath(base);
        // The character-set module is only accepted from a real file under the root: copy it.
        QDir().mkpath(base + QStringLiteral("/intl"));
        for (const char* entry : { "intl/libfbintl.so", "intl/fbintl.conf" }) {
            const QFileInfo from(root + u'/' + QLatin1String(entry));
            const QString to = base + u'/' + QLatin1String(entry);
            if (!from.exists())
                continue;
            const QFileInfo present(to);
            if (present.exists() && !present.isSymLink() && present.size() == from.size())
                continue;
            if (!replaceAtomically(to, [&](const QString& temporary) { return QFile::copy(from.absoluteFilePath(), temporary); }))
                return false;
        }
        for (const char* entry : { "plugins", "lib", "UDF", "firebird.msg", "plugins.conf" }) {
            const QString target = root + u'/' + QLatin1String(entry);
            const QString link = base + u'/' + QLatin1String(entry);
            if (!QFileInfo::exists(target))
                continue;
            if (QFileInfo(link).symLinkTarget() == target)
                continue;
            if (!replaceAtomically(link, [&](const QString& temporary) { return QFile::link(target, temporary); }))
                return false;
        }
        QFile conf(base + QStringLiteral("/firebird.conf"));
        // Each attachment keeps its own page cache in this mode; the engine's 256 pages (2 MB) hold
        // less than the worker list of a large municipality.
        const QByteArray wanted = "# Written by the payroll program: several local processes share a database.\n"
                                  "ServerMode = SuperClassic\n"
                                  "DefaultDbCachePages = 4096\n";
        if (conf.open(QIODevice::ReadOnly) && conf.readAll() == wanted)
            return true;
        conf.close();
        return replaceAtomically(conf.fileName(), [&](const QString& temporary) {
            QFile f(temporary);
            return f.open(QIODevice::WriteOnly) && f.write(wanted) == wanted.size() && f.flush();
        });
    }

} // namespace

bool isRemoteName(const QString& name)
{
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    // "C:..." style drive letters do not occur here; any colon before the path means a host.
    return colon > 0;
}

void prepareFirebirdEnvironment()
{
    if (qEnvironmentVariableIsEmpty("FIREBIRD")) {
        const QString root = systemRoot();
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/KEVRA/firebird");
        // Without a usable mirror the installed configuration applies (one process per database file).
        if (!root.isEmpty() && mirrorRoot(root, base))
            qputenv("FIREBIRD", QFile::encodeName(base));
    }
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK") && geteuid() != 0) {
        const QString lock = QDir::tempPath() + QStringLiteral("/kevra-firebird-") + QString::number(geteuid());
        QDir().mkpath(lock);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
    }
}

QString createFirebirdDatabase(const QString& name, const QString& user, const QString& password)
{
    ISC_STATUS_ARRAY status {};
    isc_db_handle handle = 0;
    isc_tr_handle transaction = 0;
    QByteArray sql = "CREATE DATABASE " + quoted(name) + " USER " + quoted(user);
    if (!password.isEmpty())
        sql += " PASSWORD " + quoted(password);
    sql += " PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1254";
    isc_dsql_execute_immediate(status, &handle, &transaction, 0, sql.constData(), SQL_DIALECT_V6, nullptr);
    if (failed(status))
        return statusText(status);
    isc_detach_database(status, &handle);
    if (failed(status))
        return statusText(status);
    return {};
}

} // namespace db
