/*
 * Shows the payroll lists of one month in a dialog with one tab and one button per list kind, plus
 * choices for unit, month, staff filter, union and four additions. Every choice change calls
 * query(), which builds a ListRequest from the widgets and the session year, reads the list
 * through the service, and fillGrid() rebuilds one shared QStandardItemModel and attaches it to
 * the current tab's grid. m_filling stops the combo and checkbox signals from querying while code
 * itself sets the widgets. Printing goes through a ListOutput, which is the printer dialog and
 * preview by default and can be swapped. activate() has to run before use: it fills the unit and
 * union choices, then unitChanged() leads to showList() and the first query.
 */
#include "ui/printouts/list_screen.h"

#include "services/shell/calendar.h"
#include "services/shell/code_lists.h"
#include "ui/printouts/pension_list_screen.h"
#include "ui/printouts/union_list_screen.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/report_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

    // Decodes the UTF-8 literals so the Turkish captions display correctly.
    QString s(const char* text) { return QString::fromUtf8(text); }

    // The default output: Qt's printer dialog, then either the preview or rendering straight onto
    // the printer.
    class DialogOutput final : public ListOutput {
    public:
        bool choosePrinter(QWidget* parent, QPrinter& printer) override
        {
            QPrintDialog dialog(&printer, parent);
            // Only an accepted dialog counts; closing it any other way reports a cancel.
            return dialog.exec() == QDialog::Accepted;
        }
        void show(QWidget* parent, reports::Report& report, QPrinter& printer, bool preview) override
        {
            // The preview path returns at once and leaves the printer's layout as printForms set
            // it.
            if (preview) {
                previewReport(report, parent, &printer);
                return;
            }
            // printForms set only the first form's layout, so each form printed directly puts its
            // own page layout on the printer before rendering.
            printer.setPageLayout(report.pageLayout());
            printer.setFullPage(true);
            report.render(printer);
        }
    };
    // Null means the default dialogs are used; the replacement is not owned here.
    ListOutput* g_output = nullptr;

    enum class Cell { Text, Money, Number, Date };
    // caption is the grid header, column is the name looked up in the list's own column names, and
    // cell picks the formatting and right alignment.
    struct GridColumn {
        const char* caption;
        const char* column;
        Cell cell = Cell::Text;
    };

    // What each tab's grid shows of the list's rows.
    std::vector<GridColumn> gridColumns(services::ListKind kind)
    {
        using services::ListKind;
        // The Summary kind gets no columns because fillGrid builds its grid from the summary
        // lines; a value outside the enum falls through to the empty list at the end.
        switch (kind) {
        case ListKind::Bank:
            return { { "Adı Soyadı", "ADSOY" }, { "Banka Hesap No", "BHN" }, { "Maaş Tut.", "NET", Cell::Money },
                { "Maaş Farkı", "FARK", Cell::Money }, { "Mesai", "MESAI", Cell::Money }, { "İkramiye", "IKRAMIYE", Cell::Money },
                { "Eğitim Yardımı", "EGITIM", Cell::Money }, { "Net Tutar", "NETTUT", Cell::Money }, { "T.C.Kimlik No", "TCKNO" } };
        case ListKind::Staff:
            return { { "Adı Soyadı", "ADSOY" }, { "Pozisyonu", "POZISYON" }, { "Öğrenim Durumu", "OGRACIK" },
                { "Yev.Tut", "YEVMIYE", Cell::Number }, { "Sigorta Sicil No", "SSN" }, { "Banka Hesap No", "BHN" },
                { "T.C.Kimlik No", "TCKNO" } };
        case ListKind::Insurance:
            return { { "Adı Soyadı", "ADSOY" }, { "Sigorta Sicil No", "SSN" }, { "Sig.Günü", "SG", Cell::Number },
                { "S.S.K. Matrahı", "SSKMATRAH", Cell::Money }, { "İşçi Hissesi", "SIGHI", Cell::Money },
                { "İşveren Hissesi", "SIGHD", Cell::Money }, { "Toplam", "TOPLAM", Cell::Money } };
        case ListKind::Unemployment:
            return { { "Adı Soyadı", "ADSOY" }, { "Sigorta Sicil No", "SSN" }, { "İşçi Hissesi", "ISSIZI", Cell::Money },
                { "İşveren Hissesi", "ISSIZD", Cell::Money }, { "Toplam", "TOPLAM", Cell::Money } };
        case ListKind::Union:
            return { { "Adı Soyadı", "ADSOY" }, { "T.C.Kimlik No", "TCKNO" }, { "Sendika Kesintisi", "SENDIKA", Cell::Money },
                { "Sendikası", "SENADI" } };
        case ListKind::Special:
            // The KES1 to KES5 captions are only placeholders: fillGrid replaces each with the
            // matching deduction name when one is set.
            return { { "Adı Soyadı", "ADSOY" }, { "Sigorta Sicil No", "SSN" }, { "KES1", "KES1", Cell::Number }, { "KES2", "KES2", Cell::Number },
                { "KES3", "KES3", Cell::Number }, { "KES4", "KES4", Cell::Number }, { "KES5", "KES5", Cell::Number },
                { "Toplam", "TOPLAM", Cell::Money } };
        case ListKind::Garnishment:
            return { { "Adı Soyadı", "ADSOY" }, { "T.C.Kimlik No", "TCKNO" }, { "İcra Kesintisi", "ICRA", Cell::Money } };
        case ListKind::Rent:
            return { { "Adı Soyadı", "ADSOY" }, { "Sigorta Sicil No", "SSN" }, { "Lojman Kirası", "KIRA", Cell::Money } };
        case ListKind::Tax:
            return { { "Adı Soyadı", "ADSOY" }, { "Sigorta Sicil No", "SSN" }, { "G.V.Matrahı", "GVMAT", Cell::Money },
                { "G.V.Oranı", "GVOR", Cell::Number }, { "G.V.Tutarı", "GELVER", Cell::Money }, { "D.V.Matrahı", "DVMAT", Cell::Money },
                { "D.V.Tutarı", "DAMVER", Cell::Money } };
        case ListKind::Bonus:
            return { { "Adı Soyadı", "ADSOY" }, { "Banka Hesap No", "BHN" }, { "İkramiye", "NET", Cell::Money },
                { "Matrah", "SSKMATRAH", Cell::Money } };
        case ListKind::Education:
            return { { "Adı Soyadı", "ADSOY" }, { "Banka Hesap No", "BHN" }, { "Eğitim Yardımı", "NET", Cell::Money },
                { "Matrah", "SSKMATRAH", Cell::Money } };
        case ListKind::Summary: return {};
        case ListKind::Pension:
            return { { "Adı Soyadı", "ADSOY" }, { "T.C.Kimlik No", "TCKNO" }, { "Doğum Tarihi", "DTAR", Cell::Date },
                { "Kesinti Tutarı", "BES", Cell::Money }, { "S.S.K. Matrahı", "SSKMATRAH", Cell::Money } };
        case ListKind::Base:
            return { { "Adı Soyadı", "ADSOY" }, { "Sigorta Sicil No", "SSN" }, { "Sigort Matrahı", "SSKMATRAH", Cell::Number } };
        }
        return {};
    }

    QString cellText(Cell cell, const QVariant& v)
    {
        switch (cell) {
        // Money and Number both read the value through listedMoney and differ only in the reports
        // formatting function used.
        case Cell::Money: return reports::moneyText(services::listedMoney(v));
        case Cell::Number: return reports::numberText(services::listedMoney(v));
        // A null or non-date value gives an invalid QDate, whose text is empty.
        case Cell::Date: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case Cell::Text: break;
        }
        return v.toString().trimmed();
    }

} // namespace

ListOutput& listOutput()
{
    // Created on first call; a replacement set through setListOutput takes precedence while it is
    // non-null.
    static DialogOutput dialogs;
    return g_output ? *g_output : dialogs;
}

void setListOutput(ListOutput* replacement) { g_output = replacement; }

void printForms(QWidget* parent, const std::vector<reports::Report*>& forms, bool preview)
{
    // With no forms, no printer dialog is shown.
    if (forms.empty())
        return;
    // The printer dialog opens with the first form's page layout and full-page mode.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(forms.front()->pageLayout());
    printer.setFullPage(true);
    // A cancelled printer dialog prints nothing.
    if (!listOutput().choosePrinter(parent, printer))
        return;
    // Each form goes to the same chosen printer; in preview mode each form opens its own preview.
    for (reports::Report* r : forms)
        listOutput().show(parent, *r, printer, preview);
}

TFRMLISTE::TFRMLISTE(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(s("BORDRO LİSTELERİ"));
    resize(1100, 680);
    auto* layout = new QVBoxLayout(this);

    auto* choices = new QGridLayout;
    m_unit = new QComboBox(this);
    m_unit->setMinimumWidth(280);
    m_month = new QComboBox(this);
    // Each item carries its month number 1 to 12, so an item's index is always the month minus
    // one, which chooseMonth and activate rely on.
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(services::monthName(m), m);
    m_staff = new QComboBox(this);
    // request() casts this combo's index straight to StaffFilter, so the caption order has to
    // match the enum's order.
    m_staff->addItems(services::staffFilterCaptions());
    m_union = new QComboBox(this);
    m_union->setMinimumWidth(200);
    m_bonus = new QCheckBox(s("İkramiye Ekle"), this);
    m_difference = new QCheckBox(s("Fark Ekle"), this);
    m_overtime = new QCheckBox(s("Mesai  Ekle"), this);
    m_education = new QCheckBox(s("Eğitim Yardımı Ekle"), this);
    choices->addWidget(new QLabel(s("Birim"), this), 0, 0);
    choices->addWidget(m_unit, 0, 1);
    choices->addWidget(new QLabel(s("Ay"), this), 0, 2);
    choices->addWidget(m_month, 0, 3);
    choices->addWidget(m_staff, 0, 4);
    choices->addWidget(new QLabel(s("Sendika"), this), 1, 0);
    choices->addWidget(m_union, 1, 1);
    choices->addWidget(m_bonus, 1, 2);
    choices->addWidget(m_difference, 1, 3);
    choices->addWidget(m_overtime, 1, 4);
    choices->addWidget(m_education, 1, 5);
    layout->addLayout(choices);

    m_heading = new QLabel(this);
    m_heading->setAlignment(Qt::AlignCenter);
    QFont big = m_heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_heading->setFont(big);
    m_date = new QLabel(this);
    m_date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_heading);
    layout->addWidget(m_date);

    auto* body = new QHBoxLayout;
    auto* buttons = new QVBoxLayout;
    m_tabs = new QTabWidget(this);
    m_model = new QStandardItemModel(this);
    // Tabs, buttons and m_grids are all added in listKinds() order, so a tab's index is the kind's
    // position in that list, which the currentChanged handler, showList and fillGrid rely on.
    for (const services::ListKindInfo& k : services::listKinds()) {
        auto* button = new QPushButton(k.button, this);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, kind = k.kind] { showList(kind); });
        auto* page = new QWidget(m_tabs);
        auto* pageLayout = new QVBoxLayout(page);
        QTableView* grid = readOnlyGrid(page);
        pageLayout->addWidget(grid);
        m_grids.push_back(grid);
        // The notice button exists only on the Staff tab.
        if (k.kind == services::ListKind::Staff) {
            m_notice = new QPushButton(s("Personel Bildirimi"), page);
            pageLayout->addWidget(m_notice, 0, Qt::AlignLeft);
            connect(m_notice, &QPushButton::clicked, this, &TFRMLISTE::printNotice);
        }
        if (k.kind == services::ListKind::Union) {
            m_unionTotals = new QLabel(page);
            auto* detail = new QPushButton(s("Detay Liste"), page);
            auto* row = new QHBoxLayout;
            row->addWidget(detail);
            row->addStretch();
            row->addWidget(m_unionTotals);
            pageLayout->addLayout(row);
            connect(detail, &QPushButton::clicked, this, [this] {
                // One detail screen is kept across clicks; QPointer turns null if the screen is
                // deleted, and it is then created again.
                static QPointer<TFRMSENLST> screen;
                if (!screen)
                    screen = new TFRMSENLST(m_workspace, this);
                // activate runs before every exec, so each opening reloads the detail list.
                screen->activate();
                screen->exec();
            });
        }
        if (k.kind == services::ListKind::Pension) {
            auto* detail = new QPushButton(s("Detay Liste"), page);
            pageLayout->addWidget(detail, 0, Qt::AlignLeft);
            connect(detail, &QPushButton::clicked, this, [this] {
                static QPointer<TFRMBESLST> screen;
                if (!screen)
                    screen = new TFRMBESLST(m_workspace, this);
                screen->activate();
                screen->exec();
            });
        }
        m_tabs->addTab(page, k.tab);
    }
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        const auto& kinds = services::listKinds();
        // showList sets m_kind before switching tabs, so the signal its own tab change raises
        // finds the same kind and does not query a second time; only a tab clicked by the user
        // reaches showList here.
        if (index >= 0 && size_t(index) < kinds.size() && kinds[size_t(index)].kind != m_kind)
            showList(kinds[size_t(index)].kind);
    });
    buttons->addStretch();
    m_print = keyButton(s("Yazdır"), this);
    QPushButton* exit = keyButton(s("Çıkış"), this);
    buttons->addWidget(m_print);
    buttons->addWidget(exit);
    body->addLayout(buttons);
    body->addWidget(m_tabs, 1);
    layout->addLayout(body, 1);

    connect(m_print, &QPushButton::clicked, this, &TFRMLISTE::print);
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            unitChanged();
    });
    connect(m_month, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) {
            // The date line carries the month name, so it is refreshed before the query.
            m_date->setText(dateLine());
            query();
        }
    });
    for (QComboBox* box : { m_staff, m_union })
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                query();
        });
    for (QCheckBox* box : { m_bonus, m_difference, m_overtime, m_education })
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!m_filling)
                query();
        });
}

// Used only by the next activate(); 0 means the session's unit is taken instead.
void TFRMLISTE::presetUnit(int bkod) { m_presetUnit = bkod; }

void TFRMLISTE::activate()
{
    // clear, addItem and setCurrentIndex all emit currentIndexChanged; without the flag each would
    // query with half-filled choices.
    m_filling = true;
    QString error;
    const services::ListChoices choices = services::listChoices(m_workspace, false, true, &error);
    m_unit->clear();
    // Data 0 is the all-units item, which unitChanged and request() test for.
    m_unit->addItem(services::kAllUnits, 0);
    for (const db::ListUnit& u : choices.units)
        m_unit->addItem(u.name, u.bkod);
    const int preset = m_presetUnit != 0 ? m_presetUnit : m_session.ibkod;
    const int at = m_unit->findData(preset);
    // A preset or session unit that is not among the choices falls back to index 0, the all-units
    // item.
    m_unit->setCurrentIndex(at < 0 ? 0 : at);
    m_union->clear();
    m_union->addItem(services::kAllUnits, 0);
    // Namesake unions stay apart: each item keeps its code.
    for (const db::ListUnion& u : choices.unions)
        m_union->addItem(u.name, u.senkod);
    m_staff->setCurrentIndex(0);
    // An out-of-range session month is clamped: 0 selects January, 13 selects December.
    m_month->setCurrentIndex(std::clamp(m_session.ay, 1, 12) - 1);
    m_filling = false;
    if (!error.isEmpty())
        messages().error(this, error);
    m_date->setText(dateLine());
    // The notice button is visible only when the session's tur, trimmed and upper-cased, starts
    // with 'T'; " t" counts.
    m_notice->setVisible(m_session.tur.trimmed().toUpper().startsWith(u'T'));
    // "Yazdır" follows the operation right of the last lookup.
    m_print->setEnabled(m_session.k != QLatin1String("H"));
    // Each activation starts on the Bank list; unitChanged then runs the first query with the
    // refilled choices.
    m_kind = services::ListKind::Bank;
    unitChanged();
}

QString TFRMLISTE::dateLine() const
{
    // The first arg fills %1 with gun and the three-string arg fills %2 to %4 with the month name,
    // calyil and gunadi.
    return QStringLiteral("%1 %2 %3 %4").arg(m_session.gun).arg(services::monthName(m_month->currentData().toInt()), m_session.calyil, m_session.gunadi);
}

QString TFRMLISTE::heading() const { return m_heading->text(); }

void TFRMLISTE::unitChanged()
{
    const bool all = m_unit->currentData().toInt() == 0;
    m_filling = true;
    // A single unit resets the staff filter to its first entry under the flag, so no extra query
    // runs; request() also ignores the filter unless all units are chosen.
    if (!all)
        m_staff->setCurrentIndex(0);
    m_filling = false;
    m_staff->setVisible(all);
    m_unionTotals->setVisible(all);
    // Re-shows the current kind, which re-queries with the new unit.
    showList(m_kind);
}

void TFRMLISTE::showList(services::ListKind kind)
{
    m_kind = kind;
    const auto& kinds = services::listKinds();
    // Setting the tab may emit currentChanged, but m_kind already matches, so the handler does not
    // query again.
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].kind == kind)
            m_tabs->setCurrentIndex(static_cast<int>(i));
    m_heading->setText(services::listKindInfo(kind).heading);
    query();
}

void TFRMLISTE::chooseUnit(int bkod)
{
    const int at = m_unit->findData(bkod);
    // An unknown code changes nothing; a found one fires the unit signal, which runs unitChanged.
    if (at >= 0)
        m_unit->setCurrentIndex(at);
}

void TFRMLISTE::chooseMonth(int month) { m_month->setCurrentIndex(std::clamp(month, 1, 12) - 1); }

// An index past the combo's items leaves it with no selection (-1); request() turns that into 0
// through std::max.
void TFRMLISTE::chooseStaff(services::StaffFilter staff) { m_staff->setCurrentIndex(static_cast<int>(staff)); }

void TFRMLISTE::chooseUnion(int senkod)
{
    const int at = m_union->findData(senkod);
    if (at >= 0)
        m_union->setCurrentIndex(at);
}

void TFRMLISTE::setAdditions(bool bonus, bool difference, bool overtime, bool education)
{
    // All four boxes change under the flag, so one query runs instead of up to four.
    m_filling = true;
    m_bonus->setChecked(bonus);
    m_difference->setChecked(difference);
    m_overtime->setChecked(overtime);
    m_education->setChecked(education);
    m_filling = false;
    query();
}

services::ListRequest TFRMLISTE::request() const
{
    services::ListRequest r;
    r.kind = m_kind;
    // The year always comes from the session; this screen has no year choice.
    r.year = m_session.calyil;
    r.month = m_month->currentData().toInt();
    r.unit = m_unit->currentData().toInt();
    // The staff filter counts only for all units (unit 0); a single unit always asks for
    // StaffFilter::All.
    r.staff = r.unit == 0 ? static_cast<services::StaffFilter>(std::max(0, m_staff->currentIndex())) : services::StaffFilter::All;
    r.senkod = m_union->currentData().toInt();
    r.addBonus = m_bonus->isChecked();
    r.addDifference = m_difference->isChecked();
    r.addOvertime = m_overtime->isChecked();
    r.addEducation = m_education->isChecked();
    return r;
}

void TFRMLISTE::query()
{
    m_list = services::readPayrollList(m_workspace, request());
    // The grid is still refilled from whatever list came back after the error is shown.
    if (!m_list.ok())
        messages().error(this, m_list.error);
    fillGrid();
    // When the list has no union totals, the label keeps its earlier text.
    if (m_list.hasUnionTotals)
        m_unionTotals->setText(s("Bu  yıl Toplamı: %1     Toplam Kesinti: %2")
                                   .arg(reports::moneyText(m_list.unionYear), reports::moneyText(m_list.unionAll)));
}

void TFRMLISTE::fillGrid()
{
    // clear() drops headers as well as rows; one model is shared by every tab's grid.
    m_model->clear();
    if (m_kind == services::ListKind::Summary) {
        // The summary grid has a blank first header and an amount column; lines with shown false
        // are skipped.
        m_model->setHorizontalHeaderLabels({ QString(), s("Tutarı") });
        for (const services::SummaryLine& line : m_list.summary)
            if (line.shown) {
                auto* amount = new QStandardItem(reports::moneyText(line.amount));
                amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_model->appendRow({ new QStandardItem(line.caption), amount });
            }
    } else {
        const std::vector<GridColumn> columns = gridColumns(m_kind);
        QStringList headers;
        std::vector<int> at;
        for (const GridColumn& c : columns) {
            QString caption = s(c.caption);
            // The standing deductions are titled by their own names (ISCKES.HARNO).
            if (caption.startsWith(QLatin1String("KES")) && caption.size() == 4) {
                const QString name = m_list.deductions.names[size_t(caption.right(1).toInt() - 1)];
                if (!name.isEmpty())
                    caption = name;
            }
            headers << caption;
            // indexOf gives -1 for a column the list does not carry, and such cells stay blank.
            at.push_back(static_cast<int>(m_list.rows.columns.indexOf(QString::fromLatin1(c.column))));
        }
        m_model->setHorizontalHeaderLabels(headers);
        for (const auto& row : m_list.rows.rows) {
            QList<QStandardItem*> items;
            for (size_t i = 0; i < columns.size(); ++i) {
                auto* item = new QStandardItem(at[i] < 0 ? QString() : cellText(columns[i].cell, row[at[i]]));
                if (columns[i].cell == Cell::Money || columns[i].cell == Cell::Number)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                items << item;
            }
            m_model->appendRow(items);
        }
    }
    // The model is attached to the grid of the tab now current, which showList has just selected.
    QTableView* grid = m_grids[size_t(m_tabs->currentIndex())];
    grid->setModel(m_model);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void TFRMLISTE::print()
{
    // Checking the button's enabled state keeps the operation right in force when print() is
    // called from code, not only from a click.
    if (!m_print->isEnabled() || !m_list.ok())
        return;
    reports::ListForms forms = reports::makeListForms(m_list);
    // When no form can be made for this list, the service's message is shown and nothing prints.
    if (forms.reports.empty()) {
        messages().warning(this, forms.message);
        return;
    }
    // The forms keep ownership; the raw pointers are used only during printForms, while forms is
    // still alive.
    std::vector<reports::Report*> pointers;
    for (auto& r : forms.reports)
        pointers.push_back(r.get());
    // Preview is forced when the forms require it, or when the session's oniz is "E".
    printForms(this, pointers, forms.previewAlways || m_session.oniz == QLatin1String("E"));
}

void TFRMLISTE::printNotice()
{
    // The notice is printed only from the Staff list and only when that list loaded without error.
    if (m_kind != services::ListKind::Staff || !m_list.ok())
        return;
    auto report = reports::makeStaffNotice(m_list);
    printForms(this, { report.get() }, m_session.oniz == QLatin1String("E"));
}

} // namespace ui
