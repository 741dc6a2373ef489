/*
 * Builds and runs the monthly social-security declaration dialog. The month, unit, staff-kind and
 * bonus/education choices form a request. SORGULA fetches the list for that request and fills the
 * grid, the five total labels and the path label. createFile checks the entered fields before the
 * workbook is written. activate has to run before use: it sets the working month, fills the unit
 * choice together with its code table and loads the institution defaults into the edits. A change
 * to any choice queries again at once, except while m_filling is set, so filling the controls
 * inside activate costs one query at its end.
 */
#include "ui/files/declaration_screen.h"

#include "reports/files/declaration_list.h"
#include "reports/files/declaration_workbook.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/report_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

using services::DeclarationRow;

namespace {

    // Shared by the grid's amount columns and the five total labels, so both print money the same
    // way.
    QString money(core::Money m) { return QString::fromStdString(core::toTurkishText(m)); }
    constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

    // The member pointer is captured by value, so each column built here reads its own money field
    // from whatever row the model hands it, right-aligned.
    ListModel<DeclarationRow>::Column amountColumn(const char* header, core::Money DeclarationRow::*field)
    {
        return { QString::fromUtf8(header), [field](const DeclarationRow& r) { return money(r.*field); }, kRight };
    }

    // Gives each edit a fixed object name so it can be looked up by name.
    QLineEdit* edit(const char* name, const QString& text, QWidget* parent)
    {
        auto* e = new QLineEdit(text, parent);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    }

} // namespace

TFRMABILDIRGE::TFRMABILDIRGE(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(QStringLiteral("AYLIK SİGORTA BİLDİRGESİ"));
    resize(1150, 640);

    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("ComboBox1"));
    // Item i holds month i + 1, so request() adds 1 to the index and activate subtracts 1 from the
    // session month.
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(services::declarationMonthName(m));
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("ComboBox2"));
    m_unit->setMinimumWidth(260);
    auto* kinds = new QGroupBox(this);
    kinds->setObjectName(QStringLiteral("RG1"));
    auto* kindsLayout = new QHBoxLayout(kinds);
    const char* const kindTexts[] = { "Tümü", "Normal Personel", "Sözleşmeli Personel" };
    for (int i = 0; i < 3; ++i) {
        m_staff[i] = new QRadioButton(QString::fromUtf8(kindTexts[i]), kinds);
        kindsLayout->addWidget(m_staff[i]);
    }
    // Index 0 ("Tümü") is the default; request() maps button 1 to Permanent, button 2 to Contract
    // and anything else to All.
    m_staff[0]->setChecked(true);
    m_bonus = new QCheckBox(QStringLiteral("İkramiye Ekle"), this);
    m_bonus->setObjectName(QStringLiteral("CheckBox1"));
    m_education = new QCheckBox(QStringLiteral("Eğitim Yardımı Ekle"), this);
    m_education->setObjectName(QStringLiteral("CheckBoxEgitim"));

    m_law = edit("STKANUN", QStringLiteral("00000"), this);
    m_unitCode = edit("Edit2", {}, this);
    m_oldUnitCode = edit("Edit3", {}, this);
    m_subEmployer = edit("Edit4", QStringLiteral("000"), this);
    m_reason = edit("Edit7", QStringLiteral("A"), this);
    m_days = edit("Edit1", QStringLiteral("30"), this);
    m_province = edit("Edit5", {}, this);
    // Kept hidden; activate writes the institution's province into it.
    m_province->hide();
    for (QLineEdit* e : { m_law, m_unitCode, m_oldUnitCode, m_subEmployer, m_reason, m_days })
        e->setMaximumWidth(90);
    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("STYOL"));
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("İlgili Ay"), this));
    choices->addWidget(m_month);
    choices->addSpacing(12);
    choices->addWidget(new QLabel(QStringLiteral("Birimi"), this));
    choices->addWidget(m_unit, 1);
    choices->addWidget(kinds);
    choices->addWidget(m_bonus);
    choices->addWidget(m_education);

    auto* fieldsRow = new QHBoxLayout;
    const std::pair<const char*, QLineEdit*> captions[] = { { "Kanun", m_law }, { "Ünite Kodu", m_unitCode },
        { "Eski Ünite Kodu", m_oldUnitCode }, { "Alt İşveren Numarası", m_subEmployer }, { "Tahakkuk Nedeni", m_reason },
        { "Gün", m_days } };
    for (const auto& [caption, field] : captions) {
        fieldsRow->addWidget(new QLabel(QString::fromUtf8(caption), this));
        fieldsRow->addWidget(field);
        fieldsRow->addSpacing(8);
    }
    fieldsRow->addStretch();
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("Dosya Yolu"), this));
    pathRow->addWidget(m_path, 1);

    // Identity columns read the row directly; every amount column goes through amountColumn, so
    // all of them are right-aligned Turkish money text.
    m_model = new ListModel<DeclarationRow>(
        { { QStringLiteral("T.C.Kimlik No"), [](const DeclarationRow& r) { return r.tckno; } },
            { QStringLiteral("Sigorta Sicil No"), [](const DeclarationRow& r) { return r.ssn; } },
            { QStringLiteral("Adı Soyadı"), [](const DeclarationRow& r) { return r.adsoy(); } },
            amountColumn("Ücret", &DeclarationRow::sskmatrah), amountColumn("İkramiye", &DeclarationRow::ikmatrah),
            amountColumn("G.V.Matrah", &DeclarationRow::gvmat), amountColumn("G.Ver.", &DeclarationRow::gelver),
            amountColumn("G.V.Kesilen", &DeclarationRow::gelverkes), amountColumn("D.Ver.", &DeclarationRow::damver),
            amountColumn("D.V.Kesilen", &DeclarationRow::damverkes), amountColumn("İk.G.V.Mat.", &DeclarationRow::ikgvmat),
            amountColumn("İk.G.Ver", &DeclarationRow::ikgver), amountColumn("İk.D.Ver.", &DeclarationRow::ikdver) },
        this);
    m_table = new QTableView(this);
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* totals = new QHBoxLayout;
    const char* const totalCaptions[] = { "G.V.Matrah", "G.Ver.", "G.V.Kesilen", "D.Ver.", "D.V.Kesilen" };
    totals->addStretch();
    // The five labels follow the order of the values array in SORGULA: base, income tax, income
    // tax withheld, stamp tax, stamp tax withheld.
    for (int i = 0; i < 5; ++i) {
        m_totals[i] = new QLabel(this);
        m_totals[i]->setFrameShape(QFrame::StyledPanel);
        m_totals[i]->setAlignment(kRight);
        m_totals[i]->setMinimumWidth(110);
        totals->addWidget(new QLabel(QString::fromUtf8(totalCaptions[i]), this));
        totals->addWidget(m_totals[i]);
    }

    QPushButton* write = keyButton(QStringLiteral("Dosya Oluşturma"), this);
    write->setObjectName(QStringLiteral("SpeedButton2"));
    QPushButton* printButton = keyButton(QStringLiteral("Yazdır"), this);
    printButton->setObjectName(QStringLiteral("SpeedButton1"));
    QPushButton* exit = keyButton(QStringLiteral("Çıkış"), this);
    exit->setObjectName(QStringLiteral("SBCIK"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(write);
    buttons->addWidget(printButton);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(fieldsRow);
    layout->addLayout(pathRow);
    layout->addWidget(m_table, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);

    // Shared by the month, staff-kind and checkbox signals; m_filling suppresses the query while
    // activate sets controls programmatically.
    auto changed = [this] {
        if (!m_filling)
            SORGULA();
    };
    connect(m_month, &QComboBox::currentIndexChanged, this, changed);
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling)
            return;
        // A chosen unit becomes the program's active unit; "Tümü" leaves it as it was.
        if (const int i = m_unit->currentIndex(); i > 0 && i < int(m_codes.size()))
            m_session.ibkod = m_codes[size_t(i)];
        SORGULA();
    });
    // toggled fires for the button switched off and for the one switched on; reacting only to "on"
    // gives one query per change of kind.
    for (QRadioButton* b : m_staff)
        connect(b, &QRadioButton::toggled, this, [this, changed](bool on) {
            if (on)
                changed();
        });
    for (QCheckBox* box : { m_bonus, m_education })
        connect(box, &QCheckBox::toggled, this, changed);
    connect(write, &QPushButton::clicked, this, [this] { createFile(); });
    connect(printButton, &QPushButton::clicked, this, &TFRMABILDIRGE::print);
    // Closing is the only way out through the buttons and always reports Accepted.
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
}

// Must run before the screen is used. The month and unit choices are set under m_filling, then one
// query runs with the final choices.
void TFRMABILDIRGE::activate()
{
    m_filling = true;
    m_days->setText(QStringLiteral("30"));
    // An out-of-range session month is pulled into 1..12 first: 0 selects January (index 0) and 13
    // selects December (index 11).
    m_month->setCurrentIndex(std::clamp(m_session.ay, 1, 12) - 1);
    fillUnits();
    m_filling = false;
    SORGULA();
    QString error;
    // On error the message is shown, but the edits are still filled from whatever was returned.
    m_institution = services::declarationDefaults(m_workspace, &error);
    if (!error.isEmpty())
        messages().error(this, error);
    m_law->setText(m_institution.law);
    m_unitCode->setText(m_institution.unitCode);
    m_oldUnitCode->setText(m_institution.oldUnitCode);
    m_province->setText(m_institution.province.toString());
}

// m_codes runs parallel to the combo items, with entry 0 standing for "Tümü". If reading fails
// midway, the units read so far stay listed and the error is shown after them.
void TFRMABILDIRGE::fillUnits()
{
    m_unit->clear();
    m_codes = { 0 };
    m_unit->addItem(QStringLiteral("Tümü"));
    services::Error e;
    for (const db::CodeName& u : services::declarationUnits(m_workspace, e)) {
        m_unit->addItem(u.name.trimmed());
        m_codes.push_back(u.code);
    }
    if (!e.ok())
        messages().error(this, e.text());
    // Inside activate this runs under m_filling, so selecting "Tümü" does not query on its own.
    m_unit->setCurrentIndex(0);
}

services::DeclarationRequest TFRMABILDIRGE::request() const
{
    services::DeclarationRequest r;
    r.year = m_session.calyil;
    r.month = m_month->currentIndex() + 1;
    const int i = m_unit->currentIndex();
    // Unit 0 asks for all units; it is also used whenever the index has no entry in m_codes.
    r.unit = i > 0 && i < int(m_codes.size()) ? m_codes[size_t(i)] : 0;
    r.staff = m_staff[1]->isChecked() ? db::StaffKind::Permanent
        : m_staff[2]->isChecked()     ? db::StaffKind::Contract
                                      : db::StaffKind::All;
    r.addBonus = m_bonus->isChecked();
    r.addEducation = m_education->isChecked();
    return r;
}

QString TFRMABILDIRGE::path() const
{
    const services::DeclarationRequest r = request();
    // Built from the current controls, not from the list last fetched.
    return services::declarationPath(m_session.sgkyol.trimmed(), r.year, r.month, r.staff);
}

void TFRMABILDIRGE::SORGULA()
{
    // Errors are shown, but the returned rows and totals are still displayed, even when they are
    // empty.
    m_list = services::SORGULA(m_workspace, request());
    if (!m_list.error.isEmpty())
        messages().error(this, m_list.error);
    m_model->setRows(m_list.rows);
    const services::DeclarationTotals& t = m_list.totals;
    const core::Money values[] = { t.base, t.incomeTax, t.incomeTaxWithheld, t.stampTax, t.stampTaxWithheld };
    for (int i = 0; i < 5; ++i)
        m_totals[i]->setText(money(values[i]));
    // With no SGKYOL set, the path label stays blank instead of showing a path without a base
    // folder.
    m_path->setText(m_session.sgkyol.trimmed().isEmpty() ? QString() : path());
}

services::DeclarationFields TFRMABILDIRGE::fields() const
{
    // Starts from the institution defaults, so values that have no edit (province, exemption
    // switch) pass through unchanged; the visible fields override them, trimmed.
    services::DeclarationFields f = m_institution;
    f.law = m_law->text().trimmed();
    f.unitCode = m_unitCode->text().trimmed();
    f.oldUnitCode = m_oldUnitCode->text().trimmed();
    f.subEmployer = m_subEmployer->text().trimmed();
    f.reason = m_reason->text().trimmed();
    services::checkDeclarationDays(m_days->text(), &f.days);
    return f;
}

bool TFRMABILDIRGE::createFile()
{
    // Checks stop at the first problem, in this order: days, then each text field in list order,
    // then missing document kinds. For example, with a bad day count and an empty Kanun, only the
    // day-count message is shown.
    QString bad = services::checkDeclarationDays(m_days->text(), nullptr);
    const std::pair<const char*, QLineEdit*> texts[] = { { "Kanun", m_law }, { "Ünite Kodu", m_unitCode },
        { "Eski Ünite Kodu", m_oldUnitCode }, { "Alt İşveren Numarası", m_subEmployer }, { "Tahakkuk Nedeni", m_reason } };
    for (const auto& [caption, field] : texts)
        if (bad.isEmpty())
            bad = services::checkDeclarationText(QString::fromUtf8(caption), field->text());
    if (bad.isEmpty())
        bad = services::missingDocumentKinds(m_list);
    if (!bad.isEmpty()) {
        messages().warning(this, bad);
        return false;
    }
    // Uses the request of the list on screen, so the file's name matches the rows being written.
    const QString target = services::declarationPath(m_session.sgkyol.trimmed(), m_list.request.year, m_list.request.month, m_list.request.staff);
    // The replace question is asked only when a base folder is set.
    if (!m_session.sgkyol.trimmed().isEmpty() && !confirmReplacing(this, target))
        return false;
    const reports::DeclarationFileOutcome o
        = reports::createDeclarationFile(m_workspace, m_session, m_list, fields(), m_session.sgkyol, m_unit->currentText());
    if (!o.ok) {
        messages().error(this, o.message);
        return false;
    }
    // Shows the path the writer reports, which may differ from the one shown before.
    m_path->setText(o.path);
    messages().info(this, o.message);
    return true;
}

void TFRMABILDIRGE::print()
{
    int days = 30;
    // The day count starts at 30 and is replaced by the parsed text; an invalid text stops the
    // preview. The other fields are not checked for printing.
    if (const QString bad = services::checkDeclarationDays(m_days->text(), &days); !bad.isEmpty()) {
        messages().warning(this, bad);
        return;
    }
    auto report = reports::makeDeclarationList({ &m_list, days, m_unit->currentText() });
    previewReport(*report, this);
}

} // namespace ui
