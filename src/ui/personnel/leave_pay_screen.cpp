/*
 * Computes the pay for a number of leave days for one worker and previews it as a printed form,
 * without storing anything. activate reads the year's rates and shows the ceiling in "SSK TAVAN";
 * picking a worker runs SICILGETIR, which loads the worker's last monthly salary and fills the
 * last base, the daily wage and the tax rate. HESAPLA passes the worker, the rates and the two
 * typed texts to computeLeavePay and fills the result boxes. print needs a worker and a day count,
 * computes again, and builds the form from that latest result. m_computed gates the form and is
 * cleared whenever the worker changes.
 */
#include "ui/personnel/leave_pay_screen.h"

#include "services/personnel/leave.h"
#include "ui/personnel/person_search_screen.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/report_preview.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ui {

namespace {

    // The captions double as the keys of m_boxes, and box()/value() match them exactly, so the
    // strings used in SICILGETIR, HESAPLA and clearValues must stay identical to these.
    const char* const kLeftBoxes[] = { "SSK TAVAN", "SON MAAŞ PRİMİ", "Yevmiye", "Tutar", "SSK MATRAH", "SSK İşçi",
        "İşsizlik İşçi", "SSK İşveren", "İşsizlik İşveren" };
    const char* const kRightBoxes[] = { "Gelirler Toplamı", "GV.Matrah", "Gelir Vergisi", "Damga Vergisi",
        "Kesintiler Toplamı", "Net Tutar" };

} // namespace

TFRMIZINTUT::TFRMIZINTUT(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(workspace.session())
    , m_workspace(std::move(workspace))
{
    setWindowTitle(QStringLiteral("İZİN ÜCRETİ HESAPLAMA"));
    auto* layout = new QVBoxLayout(this);
    auto* who = new QHBoxLayout;
    who->addWidget(new QLabel(QStringLiteral("ADI SOYADI"), this));
    m_name = new QLineEdit(this);
    m_name->setReadOnly(true);
    who->addWidget(m_name, 1);
    m_find = new QPushButton(QStringLiteral("..."), this);
    m_find->setMaximumWidth(32);
    who->addWidget(m_find);
    layout->addLayout(who);

    auto* grid = new QGridLayout;
    // One validator serves both editors and accepts 0 to 3 digits: "120" is allowed, "1200" cannot
    // be typed, and an empty field is allowed and left to computeLeavePay to judge.
    const auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), this);
    m_days = new QLineEdit(this);
    m_days->setValidator(digits);
    m_rate = new QLineEdit(this);
    m_rate->setValidator(digits);
    for (QLineEdit* e : { m_days, m_rate })
        e->setAlignment(Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("İzin Günü"), this), 0, 0);
    grid->addWidget(m_days, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Vergi Oranı"), this), 0, 2);
    grid->addWidget(m_rate, 0, 3);
    // Each list fills one column pair (0–1 or 2–3), starting at grid row 1 because row 0 holds the
    // days and rate editors.
    const auto place = [&](const char* const* captions, size_t count, int column) {
        for (size_t i = 0; i < count; ++i) {
            const QString caption = QString::fromUtf8(captions[i]);
            auto* e = new QLineEdit(this);
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignRight);
            e->setFocusPolicy(Qt::NoFocus);
            // The value boxes are read-only and take no focus, so Tab moves only between the days
            // and rate editors.
            m_boxes[caption] = e;
            grid->addWidget(new QLabel(caption, this), int(i) + 1, column);
            grid->addWidget(e, int(i) + 1, column + 1);
        }
    };
    place(kLeftBoxes, std::size(kLeftBoxes), 0);
    place(kRightBoxes, std::size(kRightBoxes), 2);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    m_compute = new QPushButton(QStringLiteral("HESAPLA"), this);
    m_print = new QPushButton(QStringLiteral("YAZDIR"), this);
    m_exit = new QPushButton(QStringLiteral("ÇIKIŞ"), this);
    buttons->addWidget(m_compute);
    buttons->addWidget(m_print);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);

    connect(m_find, &QPushButton::clicked, this, &TFRMIZINTUT::pickWorker);
    connect(m_compute, &QPushButton::clicked, this, [this] { HESAPLA(); });
    connect(m_days, &QLineEdit::returnPressed, this, [this] { HESAPLA(); });
    connect(m_rate, &QLineEdit::returnPressed, this, [this] { HESAPLA(); });
    connect(m_print, &QPushButton::clicked, this, &TFRMIZINTUT::print);
    connect(m_exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    // The default picker hands back the pair's first element as the worker number; setPicker can
    // replace it, and 0 means no choice.
    m_pick = [this](QWidget* owner) { return TFRMPERARA::pickWorker(m_workspace, 1, 0, owner).first; };
    resize(640, 420);
}

void TFRMIZINTUT::activate()
{
    // Rates are read at every opening, for the working year: a change of year or rates is seen at once.
    m_rates = services::leavePayRates(m_workspace, m_session.calyil, m_session.donem);
    // The ceiling box is left empty when the legal rates could not be read, and the message
    // explains why.
    box(QStringLiteral("SSK TAVAN"))->setText(m_rates.legal ? moneyText(m_rates.legal->stav) : QString());
    if (!m_rates.legal)
        m_rates.refused ? messages().warning(this, m_rates.message) : messages().error(this, m_rates.message);
    m_days->setFocus();
}

QLineEdit* TFRMIZINTUT::box(const QString& caption) const
{
    // Returns null for a caption that is not one of the value boxes.
    const auto it = m_boxes.find(caption);
    return it == m_boxes.end() ? nullptr : it->second;
}

QString TFRMIZINTUT::value(const QString& caption) const
{
    // The name is not one of the value boxes, so it is matched before the lookup.
    if (caption == QStringLiteral("ADI SOYADI"))
        return m_name->text();
    const QLineEdit* e = box(caption);
    return e ? e->text() : QString();
}

void TFRMIZINTUT::pickWorker()
{
    // With no picker, or no choice made, pkayno is 0 and the screen is left as it was.
    const int pkayno = m_pick ? m_pick(this) : 0;
    if (pkayno != 0)
        SICILGETIR(pkayno);
}

void TFRMIZINTUT::clearValues()
{
    // "SSK TAVAN" is kept because it comes from the rates read by activate, not from the worker.
    for (auto& [caption, e] : m_boxes)
        if (caption != QLatin1String("SSK TAVAN"))
            e->clear();
    // Clearing the flag keeps leavePayForm from printing a result that belongs to the previous
    // worker.
    m_computed = false;
}

void TFRMIZINTUT::SICILGETIR(int pkayno)
{
    // The old values are cleared before the read, so the boxes are already empty when the read
    // fails.
    clearValues();
    QString error;
    m_worker = services::leavePayWorker(m_workspace, pkayno, &error);
    if (!error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    // A worker who is not found leaves m_pkayno at 0, so print refuses until another worker is
    // picked.
    m_pkayno = m_worker.found ? pkayno : 0;
    m_name->setText(m_worker.adsoy);
    if (m_worker.found && !m_worker.salary.found)
        messages().warning(this, services::kLeavePayNoMonthlyRecord);
    if (m_worker.salary.found) {
        box(QStringLiteral("SON MAAŞ PRİMİ"))->setText(moneyText(m_worker.salary.sskmatrah));
        box(QStringLiteral("Yevmiye"))->setText(moneyText(m_worker.salary.yevmiye));
        // The tax rate is shown as a whole percent, rounded to the nearest integer, for example
        // 15.4 appears as "15"; that text is then used by HESAPLA.
        m_rate->setText(QString::number(std::llround(m_worker.salary.gvor.asPercent())));
    } else {
        // Without a salary record there is no rate to propose, so the field is emptied rather than
        // keeping the previous worker's rate.
        m_rate->clear();
    }
    m_days->setFocus();
}

bool TFRMIZINTUT::HESAPLA()
{
    // The rate shown is the rate used, whether or not Enter was pressed after typing it.
    const services::LeavePayResult r = services::computeLeavePay(m_worker, m_rates, m_days->text(), m_rate->text());
    if (!r.ok) {
        // On failure m_pay and m_computed keep their earlier values, and the boxes keep showing
        // the earlier result.
        messages().warning(this, r.message);
        return false;
    }
    m_pay = r.pay;
    m_computed = true;
    const engine::LeavePay& p = m_pay;
    const std::pair<const char*, core::Money> shown[] = { { "Tutar", p.tutar }, { "SSK MATRAH", p.sskmatrah },
        { "SSK İşçi", p.premiums.sighi }, { "İşsizlik İşçi", p.premiums.issizi }, { "SSK İşveren", p.premiums.sighd },
        { "İşsizlik İşveren", p.premiums.issizd }, { "Gelirler Toplamı", p.geltop }, { "GV.Matrah", p.gvmat },
        { "Gelir Vergisi", p.gelver }, { "Damga Vergisi", p.damver }, { "Kesintiler Toplamı", p.kestop },
        { "Net Tutar", p.net } };
    // Only the result boxes are written; "SSK TAVAN", "SON MAAŞ PRİMİ" and "Yevmiye" keep the
    // values set from the rates and the salary.
    for (const auto& [caption, amount] : shown)
        box(QString::fromUtf8(caption))->setText(moneyText(amount));
    return true;
}

std::unique_ptr<reports::Report> TFRMIZINTUT::leavePayForm() const
{
    if (!m_computed)
        return nullptr;
    reports::LeavePayData d;
    d.adsoy = m_worker.adsoy;
    d.today = QDate::currentDate();
    // Without legal rates the form's ceiling is a default-constructed amount.
    d.stav = m_rates.legal ? m_rates.legal->stav : core::Money {};
    d.lastBase = m_worker.salary.sskmatrah;
    d.pay = m_pay;
    return reports::makeLeavePayForm(d);
}

void TFRMIZINTUT::print()
{
    // The checks run in order (worker, then days, then the computation), so the clerk sees only
    // the first problem.
    if (m_pkayno == 0) {
        messages().warning(this, services::kLeavePayNoWorker);
        return;
    }
    if (m_days->text().trimmed().isEmpty()) {
        messages().warning(this, services::kLeavePayNoDays);
        return;
    }
    // The sheet shows what the fields now say.
    if (!HESAPLA())
        return;
    // leavePayForm returns null before a successful computation; HESAPLA has just succeeded, so a
    // form is built here.
    if (auto report = leavePayForm())
        previewReport(*report, this);
}

} // namespace ui
