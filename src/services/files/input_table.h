#pragma once
// The one reader of the files the user gives as input (registry, definitions, attendance, the special
// payroll entries, the rate file) and of the program's own tables: the file read within the input
// limit, its text decoded, and its lines split into cells, each row with the line it starts on, so that
// every message can name it ("satır N: ...").
#include "db/input_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace services {

using db::DuplicateKeys;
using db::InputFile;
using db::kInputFileLimit;
using db::readInputFile;

// How a file lays out its rows.
struct TableFormat {
    // TabOrSemicolon: a tab when the first line read has one, else ";".
    enum class Separator { Tab, Semicolon, TabOrSemicolon };
    Separator separator = Separator::Tab;
    // Which lines are passed over: only empty ones, or also those of nothing but blanks.
    enum class Skip { Empty, Blank };
    Skip skip = Skip::Blank;
    bool comments = false; // lines starting with "#" are passed over
    bool header = false; // the first line read names the columns
    // A cell in double quotes may hold the separator, line breaks and doubled quotes (""); a quote
    // anywhere else in a cell is an ordinary character.
    bool quotes = false;
};

struct TableRow {
    int line = 0; // 1-based line of the file the row starts on
    QStringList cells;
};

struct InputTable {
    QChar separator; // the one the rows were split at
    int headerLine = 0; // 0: no header line was read
    QStringList header;
    std::vector<TableRow> rows;
    // A quoted cell the file does not close properly: nothing of the file is read then.
    int errorLine = 0;
    QString error; // without the line: "tırnak kapanmıyor"
    bool ok() const { return error.isEmpty(); }
};

// A file's text: UTF-8 (a byte order mark dropped), else Windows-1254 as the Turkish Windows
// programs write it.
QString decodeInputText(const QByteArray& bytes);

// Line breaks LF or CR LF.
InputTable readTable(const QString& text, const TableFormat& format);
inline InputTable readTable(const QByteArray& bytes, const TableFormat& format)
{
    return readTable(decodeInputText(bytes), format);
}

} // namespace services
