#pragma once
// What the widget tests share: a message interface that records the texts and gives scripted answers,
// acting on the next modal dialog, and the user's settings file.
#include "core/money.h"
#include "ui/toolkit/messages.h"

#include <QApplication>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

namespace ui_testing {

// "1.234,56" for an amount of whole kuruş, written out here digit by digit so that a check of a shown
// figure does not run it through the program's own formatter.
inline QString turkishAmount(core::Money m)
{
    qint64 kurus = m.units() / 100;
    const bool negative = kurus < 0;
    if (negative)
        kurus = -kurus;
    QString whole = QString::number(kurus / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char('.'));
    return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',') + QString::number(kurus % 100).rightJustified(2, QLatin1Char('0'));
}

class RecordedMessages final : public ui::Messages {
public:
    RecordedMessages() { ui::setMessages(this); }
    ~RecordedMessages() override { ui::setMessages(nullptr); }

    void info(QWidget*, const QString& text) override { texts << text; }
    void warning(QWidget*, const QString& text) override { texts << text; }
    void error(QWidget*, const QString& text) override { texts << text; }
    bool ask(QWidget*, const QString& text) override
    {
        texts << text;
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }

    // The next typed answer; none left is a cancelled box.
    bool input(QWidget*, const QString& caption, const QString& prompt, const QString&, QString& answer) override
    {
        texts << caption + QLatin1Char('|') + prompt;
        if (typed.empty())
            return false;
        answer = typed.front();
        typed.pop_front();
        return true;
    }

    QStringList texts;
    std::deque<bool> answers;
    std::deque<QString> typed;
};

// Runs `act` on the next modal dialog of type T once it is shown; gives up after about two seconds.
template <typename T>
void whenShown(std::function<void(T*)> act, int tries = 200)
{
    QTimer::singleShot(10, [act, tries] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (w && w->isVisible())
            act(w);
        else if (tries > 0)
            whenShown<T>(act, tries - 1);
    });
}

inline QSettings userSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KEVRA"), QStringLiteral("ISCI"));
}

// Empties the program's settings and sets the given values.
inline void writeSettings(std::initializer_list<std::pair<const char*, QString>> values)
{
    QSettings s = userSettings();
    s.clear();
    for (const auto& [name, value] : values)
        s.setValue(QString::fromLatin1(name), value);
    s.sync();
}

} // namespace ui_testing
