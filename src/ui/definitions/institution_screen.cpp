/*
 * Edits the institution settings row on four tabs through a list of bindings, each pairing an
 * editor and its column with a getter and a setter that turn its content to and from a QVariant.
 * activate runs on each show: it loads the row and the code lists, sets every binding, and
 * snapshots each getter's result into m_shown. changedValues compares against that snapshot, so a
 * stored row gets only the edited columns written. Choosing a province refills the district list,
 * and the bank tab's branch box mirrors the workplace number's branch part. The two folder fields
 * are not bound and go into the session on save.
 */
#include "ui/definitions/institution_screen.h"

#include "services/shell/record_source.h"
#include "ui/toolkit/file_dialogs.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace ui {

namespace {

    // A blank field gives an invalid QVariant rather than an empty string, so a cleared field
    // reads as no value.
    QVariant textValue(const QLineEdit* e)
    {
        const QString t = e->text().trimmed();
        return t.isEmpty() ? QVariant() : QVariant(t);
    }

    void showText(QLineEdit* e, const QVariant& v) { e->setText(v.isValid() ? v.toString() : QString()); }

    // No selection (index -1) reads as no value, never as the first item's data.
    QVariant comboValue(const QComboBox* b) { return b->currentIndex() < 0 ? QVariant() : b->currentData(); }

    void selectData(QComboBox* b, const QVariant& v)
    {
        // Item data are stored as number strings, so the value is matched as a string; a value
        // that is not in the list, or no value, clears the selection.
        b->setCurrentIndex(v.isValid() ? b->findData(v.toString()) : -1);
    }

    QWidget* folderRow(QWidget* parent, QLineEdit*& edit, const QString& title)
    {
        auto* row = new QWidget(parent);
        auto* l = new QHBoxLayout(row);
        l->setContentsMargins(0, 0, 0, 0);
        edit = new QLineEdit(row);
        edit->setMinimumWidth(320);
        auto* browse = new QToolButton(row);
        browse->setText(QStringLiteral("..."));
        // edit is a reference to the caller's pointer, so the lambda captures this copy of the
        // pointer instead.
        QLineEdit* target = edit;
        QObject::connect(browse, &QToolButton::clicked, row, [row, target, title] {
            const QString chosen = fileDialogs().folder(row, title, target->text());
            // An empty result leaves the field as it was.
            if (!chosen.isEmpty())
                target->setText(chosen);
        });
        l->addWidget(edit, 1);
        l->addWidget(browse);
        return row;
    }

} // namespace

TFRMGENTAN::TFRMGENTAN(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(QStringLiteral("GENEL TANIMLAR"));
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs, 1);
    // Each page is a plain widget with a form whose fields keep their size hint, so the widths set
    // in text() hold.
    auto page = [this](const QString& title) {
        auto* w = new QWidget(m_tabs);
        auto* f = new QFormLayout(w);
        f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        m_tabs->addTab(w, title);
        return std::make_pair(w, f);
    };
    // Labels come from the column's caption, not from the column name.
    auto row = [](QFormLayout* f, const QString& column, QWidget* editor) {
        f->addRow(services::institutionCaption(column), editor);
    };

    // Genel Tanımlar
    {
        auto [w, f] = page(QStringLiteral("Genel Tanımlar"));
        for (const char* c : { "KURUM", "KKOD" })
            row(f, QString::fromLatin1(c), text(w, QString::fromLatin1(c)));
        // The province and district lists start empty; activate and fillDistricts fill them.
        m_province = listed(QStringLiteral("ILKOD"));
        m_district = listed(QStringLiteral("ILCEKOD"));
        row(f, QStringLiteral("ILKOD"), m_province);
        row(f, QStringLiteral("ILCEKOD"), m_district);
        for (const char* c : { "ADRES", "VERNO", "CYIL", "SADI", "SKOD", "BADI", "BKOD" })
            row(f, QString::fromLatin1(c), text(w, QString::fromLatin1(c)));
        row(f, QStringLiteral("IBKOD"), listed(QStringLiteral("IBKOD")));
        row(f, QStringLiteral("IODEMEBKOD"), listed(QStringLiteral("IODEMEBKOD")));
        row(f, QStringLiteral("MHOST"), text(w, QStringLiteral("MHOST")));
        row(f, QStringLiteral("MAIL"), text(w, QStringLiteral("MAIL")));
        row(f, QStringLiteral("DMAIL"), text(w, QStringLiteral("DMAIL")));
        auto* militaryRate = new QLineEdit(w);
        militaryRate->setAlignment(Qt::AlignRight);
        militaryRate->setMaximumWidth(80);
        // An unreadable rate is passed on as the text "x" instead of as no value, so it is not
        // mistaken for a blank field.
        bind(
            QStringLiteral("ABORAN"), militaryRate,
            [militaryRate]() -> QVariant {
                if (militaryRate->text().trimmed().isEmpty())
                    return {};
                core::Money r;
                return parseAmountText(militaryRate->text(), r) ? services::moneyValue(r) : QVariant(QStringLiteral("x"));
            },
            [militaryRate](const QVariant& v) { militaryRate->setText(v.isValid() ? editableAmountText(services::moneyOf(v)) : QString()); });
        row(f, QStringLiteral("ABORAN"), militaryRate);
        // The row has no port column: the bank mail goes out through its fixed port.
        m_port = new QLineEdit(QString::number(services::kBankMailPort), w);
        m_port->setReadOnly(true);
        m_port->setMaximumWidth(80);
        f->addRow(QStringLiteral("Posta Sunucusu Portu"), m_port);
        m_version = new QLabel(w);
        f->addRow(QStringLiteral("Ver:"), m_version);
        // This lambda uses m_provinceCode, which is built on the next tab; it runs only on a later
        // index change, after the constructor has finished.
        connect(m_province, &QComboBox::currentIndexChanged, this, [this] {
            const QVariant code = comboValue(m_province);
            m_provinceCode->setText(code.isValid() ? code.toString() : QString());
            fillDistricts(code.isValid() ? code.toInt() : -1);
        });
    }
    // Sigorta Tanımları
    {
        auto [w, f] = page(QStringLiteral("Sigorta Tanımları"));
        for (const char* c : { "ISSN", "KONTNO", "ARACINO", "BLGTUR", "BLGMAH", "KANUN", "TEHSNF", "TEHDER", "UNITEKOD", "EUNITEKOD" })
            row(f, QString::fromLatin1(c), text(w, QString::fromLatin1(c)));
        // The workplace number in its parts; province and district are those chosen on the first tab.
        auto* parts = new QWidget(w);
        auto* pl = new QHBoxLayout(parts);
        pl->setContentsMargins(0, 0, 0, 0);
        auto part = [&](const QString& caption, QLineEdit* e) {
            auto* box = new QVBoxLayout;
            box->addWidget(new QLabel(caption, parts));
            box->addWidget(e);
            pl->addLayout(box);
        };
        // The parts sit side by side, each under its caption; the province and district code boxes
        // below are unbound read-only copies of the combos' codes and are never saved.
        for (const char* c : { "SICM", "SICIK", "SBKOD", "SICSN" })
            part(services::institutionCaption(QString::fromLatin1(c)), text(parts, QString::fromLatin1(c)));
        m_provinceCode = new QLineEdit(parts);
        m_districtCode = new QLineEdit(parts);
        for (QLineEdit* e : { m_provinceCode, m_districtCode }) {
            e->setReadOnly(true);
            e->setMaximumWidth(60);
        }
        part(QStringLiteral("İl Kodu"), m_provinceCode);
        part(QStringLiteral("İlçe K."), m_districtCode);
        part(services::institutionCaption(QStringLiteral("CD")), text(parts, QStringLiteral("CD")));
        pl->addStretch(1);
        f->addRow(QStringLiteral("İşyeri Sicil Numarası"), parts);
        f->addRow(QStringLiteral("S.G.K. Dosya Yolu"), folderRow(w, m_sgk, QStringLiteral("S.G.K. Dosya Yolu")));
        row(f, QStringLiteral("NVIUSR"), text(w, QStringLiteral("NVIUSR")));
        QLineEdit* password = text(w, QStringLiteral("NVIPSWD"));
        password->setEchoMode(QLineEdit::Password);
        row(f, QStringLiteral("NVIPSWD"), password);
        connect(m_district, &QComboBox::currentIndexChanged, this, [this] {
            const QVariant code = comboValue(m_district);
            m_districtCode->setText(code.isValid() ? code.toString() : QString());
        });
    }
    // Varsayılanlar
    {
        auto [w, f] = page(QStringLiteral("Varsayılanlar"));
        for (const char* c : { "FMDUR", "IKDUR", "FRDUR", "IKESDUR", "HBORKESDUR", "IBORTUR", "ONIZ", "UDUR", "IZL", "SDUR",
                 "FMSSKMAT", "FARKSSKMAT", "IKRSSKMAT", "SENGVER" }) {
            QComboBox* b = coded(QString::fromLatin1(c));
            row(f, QString::fromLatin1(c), b);
            // The login and audit switches are kept with their labels so activate can hide both
            // from users who may not see them.
            if (QLatin1String(c) == QLatin1String("UDUR") || QLatin1String(c) == QLatin1String("IZL")) {
                m_accessWidgets.push_back(b);
                m_accessWidgets.push_back(f->labelForField(b));
            }
        }
        auto* hours = new QLineEdit(w);
        hours->setAlignment(Qt::AlignRight);
        hours->setMaximumWidth(80);
        bind(
            QStringLiteral("GUNSAAT"), hours,
            [hours]() -> QVariant {
                if (hours->text().trimmed().isEmpty())
                    return {};
                core::Money h;
                // An unreadable number goes to the check as text, which refuses it.
                return parseAmountText(hours->text(), h) ? services::moneyValue(h) : QVariant(QStringLiteral("x"));
            },
            [hours](const QVariant& v) { hours->setText(v.isValid() ? editableAmountText(services::moneyOf(v)) : QString()); });
        row(f, QStringLiteral("GUNSAAT"), hours);
        row(f, QStringLiteral("ASUCISTISNA"), coded(QStringLiteral("ASUCISTISNA")));
    }
    // Banka Tanımları
    {
        auto [w, f] = page(QStringLiteral("Banka Tanımları"));
        row(f, QStringLiteral("TTBA"), text(w, QStringLiteral("TTBA")));
        QLineEdit* mail = text(w, QStringLiteral("BMAIL"));
        mail->setMinimumWidth(360);
        row(f, QStringLiteral("BMAIL"), mail);
        row(f, QStringLiteral("KMUSNO"), text(w, QStringLiteral("KMUSNO")));
        // Branch and account: the branch is the column the workplace number's "Şb" part also shows.
        auto* account = new QWidget(w);
        auto* al = new QHBoxLayout(account);
        al->setContentsMargins(0, 0, 0, 0);
        m_branch = new QLineEdit(account);
        m_branch->setMaxLength(15);
        m_branch->setMaximumWidth(120);
        al->addWidget(m_branch);
        al->addWidget(new QLabel(QStringLiteral("/"), account));
        al->addWidget(text(account, QStringLiteral("KHESNO")));
        al->addStretch(1);
        f->addRow(services::institutionCaption(QStringLiteral("KHESNO")), account);
        // SBKOD's editor is the part box on the second tab; m_branch is only a mirror and has no
        // binding of its own.
        auto* branch = qobject_cast<QLineEdit*>(editor(QStringLiteral("SBKOD")));
        // textEdited fires only for typing, so the mirror's setText below does not echo back; the
        // part box's textChanged covers both loading and typing, and the equality check skips a
        // needless set.
        connect(m_branch, &QLineEdit::textEdited, branch, &QLineEdit::setText);
        connect(branch, &QLineEdit::textChanged, m_branch, [this](const QString& t) {
            if (m_branch->text() != t)
                m_branch->setText(t);
        });
        row(f, QStringLiteral("BDTUR"), coded(QStringLiteral("BDTUR")));
        f->addRow(QStringLiteral("Banka Dosya Yolu"), folderRow(w, m_bank, QStringLiteral("Banka Dosya Yolu")));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* saveButton = keyButton(QStringLiteral("F5-Kayıt"), this);
    QPushButton* exitButton = keyButton(QStringLiteral("ESC-Çıkış"), this);
    buttons->addWidget(saveButton);
    buttons->addWidget(exitButton);
    layout->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &TFRMGENTAN::save);
    connect(exitButton, &QPushButton::clicked, this, &TFRMGENTAN::exit);
    resize(720, 640);
}

void TFRMGENTAN::bind(const QString& column, QWidget* editor, std::function<QVariant()> get,
    std::function<void(const QVariant&)> set)
{
    // The editor is named after its column, so it can be found by name.
    editor->setObjectName(column);
    // Bindings keep creation order: editor() returns the first one for a column, and activate sets
    // them in this order.
    m_bindings.push_back({ column, editor, std::move(get), std::move(set) });
}

QLineEdit* TFRMGENTAN::text(QWidget* page, const QString& column)
{
    auto* e = new QLineEdit(page);
    const services::SettingsColumn* c = services::institutionSettingsColumn(column);
    // An unknown column is treated as text 50 characters wide.
    const bool number = c && c->kind != services::SettingsColumn::Kind::Text;
    // Width in characters: 5 for SmallInt, 10 for other numbers, the column's own width for text.
    const int width = number ? (c->kind == services::SettingsColumn::Kind::SmallInt ? 5 : 10) : (c ? c->width : 50);
    e->setMaxLength(width);
    if (number)
        e->setAlignment(Qt::AlignRight);
    // Room for that many 'M's (at least three) plus 12 pixels. A field over 420 pixels keeps a 420
    // minimum and no maximum, so it can grow.
    const int pixels = e->fontMetrics().horizontalAdvance(QString(std::max(width, 3), QLatin1Char('M'))) + 12;
    e->setMinimumWidth(std::min(pixels, 420));
    if (pixels < 420)
        e->setMaximumWidth(pixels);
    bind(column, e, [e] { return textValue(e); }, [e](const QVariant& v) { showText(e, v); });
    return e;
}

QComboBox* TFRMGENTAN::coded(const QString& column)
{
    auto* b = new QComboBox(this);
    // Choices come from the coded setting with the matching column; a column with none gives an
    // empty combo.
    for (const services::CodedSetting& s : services::institutionCodedSettings())
        if (column == QLatin1String(s.column))
            for (const auto& [code, caption] : s.choices)
                b->addItem(caption, code);
    // The payroll counts overtime and pay differences into the insurance base unless the switch is "H".
    const bool anyButNo = column == QLatin1String("FMSSKMAT") || column == QLatin1String("FARKSSKMAT");
    bind(column, b, [b] { return comboValue(b); },
        [b, anyButNo](const QVariant& v) {
            // m_shown is taken after this set, so a stored value shown as "E" this way is not
            // written back unless the clerk changes it.
            if (anyButNo)
                selectData(b, v.toString().trimmed() == QLatin1String("H") ? QStringLiteral("H") : QStringLiteral("E"));
            else
                selectData(b, v);
        });
    return b;
}

QComboBox* TFRMGENTAN::listed(const QString& column)
{
    auto* b = new QComboBox(this);
    // Filled in activate for units and provinces, or in fillDistricts for districts.
    b->setMinimumWidth(260);
    bind(column, b, [b] { return comboValue(b); }, [b](const QVariant& v) { selectData(b, v); });
    return b;
}

QWidget* TFRMGENTAN::editor(const QString& column) const
{
    for (const Binding& b : m_bindings)
        if (b.column == column)
            return b.editor;
    return nullptr;
}

void TFRMGENTAN::showEvent(QShowEvent* event)
{
    GuardedDialog::showEvent(event);
    // Reloads on every show, so reopening the screen drops earlier unsaved edits.
    activate();
    if (!m_fieldToShow.isEmpty())
        showField(std::exchange(m_fieldToShow, QString()));
}

void TFRMGENTAN::showField(const QString& column)
{
    // The request waits for showEvent, since the screen is not on show yet.
    if (!isVisible()) {
        m_fieldToShow = column;
        return;
    }
    // The folders have no bindings, and SBKOD is shown through its mirror on the bank tab instead
    // of its part box.
    QWidget* field = column == QLatin1String("BANYOL") ? m_bank
        : column == QLatin1String("SGKYOL")           ? m_sgk
        : column == QLatin1String("SBKOD")            ? m_branch
                                                      : editor(column);
    if (field)
        focusField(field);
}

void TFRMGENTAN::focusField(QWidget* field)
{
    // Switches to the tab that holds the field, so focus lands on a visible widget.
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->widget(i)->isAncestorOf(field))
            m_tabs->setCurrentIndex(i);
    field->setFocus();
}

void TFRMGENTAN::fillDistricts(int province)
{
    // The current district is kept so that a refill for the same province keeps the choice.
    const QVariant keep = comboValue(m_district);
    // Blocked so that clearing and refilling do not run the district handler on each change; the
    // code box is set once below instead.
    const QSignalBlocker block(m_district);
    m_district->clear();
    QString error;
    for (const db::CodeName& d : services::districts(m_workspace, province, &error))
        m_district->addItem(d.name, QString::number(d.code));
    if (!error.isEmpty())
        messages().error(this, error);
    // A kept district that is not in the new list leaves none selected and the code box empty.
    selectData(m_district, keep);
    m_districtCode->setText(comboValue(m_district).isValid() ? comboValue(m_district).toString() : QString());
}

void TFRMGENTAN::activate()
{
    services::InstitutionData loaded;
    const services::Error error = services::loadInstitution(m_workspace, loaded);
    // A failed load is reported, but the screen still fills from whatever was returned, including
    // m_stored.
    if (!error.ok())
        messages().error(this, error.text());
    m_stored = loaded.stored;

    QString problem;
    // Items read "code - name" and carry the code as a number string, which is what selectData
    // looks for.
    auto fill = [](QComboBox* b, const std::vector<db::CodeName>& list) {
        const QSignalBlocker block(b);
        b->clear();
        for (const db::CodeName& c : list)
            b->addItem(QStringLiteral("%1 - %2").arg(c.code).arg(c.name), QString::number(c.code));
    };
    // Both unit combos get the same list.
    const std::vector<db::CodeName> units = services::workerUnits(m_workspace, &problem);
    fill(qobject_cast<QComboBox*>(editor(QStringLiteral("IBKOD"))), units);
    fill(qobject_cast<QComboBox*>(editor(QStringLiteral("IODEMEBKOD"))), units);
    {
        const QSignalBlocker block(m_province);
        m_province->clear();
        for (const db::CodeName& c : services::provinces(m_workspace, &problem))
            m_province->addItem(c.name, QString::number(c.code));
    }
    // Errors from the unit and province reads share one message.
    if (!problem.isEmpty())
        messages().error(this, problem);

    // The province first: its districts are the list the district is chosen from.
    const QVariant province = loaded.values.value(QStringLiteral("ILKOD"));
    {
        // The districts are read once, just below.
        const QSignalBlocker block(m_province);
        selectData(m_province, province);
    }
    // With signals blocked the province handler did not run, so the code box and the district list
    // are set here.
    m_provinceCode->setText(province.isValid() ? province.toString() : QString());
    fillDistricts(province.isValid() ? province.toInt() : -1);
    // ILKOD is skipped because it was selected above; ILCEKOD's binding runs after the districts
    // are listed, so its value can be found.
    for (const Binding& b : m_bindings)
        if (b.column != QLatin1String("ILKOD"))
            b.set(loaded.values.value(b.column));
    m_shown.clear();
    // The snapshot comes from the editors, not the row, so values a setter normalised or could not
    // find in a list are what later counts as unchanged.
    for (const Binding& b : m_bindings)
        m_shown[b.column] = b.get();

    services::Error versionError;
    m_version->setText(services::schemaVersion(m_workspace, versionError));
    if (!versionError.ok())
        messages().error(this, versionError.text());
    // The folders come from the session, not from the row.
    m_sgk->setText(m_session.sgkyol);
    m_bank->setText(m_session.banyol);
    const bool access = services::seesAccessSwitches(m_session);
    for (QWidget* w : m_accessWidgets)
        w->setVisible(access);
    m_tabs->setCurrentIndex(0);
}

services::InstitutionValues TFRMGENTAN::changedValues() const
{
    const bool access = services::seesAccessSwitches(m_session);
    services::InstitutionValues values;
    for (const Binding& b : m_bindings) {
        if (!access && (b.column == QLatin1String("UDUR") || b.column == QLatin1String("IZL")))
            continue; // only the built-in user changes how users log in and whether they are watched
        const QVariant now = b.get();
        const auto shown = m_shown.find(b.column);
        // Without a stored row every bound column is returned; otherwise only those whose getter
        // now differs from the snapshot. For example, if only KURUM was edited, one value is
        // returned.
        if (m_stored && shown != m_shown.end() && shown->second == now)
            continue;
        values.insert(b.column, now);
    }
    return values;
}

void TFRMGENTAN::showProblem(const services::InstitutionProblem& problem)
{
    messages().warning(this, problem.message);
    // A column with no editor leaves the focus where it is.
    if (QWidget* e = editor(problem.column))
        focusField(e);
}

bool TFRMGENTAN::save()
{
    // A refusal either names a column, which is then focused, or is general and shown as an error.
    const services::InstitutionProblem problem = services::saveInstitution(m_workspace, changedValues());
    if (!problem.ok()) {
        if (problem.column.isEmpty())
            messages().error(this, problem.message);
        else
            showProblem(problem);
        return false;
    }
    // The folders go into the session only after the row has been written.
    m_session.sgkyol = m_sgk->text().trimmed();
    m_session.banyol = m_bank->text().trimmed();
    closeWith(QDialog::Accepted);
    return true;
}

void TFRMGENTAN::exit() { leave(QDialog::Rejected); }

// Without a stored row changedValues holds every binding, so the screen always reports unsaved
// changes; edits to the folders are never counted.
bool TFRMGENTAN::hasUnsavedChanges() const { return !changedValues().isEmpty(); }

// The stored values again, as the next opening shows them.
void TFRMGENTAN::discardChanges() { activate(); }

} // namespace ui
