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
};

// The interface in use; message boxes unless replaced.
Messages& messages();
// Replaces it (nullptr restores the message boxes); the caller keeps ownership.
void setMessages(Messages* replacement);

} // namespace ui
