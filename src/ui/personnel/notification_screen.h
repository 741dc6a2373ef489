#pragma once
// TFRMBILDIRIM, "PERSONEL BİLDİRİMİ": the counts and sums of the session month, read only, computed on
// every opening.
#ifndef Q_MOC_RUN
#include "services/personnel/notification.h"
#include "services/shell/session.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

#include <map>

class QLabel;
class QLineEdit;

namespace ui {

class TFRMBILDIRIM : public GuardedDialog {
    Q_OBJECT
public:
    TFRMBILDIRIM(services::Workspace workspace, QWidget* parent = nullptr);

    void activate();
    QString boxText(const QString& caption) const;
    // "Dönem: ARALIK 2026": the month the counts are of.
    QString periodText() const;

private:
    services::Session& m_session;
    services::Workspace m_workspace;
    std::map<QString, QLineEdit*> m_boxes;
    QLabel* m_period = nullptr;
};

} // namespace ui
