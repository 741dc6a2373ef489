/*
 * Builds the legal-rates screen on top of RateScreen. The constructor puts one number editor per
 * column into captioned groups: insurance with normal and veteran shares side by side, overtime
 * with a coded duration box, tax and union, allowances, and insurance branches. It then hands the
 * body to build and makes "Çıkış" save before closing. After each row is loaded, rowShown shows or
 * hides the veteran widgets by the session's institution kind. After a fetch, ratesFetched asks
 * for the meal pay and puts it into the YEMEK editor.
 */
#include "ui/definitions/rate_legal_screen.h"

#include "ui/toolkit/choice_boxes.h"
#include "ui/toolkit/messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

// Warning shown when the meal pay typed in ratesFetched's box is not a number.
const QString TFRMKANTAN::kMealCheck = QStringLiteral("Dikkat!! Yemek Ücretini Kontrol Ediniz.. ");

TFRMKANTAN::TFRMKANTAN(services::Workspace workspace, QWidget* parent)
    : RateScreen(std::move(workspace), db::RateTable::Legal, QStringLiteral("32"), parent)
{
    // Looks up each column's caption in the legal table, so labels follow the column names given
    // below.
    const auto caption = [](const char* column) { return services::rateCaption(db::RateTable::Legal, QString::fromLatin1(column)); };
    // A group of captioned editors, one per line.
    const auto group = [&](const QString& title, std::initializer_list<const char*> columns) {
        // Column 0 holds the label and column 1 the editor. numberEditor registers each editor
        // under its column name, which is how setValue and the save find it.
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        int line = 0;
        for (const char* c : columns) {
            grid->addWidget(new QLabel(caption(c), box), line, 0);
            grid->addWidget(numberEditor(QString::fromLatin1(c)), line, 1);
            ++line;
        }
        grid->setColumnStretch(0, 1);
        return box;
    };

    // The shares of veterans stand beside the normal ones under their own headings.
    auto* insurance = new QGroupBox(QStringLiteral("SİGORTA"), this);
    // Row 0 holds the two headings. Rows 1 and 2 hold SHI and SHD with their veteran columns in
    // grid column 2, and the one-share rates follow from row 3.
    auto* grid = new QGridLayout(insurance);
    auto* normal = new QLabel(QStringLiteral("Normal"), insurance);
    auto* veteran = new QLabel(QStringLiteral("Gazi"), insurance);
    grid->addWidget(normal, 0, 1, Qt::AlignCenter);
    grid->addWidget(veteran, 0, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(caption("SHI"), insurance), 1, 0);
    grid->addWidget(numberEditor(QStringLiteral("SHI")), 1, 1);
    grid->addWidget(numberEditor(QStringLiteral("SHIGAZI")), 1, 2);
    grid->addWidget(new QLabel(caption("SHD"), insurance), 2, 0);
    grid->addWidget(numberEditor(QStringLiteral("SHD")), 2, 1);
    grid->addWidget(numberEditor(QStringLiteral("SHDGAZI")), 2, 2);
    // Must come after the numberEditor calls above, since editor() only finds editors already
    // registered. rowShown toggles these four widgets together.
    m_veteran = { normal, veteran, editor(QStringLiteral("SHIGAZI")), editor(QStringLiteral("SHDGAZI")) };
    int line = 3;
    for (const char* c : { "SHDORAN", "ISSIZI", "ISSIZD", "STAV", "STAB", "BES", "KIDTAV" }) {
        grid->addWidget(new QLabel(caption(c), insurance), line, 0);
        grid->addWidget(numberEditor(QString::fromLatin1(c)), line, 1);
        ++line;
    }
    grid->setColumnStretch(0, 1);

    auto* overtime = group(QStringLiteral("FAZLA MESAİ"), { "FMHIYEV", "FMCTYEV", "FMHSYEV", "FMBYYEV" });
    // group always installs a QGridLayout on its box, so the cast matches. Row 4 follows the four
    // overtime editors in rows 0 to 3.
    auto* overtimeGrid = static_cast<QGridLayout*>(overtime->layout());
    overtimeGrid->addWidget(new QLabel(caption("FMDUR"), overtime), 4, 0);
    // A coded box, not a number editor: it gets no field check, and the save stores its code, or
    // null when none is chosen.
    overtimeGrid->addWidget(codeEditor(QStringLiteral("FMDUR"),
                                { QStringLiteral("Günlük"), QStringLiteral("Saatlik"), QStringLiteral("Diğer") }),
        4, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(insurance);
    left->addWidget(group(QStringLiteral("VERGİ VE SENDİKA"), { "SAKDER1", "SAKDER2", "SAKDER3", "INDIRIM", "SENDIKA", "TAK" }));
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(group(QStringLiteral("YARDIMLAR"),
        { "AYRDP", "CYRDP1", "CYRDP2", "YEMEK", "YEMEK1", "ILK", "ORTA", "YOKUL", "BAYRAM" }));
    middle->addWidget(overtime);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(group(QStringLiteral("SİGORTA KOLLARI"), { "ISKAZ", "ANA", "HAS", "HASAC", "MALYAS", "ISSIZ" }));
    right->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(middle);
    body->addLayout(right);
    build(QStringLiteral("KANUNİ ORANLAR"), body);
    // Leaving the screen stores what was typed, as "Kayıt" does.
    connect(exitButton(), &QPushButton::clicked, this, &RateScreen::saveAndClose);
}

void TFRMKANTAN::rowShown()
{
    // A kind such as "TÜZEL…" starting with 'T' shows the veteran widgets; any other kind, empty
    // included, hides them.
    const bool veterans = session().tur.startsWith(u'T');
    for (QWidget* w : std::as_const(m_veteran))
        w->setVisible(veterans);
}

void TFRMKANTAN::ratesFetched()
{
    QString answer;
    // Cancelling the box leaves the meal pay shown.
    if (!messages().input(this, QStringLiteral("Bilgi"), QStringLiteral("Yemek Ücretini girin?"), QStringLiteral("0"), answer))
        return;
    // Text that rateFieldNumber refuses, for example "abc" or an emptied box, gives the warning
    // and a default-constructed amount instead.
    core::Money meal;
    if (!rateFieldNumber(answer, meal)) {
        messages().warning(this, kMealCheck);
        meal = core::Money();
    }
    // Only the editor changes here; the meal pay reaches the row on the next save, as every other
    // typed value does.
    setValue(QStringLiteral("YEMEK"), QVariant::fromValue(meal));
}

} // namespace ui
