#pragma once
// TFRMKANTAN, "KANUNİ ORANLAR": the legal rates ISCKANOR of a year and half-year. The veteran shares
// only for institutions of kind "T…"; the row is stored by "Kayıt" and on leaving the screen; the
// fetch ends with the daily meal pay asked in a box.
#include "services/shell/workspace.h"
#include "ui/definitions/rate_screen.h"

class QLabel;

namespace ui {

class TFRMKANTAN : public RateScreen {
    Q_OBJECT
public:
    TFRMKANTAN(services::Workspace workspace, QWidget* parent = nullptr);

    static const QString kMealCheck;

protected:
    void rowShown() override;
    void ratesFetched() override;

private:
    QList<QWidget*> m_veteran;
};

} // namespace ui
