/*
 * Keeps the definition rows of one payroll kind in a grid model and edits them, with the kind's
 * header, in a modal dialog. Cell edits go through services::editMappingField. The "Kurumsal K."
 * and "Hesap" cells open the budget and formula pickers, which write into the row in place.
 * MappingService::open reads the list for the current bkod and kind, and fillBudget adds the
 * budget columns from the accounting database. post() writes the header and the rows together
 * whenever either is dirty, and it runs before the kind or staff changes, before a standard set or
 * a previous-year copy, and on exit. m_loading keeps programmatic header fills from counting as
 * edits.
 */
#include "ui/accounting/mapping_screen.h"

#include "services/shell/session.h"
#include "ui/accounting/mapping_pickers.h"
#include "ui/toolkit/button_cell_delegate.h"
#include "ui/toolkit/code_delegate.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {

    // One caption per Column enum value, in the enum's order (Hkod … Sno, 11 entries). headerData
    // indexes this array by section, so the two must change together.
    const char* const kHeaders[] = { "Hesap Kodu", "Kurumsal K.", "Fonk.Kod.", "F.Tipi", "Ekonomik K.", "Tür", "Dur",
        "Açıklama", "Hesap", "Hesap Şekli", "SNO" };
    // In OneUnit mode, "Nakit Türü" index 0..4 maps to kind '1'..'5'. chooseKind bounds-checks the
    // index against this array.
    const QChar kUnitKinds[] = { u'1', u'2', u'3', u'4', u'5' };

} // namespace

// A reset clears the dirty flag because the rows are taken as just read. fillBudget relies on this
// and puts the flag back itself.
void MappingGridModel::setRows(std::vector<services::MappingRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_dirty = false;
    endResetModel();
}

// Used after a row was changed through row(), which the model cannot see: it marks the list dirty
// and repaints every column of that row.
void MappingGridModel::rowUpdated(int r)
{
    m_dirty = true;
    emit dataChanged(index(r, 0), index(r, ColumnCount - 1));
}

// Returns the new row's index, which is the old size: with 3 rows the new row is 3.
int MappingGridModel::appendRow()
{
    const int r = int(m_rows.size());
    beginInsertRows({}, r, r);
    m_rows.push_back(services::newMappingRow());
    endInsertRows();
    m_dirty = true;
    return r;
}

// An out-of-range row, such as -1 when nothing is current, is ignored without marking dirty.
void MappingGridModel::removeRow(int r)
{
    if (r < 0 || r >= int(m_rows.size()))
        return;
    beginRemoveRows({}, r, r);
    m_rows.erase(m_rows.begin() + r);
    endRemoveRows();
    m_dirty = true;
}

// Only the Sno column is repainted. An empty list is not marked dirty.
void MappingGridModel::numberRows()
{
    services::numberMappingRows(m_rows);
    if (!m_rows.empty()) {
        m_dirty = true;
        emit dataChanged(index(0, Sno), index(int(m_rows.size()) - 1, Sno));
    }
}

// Flat table: a valid parent has no children.
int MappingGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int MappingGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

// Display and edit roles return the same value except in two columns. Hesap shows formulaMark
// rather than the formula text, and Hesapdur gives the stored code to the editor but the text from
// hesapdurText to the view.
QVariant MappingGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const services::MappingRow& r = m_rows.at(size_t(index.row()));
    switch (index.column()) {
    case Hkod:
        return r.hkod;
    case Kkod:
        return r.kkod;
    case Fkod:
        return r.fkod;
    case Ftip:
        return r.ftip;
    case Ekod:
        return r.ekod;
    case Tur:
        return r.tur;
    case Dur:
        return r.dur;
    case Acik:
        return r.acik;
    case Hesap:
        return services::formulaMark(r);
    case Hesapdur:
        return role == Qt::EditRole ? r.hesapdur : services::hesapdurText(r.hesapdur);
    case Sno:
        return r.sno;
    }
    return {};
}

// Only the six editable columns map to a field. A Refused edit is reported through refused (shown
// as a warning by the screen). Any result other than Changed leaves the row as it was and returns
// false. A changed Hkod also emits accountChanged, so the screen refills Açıklama from the account
// name.
bool MappingGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    services::MappingField field;
    switch (index.column()) {
    case Hkod: field = services::MappingField::Hkod; break;
    case Tur: field = services::MappingField::Tur; break;
    case Dur: field = services::MappingField::Dur; break;
    case Acik: field = services::MappingField::Acik; break;
    case Hesapdur: field = services::MappingField::Hesapdur; break;
    case Sno: field = services::MappingField::Sno; break;
    default: return false;
    }
    const services::MappingFieldEdit edit = services::editMappingField(m_rows.at(size_t(index.row())), field, value.toString());
    if (edit.result == services::MappingFieldEdit::Refused)
        emit refused(edit.message);
    if (edit.result != services::MappingFieldEdit::Changed)
        return false;
    rowUpdated(index.row());
    if (field == services::MappingField::Hkod)
        emit accountChanged(index.row());
    return true;
}

// The editable columns are exactly those setData accepts. Kkod, Fkod, Ftip, Ekod and Hesap are
// filled only through the pickers and fillBudget.
Qt::ItemFlags MappingGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (index.column()) {
    case Hkod:
    case Tur:
    case Dur:
    case Acik:
    case Hesapdur:
    case Sno:
        f |= Qt::ItemIsEditable;
        break;
    default:
        break;
    }
    return f;
}

// Rows are numbered from 1 in the vertical header, so section 0 shows 1.
QVariant MappingGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(kHeaders[section]) : QVariant();
}

// The first kind matches combo index 0: 'N' in Combined mode, '1' in OneUnit mode. m_session is
// taken from the moved-in workspace, so it depends on m_workspace being declared, and initialised,
// first.
TFRMNAKTAN::TFRMNAKTAN(services::Workspace workspace, Mode mode, int bkod,
    services::AccountingSide accounting, QWidget* parent)
    : QDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
    , m_mode(mode)
    , m_bkod(bkod)
    , m_kind(mode == Combined ? u'N' : u'1')
    , m_service(m_workspace, std::move(accounting), m_session.calyil)
{
    setWindowTitle(mode == Combined ? QStringLiteral("NAKİT TANIMLARI (BİRLEŞİK)") : QStringLiteral("NAKİT TANIMLARI (Otomatik)"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Nakit Türü"), this));
    m_kinds = new QComboBox(this);
    // In Combined mode only the first three entries have a kind of their own (see chooseKind).
    m_kinds->addItems({ QStringLiteral("Maaş Bordrosu"), QStringLiteral("Fark Bordrosu"), QStringLiteral("İkramiye"),
        QStringLiteral("Fazla Mesai"), QStringLiteral("Eğitim Yardımı") });
    top->addWidget(m_kinds);
    m_normal = new QRadioButton(QStringLiteral("Normal İşçi"), this);
    m_contract = new QRadioButton(QStringLiteral("Sözleşmeli"), this);
    m_normal->setChecked(true);
    top->addWidget(m_normal);
    top->addWidget(m_contract);
    top->addStretch(1);
    layout->addLayout(top);

    auto* header = new QGroupBox(this);
    auto* form = new QFormLayout(header);
    m_reason = new QLineEdit(header);
    m_reason->setMaxLength(50);
    form->addRow(QStringLiteral(" Veriliş Nedeni"), m_reason);
    m_payee = new QComboBox(header);
    form->addRow(QStringLiteral(" İlgili"), m_payee);
    m_unit = new QComboBox(header);
    form->addRow(QStringLiteral(" Birimi"), m_unit);
    auto* codes = new QHBoxLayout;
    // Four unit-code parts of at most 2 characters each. textEdited fires only on typing, so
    // showHeader's setText does not mark the header dirty.
    for (QLineEdit*& e : m_unitCode) {
        e = new QLineEdit(header);
        e->setMaxLength(2);
        e->setFixedWidth(40);
        codes->addWidget(e);
        connect(e, &QLineEdit::textEdited, this, &TFRMNAKTAN::headerEdited);
    }
    codes->addStretch(1);
    form->addRow(QStringLiteral(" Birimi Kodu"), codes);
    m_attachments = new QPlainTextEdit(header);
    m_attachments->setFixedHeight(60);
    form->addRow(QStringLiteral("EKLER"), m_attachments);
    layout->addWidget(header);

    m_model = new MappingGridModel(this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    // The budget and formula columns show a button. Its pressed signal, like a double-click in the
    // same columns, opens the matching picker for that row.
    auto* budgetButton = new ButtonCellDelegate(this);
    auto* formulaButton = new ButtonCellDelegate(this);
    m_grid->setItemDelegateForColumn(MappingGridModel::Kkod, budgetButton);
    m_grid->setItemDelegateForColumn(MappingGridModel::Hesap, formulaButton);
    m_grid->setItemDelegateForColumn(
        MappingGridModel::Hesapdur, new CodeDelegate({ QStringLiteral("Ayrı Ayrı"), QStringLiteral("Toplam") }, this));
    // One width per column; 11 values for ColumnCount.
    const int widths[] = { 120, 110, 95, 45, 85, 35, 35, 220, 50, 85, 45 };
    for (int c = 0; c < MappingGridModel::ColumnCount; ++c)
        m_grid->setColumnWidth(c, widths[c]);
    layout->addWidget(m_grid, 1);
    connect(budgetButton, &ButtonCellDelegate::pressed, this, [this](const QModelIndex& i) { pickBudget(i.row()); });
    connect(formulaButton, &ButtonCellDelegate::pressed, this, [this](const QModelIndex& i) { pickFormula(i.row()); });
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() == MappingGridModel::Kkod)
            pickBudget(i.row());
        else if (i.column() == MappingGridModel::Hesap)
            pickFormula(i.row());
    });
    connect(m_model, &MappingGridModel::accountChanged, this, &TFRMNAKTAN::lookUpAccount);
    connect(m_model, &MappingGridModel::refused, this, [this](const QString& m) { messages().warning(this, m); });

    // The grid's pop-up menu.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each action passes its 1-based position (1..3) to applyStandard as the staff set; staff is
    // captured by value.
    const char* const sets[] = { "Standart Hesap (Sürekli İşçi)", "Standart Hesap (Geçici İşçi)", "Sözleşmeli Personel" };
    for (int staff = 1; staff <= 3; ++staff) {
        auto* a = new QAction(QString::fromUtf8(sets[staff - 1]), m_grid);
        connect(a, &QAction::triggered, this, [this, staff] { applyStandard(staff); });
        m_grid->addAction(a);
    }
    auto* copy = new QAction(QStringLiteral("Önceki Yıldan Getir"), m_grid);
    connect(copy, &QAction::triggered, this, &TFRMNAKTAN::copyPreviousYear);
    m_grid->addAction(copy);
    auto* order = new QAction(QStringLiteral("Sırala"), m_grid);
    connect(order, &QAction::triggered, this, &TFRMNAKTAN::numberRows);
    m_grid->addAction(order);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Tür: B-Borç A-Alacak"), this));
    bottom->addWidget(new QLabel(QStringLiteral("Dur:T-Tahakkuk K-Kesinti C-Öden. Çek"), this));
    bottom->addStretch(1);
    auto* add = keyButton(QStringLiteral("F2-Ekle"), this);
    auto* remove = keyButton(QStringLiteral("F8-Sil"), this);
    auto* exit = keyButton(QStringLiteral("ESC-Çıkış"), this);
    bottom->addWidget(add);
    bottom->addWidget(remove);
    bottom->addWidget(exit);
    layout->addLayout(bottom);
    connect(add, &QPushButton::clicked, this, [this] { addRow(); });
    // currentIndex().row() is -1 when no cell is current, and removeRow then does nothing.
    connect(remove, &QPushButton::clicked, this, [this] { removeRow(m_grid->currentIndex().row()); });
    connect(exit, &QPushButton::clicked, this, &TFRMNAKTAN::exitScreen);

    // The accounting units and payees: told once when the accounting database cannot be used.
    m_payee->addItem(QString(), QVariant());
    m_unit->addItem(QString(), QString());
    if (accountingUsable()) {
        std::vector<db::AccountingChoice> choices;
        // Payee codes are stored as ints and unit codes as strings, the same types showHeader
        // passes to findData. A failure of one list is reported and the other is still tried.
        if (const services::Error e = m_service.payees(choices); e.ok()) {
            for (const db::AccountingChoice& c : choices)
                m_payee->addItem(c.name, c.code.toInt());
        } else {
            messages().error(this, e.text());
        }
        choices.clear();
        if (const services::Error e = m_service.units(choices); e.ok()) {
            for (const db::AccountingChoice& c : choices)
                m_unit->addItem(c.name, c.code);
        } else {
            messages().error(this, e.text());
        }
    }
    // activated and textEdited fire only on user action. textChanged also fires on setPlainText,
    // so it is filtered through m_loading.
    connect(m_reason, &QLineEdit::textEdited, this, &TFRMNAKTAN::headerEdited);
    connect(m_payee, &QComboBox::activated, this, &TFRMNAKTAN::headerEdited);
    connect(m_unit, &QComboBox::activated, this, &TFRMNAKTAN::headerEdited);
    connect(m_attachments, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            headerEdited();
    });

    // The first load passes true for createHeader, as kind changes do; staff changes and reloads
    // after a set or copy pass false.
    load(true);
    connect(m_kinds, &QComboBox::activated, this, &TFRMNAKTAN::chooseKind);
    connect(m_normal, &QRadioButton::clicked, this, [this] { chooseStaff(false); });
    connect(m_contract, &QRadioButton::clicked, this, [this] { chooseStaff(true); });
    resize(1100, 680);
}

// Modal and stack-owned; the dialog result is not used.
void TFRMNAKTAN::openMapping(services::Workspace workspace, Mode mode, int bkod,
    services::AccountingSide accounting, QWidget* parent)
{
    TFRMNAKTAN screen(std::move(workspace), mode, bkod, std::move(accounting), parent);
    screen.exec();
}

// The accounting problem is shown only on the first failed check per screen, and later calls
// return false silently.
bool TFRMNAKTAN::accountingUsable()
{
    if (m_service.accounting().usable())
        return true;
    if (!m_accountingTold) {
        m_accountingTold = true;
        messages().error(this, services::accountingUnreachable(m_service.accounting().problem));
    }
    return false;
}

// When open fails, the message is shown and whatever list it returned is still displayed. bkod and
// naktur are overwritten with the screen's own, so a later save goes to the current key.
void TFRMNAKTAN::load(bool createHeader)
{
    services::MappingList list;
    const services::Error e = m_service.open(m_bkod, m_kind, createHeader, list);
    if (!e.ok())
        messages().error(this, e.text());
    m_header = list.header;
    m_header.bkod = m_bkod;
    m_header.naktur = m_kind;
    m_headerDirty = false;
    showHeader();
    m_model->setRows(std::move(list.rows));
    fillBudget();
}

// Works on a copy so that a failed fill leaves the rows untouched. setRows clears the dirty flag,
// so a list that was dirty before is marked dirty again through row 0, which exists because empty
// lists return early.
void TFRMNAKTAN::fillBudget()
{
    if (m_model->rows().empty() || !accountingUsable())
        return;
    std::vector<services::MappingRow> rows = m_model->rows();
    if (const services::Error e = m_service.fillBudgetColumns(rows); !e.ok()) {
        messages().error(this, e.text());
        return;
    }
    const bool dirty = m_model->dirty();
    m_model->setRows(std::move(rows));
    if (dirty)
        m_model->rowUpdated(0);
}

// While m_loading is set, the attachments' textChanged does not mark the header dirty. A stored
// payee missing from the list is appended and selected: ckod 17, unlisted, becomes an item "17"
// with data 17. A null ckod or a blank bkod0 selects the empty entry.
void TFRMNAKTAN::showHeader()
{
    m_loading = true;
    m_reason->setText(m_header.acik);
    // A stored payee or unit the accounting database does not list (or cannot be read) stays as stored.
    int payee = m_header.ckod.isNull() ? 0 : m_payee->findData(m_header.ckod.toInt());
    if (payee < 0) {
        m_payee->addItem(m_header.ckod.toString(), m_header.ckod.toInt());
        payee = m_payee->count() - 1;
    }
    m_payee->setCurrentIndex(payee);
    int unit = m_header.bkod0.trimmed().isEmpty() ? 0 : m_unit->findData(m_header.bkod0.trimmed());
    if (unit < 0) {
        m_unit->addItem(m_header.bkod0.trimmed(), m_header.bkod0.trimmed());
        unit = m_unit->count() - 1;
    }
    m_unit->setCurrentIndex(unit);
    const QString parts[] = { m_header.bkod1, m_header.bkod2, m_header.bkod3, m_header.bkod4 };
    for (int i = 0; i < 4; ++i)
        m_unitCode[size_t(i)]->setText(parts[i].trimmed());
    m_attachments->setPlainText(m_header.ekler);
    m_loading = false;
}

// The reverse of showHeader. The empty payee entry writes a null ckod and the empty unit entry an
// empty bkod0; the unit-code parts are taken untrimmed.
void TFRMNAKTAN::readHeader()
{
    m_header.bkod = m_bkod;
    m_header.naktur = m_kind;
    m_header.acik = m_reason->text();
    m_header.ckod = m_payee->currentData();
    m_header.bkod0 = m_unit->currentData().toString();
    m_header.bkod1 = m_unitCode[0]->text();
    m_header.bkod2 = m_unitCode[1]->text();
    m_header.bkod3 = m_unitCode[2]->text();
    m_header.bkod4 = m_unitCode[3]->text();
    m_header.ekler = m_attachments->toPlainText();
}

void TFRMNAKTAN::headerEdited()
{
    if (!m_loading)
        m_headerDirty = true;
}

// Moving the current index off the cell and back closes any open editor, so its value goes through
// setData before the dirty check. On a failed save both dirty flags stay set, so a later post
// tries again and the caller does not go on.
bool TFRMNAKTAN::post()
{
    // A cell still being edited is committed by moving off it.
    const QModelIndex current = m_grid->currentIndex();
    m_grid->setCurrentIndex(QModelIndex());
    m_grid->setCurrentIndex(current);
    if (!m_model->dirty() && !m_headerDirty)
        return true;
    readHeader();
    if (const services::Error e = m_service.save(m_bkod, m_kind, m_header, m_model->rows()); !e.ok()) {
        messages().error(this, e.text());
        return false;
    }
    m_model->setClean();
    m_headerDirty = false;
    return true;
}

// On a failed post the box is set back to the current kind with its signals blocked. 'S' maps to
// 0, otherwise the kind's position in "12345" (OneUnit) or "NFI" (Combined), with -1 clamped to 0;
// for example 'F' in Combined mode gives index 1.
void TFRMNAKTAN::chooseKind(int index)
{
    if (!post()) {
        // The kind stays as it was while its edits are not written.
        const QSignalBlocker block(m_kinds);
        const QString kinds = m_mode == OneUnit ? QStringLiteral("12345") : QStringLiteral("NFI");
        m_kinds->setCurrentIndex(m_kind == u'S' ? 0 : std::max(0, int(kinds.indexOf(m_kind))));
        return;
    }
    if (m_mode == OneUnit) {
        if (index >= 0 && index < int(std::size(kUnitKinds)))
            m_kind = kUnitKinds[index];
    } else if (index == 0) {
        m_kind = m_contract->isChecked() ? u'S' : u'N';
    } else if (index == 1) {
        m_kind = u'F';
    } else if (index == 2) {
        m_kind = u'I';
    } // "Fazla Mesai" and "Eğitim Yardımı" have no combined kind: the kind stays.
    load(true);
}

// In Combined mode the radio buttons set the kind to 'S' or 'N' whichever kind was shown. In
// OneUnit mode the kind is kept and only the list is reloaded.
void TFRMNAKTAN::chooseStaff(bool contract)
{
    if (!post())
        return;
    if (m_mode == Combined)
        m_kind = contract ? u'S' : u'N';
    load(false);
}

int TFRMNAKTAN::addRow()
{
    const int row = m_model->appendRow();
    m_grid->setCurrentIndex(m_model->index(row, MappingGridModel::Hkod));
    return row;
}

void TFRMNAKTAN::removeRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    if (!messages().ask(this, QStringLiteral("BU KAYIT SİLİNECEK Mİ")))
        return;
    m_model->removeRow(row);
}

// The unit is taken from the header box as it stands, not from the stored header, and an empty one
// stops with a warning. An accepted pick is copied into the row by takeBudgetLine and marks the
// list dirty.
void TFRMNAKTAN::pickBudget(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QString bkod0 = m_unit->currentData().toString().trimmed();
    if (bkod0.isEmpty()) {
        messages().warning(this, QStringLiteral("DİKKAT! Birimi Seçiniz.."));
        return;
    }
    if (!accountingUsable())
        return;
    TFRMBUTBUL picker(m_service, bkod0, this);
    if (picker.exec() != QDialog::Accepted)
        return;
    services::takeBudgetLine(m_model->row(row), picker.picked());
    m_model->rowUpdated(row);
}

// The picker starts from the row's current formula and the screen's kind; only an accepted dialog
// replaces it.
void TFRMNAKTAN::pickFormula(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    TFRMNAKHES picker(m_kind, m_model->row(row).hesap, this);
    if (picker.exec() != QDialog::Accepted)
        return;
    m_model->row(row).hesap = picker.formula();
    m_model->rowUpdated(row);
}

// Runs after setData changed Hkod. The account name replaces Açıklama and marks the row dirty; on
// a lookup error the row keeps its old text.
void TFRMNAKTAN::lookUpAccount(int row)
{
    if (!accountingUsable())
        return;
    QString name;
    if (const services::Error e = m_service.accountName(m_model->row(row).hkod, name); !e.ok()) {
        messages().error(this, e.text());
        return;
    }
    m_model->row(row).acik = name;
    m_model->rowUpdated(row);
}

// Pending edits are written first so that the reload cannot drop them. The first call does not
// confirm. If it is refused with kStandardQuestion, the user is asked and the call is repeated
// with confirmation. Done reloads without creating a header; other refusals are warnings and the
// rest are errors.
void TFRMNAKTAN::applyStandard(int staff)
{
    if (!post())
        return;
    services::MappingChange c = services::applyStandardSet(m_workspace, m_bkod, m_kind, m_session.calyil, staff, false);
    if (c.outcome == services::Outcome::Refused && c.message == services::kStandardQuestion) {
        if (!messages().ask(this, c.message))
            return;
        c = services::applyStandardSet(m_workspace, m_bkod, m_kind, m_session.calyil, staff, true);
    }
    if (c.outcome == services::Outcome::Done)
        load(false);
    else if (c.outcome == services::Outcome::Refused)
        messages().warning(this, c.message);
    else
        messages().error(this, c.message);
}

// Same two-step confirmation as applyStandard, with kCopyQuestion. On Done the list is reloaded
// and the service's message is shown as information.
void TFRMNAKTAN::copyPreviousYear()
{
    if (!post())
        return;
    services::MappingChange c
        = services::copyPreviousYear(m_workspace, m_service.accounting(), m_bkod, m_kind, m_session.calyil, false);
    if (c.outcome == services::Outcome::Refused && c.message == services::kCopyQuestion) {
        if (!messages().ask(this, c.message))
            return;
        c = services::copyPreviousYear(m_workspace, m_service.accounting(), m_bkod, m_kind, m_session.calyil, true);
    }
    if (c.outcome == services::Outcome::Done) {
        load(false);
        messages().info(this, c.message);
    } else if (c.outcome == services::Outcome::Refused) {
        messages().warning(this, c.message);
    } else {
        messages().error(this, c.message);
    }
}

void TFRMNAKTAN::numberRows() { m_model->numberRows(); }

// The dialog stays open while post fails.
void TFRMNAKTAN::exitScreen()
{
    if (post())
        accept();
}

// Esc goes through the same post-then-accept path.
void TFRMNAKTAN::reject() { exitScreen(); }

// Closing the window is refused while post fails.
void TFRMNAKTAN::closeEvent(QCloseEvent* event)
{
    if (post())
        event->accept();
    else
        event->ignore();
}

} // namespace ui
