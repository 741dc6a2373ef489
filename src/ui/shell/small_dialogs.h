#pragma once
// The small dialogs of the shell: the working year TFRMCALYIL, the payroll-period text TFRMMDON and
// the mail password prompt TFRMMSIFRE.
#include "ui/toolkit/guarded_dialog.h"

#include <QDate>
#include <functional>

class QLineEdit;
class QPushButton;

namespace ui {

// Four digits from "1999" to the year after today; inside the range the year is the session's for this
// run only, outside it the dialog stays open without a message.
class TFRMCALYIL : public GuardedDialog {
    Q_OBJECT
public:
    explicit TFRMCALYIL(QWidget* parent = nullptr);
    void prepare(const QString& calyil, const QDate& today);
    QString year() const { return m_year; }
    QLineEdit* yearEdit() const { return m_edit; }
    QPushButton* tamamButton() const { return m_tamam; }

private:
    void tamam();
    QLineEdit* m_edit = nullptr;
    QPushButton* m_tamam = nullptr;
    QDate m_today;
    QString m_year;
};

// The payroll screen's period caption: "Kayıt" hands the text back, "Vazgeç" leaves it.
class TFRMMDON : public GuardedDialog {
    Q_OBJECT
public:
    explicit TFRMMDON(QWidget* parent = nullptr);
    // Shows the dialog with `text`; returns the edited text after "Kayıt", `text` itself after "Vazgeç".
    QString edit(const QString& text);
    QLineEdit* textEdit() const { return m_edit; }

private:
    QLineEdit* m_edit = nullptr;
};

// The password of the bank-file mail: at most 15 characters; an empty field is not confirmed.
class TFRMMSIFRE : public GuardedDialog {
    Q_OBJECT
public:
    explicit TFRMMSIFRE(QWidget* parent = nullptr);
    void prepare(const QString& sender);
    QString password() const { return m_password; } // empty after "İptal"
    QLineEdit* passwordEdit() const { return m_edit; }

private:
    void tamam();
    QLineEdit* m_mail = nullptr;
    QLineEdit* m_edit = nullptr;
    QString m_password;
};

} // namespace ui
