// The Layout, Touch and Annotation pages as the settings screen makes them,
// in a real offscreen window, light and dark.
#include "Views/Dashboard/v2/KeyboardShortcuts/ShortcutViewTesting.h"
#include "Views/Parts/Settings/SettingsPagesFixture.h"

#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IOperatingSystemUISettingsFacade.h"
#include "Kv.App/Views/Parts/Settings/AnnotationViewModel.h"
#include "Kv.App/Views/Parts/Settings/LayoutViewModel.h"
#include "Kv.App/Views/Parts/Settings/SettingsPageViews.h"
#include "Kv.App/Views/Parts/Settings/TouchViewModel.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "Kv.Shared.Services/Localization/LocalizationService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <chrono>

namespace Kestrova::Views::Parts::Settings {
namespace settings_pages_view_test {

namespace {

using ::Kestrova::Testing::QuickWindow;
using namespace ::Kestrova::Views::Dashboard::v2::KeyboardShortcuts::Testing;
namespace Keys = AppData::Settings::Keys;
namespace UI = Themes::Rebrand::ThemeSystem::Services::UI;
using namespace std::chrono_literals;

// Desktop settings in which high contrast alone can change: the accent colour and the app mode are
// fixed, and their setters do nothing.
class SwitchableDesktop final : public UI::IOperatingSystemUISettingsFacade, public Shared::Foundation::NotifyBase2
{
public:
    QColor AccentColour() const override { return Qt::blue; }
    void SetAccentColour(QColor) override {}
    UI::ApplicationTheme DefaultAppMode() const override { return UI::ApplicationTheme::Light; }
    void SetDefaultAppMode(UI::ApplicationTheme) override {}
    bool IsHighContrast() const override { return HighContrast; }
    // Goes through SetValue with the property's name so that listeners hear of the change;
    // assigning the public field directly would tell nobody.
    void SetHighContrast(bool value) { SetValue(HighContrast, value, "IsHighContrast"); }
    bool HighContrast = false;
};

// Adds a window, a switchable desktop and a virtual clock to the shared fixture. Delays that use
// the current time source pass only when a test calls time->Advance, so they can be checked to the
// millisecond.
class SettingsPagesViewTest : public Testing::SettingsPagesFixture
{
protected:
    void SetUp() override
    {
        SettingsPagesFixture::SetUp();
        // Replaced before a test makes its page, so a delay the page starts is measured on the
        // virtual clock.
        previousTime = Shared::Types::Async::TimeSource::SetCurrent(time);
    }
    void TearDown() override
    {
        // The earlier clock returns before the base class tears down, so disposing the window and
        // flushing the store do not run on virtual time.
        Shared::Types::Async::TimeSource::SetCurrent(previousTime);
        SettingsPagesFixture::TearDown();
    }

    // The page's face, as the settings screen shows it, in a window of that theme.
    SettingsPageFace Show(const SettingsPageViews::PagePtr& page, QuickWindow& window, bool dark)
    {
        ::Kestrova::Testing::WaitFor(page->Activate());
        // Activation has finished by now, so the face is made from a page that has already read
        // its settings.
        auto face = SettingsPageViews::Make(page);
        // An EXPECT with a plain return, since the fatal ASSERT macros need a function returning
        // void. Callers therefore check Item again before they use it.
        EXPECT_NE(face.Item, nullptr);
        if (!face.Item)
            return face;
        // The theme is set on the window's root before the face is placed under it, so the face
        // does not first appear in another theme.
        Themes::KvTheme::For(window.Root())
            ->SetRequestedTheme(dark ? UI::ElementTheme::Dark : UI::ElementTheme::Light);
        // This sets the visual parent, which gives the item its place in the scene; it does not
        // make the root the item's QObject owner.
        face.Item->setParentItem(window.Root());
        face.Item->setWidth(window.Root()->width());
        face.Item->setHeight(window.Root()->height());
        QuickWindow::ProcessEvents();
        return face;
    }

    // Clicks 18 pixels in from the item's left edge at half its height, not at its centre, so the
    // point does not depend on how wide the item is stretched. An item 40 high at (100, 200) in
    // the scene is clicked at (118, 220). A failed ASSERT leaves this helper but not the calling
    // test.
    void Click(QuickWindow& window, QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(Shows(item));
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(18, item->height() / 2)).toPoint());
        QuickWindow::ProcessEvents();
    }

    // Main->UI is passed twice because one object fills two of the constructor's parameters.
    // Desktop is the switchable one, so a test can change high contrast while the page is open.
    std::shared_ptr<LayoutViewModel> MakeLayout()
    {
        return std::make_shared<LayoutViewModel>(Main->Chrome, Main->UI, Main->UI, Store, Desktop);
    }

    // GoogleTest builds a new fixture for each test, so no test inherits time that another has
    // advanced.
    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> time =
        std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    std::shared_ptr<Shared::Types::Async::ITimeSource> previousTime;
    std::shared_ptr<SwitchableDesktop> Desktop = std::make_shared<SwitchableDesktop>();
};

// Runs the same check for three pages in two themes: the switch shows the stored value, and a
// click on it inverts that value in the store. Stored reads the store and not the page, so a page
// that merely changed its own state would fail.
TEST_F(SettingsPagesViewTest, EachPageShowsItsSettingsAndAToggledSwitchWritesItsSetting)
{
    struct Row
    {
        const char* Picture;
        std::function<SettingsPageViews::PagePtr()> Make;
        const char* Switch;
        std::function<bool()> Stored;
        QSize Size;
    };
    // The switch's name and the setting's key can differ: TouchSelectsText is stored under
    // SelectTextFromBase.
    const Row rows[] = {
        {"settings-layout", [&] { return MakeLayout(); }, "DisplayZoom", [&] { return Store->Get(Keys::DisplayZoom); },
         QSize(880, 900)},
        {"settings-touch", [] { return std::make_shared<TouchViewModel>(); }, "TouchSelectsText",
         [&] { return Store->Get(Keys::SelectTextFromBase); }, QSize(640, 360)},
        {"settings-annotation",
         [&] { return std::make_shared<AnnotationViewModel>(Windows, Store, Main->UI, Tools); }, "FlattenFormFields",
         [&] { return Store->Get(Keys::FlattenFormFields); }, QSize(640, 780)},
    };
    // The store is shared by both passes of a row. The light pass clicks twice and ends where it
    // began; the dark pass clicks once and leaves the value inverted. A switch that starts on is
    // thus pictured on in light and off in dark. The next row is not disturbed, since it uses
    // another key.
    for (const auto& row : rows) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(testing::Message() << row.Picture << (dark ? " dark" : " light"));
            QuickWindow window(row.Size.width(), row.Size.height());
            auto page = row.Make();
            auto face = Show(page, window, dark);
            ASSERT_NE(face.Item, nullptr);
            auto* toggle = Named(face.Item, QString::fromLatin1(row.Switch));
            ASSERT_NE(toggle, nullptr);
            // Read from the store instead of being written into the table, so the test holds
            // whichever default the setting has.
            const bool was = row.Stored();
            EXPECT_EQ(toggle->property("checked").toBool(), was);
            Click(window, toggle);
            EXPECT_EQ(row.Stored(), !was);
            if (!dark) {
                // Back as it was for the light picture.
                Click(window, toggle);
                EXPECT_EQ(row.Stored(), was);
            }
            const QString name = QString::fromLatin1(row.Picture) + (dark ? QStringLiteral("-dark.png") : QStringLiteral(".png"));
            KeepPicture(*window.Window, name);
        }
    }
}

// Checks both sides of the delay on the virtual clock: opening the page must not start it, and
// after a change the warning must be hidden at 499 ms and appear once 500 ms have passed.
TEST_F(SettingsPagesViewTest, ALanguageChangeShowsTheRestartWarningHalfASecondLaterButOpeningDoesNot)
{
    const auto localization = Shared::Services::Localization::Localizer::Service();
    ASSERT_NE(localization, nullptr);
    const QString saved = localization->GetLanguageOverride();
    // A shared_ptr runs its deleter even when it holds null, so this puts the language back at
    // scope exit, including when an ASSERT returns early.
    const std::shared_ptr<void> restore(nullptr, [&](void*) { localization->SetLanguageOverride(saved); });

    QuickWindow window(880, 900);
    auto page = MakeLayout();
    auto face = Show(page, window, false);
    ASSERT_NE(face.Item, nullptr);
    auto* warning = Named(face.Item, QStringLiteral("LanguageRestartWarning"));
    ASSERT_NE(warning, nullptr);
    // Two seconds is four times the delay, so a warning started by opening the page would be
    // showing by now.
    time->Advance(2s);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(Shows(warning)) << "opening the page";

    auto* list = Named(face.Item, QStringLiteral("Language"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("count").toInt(), static_cast<int>(page->SupportedLanguageNames().size()));
    EXPECT_EQ(list->property("currentText").toString(), page->SupportedLanguageNames().at(page->SelectedLanguageIndex()));
    // Chooses an index that differs from the current one, 1 if it is 0 and otherwise 0, because
    // setting the same index again would be no change.
    page->SetSelectedLanguageIndex(page->SelectedLanguageIndex() == 0 ? 1 : 0);
    // Lets queued work from the change run before the clock moves, so the 499 ms are counted from
    // the change.
    QuickWindow::ProcessEvents();
    time->Advance(499ms);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(Shows(warning));
    time->Advance(1ms);
    // The delay itself is over on the virtual clock; this wait, in real time, gives the window a
    // chance to show the text.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shows(warning); }, 15000));
    EXPECT_EQ(warning->property("text").toString(),
              Shared::Services::Localization::Localizer::Localize(QStringLiteral("LanguageRestartWarning")));
}

// Each language is named in its own script: with the fonts of the desktop
// behind the list's own, no name draws as empty boxes.
TEST_F(SettingsPagesViewTest, EveryLanguageNameDrawsInItsOwnScript)
{
    using Shared::Services::Localization::Localizer;
    QTemporaryDir strings;
    ASSERT_TRUE(strings.isValid());
    // Seven language folders are made, each with a copy of the English strings. The translations
    // do not matter here, as the test looks at the names in the language list and not at
    // translated text.
    for (const char* code : {"en-US", "zh-Hans-CN", "de-DE", "es-ES", "ko", "ja", "fr-FR"}) {
        ASSERT_TRUE(QDir(strings.path()).mkpath(QString::fromLatin1(code)));
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/Strings/en-US/Resources.json"),
                                strings.filePath(QString::fromLatin1(code) + QStringLiteral("/Resources.json"))));
    }
    const auto previous = Localizer::Service();
    // Declared after the temporary folder, so it runs first at scope exit: the earlier service is
    // back before the folder is deleted.
    const std::shared_ptr<void> restore(nullptr, [&](void*) { Localizer::SetService(previous); });
    Localizer::SetService(std::make_shared<Shared::Services::Localization::LocalizationService>(strings.path()));

    QuickWindow window(880, 900);
    // Made after the service is replaced, so that the page's list comes from the folders above.
    auto page = MakeLayout();
    auto face = Show(page, window, false);
    ASSERT_NE(face.Item, nullptr);
    auto* list = Named(face.Item, QStringLiteral("Language"));
    ASSERT_NE(list, nullptr);
    const int count = list->property("count").toInt();
    // One entry more than the seven folders. The exact count also keeps the loop below from
    // passing on an empty list.
    ASSERT_EQ(count, 8);
    const QFont font = list->property("font").value<QFont>();
    QStringList shown;
    for (int i = 0; i < count; ++i) {
        QString text;
        // The name is asked of the control itself, so what is checked is the text the list shows
        // and not the view model's copy.
        ASSERT_TRUE(QMetaObject::invokeMethod(list, "textAt", Q_RETURN_ARG(QString, text), Q_ARG(int, i)));
        shown << text;
        SCOPED_TRACE(text.toStdString());
        // Lays the name out with the list's own font, without drawing it. The layout needs a line
        // between beginLayout and endLayout, or there are no glyph runs to inspect.
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            for (const quint32 glyph : run.glyphIndexes()) {
                // Glyph index 0 is the font's missing-glyph entry, the one drawn as a box. The
                // run's raw font is the one really used after fallback, so the message names the
                // font that lacked the character.
                EXPECT_NE(glyph, 0u) << "a box in " << run.rawFont().familyName().toStdString();
                ++glyphs;
            }
        }
        // Without this an empty name would pass, as it has no glyph that could be 0.
        EXPECT_GT(glyphs, 0);
    }
    // The glyph check alone would also accept these languages under English names, so three
    // entries are compared with their exact text.
    EXPECT_TRUE(shown.contains(QStringLiteral("\u7b80\u4f53\u4e2d\u6587")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\ud55c\uad6d\uc5b4")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\u65e5\u672c\u8a9e")));
}

// Switches high contrast while the page stays open, so the page has to follow the notification and
// not just read the value when it is made.
TEST_F(SettingsPagesViewTest, HighContrastShowsTheNoticeAndHidesTheThemeChoices)
{
    QuickWindow window(880, 900);
    auto page = MakeLayout();
    auto face = Show(page, window, false);
    ASSERT_NE(face.Item, nullptr);
    auto* notice = Named(face.Item, QStringLiteral("HighContrastNotice"));
    auto* themes = Named(face.Item, QStringLiteral("Theme"));
    auto* preview = Named(face.Item, QStringLiteral("ThemePreview"));
    // The first false repeats the starting value and so checks the page as opened; true and the
    // second false then cover the change in both directions.
    for (const bool high : {false, true, false}) {
        SCOPED_TRACE(high);
        Desktop->SetHighContrast(high);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(Shows(notice), high);
        EXPECT_EQ(Shows(themes), !high);
        EXPECT_EQ(Shows(preview), !high);
    }
}

} // namespace

} // namespace settings_pages_view_test
} // namespace Kestrova::Views::Parts::Settings
