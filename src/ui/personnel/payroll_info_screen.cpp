/*
 * Shows one stored payroll record in a read-only dialog and prints it. load() fetches the record
 * and its print data through reports::storedRecordPrint and keeps them in m_print_data. It then
 * rebuilds the body as three side-by-side groups of caption/value labels, each label indexed by
 * caption in m_values. print() and report() reuse m_print_data with the "detail" or "short"
 * layout. openRecord() builds the dialog, calls load() and runs the dialog only when load()
 * succeeded.
 */
#include "ui/personnel/payroll_info_screen.h"

#include "reports/registry.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/messages.h"
#include "ui/payroll/payroll_printing.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {
    // Reads the named column as Money through cellMoney; money() formats that amount and text()
    // returns the column as trimmed text.
    core::Money amount(const reports::Record& r, const char* column) { return reports::cellMoney(r.value(QString::fromLatin1(column))); }
    QString money(const reports::Record& r, const char* column) { return moneyText(amount(r, column)); }
    QString text(const reports::Record& r, const char* column) { return r.value(QString::fromLatin1(column)).toString().trimmed(); }
} // namespace

TFRMMAASBIL::TFRMMAASBIL(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
{
    setWindowTitle(QStringLiteral("PERSONEL BORDRO BİLGİLERİ"));
    auto* layout = new QVBoxLayout(this);
    // The header and body are created without a parent; addWidget reparents them to the dialog's
    // layout owner.
    m_header = new QLabel;
    m_header->setObjectName(QStringLiteral("header"));
    layout->addWidget(m_header);
    m_body = new QWidget;
    layout->addWidget(m_body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_print = new QPushButton(QStringLiteral("Yazdır"));
    // The menu is parented to the button, so it is deleted with it. Its two actions call print()
    // with the detailed flag set or cleared.
    auto* menu = new QMenu(m_print);
    connect(menu->addAction(QStringLiteral("Detay Yaz")), &QAction::triggered, this, [this] { print(true); });
    connect(menu->addAction(QStringLiteral("Kısa Yaz")), &QAction::triggered, this, [this] { print(false); });
    m_print->setMenu(menu);
    auto* exit = new QPushButton(QStringLiteral("Çıkış"));
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    buttons->addWidget(m_print);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
}

// Each caption is also a key in m_values. A repeated caption replaces the earlier map entry while
// both labels stay on the form, so shown() returns the last one added.
void TFRMMAASBIL::add(QFormLayout* form, const QString& caption, const QString& value)
{
    auto* label = new QLabel(value);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(110);
    label->setFrameShape(QFrame::StyledPanel);
    form->addRow(caption, label);
    m_values[caption] = label;
}

QString TFRMMAASBIL::shown(const QString& caption) const
{
    const auto it = m_values.find(caption);
    return it == m_values.end() ? QString() : it->second->text();
}

bool TFRMMAASBIL::load(const QString& year, int month, int kind, int pkayno, int bkod)
{
    QString error;
    bool refused = false;
    m_print_data = reports::storedRecordPrint(m_workspace, year, month, kind, pkayno, &error, &refused, bkod);
    // Showing needs only the record; printing needs the month's rates too.
    m_printError = m_print_data.rows.isEmpty() ? QString() : error;
    m_printRefused = refused;
    // With no rows, the error is shown at once and load() returns false. It appears as a warning
    // when the service refused and as an error otherwise. m_printError stays empty in this case.
    if (m_print_data.rows.isEmpty()) {
        refused ? messages().warning(this, error) : messages().error(this, error);
        return false;
    }
    // Only the first returned row is displayed.
    const reports::Record r = m_print_data.rows.at(0);
    m_header->setText(QStringLiteral("Birim: %1    Hesap Yılı: %2    Maaş Ayı: %3")
                          .arg(m_print_data.unit.name, year, reports::periodText(year, month)));
    // Deleting the layout does not delete its widgets, so the direct children are deleted
    // separately. m_values is cleared because its labels are gone. This lets load() run again on
    // the same dialog. The old layout must go before new QHBoxLayout(m_body), because a widget
    // holds only one layout.
    delete m_body->layout();
    qDeleteAll(m_body->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    m_values.clear();
    auto* columns = new QHBoxLayout(m_body);
    // Each group box is added to the row aligned to the top, and its form layout is returned for
    // add().
    auto group = [&](const QString& title) {
        auto* box = new QGroupBox(title);
        columns->addWidget(box, 0, Qt::AlignTop);
        return new QFormLayout(box);
    };
    QFormLayout* person = group(QStringLiteral("SİCİL BİLGİLERİ"));
    add(person, QStringLiteral("Adı Soyadı"), text(r, "ADSOY"));
    add(person, QStringLiteral("T.C. Kimlik No"), text(r, "TCKNO"));
    add(person, QStringLiteral("SGK No"), text(r, "SSN"));
    add(person, QStringLiteral("Personel Kodu"), text(r, "PKOD"));
    add(person, QStringLiteral("Pozisyonu"), text(r, "POZISYON"));
    add(person, QStringLiteral("Medeni Hali"), text(r, "MHALI"));
    // The two child columns are shown together, for example "2 / 1".
    add(person, QStringLiteral("Çocuk Sayısı"), QStringLiteral("%1 / %2").arg(text(r, "COC1"), text(r, "COC2")));
    add(person, QStringLiteral("Çalışma Günü"), text(r, "CG"));
    add(person, QStringLiteral("Sigorta Günü"), text(r, "SG"));
    add(person, QStringLiteral("Yemek Günü"), text(r, "YG"));
    add(person, QStringLiteral("Yevmiye"), money(r, "YEVMIYE"));

    QFormLayout* earned = group(QStringLiteral("HAKEDİŞ BİLGİLERİ"));
    add(earned, QStringLiteral("Yevmiye Tutarı"), money(r, "YEVTUT"));
    add(earned, QStringLiteral("Kıdem Tutarı"), money(r, "KIDTUT"));
    add(earned, QStringLiteral("Yemek Tutarı"), money(r, "YEMTUT"));
    add(earned, QStringLiteral("Aile Yardımı"), money(r, "AILEYRD"));
    add(earned, QStringLiteral("Çocuk Yardımı"), money(r, "COCYRD"));
    add(earned, QStringLiteral("Ek Tazminat"), money(r, "EKTAZ"));
    // This row sums three columns. For example, KANEK 100 + FAZMES 20 + FARK 5 shows 125.
    add(earned, QStringLiteral("1475 S.K.Tutarı"), moneyText(amount(r, "KANEK") + amount(r, "FAZMES") + amount(r, "FARK")));
    add(earned, QStringLiteral("İkramiye"), money(r, "IKRAM"));
    // The record's own earning names: what was paid under which name that month.
    for (int k = 1; k <= 10; ++k) {
        const core::Money v = reports::cellMoney(r.value(QStringLiteral("KAZ%1").arg(k)));
        // Only positive amounts get a row, captioned with the matching KAZA<k> text. A positive
        // slot with no name therefore shows an empty caption.
        if (v > core::Money())
            add(earned, r.value(QStringLiteral("KAZA%1").arg(k)).toString().trimmed(), moneyText(v));
    }
    add(earned, QStringLiteral("Brüt Toplam"), money(r, "GELTOP"));

    QFormLayout* cut = group(QStringLiteral("KESİNTİ BİLGİLERİ"));
    add(cut, QStringLiteral("Sigorta Matrahı"), money(r, "SSKMATRAH"));
    // The two premium columns are summed into one row, and the two unemployment columns likewise
    // on the next line.
    add(cut, QStringLiteral("Sigorta Primi"), moneyText(amount(r, "SIGHD") + amount(r, "SIGHI")));
    add(cut, QStringLiteral("İşsizlik Sigortası"), moneyText(amount(r, "ISSIZD") + amount(r, "ISSIZI")));
    add(cut, QStringLiteral("Gelir Vergisi Matrahı"), money(r, "GVMAT"));
    // The withheld taxes exist from 2022 on; the record's own year decides, not the working year.
    const bool withheld = text(r, "YIL") > QLatin1String("2021");
    // Four-digit years compare in number order as text. A record from 2022 shows GELVERKES here,
    // while one from 2021 shows GELVER. The stamp duty row below follows the same rule.
    add(cut, QStringLiteral("Kesilen Gelir V."), money(r, withheld ? "GELVERKES" : "GELVER"));
    add(cut, QStringLiteral("Hesaplanan Gelir V."), money(r, "GELVER"));
    add(cut, QStringLiteral("Asgari Ücret Gelir V."), money(r, "GELVER1"));
    add(cut, QStringLiteral("Kesilen Damga V."), money(r, withheld ? "DAMVERKES" : "DAMVER"));
    add(cut, QStringLiteral("Hesaplanan Damga V."), money(r, "DAMVER"));
    add(cut, QStringLiteral("Asgari Ücret Damga V."), money(r, "DAMVER1"));
    add(cut, QStringLiteral("Sendika"), money(r, "SENDIKA"));
    add(cut, QStringLiteral("İcra"), money(r, "ICRA"));
    add(cut, QStringLiteral("Lojman Kirası"), money(r, "KIRA"));
    add(cut, QStringLiteral("Hizmet Borçlanması"), money(r, "HIZBOR"));
    add(cut, QStringLiteral("Özel Sigorta"), money(r, "OZIN"));
    add(cut, QStringLiteral("Bireysel Emeklilik"), money(r, "BES"));
    // Works the same way as the earnings slots, over five deduction slots named by KESA<k>.
    for (int k = 1; k <= 5; ++k) {
        const core::Money v = reports::cellMoney(r.value(QStringLiteral("KES%1").arg(k)));
        if (v > core::Money())
            add(cut, r.value(QStringLiteral("KESA%1").arg(k)).toString().trimmed(), moneyText(v));
    }
    add(cut, QStringLiteral("Kesinti Toplamı"), money(r, "KESTOP"));
    add(cut, QStringLiteral("Net Ödenen"), money(r, "NET"));
    return true;
}

void TFRMMAASBIL::openRecord(services::Workspace workspace, const QString& year, int month, int kind, int pkayno, QWidget* parent, int bkod)
{
    // The dialog lives on the stack and exec() blocks. When load() fails, its message has already
    // been shown and no dialog opens.
    TFRMMAASBIL dialog(workspace, parent);
    if (dialog.load(year, month, kind, pkayno, bkod))
        dialog.exec();
}

std::unique_ptr<reports::Report> TFRMMAASBIL::report(bool detailed) const
{
    // Builds the report from the kept data even when printing has a stored error; only print()
    // checks m_printError.
    return reports::layoutPrint(detailed ? QStringLiteral("detail") : QStringLiteral("short"), m_print_data);
}

void TFRMMAASBIL::print(bool detailed)
{
    // Does nothing before a successful load().
    if (m_print_data.rows.isEmpty())
        return;
    // An error kept from load() blocks each print attempt and is shown again, with the same
    // warning/error split as in load().
    if (!m_printError.isEmpty()) {
        m_printRefused ? messages().warning(this, m_printError) : messages().error(this, m_printError);
        return;
    }
    payrollPrinter().print(this, detailed ? QStringLiteral("detail") : QStringLiteral("short"), m_print_data, true);
}

} // namespace ui
