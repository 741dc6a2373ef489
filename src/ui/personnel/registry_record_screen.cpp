/*
 * Edits one worker registry record. The constructor lays out text fields in m_texts and date
 * fields in m_dates, both keyed by column name, in two columns. Sex, province, district,
 * education, bank flag, insurance kind and exit reason each get their own widget. activate() loads
 * the code lists, reads record m_pkayno when the tag is 2, fills the widgets and keeps record() in
 * m_opened for hasUnsavedChanges(). save() runs checkRegistryRecord's refusal, questions and
 * warnings around saveRegistryRecord. KPSV2() queries the NVI identity service and copies an
 * accepted answer into the fields.
 */
#include "ui/personnel/registry_record_screen.h"

#include "services/shell/code_lists.h"
#include "ui/personnel/identity_screen.h"
#include "ui/toolkit/choice_boxes.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ui {

namespace {

    // Text fields: column, caption, width from the registry's column list.
    struct TextField {
        const char* column;
        const char* caption;
    };

    // Shown in the sex box. record() stores their first letter (E or K), and fill() maps E and K
    // back to these texts.
    const QString kMale = QStringLiteral("Erkek");
    const QString kFemale = QStringLiteral("Kadın");

} // namespace

TFRMSICBIL::TFRMSICBIL(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(workspace.session())
    , m_workspace(std::move(workspace))
{
    setWindowTitle(QStringLiteral("PERSONEL SİCİL BİLGİLERİ"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("Kayıt No:"), this));
    m_number = new QLabel(this); // read-only: payroll rows refer to it
    m_number->setObjectName(QStringLiteral("PKAYNO"));
    QFont bold = m_number->font();
    bold.setBold(true);
    m_number->setFont(bold);
    top->addWidget(m_number);
    layout->addLayout(top);

    auto* columns = new QHBoxLayout;
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(16);
    columns->addLayout(right, 1);
    layout->addLayout(columns);

    // The column name is both the object name and the m_texts key. A maximum length is set only
    // when registryTextLength knows the column.
    auto addText = [&](QFormLayout* form, const char* column, const char* caption) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(column));
        if (const std::optional<int> length = services::registryTextLength(QString::fromLatin1(column)))
            e->setMaxLength(*length);
        m_texts.insert(QString::fromLatin1(column), e);
        form->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    // Date fields are keyed by column in m_dates, the same way text fields are keyed in m_texts.
    auto addDate = [&](QFormLayout* form, const char* column, const char* caption) {
        auto* d = new DateEdit(this);
        d->setObjectName(QString::fromLatin1(column));
        m_dates.insert(QString::fromLatin1(column), d);
        form->addRow(QString::fromUtf8(caption), d);
    };

    QLineEdit* tckno = addText(left, "TCKNO", " T.C.Kimlik No");
    // Accepts up to 11 digits and nothing else.
    tckno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,11}")), tckno));
    auto* nvi = new QPushButton(QStringLiteral("NVI"), this);
    nvi->setObjectName(QStringLiteral("NVI"));
    left->addRow(QString(), nvi);
    connect(nvi, &QPushButton::clicked, this, &TFRMSICBIL::KPSV2);
    addText(left, "ADI", " Adı ");
    addText(left, "SOYADI", " Soyadı ");
    addText(left, "BABA", " Baba Adı ");
    addText(left, "ANA", " Ana Adı ");
    addText(left, "DYER", " Doğum Yeri ");
    addDate(left, "DTAR", " Doğum Tarihi ");
    addText(left, "OSOYAD", " Önceki Soyadı");
    m_sex = new QComboBox(this);
    m_sex->addItems({ QString(), kMale, kFemale });
    left->addRow(QStringLiteral(" Cinsiyeti"), m_sex);
    m_province = new QComboBox(this);
    left->addRow(QStringLiteral(" İli "), m_province);
    m_district = new QComboBox(this);
    left->addRow(QStringLiteral(" İlçesi "), m_district);
    // Changing the province reloads the districts, which clears the district choice.
    connect(m_province, &QComboBox::currentIndexChanged, this, [this] { loadDistricts(m_province->currentData().toInt()); });
    m_education = new QComboBox(this);
    left->addRow(QStringLiteral(" Öğrenim Durumu "), m_education);
    auto* bank = new QHBoxLayout;
    QLineEdit* account = new QLineEdit(this);
    account->setObjectName(QStringLiteral("BHN"));
    account->setMaxLength(26);
    // Added by hand, not through addText, so its length is fixed at 26 rather than taken from
    // registryTextLength.
    m_texts.insert(QStringLiteral("BHN"), account);
    m_bank = new FlagBox(this);
    bank->addWidget(account, 1);
    bank->addWidget(m_bank);
    left->addRow(QStringLiteral(" Banka Hesap No "), bank);
    addText(left, "INO", " IBAN No");
    QLineEdit* ckod = addText(left, "CKOD", " Muhasebe Cari Kodu");
    // Accepts up to five digits.
    ckod->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), ckod));
    addDate(left, "TERTAR", " Terfi Tarihi");
    addText(left, "TEL1", " İş Telefonu");
    addText(left, "TEL2", " Ev Telefonu");
    addText(left, "ADRES", " İkametgah Adresi ");

    // The insurance number takes digits and the comma only.
    QLineEdit* ssn = addText(right, "SSN", " Sigorta Sicil No");
    ssn->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), ssn));
    addText(right, "KSN", " Kurum Sicil No");
    addText(right, "ISN", " İl Sicil No");
    addText(right, "PERNO", " Persis No");
    addText(right, "VERNO", " Vergi Numarası");
    addText(right, "TTN", " Tasarruf Teşvik No");
    m_insurance = new QComboBox(this);
    // Index 0 is the empty entry, so a combo index of 1 to 3 is the SIGTUR number that record()
    // stores and fill() selects.
    m_insurance->addItem(QString());
    m_insurance->addItems(services::insuranceKinds());
    right->addRow(QStringLiteral(" Sigorta Türü"), m_insurance);
    addDate(right, "SIGBASTAR", " Sigorta Baş.Tarihi");
    addText(right, "BMAHIYET", " Belge Mahiyeti");
    QLineEdit* order = addText(right, "ISYERISIRA", " İşyeri Sıra No");
    order->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), order));
    addDate(right, "IGTAR", " İşe Giriş Tarihi");
    addDate(right, "KGT", " Kuruma Geliş Tarihi");
    addText(right, "GKUR", " Geldiği Kurum ");
    addDate(right, "ICTAR", " İşten Çıkış Tarihi");
    // The leading empty entry lets a record without an exit reason show blank.
    m_exitReason = new CodedBox(QStringList { QString() } + services::exitReasons(), this);
    m_exitReason->setMinimumContentsLength(28);
    m_exitReason->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    right->addRow(QStringLiteral(" İşten Çıkış Nedeni"), m_exitReason);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* saveButton = keyButton(QStringLiteral("Kayıt"), this);
    QPushButton* exitButton = keyButton(QStringLiteral("Çıkış"), this);
    saveButton->setObjectName(QStringLiteral("Kayit"));
    exitButton->setObjectName(QStringLiteral("Cikis"));
    buttons->addWidget(saveButton);
    buttons->addWidget(exitButton);
    layout->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &TFRMSICBIL::save);
    connect(exitButton, &QPushButton::clicked, this, &TFRMSICBIL::exit);
    left->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    right->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    resize(940, 640);
}

void TFRMSICBIL::showEvent(QShowEvent* event)
{
    GuardedDialog::showEvent(event);
}

void TFRMSICBIL::activate()
{
    // m_saved is reset so a previous opening's record number does not leak into this one.
    m_saved = 0;
    services::RegistryChoices choices;
    // An error here is kept, and the record read below is skipped when it is set.
    services::Error e = services::registryChoices(m_workspace, choices);
    m_education->clear();
    m_education->addItem(QString(), QVariant());
    for (const services::CodeName& c : choices.education)
        m_education->addItem(c.name, c.code);
    const std::vector<std::pair<int, QString>>& provinces = choices.provinces;
    {
        // Blocking signals keeps the clear-and-refill from calling loadDistricts on each change;
        // fill() loads the districts itself.
        const QSignalBlocker block(m_province);
        m_province->clear();
        m_province->addItem(QString(), QVariant());
        for (const auto& [code, name] : provinces)
            m_province->addItem(name, code);
    }
    services::RegistryRecord r;
    // Only tag 2 reads a stored record; other tags fill an empty record, which gives a blank form.
    if (m_tag == 2) {
        bool found = false;
        if (e.ok())
            e = services::loadRegistryRecord(m_workspace, m_pkayno, r, found);
        if (e.ok() && !found)
            messages().warning(this, QStringLiteral("DİKKAT! %1 numaralı sicil kaydı bulunamadı.").arg(m_pkayno));
    }
    if (!e.ok())
        messages().error(this, e.text());
    fill(r);
    // The snapshot is taken through record() after fill(), so hasUnsavedChanges() compares values
    // converted the same way.
    m_opened = record();
}

bool TFRMSICBIL::hasUnsavedChanges() const { return m_tag != 0 && record() != m_opened; }

void TFRMSICBIL::fill(const services::RegistryRecord& r)
{
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it)
        it.value()->setText(r.value(it.key()).toString().trimmed());
    for (auto it = m_dates.begin(); it != m_dates.end(); ++it) {
        // Null or invalid dates clear the field instead of showing a default date.
        const QDate d = r.value(it.key()).toDate();
        if (d.isValid())
            it.value()->setDate(d);
        else
            it.value()->clearDate();
    }
    const QString sex = r.value(QStringLiteral("CINS")).toString().trimmed();
    m_sex->setCurrentText(sex == QLatin1String("E") ? kMale : sex == QLatin1String("K") ? kFemale : QString());
    // findData gives -1 for an unknown code, and max turns that into the empty entry.
    m_province->setCurrentIndex(std::max(0, m_province->findData(r.value(QStringLiteral("ILKOD")).toInt())));
    // Called explicitly because the index change above emits no signal when the province stays the
    // same. The district list must match before the district is chosen.
    loadDistricts(m_province->currentData().toInt());
    m_district->setCurrentIndex(std::max(0, m_district->findData(r.value(QStringLiteral("ILCEKOD")).toInt())));
    m_education->setCurrentIndex(std::max(0, m_education->findData(r.value(QStringLiteral("OGRDUR")).toInt())));
    m_bank->setFlag(r.value(QStringLiteral("MBKOD")).toString().trimmed());
    const int kind = r.value(QStringLiteral("SIGTUR")).toString().trimmed().toInt();
    // A kind outside 1 to 3 shows the empty entry.
    m_insurance->setCurrentIndex(kind >= 1 && kind <= 3 ? kind : 0);
    m_exitReason->setCode(r.value(QStringLiteral("CIKSNDN")).toString().trimmed());
    // An empty code explicitly selects the blank entry.
    if (r.value(QStringLiteral("CIKSNDN")).toString().trimmed().isEmpty())
        m_exitReason->setCurrentIndex(0);
    // A record that is not stored yet shows "(yeni)" in place of a number.
    m_number->setText(m_tag == 2 ? QString::number(m_pkayno) : QStringLiteral("(yeni)"));
}

void TFRMSICBIL::loadDistricts(int ilkod)
{
    std::vector<std::pair<int, QString>> rows;
    // Province 0 skips the query and leaves only the empty entry.
    if (ilkod != 0)
        if (const services::Error e = services::registryDistricts(m_workspace, ilkod, rows); !e.ok())
            messages().error(this, e.text());
    m_district->clear();
    m_district->addItem(QString(), QVariant());
    for (const auto& [code, name] : rows)
        m_district->addItem(name, code);
}

services::RegistryRecord TFRMSICBIL::record() const
{
    services::RegistryRecord r;
    // An empty text is stored as a null value rather than an empty string.
    auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        r.insert(it.key(), services::registryValue(it.key(), it.value()->text().trimmed()));
    for (auto it = m_dates.cbegin(); it != m_dates.cend(); ++it)
        // A date typed only in part stays a date that is not one, and the check names it.
        r.insert(it.key(), it.value()->isBlank() ? QVariant() : QVariant(it.value()->date()));
    // The first letter of "Erkek" or "Kadın" gives E or K; no choice gives null.
    r.insert(QStringLiteral("CINS"), orNull(m_sex->currentText().left(1)));
    r.insert(QStringLiteral("ILKOD"), m_province->currentData());
    r.insert(QStringLiteral("ILCEKOD"), m_district->currentData());
    r.insert(QStringLiteral("OGRDUR"), m_education->currentData());
    r.insert(QStringLiteral("MBKOD"), m_bank->flag());
    // The combo index is stored as text, for example index 2 becomes "2"; the empty entry becomes
    // null.
    r.insert(QStringLiteral("SIGTUR"), m_insurance->currentIndex() > 0 ? QVariant(QString::number(m_insurance->currentIndex())) : QVariant());
    r.insert(QStringLiteral("CIKSNDN"), orNull(m_exitReason->code()));
    return r;
}

void TFRMSICBIL::KPSV2()
{
    // TCKNO is always in m_texts because the constructor adds it.
    const QString tckno = m_texts.value(QStringLiteral("TCKNO"))->text();
    services::IdentityOutcome r = services::checkIdentityRequest(m_session.nviusr, tckno);
    // A failed pre-check is shown as a warning. Focus returns to the number, except when the
    // message is the missing-NVI-user one.
    if (r.outcome != services::Outcome::Done) {
        messages().warning(this, r.message);
        if (r.message != services::kNoIdentityUser)
            m_texts.value(QStringLiteral("TCKNO"))->setFocus();
        return;
    }
    services::IdentityQuery query;
    // A 0..0 range makes the progress dialog a busy indicator.
    QProgressDialog progress(QStringLiteral("NVI sorgulanıyor, lütfen bekleyiniz..."), QStringLiteral("İptal"), 0, 0, this);
    progress.setWindowTitle(QStringLiteral("NVI"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    QEventLoop loop;
    // The local event loop ends when the query finishes. Cancel on the progress dialog calls the
    // query's cancel().
    connect(&query, &services::IdentityQuery::finished, &loop, &QEventLoop::quit);
    connect(&progress, &QProgressDialog::canceled, &query, &services::IdentityQuery::cancel);
    query.start(services::identityFolder(m_session.nviyol), m_session.nviusr, m_session.nvipswd, tckno);
    // The loop runs only while the query is still running after start(), so a query that already
    // ended does not wait.
    if (query.running()) {
        progress.show();
        loop.exec();
    }
    progress.reset();
    r = query.outcome();
    if (r.outcome != services::Outcome::Done) {
        messages().warning(this, r.message);
        return;
    }
    // The answer is shown first, and fields are overwritten only when the user accepts it.
    TFRMNONAY result(this);
    result.setAnswer(r.answer);
    result.exec();
    if (result.accepted())
        applyIdentity(r.answer);
}

void TFRMSICBIL::applyIdentity(const services::IdentityAnswer& answer)
{
    const services::IdentityTransfer t = services::identityTransfer(answer);
    for (auto it = t.values.cbegin(); it != t.values.cend(); ++it) {
        // Each value goes to the text field or date field of its column. Columns in neither map
        // are skipped.
        if (QLineEdit* e = m_texts.value(it.key()))
            e->setText(it.value().toString());
        else if (DateEdit* d = m_dates.value(it.key()))
            d->setDate(it.value().toDate());
    }
    // Lists the fields whose values identityTransfer cut to fit.
    if (!t.cut.isEmpty())
        messages().warning(this, QStringLiteral("DİKKAT! Alan boyuna göre kısaltıldı: ") + t.cut.join(QStringLiteral(", ")));
}

void TFRMSICBIL::save()
{
    // Uses the record's own number when editing (tag 2) and 0 for a new record.
    const int own = m_tag == 2 ? m_pkayno : 0;
    const services::RegistryRecord r = record();
    const services::RegistryCheck check = services::checkRegistryRecord(m_workspace, r, own);
    // A refusal stops the save. Each question must then be answered yes, and any no returns
    // without saving.
    if (!check.refusal.isEmpty()) {
        messages().warning(this, check.refusal);
        return;
    }
    for (const QString& q : check.questions)
        if (!messages().ask(this, q))
            return;
    const services::RegistrySave saved = services::saveRegistryRecord(m_workspace, r, own);
    if (saved.outcome != services::Outcome::Done) {
        messages().error(this, saved.message);
        return;
    }
    // Tag 1 and the stored number are what openRecord and other callers read as a successful save.
    m_saved = saved.pkayno;
    m_tag = 1;
    // Warnings are shown only after the record is stored.
    for (const QString& w : check.warnings)
        messages().warning(this, w);
    closeWith(QDialog::Accepted);
}

void TFRMSICBIL::exit()
{
    // The tag becomes 0 only when leave() lets the dialog close.
    if (!leave(QDialog::Rejected))
        return;
    m_tag = 0;
}

// Opens an existing record for editing and returns true only when it was saved.
bool TFRMSICBIL::openRecord(services::Workspace workspace, int pkayno, QWidget* parent)
{
    TFRMSICBIL screen(std::move(workspace), parent);
    screen.setTag(2);
    screen.setPkayno(pkayno);
    screen.activate();
    screen.exec();
    return screen.tag() == 1;
}

} // namespace ui
