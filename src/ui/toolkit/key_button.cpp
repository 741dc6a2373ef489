#include "ui/toolkit/key_button.h"

#include <QRegularExpression>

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
    if (!key.isEmpty())
        b->setShortcut(key);
    return b;
}

} // namespace ui
