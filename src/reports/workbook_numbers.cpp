/*
 * Rewrites the number cells of an xlsx workbook so each value is stored in its shortest
 * fixed-notation form. shortenWorkbookNumbers reads the file, unpacks every zip entry with readZip
 * and runs shortenCells on each worksheet part. Only if some cell changed does it repack
 * everything with writeZip and overwrite the same path. It returns an empty string on success or
 * when nothing needed changing, and error text otherwise; any error before the write leaves the
 * file as it was.
 */
#include "reports/workbook_numbers.h"

#include <QFile>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <vector>
#include <zlib.h>

namespace reports {

QByteArray shortestNumberText(double value)
{
    // Without a precision, to_chars gives the fewest digits that read back to the same double, in
    // plain notation: 0.1 stays "0.1" and 1e20 becomes "100000000000000000000". 400 chars covers
    // the longest such text, and %.17g text is used if the call fails.
    char buffer[400];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (r.ec != std::errc())
        return QByteArray::number(value, 'g', 17);
    return QByteArray(buffer, static_cast<qsizetype>(r.ptr - buffer));
}

namespace {

    // The parts of a zip archive as libxlsxwriter writes it (no zip64, no encryption).
    struct Entry {
        QByteArray name;
        QByteArray data; // uncompressed
        quint16 flags = 0;
        quint16 time = 0, date = 0;
    };

    // Fields are read little-endian, as zip stores them; b must hold bytes at at and at + 1.
    quint16 u16(const QByteArray& b, qsizetype at)
    {
        return static_cast<quint16>(static_cast<quint8>(b[at]) | static_cast<quint8>(b[at + 1]) << 8);
    }
    quint32 u32(const QByteArray& b, qsizetype at) { return u16(b, at) | static_cast<quint32>(u16(b, at + 2)) << 16; }
    void put16(QByteArray& b, quint32 v)
    {
        b.append(static_cast<char>(v & 0xff));
        b.append(static_cast<char>((v >> 8) & 0xff));
    }
    void put32(QByteArray& b, quint32 v)
    {
        put16(b, v & 0xffff);
        put16(b, v >> 16);
    }

    // Negative window bits select raw deflate with no zlib header, as zip entries store it. The
    // output is sized to the declared size, and only a stream that ends after exactly that many
    // bytes succeeds.
    bool inflateRaw(const QByteArray& in, quint32 size, QByteArray& out)
    {
        out.resize(size);
        z_stream s {};
        if (inflateInit2(&s, -MAX_WBITS) != Z_OK)
            return false;
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        s.avail_in = static_cast<uInt>(in.size());
        s.next_out = reinterpret_cast<Bytef*>(out.data());
        s.avail_out = size;
        const int r = inflate(&s, Z_FINISH);
        inflateEnd(&s);
        return r == Z_STREAM_END && s.total_out == size;
    }

    bool deflateRaw(const QByteArray& in, QByteArray& out)
    {
        z_stream s {};
        if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return false;
        // deflateBound gives an upper bound on the packed size, so a single Z_FINISH call can
        // finish; the buffer is then cut to the bytes actually written.
        out.resize(static_cast<qsizetype>(deflateBound(&s, static_cast<uLong>(in.size()))));
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        s.avail_in = static_cast<uInt>(in.size());
        s.next_out = reinterpret_cast<Bytef*>(out.data());
        s.avail_out = static_cast<uInt>(out.size());
        const int r = deflate(&s, Z_FINISH);
        out.resize(static_cast<qsizetype>(s.total_out));
        deflateEnd(&s);
        return r == Z_STREAM_END;
    }

    bool readZip(const QByteArray& zip, std::vector<Entry>& entries)
    {
        // The end-of-central-directory record is at least 22 bytes long. Scanning backwards from
        // there also finds it when an archive comment follows it.
        qsizetype end = zip.size() - 22;
        while (end >= 0 && u32(zip, end) != 0x06054b50)
            --end;
        if (end < 0)
            return false;
        // The entry count and the directory start come from the end record's fields at offsets 10
        // and 16.
        const quint16 count = u16(zip, end + 10);
        qsizetype at = u32(zip, end + 16);
        for (quint16 i = 0; i < count; ++i) {
            if (at + 46 > zip.size() || u32(zip, at) != 0x02014b50)
                return false;
            Entry e;
            e.flags = u16(zip, at + 8);
            const quint16 method = u16(zip, at + 10);
            e.time = u16(zip, at + 12);
            e.date = u16(zip, at + 14);
            const quint32 packed = u32(zip, at + 20), size = u32(zip, at + 24);
            const quint16 nameLength = u16(zip, at + 28), extra = u16(zip, at + 30), comment = u16(zip, at + 32);
            const qsizetype local = u32(zip, at + 42);
            // All-ones sizes mark zip64 entries, which are refused, as are local headers out of
            // range or without their signature.
            if (packed == 0xffffffffu || size == 0xffffffffu || local + 30 > zip.size() || u32(zip, local) != 0x04034b50)
                return false;
            e.name = zip.mid(at + 46, nameLength);
            // Data starts after the local header's own name and extra lengths, which can differ
            // from the central record's.
            const qsizetype data = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
            if (data + packed > zip.size())
                return false;
            const QByteArray stored = zip.mid(data, packed);
            // Only stored (0) and deflate (8) entries are read, and the CRC of the unpacked data
            // must match the central record.
            if (method == 0)
                e.data = stored;
            else if (method != 8 || !inflateRaw(stored, size, e.data))
                return false;
            if (crc32(0, reinterpret_cast<const Bytef*>(e.data.constData()), static_cast<uInt>(e.data.size())) != u32(zip, at + 16))
                return false;
            entries.push_back(std::move(e));
            at += 46 + nameLength + extra + comment;
        }
        return true;
    }

    bool writeZip(const std::vector<Entry>& entries, QByteArray& zip)
    {
        QByteArray directory;
        for (const Entry& e : entries) {
            // Each entry is repacked with deflate whatever its original method, keeping its
            // original time and date.
            QByteArray packed;
            if (!deflateRaw(e.data, packed))
                return false;
            const quint32 crc = static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(e.data.constData()), static_cast<uInt>(e.data.size())));
            const quint32 offset = static_cast<quint32>(zip.size());
            const quint16 flags = e.flags & 0x0800; // names in UTF-8; sizes are known here, no data descriptor
            // common writes the fields shared by the local and central headers in order, ending
            // with a zero extra length, so neither header carries extra fields.
            auto common = [&](QByteArray& b) {
                put16(b, 20);
                put16(b, flags);
                put16(b, 8);
                put16(b, e.time);
                put16(b, e.date);
                put32(b, crc);
                put32(b, static_cast<quint32>(packed.size()));
                put32(b, static_cast<quint32>(e.data.size()));
                put16(b, static_cast<quint32>(e.name.size()));
                put16(b, 0);
            };
            put32(zip, 0x04034b50);
            common(zip);
            zip += e.name;
            zip += packed;
            put32(directory, 0x02014b50);
            put16(directory, 20);
            common(directory);
            put16(directory, 0); // comment
            put16(directory, 0); // disk
            put16(directory, 0); // internal attributes
            put32(directory, 0); // external attributes
            put32(directory, offset);
            directory += e.name;
        }
        // The directory follows all the data. The end record holds disk numbers 0, the entry count
        // twice, and the directory's size and start, with no comment.
        const quint32 start = static_cast<quint32>(zip.size());
        zip += directory;
        put32(zip, 0x06054b50);
        put16(zip, 0);
        put16(zip, 0);
        put16(zip, static_cast<quint32>(entries.size()));
        put16(zip, static_cast<quint32>(entries.size()));
        put32(zip, static_cast<quint32>(directory.size()));
        put32(zip, start);
        put16(zip, 0);
        return true;
    }

    // A number cell: no type attribute, a value and no formula.
    bool shortenCells(QByteArray& xml)
    {
        // The pattern takes column letters and row digits with an optional style index; group 1 is
        // the value text that gets replaced.
        static const QRegularExpression cell(QStringLiteral("<c r=\"[A-Z]+[0-9]+\"(?: s=\"[0-9]+\")?><v>([^<]*)</v>"));
        const QString text = QString::fromUtf8(xml);
        QString out;
        out.reserve(text.size());
        qsizetype copied = 0;
        bool changed = false;
        for (QRegularExpressionMatchIterator it = cell.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            bool ok = false;
            const double value = m.captured(1).toDouble(&ok);
            // Values that do not parse or are not finite stay as written.
            if (!ok || !std::isfinite(value))
                continue;
            const QString shortest = QString::fromLatin1(shortestNumberText(value));
            // Values already in shortest form are skipped; for example "0.10000000000000001"
            // becomes "0.1". A sheet with nothing to change returns false and keeps its bytes.
            if (shortest == m.captured(1))
                continue;
            // Copies the unchanged text from the end of the last replacement up to this value, so
            // everything but the values is kept as written.
            out += QStringView(text).mid(copied, m.capturedStart(1) - copied);
            out += shortest;
            copied = m.capturedEnd(1);
            changed = true;
        }
        if (!changed)
            return false;
        out += QStringView(text).mid(copied);
        xml = out.toUtf8();
        return true;
    }

} // namespace

QString shortenWorkbookNumbers(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    const QByteArray zip = in.readAll();
    in.close();
    std::vector<Entry> entries;
    if (!readZip(zip, entries))
        return QStringLiteral("çalışma kitabının zip yapısı okunamadı");
    bool changed = false;
    static const QRegularExpression sheet(QStringLiteral("^xl/worksheets/sheet[0-9]+\\.xml$"));
    // Only parts named xl/worksheets/sheetN.xml are scanned; shared strings, styles and the other
    // parts pass through apart from recompression.
    for (Entry& e : entries)
        if (sheet.match(QString::fromUtf8(e.name)).hasMatch() && shortenCells(e.data))
            changed = true;
    // Nothing changed, so the file is not rewritten.
    if (!changed)
        return {};
    QByteArray rewritten;
    if (!writeZip(entries, rewritten))
        return QStringLiteral("çalışma kitabı sıkıştırılamadı");
    // `path` is the output writer's temporary: it checks, syncs and places the finished file.
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(rewritten) != rewritten.size() || !out.flush())
        return out.errorString();
    return {};
}

} // namespace reports
