#pragma once
// TFRMVERTAN, "VERGİ ORANLARI": the tax rates VEROR of a year and half-year (or the period "ENFLASYON
// FARKI"). Each bracket shows its lower limit, the upper limit of the bracket before plus one; the
// minimum-living-allowance rates only for years before 2022. Every save with a change writes the audit
// row "VERGİ ORANLARI " and the list of changes.
#include "services/shell/workspace.h"
#include "ui/definitions/rate_screen.h"

class QGroupBox;

namespace ui {

class TFRMVERTAN : public RateScreen {
    Q_OBJECT
public:
    TFRMVERTAN(services::Workspace workspace, QWidget* parent = nullptr);

    QLineEdit* lowerLimit(int bracket) const { return m_lower[bracket - 1]; } // 1 to 4
    QGroupBox* allowanceGroup() const { return m_allowance; }
    void refreshLowerLimits();

protected:
    void rowShown() override;
    void ratesFetched() override;

private:
    QLineEdit* m_lower[4] = {};
    QGroupBox* m_allowance = nullptr;
};

// The lower limit of a bracket as the screen shows it: "110.001", right-aligned in 15 characters.
QString lowerLimitText(core::Money limit);

} // namespace ui
