// TFRMBNLIST: the options each mode shows, the file written and remembered for sending only when whole,
// and a worker taken off the list.
#include "support/bank_month.h"
#include "support/test_database.h"
#include "ui/files/bank_list_screen.h"
#include "widget_testing.h"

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
};

TEST_F(BankListScreen, EachModeShowsOnlyTheOptionsThatDoNotPayTwice)
{
    ui::TFRMBNLIST screen(m_session, m_db.database());
    const struct {
        int mode;
        bool difference, overtime, bonus;
        const char* description;
    } cases[] = { { 0, false, false, true, "MAAŞ ÖDEMELERİ" }, { 1, true, true, false, "MART 2026 İŞÇİ MAAŞLARI" },
        { 2, false, true, false, "MART 2026 İŞÇİ MAAŞ FARKI" } };
    for (const auto& c : cases) {
        screen.overtimeBox()->setChecked(true);
        screen.setMode(c.mode);
        screen.activate();
        EXPECT_EQ(screen.differenceBox()->isVisibleTo(&screen), c.difference) << c.mode;
        EXPECT_EQ(screen.overtimeBox()->isVisibleTo(&screen), c.overtime) << c.mode;
        EXPECT_EQ(screen.overtimeBox()->isChecked(), c.overtime) << c.mode;
        EXPECT_EQ(screen.bonusBox()->isVisibleTo(&screen), c.bonus) << c.mode;
        EXPECT_FALSE(screen.ibanBox()->isVisibleTo(&screen)) << c.mode;
        EXPECT_EQ(screen.descriptionEdit()->text(), QString::fromUtf8(c.description)) << c.mode;
    }
}

TEST_F(BankListScreen, TheFileIsRememberedForSendingOnlyWhenItWasWritten)
{
    ui::TFRMBNLIST screen(m_session, m_db.database());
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

    // A branch code the text file cannot take: the file is not written and not offered for sending.
    testing_support::bankExec(m_db.database(), QStringLiteral("UPDATE PTANIM SET SBKOD='41'"));
    screen.activate();
    m_messages.answers.push_back(true);
    screen.dosyaOlustur();
    EXPECT_EQ(m_messages.texts.value(3), QStringLiteral("Şube Kodu 4 haneli olmalıdır."));
    EXPECT_EQ(screen.fileToSend(), QString());
}

// A paid worker without an account number is named before the file is written without him.
TEST_F(BankListScreen, APaidWorkerWithoutAnAccountIsNamedBeforeTheFileIsWritten)
{
    testing_support::bankExec(m_db.database(), QStringLiteral("UPDATE SICIL SET BHN=NULL WHERE PKAYNO=5"));
    ui::TFRMBNLIST screen(m_session, m_db.database());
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
    ui::TFRMBNLIST screen(m_session, m_db.database());
    screen.setMode(1);
    screen.activate();
    EXPECT_EQ(screen.pathLabel()->text(), QString());
    int asked = 0;
    screen.chooseFile = [&](const QString&, const QString&, const QString&) {
        ++asked;
        return QString();
    };
    screen.mergeBox()->setChecked(true);
    screen.dosyaOlustur();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(m_messages.texts.value(0).startsWith(QStringLiteral("DİKKAT! Banka dosyalarının yazılacağı klasör tanımlı değil...")))
        << m_messages.texts.join(u'|').toStdString();
    EXPECT_TRUE(m_messages.texts.value(0).contains(QStringLiteral("\"Banka Dosya Yolu\""))) << m_messages.texts.join(u'|').toStdString();
    EXPECT_EQ(screen.fileToSend(), QString());
}

TEST_F(BankListScreen, ListedenCikarTakesTheSelectedWorkerOffAfterTheQuestion)
{
    ui::TFRMBNLIST screen(m_session, m_db.database());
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
