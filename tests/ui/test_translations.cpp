// Qt's own buttons and dialogs speak Turkish once the program installs the translations.
#include "ui/toolkit/translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

TEST(Translations, StandardButtonsOfMessagesAndDialogsAreTurkish)
{
    // Returns the installed translator, or null when Qt's Turkish catalogue cannot be loaded. The
    // failure text names the package that supplies the catalogue.
    QTranslator* translator = ui::installTurkishTranslations(*qApp);
    ASSERT_NE(translator, nullptr) << "Qt's Turkish translations are not installed (qt6-translations-l10n)";
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    const struct {
        QDialogButtonBox::StandardButton button;
        const char* english;
    } cases[] = { { QDialogButtonBox::Ok, "OK" }, { QDialogButtonBox::Cancel, "Cancel" }, { QDialogButtonBox::Yes, "Yes" },
        { QDialogButtonBox::No, "No" } };
    for (const auto& c : cases) {
        // The mnemonic ampersand is removed so that the text compares as a plain word. Each
        // standard button must have a non-empty text that differs from its English one.
        const QString text = box.button(c.button)->text().remove(u'&');
        EXPECT_FALSE(text.isEmpty());
        EXPECT_NE(text, QLatin1String(c.english)) << c.english;
    }
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("İptal"));
    // Other tests read Qt's texts as they are.
    QCoreApplication::removeTranslator(translator);
    // The translator is removed from the application before it is deleted, so the application
    // never holds a pointer to a freed translator.
    delete translator;
}

} // namespace
