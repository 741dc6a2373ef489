/*
 * Builds the login dialog and passes each "Tamam" to the workspace's login attempt counter, which
 * alone decides the outcome; the dialog only closes, warns or moves the focus in reply. prepare
 * must run before each exec, so that the counter, the user number and the description start fresh.
 * After a LoggedIn result, hno() and description() hold what the counter returned.
 */
#include "ui/shell/login_dialog.h"

#include "services/shell/users.h"
#include "ui/toolkit/messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace ui {

TFRMPSSWD::TFRMPSSWD(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_attempts(workspace)
{
    setWindowTitle(QStringLiteral("        KULLANICI GİRİŞİ"));
    auto* form = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setMaxLength(services::kUserNameWidth);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Kullanıcı Adı"), m_name);
    form->addRow(QStringLiteral("Şifre"), m_password);
    m_tamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_cikis = new QPushButton(QStringLiteral("Çıkış"), this);
    // With auto-default off, Return does not also click a button, so Return in the password field
    // calls tamam just once, through returnPressed.
    m_tamam->setAutoDefault(false);
    m_cikis->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_tamam);
    buttons->addWidget(m_cikis);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("KULLANICI GİRİŞİ"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt; color: #1f3b73;"));
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    // Return in the name field only moves on to the password field and makes no attempt.
    connect(m_name, &QLineEdit::returnPressed, m_password, qOverload<>(&QWidget::setFocus));
    connect(m_password, &QLineEdit::returnPressed, this, &TFRMPSSWD::tamam);
    connect(m_tamam, &QPushButton::clicked, this, &TFRMPSSWD::tamam);
    connect(m_cikis, &QPushButton::clicked, this, [this] { closeWith(Cancelled); });
}

void TFRMPSSWD::prepare(const QString& lastUser)
{
    m_attempts.reset();
    m_hno = 0;
    m_acik.clear();
    m_password->clear();
    m_name->setText(lastUser);
    QWidget* focus = lastUser.isEmpty() ? m_name : m_password;
    // Deferred to the event loop, so the focus is set once exec has shown the dialog; a remembered
    // user lands in the password field.
    QTimer::singleShot(0, focus, qOverload<>(&QWidget::setFocus));
}

QString TFRMPSSWD::userName() const { return m_name->text(); }

void TFRMPSSWD::tamam()
{
    // Cancelled comes from the counter too, when the attempts are spent.
    const services::LoginResult r = m_attempts.tamam(m_name->text(), m_password->text());
    switch (r.outcome) {
    case services::LoginOutcome::LoggedIn:
        m_hno = r.hno;
        m_acik = r.acik;
        closeWith(LoggedIn);
        return;
    case services::LoginOutcome::Cancelled:
        closeWith(Cancelled);
        return;
    case services::LoginOutcome::WrongName:
        messages().warning(this, r.message);
        m_name->setFocus();
        return;
    case services::LoginOutcome::WrongPassword:
        messages().warning(this, r.message);
        m_password->setFocus();
        return;
    // A failure that is neither name nor password leaves the focus where it was.
    case services::LoginOutcome::Failed:
        messages().error(this, r.message);
        return;
    }
}

} // namespace ui
