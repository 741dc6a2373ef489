// The working-year and period dialogs, and the toolkit pieces every later screen uses.
#include "core/money.h"
#include "ui/shell/small_dialogs.h"
#include "ui/toolkit/choice_boxes.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/key_button.h"
#include "widget_testing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

using namespace core::money_literals;

TEST(WorkingYearDialog, StaysOpenOutsideTheRangeWithoutAMessage)
{
    ui_testing::RecordedMessages messages;
    // A fixed "today" makes the range deterministic: with 2026, the years from 1999 to 2027 are
    // accepted and 1998 and 2028 are not.
    const QDate today(2026, 3, 5);
    struct Case {
        const char* typed;
        bool closes;
    } cases[] = { { "1998", false }, { "2028", false }, { "12", false }, { "1999", true }, { "2027", true }, { "2026", true } };
    // The same dialog object is reused; prepare resets it to 2026 and the fixed date before each
    // round.
    ui::TFRMCALYIL d;
    for (const Case& c : cases) {
        d.prepare(QStringLiteral("2026"), today);
        bool stayedOpen = false;
        ui_testing::whenShown<ui::TFRMCALYIL>([&](ui::TFRMCALYIL* dialog) {
            dialog->yearEdit()->setText(QString::fromLatin1(c.typed));
            // A year outside the range leaves the dialog visible and shows no message.
            dialog->tamamButton()->click();
            stayedOpen = dialog->isVisible();
            if (stayedOpen) {
                dialog->yearEdit()->setText(QStringLiteral("2026"));
                // A valid year entered with Enter closes the dialog, so exec can return even after
                // a refusal.
                emit dialog->yearEdit()->returnPressed(); // Enter acts as "Tamam"
            }
        });
        EXPECT_EQ(d.exec(), QDialog::Accepted);
        EXPECT_EQ(!stayedOpen, c.closes) << c.typed;
        // A refused year ends with the 2026 typed afterwards; an accepted one is returned as
        // typed.
        EXPECT_EQ(d.year(), c.closes ? QString::fromLatin1(c.typed) : QStringLiteral("2026")) << c.typed;
    }
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST(PeriodDialog, KayitHandsTheTextBackVazgecKeepsIt)
{
    ui::TFRMMDON d;
    ui_testing::whenShown<ui::TFRMMDON>([](ui::TFRMMDON* dialog) {
        dialog->textEdit()->setText(QStringLiteral("MART 2026 DÖNEMİ"));
        // By child order, the first button is "Kayıt" and the second is "Vazgeç".
        dialog->findChildren<QPushButton*>().at(0)->click();
    });
    // edit shows the dialog on the given text and returns the edited text when "Kayıt" closes it.
    EXPECT_EQ(d.edit(QStringLiteral("MART")), QStringLiteral("MART 2026 DÖNEMİ"));
    ui_testing::whenShown<ui::TFRMMDON>([](ui::TFRMMDON* dialog) {
        dialog->textEdit()->setText(QStringLiteral("BAŞKA"));
        dialog->findChildren<QPushButton*>().at(1)->click();
    });
    // "Vazgeç" returns the text edit was given, not the one typed.
    EXPECT_EQ(d.edit(QStringLiteral("MART")), QStringLiteral("MART"));
}

TEST(MailPassword, EmptyIsNotConfirmedAndAtMostFifteenAreKept)
{
    ui::TFRMMSIFRE d;
    d.prepare(QStringLiteral("bordro@belediye.gov.tr"));
    ui_testing::whenShown<ui::TFRMMSIFRE>([](ui::TFRMMSIFRE* dialog) {
        // Enter with an empty password leaves the dialog open.
        emit dialog->passwordEdit()->returnPressed();
        EXPECT_TRUE(dialog->isVisible());
        // Eighteen characters are typed, and password() returns only the first fifteen.
        dialog->passwordEdit()->setText(QStringLiteral("0123456789abcdefgh"));
        emit dialog->passwordEdit()->returnPressed();
    });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(d.password(), QStringLiteral("0123456789abcde"));
}

TEST(Toolkit, FlagsCodesMoneyDatesAndKeys)
{
    // flagText maps "E" and "H" to the words, and an empty flag to an empty text.
    EXPECT_EQ(ui::flagText(QStringLiteral("E")), QStringLiteral("Evet"));
    EXPECT_EQ(ui::flagText(QStringLiteral("H")), QStringLiteral("Hayır"));
    EXPECT_TRUE(ui::flagText(QString()).isEmpty());
    // FlagBox shows the word and hands back the letter.
    ui::FlagBox flag;
    flag.setFlag(QStringLiteral("H"));
    EXPECT_EQ(flag.currentText(), QStringLiteral("Hayır"));
    EXPECT_EQ(flag.flag(), QStringLiteral("H"));

    // Items are "code-text"; setCode picks the item with that code, and "Asıl", which has no dash,
    // answers to the code "A".
    ui::CodedBox coded({ QStringLiteral("1-Normal"), QStringLiteral("12-Sözleşmeli"), QStringLiteral("Asıl") });
    coded.setCode(QStringLiteral("12"));
    EXPECT_EQ(coded.currentText(), QStringLiteral("12-Sözleşmeli"));
    coded.setCode(QStringLiteral("A"));
    EXPECT_EQ(coded.code(), QStringLiteral("A"));
    // A code with no matching item leaves code() empty.
    coded.setCode(QStringLiteral("9"));
    EXPECT_TRUE(coded.code().isEmpty());

    struct MoneyCase {
        core::Money amount;
        const char* text;
    } money[] = { { 1234.56_tl, "1.234,56" }, { 0.005_tl, "0,01" }, { -1234567.5_tl, "-1.234.567,50" }, { 0_tl, "0,00" } };
    for (const MoneyCase& c : money)
        EXPECT_EQ(ui::moneyText(c.amount).toStdString(), c.text);
    ui::MoneyDelegate delegate;
    // The delegate formats a plain double the same way, even though the default locale is passed
    // in.
    EXPECT_EQ(delegate.displayText(QVariant(1234.5), QLocale()), QStringLiteral("1.234,50"));

    ui::DateEdit date;
    // A fresh DateEdit is blank and its date is invalid.
    EXPECT_TRUE(date.isBlank());
    EXPECT_FALSE(date.date().isValid());
    date.setDate(QDate(2026, 2, 28));
    EXPECT_EQ(date.date(), QDate(2026, 2, 28));
    // Text for a day that does not exist gives an invalid date.
    date.setText(QStringLiteral("31.02.2026"));
    EXPECT_FALSE(date.date().isValid());

    // captionKey reads the key name before the dash, spaces after it are allowed, and "ESC" means
    // Escape; a caption without a key prefix gives no key.
    EXPECT_EQ(ui::captionKey(QStringLiteral("F5-Kayıt")), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(ui::captionKey(QStringLiteral("F7- Yazdır")), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(ui::captionKey(QStringLiteral("ESC-Çıkış")), QKeySequence(Qt::Key_Escape));
    EXPECT_TRUE(ui::captionKey(QStringLiteral("Test Et")).isEmpty());
}

TEST(Toolkit, QuestionsAnswerNoUnlessToldOtherwise)
{
    ui_testing::RecordedMessages messages;
    // Without a queued answer, ask returns false; the queued true is used by the next question,
    // and both questions are recorded.
    EXPECT_FALSE(ui::messages().ask(nullptr, QStringLiteral("SİLİNSİN Mİ?")));
    messages.answers = { true };
    EXPECT_TRUE(ui::messages().ask(nullptr, QStringLiteral("SİLİNSİN Mİ?")));
    EXPECT_EQ(messages.texts.size(), 2);
}

} // namespace
