/*
 * Builds one screen body for both union dues lists and B.E.S. contribution lists. The pension flag
 * given at construction decides the title, whether a union choice exists, which member and detail
 * reads are called and which columns are shown. activate fills the unit and union choices and then
 * the members, and a user change of unit or union refills the members. list gathers the choices
 * into a DetailRequest, keeps the result in m_list and shows it with its total. print builds a
 * report only from that kept result, so Listele must run before Yazdır has anything to print.
 */
#include "ui/printouts/union_list_screen.h"

#include "reports/printouts/payroll_lists.h"
#include "services/shell/code_lists.h"
#include "ui/printouts/list_screen.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {
    QString s(const char* text) { return QString::fromUtf8(text); }
    QString today() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }
}

DetailListScreen::DetailListScreen(services::Workspace workspace, bool pension, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
    , m_pension(pension)
{
    setWindowTitle(pension ? s("B.E.S. LİSTESİ") : s("SENDİKA LİSTESİ"));
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);
    auto* choices = new QGridLayout;
    m_from = new QLineEdit(this);
    m_to = new QLineEdit(this);
    for (QLineEdit* e : { m_from, m_to })
        e->setPlaceholderText(QStringLiteral("GG.AA.YYYY"));
    // Only the start date is watched, and eventFilter acts on it only on the B.E.S. screen.
    m_from->installEventFilter(this);
    m_unit = new QComboBox(this);
    m_unit->setMinimumWidth(260);
    m_member = new QComboBox(this);
    m_member->setMinimumWidth(220);
    m_byDate = new QRadioButton(s("Tarih"), this);
    m_byName = new QRadioButton(s("Adı Soyadı"), this);
    m_byDate->setChecked(true);
    choices->addWidget(new QLabel(s("Başlama Tarihi"), this), 0, 0);
    choices->addWidget(m_from, 0, 1);
    choices->addWidget(new QLabel(s("Bitiş Tarihi"), this), 0, 2);
    choices->addWidget(m_to, 0, 3);
    choices->addWidget(new QLabel(s("Birim"), this), 1, 0);
    choices->addWidget(m_unit, 1, 1);
    // The union choice is created only when pension is false, so later code reads a non-null
    // m_union as meaning the union screen.
    if (!pension) {
        m_union = new QComboBox(this);
        m_union->setMinimumWidth(200);
        choices->addWidget(new QLabel(s("Sendika"), this), 1, 2);
        choices->addWidget(m_union, 1, 3);
    }
    choices->addWidget(new QLabel(s("Personel  Adı"), this), 2, 0);
    choices->addWidget(m_member, 2, 1);
    choices->addWidget(new QLabel(s("Sıralama"), this), 2, 2);
    auto* order = new QHBoxLayout;
    order->addWidget(m_byDate);
    order->addWidget(m_byName);
    choices->addLayout(order, 2, 3);
    layout->addLayout(choices);

    m_grid = readOnlyGrid(this);
    m_model = new QStandardItemModel(this);
    m_grid->setModel(m_model);
    layout->addWidget(m_grid, 1);
    m_total = new QLabel(this);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_total);
    auto* buttons = new QHBoxLayout;
    QPushButton* show = keyButton(s("Listele"), this);
    QPushButton* printButton = keyButton(s("Yazdır"), this);
    QPushButton* exit = keyButton(s("Çıkış"), this);
    buttons->addWidget(show);
    buttons->addWidget(printButton);
    buttons->addStretch();
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(show, &QPushButton::clicked, this, &DetailListScreen::list);
    connect(printButton, &QPushButton::clicked, this, &DetailListScreen::print);
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    // The member list depends on the chosen unit and union, so a user change refills it. The fills
    // in activate and fillMembers set m_filling, so clearing and re-adding items does not start
    // another refill.
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            fillMembers();
    });
    if (m_union)
        connect(m_union, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                fillMembers();
        });
}

bool DetailListScreen::eventFilter(QObject* watched, QEvent* event)
{
    // On the B.E.S. screen a double-click on the start date puts today's date in it and is
    // consumed by returning true. Every other event goes to the base filter.
    if (m_pension && watched == m_from && event->type() == QEvent::MouseButtonDblClick) {
        m_from->setText(today());
        return true;
    }
    return GuardedDialog::eventFilter(watched, event);
}

void DetailListScreen::activate()
{
    // Clearing and refilling the combos fires currentIndexChanged several times. The flag keeps
    // each of those from reloading the members, which is done once at the end instead.
    m_filling = true;
    m_to->setText(today());
    QString error;
    const services::ListChoices choices = services::listChoices(m_workspace, true, m_union != nullptr, &error);
    m_unit->clear();
    // Entry 0 carries code 0 as the all-units choice, and it becomes current because it is the
    // first item added to the emptied combo.
    m_unit->addItem(services::kAllUnits, 0);
    for (const db::ListUnit& u : choices.units)
        m_unit->addItem(u.name, u.bkod);
    if (m_union) {
        m_union->clear();
        m_union->addItem(services::kAllUnits, 0);
        for (const db::ListUnion& u : choices.unions)
            m_union->addItem(u.name, u.senkod);
    }
    m_filling = false;
    if (!error.isEmpty())
        messages().error(this, error);
    fillMembers();
}

void DetailListScreen::fillMembers()
{
    QString error;
    const int unit = m_unit->currentData().toInt();
    // Pension members are read by unit only, and union members also by the chosen union code.
    // m_union can be read here because it exists whenever m_pension is false.
    const std::vector<services::Member> members = m_pension
        ? services::pensionMembers(m_workspace, m_session.calyil, unit, &error)
        : services::unionMembers(m_workspace, m_session.calyil, unit, m_union->currentData().toInt(), &error);
    m_filling = true;
    m_member->clear();
    m_member->addItem(services::kAllUnits, 0);
    // Namesakes stay separate entries: each keeps its record number.
    for (const services::Member& m : members)
        m_member->addItem(m.name, m.pkayno);
    m_filling = false;
    if (!error.isEmpty())
        messages().error(this, error);
}

void DetailListScreen::setDates(const QString& from, const QString& to)
{
    m_from->setText(from);
    m_to->setText(to);
}

// findData gives -1 for a code that is not listed, and max turns that into index 0, the leading
// all entry. For example, an unknown bkod gives -1 and then 0.
void DetailListScreen::chooseUnit(int bkod) { m_unit->setCurrentIndex(std::max(0, m_unit->findData(bkod))); }

void DetailListScreen::chooseUnion(int senkod)
{
    if (m_union)
        m_union->setCurrentIndex(std::max(0, m_union->findData(senkod)));
}

void DetailListScreen::chooseMember(int pkayno) { m_member->setCurrentIndex(std::max(0, m_member->findData(pkayno))); }

// The two radio buttons share a parent and are auto-exclusive, so checking one clears the other.
void DetailListScreen::setByName(bool byName) { (byName ? m_byName : m_byDate)->setChecked(true); }

void DetailListScreen::list()
{
    services::DetailRequest r;
    r.from = m_from->text();
    r.to = m_to->text();
    r.unit = m_unit->currentData().toInt();
    r.senkod = m_union ? m_union->currentData().toInt() : 0;
    r.pkayno = m_member->currentData().toInt();
    r.byName = m_byName->isChecked();
    // The result replaces m_list even when it fails, so print, which tests m_list.ok(), prints
    // nothing after a failed listing.
    m_list = m_pension ? services::readPensionDetail(m_workspace, r) : services::readUnionDetail(m_workspace, r);
    m_model->clear();
    m_total->clear();
    // A refused request is shown as a warning and any other failure as an error. The cursor then
    // goes to the first empty date field so the user can fill it in.
    if (!m_list.ok()) {
        if (m_list.refused)
            messages().warning(this, m_list.error);
        else
            messages().error(this, m_list.error);
        if (r.from.trimmed().isEmpty())
            m_from->setFocus();
        else if (r.to.trimmed().isEmpty())
            m_to->setFocus();
        return;
    }
    // The amount column name differs by screen. Columns are found by name in the returned result,
    // so their order in the result does not matter here.
    const QString amount = m_pension ? QStringLiteral("BES") : QStringLiteral("SENDIKA");
    m_model->setHorizontalHeaderLabels(m_pension
            ? QStringList { s("Adı ve Soyadı"), s("T.C.Kimlik No"), s("B.E.S. Kesintisi"), s("Tarih") }
            : QStringList { s("Adı ve Soyadı"), s("T.C.Kimlik No"), s("Sendika Kesintisi"), s("Sendikası"), s("Tarih") });
    const auto col = [&](const QString& name) { return static_cast<int>(m_list.rows.columns.indexOf(name)); };
    const int name = col(QStringLiteral("ADSOY")), tckno = col(QStringLiteral("TCKNO")), value = col(amount),
              tar = col(QStringLiteral("TAR")), senadi = col(QStringLiteral("SENADI"));
    // Each row gives name, ID number, amount, for unions the union name, and the date, in the
    // order of the header labels set above.
    for (const auto& row : m_list.rows.rows) {
        auto* money = new QStandardItem(reports::moneyText(services::listedMoney(row[value])));
        money->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QList<QStandardItem*> items { new QStandardItem(row[name].toString().trimmed()), new QStandardItem(row[tckno].toString().trimmed()), money };
        if (!m_pension)
            items << new QStandardItem(row[senadi].toString().trimmed());
        items << new QStandardItem(row[tar].toDate().toString(QStringLiteral("dd.MM.yyyy")));
        m_model->appendRow(items);
    }
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_total->setText(s("Toplam: ") + reports::moneyText(m_list.total));
}

void DetailListScreen::print()
{
    // Nothing is printed after a failed listing, nor when the listing has no rows and no valid
    // start date.
    if (!m_list.ok() || (m_list.rows.rows.isEmpty() && !m_list.from.isValid()))
        return;
    auto report = m_pension ? reports::makePensionDetailForm(m_list) : reports::makeUnionDetailForm(m_list);
    printForms(this, { report.get() }, true);
}

// The union variant is the shared body with pension false, so the union choice and the union reads
// are used.
TFRMSENLST::TFRMSENLST(services::Workspace workspace, QWidget* parent)
    : DetailListScreen(std::move(workspace), false, parent)
{
}

} // namespace ui
