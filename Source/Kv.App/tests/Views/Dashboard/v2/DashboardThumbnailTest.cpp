/*
 * Checks how a thumbnail paints a picture into an item of another shape, and which values count as
 * a picture. The painting runs straight into an image, without a window, and single pixels are
 * then compared.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardThumbnail.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace dashboard_thumbnail_test {

using Kestrova::Views::Dashboard::v2::DashboardThumbnail;

// A 40 x 20 red picture drawn into a 20 x 20 item.
QImage Drawn(bool fit)
{
    QImage picture(40, 20, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    DashboardThumbnail thumbnail;
    thumbnail.setSize(QSizeF(20, 20));
    thumbnail.SetFit(fit);
    thumbnail.SetImage(QVariant::fromValue(picture));
    QImage target(20, 20, QImage::Format_ARGB32_Premultiplied);
    // A new image has undefined pixels, so it is cleared first; margins then read as transparent.
    target.fill(Qt::transparent);
    QPainter painter(&target);
    thumbnail.paint(&painter);
    return target;
}

TEST(DashboardThumbnailTest, FillCropsTheLongerSideAndFitLeavesMarginsToWhatLiesBeneath)
{
    struct Case
    {
        bool fit;
        QPoint at;
        QColor expected;
    };
    // Fit scales 40 x 20 by 0.5 to 20 x 10, covering rows 5 to 14, so rows 1 and 18 stay clear.
    // Fill keeps the full height and cuts 20 columns.
    const Case cases[] = {
        {false, {10, 1}, Qt::red},
        {false, {10, 10}, Qt::red},
        {true, {10, 1}, Qt::transparent},
        {true, {10, 10}, Qt::red},
        {true, {10, 18}, Qt::transparent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fit ? "fit" : "fill") << " at " << c.at.x() << "," << c.at.y());
        EXPECT_EQ(Drawn(c.fit).pixelColor(c.at).rgba(), c.expected.rgba());
    }
}

TEST(DashboardThumbnailTest, AnythingButAPictureShowsNone)
{
    DashboardThumbnail thumbnail;
    // A null image inside a valid variant also counts as none.
    for (const QVariant& value : {QVariant(), QVariant(QStringLiteral("data:image/png;base64,")), QVariant::fromValue(QImage())}) {
        thumbnail.SetImage(value);
        EXPECT_FALSE(thumbnail.HasImage());
    }
}

} // namespace dashboard_thumbnail_test
