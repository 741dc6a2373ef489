#pragma once
// Combo boxes that store codes: flags "E"/"H" shown as "Evet"/"Hayır", and coded choices that store the
// first character or the leading digits of the chosen text and show the full text again.
#include <QComboBox>

namespace ui {

// "Evet" for "E", "Hayır" for "H", empty otherwise.
QString flagText(const QString& flag);

class FlagBox : public QComboBox {
    Q_OBJECT
public:
    explicit FlagBox(QWidget* parent = nullptr);
    QString flag() const; // "E" or "H"
    void setFlag(const QString& flag);
};

// The stored code of a choice text: its leading digits ("12-Kadrolu" gives "12"), else its first character.
QString choiceCode(const QString& text);

class CodedBox : public QComboBox {
    Q_OBJECT
public:
    explicit CodedBox(const QStringList& choices, QWidget* parent = nullptr);
    QString code() const;
    // Selects the choice whose code is `code`; none when no choice has it.
    void setCode(const QString& code);
};

} // namespace ui
