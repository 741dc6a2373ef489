/*
 * Shows a unit's attendance rows in an editable grid and writes the grid's pending edits together.
 * activate fills the unit box, reads the extra day slots and builds the model from fixed columns
 * plus one column per slot, then loads the rows. SORGULA points m_source at m_unit before each
 * load, and both a unit change and a transfer reload through it. The insurance-day box feeds
 * m_insuranceDays, which only the computed "Eksik Gün" column reads. Edits stay in the model until
 * saveChanges, so the unit switch and the transfer offer to save them before reloading.
 */
#include "ui/personnel/attendance_screen.h"

#include "services/shell/code_lists.h"
#include "services/special/severance.h"
#include "ui/personnel/attendance_transfer_screen.h"
#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

    // Matches a stored code against the first two characters of each reason entry and returns the
    // whole entry. An empty code, or one that no entry starts with, comes back unchanged, so the
    // grid then shows the raw code.
    QString reasonText(const QString& code)
    {
        for (const QString& entry : services::missingDayReasons())
            if (!code.isEmpty() && entry.left(2) == code)
                return entry;
        return code;
    }

    // The missing-day reason: a list of the entries, the cell keeps the two-digit code.
    class ReasonDelegate : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
        {
            auto* box = new QComboBox(parent);
            // The blank first item lets the clerk clear the reason: its text has an empty
            // two-character prefix, so setModelData writes an empty code.
            box->addItem(QString());
            box->addItems(services::missingDayReasons());
            return box;
        }
        void setEditorData(QWidget* editor, const QModelIndex& index) const override
        {
            auto* box = static_cast<QComboBox*>(editor);
            // Only the cell's first two characters are matched, through reasonText, against the
            // combo texts. A code with no entry gives -1 and falls back to the blank item.
            const int at = box->findText(reasonText(index.data(Qt::EditRole).toString().left(2)));
            box->setCurrentIndex(at < 0 ? 0 : at);
        }
        void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
        {
            // Only the two-character prefix is stored, which fits the width of 2 that buildModel
            // gives this column.
            model->setData(index, static_cast<QComboBox*>(editor)->currentText().left(2), Qt::EditRole);
        }
    };

    QString daysShown(const QVariant& v) { return services::dayText(services::moneyOf(v)); }

    // An empty cell is checked as "0", so clearing a day field is accepted. With `whole` true,
    // parseDayCount is asked to take whole days only; the slot columns pass true and the fixed day
    // columns pass false. The parsed value is thrown away, and only the returned message is used
    // as the column's check result.
    QString dayCheck(const QString& caption, const QString& text, bool whole)
    {
        core::Money days;
        return services::parseDayCount(caption, text.isEmpty() ? QStringLiteral("0") : text, days, whole);
    }

} // namespace

// Members are initialised in declaration order, so m_session reads workspace.session() before the
// workspace is moved into m_workspace. m_source is then built from the moved-in m_workspace.
TFRMPUANTAJ::TFRMPUANTAJ(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(workspace.session())
    , m_workspace(std::move(workspace))
    , m_source(m_workspace, m_session)
{
    setWindowTitle(QStringLiteral("PUANTAJ BİLGİLERİ"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_units = new QComboBox(this);
    m_units->setMinimumWidth(280);
    m_insurance = new QLineEdit(QStringLiteral("30"), this);
    // Accepts up to two digits, then optionally a comma and up to two decimals, as in "30" or
    // "29,5". insuranceEdited uses only the part before the comma.
    m_insurance->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}(,[0-9]{0,2})?")), this));
    m_insurance->setMaximumWidth(60);
    auto* saveHere = new QPushButton(this);
    saveHere->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    saveHere->setToolTip(QStringLiteral("Değişiklikleri kaydet"));
    top->addWidget(new QLabel(QStringLiteral("Birim"), this));
    top->addWidget(m_units);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral(" Sigorta Günü"), this));
    top->addWidget(m_insurance);
    top->addWidget(saveHere);
    top->addStretch(1);
    layout->addLayout(top);
    m_grid = readOnlyGrid(this);
    // The grid starts from the shared read-only setup and is made editable here. The model's
    // column flags still decide which cells accept an edit.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    auto* transferButton = keyButton(QStringLiteral("Aktar"), this);
    auto* saveButton = keyButton(QStringLiteral("Kayıt"), this);
    auto* cancelButton = keyButton(QStringLiteral("İptal"), this);
    buttons->addWidget(transferButton);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(saveHere, &QPushButton::clicked, this, &TFRMPUANTAJ::saveChanges);
    connect(saveButton, &QPushButton::clicked, this, &TFRMPUANTAJ::save);
    connect(cancelButton, &QPushButton::clicked, this, &TFRMPUANTAJ::cancel);
    connect(transferButton, &QPushButton::clicked, this, &TFRMPUANTAJ::transfer);
    connect(m_insurance, &QLineEdit::textEdited, this, &TFRMPUANTAJ::insuranceEdited);
    connect(m_insurance, &QLineEdit::returnPressed, this, &TFRMPUANTAJ::saveChanges);
    // activated fires only on a choice the clerk makes, not on the setCurrentIndex call in
    // COMBODOLDUR. If the clerk agrees to save and the save fails, the handler returns before
    // m_unit changes, so the loaded rows and their edits stay in place.
    connect(m_units, &QComboBox::activated, this, [this] {
        // A unit change reads the rows again; pending edits are kept only if the clerk saves them first.
        if (m_model && m_model->hasChanges()
            && messages().ask(this, QStringLiteral("DİKKAT! Puantajda kaydedilmemiş değişiklikler var. Kaydedilsin mi?"))
            && !saveChanges())
            return;
        m_unit = m_units->currentData().toInt();
        SORGULA();
    });
    resize(1180, 640);
}

TFRMPUANTAJ::~TFRMPUANTAJ() = default;

void TFRMPUANTAJ::openAttendance(services::Workspace workspace, int bkod, QWidget* parent)
{
    // presetUnit must run before activate, because COMBODOLDUR selects m_openerUnit when it fills
    // the box.
    TFRMPUANTAJ screen(std::move(workspace), parent);
    screen.presetUnit(bkod);
    screen.activate();
    screen.exec();
}

void TFRMPUANTAJ::activate()
{
    // The order matters: COMBODOLDUR sets m_unit, buildModel needs m_slots, and SORGULA needs the
    // model that buildModel creates.
    COMBODOLDUR();
    m_insuranceDays = 30;
    m_insurance->setText(QStringLiteral("30"));
    QString error;
    // An error is reported, but the screen goes on with whatever slots came back.
    m_slots = services::attendanceSlots(m_workspace, &error);
    if (!error.isEmpty())
        messages().error(this, error);
    buildModel();
    SORGULA();
}

void TFRMPUANTAJ::COMBODOLDUR()
{
    m_units->clear();
    // Code 0 is the all-units choice. Because m_openerUnit defaults to 0, this entry is selected
    // when no unit was preset.
    m_units->addItem(services::kAllChoice, 0);
    QString error;
    for (const services::CodeName& u : services::attendanceUnits(m_workspace, &error))
        m_units->addItem(u.name, u.code);
    if (!error.isEmpty())
        messages().error(this, error);
    // An opener unit that is not in the list falls back to index 0, the all-units entry.
    const int at = m_units->findData(m_openerUnit);
    m_units->setCurrentIndex(at < 0 ? 0 : at);
    m_unit = m_units->currentData().toInt();
}

void TFRMPUANTAJ::buildModel()
{
    using Kind = EditableGridModel::Kind;
    // Builds one editable Money column per fixed day field; their checks allow fractional days.
    const auto day = [](const char* header, const char* field) {
        const QString caption = QString::fromUtf8(header);
        return EditableGridModel::Column { caption, QString::fromLatin1(field), Kind::Money, true, 0, daysShown,
            [caption](const QString& t) { return dayCheck(caption, t, false); } };
    };
    std::vector<EditableGridModel::Column> columns {
        { QStringLiteral("Adı Soyadı"), QStringLiteral("ADSOY"), Kind::Text, false },
        { QStringLiteral("Pozisyonu"), QStringLiteral("POZISYON"), Kind::Text, false },
        { QStringLiteral("Yemiye"), QStringLiteral("YEVMIYE"), Kind::Money, false },
        day("Sig.G.", "SG"),
        day("Çal.G.", "CG"),
        day("Yem.G.", "YG"),
        { QStringLiteral("Eksik Gün"), QStringLiteral("SG"), Kind::Money, false, 0,
            [this](const QVariant& v) {
                // This column reads the same SG field as "Sig.G.", but it is never edited. It
                // shows missingDays of the insurance days and the row's SG, and shows a blank cell
                // when the result is zero.
                const core::Money missing = services::missingDays(core::Money::lira(m_insuranceDays), services::moneyOf(v));
                return missing.isZero() ? QString() : services::dayText(missing);
            } },
        { QStringLiteral("Eksik Gün Nedeni"), QStringLiteral("EGUNNDN"), Kind::Text, true, 2,
            [](const QVariant& v) { return reasonText(v.toString()); } },
        { QStringLiteral("Çıkış Tarihi"), QStringLiteral("ICTAR"), Kind::Text, false },
        { QStringLiteral("Çıkış Nedeni"), QStringLiteral("CIKSNDN"), Kind::Text, false },
    };
    // One column per slot counted by own days, bound to its own KGn.
    for (const services::DaySlot& s : m_slots) {
        const QString caption = s.name;
        // Each slot column binds to the field "KG" plus the slot's kg() and accepts whole days
        // only.
        columns.push_back({ caption, QStringLiteral("KG%1").arg(s.kg()), Kind::Number, true, 0, {},
            [caption](const QString& t) { return dayCheck(caption, t, true); } });
    }
    // The old model is deleted only after the grid has switched to the new one, so the view never
    // points at a deleted model.
    auto* old = m_model;
    m_model = new EditableGridModel(m_source, std::move(columns), this);
    m_grid->setModel(m_model);
    delete old;
    connect(m_model, &EditableGridModel::refused, this, [this](const QString& message) { messages().warning(this, message); });
    // Column 7 is "Eksik Gün Nedeni" in the fixed column order above, so inserting or reordering
    // fixed columns means changing 7 here and in the width below.
    m_grid->setItemDelegateForColumn(7, new ReasonDelegate(m_grid));
    m_grid->setColumnWidth(0, 200);
    m_grid->setColumnWidth(1, 150);
    m_grid->setColumnWidth(7, 200);
}

int TFRMPUANTAJ::columnOf(const QString& header) const
{
    // Returns -1 while no model exists, that is, before buildModel has run.
    for (int c = 0; m_model && c < m_model->columnCount(); ++c)
        if (m_model->column(c).header == header)
            return c;
    return -1;
}

void TFRMPUANTAJ::SORGULA()
{
    // Unit 0 loads every unit's rows.
    m_source.setUnit(m_unit);
    if (const services::Error e = m_model->load(); !e.ok())
        messages().error(this, e.text());
}

void TFRMPUANTAJ::insuranceEdited(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    // Only the part before the comma counts: "29,5" gives 29, and "," gives 0. Empty text returns
    // early above, so the last value stays.
    m_insuranceDays = text.section(QLatin1Char(','), 0, 0).toInt();
    // Only the computed column changes.
    emit m_model->dataChanged(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, m_model->columnCount() - 1));
}

bool TFRMPUANTAJ::saveChanges()
{
    // With nothing pending this reports success, so save and the unit switch go on.
    if (!m_model->hasChanges())
        return true;
    if (const services::Error e = m_model->saveChanges(); !e.ok()) {
        messages().warning(this, e.text());
        return false;
    }
    return true;
}

void TFRMPUANTAJ::save()
{
    if (saveChanges())
        closeWith(QDialog::Accepted);
}

void TFRMPUANTAJ::cancel()
{
    // Pending edits are dropped before closing, so none are left in the model.
    m_model->dropChanges();
    closeWith(QDialog::Rejected);
}

void TFRMPUANTAJ::transfer()
{
    // The transfer reads the rows again: edits not yet saved would be lost without a word.
    if (m_model->hasChanges()) {
        if (!messages().ask(this, QStringLiteral("DİKKAT! Puantajda kaydedilmemiş değişiklikler var. Kaydedip aktarmaya devam edilsin mi?")))
            return;
        if (!saveChanges())
            return;
    }
    // Gets the current unit (0 for all units) and the same slots, so the transfer dialog shows one
    // field per slot column.
    TFRMPAKTAR dialog(m_workspace, m_unit, m_slots, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SORGULA();
    // setText does not emit textEdited, so insuranceEdited is called directly to update
    // m_insuranceDays and the "Eksik Gün" column.
    m_insurance->setText(dialog.insuranceText());
    insuranceEdited(dialog.insuranceText());
}

} // namespace ui
