#pragma once
// TFRMEGTTAN: the education aid's amount per school level for a year. The year is one of those stored
// or the working year, or typed; "Kaydet" stores the four amounts with their audit row.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/special/education.h"
#endif
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {

class TFRMEGTTAN : public GuardedDialog {
    Q_OBJECT
public:
    TFRMEGTTAN(services::Workspace workspace, QWidget* parent = nullptr);

    // Applies the operation right, lists the years and shows the working year's amounts.
    void activate();
    // Shows the chosen year's amounts (empty fields when it has none).
    void showYear();
    // "Kaydet": every amount checked, then the year stored; false when refused or failed (shown).
    bool save();
    bool hasUnsavedChanges() const override;

    QComboBox* yearBox() const { return m_year; }
    QLineEdit* amountEdit(size_t level) const { return m_amounts.at(level); }
    QPushButton* saveButton() const { return m_save; }

protected:
    void discardChanges() override;

private:
    void fillYears(const QString& chosen);
    QString chosenYear() const;

    services::Workspace m_workspace;
    services::Session& m_session;
    QComboBox* m_year;
    std::array<QLineEdit*, engine::kSchoolLevels> m_amounts {};
    std::array<QString, engine::kSchoolLevels> m_shown; // the texts as read, to tell a change
    QPushButton* m_save;
    bool m_mayWrite = true;
    bool m_filling = false;
};

} // namespace ui
