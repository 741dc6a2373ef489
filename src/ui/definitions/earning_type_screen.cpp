/*
 * Two dialogs for editing earning types and deduction names. TFRMHESTAN shows the earning types of
 * the staff kind picked in its combo box in two read-only grids, general lines and slot lines.
 * Both grids are filled by reload() from one shared m_lists, and an editable grid of deduction
 * names is backed by a DeductionNameSource. Double-clicking a row opens TFRMHTURG modally on that
 * row's hno and ptur, and afterwards the lists are read again. TFRMHTURG loads one row, shows or
 * hides its fields by the chosen kind and period codes, and stores the edited row through
 * saveEarningType.
 */
#include "ui/definitions/earning_type_screen.h"

#include "ui/toolkit/choice_boxes.h"
#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

    using services::earningTypeText;

    // Builds the columns of either grid. With slotLines the shown number is shifted and a "Kull."
    // column is added. That column reads `lists` through a pointer kept inside its lambda, so the
    // object it points to must outlive the model.
    std::vector<ListModel<db::EarningTypeDefinition>::Column> typeColumns(bool slotLines, const services::EarningTypeLists* lists)
    {
        using Row = db::EarningTypeDefinition;
        // Binds a member pointer and a column name, so each coded column is rendered by
        // earningTypeText under its own name, e.g. "GV" with r.gv.
        auto text = [](QString Row::*member, const char* column) {
            return [member, column](const Row& r) -> QVariant { return earningTypeText(QString::fromLatin1(column), r.*member); };
        };
        // Slot rows number from hno - 4, so hno 5 shows as 1; general rows show hno unchanged.
        std::vector<ListModel<Row>::Column> c {
            { QStringLiteral("No"), [slotLines](const Row& r) -> QVariant { return slotLines ? r.hno - 4 : r.hno; },
                Qt::AlignRight | Qt::AlignVCenter },
            { QStringLiteral("Açıklama"), [](const Row& r) -> QVariant { return r.adi; } },
            { QStringLiteral("Hes"), text(&Row::dur, "DUR") },
            { QStringLiteral("Gelir Ver."), text(&Row::gv, "GV") },
            { QStringLiteral("Dam.Ver."), text(&Row::dv, "DV") },
            { QStringLiteral("Sig.Mat."), text(&Row::sig, "SIG") },
            { QStringLiteral("İndirim"), text(&Row::ind, "IND") },
            { QStringLiteral("HesapTürü"), text(&Row::tur, "TUR") },
            { QStringLiteral("Gün/Ay"), text(&Row::ag, "AG") },
            { QStringLiteral("Tutar"), [](const Row& r) -> QVariant { return moneyText(r.kaz1); }, Qt::AlignRight | Qt::AlignVCenter },
        };
        if (slotLines)
            c.push_back({ QStringLiteral("Kull."), [lists](const Row& r) -> QVariant {
                             // The used flags are indexed from hno - 5, so the row shown as 1 (hno
                             // 5) reads used[0]. Rows with n below 0 or at kEarningSlots and above
                             // show blank instead of indexing out of range.
                             const int n = r.hno - 5;
                             return n >= 0 && n < db::kEarningSlots && lists->used[static_cast<size_t>(n)] ? QStringLiteral("*")
                                                                                                          : QString();
                         },
                Qt::AlignCenter });
        return c;
    }

    // Columns size to their contents except column 1 ("Açıklama"), which takes the spare width.
    // Stretching of the last section is turned off so it does not compete with column 1. The
    // custom context-menu policy lets TFRMHESTAN attach its own pop-up.
    QTableView* typeGrid(QWidget* parent, QAbstractItemModel* model)
    {
        QTableView* g = readOnlyGrid(parent);
        g->setModel(model);
        g->horizontalHeader()->setStretchLastSection(false);
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        return g;
    }

    // The text both amount fields are reset to when the kind box is activated.
    const QString kAmountUnits = QStringLiteral("0,00");

} // namespace

// ---- TFRMHTURG ----

TFRMHTURG::TFRMHTURG(services::Workspace workspace, int hno, const QString& ptur, Mode mode, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_mode(mode)
{
    setWindowTitle(QStringLiteral("BİLGİ GİRİŞİ"));
    // Fills m_row and m_found. On an error the message is shown but the dialog is still built from
    // m_row as it stands; save() does nothing while m_found is false.
    if (const services::Error e = services::findEarningType(m_workspace, hno, ptur, m_row, m_found); !e.ok())
        messages().error(this, e.text());

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_name = new QLineEdit(this);
    m_name->setMaxLength(15);
    m_dur = new CodedBox({ QStringLiteral("Var"), QStringLiteral("Yok") }, this);
    m_gv = new FlagBox(this);
    m_dv = new FlagBox(this);
    m_sig = new FlagBox(this);
    m_ind = new FlagBox(this);
    m_tur = new CodedBox({ QStringLiteral("Sabit"), QStringLiteral("Değişken") }, this);
    m_amount = new QLineEdit(this);
    m_amount->setAlignment(Qt::AlignRight);
    m_ag = new CodedBox({ QStringLiteral("Aylık"), QStringLiteral("Günlük"), QStringLiteral("Saatlik") }, this);
    m_percent = new QLineEdit(this);
    m_percent->setAlignment(Qt::AlignRight);
    m_gt = new CodedBox({ QStringLiteral("Calışma Günü"), QStringLiteral("Yemek Günü"), QStringLiteral("Diğer") }, this);
    m_amountLabel = new QLabel(QStringLiteral("Ücret"), this);
    m_percentLabel = new QLabel(QStringLiteral("Yev. %"), this);
    m_daysLabel = new QLabel(QStringLiteral("Hesap Gün Türü"), this);

    form->addRow(QStringLiteral("Açıklama"), m_name);
    form->addRow(QStringLiteral("Hesap Durumu"), m_dur);
    form->addRow(QStringLiteral("Gelir Vergisine Dahil"), m_gv);
    form->addRow(QStringLiteral("Damga Vergisine Dahil"), m_dv);
    form->addRow(QStringLiteral("Sigorta Matrahına Dahil"), m_sig);
    form->addRow(QStringLiteral("İndirim"), m_ind);
    form->addRow(QStringLiteral("Hesap Türü"), m_tur);
    form->addRow(m_amountLabel, m_amount);
    form->addRow(QStringLiteral("Aylık /Günlük"), m_ag);
    form->addRow(m_percentLabel, m_percent);
    form->addRow(m_daysLabel, m_gt);

    m_name->setText(m_row.adi.trimmed());
    // Empty stored codes fall back to "V", "D", "A" and "C", so each box starts on a choice.
    m_dur->setCode(m_row.dur.isEmpty() ? QStringLiteral("V") : m_row.dur);
    m_gv->setFlag(m_row.gv);
    m_dv->setFlag(m_row.dv);
    m_sig->setFlag(m_row.sig);
    m_ind->setFlag(m_row.ind);
    m_tur->setCode(m_row.tur.isEmpty() ? QStringLiteral("D") : m_row.tur);
    m_ag->setCode(m_row.ag.isEmpty() ? QStringLiteral("A") : m_row.ag);
    m_gt->setCode(m_row.gt.isEmpty() ? QStringLiteral("C") : m_row.gt);
    // Both fields show the same stored kaz1; showVisibility decides which of them is visible.
    m_amount->setText(editableAmountText(m_row.kaz1));
    m_percent->setText(editableAmountText(m_row.kaz1));

    // The general lines keep their name, state and kind: the calculation knows them by line.
    const bool general = mode == General;
    // editedRow still reads these widgets, so a general line is stored with its loaded name
    // (trimmed), state and kind.
    m_name->setReadOnly(general);
    m_dur->setEnabled(!general);
    m_tur->setEnabled(!general);

    // One column, two captions: what is typed in one shows in the other.
    connect(m_amount, &QLineEdit::textEdited, m_percent, &QLineEdit::setText);
    // textEdited fires only on typing, not on setText, so this mirroring does not bounce back and
    // forth.
    connect(m_percent, &QLineEdit::textEdited, m_amount, &QLineEdit::setText);
    // A type that changes between fixed and variable starts again from no amount.
    connect(m_tur, &QComboBox::activated, this, [this] {
        // The amount field's visibility depends on the kind, so visibility is recomputed after the
        // reset.
        m_amount->setText(kAmountUnits);
        m_percent->setText(kAmountUnits);
        showVisibility();
    });
    // A period change only alters which fields are shown; values are kept.
    connect(m_ag, &QComboBox::activated, this, &TFRMHTURG::showVisibility);

    auto* buttons = new QHBoxLayout;
    auto* saveButton = keyButton(QStringLiteral("F5-Kayıt"), this);
    auto* cancelButton = keyButton(QStringLiteral("ESC-İptal"), this);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &TFRMHTURG::save);
    connect(cancelButton, &QPushButton::clicked, this, &TFRMHTURG::cancel);
    // Run once here so the first view matches the loaded codes.
    showVisibility();
}

// Maps "GV", "DV", "SIG" and "IND" to their boxes; any other name gives nullptr, which callers
// must check.
FlagBox* TFRMHTURG::flag(const QString& column) const
{
    if (column == QLatin1String("GV"))
        return m_gv;
    if (column == QLatin1String("DV"))
        return m_dv;
    if (column == QLatin1String("SIG"))
        return m_sig;
    if (column == QLatin1String("IND"))
        return m_ind;
    return nullptr;
}

// The amount field shows only for kind "S", the day-type box for period "G" or "S", and the
// percentage only for period "S". Example: kind "D" with period "S" hides the amount and shows the
// percentage and day type. Kind "S" with period "S" shows both amount and percentage, with the
// same mirrored value.
void TFRMHTURG::showVisibility()
{
    const QString tur = m_tur->code();
    const QString ag = m_ag->code();
    m_amountLabel->setVisible(tur == QLatin1String("S"));
    m_amount->setVisible(tur == QLatin1String("S"));
    m_daysLabel->setVisible(ag == QLatin1String("G") || ag == QLatin1String("S"));
    m_gt->setVisible(ag == QLatin1String("G") || ag == QLatin1String("S"));
    m_percentLabel->setVisible(ag == QLatin1String("S"));
    m_percent->setVisible(ag == QLatin1String("S"));
}

// Starts from m_row, so fields the form does not edit keep their loaded values; kaz1 is filled in
// by save(), not here.
db::EarningTypeDefinition TFRMHTURG::editedRow() const
{
    db::EarningTypeDefinition r = m_row;
    r.adi = m_name->text().trimmed();
    r.dur = m_dur->code();
    r.gv = m_gv->flag();
    r.dv = m_dv->flag();
    r.sig = m_sig->flag();
    r.ind = m_ind->flag();
    r.tur = m_tur->code();
    r.ag = m_ag->code();
    r.gt = m_gt->code();
    return r;
}

bool TFRMHTURG::save()
{
    if (!m_found)
        return false;
    db::EarningTypeDefinition r = editedRow();
    const QString amountText = m_amount->text().trimmed();
    // Only m_amount is parsed; the mirroring keeps it equal to the percentage field. Text that
    // does not parse is refused and focus goes to whichever field is visible. An empty field is
    // accepted and stores an empty amount.
    if (!amountText.isEmpty() && !parseAmountText(amountText, r.kaz1)) {
        messages().warning(this, QStringLiteral("DİKKAT! Tutar geçerli bir sayı değil."));
        (m_amount->isVisible() ? m_amount : m_percent)->setFocus();
        return false;
    }
    if (amountText.isEmpty())
        r.kaz1 = {};
    const services::TypeAction result = services::saveEarningType(m_workspace, r);
    // A Refused status is shown as a warning and anything else as an error; either way the dialog
    // stays open with its edits.
    if (!result.ok()) {
        if (result.status == services::TypeAction::Status::Refused)
            messages().warning(this, result.text);
        else
            messages().error(this, result.text);
        return false;
    }
    // m_row is updated only after a successful store, so it matches what was written.
    m_row = r;
    closeWith(QDialog::Accepted);
    return true;
}

void TFRMHTURG::cancel() { closeWith(QDialog::Rejected); }

// ---- TFRMHESTAN ----

TFRMHESTAN::TFRMHESTAN(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
    , m_deductionSource(std::make_unique<services::DeductionNameSource>(m_workspace, m_session))
{
    setWindowTitle(QStringLiteral("HESAP TANIMLARI"));
    auto* layout = new QVBoxLayout(this);

    auto* kindLine = new QHBoxLayout;
    kindLine->addWidget(new QLabel(QStringLiteral("Personel Türü"), this));
    m_kind = new QComboBox(this);
    m_kind->addItems({ QStringLiteral("Normal İşçi"), QStringLiteral("Sözleşmeli İşçi") });
    kindLine->addWidget(m_kind);
    kindLine->addStretch(1);
    layout->addLayout(kindLine);
    // Choosing the other staff kind reloads both earning grids at once.
    connect(m_kind, &QComboBox::currentIndexChanged, this, &TFRMHESTAN::reload);

    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs, 1);

    auto* earnings = new QWidget(m_tabs);
    auto* earningsLayout = new QVBoxLayout(earnings);
    // Both models hold &m_lists. reload() assigns into that member rather than replacing it, so
    // the "Kull." column always reads the current flags.
    m_generalModel = new ListModel<db::EarningTypeDefinition>(typeColumns(false, &m_lists), this);
    m_slotModel = new ListModel<db::EarningTypeDefinition>(typeColumns(true, &m_lists), this);
    m_generalGrid = typeGrid(earnings, m_generalModel);
    m_slotGrid = typeGrid(earnings, m_slotModel);
    // The general grid is capped at about five rows; the slot grid takes the remaining height.
    m_generalGrid->setMaximumHeight(m_generalGrid->verticalHeader()->defaultSectionSize() * 5 + 8);
    earningsLayout->addWidget(m_generalGrid);
    earningsLayout->addWidget(m_slotGrid, 1);
    m_tabs->addTab(earnings, QStringLiteral("Kazançlar"));
    connect(m_generalGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { editGeneral(i.row()); });
    connect(m_slotGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { editSlot(i.row()); });
    for (QTableView* grid : { m_generalGrid, m_slotGrid })
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            QMenu menu(this);
            QAction* create = menu.addAction(QStringLiteral("Oluştur"));
            QAction* raise = menu.addAction(QStringLiteral("Seyyanen Zam"));
            raise->setEnabled(grid == m_slotGrid);
            QAction* chosen = menu.exec(grid->viewport()->mapToGlobal(at));
            if (chosen == create)
                createDefaults();
            else if (chosen == raise)
                flatRaise(grid->currentIndex().row());
        });

    auto* deductions = new QWidget(m_tabs);
    auto* deductionLayout = new QVBoxLayout(deductions);
    using Kind = EditableGridModel::Kind;
    // Each column gives its caption, field name, kind, editable flag and, where set, a maximum
    // length (25 for names, 1 for "AKTIF"). "AKTIF" is displayed through flagText.
    m_deductions = new EditableGridModel(*m_deductionSource,
        { { QStringLiteral("S.No"), QStringLiteral("HARNO"), Kind::Number, true },
            { QStringLiteral("Kesinti Adı"), QStringLiteral("KESADI"), Kind::Text, true, 25 },
            { QStringLiteral("Tutar"), QStringLiteral("TUTAR"), Kind::Money, true },
            { QStringLiteral("Aktif"), QStringLiteral("AKTIF"), Kind::Text, true, 1,
                [](const QVariant& v) { return flagText(v.toString()); } } },
        this);
    m_deductionGrid = readOnlyGrid(deductions);
    m_deductionGrid->setModel(m_deductions);
    // Single cells are selected and editing starts on a double click or any key.
    m_deductionGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_deductionGrid->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_deductionGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    deductionLayout->addWidget(m_deductionGrid, 1);
    auto* deductionButtons = new QHBoxLayout;
    m_addDeduction = keyButton(QStringLiteral("Ekle"), deductions);
    auto* saveDeduction = keyButton(QStringLiteral("Kayıt"), deductions);
    auto* cancelDeduction = keyButton(QStringLiteral("İptal"), deductions);
    deductionButtons->addWidget(m_addDeduction);
    deductionButtons->addWidget(saveDeduction);
    deductionButtons->addWidget(cancelDeduction);
    deductionButtons->addStretch(1);
    deductionLayout->addLayout(deductionButtons);
    m_tabs->addTab(deductions, QStringLiteral("Kesintiler"));
    connect(m_addDeduction, &QPushButton::clicked, this, &TFRMHESTAN::addDeduction);
    connect(saveDeduction, &QPushButton::clicked, this, &TFRMHESTAN::saveDeductions);
    connect(cancelDeduction, &QPushButton::clicked, m_deductions, &EditableGridModel::dropChanges);
    // "Kayıt" and "İptal" are enabled only while edits are pending, and they start disabled.
    connect(m_deductions, &EditableGridModel::pendingChanged, this, [saveDeduction, cancelDeduction](bool pending) {
        saveDeduction->setEnabled(pending);
        cancelDeduction->setEnabled(pending);
    });
    saveDeduction->setEnabled(false);
    cancelDeduction->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    auto* exitButton = keyButton(QStringLiteral("ESC-Çıkış"), this);
    buttons->addStretch(1);
    buttons->addWidget(exitButton);
    layout->addLayout(buttons);
    connect(exitButton, &QPushButton::clicked, this, &TFRMHESTAN::exit);
    resize(900, 620);
}

TFRMHESTAN::~TFRMHESTAN() = default;

// Index 1 gives "S" and any other index "N". setStaffKind maps "S" to 1 and everything else to 0.
// A changed index triggers reload() through the signal connected above.
QString TFRMHESTAN::staffKind() const { return m_kind->currentIndex() == 1 ? QStringLiteral("S") : QStringLiteral("N"); }

void TFRMHESTAN::setStaffKind(const QString& ptur) { m_kind->setCurrentIndex(ptur == QLatin1String("S") ? 1 : 0); }

// Order: first tab, earning types of the current kind, then the deduction names.
void TFRMHESTAN::activate()
{
    m_tabs->setCurrentIndex(0);
    reload();
    if (const services::Error e = m_deductions->load(); !e.ok())
        messages().error(this, e.text());
}

// Loads into a local object for the working year calyil. It is assigned even after an error, so
// the grids never keep rows of the previously chosen kind.
void TFRMHESTAN::reload()
{
    services::EarningTypeLists lists;
    if (const services::Error e = services::loadEarningTypes(m_workspace, staffKind(), m_session.calyil, lists); !e.ok())
        messages().error(this, e.text());
    m_lists = lists;
    m_generalModel->setRows(m_lists.general);
    m_slotModel->setRows(m_lists.slotLines);
}

void TFRMHESTAN::editGeneral(int row)
{
    // rowAt gives null for a row outside the model, and then nothing opens.
    const db::EarningTypeDefinition* r = m_generalModel->rowAt(row);
    if (!r)
        return;
    TFRMHTURG editor(m_workspace, r->hno, r->ptur, TFRMHTURG::General, this);
    editor.exec();
    // Reloads whether the editor was saved or cancelled.
    reload();
}

void TFRMHESTAN::editSlot(int row)
{
    const db::EarningTypeDefinition* r = m_slotModel->rowAt(row);
    if (!r)
        return;
    // Same as editGeneral, with the editor in Slot mode.
    TFRMHTURG editor(m_workspace, r->hno, r->ptur, TFRMHTURG::Slot, this);
    editor.exec();
    reload();
}

void TFRMHESTAN::createDefaults()
{
    // Only an empty list gets the default set; otherwise nothing happens, as before.
    if (!m_lists.general.empty())
        return;
    // Builds the default set for the staff kind currently chosen, then reloads even when that
    // failed.
    const services::TypeAction result = services::createDefaultTypes(m_workspace, staffKind());
    if (!result.ok())
        messages().error(this, result.text);
    reload();
}

void TFRMHESTAN::flatRaise(int slotRow)
{
    const db::EarningTypeDefinition* r = m_slotModel->rowAt(slotRow);
    if (!r)
        return;
    // The used flag is derived as in the "Kull." column: hno 7 gives n 2 and reads used[2].
    const int n = r->hno - 5;
    const bool used = n >= 0 && n < db::kEarningSlots && m_lists.used[static_cast<size_t>(n)];
    // A non-empty refusal text stops the raise before the confirmation question is asked.
    if (const QString refusal = services::flatRaiseRefusal(m_workspace, m_session, *r, used); !refusal.isEmpty()) {
        messages().warning(this, refusal);
        return;
    }
    if (!messages().ask(this, services::kFlatRaiseQuestion))
        return;
    // Runs only after the user confirms, and the grids are reloaded afterwards.
    const services::TypeAction result = services::applyFlatRaise(m_workspace, *r);
    if (!result.ok())
        messages().error(this, result.text);
    reload();
}

void TFRMHESTAN::addDeduction()
{
    // Five names at most: the worker record has five deduction columns.
    if (m_deductions->rowCount() >= 5)
        return;
    // The new row becomes current so typing starts in its first column.
    const int row = m_deductions->appendRow();
    m_deductionGrid->setCurrentIndex(m_deductions->index(row, 0));
}

bool TFRMHESTAN::saveDeductions()
{
    // With nothing pending this counts as success.
    if (!m_deductions->hasChanges())
        return true;
    // A refused save is shown as a warning and returns false; the pending edits remain in the
    // model.
    if (const services::Error e = m_deductions->saveChanges(); !e.ok()) {
        messages().warning(this, e.text());
        return false;
    }
    return true;
}

void TFRMHESTAN::exit()
{
    // Closing is refused while pending edits fail to save; after a successful save the dialog
    // still closes as Rejected.
    if (!saveDeductions())
        return;
    closeWith(QDialog::Rejected);
}

} // namespace ui
