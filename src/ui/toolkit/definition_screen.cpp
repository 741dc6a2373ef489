/*
 * A generic screen for the rows of one table: a read-only grid over the rows a RecordSource loads,
 * a detail group of editors below it, and key buttons. Subclasses add grid columns and detail
 * fields; each field has a show function that fills its editor from a record value and a take
 * function that reads the value back and reports bad input. The screen moves between Browse,
 * Adding and Changing, and setState enables the grid, editors and buttons to match. save and
 * removeCurrent send a RecordChanges to the source and reload; rights looked up on each showing
 * decide whether anything may be changed.
 */
#include "ui/toolkit/definition_screen.h"

#include "services/shell/rights.h"
#include "ui/toolkit/choice_boxes.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QGridLayout>
#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

const QString DefinitionScreen::kDeleteQuestion = QStringLiteral("BU KAYIT SİLİNECEK Mİ");

namespace {

    QString detailTitle(DefinitionScreen::State state)
    {
        switch (state) {
        case DefinitionScreen::State::Adding: return QStringLiteral("Yeni Kayıt");
        case DefinitionScreen::State::Changing: return QStringLiteral("Kayıt Değiştiriliyor");
        case DefinitionScreen::State::Browse: break;
        }
        return QStringLiteral("Kayıt Bilgileri");
    }

    // An editor as wide as the characters its field holds, up to the width of the detail area.
    void fitWidth(QWidget* editor, int characters)
    {
        // Measures the width of `characters` copies of "M", a wide letter, plus 12 pixels: a
        // 10-character field is ten M widths plus 12.
        const int width = editor->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('M'))) + 12;
        // Fields 480 or wider get 480 as their minimum and no maximum, so they can grow with the
        // layout.
        editor->setMinimumWidth(std::min(width, 480));
        if (width < 480)
            editor->setMaximumWidth(width);
    }

} // namespace

DefinitionScreen::DefinitionScreen(services::Session& session, std::unique_ptr<services::RecordSource> source,
    const QString& caption, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(session)
    , m_source(std::move(source))
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);

    // The model starts with no columns; the add*Column methods add them after construction.
    m_model = new ListModel<services::Record>({}, this);
    m_grid = readOnlyGrid(this);
    m_grid->setModel(m_model);
    layout->addWidget(m_grid, 1);
    // The grid is disabled while editing, and this guard also keeps a selection change from
    // overwriting the editors with another row.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_state != State::Browse)
            return;
        if (const services::Record* r = currentRecord())
            showRecord(*r);
        // Rerunning setState updates Değiştir and Sil, which depend on whether a row is current.
        setState(State::Browse);
    });
    // change checks the state, the rights and the current row itself, so a double click while
    // editing does nothing.
    connect(m_grid, &QTableView::doubleClicked, this, &DefinitionScreen::change);

    m_detail = new QGroupBox(detailTitle(State::Browse), this);
    m_detailLayout = new QGridLayout(m_detail);
    layout->addWidget(m_detail);

    auto* buttons = new QHBoxLayout;
    m_add = keyButton(QStringLiteral("F2-Ekle"), this);
    m_change = keyButton(QStringLiteral("F4-Değiştir"), this);
    m_save = keyButton(QStringLiteral("F5-Kayıt"), this);
    m_cancel = keyButton(QStringLiteral("F6-Vazgeç"), this);
    m_delete = keyButton(QStringLiteral("Sil"), this);
    m_exit = keyButton(QStringLiteral("ESC-Çıkış"), this);
    for (QPushButton* b : { m_add, m_change, m_save, m_cancel, m_delete })
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);
    connect(m_add, &QPushButton::clicked, this, &DefinitionScreen::add);
    connect(m_change, &QPushButton::clicked, this, &DefinitionScreen::change);
    connect(m_save, &QPushButton::clicked, this, &DefinitionScreen::save);
    connect(m_cancel, &QPushButton::clicked, this, &DefinitionScreen::cancel);
    connect(m_delete, &QPushButton::clicked, this, &DefinitionScreen::removeCurrent);
    connect(m_exit, &QPushButton::clicked, this, &DefinitionScreen::exit);

    resize(760, 560);
    // Rights are read only when the screen is shown, in refresh.
    setState(State::Browse);
}

DefinitionScreen::~DefinitionScreen() = default;

void DefinitionScreen::addColumn(
    const QString& header, const QString& field, std::function<QString(const QVariant&)> display)
{
    // The field name and display function are captured by value, so each column reads its own
    // field; without a display function the raw value is shown.
    m_model->addColumn({ header, [field, display](const services::Record& r) -> QVariant {
                            const QVariant v = r.value(field);
                            return display ? QVariant(display(v)) : v;
                        } });
    // The last text column takes the room the others leave: it is the name or the description.
    m_stretchColumn = m_model->columnCount() - 1;
    // The header's own last-section stretch is turned off because reload stretches m_stretchColumn
    // instead.
    m_grid->horizontalHeader()->setStretchLastSection(false);
}

void DefinitionScreen::addMoneyColumn(const QString& header, const QString& field)
{
    m_model->addColumn({ header, [field](const services::Record& r) { return r.value(field); },
        Qt::AlignRight | Qt::AlignVCenter });
    // Money columns leave m_stretchColumn as it was; the grid owns the MoneyDelegate.
    m_grid->setItemDelegateForColumn(m_model->columnCount() - 1, new MoneyDelegate(m_grid));
}

void DefinitionScreen::placeField(const QString& label, QWidget* editor)
{
    const int index = static_cast<int>(m_fields.size());
    const int line = index / m_detailColumns;
    const int pair = index % m_detailColumns;
    auto* caption = new QLabel(label, m_detail);
    caption->setBuddy(editor);
    m_detailLayout->addWidget(caption, line, pair * 2);
    m_detailLayout->addWidget(editor, line, pair * 2 + 1, Qt::AlignLeft);
    // Only editor columns take spare width; label columns keep their natural size.
    m_detailLayout->setColumnStretch(pair * 2 + 1, 1);
}

void DefinitionScreen::addField(const QString& label, const QString& field, QWidget* editor,
    std::function<void(const QVariant&)> show, std::function<bool(QVariant&)> take, bool key)
{
    editor->setParent(m_detail);
    // placeField runs before push_back, so the size of m_fields is still the new field's index.
    placeField(label, editor);
    m_fields.push_back({ label, field, editor, std::move(show), std::move(take), key });
    // Reapplies the current state so the new editor's enabled state matches it.
    setState(m_state);
}

QLineEdit* DefinitionScreen::addTextField(const QString& label, const QString& field, int maxLength, bool key)
{
    auto* e = new QLineEdit(m_detail);
    e->setMaxLength(maxLength);
    fitWidth(e, maxLength);
    addField(
        label, field, e, [e](const QVariant& v) { e->setText(v.toString()); },
        [e](QVariant& v) {
            v = e->text().trimmed();
            return true;
        },
        key);
    return e;
}

QLineEdit* DefinitionScreen::addNumberField(const QString& label, const QString& field, bool key)
{
    auto* e = new QLineEdit(m_detail);
    e->setValidator(new QIntValidator(e));
    e->setAlignment(Qt::AlignRight);
    fitWidth(e, 10);
    addField(
        label, field, e, [e](const QVariant& v) { e->setText(v.isNull() ? QString() : QString::number(v.toLongLong())); },
        [e](QVariant& v) {
            bool ok = true;
            // An empty box stores 0; text that toInt cannot read, such as a lone minus sign, makes
            // take fail, and the field is reported.
            v = e->text().trimmed().isEmpty() ? 0 : e->text().toInt(&ok);
            return ok;
        },
        key);
    return e;
}

QLineEdit* DefinitionScreen::addMoneyField(const QString& label, const QString& field)
{
    auto* e = new QLineEdit(m_detail);
    e->setAlignment(Qt::AlignRight);
    fitWidth(e, 16);
    addField(
        label, field, e, [e](const QVariant& v) { e->setText(editableAmountText(services::moneyOf(v))); },
        [e](QVariant& v) {
            core::Money amount;
            // An empty box stores a zero amount; text parseAmountText rejects fails the field.
            if (e->text().trimmed().isEmpty())
                amount = {};
            else if (!parseAmountText(e->text(), amount))
                return false;
            v = services::moneyValue(amount);
            return true;
        });
    return e;
}

FlagBox* DefinitionScreen::addFlagField(const QString& label, const QString& field)
{
    auto* e = new FlagBox(m_detail);
    addField(
        label, field, e, [e](const QVariant& v) { e->setFlag(v.toString()); },
        [e](QVariant& v) {
            v = e->flag();
            return true;
        });
    return e;
}

CodedBox* DefinitionScreen::addChoiceField(const QString& label, const QString& field, const QStringList& choices)
{
    auto* e = new CodedBox(choices, m_detail);
    addField(
        label, field, e, [e](const QVariant& v) { e->setCode(v.toString()); },
        [e](QVariant& v) {
            v = e->code();
            return true;
        });
    return e;
}

DateEdit* DefinitionScreen::addDateField(const QString& label, const QString& field)
{
    auto* e = new DateEdit(m_detail);
    addField(
        label, field, e,
        [e](const QVariant& v) {
            // An invalid or null value clears the editor instead of showing a date.
            if (v.toDate().isValid())
                e->setDate(v.toDate());
            else
                e->clearDate();
        },
        [e](QVariant& v) {
            // A blank editor stores a null QDate and is accepted; a filled one must hold a valid
            // date.
            if (e->isBlank()) {
                v = QVariant(QMetaType(QMetaType::QDate));
                return true;
            }
            v = e->date();
            return e->date().isValid();
        });
    return e;
}

// At least one column, so placeField never divides by zero; only fields placed afterwards use the
// new count.
void DefinitionScreen::setDetailColumns(int columns) { m_detailColumns = std::max(1, columns); }

// With an empty code refresh uses the session's own k instead of looking a right up.
void DefinitionScreen::setRightCode(const QString& code) { m_rightCode = code; }

QWidget* DefinitionScreen::editor(const QString& field) const
{
    // The first field with that name wins; nullptr when there is none.
    for (const Field& f : m_fields)
        if (f.name == field)
            return f.editor;
    return nullptr;
}

int DefinitionScreen::currentRow() const
{
    const int row = m_grid->currentIndex().row();
    // -1 when the grid's current index names no row of the model.
    return m_model->rowAt(row) ? row : -1;
}

void DefinitionScreen::setCurrentRow(int row)
{
    // A row the model does not have is ignored and the selection stays as it was.
    if (!m_model->rowAt(row))
        return;
    m_grid->setCurrentIndex(m_model->index(row, 0));
    m_grid->scrollTo(m_grid->currentIndex());
}

const services::Record* DefinitionScreen::currentRecord() const { return m_model->rowAt(currentRow()); }

void DefinitionScreen::showEvent(QShowEvent* event)
{
    GuardedDialog::showEvent(event);
    // Each showing reloads the rows and reads the rights again.
    refresh();
}

void DefinitionScreen::refresh()
{
    // Each opening looks the right up again: the user's rights may have changed since.
    const QString k = m_rightCode.isEmpty() ? m_session.k : services::lookupRight(m_session, m_rightCode).k;
    // When allows refuses k, Ekle, Değiştir and Sil stay disabled and add, change and
    // removeCurrent return at once.
    m_readOnly = !services::allows(k);
    // Any edit in progress is dropped before the reload.
    m_state = State::Browse;
    reload();
    setState(State::Browse);
}

void DefinitionScreen::reload()
{
    const int row = currentRow();
    const services::Record* current = currentRecord();
    // A copy of the record is kept rather than the pointer, because setRows replaces the rows it
    // points into.
    const services::Record keep = current ? *current : services::Record();
    std::vector<services::Record> rows;
    const services::Error error = m_source->load(rows);
    // After a failed load the error is shown, and the grid still takes whatever rows the vector
    // holds.
    if (!error.ok())
        messages().error(this, error.text());
    m_model->setRows(std::move(rows));
    // A reset model forgets the columns' widths and modes.
    m_grid->resizeColumnsToContents();
    if (m_stretchColumn >= 0)
        m_grid->horizontalHeader()->setSectionResizeMode(m_stretchColumn, QHeaderView::Stretch);
    selectKey(keep, row);
}

void DefinitionScreen::selectKey(const services::Record& record, int fallbackRow)
{
    const QStringList keys = m_source->keyFields();
    int found = -1;
    // An empty record, as when nothing was selected, skips the key search.
    if (!record.isEmpty()) {
        for (int i = 0; i < m_model->rowCount() && found < 0; ++i) {
            const services::Record& r = m_model->rows()[static_cast<size_t>(i)];
            bool same = true;
            // Every key field must be equal: with the key "kod", a record whose kod is 7 finds the
            // row with kod 7 wherever it has moved. With no key fields the first row matches.
            for (const QString& k : keys)
                same = same && r.value(k) == record.value(k);
            if (same)
                found = i;
        }
    }
    if (found < 0 && m_model->rowCount() > 0)
        found = std::clamp(fallbackRow, 0, m_model->rowCount() - 1);
    if (found >= 0) {
        setCurrentRow(found);
        showRecord(m_model->rows()[static_cast<size_t>(found)]);
    } else {
        // An empty list shows the source's blank record, so no editor keeps old text.
        showRecord(m_source->blank());
    }
}

void DefinitionScreen::showRecord(const services::Record& record)
{
    for (const Field& f : m_fields)
        f.show(record.value(f.name));
}

bool DefinitionScreen::takeFields(services::Record& record)
{
    for (const Field& f : m_fields) {
        if (f.key && m_state == State::Changing)
            continue; // the key of a stored row stays as it was read
        QVariant value;
        // The first failing field stops with a warning naming its label and takes the focus;
        // fields before it were already written into `record`, which save then drops.
        if (!f.take(value)) {
            messages().warning(this, QStringLiteral("DİKKAT! %1 Hatalı..").arg(f.label));
            f.editor->setFocus();
            return false;
        }
        record.setValue(f.name, value);
    }
    return true;
}

void DefinitionScreen::setState(State state)
{
    m_state = state;
    const bool editing = state != State::Browse;
    const bool rowThere = currentRecord() != nullptr;
    // The grid is off while editing, so the selection cannot move away from the row being edited.
    m_grid->setEnabled(!editing);
    m_detail->setEnabled(editing);
    m_detail->setTitle(detailTitle(state));
    for (const Field& f : m_fields)
        f.editor->setEnabled(!(f.key && state == State::Changing));
    m_add->setEnabled(!editing && !m_readOnly);
    m_change->setEnabled(!editing && !m_readOnly && rowThere);
    m_delete->setEnabled(!editing && !m_readOnly && rowThere);
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
    // Çıkış is off while editing, so the screen is left through Kayıt or Vazgeç, or through the
    // guarded close, which hasUnsavedChanges and discardChanges answer.
    m_exit->setEnabled(!editing);
}

void DefinitionScreen::add()
{
    if (m_state != State::Browse || m_readOnly)
        return;
    // A new row starts from the source's blank record, so fields without an editor keep the blank
    // record's values when saved.
    m_editing = m_source->blank();
    showRecord(m_editing);
    setState(State::Adding);
    // Focus goes to the first enabled editor.
    for (const Field& f : m_fields)
        if (f.editor->isEnabled()) {
            f.editor->setFocus();
            break;
        }
}

void DefinitionScreen::change()
{
    const services::Record* current = currentRecord();
    if (m_state != State::Browse || m_readOnly || !current)
        return;
    // m_editing keeps the row as read; save pairs this unchanged copy with the edited record.
    m_editing = *current;
    showRecord(m_editing);
    setState(State::Changing);
    // Focus skips key fields, which setState has disabled for Changing.
    for (const Field& f : m_fields)
        if (!f.key) {
            f.editor->setFocus();
            break;
        }
}

bool DefinitionScreen::save()
{
    if (m_state == State::Browse)
        return false;
    // The edit starts from m_editing, so fields without an editor keep their values.
    services::Record record = m_editing;
    if (!takeFields(record))
        return false;
    services::RecordChanges changes;
    if (m_state == State::Adding)
        changes.added.push_back(record);
    else
        changes.changed.push_back({ m_editing, record });
    const services::Error error = m_source->save(changes);
    if (!error.ok()) {
        // The row stays open as typed, so the clerk can correct it or give up with "Vazgeç".
        messages().error(this, error.text());
        return false;
    }
    // An added row is taken back from `changes` as the source left it after save, and is used to
    // reselect the row.
    const services::Record saved = m_state == State::Adding ? changes.added.front() : record;
    const int row = currentRow();
    // Browse is set before reload so the grid's row-change handler is not blocked by the editing
    // guard.
    m_state = State::Browse;
    reload();
    // Selects the saved row by its key, else the position the edited row had.
    selectKey(saved, row);
    setState(State::Browse);
    m_grid->setFocus();
    return true;
}

void DefinitionScreen::cancel()
{
    if (m_state == State::Browse)
        return;
    // Browse is set first; the editors then get the current row back or, with no rows, the blank
    // record.
    m_state = State::Browse;
    if (const services::Record* r = currentRecord())
        showRecord(*r);
    else
        showRecord(m_source->blank());
    setState(State::Browse);
    m_grid->setFocus();
}

bool DefinitionScreen::removeCurrent()
{
    const services::Record* current = currentRecord();
    if (m_state != State::Browse || m_readOnly || !current)
        return false;
    if (!messages().ask(this, kDeleteQuestion))
        return false;
    services::RecordChanges changes;
    changes.removed.push_back(*current);
    const services::Error error = m_source->save(changes);
    if (!error.ok())
        messages().error(this, error.text());
    // Either way the list shows what the table holds now.
    reload();
    setState(State::Browse);
    // True only when the source accepted the removal.
    return error.ok();
}

void DefinitionScreen::exit() { leave(QDialog::Accepted); }

// An open add or change counts as unsaved, as does anything the base dialog tracks.
bool DefinitionScreen::hasUnsavedChanges() const { return m_state != State::Browse || GuardedDialog::hasUnsavedChanges(); }

void DefinitionScreen::discardChanges()
{
    // Dropping the open edit first puts the screen back in Browse before the base dialog discards
    // its own changes.
    cancel();
    GuardedDialog::discardChanges();
}

} // namespace ui
