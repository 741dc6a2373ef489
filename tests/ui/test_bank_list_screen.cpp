// TFRMBNLIST: the options each mode shows, the file written and remembered for sending only when whole,
// and a worker taken off the list.
#include "file_dialog_testing.h"
#include "support/bank_month.h"
#include "support/test_database.h"
#include "ui/definitions/institution_screen.h"
#include "ui/files/bank_list_screen.h"
#include "widget_testing.h"

#include <QTabWidget>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class BankListScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty());
        ASSERT_NO_FATAL_FAILURE(testing_support::addBankMonth(m_db.database()));
        m_session.calyil = QStringLiteral("2026");
        m_session.ay = 3;
        m_session.banyol = m_folder.path();
        m_session.kurum = QStringLiteral("DENEME BELEDİYESİ");
    }
    testing_support::TestDatabase m_db { 0, 2026, 3 };
    QTemporaryDir m_folder;
    services::Session m_session;
    ui_testing::RecordedMessages m_messages;
    ui_testing::RecordedFileDialogs m_files;
};

TEST_F(BankListScreen, EachModeShowsOnlyTheOptionsThatDoNotPayTwice)
{
    ui::TFRMBNLIST screen(services::Workspace(m_db.database(), m_session));
    const struct {
        int mode;
        bool difference, overtime, bonus;
        const char* description;
    } cases[] = { { 0, false, false, true, "MAAŞ ÖDEMELERİ" }, { 1, true, true, false, "MART 2026 İŞÇİ MAAŞLARI" },
        { 2, false, true, false, "MART 2026 İŞÇİ MAAŞ FARKI" } };
    // An education-aid row (kind "5"), listed in mode 0 when its box is ticked, as the bonus is.
    testing_support::bankExec(m_db.database(),
        QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, NET, SSKMATRAH) VALUES (72, 2, '5', '2026', 3, '10', 120, 180)"));
    for (const auto& c : cases) {
        screen.overtimeBox()->setChecked(true);
        screen.setMode(c.mode);
        screen.activate();
        EXPECT_EQ(screen.differenceBox()->isVisibleTo(&screen), c.difference) << c.mode;
        EXPECT_EQ(screen.overtimeBox()->isVisibleTo(&screen), c.overtime) << c.mode;
        EXPECT_EQ(screen.overtimeBox()->isChecked(), c.overtime) << c.mode;
        EXPECT_EQ(screen.bonusBox()->isVisibleTo(&screen), c.bonus) << c.mode;
        EXPECT_EQ(screen.educationBox()->isVisibleTo(&screen), c.bonus) << c.mode;
        if (c.bonus) {
            auto educationRows = [&] {
                return std::count_if(screen.list().rows.begin(), screen.list().rows.end(),
                    [](const services::BankRow& r) { return r.tur == QLatin1String("5"); });
            };
            const int before = screen.grid()->model()->rowCount();
            EXPECT_EQ(educationRows(), 0);
            screen.educationBox()->click();
            EXPECT_EQ(educationRows(), 1);
            EXPECT_EQ(screen.grid()->model()->rowCount(), before + 1);
            screen.educationBox()->click();
        }
        EXPECT_FALSE(screen.ibanBox()->isVisibleTo(&screen)) << c.mode;
        EXPECT_EQ(screen.descriptionEdit()->text(), QString::fromUtf8(c.description)) << c.mode;
    }
}

TEST_F(BankListScreen, TheFileIsRememberedForSendingOnlyWhenItWasWritten)
{
    ui::TFRMBNLIST screen(services::Workspace(m_db.database(), m_session));
    screen.setMode(1);
    screen.activate();
    screen.differenceBox()->click();
    screen.overtimeBox()->click();
    EXPECT_TRUE(screen.totalLabel()->text().contains(QStringLiteral("4.200,51")));
    const QString path = m_folder.path() + QStringLiteral("/MART/ISC_123456002.TXT");
    EXPECT_EQ(screen.pathLabel()->text(), path);
    screen.dosyaOlustur();
    EXPECT_EQ(m_messages.texts.value(0), QStringLiteral("Dosya oluşturma işlemi tamamlandı..."));
    EXPECT_EQ(screen.fileToSend(), path);
    EXPECT_TRUE(QFile::exists(path));

    // The month's file is there: it is replaced only when the clerk says so.
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadWrite | QIODevice::Append));
    written.write("eski");
    written.close();
    screen.dosyaOlustur();
    EXPECT_EQ(m_messages.texts.value(1), QStringLiteral("DİKKAT! %1 DOSYASI ZATEN VAR, ÜZERİNE YAZILACAKTIR.").arg(path));
    EXPECT_EQ(m_messages.texts.size(), 2);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().endsWith("eski"));
    written.close();
    EXPECT_EQ(screen.fileToSend(), QString());
}

// A setting the file cannot do without is named with its menu, page and field, and the clerk is offered
// that page; once it is set there the same button writes the file.
TEST_F(BankListScreen, AMissingSettingLeadsToItsFieldAndTheFileFollowsOnceSet)
{
    const QString missingFolder = m_folder.path() + QStringLiteral("/yok");
    const struct {
        const char* name;
        QString banyol;
        const char* sbkod;
        const char* column;
        QString start; // the message's beginning
        QString names; // a part of it that says where the setting is
    } cases[] = {
        { "no folder", QString(), "0412", "BANYOL", QStringLiteral("DİKKAT! Banka dosyalarının yazılacağı klasör tanımlı değil..."),
            QStringLiteral("TANIMLAR > Genel Tanımlar > Banka Tanımları sayfasında \"Banka Dosya Yolu\"") },
        { "folder gone", missingFolder, "0412", "BANYOL", QStringLiteral("DİKKAT! Belirtilen Klasör Bulunamadı.\n") + missingFolder,
            QStringLiteral("\"Banka Dosya Yolu\"") },
        { "short branch", m_folder.path(), "41", "SBKOD", QStringLiteral("Şube Kodu 4 haneli olmalıdır. Şube kodu "),
            QStringLiteral("TANIMLAR > Genel Tanımlar > Banka Tanımları > \"Banka Şube/Hesap No\" alanının ilk kutusuna") },
        { "letters in branch", m_folder.path(), "04A2", "SBKOD", QStringLiteral("Şube Kodu 4 haneli olmalıdır."),
            QStringLiteral("\"Banka Şube/Hesap No\"") },
    };
    const QString path = m_folder.path() + QStringLiteral("/MART/ISC_123456002.TXT");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        m_messages.texts.clear();
        m_session.banyol = c.banyol;
        testing_support::bankExec(m_db.database(), QStringLiteral("UPDATE PTANIM SET SBKOD=?"), { QString::fromLatin1(c.sbkod) });
        ui::TFRMBNLIST screen(services::Workspace(m_db.database(), m_session));
        screen.setMode(1);
        screen.activate();
        QStringList opened;
        screen.openSettings = [&](const services::BankSettingProblem& p) { opened << p.column; };

        // Declined: nothing is opened and nothing written.
        m_messages.answers = { false };
        screen.dosyaOlustur();
        ASSERT_EQ(m_messages.texts.size(), 1) << m_messages.texts.join(u'|').toStdString();
        EXPECT_TRUE(m_messages.texts[0].startsWith(c.start)) << m_messages.texts[0].toStdString();
        EXPECT_TRUE(m_messages.texts[0].contains(c.names)) << m_messages.texts[0].toStdString();
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_FALSE(QFile::exists(path));

        // Accepted: the page opens at the field; the clerk sets it there and writes the file.
        screen.openSettings = [&](const services::BankSettingProblem& p) {
            opened << p.column;
            m_session.banyol = m_folder.path();
            testing_support::bankExec(m_db.database(), QStringLiteral("UPDATE PTANIM SET SBKOD='0412'"));
        };
        m_messages.answers = { true };
        screen.dosyaOlustur();
        EXPECT_EQ(opened, QStringList { QString::fromLatin1(c.column) });
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(screen.branchEdit()->text(), QStringLiteral("0412"));
        EXPECT_EQ(screen.pathLabel()->text(), path);
        screen.dosyaOlustur();
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(m_messages.texts.last(), QStringLiteral("Dosya oluşturma işlemi tamamlandı..."));
    }
}

// The offer opens "Genel Tanımlar" on the bank page with the field itself focused, not a read-only copy.
TEST_F(BankListScreen, TheOfferedSettingsOpenOnTheFieldThatIsMissing)
{
    const struct {
        const char* sbkod;
        QString banyol;
        const char* field; // the object of the focused editor; empty: the folder's edit
    } cases[] = { { "41", m_folder.path(), "SBKOD" }, { "0412", QString(), "" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sbkod);
        m_session.banyol = c.banyol;
        testing_support::bankExec(m_db.database(), QStringLiteral("UPDATE PTANIM SET SBKOD=?"), { QString::fromLatin1(c.sbkod) });
        ui::TFRMBNLIST screen(services::Workspace(m_db.database(), m_session));
        screen.setMode(1);
        screen.activate();
        QString page;
        QWidget* focused = nullptr;
        QWidget* expected = nullptr;
        bool readOnly = true;
        ui_testing::whenShown<ui::TFRMGENTAN>([&](ui::TFRMGENTAN* settings) {
            page = settings->tabs()->tabText(settings->tabs()->currentIndex());
            focused = settings->focusWidget();
            if (*c.field) {
                // The bank page's branch box follows the workplace number's part: the one on this page.
                const auto onPage = settings->tabs()->currentWidget()->findChildren<QLineEdit*>();
                for (QLineEdit* e : onPage)
                    if (e->text() == QString::fromLatin1(c.sbkod) && e->objectName().isEmpty())
                        expected = e;
            } else {
                expected = settings->bankFolder();
            }
            if (auto* e = qobject_cast<QLineEdit*>(focused))
                readOnly = e->isReadOnly();
            settings->exit();
        });
        m_messages.answers = { true };
        screen.dosyaOlustur();
        EXPECT_EQ(page, QStringLiteral("Banka Tanımları"));
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused, expected);
        EXPECT_FALSE(readOnly);
    }
}

// "…" is a save dialog in the month's folder, made before it opens, and takes a name that is not there yet.
TEST_F(BankListScreen, ChoosingTheFileOffersANewNameInTheMonthsFolder)
{
    ui::TFRMBNLIST screen(services::Workspace(m_db.database(), m_session));
    screen.setMode(1);
    screen.activate();
    const QString chosen = m_folder.path() + QStringLiteral("/MART/yeni_dosya.txt");
    m_files.answers = { chosen };
    screen.dosyaSec();
    ASSERT_EQ(m_files.calls.size(), 1u);
    EXPECT_EQ(m_files.calls[0].kind, QStringLiteral("save"));
    EXPECT_EQ(m_files.calls[0].path, m_folder.path() + QStringLiteral("/MART/ISC_123456002.TXT"));
    EXPECT_TRUE(m_files.calls[0].folderExisted);
    EXPECT_EQ(m_files.calls[0].filter, QStringLiteral("Metin Dosyası (*.txt *.TXT)"));
    EXPECT_EQ(screen.pathLabel()->text(), chosen);
    screen.dosyaOlustur();
    EXPECT_EQ(m_messages.texts.value(0), QStringLiteral("Dosya oluşturma işlemi tamamlandı...")) << m_messages.texts.join(u'|').toStdString();
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(screen.fileToSend(), chosen);

    // Without a bank folder the dialog does not open on the root: the clerk is told where to set it.
    m_session.banyol.clear();
    m_files.calls.clear();
    screen.dosyaSec();
    EXPECT_TRUE(m_files.calls.empty());
    EXPECT_TRUE(m_messages.texts.last().contains(QStringLiteral("\"Banka Dosya Yolu\""))) << m_messages.texts.last().toStdString();
}

// A paid worker without an account number is named before the file is written without him.
TEST_F(BankListScreen, APaidWorkerWithoutAnAccountIsNamedBeforeTheFileIsWritten)
{
    testing_support::bankExec(m_db.database(), QStringLiteral("UPDATE SICIL SET BHN=NULL WHERE PKAYNO=5"));
    ui::TFRMBNLIST screen(services::Workspace(m_db.database(), m_session));
    screen.setMode(1);
    screen.activate();
    const QString path = m_folder.path() + QStringLiteral("/MART/ISC_123456002.TXT");
    screen.dosyaOlustur();
    EXPECT_EQ(m_messages.texts.value(0),
        QStringLiteral("Hesap numarası olmayan 1 işçi listeye alınmadı (toplam 650,50):\n7 ELİF AK 650,50\n\n"
                       "Dosya bu işçiler olmadan oluşturulsun mu?"));
    EXPECT_FALSE(QFile::exists(path));
    m_messages.answers.push_back(true);
    screen.dosyaOlustur();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(screen.fileToSend(), path);
}

// Without the institution's bank folder no file name is shown under the root folder, and "Dosya Oluştur"
// says the folder is missing before asking for a file to merge.
TEST_F(BankListScreen, NoBankFolderShowsNoFileAndRefusesBeforeAskingForTheMergeFile)
{
    m_session.banyol.clear();
    ui::TFRMBNLIST screen(services::Workspace(m_db.database(), m_session));
    screen.setMode(1);
    screen.activate();
    EXPECT_EQ(screen.pathLabel()->text(), QString());
    screen.mergeBox()->setChecked(true);
    screen.dosyaOlustur();
    EXPECT_TRUE(m_files.calls.empty());
    EXPECT_TRUE(m_messages.texts.value(0).startsWith(QStringLiteral("DİKKAT! Banka dosyalarının yazılacağı klasör tanımlı değil...")))
        << m_messages.texts.join(u'|').toStdString();
    EXPECT_TRUE(m_messages.texts.value(0).contains(QStringLiteral("\"Banka Dosya Yolu\""))) << m_messages.texts.join(u'|').toStdString();
    EXPECT_EQ(screen.fileToSend(), QString());
}

TEST_F(BankListScreen, ListedenCikarTakesTheSelectedWorkerOffAfterTheQuestion)
{
    ui::TFRMBNLIST screen(services::Workspace(m_db.database(), m_session));
    screen.setMode(1);
    screen.activate();
    ASSERT_EQ(screen.list().rows.size(), 4u);
    screen.grid()->selectRow(1);
    const int pkayno = screen.list().rows[1].pkayno;
    m_messages.answers = { false };
    screen.listedenCikar();
    EXPECT_EQ(screen.list().rows.size(), 4u);
    m_messages.answers = { true };
    screen.listedenCikar();
    EXPECT_EQ(m_messages.texts.last(), QStringLiteral("DİKKAT! Bu kişi Banka Listesinden çıkarılacaktır. Onaylıyormusunuz."));
    ASSERT_EQ(screen.list().rows.size(), 3u);
    for (const services::BankRow& r : screen.list().rows)
        EXPECT_NE(r.pkayno, pkayno);
}

} // namespace
