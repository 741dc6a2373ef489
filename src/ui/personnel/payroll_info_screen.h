#pragma once
// TFRMMAASBIL "PERSONEL BORDRO BİLGİLERİ": one stored payroll record, read-only, in three groups, with
// "Yazdır" → "Detay Yaz" / "Kısa Yaz" over the record. Opened from the payroll archive.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "reports/personnel/payroll_info_print.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

#include "services/shell/workspace.h"
#include <map>

class QFormLayout;
class QLabel;
class QPushButton;

namespace ui {

class TFRMMAASBIL : public GuardedDialog {
    Q_OBJECT
public:
    TFRMMAASBIL(services::Workspace workspace, QWidget* parent = nullptr);

    // Reads the record; false (and the message shown) when there is none.
    // `bkod` names the record's unit; 0 takes the worker's first record of the month.
    bool load(const QString& year, int month, int kind, int pkayno, int bkod = 0);
    static void openRecord(services::Workspace workspace, const QString& year, int month, int kind, int pkayno, QWidget* parent, int bkod = 0);

    // The text shown for a caption ("Kesilen Gelir V."), for tests; empty when it is not shown.
    QString shown(const QString& caption) const;
    QPushButton* printButton() const { return m_print; }
    // "Detay Yaz" (detailed) or "Kısa Yaz" (short) as a report, for the preview and tests.
    std::unique_ptr<reports::Report> report(bool detailed) const;

private:
    void add(QFormLayout* form, const QString& caption, const QString& value);
public:
    // "Detay Yaz" / "Kısa Yaz".
    void print(bool detailed);

private:

    services::Workspace m_workspace;
    reports::PayrollPrint m_print_data;
    QString m_printError;
    bool m_printRefused = false;
    QLabel* m_header = nullptr;
    QWidget* m_body = nullptr;
    QPushButton* m_print = nullptr;
    std::map<QString, QLabel*> m_values;
};

} // namespace ui
