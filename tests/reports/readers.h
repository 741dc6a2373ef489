/*
 * Runs external tools and parses their standard output, so the tests check written files without
 * the code that wrote them. pdftotext gives page text and word boxes, and python3 with openpyxl
 * gives workbook cells as JSON. Since runTool returns whatever the output held, a missing tool
 * shows up as empty pages, no words or an empty array.
 */
#pragma once
// Independent readers of the outputs: pdftotext for PDFs, openpyxl for workbooks.
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>
#include <vector>

namespace report_tests {

// Waits at most 60 seconds and ignores the exit status; a program that cannot start yields an
// empty string.
inline QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Text of each page, laid out as printed.
inline QStringList pdfPages(const QString& pdf)
{
    // -layout keeps columns in place; pdftotext ends each page with a form feed, so the split
    // leaves an empty piece after the last page, and the next line drops it.
    QStringList pages
        = runTool(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") })
              .split(QChar(u'\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

inline QString pdfText(const QString& pdf)
{
    return pdfPages(pdf).join(QChar(u'\f'));
}

struct Word {
    QString text;
    double x = 0, y = 0; // top left, points
    double height = 0; // points; follows the font size
    double right = 0; // xMax, points
    int page = 0;
};

// Words with their boxes (pdftotext -bbox).
inline std::vector<Word> pdfWords(const QString& pdf)
{
    const QString html
        = runTool(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    std::vector<Word> words;
    int page = 0;
    // Expects one <word> element per line; page goes up at each <page tag, so the first page is 1.
    for (const QString& line : html.split(u'\n')) {
        if (line.contains(QLatin1String("<page ")))
            ++page;
        const qsizetype at = line.indexOf(QLatin1String("<word "));
        if (at < 0)
            continue;
        // Takes the text between key=" and the next quote and reads it as a number.
        auto attr = [&](const char* name) {
            const QString key = QString::fromLatin1(name) + QStringLiteral("=\"");
            const qsizetype s = line.indexOf(key) + key.size();
            return line.mid(s, line.indexOf(u'"', s) - s).toDouble();
        };
        Word w;
        w.x = attr("xMin");
        w.y = attr("yMin");
        w.height = attr("yMax") - w.y;
        w.right = attr("xMax");
        w.page = page;
        w.text = line.mid(line.indexOf(u'>', at) + 1);
        w.text = w.text.left(w.text.indexOf(QLatin1String("</word>")));
        // Only &amp; is turned back; other entities stay as they are in the text.
        w.text.replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.push_back(w);
    }
    return words;
}

// Every sheet's cells as rows of values (numbers stay numbers).
inline QJsonArray xlsxRows(const QString& path)
{
    // Reads only the workbook's active sheet; each row becomes a JSON array, with empty cells as
    // null.
    const QString script
        = QStringLiteral("import json,sys,openpyxl\n"
                         "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                         "print(json.dumps([[c for c in r] for r in ws.iter_rows(values_only=True)]))\n");
    return QJsonDocument::fromJson(
        runTool(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), script, path }).toUtf8())
        .array();
}

} // namespace report_tests
