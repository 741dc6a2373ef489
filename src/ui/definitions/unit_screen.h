#pragma once
// TFRMKURTAN "BİRİM TANIMLAR": the worker units, with "Birim Kopyala" on the grid's pop-up menu and
// "Nakit Güncelle", the roll-over of the accounting mapping to the working year. "Nakit Bilgileri" and
// "Birleşik Nakit" open the mapping screen of the current unit (one unit, combined).
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/accounting/mapping.h"
#endif
#include "services/shell/workspace.h"
#include "ui/toolkit/definition_screen.h"

#include <functional>

class QAction;

namespace ui {

class TFRMKURTAN : public DefinitionScreen {
    Q_OBJECT
public:
    TFRMKURTAN(services::Workspace workspace, QWidget* parent = nullptr);

    // Opens the accounting database, or says why it could not be opened.
    using AccountingOpener = std::function<services::AccountingOpening()>;
    // Replaces the opening from the user's accounting settings (tests).
    void setAccountingOpener(AccountingOpener opener)
    {
        m_openAccounting = std::move(opener);
        m_ownsAccounting = false;
    }

    // "Birim Kopyala" for the current unit.
    void copyCurrent();
    // "Nakit Güncelle".
    void rolloverMapping();
    // "Nakit Bilgileri" (TFRMNAKTAN::OneUnit) and "Birleşik Nakit" (TFRMNAKTAN::Combined).
    void openMapping(int mode);

    QPushButton* mappingButton() const { return m_mapping; }
    QPushButton* combinedButton() const { return m_combined; }
    QPushButton* rolloverButton() const { return m_rollover; }
    QAction* copyAction() const { return m_copy; }

    static const QString kCopyCaption; // "Birim Adı Giriniz"

private:
    services::Workspace m_workspace;
    services::Session& m_session;
    AccountingOpener m_openAccounting;
    bool m_ownsAccounting = false; // the program's accounting connection, closed after the roll-over
    QPushButton* m_mapping = nullptr;
    QPushButton* m_combined = nullptr;
    QPushButton* m_rollover = nullptr;
    QAction* m_copy = nullptr;
};

} // namespace ui
