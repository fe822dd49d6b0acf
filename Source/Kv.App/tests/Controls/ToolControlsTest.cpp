/*
 * Checks a set of small interface helpers: the shared icon styles, the font fallback of the text
 * box container, font groups, the mapping of text decorations, and a button that shows progress.
 * The tests stand alone, except that the default text styles are static state, which one fixture
 * sets again after each of its tests. Where something has to be drawn or clicked, a QuickWindow is
 * made first, and two tests also save a picture.
 */
#include "Kv.App/Controls/ProgressButton.h"
#include "Kv.App/Controls/StyledIcon.h"
#include "Kv.App/Extensions/TextDecorationExtensions.h"
#include "Kv.App/FontGroup.h"
#include "Kv.App/TextBoxUIContainer.h"
#include "Kv.App/UIContainer.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/TextStyle.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace tool_controls_test {

namespace {

using Kestrova::FontGroup;
using Kestrova::Enumerations::FontGroupType;
using Kestrova::TextBoxUIContainer;
using Kestrova::TextDecorationExtensions;
using Kestrova::TextDecorationFlags;
using Kestrova::TextDecorations;
using Kestrova::UIContainer;
using Kestrova::Services::FontService;
using Kestrova::Shared::Diagnostics::ArgumentNullException;
using Kestrova::Shared::Diagnostics::InvalidOperationException;
using Kestrova::Shared::Document::TextStyle;
using Kestrova::Shared::Types::Geometry::Enumerations::TextDecoration;
using Kestrova::Testing::QuickWindow;

TEST(IconSetTest, EachStyleIsTheThemesStyleOfThatName)
{
    QuickWindow window;
    const auto& icons = UIContainer::IconSet();
    // Addresses are compared, not contents: the set must be one shared object and must hand out
    // the theme's own styles, not equal copies.
    EXPECT_EQ(&icons, &UIContainer::IconSet());
    EXPECT_EQ(&icons.EraserIconStyle(), &UIContainer::Styles().EraserIconStyle());
    EXPECT_EQ(&icons.UndoIconStyle(), &UIContainer::Styles().UndoIconStyle());
    EXPECT_EQ(&icons.LinkIconStyle(), &UIContainer::Styles().LinkIconStyle());
    EXPECT_FALSE(icons.EraserIconStyle().IsEmpty());
}

TEST(IconSetTest, EveryIconStyleDrawsItsIcon)
{
    QuickWindow window;
    const auto& icons = UIContainer::IconSet();
    int drawn = 0;
    // Eight columns and seven rows of 56 units. The 47 icons fill five rows and seven places of
    // the sixth.
    QImage sheet(8 * 56, 7 * 56, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
// Expanded once for each style name in the list. GrayButtonStyle is in the list too but is no icon
// style here, so a comparison of names at run time skips it. The counter also gives the place on
// the sheet: icon 10 goes to column 2 of row 1. It grows only for an icon that was drawn, so a
// failed one leaves no gap but makes the total below wrong.
#define KV_CHECK_ICON(name)                                                                  \
    if (QByteArray(#name) != "GrayButtonStyle") {                                            \
        Kestrova::Controls::StyledIcon icon;                                                 \
        EXPECT_EQ(icons.name().ApplyTo(&icon), 4) << #name;                                  \
        const QImage image = icon.Render({48, 48});                                          \
        EXPECT_FALSE(image.isNull()) << #name;                                               \
        painter.drawImage((drawn % 8) * 56 + 4, (drawn / 8) * 56 + 4, image);                \
        drawn += image.isNull() ? 0 : 1;                                                     \
    }
    KV_ICON_SET_STYLES(KV_CHECK_ICON)
#undef KV_CHECK_ICON
    EXPECT_EQ(drawn, 47);
    // The painter has to let go of the sheet before it is saved.
    painter.end();
    EXPECT_TRUE(sheet.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("IconSet.png"))));
}

class TextBoxUIContainerTest : public ::testing::Test
{
protected:
    // The defaults are static and outlive a test, so each test here ends by setting the same pair;
    // otherwise the empty names set below would reach later tests.
    void TearDown() override { TextStyle::SetDefaultTextStyles(QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica")); }
};

TEST_F(TextBoxUIContainerTest, AKnownFamilyIsKeptAnyOtherGivesTheDefault)
{
    // A default that no row asks for by name, so a fallback cannot be confused with a family that
    // was kept. The first of the two names is the one handed back.
    TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"), QStringLiteral("KestrovaSans"));
    const TextBoxUIContainer container(std::make_shared<FontService>());
    // Taken from the catalogue and not spelled out, so the test does not depend on a particular
    // font. The name is copied, so it outlives the temporary service.
    const QString known = FontService().GetAllFonts().front().FontName;
    const struct { QString given; QString usable; } table[] = {
        {known, known},
        {QStringLiteral("No Such Family 9"), QStringLiteral("Kestrova Sans")},
        {QString(), QStringLiteral("Kestrova Sans")},
    };
    for (const auto& row : table)
        EXPECT_EQ(container.GetUsableFontFamily(row.given), row.usable) << row.given.toStdString();
    EXPECT_EQ(container.DefaultFontFamily(), QStringLiteral("Kestrova Sans"));
}

TEST_F(TextBoxUIContainerTest, BeforeTheTextStyleDefaultsNoFamilyIsUsable)
{
    // Empty names count as never set, which is how the test gets back to the state before the
    // first call.
    TextStyle::SetDefaultTextStyles(QString(), QString());
    const TextBoxUIContainer container(std::make_shared<FontService>());
    for (const QString& family : {QString(), QStringLiteral("No Such Family 9")}) {
        // Caught by hand and not with EXPECT_THROW, because the message is checked too. The
        // failure line is reached only when nothing was thrown.
        try {
            container.GetUsableFontFamily(family);
            ADD_FAILURE() << "no failure for " << family.toStdString();
        } catch (const InvalidOperationException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("TextStyle.SetDefaultTextStyles has not been called yet"));
        }
    }
}

TEST_F(TextBoxUIContainerTest, NeedsAFontServiceAndHoldsTheBoxWeakly)
{
    EXPECT_THROW(TextBoxUIContainer(nullptr), ArgumentNullException);
    QuickWindow window;
    TextBoxUIContainer container(std::make_shared<FontService>());
    // Deleted by hand below while the container still refers to it. The container must then answer
    // null and not a pointer to the dead box.
    auto* box = new QQuickItem(window.Root());
    container.SetTextInputEditTextBox(box);
    EXPECT_EQ(container.TextInputEditTextBox(), box);
    EXPECT_FALSE(container.TextEditTextBoxStyle().IsEmpty());
    delete box;
    EXPECT_EQ(container.TextInputEditTextBox(), nullptr);
}

TEST(FontGroupTest, AnEmptyGroupKeepsItsKey)
{
    // No fonts is a valid input: the group keeps its key and iterating it ends at once.
    const FontGroup group(FontGroupType::All, {});
    EXPECT_EQ(group.Key(), FontGroupType::All);
    EXPECT_TRUE(group.Fonts().empty());
    EXPECT_EQ(group.begin(), group.end());
}

TEST(FontGroupTest, CopiesEveryFontInOrderFiledUnderItsKeyAndLeavesTheGivenFontsAlone)
{
    // Not in alphabetical order and with Arial twice, so sorting or dropping duplicates would
    // show. The first flag is IsCloudCompatible and the second IsSymbolBased.
    const std::vector<Kestrova::Font> fonts = {{QStringLiteral("Verdana")},
                                               {QStringLiteral("Arial"), true},
                                               {QStringLiteral("Symbol"), false, true},
                                               {QStringLiteral("Arial")},
                                               {QStringLiteral("7 Segment")}};
    const FontGroup all(FontGroupType::All, fonts);
    // Must hold before the checks below index the copies.
    ASSERT_EQ(all.Fonts().size(), fonts.size());
    QStringList names;
    for (const auto& font : all) {
        names.append(font.FontName);
        EXPECT_EQ(font.Group, FontGroupType::All) << font.FontName.toStdString();
    }
    // No filter, no sorting, duplicates kept.
    EXPECT_EQ(names, (QStringList{"Verdana", "Arial", "Symbol", "Arial", "7 Segment"}));
    EXPECT_TRUE(all.Fonts()[1].IsCloudCompatible);
    EXPECT_TRUE(all.Fonts()[2].IsSymbolBased);
    for (const auto& font : fonts)
        EXPECT_EQ(font.Group, FontGroupType::None) << "the given fonts are values, not stamped";

    // A second group over the same fonts stamps only its own copies.
    const FontGroup none(FontGroupType::None, all.Fonts());
    // The second group was built from fonts already stamped All. Its copies now say None, while
    // those in the first group still say All.
    EXPECT_EQ(none.Fonts()[0].Group, FontGroupType::None);
    EXPECT_EQ(all.Fonts()[0].Group, FontGroupType::All);
}

TEST(FontGroupTest, TheCatalogueInOneGroupOfAllFonts)
{
    const FontService service;
    const FontGroup all(FontGroupType::All, service.GetAllFonts());
    // Equal sizes come first, because the loop below uses one index for both lists.
    ASSERT_EQ(all.Fonts().size(), service.GetAllFonts().size());
    // Pins the size of the catalogue, so adding or removing a font means changing this number.
    EXPECT_EQ(all.Fonts().size(), 218u);
    for (size_t i = 0; i < all.Fonts().size(); ++i)
        EXPECT_EQ(all.Fonts()[i].FontName, service.GetAllFonts()[i].FontName);
    EXPECT_EQ(service.GetAllFonts().front().Group, FontGroupType::None);
}

TEST(TextDecorationExtensionsTest, DocumentDecorationsBecomeTextBlockFlags)
{
    // The values work as bits: 1 and 2 are one decoration each, and 3 is both together.
    const struct { int decoration; int flags; } table[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    for (const auto& row : table)
        EXPECT_EQ(TextDecorationExtensions::ToWinUI(static_cast<TextDecoration>(row.decoration)).toInt(), row.flags)
            << row.decoration;
    EXPECT_EQ(TextDecorationExtensions::ToWinUI(static_cast<TextDecoration>(3)),
              TextDecorationFlags(TextDecorations::Underline) | TextDecorations::Strikethrough);
}

TEST(ProgressButtonTest, LoadingShowsTheLoadingTextInItsColour)
{
    using Kestrova::Controls::ProgressButton::ProgressButton;
    QuickWindow window(300, 100);
    auto* button = new ProgressButton(window.Root());
    // Makes the root the button's QObject parent, so the button is deleted with it and the test
    // need not do so.
    button->setParent(window.Root());
    button->SetText(QStringLiteral("Save"));
    button->SetLoadingText(QStringLiteral("Saving"));
    button->SetLoadingTextForeground(QColor("#f7c948"));
    button->setPosition({10, 10});
    button->setSize({140, 32});
    QuickWindow::ProcessEvents();
    auto* label = button->GetTemplateChild<QQuickItem>(QStringLiteral("Label"));
    auto* busy = button->GetTemplateChild<QQuickItem>(QStringLiteral("Busy"));
    // Both parts must exist before either pointer is used.
    ASSERT_TRUE(label && busy);
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(busy->isVisible());
    int clicks = 0;
    QObject::connect(button, &ProgressButton::Click, [&clicks] { ++clicks; });
    // The button spans 10 to 150 across and 10 to 42 down, so this point is inside it and halfway
    // down.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 26));
    EXPECT_EQ(clicks, 1);
    // Checked without handling events in between: the label and the busy part have to swap within
    // the call.
    button->SetIsLoading(true);
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(busy->isVisible());
    EXPECT_EQ(button->GetTemplateChild<QQuickItem>(QStringLiteral("LoadingText"))->property("color").value<QColor>(),
              QColor("#f7c948"));
    EXPECT_TRUE(window.Window->grabWindow().save(
        QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("ProgressButton.png"))));
    // Leaving the loading state must bring the normal label back.
    button->SetIsLoading(false);
    EXPECT_TRUE(label->isVisible());
}

} // namespace

} // namespace tool_controls_test
