/*
 * Checks which of two margins a behaviour gives its attached header as the chrome state changes,
 * that it lets go of a chrome state it no longer follows, and how three theme converters treat
 * null, text and numbers. The fixture builds each chrome state on its own settings files with a
 * reveal strategy already stored. The tests then set menu and bar states on it, and the behaviour,
 * subscribed to PropertyChanged, must bring its margin up to date.
 */
#include "Kv.App/Themes/Behaviours/ChromeMenuHeaderMarginBehaviour.h"
#include "Kv.App/Themes/Converters/ThemeConverters.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QQuickItem>
#include <QTemporaryDir>

#include <memory>

namespace header_margin_test {

using namespace Kestrova;
using Themes::Behaviours::ChromeMenuHeaderMarginBehaviour;
using VisualState = Enumerations::ChromeItemVisualState;
using Strategy = Enumerations::ChromeRevealStrategy;

class HeaderMarginTest : public ::testing::Test
{
protected:
    // The strategy is stored before the chrome state receives the settings, so it is in place from
    // construction on.
    std::shared_ptr<AppData::Chrome::AppChromeState> Chrome(Strategy strategy)
    {
        // The counter gives each call its own pair, local1.json and roaming1.json first, so
        // settings saved for one case cannot be read by the next one in the same folder.
        const int file = ++files;
        auto settings = std::make_shared<AppData::Settings::AppSettings>(
            dir.filePath(QStringLiteral("local%1.json").arg(file)), dir.filePath(QStringLiteral("roaming%1.json").arg(file)));
        settings->Set(AppData::Settings::Keys::ChromeRevealStrategy, static_cast<int32_t>(strategy));
        return std::make_shared<AppData::Chrome::AppChromeState>(settings);
    }

    QTemporaryDir dir;
    int files = 0;
};

struct MarginCase
{
    const char* Name;
    Strategy RevealStrategy;
    VisualState Menu, TitleBar, SideBar;
    bool Nudged;
};

TEST_F(HeaderMarginTest, MarginFollowsTheChromeState)
{
    // The first two rows have the same bar and menu states: Compact keeps the normal margin where
    // Standard_Toggle nudges it. Docking the side bar as well takes the nudge away again.
    const MarginCase cases[] = {
        {"compact", Strategy::Compact, VisualState::Docked, VisualState::Docked, VisualState::Overlayed, false},
        {"menu with one bar docked", Strategy::Standard_Toggle, VisualState::Docked, VisualState::Docked, VisualState::Overlayed, true},
        {"both bars docked", Strategy::Standard_Toggle, VisualState::Docked, VisualState::Docked, VisualState::Docked, false},
        {"menu dismissed", Strategy::Standard_CycleFirstTopAddLeftThenNone, VisualState::Dismissed, VisualState::Dismissed, VisualState::Dismissed, false},
        {"menu overlayed", Strategy::Standard_CycleFirstTopAddLeftThenNone, VisualState::Overlayed, VisualState::Dismissed, VisualState::Docked, true},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Declared before the behaviour, so the header is destroyed after it and the behaviour
        // stays attached to a live item.
        QQuickItem header;
        ChromeMenuHeaderMarginBehaviour behaviour;
        auto chrome = Chrome(c.RevealStrategy);
        behaviour.Attach(&header);
        // Before a chrome state arrives the margin is the normal one.
        EXPECT_EQ(behaviour.Margin(), ChromeMenuHeaderMarginBehaviour::NormalMargin);
        behaviour.SetAppModelChrome(chrome);
        // The states change after the chrome state was handed over, so a right margin shows that
        // changes are followed, not just read once.
        chrome->SetTitleBarState(c.TitleBar);
        chrome->SetLeftSideBarState(c.SideBar);
        chrome->SetLeftSideMenuState(c.Menu);
        const QMarginsF expected = c.Nudged ? ChromeMenuHeaderMarginBehaviour::NudgedMargin : ChromeMenuHeaderMarginBehaviour::NormalMargin;
        EXPECT_EQ(behaviour.Margin(), expected);
        // The same margin must also have reached the item, through its grouped anchors object.
        EXPECT_EQ(header.property("anchors").value<QObject*>()->property("leftMargin").toDouble(), expected.left());
    }
}

TEST_F(HeaderMarginTest, OnlyTheNewestChromeStateIsHeardAndNoneAfterDetaching)
{
    QQuickItem header;
    ChromeMenuHeaderMarginBehaviour behaviour;
    behaviour.Attach(&header);
    auto first = Chrome(Strategy::Standard_Toggle);
    auto second = Chrome(Strategy::Standard_Toggle);
    behaviour.SetAppModelChrome(first);
    behaviour.SetAppModelChrome(second);
    // This state has been replaced, so docking its menu must not nudge the header. The subscriber
    // count of 0 shows that the handler was removed, not merely ignored.
    first->SetLeftSideMenuState(VisualState::Docked);
    EXPECT_EQ(behaviour.Margin(), ChromeMenuHeaderMarginBehaviour::NormalMargin);
    EXPECT_EQ(first->PropertyChanged.SubscriberCount(), 0);
    second->SetLeftSideMenuState(VisualState::Docked);
    EXPECT_EQ(behaviour.Margin(), ChromeMenuHeaderMarginBehaviour::NudgedMargin);
    behaviour.Detach();
    EXPECT_EQ(second->PropertyChanged.SubscriberCount(), 0);
}

TEST_F(HeaderMarginTest, ThemeConverters)
{
    Themes::Converters::BooleanToAnythingConverter anything;
    anything.FalseValue = 1;
    // Null gives FalseValue until a null value has been set. After that the set value is returned,
    // even though it is itself an invalid variant.
    EXPECT_EQ(anything.Convert(QVariant(), {}), QVariant(1));
    anything.SetNullValue(QVariant());
    EXPECT_FALSE(anything.Convert(QVariant(), {}).isValid());

    Themes::Converters::BooleanToSolidColourBrushConverter brush;
    brush.TrueValue = QColor(Qt::white);
    brush.FalseValue = QColor(Qt::black);
    // The text "true" does not count as a boolean true, so the false colour comes back.
    EXPECT_EQ(brush.Convert(QStringLiteral("true"), {}), QVariant(QColor(Qt::black)));

    // Holds the current default locale, which is process-wide and has to be put back at the end.
    // English (United States) fixes how the percentage is written.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const Themes::Converters::ToPercentageStringConverter percent;
    // The number is not multiplied by 100: 42.0 becomes "42%". Text passes through without a sign.
    EXPECT_EQ(percent.Convert(42.0, {}), QVariant(QStringLiteral("42%")));
    EXPECT_EQ(percent.Convert(QStringLiteral("42"), {}), QVariant(QStringLiteral("42")));
    EXPECT_THROW(percent.ConvertBack(QStringLiteral("42%"), {}), Shared::Diagnostics::NotImplementedException);
    QLocale::setDefault(previous);
}

} // namespace header_margin_test
