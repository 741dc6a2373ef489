/*
 * Three small modal dialogs. Each gets its values through prepare or edit and closes itself
 * through GuardedDialog's closeWith, with Accepted or Rejected. The year and password dialogs copy
 * the field into a member only when confirmed, so the caller reads the result afterwards through
 * year() or password().
 */
#include "ui/shell/small_dialogs.h"

#include "services/shell/calendar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

namespace {

    // Buttons are not auto-default, so Enter in a line edit runs only what is connected to
    // returnPressed; in TFRMMDON, where nothing is connected, Enter closes nothing.
    QPushButton* plainButton(const QString& caption, QWidget* parent)
    {
        auto* b = new QPushButton(caption, parent);
        b->setAutoDefault(false);
        return b;
    }

} // namespace

TFRMCALYIL::TFRMCALYIL(QWidget* parent)
    : GuardedDialog(parent)
{
    setWindowTitle(QStringLiteral("ÇALIŞMA YILI"));
    m_edit = new QLineEdit(this);
    m_edit->setInputMask(QStringLiteral("9999;_"));
    m_tamam = plainButton(QStringLiteral("Tamam"), this);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Çalışma Yılı"), this));
    layout->addWidget(m_edit);
    layout->addWidget(m_tamam);
    connect(m_edit, &QLineEdit::returnPressed, this, &TFRMCALYIL::tamam);
    connect(m_tamam, &QPushButton::clicked, this, &TFRMCALYIL::tamam);
}

void TFRMCALYIL::prepare(const QString& calyil, const QDate& today)
{
    // today is kept for the range check in tamam.
    m_today = today;
    // m_year starts as the given year, so year() returns it unchanged unless "Tamam" accepts a new
    // one.
    m_year = calyil;
    m_edit->setText(calyil);
    // Selecting the text lets the first keystroke replace the whole year.
    m_edit->selectAll();
}

void TFRMCALYIL::tamam()
{
    const QString text = m_edit->text().trimmed();
    // A rejected year leaves the dialog open with no message, and m_year keeps its earlier value.
    if (!services::workingYearAccepted(text, m_today))
        return;
    m_year = text;
    closeWith(QDialog::Accepted);
}

TFRMMDON::TFRMMDON(QWidget* parent)
    : GuardedDialog(parent)
{
    setWindowTitle(QStringLiteral("Maaş Dönemi"));
    m_edit = new QLineEdit(this);
    m_edit->setMinimumWidth(260);
    auto* kayit = plainButton(QStringLiteral("Kayıt"), this);
    auto* vazgec = plainButton(QStringLiteral("Vazgeç"), this);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(kayit);
    layout->addWidget(vazgec);
    connect(kayit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    connect(vazgec, &QPushButton::clicked, this, [this] { closeWith(QDialog::Rejected); });
}

QString TFRMMDON::edit(const QString& text)
{
    m_edit->setText(text);
    // Any way of closing other than "Kayıt" returns the text that came in, so the caller can
    // always assign the result.
    return exec() == QDialog::Accepted ? m_edit->text() : text;
}

TFRMMSIFRE::TFRMMSIFRE(QWidget* parent)
    : GuardedDialog(parent)
{
    setWindowTitle(QStringLiteral("Şifre Giriş"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_mail = new QLineEdit(this);
    m_mail->setReadOnly(true);
    m_edit = new QLineEdit(this);
    m_edit->setEchoMode(QLineEdit::Password);
    auto* tamam = plainButton(QStringLiteral("Tamam"), this);
    auto* iptal = plainButton(QStringLiteral("İptal"), this);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Mail"), m_mail);
    form->addRow(QStringLiteral("Parola"), m_edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(tamam);
    buttons->addWidget(iptal);
    form->addRow(buttons);
    connect(m_edit, &QLineEdit::returnPressed, this, &TFRMMSIFRE::tamam);
    connect(tamam, &QPushButton::clicked, this, &TFRMMSIFRE::tamam);
    connect(iptal, &QPushButton::clicked, this, [this] {
        // Clearing the password first lets the caller tell a cancel from a confirmation by an
        // empty password().
        m_password.clear();
        closeWith(QDialog::Rejected);
    });
}

void TFRMMSIFRE::prepare(const QString& sender)
{
    m_mail->setText(sender);
    // Both the field and the stored password are cleared, so a prompt that is opened again keeps
    // nothing from its last use.
    m_edit->clear();
    m_password.clear();
}

void TFRMMSIFRE::tamam()
{
    if (m_edit->text().isEmpty())
        return;
    // Longer input is cut, not refused: from 20 typed characters the first 15 are kept.
    m_password = m_edit->text().left(15);
    closeWith(QDialog::Accepted);
}

} // namespace ui
