#pragma once
// TFRMCOC, "ÇOCUK TANIMLARI": the children of the worker screen's current worker, their counts by age
// group against the worker's child counts, and "Güncelle", which writes the counts into the worker's
// unit rows.
#ifndef Q_MOC_RUN
#include "services/personnel/children.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

#include <QDate>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace ui {

class EditableGridModel;
class GridScreen;

class TFRMCOC : public GuardedDialog {
    Q_OBJECT
public:
    // `bkod`: the worker screen's unit, whose counts the children are compared with.
    TFRMCOC(services::Workspace workspace, int pkayno, int bkod, QWidget* parent = nullptr,
        QDate today = QDate::currentDate());
    ~TFRMCOC() override;

    // Opens the screen modally; true when the worker's counts were written, so the caller reads the
    // worker again.
    static bool openChildren(services::Workspace workspace, int pkayno, int bkod, QWidget* parent);

    void activate();
    void addChild();
    bool saveChanges();
    // "Güncelle".
    void update();
    void exit();
    void ALTTOPLAM();

    EditableGridModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    QString countText(const QString& caption) const; // "6 Yaş Altı:", "6 Yaş Üstü:", "Toplam :"
    QString warningText() const;
    bool countsWritten() const { return m_written; }

private:
    services::Session& m_session;
    services::Workspace m_workspace;
    int m_pkayno;
    int m_bkod;
    QDate m_today;
    std::unique_ptr<services::ChildSource> m_source;
    EditableGridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_warning = nullptr;
    std::unique_ptr<GridScreen> m_rows;
    bool m_written = false;
};

} // namespace ui
