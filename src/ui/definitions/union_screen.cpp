/*
 * Sets up the union definition screen on the shared DefinitionScreen, with a UnionSource supplying
 * and storing the records. The grid shows code, dues rate, calculation, kind and name, and the
 * detail form edits name, rate, bank account, calculation and kind. The rate uses a custom field:
 * its loader formats the stored integer as a percent, and its saver parses the typed text as a
 * money amount and rescales it to rate units. Deleting is switched off by hiding the base screen's
 * delete button.
 */
#include "ui/definitions/union_screen.h"

#include "services/definitions/unions.h"
#include "ui/toolkit/choice_boxes.h"
#include "ui/toolkit/formats.h"

#include <QLineEdit>
#include <QPushButton>

namespace ui {

namespace {

    // The dues rate is kept to four decimals of a percent, as the column's other readers use it.
    constexpr qlonglong kRatePerMoneyUnit = engine::Rate::unitsPerPercent / core::Money::scale;

    // Grid text for ORN: the stored integer is read as rate units and shown with two decimals,
    // while the form's rate field shows four.
    QString rateText(const QVariant& v)
    {
        return percentText(engine::Rate::fromUnits(v.toLongLong()), 2);
    }

} // namespace

TFRMSEN::TFRMSEN(services::Workspace workspace, QWidget* parent)
    : DefinitionScreen(workspace.session(), std::make_unique<services::UnionSource>(workspace, workspace.session()),
          QStringLiteral("SENDİKA TANIMLARI"), parent)
{
    addColumn(QStringLiteral("Kodu"), QStringLiteral("SENKOD"));
    addColumn(QStringLiteral("Oran"), QStringLiteral("ORN"), rateText);
    // Only a stored "G" reads as daily; any other value, an empty one included, is shown as
    // monthly.
    addColumn(QStringLiteral("Hesaplama"), QStringLiteral("HESAP"),
        [](const QVariant& v) { return v.toString() == QLatin1String("G") ? QStringLiteral("Günlük") : QStringLiteral("Aylık"); });
    // Only "S" is shown as contract staff; everything else, empty included, is shown as Normal.
    addColumn(QStringLiteral("Tür"), QStringLiteral("HTUR"),
        [](const QVariant& v) { return v.toString() == QLatin1String("S") ? QStringLiteral("Sözleşmeli") : QStringLiteral("Normal"); });
    addColumn(QStringLiteral("Sendika Adı"), QStringLiteral("SENDIKA"));

    addTextField(QStringLiteral("Sendika Adı"), QStringLiteral("SENDIKA"), 30);
    auto* rate = new QLineEdit;
    rate->setAlignment(Qt::AlignRight);
    rate->setMaximumWidth(120);
    addField(
        QStringLiteral("Kesinti Oranı"), QStringLiteral("ORN"), rate,
        [rate](const QVariant& v) { rate->setText(percentText(engine::Rate::fromUnits(v.toLongLong()), 4)); },
        [rate](QVariant& v) {
            // Blank text stores a zero rate; text that does not parse makes the saver return false
            // with v left untouched.
            core::Money amount;
            if (rate->text().trimmed().isEmpty())
                amount = {};
            else if (!parseAmountText(rate->text(), amount))
                return false;
            // The parsed amount's fixed-point units times kRatePerMoneyUnit give the rate in Rate
            // units, which the loader turns back into a percent with Rate::fromUnits.
            v = qlonglong(amount.units() * kRatePerMoneyUnit);
            return true;
        });
    addTextField(QStringLiteral("Banka Hesap No"), QStringLiteral("BHNO"), 40);
    addChoiceField(QStringLiteral("Hesaplama Şekli"), QStringLiteral("HESAP"), { QStringLiteral("Aylık"), QStringLiteral("Günlük") });
    // The box maps its captions to stored codes; the loader sets it from HTUR with setCode, and
    // the saver always succeeds with kind->code().
    auto* kind = new CodedBox({ QStringLiteral("Normal "), QStringLiteral("Sözleşmeli ") });
    addField(
        QStringLiteral("Sendika Türü"), QStringLiteral("HTUR"), kind, [kind](const QVariant& v) { kind->setCode(v.toString()); },
        [kind](QVariant& v) {
            v = kind->code();
            return true;
        });
    // Workers' parameters and stored months name unions by code: a union is never deleted.
    deleteButton()->hide();
    resize(720, 520);
}

} // namespace ui
