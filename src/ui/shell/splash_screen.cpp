/*
 * Draws a fixed-size, borderless, always-on-top start window: labels centred between equal
 * stretches, a diagonal gradient background, and an elliptical mask reset on every resize. showNow
 * centres it on the primary screen and forces it to paint at once.
 */
#include "ui/shell/splash_screen.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>

namespace ui {

TSPLASH::TSPLASH(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(506, 294);
    auto* module = new QLabel(QStringLiteral("  İşçi Maaş Modülü   "), this);
    module->setStyleSheet(QStringLiteral("color: white; font-size: 22pt; font-weight: bold;"));
    auto* otomasyon = new QLabel(QStringLiteral("BELEDİYE OTOMASYONU"), this);
    otomasyon->setStyleSheet(QStringLiteral("color: #ffe08a; font-size: 14pt; font-weight: bold;"));
    m_version = new QLabel(this);
    m_version->setStyleSheet(QStringLiteral("color: white; font-size: 10pt;"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(2);
    for (QLabel* l : { module, otomasyon, m_version }) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    layout->addStretch(2);
}

void TSPLASH::setVersionCaption(const QString& caption) { m_version->setText(caption); }

void TSPLASH::showNow()
{
    // Without a primary screen the window stays where it was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    // repaint paints at once and processEvents handles pending events, because the event loop is
    // not running yet when the splash is shown.
    repaint();
    QApplication::processEvents();
}

void TSPLASH::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, QColor(0x1f, 0x3b, 0x73));
    g.setColorAt(1, QColor(0x0b, 0x6e, 0x8a));
    p.fillRect(rect(), g);
}

void TSPLASH::resizeEvent(QResizeEvent* event)
{
    // The mask follows the current rect, so the ellipse always fits the window's size.
    setMask(QRegion(rect(), QRegion::Ellipse));
    QWidget::resizeEvent(event);
}

} // namespace ui
