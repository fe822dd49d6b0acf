/*
 * Checks how a ToolIcon turns a tool, a stroke colour and a fill colour into coloured layers, and
 * whether the artwork behind it can be read. A presentation table gives each tool its entry, the
 * entry's path strings become polygons, and the icon puts those on its stroke, fill, static,
 * outline and overlay parts. The tests read the parts' properties back and compare them with the
 * table. The last one draws the tools in a window and saves a labelled sheet.
 */
#include "Kv.App/Controls/Toolbar/PathMarkup.h"
#include "Kv.App/Controls/Toolbar/ToolIcon.h"
#include "Kv.App/Controls/Toolbar/ToolIconPresentation.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QFont>
#include <QMetaEnum>
#include <QPainter>
#include <QPolygonF>

#include <gtest/gtest.h>

namespace tool_icon_test {

namespace {

using Kestrova::Controls::Toolbar::PathMarkup;
using Kestrova::Controls::Toolbar::ToolIcon;
using Kestrova::Controls::Toolbar::ToolIconDisplay;
using Kestrova::Controls::Toolbar::ToolIconPresentation;
using Kestrova::Controls::Toolbar::ToolIconType;
using Kestrova::Shared::Canvas::Tools::Model::KvPdfToolType;
using Kestrova::Testing::QuickWindow;

// Uses the build's artifact folder, made on demand, if one is defined, and otherwise the test
// framework's temporary folder.
QString ArtifactPath(const QString& name)
{
#ifdef KV_TEST_ARTIFACTS
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    return QDir(QStringLiteral(KV_TEST_ARTIFACTS)).filePath(name);
#else
    return QDir(QString::fromStdString(::testing::TempDir())).filePath(name);
#endif
}

// Reads the colour through the property system, so it works on any item with a fill; an item
// without one gives an invalid colour.
QColor Brush(QQuickItem* part)
{
    return part->property("fill").value<QColor>();
}

// Points into the table itself, so a test can tell by address whether an icon uses this very
// entry. A tool without an entry gives null.
const ToolIconPresentation* Entry(KvPdfToolType tool, bool secondary = false)
{
    const auto& table = secondary ? ToolIconPresentation::ToolTableSecondary() : ToolIconPresentation::ToolTable();
    const auto found = table.constFind(tool);
    return found == table.constEnd() ? nullptr : &found.value();
}

// The part may hold its paths as polygons or as plain lists of points. Both are brought to one
// type so they compare with the artwork's polygons; a part with no paths gives an empty list.
QList<QPolygonF> Paths(QQuickItem* part)
{
    const QVariant paths = part->property("paths");
    if (paths.metaType() == QMetaType::fromType<QList<QPolygonF>>())
        return paths.value<QList<QPolygonF>>();
    QList<QPolygonF> polygons;
    for (const QList<QPointF>& points : paths.value<QList<QList<QPointF>>>())
        polygons.append(QPolygonF(points));
    return polygons;
}

class ToolIconTest : public ::testing::Test
{
protected:
    // Sets the colours and the tool before the template is applied, so the parts get their first
    // colours from the finished settings. The fixture keeps the icon and deletes it.
    ToolIcon* MakeIcon(KvPdfToolType tool, QColor stroke, QColor fill)
    {
        auto* icon = new ToolIcon();
        icon->setParentItem(window.Root());
        icon->setSize({48, 48});
        icon->SetStroke(stroke);
        icon->SetFill(fill);
        icon->SetTool(tool);
        icon->ApplyTemplate();
        icons.append(icon);
        return icon;
    }
    // The icons have the window's root only as visual parent, so they are deleted here. The
    // destructor body runs before the members go, so the window still exists.
    ~ToolIconTest() override { qDeleteAll(icons); }

    QuickWindow window{400, 300};
    // In order of creation, which is how a test finds the icon of a certain row.
    QList<ToolIcon*> icons;
};

} // namespace

TEST_F(ToolIconTest, TheColourRuleGivesEachLayerItsColour)
{
    const QColor red(Qt::red), blue(Qt::blue), transparent(Qt::transparent);
    // Tool, Type, Stroke and Fill go into the icon; the other fields are what its layers must
    // show.
    struct Case {
        KvPdfToolType Tool;
        ToolIconType Type;
        QColor Stroke, Fill;
        QColor StrokeLayer, FillLayer;
        double FillOpacity;
        QColor Outline;
    };
    // The order matters: the checks after the loop take rows 4 and 5 by index, so a new row
    // belongs at the end.
    const Case cases[] = {
        // No fill: the fill layer takes the stroke colour, the stroke layer goes.
        {KvPdfToolType::Pen1, ToolIconType::Primary, red, transparent, transparent, red, 1.0, ToolIcon::AddContrast(red)},
        // A filled shape: stroke, fill at 0.6, an outline that stands out from the stroke.
        {KvPdfToolType::ShapeRectangle, ToolIconType::Primary, red, blue, red, blue, 0.6, ToolIcon::AddContrast(red)},
        // A forced fill wins over the tool's; its outline is the default one.
        {KvPdfToolType::Signature, ToolIconType::Primary, red, blue, red, QColor("#FF7578"), 1.0,
         ToolIconPresentation::DefaultOutlineFillColor()},
        // A forced stroke colour stands for the tool's wherever it is used.
        {KvPdfToolType::Link, ToolIconType::Primary, red, transparent, transparent, QColor("#68CEFF"), 1.0,
         ToolIcon::AddContrast(QColor("#68CEFF"))},
        {KvPdfToolType::TextUnderline, ToolIconType::Secondary, red, transparent, transparent, red, 1.0,
         ToolIconPresentation::DefaultOutlineFillColor()},
        {KvPdfToolType::Pan, ToolIconType::Secondary, red, transparent, transparent, red, 1.0,
         ToolIconPresentation::DefaultOutlineFillColor()},
    };
    for (const Case& c : cases) {
        const char* name = QMetaEnum::fromType<KvPdfToolType>().valueToKey(static_cast<int>(c.Tool));
        // Built here because MakeIcon does not set an icon type, which must be in place before the
        // template is applied.
        auto* icon = new ToolIcon();
        icon->setParentItem(window.Root());
        icon->SetIconType(c.Type);
        icon->SetStroke(c.Stroke);
        icon->SetFill(c.Fill);
        icon->SetTool(c.Tool);
        icon->ApplyTemplate();
        icons.append(icon);
        EXPECT_EQ(Brush(icon->StrokePart()), c.StrokeLayer) << name;
        EXPECT_EQ(Brush(icon->FillPart()), c.FillLayer) << name;
        EXPECT_DOUBLE_EQ(icon->FillPart()->opacity(), c.FillOpacity) << name;
        EXPECT_EQ(Brush(icon->OutlinePart()), c.Outline) << name;
        EXPECT_TRUE(icon->OutlinePart()->isVisible()) << name;
    }
    // The secondary artwork is the secondary entry's, the fallback the primary's.
    EXPECT_EQ(Paths(icons[4]->OutlinePart()),
              Entry(KvPdfToolType::TextUnderline, true)->BuildOutlineFillData()->Polygons());
    // Row 5 asked for the secondary Pan and gets the static paths of the primary entry.
    EXPECT_EQ(Paths(icons[5]->StaticPart()), Entry(KvPdfToolType::Pan)->BuildStaticData()->Polygons());
}

TEST_F(ToolIconTest, AFillSetLaterReRunsOnlyTheColourRule)
{
    // With a transparent fill the fill layer borrows the stroke's red. Setting yellow later gives
    // that layer its own colour and the forced opacity, and red belongs to the stroke layer.
    ToolIcon* icon = MakeIcon(KvPdfToolType::ShapeEllipse, Qt::red, Qt::transparent);
    EXPECT_EQ(Brush(icon->FillPart()), QColor(Qt::red));
    icon->SetFill(QColor(Qt::yellow));
    EXPECT_EQ(Brush(icon->FillPart()), QColor(Qt::yellow));
    EXPECT_DOUBLE_EQ(icon->FillPart()->opacity(), ToolIcon::ForcedFillOpacity);
    EXPECT_EQ(Brush(icon->StrokePart()), QColor(Qt::red));
}

TEST_F(ToolIconTest, RedactionShownStrokeOnlyHidesTheFillAndEveryOverlay)
{
    ToolIcon* icon = MakeIcon(KvPdfToolType::Redaction, Qt::black, Qt::transparent);
    // Overlays are counted from 1 to 6. Those beyond the tool's own number stay hidden, as the
    // fifth does here.
    EXPECT_TRUE(icon->OverlayPart(1)->isVisible());
    EXPECT_FALSE(icon->OverlayPart(5)->isVisible()) << "Redaction has four overlays";
    icon->SetDisplay(ToolIconDisplay::StrokeOnly);
    EXPECT_FALSE(icon->FillPart()->isVisible());
    // Goes through all six, so the overlays that were unused before must stay hidden too.
    for (int overlay = 1; overlay <= 6; ++overlay)
        EXPECT_FALSE(icon->OverlayPart(overlay)->isVisible()) << overlay;
    EXPECT_TRUE(icon->StrokePart()->isVisible());
}

TEST_F(ToolIconTest, TypesWithoutArtworkDrawPen1sOrNothing)
{
    ToolIcon* pen = MakeIcon(KvPdfToolType::Pen2, Qt::green, Qt::transparent);
    // Compares addresses: Pen2 uses the Pen1 entry itself, while the colour below is still its
    // own.
    EXPECT_EQ(pen->GetToolData(), Entry(KvPdfToolType::Pen1));
    EXPECT_EQ(Paths(pen->FillPart()), Entry(KvPdfToolType::Pen1)->BuildColourFillData()->Polygons());
    EXPECT_EQ(Brush(pen->FillPart()), QColor(Qt::green));

    for (const KvPdfToolType tool : {KvPdfToolType::PageSelection, KvPdfToolType::AreaSelection}) {
        // Starts as a rectangle, which has artwork, so that empty paths afterwards prove the old
        // ones were cleared and not that none were ever set.
        ToolIcon* icon = MakeIcon(KvPdfToolType::ShapeRectangle, Qt::red, Qt::blue);
        ASSERT_FALSE(Paths(icon->FillPart()).isEmpty());
        icon->SetTool(tool);
        EXPECT_EQ(icon->GetToolData(), nullptr);
        for (QQuickItem* part : {icon->StrokePart(), icon->FillPart(), icon->StaticPart(), icon->OutlinePart()})
            EXPECT_TRUE(Paths(part).isEmpty()) << part->objectName().toStdString();
    }
}

TEST(ToolIconContrastTest, BrightColoursDarkenAndDarkOnesLighten)
{
    struct Case { QColor In, Out; };
    // White comes down to 127, half of 255 rounded down, and black goes up to 102. Only the colour
    // moves: an alpha of 40 is still 40.
    const Case cases[] = {
        {QColor(255, 255, 255), QColor(127, 127, 127)},
        {QColor(0, 0, 0), QColor(102, 102, 102)},
        {QColor(0, 0, 0, 40), QColor(102, 102, 102, 40)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolIcon::AddContrast(c.In), c.Out) << c.In.name(QColor::HexArgb).toStdString();
}

TEST(ToolIconCatalogueTest, ThirtyEightPrimaryAndFourSecondaryKeysWhoseArtworkParses)
{
    // 38 primary and 4 secondary keys add up to the 42 catalogue entries, so a new entry changes
    // two of these three numbers.
    EXPECT_EQ(ToolIconPresentation::Catalogue().size(), 42u);
    EXPECT_EQ(ToolIconPresentation::ToolTable().size(), 38);
    EXPECT_EQ(ToolIconPresentation::ToolTableSecondary().size(), 4);
    for (const KvPdfToolType absent : {KvPdfToolType::Pen2, KvPdfToolType::PageSelection, KvPdfToolType::AreaSelection})
        EXPECT_FALSE(ToolIconPresentation::ToolTable().contains(absent));
    // Counts the path strings seen, because the loop below would also pass if the entries had no
    // builders at all.
    int strings = 0;
    for (const auto& entry : ToolIconPresentation::Catalogue())
        for (const auto& builder : entry.Presentation.Builders()) {
            EXPECT_TRUE(builder.IsValid()) << entry.Name.toStdString();
            EXPECT_FALSE(builder.Build().isEmpty()) << entry.Name.toStdString();
            strings += static_cast<int>(builder.PathData().size());
        }
    EXPECT_GT(strings, 150);

    const auto& rectangle = *Entry(KvPdfToolType::ShapeRectangle);
    // The path text is compared character by character, so it must be kept as written, whether
    // tightly packed or with spaces as in the TextRedaction entry.
    EXPECT_EQ(rectangle.BuildColourFillData()->PathData(), QStringList{"M15.5516 3.49084V15.2167H3.82568V3.49084H15.5516Z"});
    EXPECT_EQ(Entry(KvPdfToolType::Redaction)->Tag(), "Redaction");
    EXPECT_EQ(Entry(KvPdfToolType::TextRedaction)->BuildColourFillData()->PathData(),
              QStringList{"M 2 0 H 21 L 23.7281 2 V 21 L 21 23.7279 H 2 L 0 22 V 2 Z"});
}

TEST(ToolIconCatalogueTest, PathMarkupReadsTheFrameworksSyntaxAndRefusesTheRest)
{
    // Bounds is read only for rows that parse.
    struct Case { const char* Text; bool Parses; QRectF Bounds; };
    // The second row uses relative steps from 1,1 and ends up at 3,3. In the third, the pair after
    // L4 0 is a further line. The curve's control points lie at 2 but the curve itself reaches
    // only 0.75 * 2 = 1.5, so the bounds are those of the drawn shape. The arc of radius 2 bulges
    // up to -2. The refused rows lack a starting move, lack a coordinate, use an unknown letter,
    // or are empty.
    const Case cases[] = {
        {"M15.5516 3.49084V15.2167H3.82568V3.49084H15.5516Z", true, QRectF(QPointF(3.82568, 3.49084), QPointF(15.5516, 15.2167))},
        {"m1 1 h2 v2 h-2 z", true, QRectF(1, 1, 2, 2)},
        {"M0 0 L4 0 4 4 Z", true, QRectF(0, 0, 4, 4)},
        {"F1 M0 0 C0 2 2 2 2 0 Z", true, QRectF(0, 0, 2, 1.5)},
        {"M0 0 A2 2 0 0 1 4 0", true, QRectF(0, -2, 4, 2)},
        {"L1 1", false, {}},
        {"M0 0 L1", false, {}},
        {"M0 0 X1 1", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        const auto path = PathMarkup::Parse(QString::fromLatin1(c.Text));
        EXPECT_EQ(path.has_value(), c.Parses) << c.Text;
        // A row that parsed against expectation is already reported above; this keeps a missing
        // path from being used and bounds from being checked where none are given.
        if (path && c.Parses) {
            const QRectF bounds = path->boundingRect();
            // A small tolerance, since curves and decimal coordinates need not come out exact.
            EXPECT_NEAR(bounds.left(), c.Bounds.left(), 1e-3) << c.Text;
            EXPECT_NEAR(bounds.top(), c.Bounds.top(), 1e-3) << c.Text;
            EXPECT_NEAR(bounds.right(), c.Bounds.right(), 1e-3) << c.Text;
            EXPECT_NEAR(bounds.bottom(), c.Bounds.bottom(), 1e-3) << c.Text;
        }
    }
}

// Every tool type that has artwork, in red on yellow and in black, in a real
// window: the sheet a person looks at.
TEST_F(ToolIconTest, EveryTypeDrawsInAWindowAndTheSheetIsWritten)
{
    // Sorted by enum value, so the sheet's order does not depend on the table's. Pen2 has no key
    // of its own and is added by hand, as it draws with Pen1's artwork.
    QList<KvPdfToolType> types = ToolIconPresentation::ToolTable().keys();
    types.append(KvPdfToolType::Pen2);
    std::sort(types.begin(), types.end());
    constexpr int Size = 40, CellWidth = 230, CellHeight = 52, Columns = 4;
    // Rounds up so that a part-filled last row is kept: 39 types in 4 columns give (39 + 3) / 4 =
    // 10 rows.
    const int rows = (static_cast<int>(types.size()) + Columns - 1) / Columns;
    window.Window->resize(Columns * CellWidth, rows * CellHeight);
    window.Window->setColor(QColor("#f4f4f4"));
    QList<std::pair<ToolIcon*, ToolIcon*>> pairs;
    for (int i = 0; i < types.size(); ++i) {
        // Index 5 is column 1 of row 1, so its first icon starts at 236, 58.
        const QPointF at((i % Columns) * CellWidth + 6, (i / Columns) * CellHeight + 6);
        ToolIcon* coloured = MakeIcon(types[i], Qt::red, Qt::yellow);
        coloured->setPosition(at);
        coloured->setSize({Size, Size});
        ToolIcon* black = MakeIcon(types[i], Qt::black, Qt::transparent);
        black->setPosition(at + QPointF(Size + 6, 0));
        black->setSize({Size, Size});
        pairs.append(std::make_pair(coloured, black));
    }
    // The icons must be laid out before the window is grabbed.
    QuickWindow::ProcessEvents();
    const QImage grab = window.Window->grabWindow();
    ASSERT_FALSE(grab.isNull());
    // The grab is in device pixels while the icons are placed in window units. At a ratio of 2 an
    // icon of 40 covers 80 pixels.
    const double ratio = grab.devicePixelRatio();
    // Counts the pixels in the icon's square that differ from the window's background colour. The
    // right and bottom of a QRect are its last pixels, so both loops include them.
    auto inked = [&](ToolIcon* icon) {
        const QRect cell = QRectF(icon->position() * ratio, icon->size() * ratio).toRect();
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (grab.pixel(x, y) != QColor("#f4f4f4").rgb())
                    ++count;
        return count;
    };
    for (int i = 0; i < types.size(); ++i) {
        const char* name = QMetaEnum::fromType<KvPdfToolType>().valueToKey(static_cast<int>(types[i]));
        // At a ratio of 1 the square has 1600 pixels, so 30 is a low bar: it catches an icon that
        // drew nothing, not one that drew wrongly.
        EXPECT_GT(inked(pairs[i].first), 30) << name;
        EXPECT_GT(inked(pairs[i].second), 30) << name;
    }

    QImage sheet = grab.convertToFormat(QImage::Format_ARGB32);
    {
        // The inner block ends the painter before the sheet is saved.
        QPainter painter(&sheet);
        painter.scale(ratio, ratio);
        QFont font;
        font.setPixelSize(11);
        painter.setFont(font);
        painter.setPen(QColor("#3e4554"));
        // The label starts 98 units into the cell, past the second icon, which ends at 92. It is
        // 130 wide and so stops 2 units short of the next cell.
        for (int i = 0; i < types.size(); ++i)
            painter.drawText(QRect((i % Columns) * CellWidth + 2 * Size + 18, (i / Columns) * CellHeight, CellWidth - 2 * Size - 20,
                                   CellHeight),
                             Qt::AlignVCenter | Qt::AlignLeft,
                             QString::fromLatin1(QMetaEnum::fromType<KvPdfToolType>().valueToKey(static_cast<int>(types[i]))));
    }
    EXPECT_TRUE(sheet.save(ArtifactPath(QStringLiteral("tool-icons.png"))));
}

} // namespace tool_icon_test
