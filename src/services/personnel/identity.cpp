#include "services/personnel/identity.h"

#include "services/files/input_table.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>

namespace services {

namespace {

    // Lines of an answer that carry an identity ("HK1:0"): up to the address status; with an address
    // ("HK2:0") up to the outer door number (the inner door number may be the missing last line).
    constexpr int kIdentityLinesNeeded = 21;
    constexpr int kAddressErrorLinesNeeded = 22;
    constexpr int kAddressLinesNeeded = 35;
    constexpr int kFirstAddressLine = 24;

    // Both helpers give an outcome with an empty answer.
    IdentityOutcome refused(const QString& message) { return { Outcome::Refused, message, {} }; }
    IdentityOutcome failed(const QString& message) { return { Outcome::Failed, message, {} }; }

    QString tooShort(int have, int need)
    {
        return QStringLiteral("DİKKAT! NVI yanıt dosyası eksik: %1 satır var, en az %2 gerekir.").arg(have).arg(need);
    }

    // Day/month/year, the year being the first four characters after the second slash.
    QDate birthDateOf(const QString& text)
    {
        // "05/03/2010" gives 5 March 2010, and "05/03/2010 00:00" reads its year from "2010"
        // alone; text without two slashes gives an invalid date.
        const qsizetype first = text.indexOf(u'/');
        const qsizetype second = first < 0 ? -1 : text.indexOf(u'/', first + 1);
        if (second < 0)
            return {};
        bool okDay = false, okMonth = false, okYear = false;
        const int day = text.left(first).trimmed().toInt(&okDay);
        const int month = text.mid(first + 1, second - first - 1).trimmed().toInt(&okMonth);
        const int year = text.mid(second + 1, 4).trimmed().toInt(&okYear);
        if (!okDay || !okMonth || !okYear)
            return {};
        return QDate(year, month, day); // invalid for day or month 0
    }

    // Maps an answer field to its registry column, its maximum length, and the caption named when
    // a value is cut.
    struct Copied {
        const char* field;
        const char* column;
        int length;
        const char* caption;
    };
    const Copied kCopied[] = { { "STTCK", "TCKNO", 11, "T.C.Kimlik No" }, { "STAD", "ADI", 25, "Adı" },
        { "STSOYAD", "SOYADI", 25, "Soyadı" }, { "STBABA", "BABA", 15, "Baba Adı" }, { "STANA", "ANA", 15, "Ana Adı" },
        { "STDYER", "DYER", 20, "Doğum Yeri" } };
    constexpr int kAddressLength = 40;

} // namespace

const std::vector<IdentityLine>& identityLines()
{
    static const std::vector<IdentityLine> lines { { "STTCK", 3 }, { "STAD", 4 }, { "STSOYAD", 5 }, { "STBABA", 6 },
        { "STANA", 7 }, { "STMHAL", 8 }, { "STDTAR", 9 }, { "STCINS", 10 }, { "STDYER", 11 }, { "STAILE", 12 },
        { "STBIREY", 13 }, { "STMAHKOY", 14 }, { "STCILT", 15 }, { "STIL", 16 }, { "STILKD", 17 }, { "STILCE", 18 },
        { "STILCEKD", 19 }, { "LHATA", 22 }, { "STIKIL", 24 }, { "STIKILKOD", 25 }, { "STIKILCE", 26 }, { "STIKILCEKOD", 27 },
        { "STIKBEL", 28 }, { "STIKBELKOD", 29 }, { "STIKKOY", 30 }, { "STIKMAH", 31 }, { "STIKMAHKOD", 32 },
        { "STIKCSOK", 33 }, { "STIKCSKOD", 34 }, { "STDKAPI", 35 }, { "STICKAPI", 36 } };
    return lines;
}

// A blank path falls back to C:\Windows; any other path is returned as given, untrimmed.
QString identityFolder(const QString& nviyol) { return nviyol.trimmed().isEmpty() ? QStringLiteral("C:\\Windows") : nviyol; }

IdentityOutcome readIdentityAnswer(const QByteArray& bytes, const QString& queried)
{
    // Splitting on "\n" and dropping a trailing "\r" makes CRLF and LF files read alike.
    QStringList lines = decodeInputText(bytes).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line break that ends the last line
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    const int count = int(lines.size());
    // Gives empty text for a line past the end of the answer.
    auto line = [&](int n) { return n <= count ? lines.at(n - 1).trimmed() : QString(); };

    const QString status = line(1);
    if (status == QLatin1String("HK1:1")) {
        if (count < 2)
            return refused(tooShort(count, 2));
        return refused(line(2));
    }
    if (status != QLatin1String("HK1:0"))
        return refused(QStringLiteral("DİKKAT! NVI yanıtının durum satırı tanınmadı: \"%1\"").arg(status));
    if (count < kIdentityLinesNeeded)
        return refused(tooShort(count, kIdentityLinesNeeded));
    if (line(3) != queried)
        return refused(kIdentityMismatch);

    IdentityOutcome result;
    IdentityAnswer& a = result.answer;
    // Every field starts empty: nothing of an earlier answer survives into this one.
    for (const IdentityLine& l : identityLines())
        a.fields.insert(QString::fromLatin1(l.field), QString());
    // Only identity lines are copied here; address fields stay empty unless the address status is
    // "HK2:0".
    for (const IdentityLine& l : identityLines())
        if (l.line <= 19)
            a.fields[QString::fromLatin1(l.field)] = line(l.line);
    a.birthDate = birthDateOf(line(9));
    if (!a.birthDate.isValid())
        return refused(QStringLiteral("DİKKAT! NVI yanıtındaki doğum tarihi geçersiz: \"%1\"").arg(line(9)));
    // The date is rewritten in the program's form, so "5/3/2010" is stored as "05.03.2010".
    a.fields[QStringLiteral("STDTAR")] = a.birthDate.toString(QStringLiteral("dd.MM.yyyy"));

    const QString addressStatus = line(21);
    if (addressStatus == QLatin1String("HK2:1")) {
        if (count < kAddressErrorLinesNeeded)
            return refused(tooShort(count, kAddressErrorLinesNeeded));
        a.fields[QStringLiteral("LHATA")] = line(22);
    } else if (addressStatus == QLatin1String("HK2:0")) {
        if (count < kAddressLinesNeeded)
            return refused(tooShort(count, kAddressLinesNeeded));
        a.addressFound = true;
        for (const IdentityLine& l : identityLines())
            if (l.line >= kFirstAddressLine)
                a.fields[QString::fromLatin1(l.field)] = line(l.line);
    } else {
        // The identity stands; the address is left empty and the error line says why.
        a.fields[QStringLiteral("LHATA")] = QStringLiteral("DİKKAT! NVI adres yanıtının durum satırı tanınmadı: \"%1\"").arg(addressStatus);
    }
    return result;
}

IdentityOutcome checkIdentityRequest(const QString& nviusr, const QString& tckno)
{
    // Checked in this order, so a missing user is reported before any number problem; the number
    // must be exactly 11 characters long.
    if (nviusr.trimmed().isEmpty())
        return refused(kNoIdentityUser);
    if (tckno.isEmpty())
        return refused(kIdentityNumberMissing);
    if (tckno.size() != 11)
        return refused(kIdentityNumberWrong);
    return {};
}

QString identityAddress(const IdentityAnswer& a)
{
    // Blank parts are skipped: "MERKEZ", "ATATÜRK CD." and "12" with inner door "3" give "MERKEZ
    // ATATÜRK CD. 12/3".
    QStringList parts;
    for (const char* field : { "STIKBEL", "STIKKOY", "STIKMAH", "STIKCSOK", "STDKAPI" })
        if (const QString v = a.value(field).trimmed(); !v.isEmpty())
            parts << v;
    QString address = parts.join(u' ');
    if (const QString inner = a.value("STICKAPI").trimmed(); !inner.isEmpty())
        address += u'/' + inner;
    return address;
}

IdentityTransfer identityTransfer(const IdentityAnswer& a)
{
    IdentityTransfer t;
    // Cuts the value to its length and adds a Turkish note to cut for each value that was longer.
    auto put = [&](const QString& column, const QString& value, int length, const QString& caption) {
        if (value.size() > length)
            t.cut << QStringLiteral("%1 (%2 karakter, %3'e kısaltıldı)").arg(caption).arg(value.size()).arg(length);
        t.values.insert(column, value.left(length));
    };
    for (const Copied& c : kCopied)
        put(QString::fromLatin1(c.column), a.value(c.field), c.length, QString::fromUtf8(c.caption));
    // The birth date goes in as a QDate, not as text; the address is cut to 40 characters.
    t.values.insert(QStringLiteral("DTAR"), a.birthDate);
    put(QStringLiteral("ADRES"), identityAddress(a), kAddressLength, QStringLiteral("İkametgah Adresi"));
    return t;
}

IdentityQuery::IdentityQuery(QObject* parent)
    : QObject(parent)
{
    // When the time limit runs out, the program is stopped first and then a failure naming the
    // limit in seconds is reported.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        stopProcess();
        finish(failed(QStringLiteral("DİKKAT! NVI sorgusu %1 saniyede bitmedi; sorgu programı durduruldu.").arg(m_timeout)));
    });
}

IdentityQuery::~IdentityQuery() { stopProcess(); }

bool IdentityQuery::start(const QString& folder, const QString& user, const QString& password, const QString& tckno, int timeoutSeconds)
{
    // A second start while a query runs returns false; true means finished will be emitted later.
    if (m_process)
        return false;
    m_folder = folder;
    m_tckno = tckno;
    m_timeout = timeoutSeconds;
    m_outcome = {};
    // An answer left by an earlier query must never be read as this one's.
    const QString answer = QDir(folder).filePath(kIdentityAnswerFile);
    // The failure is reported through a zero-delay timer, so finished comes after start returns,
    // as with every other ending.
    if (QFile::exists(answer) && !QFile::remove(answer)) {
        QTimer::singleShot(0, this, [this, answer] { finish(failed(QStringLiteral("DİKKAT! Eski yanıt dosyası silinemedi: %1").arg(answer))); });
        return true;
    }
    m_process = new QProcess(this);
    m_process->setWorkingDirectory(folder);
    m_process->setProgram(QDir(folder).filePath(kIdentityProgram));
    m_process->setArguments({ user, password, tckno }); // one argument each, blanks and all: no shell
    // No standard input is given and no output is kept; only the answer file counts.
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    // Both handlers are queued and check m_process, so a signal arriving after stopProcess has
    // already run does nothing.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || !m_process)
            return; // a crash is judged by the answer file it left, as any other ending
        stopProcess();
        finish(failed(kIdentityNotStarted));
    }, Qt::QueuedConnection);
    connect(m_process, &QProcess::finished, this, [this] {
        if (!m_process)
            return;
        stopProcess();
        // The answer file is read whatever the exit code; when it cannot be opened the outcome is
        // kIdentityNoFile.
        QFile file(QDir(m_folder).filePath(kIdentityAnswerFile));
        if (!file.open(QIODevice::ReadOnly)) {
            finish(failed(kIdentityNoFile));
            return;
        }
        finish(readIdentityAnswer(file.readAll(), m_tckno));
    }, Qt::QueuedConnection);
    // The limit is at least one second, and the timer starts before the program does.
    m_timer.start(std::max(1, timeoutSeconds) * 1000);
    m_process->start();
    return true;
}

void IdentityQuery::cancel()
{
    if (!m_process)
        return;
    stopProcess();
    finish(failed(QStringLiteral("NVI sorgusu iptal edildi.")));
}

void IdentityQuery::stopProcess()
{
    // m_process is cleared and its signals disconnected before the kill, so no handler sees this
    // process again; the wait for it to end lasts at most 5 seconds, and deleteLater lets this run
    // from inside the process's own signal.
    m_timer.stop();
    if (!m_process)
        return;
    QProcess* p = m_process;
    m_process = nullptr;
    p->disconnect(this);
    if (p->state() != QProcess::NotRunning) {
        p->kill(); // by its own handle
        p->waitForFinished(5000);
    }
    p->deleteLater();
}

// The outcome is stored before the signal, so outcome() called from a slot already returns it.
void IdentityQuery::finish(IdentityOutcome outcome)
{
    m_outcome = std::move(outcome);
    emit finished(m_outcome);
}

IdentityOutcome runIdentityQuery(const QString& folder, const QString& user, const QString& password, const QString& tckno,
    int timeoutSeconds)
{
    // finished is connected before start, and every path from start ends in finished, the timer
    // bounding the wait; done skips the loop if it has already fired.
    IdentityQuery query;
    QEventLoop loop;
    bool done = false;
    QObject::connect(&query, &IdentityQuery::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    query.start(folder, user, password, tckno, timeoutSeconds);
    if (!done)
        loop.exec();
    return query.outcome();
}

} // namespace services

namespace services {

// Hands the call to InstitutionRows, which sets the error.
std::optional<db::InstitutionSettings> institutionSettings(const QSqlDatabase& database, db::Error& error)
{
    return db::InstitutionRows(database).settings(error);
}

} // namespace services
