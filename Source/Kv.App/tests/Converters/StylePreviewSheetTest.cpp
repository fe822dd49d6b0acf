/*
 * Draws a sheet of sample previews and icons in a real window, once per theme, and checks that
 * each sample leaves visible ink. BuildSheet lays out rows of items fed by the converter registry
 * and records the rectangle of each one; MarkupPreview adds one more, made from QML text.
 * CheckSheet shows the window, grabs and saves its picture, and counts the pixels in each recorded
 * rectangle that stand out from the background. An item added to the sheet is checked only if its
 * rectangle is recorded too.
 */
#include "Kv.App/Controls/IconPresenter.h"
#include "Kv.App/Controls/StyledIcon.h"
#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Enums.h"
#include "Kv.App/Themes/Symbols/GeometryShape.h"
#include "Kv.App/Themes/ThemePalette.h"
#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.App/UIContainer.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace style_preview_sheet_test {

using namespace Kestrova;
using Converters::ConverterRegistry;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Types::Geometry::Enumerations::BorderStyle;
using Shared::Types::Geometry::Enumerations::LineEndStyle;
using Themes::Symbols::GeometryShape;

struct Preview
{
    // In window coordinates; CheckSheet scales it to the pixels of the grabbed picture.
    QRectF Area;
};

// One row per preview kind, each sample through the key a view binds.
std::vector<Preview> BuildSheet(QQuickItem* root, const QColor& ink)
{
    std::vector<Preview> previews;
    const ConverterRegistry& converters = ConverterRegistry::Instance();
    // Places a shape of 120 by 30, records that rectangle and returns the shape, so a caller can
    // still change it. The recorded rectangle does not follow later changes such as a scale.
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
    // Top of the current row. The rows start at 10, 50, 90, 160 and 205, so the last one, 24 high,
    // ends at 229, inside the window height of 270.
    double y = 10;
    for (const BorderStyle style : {BorderStyle::None, BorderStyle::Cloud})
        add(converters.convert(QStringLiteral("Converters.SStoPG"), QVariant::fromValue(style), QStringLiteral("100,2,4,6")),
            10 + 140 * (style == BorderStyle::Cloud), y, 2);
    y += 40;
    double x = 10;
    for (const StrokeStyles style : {StrokeStyles::Dotted, StrokeStyles::Dashed, StrokeStyles::DashedDot}) {
        // Runs along the middle of the 30 high item, at y = 15, with a little room at both ends.
        QPainterPath line(QPointF(4, 15));
        line.lineTo(110, 15);
        const QList<double> dashes =
            converters.convert(QStringLiteral("Converters.SStoDashedData"), QVariant::fromValue(style)).value<QList<double>>();
        add(QVariant::fromValue(line), x, y, 3, dashes);
        x += 140;
    }
    y += 40;
    x = 10;
    // Four styles with two keys give eight samples, 70 apart, with their left edges from x = 10 to
    // x = 500.
    for (const LineEndStyle style : {LineEndStyle::ArrowClosed, LineEndStyle::Circle, LineEndStyle::Diamond, LineEndStyle::Slash}) {
        for (const char* key : {"Converters.SLEStoPath", "Converters.ELEStoPath"}) {
            // The preview line runs along y = 0; shift it into the item.
            const QPainterPath path = converters.convert(QString::fromLatin1(key), QVariant::fromValue(style)).value<QPainterPath>();
            // Moves the corner of the path's box to (4, 4). Without this the part above y = 0
            // would fall outside the item.
            auto* shape = add(QVariant::fromValue(path.translated(4 - path.boundingRect().left(), 4 - path.boundingRect().top())), x, y, 1);
            shape->SetFill(ink);
            shape->setScale(2);
            // Keeps the top left corner in place, so doubling the size grows the shape to the
            // right and down from its recorded position. By default an item scales about its
            // centre.
            shape->setTransformOrigin(QQuickItem::TopLeft);
            x += 70;
        }
    }
    y += 70;
    x = 10;
    // Tool icons as a toolbar shows them, through the key it binds.
    for (const KvPdfToolType type : {KvPdfToolType::Pen1, KvPdfToolType::HighlightPen, KvPdfToolType::ShapeLine, KvPdfToolType::ShapeRectangleCloud,
                                     KvPdfToolType::Eraser, KvPdfToolType::TextInsert, KvPdfToolType::MeasureLinear}) {
        auto* icon = new Controls::IconPresenter(root);
        icon->setPosition({x, y});
        icon->setSize({32, 32});
        icon->SetForeground(ink);
        // The presenter gets an icon value, not a picture, so it is also given the application's
        // icon converter to look the picture up.
        icon->SetConverter(&UIContainer::Icons());
        icon->SetIcon(converters.convert(QStringLiteral("Converters.ToolTypeToIcon"), QVariant::fromValue(type))
                          .value<Controls::KestrovaIcon>());
        previews.push_back({QRectF(x, y, 32, 32)});
        x += 50;
    }
    y += 45;
    x = 10;
    // Command symbols, each code through its drawing.
    using Enumerations::CommandType;
    // Fifteen symbols, 38 apart, put the last one at x = 542; with its width of 24 it ends at 566,
    // inside the 600 of the window.
    for (const CommandType command : {CommandType::Accept, CommandType::Cancel, CommandType::Delete, CommandType::Edit,
                                      CommandType::Favorite, CommandType::Home, CommandType::More, CommandType::Pin,
                                      CommandType::Redo, CommandType::Search, CommandType::Settings, CommandType::Sync,
                                      CommandType::Tag, CommandType::Upload, CommandType::ZoomOut}) {
        // Takes two steps, as the command gives a glyph code and the code gives the address of its
        // drawing. A break in either one leaves this place on the sheet blank.
        const QVariant glyph = converters.convert(QStringLiteral("Converters.CommandTypeToSymbol"), QVariant::fromValue(command));
        auto* symbol = new Controls::StyledIcon(root);
        symbol->setPosition({x, y});
        symbol->setSize({24, 24});
        symbol->SetColor(ink);
        symbol->SetSource(converters.convert(QStringLiteral("Converters.SymbolToImageSource"), glyph).toUrl());
        previews.push_back({QRectF(x, y, 24, 24)});
        x += 38;
    }
    return previews;
}

// Markup draws a preview with the registered shape type, bound to a key,
// on the process's engine, as views do.
QQuickItem* MarkupPreview(QQuickItem* root, const QColor& ink)
{
    // Must come before the markup is compiled, which imports Kestrova.Themes and uses
    // GeometryShape by name.
    Themes::RegisterThemeTypes();
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(nullptr));
    component.setData(QByteArrayLiteral("import QtQuick\nimport Kestrova.Themes\nimport Kestrova.Converters\n"
                                        "GeometryShape { width: 160; height: 40; strokeThickness: 1.5\n"
                                        " geometry: Converters.convert(\"Converters.SStoPG\", 1, \"100,1.5,4,8\") }"),
                      QUrl());
    // Null if the markup does not compile or its root is not an item; the component's error text
    // then goes into the test result.
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (!item) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    // Two different parents: setParent makes root the owner that deletes the item, and
    // setParentItem puts it into the scene. With the first alone it would not be drawn.
    item->setParent(root);
    item->setParentItem(root);
    // The first row's own samples end at x = 270, so this place is free; 160 more ends at 590,
    // inside the window.
    item->setPosition({430, 10});
    // The colour depends on the theme, so it is set here and not in the fixed markup text.
    item->setProperty("stroke", ink);
    return item;
}

// Returns void because the ASSERT macros leave the function with a plain return. A failed one ends
// this function only, which is the last thing either test does.
void CheckSheet(bool dark)
{
    const QColor background = Themes::ThemePalette::Colour(dark, QStringLiteral("Theme.Colour.Background"));
    const QColor ink = Themes::ThemePalette::Colour(dark, QStringLiteral("Theme.Colour.Foreground"));
    QQuickWindow window;
    window.setColor(background);
    window.resize(600, 270);
    std::vector<Preview> previews = BuildSheet(window.contentItem(), ink);
    QQuickItem* markup = MarkupPreview(window.contentItem(), ink);
    ASSERT_NE(markup, nullptr);
    previews.push_back({QRectF(markup->position(), markup->size())});
    window.show();
    // The window has to be on screen before it is grabbed; the short wait after this gives the
    // items time to load and draw.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    const QImage shot = window.grabWindow();
    ASSERT_FALSE(shot.isNull());

    const QString folder = QString::fromLatin1(KV_TEST_ARTIFACTS);
    QDir().mkpath(folder);
    // Saved before the ink is counted, so a failing run still leaves a picture to look at. Each
    // theme has its own file name, so the two tests do not overwrite each other.
    EXPECT_TRUE(shot.save(QDir(folder).filePath(dark ? QStringLiteral("style-previews-dark.png") : QStringLiteral("style-previews-light.png"))));

    // Every sample leaves ink on the background; a blank one means a
    // converter gave no geometry.
    const qreal scale = shot.width() / static_cast<double>(window.width());
    for (size_t i = 0; i < previews.size(); ++i) {
        SCOPED_TRACE(i);
        // On a display with a ratio of 2 the picture is 1200 wide for a window of 600, so a sample
        // at x = 150 is looked for at pixel 300. The part of a rectangle beyond the picture is cut
        // off, which keeps pixel() within range.
        const QRect area = QRectF(previews[i].Area.topLeft() * scale, previews[i].Area.size() * scale).toRect() & shot.rect();
        int inked = 0;
        // The right and bottom of a QRect are its last pixels, so the loops include them. The grey
        // difference is taken without its sign, so dark ink on light and light ink on dark both
        // count; faint edges within 60 levels do not.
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
