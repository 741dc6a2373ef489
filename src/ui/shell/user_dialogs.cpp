/*
 * Two modal editors that a parent screen drives: TFRMUSER edits one user's name, password and
 * description, and TFRMHAKLAR edits the two flags of one right of one user. The caller calls
 * prepare to load the fields and then exec. save hands the fields to the services layer and closes
 * with Accepted only when the service reports success; otherwise the dialog stays open and shows a
 * message. TFRMUSER also keeps the saved record number for the caller to read afterwards.
 */
#include "ui/shell/user_dialogs.h"

#include "services/shell/rights.h"
#include "ui/toolkit/choice_boxes.h"
#include "ui/toolkit/messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

namespace {

    QHBoxLayout* buttonRow(QPushButton* save, QPushButton* exit)
    {
        // Auto-default is turned off so that Enter in a field presses neither button.
        for (QPushButton* b : { save, exit })
            b->setAutoDefault(false);
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(save);
        row->addWidget(exit);
        return row;
    }

} // namespace

TFRMUSER::TFRMUSER(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(QStringLiteral("KULLANICI TANIMI"));
    m_name = new QLineEdit(this);
    m_name->setMaxLength(services::kUserNameWidth);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(services::kPasswordWidth);
    m_repeat = new QLineEdit(this);
    m_repeat->setEchoMode(QLineEdit::Password);
    m_repeat->setMaxLength(services::kPasswordWidth);
    m_acik = new QLineEdit(this);
    m_acik->setMaxLength(services::kUserDescriptionWidth);
    m_save = new QPushButton(QStringLiteral("Kayıt"), this);
    auto* exit = new QPushButton(QStringLiteral("Çıkış"), this);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Kullanıcı Adı"), m_name);
    form->addRow(QStringLiteral("Kullanıcı Şifresi"), m_password);
    form->addRow(QStringLiteral("Şifre Tekrarı"), m_repeat);
    form->addRow(QStringLiteral("Açıklama"), m_acik);
    form->addRow(buttonRow(m_save, exit));
    setMinimumWidth(340);
    connect(m_save, &QPushButton::clicked, this, &TFRMUSER::save);
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Rejected); });
}

void TFRMUSER::prepare(Mode mode, const services::UserRow& user)
{
    m_mode = mode;
    // Outside ChangeUser the row passed in is ignored, so a new user starts from a
    // default-constructed row whatever the caller gave.
    m_user = mode == ChangeUser ? user : services::UserRow {};
    // Cleared on each prepare so that a cancelled or failed run does not keep the number from an
    // earlier save.
    m_savedHno = 0;
    m_name->setText(m_user.usr);
    m_acik->setText(m_user.acik);
    m_password->clear();
    m_repeat->clear();
    if (mode == ChangeUser) {
        // The stored password is shown masked so that saving without retyping keeps it.
        QString error;
        m_password->setText(services::storedPassword(m_workspace, m_user.hno, &error));
        // A read error is reported, but preparation still goes on with the remaining fields.
        if (!error.isEmpty())
            messages().error(this, error);
    }
    // The built-in user keeps its name: the field is read-only only while that user is being
    // changed.
    m_name->setReadOnly(mode == ChangeUser && m_user.usr == services::kBuiltInUser);
    // The session's audit type is set here, before save hands m_session to saveUser: Y for a new
    // user, D for a change.
    m_session.audit.tur = mode == NewUser ? QStringLiteral("Y") : QStringLiteral("D");
}

void TFRMUSER::save()
{
    services::UserSaveRequest req;
    req.isNew = m_mode == NewUser;
    req.hno = m_user.hno;
    req.originalName = m_user.usr;
    req.usr = m_name->text();
    req.psswd = m_password->text();
    req.repeat = m_repeat->text();
    req.acik = m_acik->text();
    const services::UserSaveResult r = services::saveUser(m_workspace, m_session, req);
    if (!r.ok) {
        // A failure that names no field is shown as an error. One tied to a field is a warning,
        // and focus moves to that field when it is the name or the password.
        if (r.focus == services::UserField::None)
            messages().error(this, r.message);
        else
            messages().warning(this, r.message);
        if (r.focus == services::UserField::Name)
            m_name->setFocus();
        else if (r.focus == services::UserField::Password)
            m_password->setFocus();
        return;
    }
    // Kept so that a caller can read the record number after exec returns.
    m_savedHno = r.hno;
    closeWith(QDialog::Accepted);
}

TFRMHAKLAR::TFRMHAKLAR(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
{
    setWindowTitle(QStringLiteral("KULLANICI YETKİLERİ"));
    m_caption = new QLabel(this);
    m_caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_g = new FlagBox(this);
    m_k = new FlagBox(this);
    m_save = new QPushButton(QStringLiteral("Kayıt"), this);
    auto* exit = new QPushButton(QStringLiteral("Çıkış"), this);
    auto* form = new QFormLayout(this);
    form->addRow(m_caption);
    form->addRow(QStringLiteral("Giriş Yetkisi"), m_g);
    form->addRow(QStringLiteral("İşlem Yapma Yetkisi"), m_k);
    form->addRow(buttonRow(m_save, exit));
    connect(m_save, &QPushButton::clicked, this, &TFRMHAKLAR::save);
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Rejected); });
}

void TFRMHAKLAR::prepare(int hno, const services::UserRight& right)
{
    m_hno = hno;
    m_kod = right.kod;
    m_caption->setText(services::rightText(right.kod));
    // An empty stored flag is preselected as E in either box.
    m_g->setFlag(right.g.isEmpty() ? QStringLiteral("E") : right.g);
    m_k->setFlag(right.k.isEmpty() ? QStringLiteral("E") : right.k);
}

void TFRMHAKLAR::save()
{
    // m_hno and m_kod come from the last prepare; the flags are read from the boxes at click time.
    const QString error = services::saveRight(m_workspace, m_hno, m_kod, m_g->flag(), m_k->flag());
    if (!error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    closeWith(QDialog::Accepted);
}

} // namespace ui
