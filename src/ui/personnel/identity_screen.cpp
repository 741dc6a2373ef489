/*
 * Presents an identity query's answer as read-only text fields in two group boxes and records
 * whether the clerk accepted it. Each field is created through field(), which registers it in
 * m_fields under its name; setAnswer fills every registered field from the answer's value of the
 * same name, and puts "LHATA" into a separate error label. m_accepted records which button closed
 * the dialog, and showEvent resets it to false before each showing.
 */
#include "ui/personnel/identity_screen.h"

#include "ui/toolkit/key_button.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

    // One form line: its caption and the names of the one or two fields placed beside it.
    struct Row {
        const char* caption;
        std::initializer_list<const char*> fields;
    };

} // namespace

TFRMNONAY::TFRMNONAY(QWidget* parent)
    : GuardedDialog(parent)
{
    setWindowTitle(QStringLiteral("TCK Sorgu Sonucu"));
    auto* layout = new QVBoxLayout(this);
    // Builds one group box, with one grid row per Row and its caption in column 0.
    auto block = [&](const QString& title, std::initializer_list<Row> rows) {
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        int r = 0;
        for (const Row& row : rows) {
            grid->addWidget(new QLabel(QString::fromUtf8(row.caption), box), r, 0);
            int c = 1;
            for (const char* f : row.fields)
                grid->addWidget(field(f), r, c++, 1, row.fields.size() == 1 ? 2 : 1);
            ++r;
        }
        grid->setColumnStretch(1, 3);
        grid->setColumnStretch(2, 2);
        layout->addWidget(box);
    };
    block(QStringLiteral("KİMLİK BİLGİLERİ"),
        { { " T.C.Kimlik No", { "STTCK" } }, { " Adı Soyadı", { "STAD", "STSOYAD" } }, { " Baba Adı", { "STBABA" } },
            { " Ana Adı", { "STANA" } }, { " Doğum Tarihi", { "STDTAR" } }, { " Cinsiyeti / Medeni Hal", { "STCINS", "STMHAL" } },
            { " Doğum Yeri", { "STDYER" } }, { " Aile / Birey Sıra No", { "STAILE", "STBIREY" } }, { " Mahalle/Köy", { "STMAHKOY" } },
            { " Cilt No", { "STCILT" } }, { " İli / İlkodu", { "STIL", "STILKD" } }, { " İlçesi / İlçe Kodu", { "STILCE", "STILCEKD" } } });
    block(QStringLiteral("ADRES BİLGİLERİ"),
        { { " İli", { "STIKIL", "STIKILKOD" } }, { " İlçesi", { "STIKILCE", "STIKILCEKOD" } }, { " Belde", { "STIKBEL", "STIKBELKOD" } },
            { " Köy", { "STIKKOY" } }, { " Mahalle", { "STIKMAH", "STIKMAHKOD" } }, { " Cadde/Sokak", { "STIKCSOK", "STIKCSKOD" } },
            { " Dış Kapı / İç Kapı No", { "STDKAPI", "STICKAPI" } } });
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("LHATA"));
    m_error->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    m_error->setWordWrap(true);
    layout->addWidget(m_error);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_accept = keyButton(QStringLiteral("F5-Aktar"), this);
    m_decline = keyButton(QStringLiteral("F6-Vazgeç"), this);
    buttons->addWidget(m_accept);
    buttons->addWidget(m_decline);
    layout->addLayout(buttons);
    connect(m_accept, &QPushButton::clicked, this, [this] {
        m_accepted = true;
        closeWith(QDialog::Accepted);
    });
    connect(m_decline, &QPushButton::clicked, this, [this] {
        m_accepted = false;
        closeWith(QDialog::Rejected);
    });
    resize(560, 640);
}

// The name is both the editor's object name and its key in m_fields; a second field with the same
// name would replace the first in the map.
QLineEdit* TFRMNONAY::field(const char* name)
{
    auto* e = new QLineEdit(this);
    e->setReadOnly(true);
    e->setObjectName(QString::fromLatin1(name));
    m_fields.insert(QString::fromLatin1(name), e);
    return e;
}

void TFRMNONAY::setAnswer(const services::IdentityAnswer& answer)
{
    // Only the registered fields are filled, so answer values with names no field carries are
    // ignored.
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        it.value()->setText(answer.fields.value(it.key()));
    // "LHATA" is a label rather than a registered field, so it is set on its own.
    m_error->setText(answer.fields.value(QStringLiteral("LHATA")));
}

QString TFRMNONAY::fieldText(const QString& name) const
{
    // "LHATA" is looked up separately because the error label is not in m_fields; any other
    // unknown name returns an empty string.
    if (name == QLatin1String("LHATA"))
        return m_error->text();
    const QLineEdit* e = m_fields.value(name);
    return e ? e->text() : QString();
}

void TFRMNONAY::showEvent(QShowEvent* event)
{
    // The reset happens before the dialog becomes visible, so a dialog closed by any means other
    // than "F5-Aktar" reports a decline, even when it is shown a second time.
    m_accepted = false;
    GuardedDialog::showEvent(event);
}

} // namespace ui
