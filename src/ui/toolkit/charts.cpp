/*
 * Helpers the screens' charts share: money turned into lira as doubles, a category axis below and
 * a value axis on the left that every given series is attached to, and swapping the chart a view
 * shows.
 */
#include "ui/toolkit/charts.h"

#include <QAbstractSeries>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QValueAxis>

namespace ui {

// Divides the stored units by the money scale, so the axis gets fractional lira.
double chartLira(core::Money m) { return static_cast<double>(m.units()) / static_cast<double>(core::Money::scale); }

void addLiraAxes(QChart* chart, const QStringList& categories, double top, std::initializer_list<QAbstractSeries*> series)
{
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    auto* y = new QValueAxis;
    // The 10% headroom keeps the highest value below the top edge; applyNiceNumbers then rounds
    // the range out.
    y->setRange(0, top * 1.1);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : series) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

void showChart(QChartView* view, QChart* chart)
{
    QChart* old = view->chart();
    view->setChart(chart);
    // The old chart is deleted only after the view has taken the new one.
    delete old;
}

} // namespace ui
