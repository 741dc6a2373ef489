#pragma once
// TFRMSENLST (SENDİKA LİSTESİ) and, on the same screen body, TFRMBESLST (B.E.S. LİSTESİ): dues or
// contributions over a date range for a unit, a union and a member chosen by their codes, with "Yazdır".
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/printouts/pension_list.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace ui {

class DetailListScreen : public GuardedDialog {
    Q_OBJECT
public:
    // Each time it is shown: the end date today, the choices refilled and set to "Tümü".
    void activate();
    void list(); // "Listele"
    void print(); // "Yazdır"

    void setDates(const QString& from, const QString& to);
    void chooseUnit(int bkod);
    void chooseUnion(int senkod);
    void chooseMember(int pkayno);
    void setByName(bool byName);

    const services::DetailList& shown() const { return m_list; }
    QComboBox* memberChoice() const { return m_member; }
    QLineEdit* startDate() const { return m_from; }

protected:
    DetailListScreen(services::Workspace workspace, bool pension, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillMembers();

    services::Workspace m_workspace;
    services::Session& m_session;
    bool m_pension;
    bool m_filling = false;
    services::DetailList m_list;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QComboBox* m_unit;
    QComboBox* m_union = nullptr;
    QComboBox* m_member;
    QRadioButton* m_byDate;
    QRadioButton* m_byName;
    QLabel* m_total;
    QTableView* m_grid;
    QStandardItemModel* m_model;
};

class TFRMSENLST : public DetailListScreen {
    Q_OBJECT
public:
    TFRMSENLST(services::Workspace workspace, QWidget* parent = nullptr);
};

} // namespace ui
