#pragma once
// Every message and Yes/No question of the screens goes through here, so that a test can read the exact
// text and give the answer.
#include <QString>

class QWidget;

namespace ui {

class Messages {
public:
    virtual ~Messages() = default;
    virtual void info(QWidget* parent, const QString& text) = 0;
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // The generic error dialog: database errors and the like.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // Yes/No with "No" as the default; true for "Yes".
    virtual bool ask(QWidget* parent, const QString& text) = 0;
    // A line of text typed by the user, the box starting with `initial`; false when cancelled, and then
    // `answer` is left as it was.
    virtual bool input(QWidget* parent, const QString& caption, const QString& prompt, const QString& initial,
        QString& answer) = 0;
};

// True when `path` may be written: it does not exist yet, or the clerk agrees to replace it.
bool confirmReplacing(QWidget* parent, const QString& path);

// The interface in use; message boxes unless replaced.
Messages& messages();
// Replaces it (nullptr restores the message boxes); the caller keeps ownership.
void setMessages(Messages* replacement);

} // namespace ui
