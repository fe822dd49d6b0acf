#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Converters/GeometryPreviewConverters.h"
#include "Kv.App/Enums.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace geometry_preview_converters_test {

using namespace Kestrova;
using namespace Kestrova::Converters;
using Shared::Types::Geometry::Enumerations::BorderStyle;
using Shared::Types::Geometry::Enumerations::LineEndStyle;

QVariant Border(BorderStyle style) { return QVariant::fromValue(style); }

TEST(GeometryPreviewConvertersTest, BorderParametersAreKept)
{
    const BorderStyleToPathGeometryConverter converter;
    converter.Convert(Border(BorderStyle::None), QStringLiteral("12"));
    EXPECT_EQ(converter.Length(), 10);
    EXPECT_EQ(converter.Thickness(), 2.0f);

    converter.Convert(Border(BorderStyle::None), QStringLiteral("12,3"));
    EXPECT_EQ(converter.Length(), 12);
    EXPECT_EQ(converter.Thickness(), 3.0f);
    EXPECT_EQ(converter.OffsetX(), 0);
    EXPECT_EQ(converter.OffsetY(), 0);

    const QPainterPath later = converter.Convert(Border(BorderStyle::None), {}).value<QPainterPath>();
    EXPECT_EQ(later.elementAt(0), QPointF(0, 3));
    EXPECT_EQ(later.elementAt(1), QPointF(12, 3));

    converter.Convert(Border(BorderStyle::None), QStringLiteral("20,thick,1,4"));
    EXPECT_EQ(converter.Length(), 20);
    EXPECT_EQ(converter.Thickness(), 3.0f);
    EXPECT_EQ(converter.OffsetX(), 1);
    EXPECT_EQ(converter.OffsetY(), 4);
}

TEST(GeometryPreviewConvertersTest, StraightAndCloudyLines)
{
    for (const BorderStyle style : {BorderStyle::None, BorderStyle::Undefined}) {
        SCOPED_TRACE(static_cast<int>(style));
        const QPainterPath line = BorderStyleToPathGeometryConverter().Convert(Border(style), {}).value<QPainterPath>();
        ASSERT_EQ(line.elementCount(), 2);
        EXPECT_EQ(line.elementAt(0), QPointF(0, 2));
        EXPECT_EQ(line.elementAt(1), QPointF(10, 2));
    }
    // Radius 10 over a line of 35: bumps, and longer than the straight line.
    const QPainterPath cloud = BorderStyleToPathGeometryConverter().Convert(Border(BorderStyle::Cloud), {}).value<QPainterPath>();
    ASSERT_FALSE(cloud.isEmpty());
    EXPECT_GT(cloud.elementCount(), 4);
    EXPECT_GT(cloud.boundingRect().width(), 10.0);
    EXPECT_GT(cloud.boundingRect().height(), 2.0);

    const BorderStyleToPathGeometryConverter negative;
    negative.Convert(Border(BorderStyle::None), QStringLiteral("10,-1"));
    EXPECT_FALSE(negative.Convert(Border(BorderStyle::None), {}).value<QPainterPath>().isEmpty());
    try {
        negative.Convert(Border(BorderStyle::Cloud), {});
        ADD_FAILURE() << "no error";
    } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("value"));
    }
}

TEST(GeometryPreviewConvertersTest, DashCollections)
{
    const StrokeStyleToDashedPatternConverter converter;
    EXPECT_TRUE(converter.Convert(QVariant::fromValue(StrokeStyles::Unknown), {}).value<QList<double>>().isEmpty());
    EXPECT_TRUE(converter.Convert(QVariant::fromValue(StrokeStyles::None), {}).value<QList<double>>().isEmpty());
    const QList<double> dashed = converter.Convert(QVariant::fromValue(StrokeStyles::Dashed), {}).value<QList<double>>();
    const QList<double> doubled = converter.Convert(QVariant::fromValue(StrokeStyles::Dashed), QStringLiteral("2")).value<QList<double>>();
    ASSERT_FALSE(dashed.isEmpty());
    ASSERT_EQ(doubled.size(), dashed.size());
    for (qsizetype i = 0; i < dashed.size(); ++i)
        EXPECT_DOUBLE_EQ(doubled[i], dashed[i] * 2);
}

// Ink in the columns at each end of a rendered line-end preview.
std::pair<int, int> InkAtEnds(const QPainterPath& path)
{
    const QRectF bounds = path.boundingRect();
    QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(4 - bounds.left(), 16 - bounds.center().y());
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::black);
        painter.drawPath(path);
    }
    const int width = static_cast<int>(bounds.width()) + 8;
    int start = 0;
    int end = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < width && x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) < 128)
                continue;
            if (x < width / 3)
                ++start;
            else if (x > width * 2 / 3)
                ++end;
        }
    }
    return {start, end};
}

TEST(GeometryPreviewConvertersTest, LineEndsDrawnAtTheirEnd)
{
    const QVariant arrow = QVariant::fromValue(LineEndStyle::ArrowClosed);
    const auto [endStart, endEnd] = InkAtEnds(LineEndEndStyleToPathConverter().Convert(arrow, {}).value<QPainterPath>());
    EXPECT_GT(endEnd, endStart + 10);
    const auto [startStart, startEnd] = InkAtEnds(LineEndStartStyleToPathConverter().Convert(arrow, {}).value<QPainterPath>());
    EXPECT_GT(startStart, startEnd + 10);
    EXPECT_FALSE(ConverterRegistry::Instance().convert(QStringLiteral("Converters.ELEStoPath"), arrow).value<QPainterPath>().isEmpty());
}

TEST(GeometryPreviewConvertersTest, ListSizeMargins)
{
    const ListSizeToThicknessConverter converter;
    EXPECT_EQ(converter.Convert(0, {}).value<QMarginsF>(), converter.Convert(1, {}).value<QMarginsF>());
    EXPECT_EQ(converter.Convert(1, {}).value<QMarginsF>(), QMarginsF(-20, 0, 0, -30));
    EXPECT_EQ(converter.Convert(3, {}).value<QMarginsF>(), QMarginsF(-30, 0, 0, -20));
    EXPECT_EQ(converter.Offset(), -5);
}

} // namespace geometry_preview_converters_test
