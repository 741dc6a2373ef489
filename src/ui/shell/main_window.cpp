#include "ui/shell/main_window.h"

#include "db/connection.h"
#include "services/database_service.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

TFRMMENU::TFRMMENU(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("KEVRA YAZILIM İŞÇİ BORDROSU"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    m_institution = new QLabel(central);
    m_institution->setAlignment(Qt::AlignCenter);
    m_institution->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold; color: #1f3b73;"));
    auto* title = new QLabel(QStringLiteral("İŞÇİ MAAŞ BORDROLARI"), central);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 16pt; color: #8a1c1c;"));
    m_database = new QLabel(central);
    m_database->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(m_institution);
    layout->addWidget(title);
    layout->addWidget(m_database);
    layout->addStretch();
    setCentralWidget(central);

    m_date = new QLabel(this);
    m_year = new QLabel(this);
    m_user = new QLabel(this);
    statusBar()->addWidget(m_date, 2);
    statusBar()->addWidget(m_year, 1);
    statusBar()->addWidget(m_user, 1);
    statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Ver : 24.001 G2"), this));
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &TFRMMENU::updateClock);
    clock->start(60 * 1000);
    updateClock();
    resize(1024, 700);
}

void TFRMMENU::updateClock()
{
    const QLocale tr(QLocale::Turkish);
    const QDate d = QDate::currentDate();
    m_date->setText(QStringLiteral("%1-%2%3 %4   %5")
                        .arg(d.day())
                        .arg(tr.monthName(d.month()).toUpper(), QString::number(d.year()), tr.dayName(d.dayOfWeek()).toUpper(),
                            QTime::currentTime().toString(QStringLiteral("HH:mm"))));
}

bool TFRMMENU::start()
{
    const services::PayrollOpenResult r = services::DATABASEAC();
    m_year->setText(QStringLiteral("Çalışma Yılı : %1").arg(r.settings.yil));
    m_user->setText(QStringLiteral("Usr : %1").arg(r.settings.usr));
    if (!r.ok) {
        QMessageBox::critical(this, windowTitle(), r.message);
        return false;
    }
    QSqlQuery q(db::payrollConnection().database());
    if (q.exec(QStringLiteral("SELECT KURUM FROM PTANIM")) && q.next())
        m_institution->setText(q.value(0).toString());
    m_database->setText(r.databaseName);
    if (r.settings.bform == QLatin1String("1"))
        showMaximized();
    return true;
}

} // namespace ui
