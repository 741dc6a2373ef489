#pragma once
// File dialogs for the widget tests: each call is recorded, and the path the clerk would choose is given
// back (empty: cancelled).
#include "ui/toolkit/file_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <deque>

namespace ui_testing {

class RecordedFileDialogs final : public ui::FileDialogs {
public:
    struct Call {
        QString kind, caption, path, filter;
        bool folderExisted = false; // the folder of `path` was there when the dialog opened
    };

    RecordedFileDialogs() { ui::setFileDialogs(this); }
    ~RecordedFileDialogs() override { ui::setFileDialogs(nullptr); }

    QString saveFile(QWidget*, const QString& caption, const QString& path, const QString& filter) override
    {
        return record(QStringLiteral("save"), caption, path, filter, QFileInfo(path).absoluteDir().exists());
    }
    QString openFile(QWidget*, const QString& caption, const QString& folder, const QString& filter) override
    {
        return record(QStringLiteral("open"), caption, folder, filter, QDir(folder).exists());
    }
    QString folder(QWidget*, const QString& caption, const QString& start) override
    {
        return record(QStringLiteral("folder"), caption, start, {}, QDir(start).exists());
    }

    std::vector<Call> calls;
    std::deque<QString> answers;

private:
    QString record(const QString& kind, const QString& caption, const QString& path, const QString& filter, bool existed)
    {
        calls.push_back({ kind, caption, path, filter, existed });
        if (answers.empty())
            return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace ui_testing
