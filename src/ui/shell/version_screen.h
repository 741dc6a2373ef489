#pragma once
// TFRMVERBILGI: the version and the maker's notes about it, asked anew each time it is shown.
#include "ui/toolkit/guarded_dialog.h"

class QLabel;
class QPlainTextEdit;

namespace ui {

class VersionNotesClient;

class TFRMVERBILGI : public GuardedDialog {
    Q_OBJECT
public:
    explicit TFRMVERBILGI(QWidget* parent = nullptr);

    void setVersion(const QString& version);
    void setService(const QString& host, quint16 port);
    // Clears the notes and asks the service; the lines arrive while the screen is shown.
    void refresh();

    QPlainTextEdit* notes() const { return m_notes; }
    VersionNotesClient* client() const { return m_client; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_version = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    VersionNotesClient* m_client = nullptr;
    QString m_host;
    quint16 m_port = 0;
};

} // namespace ui
