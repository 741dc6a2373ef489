#pragma once
// The file dialogs of the screens go through here, so that a test can give the path a clerk would choose.
#include <QString>

class QWidget;

namespace ui {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // A new or existing file to write; `path` is the suggested file (its folder is where the dialog
    // opens). Empty when cancelled.
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& path, const QString& filter) = 0;
    // An existing file to read. Empty when cancelled.
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) = 0;
    // An existing folder. Empty when cancelled.
    virtual QString folder(QWidget* parent, const QString& caption, const QString& start) = 0;
};

// The interface in use; Qt's dialogs unless replaced.
FileDialogs& fileDialogs();
// Replaces it (nullptr restores Qt's dialogs); the caller keeps ownership.
void setFileDialogs(FileDialogs* replacement);

} // namespace ui
