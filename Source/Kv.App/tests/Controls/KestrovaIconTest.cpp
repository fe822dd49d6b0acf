/*
 * Guards the icon enumeration and what hangs on it: the numeric values, the converter that turns
 * an icon into a component, the names usable in markup, and the drawing itself. The list of icons
 * is read from the enumeration's meta-object, so a new member joins the drawing test without being
 * added by hand. That test lays the icons out in a grid, counts dark pixels in each cell of the
 * grabbed window, and then writes the names beside them into a picture.
 */
#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Controls/Enums.h"
#include "Kv.App/Controls/IconConverter.h"
#include "Kv.App/Controls/IconPresenter.h"
#include "Kv.App/UIContainer.h"

#include "KvTesting/QuickWindow.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include <QDir>
#include <QFont>
#include <QMetaEnum>
#include <QPainter>

#include <gtest/gtest.h>

namespace kestrova_icon_test {

namespace {

using Kestrova::UIContainer;
using Kestrova::Controls::IconConverter;
using Kestrova::Controls::IconPresenter;
using Kestrova::Controls::KestrovaIcon;
using Kestrova::Testing::QuickWindow;

// Goes by the meta-object's keys, in the order of their declaration. A second name for one value
// would appear as an entry of its own and change the count checked below.
QList<KestrovaIcon> AllIcons()
{
    const QMetaEnum icons = QMetaEnum::fromType<KestrovaIcon>();
    QList<KestrovaIcon> all;
    for (int i = 0; i < icons.keyCount(); ++i)
        all.append(static_cast<KestrovaIcon>(icons.value(i)));
    return all;
}

// QRect's bottom and right are the last row and column inside it, hence the <= in both loops. The
// icons' foreground #1f2933 has a grey value of 39, far below 160; the white background, at 255,
// and faint edge pixels don't count.
int DarkPixels(const QImage& image, const QRect& cell)
{
    int dark = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ++dark;
    return dark;
}

QString ArtifactPath(const QString& name)
{
#ifdef KV_TEST_ARTIFACTS
    // Saving an image doesn't create folders, so the folder is made first.
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    return QDir(QStringLiteral(KV_TEST_ARTIFACTS)).filePath(name);
#else
    return QDir(QString::fromStdString(::testing::TempDir())).filePath(name);
#endif
}

} // namespace

TEST(KestrovaIconTest, TheNumbersOtherPartsStoreHold)
{
    struct Case { KestrovaIcon Icon; int Number; };
    // A member inserted or removed ahead of one of these would shift its number and fail here,
    // naming whichever icon now holds the expected value.
    const Case cases[] = {
        {KestrovaIcon::Blank, 0},          {KestrovaIcon::ArrowRight, 5},
        {KestrovaIcon::CreateNew, 19},     {KestrovaIcon::Reserved20, 20},
        {KestrovaIcon::File, 35},          {KestrovaIcon::FontSize, 41},
        {KestrovaIcon::Stroke, 100},       {KestrovaIcon::ToolAreaPolygon, 117},
        {KestrovaIcon::ToolTextUnderline, 147}, {KestrovaIcon::HighlightPen, 155},
        {KestrovaIcon::Paste, 163},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(c.Icon), c.Number) << QMetaEnum::fromType<KestrovaIcon>().valueToKey(c.Number);
    // The numbers 0 to 163 are 164 values, so with Blank at 0 the count and the last value fit a
    // run without gaps.
    EXPECT_EQ(AllIcons().size(), 164);
    EXPECT_EQ(static_cast<int>(AllIcons().back()), 163) << "the members run without gaps";
}

TEST(KestrovaIconTest, TheConverterRefusesToConvertBack)
{
    try {
        // The cast discards the result, as the call is made for its exception. FAIL is reached
        // only if it returns.
        static_cast<void>(UIContainer::Icons().ConvertBack(QVariant(), 0, QVariant(), QString()));
        FAIL() << "converted back";
    } catch (const Kestrova::Shared::Diagnostics::NotSupportedException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("IconConverter does not support two-way binding."));
    }
    // Pointers are compared, so the QVariant form and the direct form must hand out the very same
    // component object.
    EXPECT_EQ(UIContainer::Icons().Convert(QVariant::fromValue(KestrovaIcon::Paste), 0, {}, {}).value<QQmlComponent*>(),
              UIContainer::Icons().Convert(KestrovaIcon::Paste));
}

TEST(KestrovaIconTest, MarkupNamesTheIconsAndTheControls)
{
    // The types have to be registered before Load, or the import in the markup can't be resolved.
    // The aliases on the root let the test reach both inner items as properties.
    Kestrova::Controls::RegisterControlTypes();
    QuickWindow window;
    QObject* item = window.Load("import QtQuick\nimport Kestrova.Controls\n"
                                "Item { property alias presenter: p; property alias tool: t\n"
                                " IconPresenter { id: p; icon: KestrovaIcon.Paste }\n"
                                " ToolIcon { id: t; iconType: Toolbar.Secondary; width: 24; height: 24 } }");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->property("presenter").value<IconPresenter*>()->Icon(), KestrovaIcon::Paste);
    EXPECT_EQ(item->property("tool").value<QObject*>()->property("iconType").toInt(), 1);
    delete item;
}

// Every icon in a real window at 24 x 24, beside its name: the sheet a
// person looks at. Every icon leaves ink in its cell but two: the reserved
// member and the default, Blank, which a presenter shows as no icon at all.
TEST(KestrovaIconTest, EveryIconDrawsAndTheSheetIsWritten)
{
    const QList<KestrovaIcon> icons = AllIcons();
    constexpr int Columns = 6, CellWidth = 190, CellHeight = 34, IconSize = 24, Margin = 5;
    // Rounds up so that a part-filled last row gets its space: (164 + 5) / 6 is 28 rows, for a
    // window of 1140 x 952.
    const int rows = (static_cast<int>(icons.size()) + Columns - 1) / Columns;
    QuickWindow window(Columns * CellWidth, rows * CellHeight);
    window.Window->setColor(Qt::white);

    QList<IconPresenter*> presenters;
    for (int i = 0; i < icons.size(); ++i) {
        auto* presenter = new IconPresenter(window.Root());
        // Fills row by row: icon 7 lands in column 1 of row 1, at (195, 39).
        presenter->setPosition(QPointF((i % Columns) * CellWidth + Margin, (i / Columns) * CellHeight + Margin));
        presenter->setSize({IconSize, IconSize});
        presenter->SetForeground(QColor("#1f2933"));
        presenter->SetConverter(&UIContainer::Icons());
        presenter->SetIcon(icons[i]);
        presenters.append(presenter);
    }
    QuickWindow::ProcessEvents();
    const QImage grab = window.Window->grabWindow();
    ASSERT_FALSE(grab.isNull());
    const double ratio = grab.devicePixelRatio();

    for (int i = 0; i < icons.size(); ++i) {
        // The grab is in device pixels while positions are in window units, so at a ratio of 2 the
        // 24 x 24 cell becomes 48 x 48.
        const QRectF cell(presenters[i]->position() * ratio, QSizeF(IconSize, IconSize) * ratio);
        const int dark = DarkPixels(grab, cell.toRect());
        const char* name = QMetaEnum::fromType<KestrovaIcon>().valueToKey(static_cast<int>(icons[i]));
        if (icons[i] == KestrovaIcon::Reserved20 || icons[i] == KestrovaIcon::Blank) {
            // Both must have no template and leave no pixel at all, which also shows that nothing
            // from a neighbour reaches into their cells.
            EXPECT_EQ(presenters[i]->TemplateRoot(), nullptr);
            EXPECT_EQ(dark, 0) << name;
        } else {
            EXPECT_NE(presenters[i]->TemplateRoot(), nullptr) << name;
            // Asks for more than 8 dark pixels, so that a stray dot doesn't pass for an icon.
            EXPECT_GT(dark, 8) << name << " draws nothing";
        }
    }

    // The names go onto a copy after the counting is done, so no lettering can be taken for an
    // icon's ink.
    QImage sheet = grab.convertToFormat(QImage::Format_ARGB32);
    {
        // The block ends the painter before the sheet is saved, so the drawing is finished by
        // then.
        QPainter painter(&sheet);
        painter.scale(ratio, ratio);
        QFont font;
        font.setPixelSize(11);
        painter.setFont(font);
        painter.setPen(QColor("#3e4554"));
        for (int i = 0; i < icons.size(); ++i) {
            const int value = static_cast<int>(icons[i]);
            // The label starts 34 from the cell's left edge, past the icon and a margin on both
            // sides, and is 151 wide. It ends at 185, one margin short of the next cell.
            const QRect label((i % Columns) * CellWidth + IconSize + 2 * Margin, (i / Columns) * CellHeight,
                              CellWidth - IconSize - 3 * Margin, CellHeight);
            painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
                             QStringLiteral("%1 %2").arg(value).arg(QString::fromLatin1(
                                 QMetaEnum::fromType<KestrovaIcon>().valueToKey(value))));
        }
    }
    EXPECT_TRUE(sheet.save(ArtifactPath(QStringLiteral("kestrova-icons.png"))));
    qDeleteAll(presenters);
}

} // namespace kestrova_icon_test
