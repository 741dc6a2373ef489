#pragma once
// TSPLASH: the borderless start-up window, clipped to an ellipse, shown while the database opens.
#include <QWidget>

class QLabel;

namespace ui {

class TSPLASH : public QWidget {
    Q_OBJECT
public:
    explicit TSPLASH(QWidget* parent = nullptr);
    void setVersionCaption(const QString& caption);
    // Shows and paints at once, before the event loop runs.
    void showNow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_version = nullptr;
};

} // namespace ui
