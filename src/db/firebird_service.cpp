#include "db/firebird_service.h"

#include "db/firebird.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <ibase.h>
#include <unistd.h>

namespace db {

namespace {

    // The server's words for a failed call, one line per part, as the client library gives them.
    QList<QByteArray> statusLines(const ISC_STATUS* status)
    {
        QList<QByteArray> lines;
        char buffer[512];
        const ISC_STATUS* vector = status;
        while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
            lines << QByteArray(buffer);
        return lines;
    }

    QString statusText(const ISC_STATUS* status)
    {
        QStringList parts;
        for (const QByteArray& line : statusLines(status))
            parts << QString::fromLocal8Bit(line);
        return parts.join(QLatin1Char('\n'));
    }

    // Attach parameters take one length byte, action parameters two (little endian).
    void addShort(QByteArray& spb, char tag, const QByteArray& value)
    {
        spb += tag;
        spb += static_cast<char>(qMin<qsizetype>(value.size(), 255));
        spb += value.left(255);
    }

    // The service manager of `host` (the embedded engine's when empty), attached as `user`.
    bool attachService(const QString& host, const QString& user, const QString& password, isc_svc_handle& handle,
        ISC_STATUS* status)
    {
        const QByteArray service = (host.isEmpty() ? QString() : host + QLatin1Char(':')).toLocal8Bit() + "service_mgr";
        QByteArray attach;
        attach += static_cast<char>(isc_spb_version);
        attach += static_cast<char>(isc_spb_current_version);
        addShort(attach, isc_spb_user_name, user.toUtf8());
        if (!password.isEmpty())
            addShort(attach, isc_spb_password, password.toUtf8());
        return isc_service_attach(status, 0, service.constData(), &handle, static_cast<unsigned short>(attach.size()),
                   attach.constData())
            == 0;
    }

    // The embedded engine runs a service's tool inside this process, and the tool talks to the console
    // itself: a restore of a cut-off backup prints its question for the next volume on standard output
    // and reads the answer from standard input. For the service's lifetime standard input is empty (the
    // question fails at once instead of waiting) and what is printed is kept for the failure's detail.
    class Console {
    public:
        Console()
        {
            std::fflush(stdout);
            m_capture = std::tmpfile();
            const int empty = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (!m_capture || empty < 0) {
                if (empty >= 0)
                    ::close(empty);
                return;
            }
            m_in = ::dup(STDIN_FILENO);
            m_out = ::dup(STDOUT_FILENO);
            ::dup2(empty, STDIN_FILENO);
            ::close(empty);
            ::dup2(::fileno(m_capture), STDOUT_FILENO);
        }
        ~Console() { restore(); }
        Console(const Console&) = delete;
        Console& operator=(const Console&) = delete;

        // Gives the console back; returns what the tool printed.
        QString restore()
        {
            QString text;
            std::fflush(stdout);
            if (m_out >= 0) {
                ::dup2(m_out, STDOUT_FILENO);
                ::close(m_out);
                m_out = -1;
            }
            if (m_in >= 0) {
                ::dup2(m_in, STDIN_FILENO);
                ::close(m_in);
                m_in = -1;
            }
            if (m_capture) {
                std::rewind(m_capture);
                QByteArray bytes;
                char chunk[4096];
                size_t n = 0;
                while ((n = std::fread(chunk, 1, sizeof chunk, m_capture)) > 0 && bytes.size() < 64 * 1024)
                    bytes.append(chunk, static_cast<qsizetype>(n));
                std::fclose(m_capture);
                m_capture = nullptr;
                text = QString::fromLocal8Bit(bytes).trimmed();
            }
            return text;
        }

    private:
        std::FILE* m_capture = nullptr;
        int m_in = -1;
        int m_out = -1;
    };

    // Runs one action and reads its output to the end. `finished` is the line the service writes when
    // the work is complete; without it the run failed, whatever else it said.
    ServiceOutcome runService(const QString& host, const QByteArray& action, const QString& user,
        const QString& password, const QString& finished, const ServiceLine& onLine)
    {
        ServiceOutcome r;
        prepareFirebirdEnvironment();
        Console console;
        ISC_STATUS_ARRAY status {};
        isc_svc_handle handle = 0;
        if (!attachService(host, user, password, handle, status)) {
            r.error = statusText(status);
            return r;
        }
        if (isc_service_start(status, &handle, nullptr, static_cast<unsigned short>(action.size()), action.constData())) {
            r.error = statusText(status);
            isc_service_detach(status, &handle);
            return r;
        }
        // The service is never answered on standard input: a backup cut short makes the restore ask for
        // its next volume, and that question ends the run (the service is left, so it stops asking).
        // The timeout lets the loop look at the question between lines.
        const char request[] = { isc_info_svc_line, isc_info_svc_stdin };
        const char send[] = { isc_info_svc_timeout, 4, 0, 1, 0, 0, 0 };
        QByteArray buffer(16 * 1024, '\0');
        bool more = true;
        bool asked = false;
        while (more && !asked) {
            if (isc_service_query(status, &handle, nullptr, sizeof send, send, sizeof request, request,
                    static_cast<unsigned short>(buffer.size()), buffer.data())) {
                r.error = statusText(status);
                break;
            }
            const char* p = buffer.constData();
            const char* const end = p + buffer.size();
            bool lineSeen = false, waiting = false;
            while (p < end && *p != isc_info_end) {
                const char tag = *p++;
                if (tag == isc_info_svc_line) {
                    const auto length = static_cast<int>(isc_vax_integer(p, 2));
                    p += 2;
                    lineSeen = true;
                    if (length > 0) {
                        const QString line = QString::fromLocal8Bit(p, length).trimmed();
                        r.output << line;
                        if (onLine)
                            onLine(line);
                    } else {
                        more = false;
                    }
                    p += length;
                } else if (tag == isc_info_svc_stdin) {
                    asked = isc_vax_integer(p, 4) > 0;
                    p += 4;
                } else if (tag == isc_info_svc_timeout || tag == isc_info_data_not_ready) {
                    waiting = true;
                } else {
                    break; // isc_info_truncated or a tag this loop does not ask for
                }
            }
            if (waiting)
                more = true; // no line within the timeout: the service is still working
            if (!lineSeen && !waiting && !asked)
                break;
        }
        if (asked) {
            r.askedForInput = true;
            ISC_STATUS_ARRAY detach {};
            isc_service_detach(detach, &handle); // unanswered, the service gives up and tidies up
            handle = 0;
        }
        // The service's own thread goes on tidying up (a failed restore removes its half-made file) after
        // the last line: wait until it says it stopped, so that no engine thread outlives the process.
        const char running[] = { isc_info_svc_running };
        for (int i = 0; handle != 0 && i < 200; ++i) {
            char reply[16] {};
            ISC_STATUS_ARRAY poll {};
            if (isc_service_query(poll, &handle, nullptr, 0, nullptr, sizeof running, running, sizeof reply, reply)
                || reply[0] != isc_info_svc_running || isc_vax_integer(reply + 1, 4) == 0)
                break;
            QThread::msleep(25);
        }
        if (handle != 0) {
            ISC_STATUS_ARRAY detach {};
            isc_service_detach(detach, &handle);
        }
        // A question for the next volume on the console: the backup is cut short.
        const QString printed = console.restore();
        if (printed.contains(QStringLiteral("Press return to reopen"), Qt::CaseInsensitive)
            || printed.contains(QStringLiteral("Backup incomplete"), Qt::CaseInsensitive))
            r.askedForInput = true;
        if (!printed.isEmpty())
            r.output << printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (r.error.isEmpty() && !r.askedForInput) {
            for (const QString& line : std::as_const(r.output))
                if (line.contains(finished, Qt::CaseInsensitive))
                    r.completed = true;
        }
        static const QRegularExpression written(QStringLiteral("(\\d+) bytes written"));
        for (const QString& line : std::as_const(r.output)) {
            const QRegularExpressionMatch m = written.match(line);
            if (m.hasMatch())
                r.bytesWritten = m.captured(1).toLongLong();
        }
        if (r.askedForInput) {
            r.error = QStringLiteral("Yedek dosyası eksik ya da kesik: dosyanın devamı yok. Tam bir yedek seçiniz.\n")
                + r.output.mid(qMax<qsizetype>(0, r.output.size() - 3)).join(QLatin1Char('\n'));
            return r;
        }
        if (!r.completed && r.error.isEmpty()) {
            // The service ended without saying it finished: its last lines say why.
            r.error = r.output.mid(qMax<qsizetype>(0, r.output.size() - 3)).join(QLatin1Char('\n'));
            if (r.error.isEmpty())
                r.error = QStringLiteral("Firebird servisi işi tamamlandığını bildirmedi.");
        }
        return r;
    }

} // namespace

void addServiceText(QByteArray& spb, char tag, const QByteArray& value)
{
    spb += tag;
    spb += static_cast<char>(value.size() & 0xff);
    spb += static_cast<char>((value.size() >> 8) & 0xff);
    spb += value;
}

void addServiceNumber(QByteArray& spb, char tag, quint64 value, int bytes)
{
    spb += tag;
    for (int i = 0; i < bytes; ++i)
        spb += static_cast<char>((value >> (8 * i)) & 0xff);
}

ServiceAnswer queryService(const DatabaseAddress& database, const QByteArray& action, char item)
{
    ServiceAnswer answer;
    prepareFirebirdEnvironment();
    ISC_STATUS_ARRAY status {};
    isc_svc_handle handle = 0;
    const auto fail = [&answer, &status] {
        answer.ok = false;
        answer.failure = statusLines(status);
    };
    if (!attachService(hostOf(database.name), database.user, database.password, handle, status)) {
        fail();
        return answer;
    }
    if (isc_service_start(status, &handle, nullptr, static_cast<unsigned short>(action.size()), action.constData())) {
        fail();
    } else {
        const char request[] = { item };
        QByteArray buffer(32 * 1024, '\0');
        for (int round = 0; round < 10000; ++round) {
            if (isc_service_query(status, &handle, nullptr, 0, nullptr, sizeof request, request,
                    static_cast<unsigned short>(buffer.size()), buffer.data())) {
                fail();
                break;
            }
            const char* p = buffer.constData();
            if (*p != item)
                break;
            const auto length = static_cast<int>(isc_vax_integer(p + 1, 2));
            if (length == 0)
                break;
            answer.data.append(p + 3, length);
        }
    }
    ISC_STATUS_ARRAY detach {};
    isc_service_detach(detach, &handle);
    return answer;
}

bool looksLikeBackup(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(16);
    return head.size() == 16 && head.at(0) == 0;
}

void shutdownEngine() { fb_shutdown(10000, fb_shutrsn_app_stopped); }

QString hostOf(const QString& name) { return isRemoteName(name) ? name.left(name.indexOf(QLatin1Char(':'))) : QString(); }

QString pathOf(const QString& name) { return isRemoteName(name) ? name.mid(name.indexOf(QLatin1Char(':')) + 1) : name; }

ServiceOutcome backupDatabase(const QString& database, const QString& backupFile, const QString& user,
    const QString& password, const ServiceLine& onLine)
{
    QByteArray action;
    action += static_cast<char>(isc_action_svc_backup);
    addServiceText(action, isc_spb_dbname, QFile::encodeName(pathOf(database)));
    addServiceText(action, isc_spb_bkp_file, QFile::encodeName(backupFile));
    action += static_cast<char>(isc_spb_verbose);
    return runService(hostOf(database), action, user, password, QStringLiteral("closing file, committing, and finishing"),
        onLine);
}

ServiceOutcome restoreDatabase(const QString& backupFile, const QString& newDatabase, const QString& user,
    const QString& password, const ServiceLine& onLine)
{
    QByteArray action;
    action += static_cast<char>(isc_action_svc_restore);
    addServiceText(action, isc_spb_bkp_file, QFile::encodeName(backupFile));
    addServiceText(action, isc_spb_dbname, QFile::encodeName(pathOf(newDatabase)));
    addServiceNumber(action, isc_spb_options, isc_spb_res_create, 4);
    action += static_cast<char>(isc_spb_verbose);
    return runService(hostOf(newDatabase), action, user, password, QStringLiteral("finishing, closing, and going home"),
        onLine);
}

} // namespace db
