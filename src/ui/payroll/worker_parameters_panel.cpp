/*
 * Builds a tabbed editor for one worker's row, with two scrolling pages of grouped form rows. Each
 * row is stored in m_fields under its column name, and its Kind decides the widget add builds, how
 * value reads it and how setValue fills it. showWorker keeps the row, fills every input from it,
 * then relabels or hides the ten earning slots and the five deduction slots. changes compares each
 * visible input with that kept row by kind and returns only the columns that differ. setLists must
 * fill the three lookup boxes before showWorker can select a stored code there. In the Full layout
 * the constructor also wires the position pick button and the contract-wage and marital handlers.
 */
#include "ui/payroll/worker_parameters_panel.h"

#include "reports/report.h"
#include "services/shell/code_lists.h"
#include "ui/toolkit/choice_boxes.h"
#include "ui/toolkit/formats.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QRegularExpressionValidator>
#include <QDate>
#include <QVBoxLayout>

namespace ui {

namespace {

    // Built once on first use and shared by every numeric validator and by the count parsing in
    // value. OmitGroupSeparator keeps numbers this locale formats free of thousands separators.
    const QLocale& turkish()
    {
        static const QLocale l = [] {
            QLocale t(QLocale::Turkish, QLocale::Turkey);
            t.setNumberOptions(QLocale::OmitGroupSeparator);
            return t;
        }();
        return l;
    }

    // content comes back through the reference, and its QHBoxLayout is what addGroup later casts
    // and appends to. That is why each group appears as a top-aligned column beside the others on
    // the page.
    QWidget* scrollPage(QWidget*& content)
    {
        auto* area = new QScrollArea;
        area->setWidgetResizable(true);
        content = new QWidget;
        auto* columns = new QHBoxLayout(content);
        columns->setAlignment(Qt::AlignTop);
        area->setWidget(content);
        return area;
    }

} // namespace

WorkerParametersPanel::WorkerParametersPanel(QWidget* parent, Layout layout)
    : QTabWidget(parent)
    , m_layout(layout)
{
    // Set by scrollPage on the next line; addGroup reads this widget's layout, so the page must be
    // made first.
    QWidget* gelir = nullptr;
    addTab(scrollPage(gelir), QStringLiteral("Gelirler"));
    QFormLayout* person = addGroup(gelir, QStringLiteral("Personel Bilgileri"));
    // These rows exist only in the Full layout. m_fields.at on PKOD, MDUR, KIDEMTAR, SAKOR or
    // BRUTNET throws std::out_of_range in the Monthly layout, which is what hasField is for.
    if (layout == Layout::Full) {
        add(person, QStringLiteral("PKOD"), QStringLiteral("Personel Kodu"), Kind::Text);
        add(person, QStringLiteral("MDUR"), QStringLiteral("Hesap Durumu"), Kind::Coded,
            { QStringLiteral("Evet"), QStringLiteral("Hayır"), QStringLiteral("İşten Çıkış") });
    }
    add(person, QStringLiteral("UKOD"), QStringLiteral("Pozisyonu"), Kind::Lookup);
    add(person, QStringLiteral("YEVMIYE"), QStringLiteral("Yevmiye"), Kind::Amount);
    add(person, QStringLiteral("KIDEM"), QStringLiteral("Kıdem Yılı"), Kind::Amount);
    add(person, QStringLiteral("KIDORAN"), QStringLiteral("Kıdem Oranı"), Kind::Amount);
    add(person, QStringLiteral("MHALI"), QStringLiteral("Medeni Hali"), Kind::Coded,
        { QStringLiteral("Evli"), QStringLiteral("Bekar"), QStringLiteral("Dul") });
    add(person, QStringLiteral("ESI"), QStringLiteral("Eşi Çalışıyor"), Kind::Coded,
        { QStringLiteral("Evet"), QStringLiteral("Hayır"), QStringLiteral(".Emk") });
    add(person, QStringLiteral("COC1"), QStringLiteral("Çocuk (0-6 Yaş)"), Kind::Count);
    add(person, QStringLiteral("COC2"), QStringLiteral("Çocuk (6 Yaş Üstü)"), Kind::Count);
    add(person, QStringLiteral("DIGCOC"), QStringLiteral("A.G.İ. Çocuk"), Kind::Count);
    add(person, QStringLiteral("ACOCYRD"), QStringLiteral("Aile/Çocuk Yardımı"), Kind::Flag);
    add(person, QStringLiteral("SAKDER"), QStringLiteral("Sakatlık Derecesi"), Kind::Count);
    add(person, QStringLiteral("GAZI"), QStringLiteral("Gazi"), Kind::Flag);
    add(person, QStringLiteral("EKTAZ"), QStringLiteral("Ek Tazminat"), Kind::Amount);
    add(person, QStringLiteral("KISZAMAN"), QStringLiteral("Kısa Çalışma"), Kind::Flag);
    if (layout == Layout::Full) {
        add(person, QStringLiteral("KIDEMTAR"), QStringLiteral("Kıdem Tarihi"), Kind::Date);
        add(person, QStringLiteral("SAKOR"), QStringLiteral("Sakatlık Oranı"), Kind::Amount);
        add(person, QStringLiteral("BRUTNET"), QStringLiteral("Netten Brüte Hesapla"), Kind::Flag);
        // Left null in the Monthly layout; setContractWage checks for that.
        m_contractWage = new QLabel;
        m_contractWage->setObjectName(QStringLiteral("contractWage"));
        person->addRow(QStringLiteral("Sözleşme Ücreti"), m_contractWage);
    }

    QFormLayout* days = addGroup(gelir, QStringLiteral("Puantaj Bilgileri"));
    add(days, QStringLiteral("SG"), QStringLiteral("Sigorta Günü"), Kind::Amount);
    add(days, QStringLiteral("CG"), QStringLiteral("Çalışma Günü"), Kind::Amount);
    add(days, QStringLiteral("YG"), QStringLiteral("Yemek Günü"), Kind::Amount);
    add(days, QStringLiteral("RG"), QStringLiteral("Rapor Günü"), Kind::Amount);
    add(days, QStringLiteral("IG"), QStringLiteral("İzin Günü"), Kind::Amount);
    add(days, QStringLiteral("EGUN"), QStringLiteral("Eksik Gün"), Kind::Amount);
    add(days, QStringLiteral("EGUNNDN"), QStringLiteral("Eksik Gün Nedeni"), Kind::Coded,
        QStringList { QString() } + services::missingDayReasons());
    add(days, QStringLiteral("DURUM"), QStringLiteral("Hesap Durumu"), Kind::Coded,
        { QStringLiteral("0 Normal"), QStringLiteral("1 Asgari Ücret"), QStringLiteral("2 Fark"), QStringLiteral("3 Taban"),
            QStringLiteral("4 Tavan"), QStringLiteral("5 Yok") });

    QFormLayout* extra = addGroup(gelir, QStringLiteral("Ek Kazançlar"));
    // Ten uncaptioned slots with three columns each: a switch, an amount and a day count.
    // showWorker labels them and hides those the earning types do not use; slot n takes earning
    // type hno n+4.
    for (int n = 1; n <= 10; ++n) {
        add(extra, QStringLiteral("KAZS%1").arg(n), QString(), Kind::Flag);
        add(extra, QStringLiteral("KAZD%1").arg(n), QString(), Kind::Amount);
        add(extra, QStringLiteral("KG%1").arg(n), QString(), Kind::Count);
    }

    QWidget* kesinti = nullptr;
    addTab(scrollPage(kesinti), QStringLiteral("Kesintiler"));
    QFormLayout* cuts = addGroup(kesinti, QStringLiteral("Kesintiler"));
    add(cuts, QStringLiteral("ICRA"), QStringLiteral("İcra Kesintisi"), Kind::Amount);
    add(cuts, QStringLiteral("KIRA"), QStringLiteral("Lojman Kirası"), Kind::Amount);
    // Five uncaptioned deduction rows, which showWorker names from deductionNames and hides when
    // the name is empty.
    for (int n = 1; n <= 5; ++n)
        add(cuts, QStringLiteral("KES%1").arg(n), QString(), Kind::Amount);
    add(cuts, QStringLiteral("HIZBOR"), QStringLiteral("Hizmet Borçlanması"), Kind::Amount);
    add(cuts, QStringLiteral("OZIN"), QStringLiteral("Özel Sigorta"), Kind::Amount);
    QFormLayout* other = addGroup(kesinti, QStringLiteral("Sendika ve Sigorta"));
    add(other, QStringLiteral("SENDIKA"), QStringLiteral("Sendika Üyesi"), Kind::Flag);
    add(other, QStringLiteral("SENKOD"), QStringLiteral("Sendikası"), Kind::Lookup);
    add(other, QStringLiteral("ISSIG"), QStringLiteral("İşsizlik Sigortası"), Kind::Flag);
    add(other, QStringLiteral("BES"), QStringLiteral("Bireysel Emeklilik"), Kind::Flag);
    add(other, QStringLiteral("BESORAN"), QStringLiteral("B.E.S. Oranı %"), Kind::Amount);
    add(other, QStringLiteral("BESKOD"), QStringLiteral("B.E.S. Şirketi"), Kind::Lookup);
    if (layout == Layout::Full) {
        // The position's row gets the pick button; the marital rules follow the clerk's choices only.
        auto* position = static_cast<QComboBox*>(m_fields.at(QStringLiteral("UKOD")).widget);
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        // The combo's row is found first and the combo is then detached, so that a container
        // holding the combo and the "..." button can be set into the same row's field cell.
        int at = -1;
        QFormLayout::ItemRole role {};
        person->getWidgetPosition(position, &at, &role);
        person->removeWidget(position);
        h->addWidget(position);
        m_positionButton = new QToolButton;
        m_positionButton->setText(QStringLiteral("..."));
        h->addWidget(m_positionButton);
        person->setWidget(at, QFormLayout::FieldRole, row);
        connect(m_positionButton, &QToolButton::clicked, this, &WorkerParametersPanel::positionPickRequested);
        // Sends the current position code, 0 for the blank item, and whether BRUTNET reads "E".
        // QComboBox::activated fires only on user choices, so values put in by setValue never
        // trigger it.
        auto wage = [this] {
            emit contractWageNeeded(value(m_fields.at(QStringLiteral("UKOD"))).toInt(),
                static_cast<FlagBox*>(m_fields.at(QStringLiteral("BRUTNET")).widget)->flag() == QLatin1String("E"));
        };
        connect(position, &QComboBox::activated, this, wage);
        connect(static_cast<QComboBox*>(m_fields.at(QStringLiteral("BRUTNET")).widget), &QComboBox::activated, this, wage);
        connect(static_cast<QComboBox*>(m_fields.at(QStringLiteral("MHALI")).widget), &QComboBox::activated, this,
            &WorkerParametersPanel::maritalChanged);
        connect(static_cast<QComboBox*>(m_fields.at(QStringLiteral("BRUTNET")).widget), &QComboBox::activated, this,
            &WorkerParametersPanel::maritalChanged);
    }
    // Every panel starts read-only with the matching stylesheet; setEditable(true) is needed
    // before anything can be typed.
    setEditable(false);
}

void WorkerParametersPanel::maritalChanged()
{
    // "Bekar": no spouse and no first child count; "Dul": no spouse, the child count cleared but open;
    // "Evli": both open, the child count cleared, the spouse "Hayır".
    const QString mhali = static_cast<CodedBox*>(m_fields.at(QStringLiteral("MHALI")).widget)->code();
    auto* esi = static_cast<CodedBox*>(m_fields.at(QStringLiteral("ESI")).widget);
    auto* coc1 = static_cast<QLineEdit*>(m_fields.at(QStringLiteral("COC1")).widget);
    // The first child count is reset on every marital choice. For any code other than B, D or E
    // only this reset happens, and the enabled states stay as they were.
    coc1->setText(QStringLiteral("0"));
    if (mhali == QLatin1String("B")) {
        esi->setCurrentIndex(-1);
        esi->setEnabled(false);
        coc1->setEnabled(false);
    } else if (mhali == QLatin1String("D")) {
        esi->setCurrentIndex(-1);
        esi->setEnabled(false);
        coc1->setEnabled(true);
    } else if (mhali == QLatin1String("E")) {
        esi->setEnabled(true);
        coc1->setEnabled(true);
        // Runs after the spouse box is re-enabled, so a married worker starts with "Hayır" rather
        // than the empty index left by an earlier B or D.
        esi->setCode(QStringLiteral("H"));
    }
}

// setValue records the written text in shown. Clearing it afterwards means changes() no longer
// treats the amount as untouched and compares it with the stored row, so it is returned only if it
// differs.
void WorkerParametersPanel::setFieldValue(const QString& column, const QVariant& value)
{
    setValue(m_fields.at(column), value);
    if (m_fields.at(column).kind == Kind::Amount)
        m_fields.at(column).shown.clear(); // put in by the program: a change to write
}

// In the Monthly layout there is no label, and the text is dropped.
void WorkerParametersPanel::setContractWage(const QString& text)
{
    if (m_contractWage)
        m_contractWage->setText(text);
}

// Assumes the page's layout is the QHBoxLayout from scrollPage; the cast is not checked.
// FieldsStayAtSizeHint keeps the fixed 110-pixel inputs from stretching.
QFormLayout* WorkerParametersPanel::addGroup(QWidget* page, const QString& title)
{
    auto* box = new QGroupBox(title, page);
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    static_cast<QHBoxLayout*>(page->layout())->addWidget(box, 0, Qt::AlignTop);
    return form;
}

// Builds the input for the kind, puts the caption label and input into the form row and records
// both under column. std::map::emplace keeps an existing entry, so a repeated column would stay
// bound to its first widgets.
void WorkerParametersPanel::add(
    QFormLayout* form, const QString& column, const QString& caption, Kind kind, const QStringList& choices)
{
    Field f { kind, nullptr, nullptr, {} };
    switch (kind) {
    case Kind::Amount:
    case Kind::Count: {
        auto* e = new QLineEdit;
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(110);
        // Parented to the edit, so it is deleted with it. Counts allow no decimals and amounts
        // allow four, using the Turkish locale's decimal comma.
        auto* v = new QDoubleValidator(e);
        v->setLocale(turkish());
        v->setDecimals(kind == Kind::Count ? 0 : 4);
        e->setValidator(v);
        f.widget = e;
        break;
    }
    case Kind::Flag: f.widget = new FlagBox; break;
    case Kind::Coded: f.widget = new CodedBox(choices); break;
    case Kind::Lookup: f.widget = new QComboBox; break;
    case Kind::Text: {
        auto* e = new QLineEdit;
        e->setFixedWidth(110);
        e->setMaxLength(9); // digits only, read as a number by the lists
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
        f.widget = e;
        break;
    }
    case Kind::Date: {
        auto* e = new QLineEdit;
        e->setFixedWidth(110);
        // The mask shows underscores for unfilled digits; value strips the dots and underscores
        // before deciding a date is blank.
        e->setInputMask(QStringLiteral("99.99.9999;_"));
        f.widget = e;
        break;
    }
    }
    f.label = new QLabel(caption);
    form->addRow(f.label, f.widget);
    m_fields.emplace(column, f);
}

void WorkerParametersPanel::setLists(const services::PickLists& lists)
{
    // Each box first gets an empty item carrying code 0, which is how value reports "nothing
    // picked". Clearing the box drops any selection shown before the refill.
    auto fill = [this](const QString& column, const std::vector<services::CodeName>& items) {
        auto* box = static_cast<QComboBox*>(m_fields.at(column).widget);
        box->clear();
        box->addItem(QString(), 0);
        for (const auto& i : items)
            box->addItem(i.name, i.code);
    };
    fill(QStringLiteral("UKOD"), lists.positions);
    fill(QStringLiteral("SENKOD"), lists.unions);
    fill(QStringLiteral("BESKOD"), lists.pensionCompanies);
}

QVariant WorkerParametersPanel::value(const Field& f) const
{
    switch (f.kind) {
    case Kind::Amount: {
        core::Money amount;
        const QString text = static_cast<QLineEdit*>(f.widget)->text();
        // Blank or unparsable text gives a default-constructed Money instead of an error.
        if (text.trimmed().isEmpty() || !parseAmountText(text, amount))
            return QVariant::fromValue(core::Money());
        return QVariant::fromValue(amount); // exact; the gateway stores it
    }
    // QLocale::toInt returns 0 when the text does not parse, so a blank count reads as 0.
    case Kind::Count: return turkish().toInt(static_cast<QLineEdit*>(f.widget)->text());
    case Kind::Flag: return static_cast<FlagBox*>(f.widget)->flag();
    case Kind::Coded: return static_cast<CodedBox*>(f.widget)->code();
    // The blank first item carries 0, and an empty box gives an invalid variant, which also
    // converts to 0.
    case Kind::Lookup: return static_cast<QComboBox*>(f.widget)->currentData().toInt();
    case Kind::Text: return static_cast<QLineEdit*>(f.widget)->text().trimmed();
    case Kind::Date: {
        const QString text = static_cast<QLineEdit*>(f.widget)->text();
        // A mask with no digits typed reduces to nothing here and yields a null QDate variant. A
        // partly typed date falls through to fromString and comes back as an invalid QDate.
        if (QString(text).remove(u'.').remove(u'_').trimmed().isEmpty())
            return QVariant(QMetaType::fromType<QDate>());
        return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    }
    }
    return {};
}

void WorkerParametersPanel::setValue(Field& f, const QVariant& v)
{
    switch (f.kind) {
    case Kind::Amount:
        // shown keeps the exact text written, so changes() can tell an amount the clerk never
        // edited from one typed back to the same value.
        f.shown = editableAmountText(reports::cellMoney(v));
        static_cast<QLineEdit*>(f.widget)->setText(f.shown);
        break;
    case Kind::Count: static_cast<QLineEdit*>(f.widget)->setText(QString::number(v.toInt())); break;
    case Kind::Flag: static_cast<FlagBox*>(f.widget)->setFlag(v.toString()); break;
    case Kind::Coded: static_cast<CodedBox*>(f.widget)->setCode(v.toString()); break;
    case Kind::Lookup: {
        auto* box = static_cast<QComboBox*>(f.widget);
        // A code that is not in the list, including 0, has findData return -1, which max turns
        // into the blank item at index 0.
        box->setCurrentIndex(std::max(0, box->findData(v.toInt())));
        break;
    }
    case Kind::Text: static_cast<QLineEdit*>(f.widget)->setText(v.toString().trimmed()); break;
    case Kind::Date: {
        const QDate d = v.toDate();
        // The zero date of the old program is no seniority date.
        static_cast<QLineEdit*>(f.widget)->setText(d.isValid() && d.year() > 1900 ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
        break;
    }
    }
}

// The label is hidden along with the input, and a hidden input is then skipped by changes().
void WorkerParametersPanel::setVisible(const QString& column, bool visible)
{
    Field& f = m_fields.at(column);
    f.widget->setVisible(visible);
    f.label->setVisible(visible);
}

void WorkerParametersPanel::showWorker(const QVariantMap& row, const engine::EarningTypes& types,
    const std::array<QString, 10>& slotNames, const std::array<QString, 5>& deductionNames)
{
    // Kept before the inputs are filled, because changes() measures every later edit against this
    // row.
    m_row = row;
    for (auto& [column, field] : m_fields)
        setValue(field, row.value(column));
    // A slot shows its switch when fixed, its amount when variable and not hourly, its own days when
    // counted by them.
    for (int n = 1; n <= 10; ++n) {
        // Slot n reads hno n+4, so slot 1 is hno 5 and slot 10 is hno 14. For example, tur 'S'
        // shows only the switch, while ag 'G' with gt 'D' and tur not 'S' shows both the amount
        // and its own days. A missing type hides all three.
        const auto& t = types.hno(n + 4);
        const QString name = slotNames[static_cast<size_t>(n - 1)];
        const bool fixed = t && t->tur == 'S';
        const bool amount = t && t->tur != 'S' && t->ag != 'S';
        const bool ownDays = t && t->ag == 'G' && t->gt == 'D';
        for (const auto& [prefix, shown] : { std::pair { QStringLiteral("KAZS"), fixed },
                 std::pair { QStringLiteral("KAZD"), amount }, std::pair { QStringLiteral("KG"), ownDays } }) {
            const QString column = prefix + QString::number(n);
            m_fields.at(column).label->setText(prefix == QLatin1String("KG") ? name + QStringLiteral(" Gün") : name);
            setVisible(column, shown);
        }
    }
    // A group without a slot in use would be an empty frame.
    m_fields.at(QStringLiteral("KAZS1")).widget->parentWidget()->setVisible(std::any_of(
        types.byHno.begin() + 4, types.byHno.end(), [](const auto& t) { return t.has_value(); }));
    for (int n = 1; n <= 5; ++n) {
        const QString column = QStringLiteral("KES%1").arg(n);
        // A slot with an empty name is hidden, so its value is never collected by changes().
        m_fields.at(column).label->setText(deductionNames[static_cast<size_t>(n - 1)]);
        setVisible(column, !deductionNames[static_cast<size_t>(n - 1)].isEmpty());
    }
}

QVariantMap WorkerParametersPanel::changes() const
{
    QVariantMap out;
    for (const auto& [column, field] : m_fields) {
        // Skips inputs hidden by setVisible, such as unused slots and unnamed deductions, so
        // values the clerk cannot see are never written.
        if (field.widget->isHidden())
            continue;
        // An amount the clerk did not touch is never written, whatever its stored precision.
        if (field.kind == Kind::Amount && static_cast<QLineEdit*>(field.widget)->text() == field.shown)
            continue;
        const QVariant now = value(field);
        const QVariant before = m_row.value(column);
        // The amount is a Money value, which QVariant cannot turn into a double: compared as Money, else an
        // amount typed where nothing was stored would count as unchanged.
        const bool same = field.kind == Kind::Amount ? now.value<core::Money>() == reports::cellMoney(before)
            : field.kind == Kind::Date                ? now.toDate() == (before.toDate().year() > 1900 ? before.toDate() : QDate())
            : field.kind == Kind::Text                ? now.toString() == before.toString().trimmed()
            : field.kind == Kind::Count || field.kind == Kind::Lookup ? now.toInt() == before.toInt()
                                                                       : now.toString() == before.toString();
        // Flag and Coded fields fall into the last branch and are compared as strings; Count and
        // Lookup are compared as integers, so 0 and a missing column match.
        if (!same)
            out.insert(column, now);
    }
    return out;
}

void WorkerParametersPanel::setEditable(bool editable)
{
    // The position button exists only in the Full layout. Line edits become read-only instead of
    // disabled, which is what the read-only stylesheet rule below matches; all other inputs are
    // disabled.
    m_editable = editable;
    if (m_positionButton)
        m_positionButton->setEnabled(editable);
    for (auto& [column, field] : m_fields) {
        if (auto* e = qobject_cast<QLineEdit*>(field.widget))
            e->setReadOnly(!editable);
        else
            field.widget->setEnabled(editable);
    }
    // The earnings page turns white while it is being edited; a read-only box has the button face, so that
    // it never looks as if it took typing.
    setStyleSheet(editable ? QStringLiteral("QScrollArea > QWidget > QWidget { background: white; }")
                           : QStringLiteral("QLineEdit[readOnly=\"true\"] { background: palette(button); }"));
}

} // namespace ui
