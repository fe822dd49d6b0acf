// The radial menu's segments on their own: the notifications their
// properties raise, which parts show, the hover states and the theme
// brushes, in a real window.
#include "Controls/RadialMenu/RadialMenuTestFixture.h"

#include "Kv.App/Controls/RadialMenu/RadialOuterBackground.h"
#include "Kv.App/Controls/RadialMenu/ThemeController.h"
#include "Kv.App/Controls/Toolbar/ToolIcon.h"

#include <QStringList>

namespace Kestrova::Controls::RadialMenu::Testing {
namespace radial_menu_buttons_test {

// Fixture for segments that stand alone, with no menu or view model behind them. Each test builds
// its controls with Make, changes them through their own setters or pointer handlers, or by a real
// mouse click, and reads the outcome back from the named template parts. The window is a member,
// so googletest gives each test a new one and no segment carries over into the next.
class RadialMenuButtonsTest : public ::testing::Test
{
protected:
    // Googletest calls this before each test, so the registration runs several times in one
    // process and has to tolerate that.
    void SetUp() override { Controls::RegisterControlTypes(); }

    // The two parents do different jobs: setParent hands ownership to the window's root, so no
    // test deletes its item, while setParentItem puts the item into the visual tree. The template
    // is applied here by hand, before the item is returned, because the tests look up template
    // parts at once.
    template <typename T>
    T* Make()
    {
        auto* item = new T();
        item->setParent(window.Root());
        item->setParentItem(window.Root());
        item->setSize(QSizeF(300, 300));
        item->ApplyTemplate();
        return item;
    }
    // A control without the group yields a text that matches no expected state, so the comparison
    // fails with a readable value instead of following a null pointer.
    static QString State(Shared::Services::Controls::TemplatedControl* control)
    {
        auto* group = control->GetTemplateChild(QStringLiteral("CommonStates"));
        return group ? group->property("state").toString() : QStringLiteral("<none>");
    }
    // False means hidden or absent, so only a true result proves that the part exists. A part
    // inside a hidden parent also reads as not visible.
    static bool PartShown(Shared::Services::Controls::TemplatedControl* control, const char* name)
    {
        auto* part = control->GetTemplateChild<QQuickItem>(QString::fromLatin1(name));
        return part && part->property("visible").toBool();
    }

    QuickWindow window{320, 320};
};

// The list comparison covers order as well as content: Angle has to come before NegativeAngle.
// Setting 0 on a new segment expects no names, because 0 is already its angle. The expand button
// expects Angle alone.
TEST_F(RadialMenuButtonsTest, AnglesRaiseTheirNames)
{
    struct Case { const char* segment; int value; QStringList raised; };
    const Case cases[] = {
        {"inner", 0, {}},
        {"inner", 45, {"Angle", "NegativeAngle"}},
        {"expand", 0, {}},
        {"expand", 90, {"Angle"}},
        {"slice", 0, {}},
        {"slice", 270, {"Angle", "NegativeAngle"}},
    };
    for (const auto& c : cases) {
        QStringList raised;
        const auto record = [&raised](const QString& name) { raised.append(name); };
        // Declared ahead of the branches so that the connection is still held when the recorded
        // names are compared.
        Shared::Types::Framework::EventConnection connection;
        // QByteArray compares the characters; comparing the plain char pointers with a literal
        // would compare addresses.
        const QByteArray kind(c.segment);
        if (kind == "inner") {
            auto* b = Make<RadialInnerButton>();
            connection = b->PropertyChanged.Subscribe(record);
            b->SetAngle(c.value);
            EXPECT_EQ(b->NegativeAngle(), -c.value);
        } else if (kind == "expand") {
            auto* e = Make<RadialOuterExpandButton>();
            connection = e->PropertyChanged.Subscribe(record);
            e->SetAngle(c.value);
        } else {
            auto* s = Make<RadialMeterSlice>();
            connection = s->PropertyChanged.Subscribe(record);
            s->SetAngle(c.value);
            EXPECT_EQ(s->NegativeAngle(), -c.value);
        }
        EXPECT_EQ(raised, c.raised) << c.segment << " " << c.value;
    }
}

TEST_F(RadialMenuButtonsTest, TheInnerButtonsParts)
{
    struct Case { const char* tip; bool tipShown; };
    // One button goes through all four tips, so the last empty one checks that parts already shown
    // are hidden again. The single space counts as a tip: the text is not trimmed before the test
    // for empty.
    const Case cases[] = {{"", false}, {" ", true}, {"10", true}, {"", false}};
    auto* button = Make<RadialInnerButton>();
    for (const auto& c : cases) {
        button->SetTip(QString::fromLatin1(c.tip));
        EXPECT_EQ(PartShown(button, "PART_Tip"), c.tipShown) << "'" << c.tip << "'";
        EXPECT_EQ(PartShown(button, "PART_TipBackground"), c.tipShown) << "'" << c.tip << "'";
    }
    QStringList raised;
    // Subscribed after the tip loop, so the list holds only what the two SetLabel calls raise. The
    // second call repeats the value and must add nothing.
    const auto connection = button->PropertyChanged.Subscribe([&raised](const QString& name) { raised.append(name); });
    button->SetLabel(QStringLiteral("Pen"));
    button->SetLabel(QStringLiteral("Pen"));
    EXPECT_EQ(raised, QStringList{QStringLiteral("Label")});

    EXPECT_FALSE(PartShown(button, "PART_ColorIndicator"));
    button->SetSelectedColorBrush(QColor(Qt::red));
    EXPECT_TRUE(PartShown(button, "PART_ColorIndicator"));

    EXPECT_FALSE(PartShown(button, "PART_Indicator"));
    button->ShowIndicator();
    EXPECT_TRUE(PartShown(button, "PART_Indicator"));
    button->HideIndicator();
    EXPECT_FALSE(PartShown(button, "PART_Indicator"));

    auto* icon = button->ToolIconPart();
    ASSERT_NE(icon, nullptr);
    // An opacity other than 1 is set first, so the check below shows that SetIconBackgroundColor
    // itself puts it back to 1. The colour's alpha of 100 stays in Fill and is not moved into the
    // opacity.
    icon->SetFillOpacity(0.3);
    button->SetIconBackgroundColor(QColor(0, 0, 255, 100));
    EXPECT_DOUBLE_EQ(icon->FillOpacity(), 1.0);
    EXPECT_EQ(icon->Fill(), QColor(0, 0, 255, 100));
    button->SetIconForegroundColor(QColor(Qt::green));
    EXPECT_EQ(icon->Stroke(), QColor(Qt::green));
    button->SetNewIcon(Shared::Canvas::Tools::Model::KvPdfToolType::Eraser);
    EXPECT_EQ(icon->Tool(), Shared::Canvas::Tools::Model::KvPdfToolType::Eraser);
    EXPECT_EQ(button->NewIcon(), Shared::Canvas::Tools::Model::KvPdfToolType::Eraser);
}

TEST_F(RadialMenuButtonsTest, HoverStates)
{
    auto* inner = Make<RadialInnerButton>();
    auto* expand = Make<RadialOuterExpandButton>();
    auto* slice = Make<RadialMeterSlice>();
    struct Case { std::function<void()> act; Shared::Services::Controls::TemplatedControl* control; const char* state; };
    // The rows run in order and depend on each other. Each Normal follows a MouseOver on the same
    // control, so it proves a change back and not just the starting state. The inner button is
    // entered three times because press, exit and release each have to end the hover on their own.
    const Case cases[] = {
        {[&] { inner->OnHitBoxEntered(); }, inner, "MouseOver"},
        {[&] { inner->OnHitBoxPressed(); }, inner, "Normal"},
        {[&] { inner->OnHitBoxEntered(); }, inner, "MouseOver"},
        {[&] { inner->OnHitBoxExited(); }, inner, "Normal"},
        {[&] { inner->OnHitBoxEntered(); }, inner, "MouseOver"},
        {[&] { inner->OnHitBoxReleased(); }, inner, "Normal"},
        {[&] { expand->UIHover_OnPointerEntered(); }, expand, "MouseOver"},
        {[&] { expand->UIHover_OnPointerReleased(); }, expand, "Normal"},
        {[&] { slice->OnHitBoxPointerEntered(); }, slice, "MouseOver"},
        {[&] { slice->OnHitBoxPointerExited(); }, slice, "Normal"},
    };
    int i = 0;
    for (const auto& c : cases) {
        c.act();
        EXPECT_EQ(State(c.control), QString::fromLatin1(c.state)) << "step " << i++;
    }
}

TEST_F(RadialMenuButtonsTest, AHiddenSliceLabelKeepsItsPlace)
{
    auto* slice = Make<RadialMeterSlice>();
    slice->SetLabel(QStringLiteral("12"));
    auto* label = slice->GetTemplateChild<QQuickItem>(QStringLiteral("PART_Label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("12"));
    for (bool show : {true, false, true}) {
        // Measured again on each pass, just before the switch, so the comparison covers that one
        // change. Hiding goes through opacity alone: the label stays visible to Qt Quick, whose
        // layouts and positioners would otherwise leave it out and close the gap.
        const QSizeF size = label->size();
        slice->SetShowLabel(show);
        EXPECT_DOUBLE_EQ(label->opacity(), show ? 1.0 : 0.0);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->size(), size);
    }
}

TEST_F(RadialMenuButtonsTest, ThemeBrushesComeFromTheCurrentTheme)
{
    // The expected colours are read from the current theme, not written out here, so a changed
    // palette does not break the test. Both sides are compared as packed values, alpha included.
    const auto& theme = ThemeController::Current();
    auto* expand = Make<RadialOuterExpandButton>();
    EXPECT_EQ(expand->OuterForeground().rgba(), theme.OuterForeground().Value());
    EXPECT_EQ(expand->HoverBrush().rgba(), theme.OuterHover().Value());
    EXPECT_EQ(RadialOuterBackground::BorderColor().rgba(), theme.OuterBorder().Value());
    EXPECT_EQ(KvPdfRadialMenu::LogoBackgroundColor().rgba(), theme.CollapsedBackground().Value());
    EXPECT_FALSE(PartShown(expand, "PART_Arrow"));
}

TEST_F(RadialMenuButtonsTest, AReleaseOverTheSegmentActsOutsideItDoesNot)
{
    auto* button = Make<RadialInnerButton>();
    button->SetAngle(90);
    int released = 0;
    QObject::connect(button, &RadialInnerButton::PointerReleased, [&released] { ++released; });
    QuickWindow::ProcessEvents();
    // Turned to the right: the segment lies right of the centre, not above it.
    struct Case { QPoint at; int count; };
    // The button fills 300 by 300 from the window's corner, so its centre is 150,150. At angle 0
    // the segment would be hit 67 above it, at 150,83; a quarter turn clockwise moves that point
    // to 217,150. The counts are running totals: the click above leaves the total at 1, and the
    // third click shows that a miss does not stop later hits.
    for (const Case& c : {Case{{150 + 67, 150}, 1}, Case{{150, 150 - 67}, 1}, Case{{150 + 67, 150}, 2}}) {
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, c.at);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(released, c.count) << c.at.x() << "," << c.at.y();
    }
    // The picture is for looking at; nothing compares it.
    window.Window->grabWindow().save(RadialArtifactPath(QStringLiteral("radial-menu-segment.png")));
}

} // namespace radial_menu_buttons_test
} // namespace Kestrova::Controls::RadialMenu::Testing
