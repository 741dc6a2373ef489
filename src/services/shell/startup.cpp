/*
 * Moves values between the stored program settings, the payroll database and the session during
 * start-up and closing, and checks the database settings dialog's input. Three functions fill the
 * session: the opened settings, today's date parts and the login's user. Two write chosen session
 * fields back over the stored settings. The dialog is expected to call checkDatabaseSettings
 * before saveDatabaseSettings, which writes the settings first and only then reconnects.
 */
#include "services/shell/startup.h"

#include "db/connection.h"
#include "db/settings.h"
#include "services/shell/calendar.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QUuid>

namespace services {

void applySettings(Session& s, const PayrollOpenResult& opened)
{
    const db::ProgramSettings& p = opened.settings;
    s.calyil = p.yil;
    s.srv = p.srv;
    s.yol = p.yol;
    s.bform = p.bform;
    s.nviyol = p.nviyol;
    s.banyol = p.banyol;
    s.sgkyol = p.sgkyol;
    s.usr = p.usr;
    // vtyok records that the payroll database could not be opened. The other fields are copied
    // whether it opened or not.
    s.vtyok = !opened.ok;
}

QString takeToday(Session& s, const QDate& today)
{
    const DateParts p = TARIHBUL(today);
    s.gun = p.gun;
    s.gunadi = p.gunadi;
    s.ayadi = p.ayadi;
    s.ay = p.ay;
    s.donem = p.donem;
    return dateCaption(p);
}

void finishLogin(Session& s, bool loggedIn, const QString& userName, int usrno, const QString& usracik)
{
    // Both rights go back to "E" on every call, so a refusal left by the last lookup does not
    // carry into the new session.
    s.g = QStringLiteral("E");
    s.k = QStringLiteral("E");
    s.usr = loggedIn ? userName : QString();
    s.usrno = loggedIn ? usrno : 0;
    s.usracik = loggedIn ? usracik : QString();
    // After a login the rights list is left as it is; without one it is emptied.
    if (!loggedIn)
        s.rights.clear();
}

void writeSettingsOnClose(const Session& s)
{
    // The fields this function does not set are written back as they were read, so only these
    // three change.
    db::ProgramSettings p = db::loadProgramSettings();
    p.bform = s.bform;
    p.nviyol = s.nviyol;
    p.usr = s.usr;
    db::saveProgramSettings(p);
}

void writeFolders(const Session& s)
{
    db::ProgramSettings p = db::readProgramSettings();
    p.sgkyol = s.sgkyol;
    p.banyol = s.banyol;
    p.nviyol = s.nviyol;
    db::saveProgramSettings(p);
}

QString composedDatabaseName(const QString& server, const QString& folder)
{
    return db::payrollDatabaseName(server.trimmed(), folder.trimmed());
}

QString defaultSettingsFolder() { return QDir::currentPath() + QStringLiteral("/DATA/ISCI"); }

QStringList testDatabaseSettings(const QString& server, const QString& folder)
{
    QStringList lines { QStringLiteral("Test işlemi başladı.....") };
    const QString name = composedDatabaseName(server, folder);
    if (!server.trimmed().isEmpty()) {
        // A server's folder cannot be seen from here; only a connection tells whether the name is right.
        db::Connection probe(QStringLiteral("TEST-") + QUuid::createUuid().toString());
        // The probe gets a unique name, so it cannot replace another open connection. It connects
        // as SYSDBA with the program's database password, and its error text goes into the memo.
        const QString error = probe.open({ name, QStringLiteral("SYSDBA"), db::databasePassword() });
        if (error.isEmpty())
            lines << QStringLiteral("Veritabanı Bağlantısı Doğrulandı.....") << QStringLiteral(".");
        else
            lines << QStringLiteral("!!!!!!Veritabanı Bağlantısı Kurulamadı.....") << error;
        return lines;
    }
    // Without a server the file and the folder are checked separately. A right folder with a wrong
    // file name therefore gives one success line and one failure line.
    if (QFileInfo(name).isFile())
        lines << QStringLiteral("Dosya Adı Doğrulandı.....") << QStringLiteral(".");
    else
        lines << QStringLiteral("!!!!!!Dosya Adı Bulunamadı.....");
    if (QFileInfo(folder.trimmed()).isDir())
        lines << QStringLiteral("Veritabanı Yolu Doğrulandı.....") << QStringLiteral(".");
    else
        lines << QStringLiteral("!!!!!!Veritabanı Yolu Bulunamadı.....");
    return lines;
}

QString checkDatabaseSettings(const QString& year, const QString& server, const QString& folder)
{
    // The working year is the key of every yearly table: four digits or nothing works.
    if (year.size() != 4 || !std::all_of(year.begin(), year.end(), [](QChar c) { return c.isDigit(); }))
        return QStringLiteral("DİKKAT! Çalışma Yılı Hatalı..!");
    // With a server nothing beyond the year is checked here; the connection made on saving
    // decides.
    if (!server.trimmed().isEmpty())
        return {};
    if (folder.trimmed().isEmpty() || !QFileInfo(folder.trimmed()).isDir())
        return QStringLiteral("DİKKAT! Veritabanı Yolu Bulunamadı..!");
    if (!QFileInfo(composedDatabaseName(server, folder)).isFile())
        return QStringLiteral("DİKKAT! Veritabanı Dosyası Bulunamadı..!");
    return {};
}

QString saveDatabaseSettings(Session& s, const QString& year, const QString& server, const QString& folder)
{
    // The settings are saved before the connection is tried, and the session's server and folder
    // follow them even when it fails. Only success changes the working year and clears vtyok.
    db::ProgramSettings p = db::loadProgramSettings();
    p.yil = year;
    p.srv = server.trimmed();
    p.yol = folder.trimmed();
    db::saveProgramSettings(p);
    s.srv = p.srv;
    s.yol = p.yol;
    const PayrollOpenResult opened = openPayrollDatabase(composedDatabaseName(p.srv, p.yol));
    if (!opened.ok)
        return opened.message;
    s.calyil = year;
    s.vtyok = false;
    return {};
}

} // namespace services
