#include "ui/toolkit/messages.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>

namespace ui {

namespace {

    QString caption() { return QStringLiteral("KEVRA YAZILIM İŞÇİ BORDROSU"); }

    class BoxMessages final : public Messages {
    public:
        void info(QWidget* parent, const QString& text) override { QMessageBox::information(parent, caption(), text); }
        void warning(QWidget* parent, const QString& text) override { QMessageBox::warning(parent, caption(), text); }
        void error(QWidget* parent, const QString& text) override { QMessageBox::critical(parent, caption(), text); }
        bool ask(QWidget* parent, const QString& text) override
        {
            QMessageBox box(QMessageBox::Question, caption(), text, QMessageBox::Yes | QMessageBox::No, parent);
            box.setDefaultButton(QMessageBox::No);
            box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
            box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
            return box.exec() == QMessageBox::Yes;
        }
    };

    BoxMessages& boxes()
    {
        static BoxMessages b;
        return b;
    }

    Messages* current = nullptr;

} // namespace

Messages& messages() { return current ? *current : boxes(); }

void setMessages(Messages* replacement) { current = replacement; }

} // namespace ui
