#pragma once
// TFRMNONAY "TCK Sorgu Sonucu": the identity query's answer, read-only; "F5-Aktar" accepts it,
// "F6-Vazgeç" declines. The decision is reset to decline each time it is shown.
#include "services/personnel/identity.h"
#include "ui/toolkit/guarded_dialog.h"

#include <QMap>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class TFRMNONAY : public GuardedDialog {
    Q_OBJECT
public:
    explicit TFRMNONAY(QWidget* parent = nullptr);

    void setAnswer(const services::IdentityAnswer& answer);
    bool accepted() const { return m_accepted; }
    QString fieldText(const QString& field) const;
    QPushButton* acceptButton() const { return m_accept; }
    QPushButton* declineButton() const { return m_decline; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* field(const char* name);

    QMap<QString, QLineEdit*> m_fields;
    QLabel* m_error = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_decline = nullptr;
    bool m_accepted = false;
};

} // namespace ui
