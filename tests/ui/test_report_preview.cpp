// The preview opens at a zoom the clerk can read, in both page orientations.
#include "ui/toolkit/report_preview.h"
#include "widget_testing.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <gtest/gtest.h>

namespace {

TEST(ReportPreview, OpensAcrossThePageWidthAtAReadableZoom)
{
    for (const auto orientation : { QPageLayout::Portrait, QPageLayout::Landscape }) {
        SCOPED_TRACE(orientation == QPageLayout::Portrait ? "portrait" : "landscape");
        reports::Report report(QStringLiteral("MAAŞ BORDROSU"), orientation);
        report.band(reports::BandKind::PageHeader, 20.0);
        bool seen = false;
        QPrintPreviewWidget::ZoomMode mode = QPrintPreviewWidget::CustomZoom;
        qreal zoom = 0;
        ui_testing::whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
            if (auto* view = dialog->findChild<QPrintPreviewWidget*>()) {
                seen = true;
                mode = view->zoomMode();
                zoom = view->zoomFactor();
            }
            dialog->reject();
        });
        ui::previewReport(report, nullptr);
        ASSERT_TRUE(seen);
        EXPECT_EQ(mode, QPrintPreviewWidget::FitToWidth);
        // An A4 page across the window is at least its own size, a landscape one nearly so.
        EXPECT_GE(zoom, orientation == QPageLayout::Portrait ? 1.0 : 0.8);
    }
}

} // namespace
