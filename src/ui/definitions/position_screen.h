#pragma once
// "MESLEK TANIMLARI": the positions, edited in place in the grid (tag 2, from the menu) or picked by a
// double click (tag 1, from the worker screens). A search field moves to the nearest code or name.
#include "services/shell/session.h"
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace services {
class PositionSource;
}

namespace ui {

class EditableGridModel;

class TFRMPOZTAN : public GuardedDialog {
    Q_OBJECT
public:
    enum Tag { Closed = 0, Pick = 1, Maintain = 2 };

    TFRMPOZTAN(services::Workspace workspace, QWidget* parent = nullptr);
    ~TFRMPOZTAN() override;

    // Opens the screen for a pick; the position code PKOD, or 0 after "Çıkış".
    static int pickPosition(services::Workspace workspace, QWidget* parent);

    void setTag(Tag tag);
    Tag tag() const { return m_tag; }
    int pickedPosition() const { return m_picked; }

    // Reads the list again and applies the mode and the operation right.
    void activate();
    // Moves to the nearest row by code ("Kod") or by name ("Açıklama").
    void search(const QString& text);
    void addRow();
    bool saveChanges();
    void cancelChanges();
    // Tag 1: takes the row's position and closes.
    void pickRow(int row);
    // Posts a pending edit (stays open when it cannot), tag 0, closes.
    void exit();

    QTableView* grid() const { return m_grid; }
    EditableGridModel* model() const { return m_model; }
    QComboBox* searchKind() const { return m_searchKind; }

private:
    void applyState();

    services::Workspace m_workspace;
    services::Session& m_session;
    std::unique_ptr<services::PositionSource> m_source;
    EditableGridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QComboBox* m_searchKind = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_exit = nullptr;
    Tag m_tag = Maintain;
    int m_picked = 0;
    bool m_readOnly = false;
};

} // namespace ui
