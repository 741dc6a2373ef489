/*
 * Three dialogs for difference entries. TFRMFARKBIL is a special entry grid over the difference
 * amounts source, with seven fixed columns, ten earnings slots and a deduction column. Its Aktar
 * runs createDifferenceMonth with two months from TFRMFAKTAR and two day counts, and its Ekle adds
 * one worker; both first check mayWrite and saveChanges and reload afterwards. TFRMFAKTAR
 * validates the two salary months before accepting, and TFRMFARKGIR picks one candidate by code
 * and returns its record number.
 */
#include "ui/special/difference_entry_screen.h"

#include "reports/payroll/payroll_print.h"
#include "services/special/difference_sources.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

using Kind = EditableGridModel::Kind;
using Status = services::SpecialOutcome::Status;

namespace {

    // Index of the first earnings slot: titleSlots renames columns 7 to 16, and the deduction
    // column follows at 17.
    constexpr int kFirstSlotColumn = 7; // Kodu, Sig.Sic.No., Adı ve Soyadı, Ç.G., Y.G., Yevmiye, Yemek

    // Cell checks pass nullptr as the output, so only the returned message matters here.
    std::function<QString(const QString&)> amountCheck()
    {
        return [](const QString& text) { return services::checkDifferenceAmount(text, nullptr); };
    }
    std::function<QString(const QString&)> dayCheck(const QString& caption)
    {
        return [caption](const QString& text) { return services::checkDayAnswer(caption, text, nullptr); };
    }

    // Slot 3 with no name gives "Kazanç 3".
    QString slotHeader(int slot, const QString& name) { return name.isEmpty() ? QStringLiteral("Kazanç %1").arg(slot) : name; }

} // namespace

TFRMFARKBIL::TFRMFARKBIL(services::Workspace workspace, QWidget* parent)
    : SpecialEntryScreen(services::SpecialKind::Difference, std::move(workspace), parent)
{
    QPushButton* transferButton = keyButton(QStringLiteral("Aktar"), this);
    // Apart from the writes property, each handler checks mayWrite itself before doing anything.
    transferButton->setProperty("writes", true);
    QPushButton* addButton = keyButton(QStringLiteral("Ekle"), this);
    addButton->setProperty("writes", true);
    // The three identifying columns have no check. The day columns use checkDayAnswer with their
    // caption, and the money columns use checkDifferenceAmount.
    std::vector<EditableGridModel::Column> columns { { QStringLiteral("Kodu"), QStringLiteral("PKOD"), Kind::Text, false },
        { QStringLiteral("Sig.Sic.No."), QStringLiteral("SSN"), Kind::Text, false },
        { QStringLiteral("Adı ve Soyadı"), QStringLiteral("ADSOY"), Kind::Text, false },
        { QStringLiteral("Ç.G."), QStringLiteral("CG"), Kind::Number, true, 0, {}, dayCheck(QStringLiteral("Çalışma Günü")) },
        { QStringLiteral("Y.G."), QStringLiteral("YG"), Kind::Number, true, 0, {}, dayCheck(QStringLiteral("Yemek Günü")) },
        { QStringLiteral("Yevmiye"), QStringLiteral("YEVMIYE"), Kind::Money, true, 0, {}, amountCheck() },
        { QStringLiteral("Yemek"), QStringLiteral("YEMEK"), Kind::Money, true, 0, {}, amountCheck() } };
    // The slots start as "Kazanç 1" to "Kazanç 10" over KAZ1 to KAZ10, and titleSlots then renames
    // them.
    for (int k = 1; k <= 10; ++k)
        columns.push_back({ slotHeader(k, {}), QStringLiteral("KAZ%1").arg(k), Kind::Money, true, 0, {}, amountCheck() });
    columns.push_back({ QStringLiteral("Kesinti"), QStringLiteral("KES1"), Kind::Money, true, 0, {}, amountCheck() });
    build(std::make_unique<services::DifferenceAmountsSource>(m_workspace), std::move(columns), { transferButton, addButton });
    connect(transferButton, &QPushButton::clicked, this, &TFRMFARKBIL::transfer);
    connect(addButton, &QPushButton::clicked, this, &TFRMFARKBIL::addWorker);
    // The grid's pop-up menu offers the same "Ekle"; a row's worker is never changed.
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        // The menu is built on each request, and its item is disabled when mayWrite is false, the
        // same check the button's handler makes.
        menu.addAction(QStringLiteral("Ekle"), this, &TFRMFARKBIL::addWorker)->setEnabled(mayWrite());
        menu.exec(grid()->viewport()->mapToGlobal(at));
    });
    // Slot names depend on the unit, so each unit change gives the slots new titles.
    connect(unitBox(), &QComboBox::currentIndexChanged, this, &TFRMFARKBIL::titleSlots);
    titleSlots();
    resize(1200, 600);
}

void TFRMFARKBIL::titleSlots()
{
    QString error;
    const int bkod = chosenUnit();
    // Unit 0 or an empty unit type falls back to N before the captions are read.
    const QString mtur = bkod == 0 ? QStringLiteral("N") : reports::loadUnit(m_workspace, bkod, &error).mtur;
    const std::array<QString, 10> names = services::slotCaptions(m_workspace, mtur.isEmpty() ? QStringLiteral("N") : mtur, &error);
    for (int k = 0; k < 10; ++k)
        model()->setHeader(kFirstSlotColumn + k, slotHeader(k + 1, names[size_t(k)]));
}

void TFRMFARKBIL::transfer()
{
    // Pending grid edits are saved first; a failed save or missing write right stops the transfer.
    if (!mayWrite() || !saveChanges())
        return;
    TFRMFAKTAR months(this);
    if (months.exec() != QDialog::Accepted)
        return;
    services::DifferenceCreateRequest r;
    r.bkod = chosenUnit();
    r.year = m_session.calyil;
    r.month = chosenMonth();
    r.month1 = months.month1();
    r.month2 = months.month2();
    services::EntryOptions options = entryOptions(false);
    // When the grid already has rows, the replace question is asked here and a yes is passed on as
    // confirmed.
    if (model()->rowCount() > 0) {
        if (!messages().ask(this, services::differenceReplaceQuestion()))
            return;
        options.confirmed = true;
    }
    QString days, mealDays;
    // Both day counts are asked before either is checked, and cancelling either input stops the
    // transfer.
    if (!messages().input(this, QStringLiteral("ÇALIŞMA GÜNÜ ÖN BİLGİSİ"), QStringLiteral("Çalışma Günü"), {}, days))
        return;
    if (!messages().input(this, QStringLiteral("YEMEK GÜNÜ ÖN BİLGİSİ"), QStringLiteral("Yemek Günü"), {}, mealDays))
        return;
    QString bad = services::checkDayAnswer(QStringLiteral("Çalışma Günü"), days, &r.days);
    if (bad.isEmpty())
        bad = services::checkDayAnswer(QStringLiteral("Yemek Günü"), mealDays, &r.mealDays);
    if (!bad.isEmpty()) {
        messages().warning(this, bad);
        return;
    }
    services::DifferenceCreateOutcome o = services::createDifferenceMonth(m_workspace, r, options);
    // Rows made meanwhile from another workstation: the question after all.
    if (o.status == Status::NeedsConfirmation && messages().ask(this, o.message)) {
        // The second call repeats the same request with confirmed set; a no leaves the first
        // outcome to be shown.
        options.confirmed = true;
        o = services::createDifferenceMonth(m_workspace, r, options);
    }
    // The outcome is shown and the grid reloaded whatever the status.
    showOutcome(o);
    reload();
    const QStringList missing = services::missingMonthLines(o, r.month1, r.month2);
    // The missing-month lines are shown only after a successful create.
    if (o.ok() && !missing.isEmpty())
        messages().warning(this, missing.join(QLatin1Char('\n')));
}

void TFRMFARKBIL::addWorker()
{
    if (!mayWrite() || !saveChanges())
        return;
    QString error;
    // Candidates are looked up for the chosen unit, the session year and the chosen month; an
    // empty list ends with an information message and no dialog.
    std::vector<services::DifferenceCandidate> candidates = services::differenceCandidates(m_workspace, chosenUnit(), m_session.calyil, chosenMonth(), &error);
    if (!error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    if (candidates.empty()) {
        messages().info(this, QStringLiteral("Birimin bütün personelinin bu ay için fark kaydı var..."));
        return;
    }
    TFRMFARKGIR pick(std::move(candidates), this);
    // A zero record number, which chosen returns when there is no valid selection, adds nothing.
    if (pick.exec() != QDialog::Accepted || pick.chosen() == 0)
        return;
    showOutcome(services::addDifferenceWorker(m_workspace, chosenUnit(), m_session.calyil, chosenMonth(), pick.chosen(), entryOptions(false)));
    reload();
}

TFRMFAKTAR::TFRMFAKTAR(QWidget* parent)
    : GuardedDialog(parent)
{
    setWindowTitle(QStringLiteral("FARK AKTAR"));
    // The fields start at 1 and 2; accept hands both texts to checkSalaryMonths, which fills
    // m_month1 and m_month2.
    m_first = new QLineEdit(QStringLiteral("1"), this);
    m_second = new QLineEdit(QStringLiteral("2"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Maaş Ayı 1"), m_first);
    form->addRow(QStringLiteral("Maaş Ayı 2"), m_second);
    QPushButton* go = keyButton(QStringLiteral("Aktar"), this);
    QPushButton* exit = keyButton(QStringLiteral("Çıkış"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(go, &QPushButton::clicked, this, &TFRMFAKTAR::accept);
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Rejected); });
}

void TFRMFAKTAR::accept()
{
    // month1 and month2 are meaningful to the caller only after Accepted, and that needs an empty
    // message here.
    const QString bad = services::checkSalaryMonths(m_first->text(), m_second->text(), &m_month1, &m_month2);
    if (!bad.isEmpty()) {
        messages().warning(this, bad);
        return;
    }
    closeWith(QDialog::Accepted);
}

TFRMFARKGIR::TFRMFARKGIR(std::vector<services::DifferenceCandidate> candidates, QWidget* parent)
    : GuardedDialog(parent)
    , m_candidates(std::move(candidates))
{
    setWindowTitle(QStringLiteral("FARK PERSONEL BİLGİSİ"));
    m_code = new QComboBox(this);
    for (const services::DifferenceCandidate& c : m_candidates)
        m_code->addItem(c.pkod);
    auto* ssn = new QLabel(this);
    auto* name = new QLabel(this);
    // Fills the two labels for index i and clears them for -1, which is the index when the list is
    // empty.
    auto show = [this, ssn, name](int i) {
        const bool any = i >= 0 && i < int(m_candidates.size());
        ssn->setText(any ? m_candidates[size_t(i)].ssn : QString());
        name->setText(any ? m_candidates[size_t(i)].name : QString());
    };
    connect(m_code, &QComboBox::currentIndexChanged, this, show);
    // Called once by hand, because the items were added before the connect and the lambda saw no
    // change for them.
    show(m_code->currentIndex());
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Personel Kodu"), m_code);
    form->addRow(QStringLiteral("Sig.Sic.No"), ssn);
    form->addRow(QStringLiteral("Adı Soyadı"), name);
    QPushButton* save = keyButton(QStringLiteral("Kayıt"), this);
    QPushButton* cancel = keyButton(QStringLiteral("İptal"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    connect(cancel, &QPushButton::clicked, this, [this] { closeWith(QDialog::Rejected); });
}

int TFRMFARKGIR::chosen() const
{
    const int i = m_code->currentIndex();
    // Returns 0 when nothing is chosen, and addWorker treats that as a cancel.
    return i >= 0 && i < int(m_candidates.size()) ? m_candidates[size_t(i)].pkayno : 0;
}

} // namespace ui
