/*
 * Computes a worker's military service debt from the service dates or a day count, the application
 * date and an optional daily earning, then shows it with the half-year floor and ceiling, prints
 * it, and saves it spread into monthly instalments. pickWorker or setWorker sets the worker.
 * HESAPLA fills m_figures from the service. TAKSITLENDIR spreads m_figures and saves it once,
 * keeping the saved plan in m_planShown for the printed form. An edit in any of the five input
 * fields, or a new worker, runs clearResult, which drops both and disables the instalment and
 * print buttons, so compute must run again first.
 */
#include "ui/personnel/military_debt_screen.h"

#include "core/decimal_text.h"
#include "reports/personnel/military_debt_form.h"
#include "services/personnel/service_debt.h"
#include "ui/personnel/person_search_screen.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/report_preview.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ui {

namespace {
    // An unfilled or impossible masked date gives an invalid QDate, which HESAPLA passes to the
    // service without a check of its own.
    QDate dateOf(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), QStringLiteral("dd.MM.yyyy")); }
    // Framed, right-aligned output field used for every computed figure and for the floor and
    // ceiling.
    QLabel* valueLabel(QWidget* parent)
    {
        auto* l = new QLabel(parent);
        l->setFrameShape(QFrame::StyledPanel);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(140);
        l->setMaximumWidth(220);
        return l;
    }
} // namespace

TFRMASKBOR::TFRMASKBOR(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
{
    setWindowTitle(QStringLiteral("ASKERLİK BORÇLANMASI"));
    // The default picker passes the session's ibkod to the person search and keeps the first part
    // of its result as the worker number; pickWorker treats 0 as nothing picked.
    m_pick = [this](QWidget* p) { return TFRMPERARA::pickWorker(m_workspace, 0, m_workspace.session().ibkod, p).first; };
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    auto* who = new QHBoxLayout;
    m_worker = new QLabel(QStringLiteral("(personel seçilmedi)"), this);
    auto* pick = new QPushButton(QStringLiteral("Personel Seç"), this);
    who->addWidget(m_worker, 1);
    who->addWidget(pick);
    form->addRow(QStringLiteral("Personel"), who);

    const auto dateEdit = [this] {
        auto* e = new QLineEdit(this);
        // The 99.99.9999 mask matches the dd.MM.yyyy format that dateOf reads back.
        e->setInputMask(QStringLiteral("99.99.9999;_"));
        e->setMaximumWidth(110);
        return e;
    };
    m_from = dateEdit();
    m_to = dateEdit();
    auto* service = new QHBoxLayout;
    service->addWidget(m_from);
    service->addWidget(new QLabel(QStringLiteral("-"), this));
    service->addWidget(m_to);
    service->addWidget(new QLabel(QStringLiteral("ya da Gün"), this));
    // Stands beside the date range, as its label says; HESAPLA sends it only when it is filled and
    // is a whole number of at least 1.
    m_days = new QLineEdit(this);
    m_days->setMaximumWidth(70);
    service->addWidget(m_days);
    service->addStretch(1);
    form->addRow(QStringLiteral("Askerlik Süresi"), service);
    m_applied = dateEdit();
    m_applied->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    form->addRow(QStringLiteral("Başvuru Tarihi"), m_applied);

    auto* limits = new QHBoxLayout;
    // When left empty, HESAPLA writes back the daily earning the service used, so the clerk sees
    // it after the first run.
    m_daily = new QLineEdit(this);
    m_daily->setMaximumWidth(120);
    m_daily->setPlaceholderText(QStringLiteral("alt sınır"));
    m_floor = valueLabel(this);
    m_ceiling = valueLabel(this);
    limits->addWidget(m_daily);
    limits->addWidget(new QLabel(QStringLiteral("Alt Sınır"), this));
    limits->addWidget(m_floor);
    limits->addWidget(new QLabel(QStringLiteral("Üst Sınır"), this));
    limits->addWidget(m_ceiling);
    limits->addStretch(1);
    form->addRow(QStringLiteral("Günlük Kazanç"), limits);

    auto* compute = keyButton(QStringLiteral("Hesapla"), this);
    form->addRow(QString(), compute);
    m_dayCount = valueLabel(this);
    m_rate = valueLabel(this);
    m_debt = valueLabel(this);
    QFont bold = m_debt->font();
    bold.setBold(true);
    m_debt->setFont(bold);
    form->addRow(QStringLiteral("Gün Sayısı"), m_dayCount);
    form->addRow(QStringLiteral("Borçlanma Oranı"), m_rate);
    form->addRow(QStringLiteral("Borçlanma Tutarı"), m_debt);

    auto* plan = new QHBoxLayout;
    m_count = new QSpinBox(this);
    // The spin box allows 1 to 600 instalments, 12 by default; planMilitaryDebt can still refuse a
    // count.
    m_count->setRange(1, 600);
    m_count->setValue(12);
    m_start = new QLineEdit(this);
    m_start->setInputMask(QStringLiteral("9999/99;_"));
    m_start->setMaximumWidth(90);
    const QDate next = QDate::currentDate().addMonths(1);
    // The default is next month, and addMonths rolls a December day into January of the next year;
    // the month is zero-padded to two digits, so 3 becomes 03 to fit the 9999/99 mask.
    m_start->setText(QStringLiteral("%1/%2").arg(next.year()).arg(next.month(), 2, 10, QLatin1Char('0')));
    plan->addWidget(m_count);
    plan->addWidget(new QLabel(QStringLiteral("taksit, ilk ay"), this));
    plan->addWidget(m_start);
    plan->addStretch(1);
    form->addRow(QStringLiteral("Taksit Sayısı"), plan);
    m_monthly = valueLabel(this);
    form->addRow(QStringLiteral("Aylık Taksit"), m_monthly);
    m_plan = new QLabel(this);
    m_plan->setWordWrap(true);
    form->addRow(QString(), m_plan);

    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    m_instalButton = keyButton(QStringLiteral("Taksitlendir"), this);
    m_printButton = keyButton(QStringLiteral("Yazdır"), this);
    auto* close = keyButton(QStringLiteral("Çıkış"), this);
    buttons->addWidget(m_instalButton);
    buttons->addWidget(m_printButton);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(pick, &QPushButton::clicked, this, &TFRMASKBOR::pickWorker);
    connect(compute, &QPushButton::clicked, this, &TFRMASKBOR::HESAPLA);
    connect(m_instalButton, &QPushButton::clicked, this, &TFRMASKBOR::TAKSITLENDIR);
    connect(m_printButton, &QPushButton::clicked, this, &TFRMASKBOR::print);
    connect(close, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    // A changed input leaves no stale result to spread or print.
    for (QLineEdit* e : { m_from, m_to, m_days, m_applied, m_daily })
        connect(e, &QLineEdit::textEdited, this, &TFRMASKBOR::clearResult);
    resize(680, 560);
    // Starts with no result, so both action buttons stay disabled until HESAPLA succeeds.
    clearResult();
}

void TFRMASKBOR::clearResult()
{
    // Dropping m_figures and m_planShown is what blocks TAKSITLENDIR and print. The floor and
    // ceiling labels are kept here because HESAPLA rewrites them on every run.
    m_figures.reset();
    m_planShown.reset();
    for (QLabel* l : { m_dayCount, m_rate, m_debt, m_monthly })
        l->clear();
    m_plan->clear();
    m_instalButton->setEnabled(false);
    m_printButton->setEnabled(false);
}

void TFRMASKBOR::pickWorker()
{
    // Without a picker, or when the search gives 0, the current worker and result stay as they
    // are.
    const int pkayno = m_pick ? m_pick(this) : 0;
    if (pkayno != 0)
        setWorker(pkayno);
}

void TFRMASKBOR::setWorker(int pkayno)
{
    m_pkayno = pkayno;
    // A new worker voids any earlier result. m_pkayno is set even when the lookup fails and the
    // label shows the error text.
    clearResult();
    QString error;
    const services::ServiceDebtWorker w = services::serviceDebtWorker(m_workspace, pkayno, &error);
    m_worker->setText(error.isEmpty() ? QStringLiteral("%1  %2  %3").arg(pkayno).arg(w.name, w.ssn) : error);
}

bool TFRMASKBOR::HESAPLA()
{
    // Clearing first means every refusal below leaves no result and both buttons disabled.
    clearResult();
    if (m_pkayno == 0) {
        messages().warning(this, QStringLiteral("DİKKAT! Önce personeli seçiniz."));
        return false;
    }
    services::MilitaryDebtRequest r;
    r.pkayno = m_pkayno;
    // An empty field is left to the service; otherwise "0" or "3,5" fails here, because toInt
    // needs a whole number of at least 1.
    if (const QString days = m_days->text().trimmed(); !days.isEmpty()) {
        bool ok = false;
        r.days = days.toInt(&ok);
        if (!ok || r.days < 1) {
            messages().warning(this, QStringLiteral("DİKKAT! Gün sayısı 1 ya da daha büyük bir tam sayı olmalı."));
            return false;
        }
    }
    r.from = dateOf(m_from);
    r.to = dateOf(m_to);
    r.applied = dateOf(m_applied);
    // parseAmountText takes the local form shown in the message, 1.234,56; an empty field leaves
    // r.daily at the request's default.
    if (const QString daily = m_daily->text().trimmed(); !daily.isEmpty()) {
        core::Money amount;
        if (!parseAmountText(daily, amount)) {
            messages().warning(this, QStringLiteral("DİKKAT! Günlük kazanç bir tutar olmalı (1.234,56)."));
            return false;
        }
        r.daily = amount;
    }
    const services::MilitaryDebtOutcome o = services::computeMilitaryDebt(m_workspace, r);
    // The limits of the half-year are shown also when the earning is refused, so the clerk sees them.
    m_floor->setText(o.figures.floor > core::Money {} ? moneyText(o.figures.floor) : QString());
    m_ceiling->setText(o.figures.ceiling > core::Money {} ? moneyText(o.figures.ceiling) : QString());
    // With no error set the failure is a refusal with the service's reason, shown as a warning;
    // otherwise the error's own text is shown.
    if (!o.ok()) {
        if (o.error.ok())
            messages().warning(this, o.refusal);
        else
            messages().error(this, o.error.text());
        return false;
    }
    // m_figures is stored only on success; both TAKSITLENDIR and print depend on it.
    m_figures = o.figures;
    m_dayCount->setText(QString::number(o.figures.days));
    m_rate->setText(QStringLiteral("%") + QString::fromStdString(core::writeMoney(o.figures.rate)));
    m_debt->setText(moneyText(o.figures.debt));
    // Only an empty field is filled, so a typed earning is never replaced. setText does not emit
    // textEdited, so this does not clear the result just computed.
    if (m_daily->text().trimmed().isEmpty())
        m_daily->setText(editableAmountText(o.figures.daily));
    m_instalButton->setEnabled(true);
    m_printButton->setEnabled(true);
    return true;
}

std::optional<core::Period> TFRMASKBOR::startMonth() const
{
    const QStringList parts = m_start->text().split(u'/');
    bool y = false, m = false;
    const int year = parts.value(0).trimmed().toInt(&y), month = parts.value(1).trimmed().toInt(&m);
    // When either part of the text fails toInt the result is nullopt; the range of the month is
    // left to core::Period::of, whose optional is returned as it is.
    return y && m ? core::Period::of(year, month) : std::nullopt;
}

bool TFRMASKBOR::TAKSITLENDIR()
{
    // One item per computation: spreading it again would double the debt.
    if (!m_figures || m_planShown)
        return false;
    const std::optional<core::Period> start = startMonth();
    if (!start) {
        messages().warning(this, QStringLiteral("DİKKAT! İlk taksit ayını YYYY/AA olarak giriniz."));
        return false;
    }
    QString refusal;
    // This plan only checks the count and supplies the figures for the question; the plan that is
    // kept comes back from saveMilitaryDebt.
    const std::optional<engine::InstalmentPlan> plan = services::planMilitaryDebt(m_figures->debt, m_count->value(), *start, refusal);
    if (!plan) {
        messages().warning(this, refusal);
        return false;
    }
    // The last instalment is quoted with its own month and amount beside the monthly one.
    const engine::Instalment& last = plan->months.back();
    // Declining writes nothing and keeps m_figures. The spin box and the first-month field are not
    // tied to clearResult, so the clerk can change them and try again.
    if (!messages().ask(this, QStringLiteral("%1 borç %2 taksitte (aylık %3, son taksit %4 %5) hizmet borçlanması olarak kaydedilsin mi?")
                                  .arg(moneyText(m_figures->debt))
                                  .arg(m_count->value())
                                  .arg(moneyText(plan->monthly), QString::fromStdString(core::Period::of(last.year, last.month)->name()),
                                      moneyText(last.amount))))
        return false;
    const services::MilitaryDebtSave saved = services::saveMilitaryDebt(m_workspace, *m_figures, m_count->value(), *start);
    if (!saved.ok()) {
        if (saved.error.ok())
            messages().warning(this, saved.refusal);
        else
            messages().error(this, saved.error.text());
        return false;
    }
    // Setting m_planShown blocks a second save for this computation and puts the plan on the
    // printed form; the button is also disabled.
    m_planShown = saved.plan;
    m_monthly->setText(moneyText(saved.plan.monthly));
    m_plan->setText(QStringLiteral("Kaydedildi (no %1): %2 taksit, ilk %3, son %4 %5.")
                        .arg(saved.harno)
                        .arg(saved.plan.months.size())
                        .arg(QString::fromStdString(start->name()), QString::fromStdString(core::Period::of(last.year, last.month)->name()),
                            moneyText(last.amount)));
    m_instalButton->setEnabled(false);
    // A note from the service, when there is one, replaces the standard message.
    if (!saved.note.isEmpty())
        messages().info(this, saved.note);
    else
        messages().info(this, QStringLiteral("Askerlik borçlanması taksitlendirildi."));
    return true;
}

void TFRMASKBOR::print()
{
    if (!m_figures)
        return;
    // m_planShown is passed as it stands, so it is empty when printing before a save.
    const auto report = reports::makeMilitaryDebtForm(*m_figures, m_planShown, m_workspace.session().kurum, QDate::currentDate());
    previewReport(*report, this);
}

QString TFRMASKBOR::resultText(const QString& caption) const
{
    // Lets a caller read a result field by caption; the rate has no caption, and an unknown
    // caption gives an empty string.
    const QLabel* l = caption == QStringLiteral("Taban") ? m_floor
        : caption == QStringLiteral("Tavan")             ? m_ceiling
        : caption == QStringLiteral("Gün")               ? m_dayCount
        : caption == QStringLiteral("Borç")              ? m_debt
        : caption == QStringLiteral("Taksit")            ? m_monthly
                                                        : nullptr;
    return l ? l->text() : QString();
}

} // namespace ui
