/*
 * Routes the screens' file dialogs through one FileDialogs object. By default this is a
 * function-local static that forwards each call to Qt's static QFileDialog functions. Once
 * setFileDialogs installs a replacement, fileDialogs() returns that object instead.
 */
#include "ui/toolkit/file_dialogs.h"

#include <QFileDialog>

namespace ui {

namespace {

    class QtFileDialogs final : public FileDialogs {
    public:
        QString saveFile(QWidget* parent, const QString& caption, const QString& path, const QString& filter) override
        {
            // The file is written by the caller, which asks itself before replacing one.
            return QFileDialog::getSaveFileName(parent, caption, path, filter, nullptr, QFileDialog::DontConfirmOverwrite);
        }
        QString openFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) override
        {
            return QFileDialog::getOpenFileName(parent, caption, folder, filter);
        }
        QString folder(QWidget* parent, const QString& caption, const QString& start) override
        {
            return QFileDialog::getExistingDirectory(parent, caption, start);
        }
    };

    QtFileDialogs& qtDialogs()
    {
        static QtFileDialogs d;
        return d;
    }

    // Null selects Qt's dialogs. The pointer is not owned here, so a replacement must outlive
    // every call made while it is set.
    FileDialogs* current = nullptr;

} // namespace

FileDialogs& fileDialogs() { return current ? *current : qtDialogs(); }

void setFileDialogs(FileDialogs* replacement) { current = replacement; }

} // namespace ui
