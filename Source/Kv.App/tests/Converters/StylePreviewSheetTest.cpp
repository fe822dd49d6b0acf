#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Enums.h"
#include "Kv.App/Themes/Symbols/GeometryShape.h"
#include "Kv.App/Themes/ThemePalette.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace style_preview_sheet_test {

using namespace Kestrova;
using Converters::ConverterRegistry;
using Shared::Types::Geometry::Enumerations::BorderStyle;
using Shared::Types::Geometry::Enumerations::LineEndStyle;
using Themes::Symbols::GeometryShape;

struct Preview
{
    QRectF Area;
};

// One row per preview kind, each sample through the key a view binds.
std::vector<Preview> BuildSheet(QQuickItem* root, const QColor& ink)
{
    std::vector<Preview> previews;
    const ConverterRegistry& converters = ConverterRegistry::Instance();
    const auto add = [&](const QVariant& geometry, double x, double y, double thickness, const QList<double>& dashes = {}) {
        auto* shape = new GeometryShape(root);
        shape->setPosition({x, y});
        shape->setSize({120, 30});
        shape->SetStroke(ink);
        shape->SetStrokeThickness(thickness);
        shape->SetDashes(dashes);
        shape->SetGeometry(geometry);
        previews.push_back({QRectF(x, y, 120, 30)});
        return shape;
    };
    double y = 10;
    for (const BorderStyle style : {BorderStyle::None, BorderStyle::Cloud})
        add(converters.convert(QStringLiteral("Converters.SStoPG"), QVariant::fromValue(style), QStringLiteral("100,2,4,6")),
            10 + 140 * (style == BorderStyle::Cloud), y, 2);
    y += 40;
    double x = 10;
    for (const StrokeStyles style : {StrokeStyles::Dotted, StrokeStyles::Dashed, StrokeStyles::DashedDot}) {
        QPainterPath line(QPointF(4, 15));
        line.lineTo(110, 15);
        const QList<double> dashes =
            converters.convert(QStringLiteral("Converters.SStoDashedData"), QVariant::fromValue(style)).value<QList<double>>();
        add(QVariant::fromValue(line), x, y, 3, dashes);
        x += 140;
    }
    y += 40;
    x = 10;
    for (const LineEndStyle style : {LineEndStyle::ArrowClosed, LineEndStyle::Circle, LineEndStyle::Diamond, LineEndStyle::Slash}) {
        for (const char* key : {"Converters.SLEStoPath", "Converters.ELEStoPath"}) {
            // The preview line runs along y = 0; shift it into the item.
            const QPainterPath path = converters.convert(QString::fromLatin1(key), QVariant::fromValue(style)).value<QPainterPath>();
            auto* shape = add(QVariant::fromValue(path.translated(4 - path.boundingRect().left(), 4 - path.boundingRect().top())), x, y, 1);
            shape->SetFill(ink);
            shape->setScale(2);
            shape->setTransformOrigin(QQuickItem::TopLeft);
            x += 70;
        }
    }
    return previews;
}

void CheckSheet(bool dark)
{
    const QColor background = Themes::ThemePalette::Colour(dark, QStringLiteral("Theme.Colour.Background"));
    const QColor ink = Themes::ThemePalette::Colour(dark, QStringLiteral("Theme.Colour.Foreground"));
    QQuickWindow window;
    window.setColor(background);
    window.resize(600, 180);
    const std::vector<Preview> previews = BuildSheet(window.contentItem(), ink);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    const QImage shot = window.grabWindow();
    ASSERT_FALSE(shot.isNull());

    const QString folder = QString::fromLatin1(KV_TEST_ARTIFACTS);
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(QDir(folder).filePath(dark ? QStringLiteral("style-previews-dark.png") : QStringLiteral("style-previews-light.png"))));

    // Every sample leaves ink on the background; a blank one means a
    // converter gave no geometry.
    const qreal scale = shot.width() / static_cast<double>(window.width());
    for (size_t i = 0; i < previews.size(); ++i) {
        SCOPED_TRACE(i);
        const QRect area = QRectF(previews[i].Area.topLeft() * scale, previews[i].Area.size() * scale).toRect() & shot.rect();
        int inked = 0;
        for (int py = area.top(); py <= area.bottom(); ++py)
            for (int px = area.left(); px <= area.right(); ++px)
                if (std::abs(qGray(shot.pixel(px, py)) - qGray(background.rgb())) > 60)
                    ++inked;
        EXPECT_GT(inked, 20);
    }
}

TEST(StylePreviewSheetTest, LightTheme)
{
    CheckSheet(false);
}

TEST(StylePreviewSheetTest, DarkTheme)
{
    CheckSheet(true);
}

} // namespace style_preview_sheet_test
