/*
 * Routes the screens' message boxes through one Messages object. By default this is a static
 * BoxMessages built on QMessageBox and QInputDialog, with the program's caption and Turkish button
 * texts. setMessages can install a replacement instead. warning and error move a trailing server
 * text, as found by services::serverDetailIn, into the box's details. confirmReplacing asks before
 * a chosen file that already exists is written over.
 */
#include "ui/toolkit/messages.h"

#include "services/error.h"
#include "services/files/output.h"

#include <QApplication>
#include <QFileInfo>
#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>

namespace ui {

namespace {

    QString caption() { return QStringLiteral("KEVRA YAZILIM İŞÇİ BORDROSU"); }

    class BoxMessages final : public Messages {
    public:
        void info(QWidget* parent, const QString& text) override { QMessageBox::information(parent, caption(), text); }
        void warning(QWidget* parent, const QString& text) override { show(QMessageBox::Warning, parent, text); }
        void error(QWidget* parent, const QString& text) override { show(QMessageBox::Critical, parent, text); }
        bool ask(QWidget* parent, const QString& text) override
        {
            QMessageBox box(QMessageBox::Question, caption(), text, QMessageBox::Yes | QMessageBox::No, parent);
            // No is the default button, so a stray Enter does not confirm.
            box.setDefaultButton(QMessageBox::No);
            box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
            box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
            return box.exec() == QMessageBox::Yes;
        }
        bool input(QWidget* parent, const QString& boxCaption, const QString& prompt, const QString& initial,
            QString& answer) override
        {
            QInputDialog box(parent);
            box.setWindowTitle(boxCaption);
            box.setLabelText(prompt);
            box.setTextValue(initial);
            box.setOkButtonText(QStringLiteral("Tamam"));
            box.setCancelButtonText(QStringLiteral("İptal"));
            // Cancelling or closing the box returns false and leaves `answer` as it was.
            if (box.exec() != QDialog::Accepted)
                return false;
            answer = box.textValue();
            return true;
        }

    private:
        // The program's Turkish lines in the box; the server's own text, when the message ends with
        // one, under the box's details button ("Ayrıntılar").
        static void show(QMessageBox::Icon icon, QWidget* parent, const QString& text)
        {
            const QString detail = services::serverDetailIn(text);
            // The detail sits at the end of `text` after one separator character, and both are
            // cut. A 40-character text ending in a 12-character detail keeps its first 27
            // characters.
            QMessageBox box(icon, caption(), detail.isEmpty() ? text : text.left(text.size() - detail.size() - 1),
                QMessageBox::Ok, parent);
            if (!detail.isEmpty())
                box.setDetailedText(QStringLiteral("Ayrıntılar (veritabanı sunucusunun iletisi):\n") + detail);
            box.exec();
        }
    };

    BoxMessages& boxes()
    {
        static BoxMessages b;
        return b;
    }

    // Null selects the message boxes. The replacement is not owned here.
    Messages* current = nullptr;

} // namespace

Messages& messages() { return current ? *current : boxes(); }

bool confirmReplacing(QWidget* parent, const QString& path)
{
    // An empty path, as from a cancelled dialog, or a path with no file passes without asking;
    // otherwise the clerk's answer decides. This check pairs with saveFile opening with
    // DontConfirmOverwrite.
    return path.isEmpty() || !QFileInfo::exists(path) || messages().ask(parent, services::replaceQuestion(path));
}

void setMessages(Messages* replacement) { current = replacement; }

} // namespace ui
