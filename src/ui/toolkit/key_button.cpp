#include "ui/toolkit/key_button.h"

#include <QRegularExpression>
#include <QShortcut>

namespace ui {

QKeySequence captionKey(const QString& caption)
{
    static const QRegularExpression key(QStringLiteral("^\\s*(F\\d{1,2}|ESC)\\s*-"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = key.match(caption);
    if (!m.hasMatch())
        return {};
    const QString name = m.captured(1).toUpper();
    return name == QLatin1String("ESC") ? QKeySequence(Qt::Key_Escape) : QKeySequence(name);
}

QPushButton* keyButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    const QKeySequence key = captionKey(caption);
    if (!key.isEmpty()) {
        // A shortcut of its own rather than the button's: a button's shortcut runs the command only at the
        // end of a click animation, and the key must act at once, as a click does.
        auto* shortcut = new QShortcut(key, b);
        QObject::connect(shortcut, &QShortcut::activated, b, [b] {
            if (b->isEnabled() && b->isVisible())
                b->click();
        });
    }
    return b;
}

} // namespace ui
