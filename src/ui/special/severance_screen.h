#pragma once
// TFRMKIDTAZ, "Kıdem Tazminatı Hesaplama": the severance pay of a worker who has left, found through the
// person search; shown only, and printed on one page ("KIDEM TAZMİNATI HESABI").
#ifndef Q_MOC_RUN
#include "services/special/severance.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

#include <map>

class QGridLayout;
class QLabel;
class QPushButton;

namespace ui {

class TFRMKIDTAZ : public GuardedDialog {
    Q_OBJECT
public:
    TFRMKIDTAZ(services::Workspace workspace, QWidget* parent = nullptr);

    void presetUnit(int bkod) { m_unit = bkod; } // the search starts on it
    void activate(); // TEMIZLE
    void TEMIZLE();
    // "Bul": the search in mode 1, then the calculation.
    void find();
    // The calculation for a picked worker and unit; false (after the message) when it was refused.
    bool compute(int pkayno, int bkod);
    void print(); // "Yazdır"

    // The value shown beside a caption ("TOPLAM", "Yıl Tutarı", "Kıdem Tazminatı Tavanı", ...).
    QString valueText(const QString& caption) const;
    const services::Severance& result() const { return m_result; }
    QPushButton* printButton() const { return m_print; }

private:
    void showResult(const services::Severance& s);

    services::Workspace m_workspace;
    services::Session& m_session;
    services::Severance m_result;
    QGridLayout* m_grid = nullptr;
    std::map<QString, QLabel*> m_values;
    std::vector<QWidget*> m_lines;
    QLabel* m_note = nullptr;
    QPushButton* m_print = nullptr;
    int m_unit = 0;
};

} // namespace ui
