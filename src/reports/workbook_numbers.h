#pragma once
// libxlsxwriter writes every number with 16 significant digits ("%.16G"), so that an amount such as 84,93,
// whose nearest double lies a little off, reaches the sheet as 84.93000000000001. The workbook's number
// cells are rewritten here with the shortest text that reads back as the same double: the value is
// unchanged, its text is the amount itself.
#include <QString>

namespace reports {

// The shortest fixed-point text of `value` that reads back as the same double ("84.93", "-1.5", "30").
QByteArray shortestNumberText(double value);

// Rewrites the number cells of every worksheet of the .xlsx at `path` in place: a file still being written
// (the output writer's temporary, which is discarded on a failure). "" on success (also when nothing needed
// rewriting); else what went wrong.
QString shortenWorkbookNumbers(const QString& path);

} // namespace reports
