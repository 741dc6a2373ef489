#pragma once
// What the screens' charts share: amounts as lira along a value axis from zero, the categories beneath.
#include "core/money.h"

#include <QStringList>
#include <initializer_list>

class QAbstractSeries;
class QChart;
class QChartView;

namespace ui {

double chartLira(core::Money m);

// Adds the categories along the bottom and the lira from 0 to a round number above `top` up the left,
// and attaches every series to both.
void addLiraAxes(QChart* chart, const QStringList& categories, double top, std::initializer_list<QAbstractSeries*> series);

// Shows `chart` in `view`, deleting the chart it showed before.
void showChart(QChartView* view, QChart* chart);

} // namespace ui
