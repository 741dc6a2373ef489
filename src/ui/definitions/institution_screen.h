#pragma once
// TFRMGENTAN "GENEL TANIMLAR": the institution settings row PTANIM on four tabs, and the user's two
// folders for the social-security and the bank files. "Kayıt" writes the row (only the values changed
// on the screen, so that codes the screen cannot show survive) and the folders into the session; the
// main window then reloads the settings.
#include "services/definitions/institution.h"
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"

#include <functional>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace ui {

class TFRMGENTAN : public GuardedDialog {
    Q_OBJECT
public:
    TFRMGENTAN(services::Workspace workspace, QWidget* parent = nullptr);

    // Reads the row, the lists and the folders; the first tab. Each time the screen is shown.
    void activate();
    // "Kayıt": false when a value is refused or the row cannot be written (the screen stays open).
    bool save();
    // "Çıkış".
    void exit();

    // The editor of a column (the first one where a column has two), nullptr when none.
    QWidget* editor(const QString& column) const;
    // Opens on the page of `column` with its field focused ("BANYOL" and "SGKYOL" for the folders, the
    // bank page's branch box for "SBKOD"): a screen that lacks a setting leads the clerk here.
    void showField(const QString& column);
    QTabWidget* tabs() const { return m_tabs; }
    QLineEdit* sgkFolder() const { return m_sgk; }
    QLineEdit* bankFolder() const { return m_bank; }
    QLineEdit* smtpPort() const { return m_port; }
    QComboBox* provinceBox() const { return m_province; }
    QComboBox* districtBox() const { return m_district; }
    // The values the screen would write now: the changed ones (every one for a new row).
    services::InstitutionValues changedValues() const;
    bool hasUnsavedChanges() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void discardChanges() override;

private:
    struct Binding {
        QString column;
        QWidget* editor;
        std::function<QVariant()> get;
        std::function<void(const QVariant&)> set;
    };
    QLineEdit* text(QWidget* page, const QString& column);
    QComboBox* coded(const QString& column);
    QComboBox* listed(const QString& column);
    void bind(const QString& column, QWidget* editor, std::function<QVariant()> get, std::function<void(const QVariant&)> set);
    void fillDistricts(int province);
    void showProblem(const services::InstitutionProblem& problem);
    void focusField(QWidget* field);

    services::Workspace m_workspace;
    services::Session& m_session;
    bool m_stored = false;
    std::vector<Binding> m_bindings;
    std::map<QString, QVariant> m_shown; // what each editor gave right after loading
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_province = nullptr;
    QComboBox* m_district = nullptr;
    QLineEdit* m_provinceCode = nullptr;
    QLineEdit* m_districtCode = nullptr;
    QLineEdit* m_branch = nullptr; // SBKOD on the bank tab, kept equal to the workplace number's part
    QLineEdit* m_sgk = nullptr;
    QLineEdit* m_bank = nullptr;
    QLineEdit* m_port = nullptr;
    QLabel* m_version = nullptr;
    QString m_fieldToShow; // applied once the screen is shown and loaded
    std::vector<QWidget*> m_accessWidgets; // the login and audit switches with their labels
};

} // namespace ui
