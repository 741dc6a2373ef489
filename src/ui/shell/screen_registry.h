#pragma once
// The screens the main menu opens, by key: the form class name ("TFRMMBOR"), which the menu table
// names. Each line says how the screen is made and which right code its entry checks; adding a screen
// is one line in screen_registry.cpp.
//
// A screen is made with the first of these constructors it has:
//     T(services::Workspace, QWidget* parent)
//     T(services::Session&, QWidget* parent)
//     T(QWidget* parent)
// and, each time its entry opens it, gets the calls it has of:
//     presetUnit(int)  the active unit, when the menu entry presets it
//     activate()       FormActivate, before it is shown
// then a dialog runs modally (exec) and any other widget is shown and brought forward.
#include "services/shell/workspace.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <type_traits>
#include <vector>

namespace ui {

struct ScreenContext {
    services::Workspace workspace;
    QWidget* parent = nullptr;
};

// What the menu entry asks of the opening.
struct MenuOpening {
    bool presetUnit = false;
    int unit = 0;
};

struct ScreenEntry {
    QString key;
    QString rightCode; // the entry right checked before opening; empty: none
    std::function<QWidget*(const ScreenContext&)> create;
    // The calls before showing (presetUnit, activate), then showing: a dialog runs modally.
    std::function<void(QWidget*, const MenuOpening&)> prepare;
    std::function<void(QWidget*, const MenuOpening&)> open;
    bool takesUnit = false; // has presetUnit(int)
};

// The form class name without its namespace: the key of T.
template <typename T>
QString screenKey()
{
    const QString name = QString::fromLatin1(T::staticMetaObject.className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

template <typename T>
ScreenEntry screen(const char* rightCode = "")
{
    ScreenEntry e;
    e.key = screenKey<T>();
    e.rightCode = QString::fromLatin1(rightCode);
    e.takesUnit = requires(T& s) { s.presetUnit(0); };
    e.create = [](const ScreenContext& c) -> QWidget* {
        if constexpr (std::is_constructible_v<T, services::Workspace, QWidget*>)
            return new T(c.workspace, c.parent);
        else if constexpr (std::is_constructible_v<T, services::Session&, QWidget*>)
            return new T(c.workspace.session(), c.parent);
        else
            return new T(c.parent);
    };
    e.prepare = [](QWidget* widget, const MenuOpening& o) {
        T* s = static_cast<T*>(widget);
        if constexpr (requires { s->presetUnit(0); })
            if (o.presetUnit)
                s->presetUnit(o.unit);
        if constexpr (requires { s->activate(); })
            s->activate();
    };
    e.open = [prepare = e.prepare](QWidget* widget, const MenuOpening& o) {
        T* s = static_cast<T*>(widget);
        prepare(widget, o);
        if constexpr (std::is_base_of_v<QDialog, T>) {
            s->exec();
        } else {
            s->show();
            s->raise();
            s->activateWindow();
        }
    };
    return e;
}

// Every screen that exists, in no particular order.
const std::vector<ScreenEntry>& screenRegistry();

} // namespace ui
