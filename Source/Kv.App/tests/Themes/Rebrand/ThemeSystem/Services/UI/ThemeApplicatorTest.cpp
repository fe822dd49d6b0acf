/*
 * Checks how a theme setting, the desktop's mode and a root's own palette combine into the theme a
 * root gets, and how QML below that root follows it. Writing the setting or changing the fake
 * desktop makes the service pass over its registered roots and then announce completion, all
 * within the call, so the tests check straight afterwards without an event loop. They tell a
 * skipped write from a repeated one by counting writes. The last tests cover the radial menu's
 * colour sets and the captions and previews of the theme choices.
 */
#include "AppStrings.h"

#include "Kv.App/Controls/RadialMenu/ThemeController.h"
#include "Kv.App/Services/ServiceLocator.h"
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeApplicatorService.h"
#include "Kv.App/Themes/ThemePalette.h"
#include "Kv.App/Themes/ThemeSystemThemeViewItem.h"

#include <QFile>
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace theme_applicator_test {

using namespace Kestrova;
using namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI;
using Kestrova::Themes::KvTheme;

// A desktop whose mode the test sets directly. The setters pass the property's name to SetValue,
// and the service learns of a new mode through that notification.
class FakeDesktop : public IOperatingSystemUISettingsFacade, public Shared::Foundation::NotifyBase2
{
public:
    QColor AccentColour() const override { return _accent; }
    void SetAccentColour(QColor value) override { SetValue(_accent, value, "AccentColour"); }
    ApplicationTheme DefaultAppMode() const override { return _mode; }
    void SetDefaultAppMode(ApplicationTheme value) override { SetValue(_mode, value, "DefaultAppMode"); }
    bool IsHighContrast() const override { return false; }
    // The desktop's answer when asked again.
    void Refresh() override
    {
        ++Refreshes;
        // Goes through the setter, so an answer that differs is announced like any other change.
        if (AskedMode)
            SetDefaultAppMode(*AskedMode);
    }
    int Refreshes = 0;
    // What the desktop would say if asked now. It alters nothing until Refresh is called, and
    // while empty Refresh only counts.
    std::optional<ApplicationTheme> AskedMode;

private:
    QColor _accent;
    ApplicationTheme _mode = ApplicationTheme::Light;
};

// Joins a service to the fake desktop and to settings kept in a temporary directory. Completions
// are collected in order, and tests clear them just before the step they measure.
class ThemeApplicatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json")));
        desktop = std::make_shared<FakeDesktop>();
        service = std::make_shared<ThemeApplicatorService>(desktop, settings);
        completion = service->ThemeChangeCompleted.Subscribe(
            [this](IThemeApplicatorService*, ThemeSystemTheme theme) { completed.push_back(theme); });
    }

    // Stores the theme as an integer, the form the setting has. The service reacts to the stored
    // change, so no call to it is needed.
    void SetTheme(ThemeSystemTheme theme)
    {
        settings->Set(AppData::Settings::Keys::CurrentTheme, static_cast<int32_t>(theme));
    }

    // Reads what was written to the element itself, not a colour resolved from it.
    static ElementTheme ThemeOf(QObject* element) { return KvTheme::For(element)->RequestedTheme(); }

    QTemporaryDir dir;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<FakeDesktop> desktop;
    std::shared_ptr<ThemeApplicatorService> service;
    std::vector<ThemeSystemTheme> completed;
    // Declared last and so destroyed first, before the vector its handler writes to.
    Shared::Types::Framework::EventConnection completion;
};

// One combination of setting, registered palette and desktop mode, with the theme a root should
// end up with.
struct ThemeCase
{
    ThemeSystemTheme Setting;
    ThemeSystemElementThemePalette Classic;
    ApplicationTheme Desktop;
    ElementTheme Expected;
};

// Reaches each expected theme by two routes: registering while the setting is in force, and
// changing to the setting after registering. Both must agree, or a view's theme would depend on
// when it was loaded.
TEST_F(ThemeApplicatorTest, RegisterAndPassAgreeForEverySettingPaletteAndDesktopMode)
{
    using S = ThemeSystemTheme;
    using P = ThemeSystemElementThemePalette;
    using A = ApplicationTheme;
    using E = ElementTheme;
    // The inputs are chosen to disagree, so the deciding one shows. Following a dark desktop gives
    // Dark against a Light palette, the light setting beats a dark palette and a dark desktop, and
    // the classic setting takes the registered palette against the desktop.
    const ThemeCase cases[] = {
        {S::FromWindowsSettings, P::Light, A::Dark, E::Dark},
        {S::FromWindowsSettings, P::Dark, A::Light, E::Light},
        {S::LightMode, P::Dark, A::Dark, E::Light},
        {S::DarkMode, P::Light, A::Light, E::Dark},
        {S::KVPDFClassic, P::Light, A::Dark, E::Light},
        {S::KVPDFClassic, P::Dark, A::Light, E::Dark},
    };
    for (const ThemeCase& c : cases) {
        // Packs the three enum values into one number, so a failure tells which row it came from.
        SCOPED_TRACE(static_cast<int>(c.Setting) * 100 + static_cast<int>(c.Classic) * 10 + static_cast<int>(c.Desktop));
        desktop->SetDefaultAppMode(c.Desktop);
        SetTheme(c.Setting);
        QObject fresh;
        service->Register(&fresh, c.Classic);
        EXPECT_EQ(ThemeOf(&fresh), c.Expected);

        // An element registered under another setting follows the change.
        SetTheme(c.Setting == S::LightMode ? S::DarkMode : S::LightMode);
        // Registered under the opposite fixed theme, or under light for the settings that are not
        // fixed, so the next SetTheme is a true change for it.
        QObject earlier;
        service->Register(&earlier, c.Classic);
        completed.clear();
        SetTheme(c.Setting);
        EXPECT_EQ(ThemeOf(&earlier), c.Expected);
        // Both fresh and earlier are registered, yet one completion is expected: it belongs to the
        // pass and not to a root.
        EXPECT_EQ(completed, std::vector<ThemeSystemTheme>{c.Setting});
    }
}

// A customised theme has no light or dark of its own to give. New roots get Default, while roots
// that already have a theme keep it without even an equal write.
TEST_F(ThemeApplicatorTest, ACustomisedThemeGivesANewRootTheDefaultAndLeavesEveryOtherRootAsItWas)
{
    for (const auto customised : {ThemeSystemTheme::CustomisedDarkTheme, ThemeSystemTheme::CustomisedLightTheme}) {
        SCOPED_TRACE(static_cast<int>(customised));
        SetTheme(ThemeSystemTheme::LightMode);
        // Named for the setting in force when it registers. It turns dark and back to light below,
        // as does the root named dark after it, so both are light when the customised theme is
        // chosen.
        QObject light;
        service->Register(&light, ThemeSystemElementThemePalette::Dark);
        SetTheme(ThemeSystemTheme::DarkMode);
        QObject dark;
        service->Register(&dark, ThemeSystemElementThemePalette::Light);
        ASSERT_EQ(ThemeOf(&light), ElementTheme::Dark);
        SetTheme(ThemeSystemTheme::LightMode);
        ASSERT_EQ(ThemeOf(&dark), ElementTheme::Light);
        // Taken after the last ordinary change, so any later write shows as a difference.
        const int writes = KvTheme::For(&light)->ThemeWrites();
        completed.clear();

        SetTheme(customised);
        QObject fresh;
        service->Register(&fresh, ThemeSystemElementThemePalette::Dark);
        // Asks for a pass by hand. Together with the change of setting it gives two completions;
        // registering fresh gives none.
        service->ApplyCurrentTheme();

        EXPECT_EQ(ThemeOf(&fresh), ElementTheme::Default);
        EXPECT_EQ(ThemeOf(&light), ElementTheme::Light);
        EXPECT_EQ(ThemeOf(&dark), ElementTheme::Light);
        EXPECT_EQ(KvTheme::For(&light)->ThemeWrites(), writes);
        EXPECT_EQ(completed, (std::vector<ThemeSystemTheme>{customised, customised}));
    }
}

// Registers the two roots with opposite palettes, so their turning together shows that the desktop
// alone decides under this setting.
TEST_F(ThemeApplicatorTest, DesktopChangeTurnsEveryRootUnderTheDesktopSetting)
{
    SetTheme(ThemeSystemTheme::FromWindowsSettings);
    desktop->SetDefaultAppMode(ApplicationTheme::Dark);
    QObject first, second;
    service->Register(&first, ThemeSystemElementThemePalette::Light);
    service->Register(&second, ThemeSystemElementThemePalette::Dark);
    ASSERT_EQ(ThemeOf(&first), ElementTheme::Dark);
    completed.clear();

    desktop->SetDefaultAppMode(ApplicationTheme::Light);

    EXPECT_EQ(ThemeOf(&first), ElementTheme::Light);
    EXPECT_EQ(ThemeOf(&second), ElementTheme::Light);
    // The completion carries the setting chosen, not the light mode it came out as.
    EXPECT_EQ(completed, std::vector<ThemeSystemTheme>{ThemeSystemTheme::FromWindowsSettings});
}

// Regression: the desktop's choice was read only at start; choosing to
// follow it later kept what it was then.
TEST_F(ThemeApplicatorTest, ChoosingToFollowTheDesktopAsksItAgain)
{
    // The fake still reports its initial light mode, which is out of date once AskedMode is set
    // below.
    SetTheme(ThemeSystemTheme::LightMode);
    QObject root;
    service->Register(&root, ThemeSystemElementThemePalette::Light);
    desktop->AskedMode = ApplicationTheme::Dark;
    // Taken as a baseline, so refreshes made earlier do not matter.
    const int before = desktop->Refreshes;

    SetTheme(ThemeSystemTheme::FromWindowsSettings);

    EXPECT_EQ(desktop->Refreshes, before + 1);
    // Can be dark only if the service asked again before applying, since the mode it could read
    // before was light.
    EXPECT_EQ(ThemeOf(&root), ElementTheme::Dark);
    SetTheme(ThemeSystemTheme::LightMode);
    EXPECT_EQ(desktop->Refreshes, before + 1) << "a fixed theme asks nothing";
}

TEST_F(ThemeApplicatorTest, DestroyedRootIsPrunedAndEqualThemeNotRewritten)
{
    SetTheme(ThemeSystemTheme::DarkMode);
    QObject kept;
    // Held by pointer so that it can be destroyed while registered.
    auto gone = std::make_unique<QObject>();
    service->Register(&kept, ThemeSystemElementThemePalette::Light);
    service->Register(gone.get(), ThemeSystemElementThemePalette::Light);
    // Views register again on every load: still one entry.
    service->Register(&kept, ThemeSystemElementThemePalette::Dark);
    // Three calls, two entries: registering a known root updates its entry.
    EXPECT_EQ(service->RegisteredCount(), 2);
    gone.reset();
    const int writes = KvTheme::For(&kept)->ThemeWrites();

    // The setting has not changed, so this pass has just the dead entry to drop and finds the kept
    // root already dark.
    service->ApplyCurrentTheme();

    EXPECT_EQ(service->RegisteredCount(), 1);
    EXPECT_EQ(KvTheme::For(&kept)->ThemeWrites(), writes);
    SetTheme(ThemeSystemTheme::KVPDFClassic);
    // The second registration's palette holds.
    EXPECT_EQ(ThemeOf(&kept), ElementTheme::Dark);
}

// Steps through the values 0 to 5, the customised ones among them, and expects one completion
// carrying the value just set.
TEST_F(ThemeApplicatorTest, CompletionForEveryValueAndOtherSettingsIgnored)
{
    for (int value = 0; value <= 5; ++value) {
        // Moves to a different value first, 5 before 0 and otherwise the one below, because
        // setting an equal value would be no change to announce.
        SetTheme(static_cast<ThemeSystemTheme>(value == 0 ? 5 : value - 1));
        completed.clear();
        SetTheme(static_cast<ThemeSystemTheme>(value));
        EXPECT_EQ(completed, std::vector<ThemeSystemTheme>{static_cast<ThemeSystemTheme>(value)});
    }
    completed.clear();
    // Negated so that the stored value really changes, and with it comes a notification the
    // service has to ignore.
    settings->Set(AppData::Settings::Keys::IsForceOnboarding, !settings->Get(AppData::Settings::Keys::IsForceOnboarding));
    desktop->SetAccentColour(QColor(Qt::red));
    EXPECT_TRUE(completed.empty());
}

TEST_F(ThemeApplicatorTest, MissingArgumentsAreNamed)
{
    // Gives the parameter name from the exception, or a null string if nothing was thrown, which
    // then fails the comparison.
    const auto nameOf = [](auto&& call) {
        try {
            call();
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return QString();
    };
    EXPECT_EQ(nameOf([&] { ThemeApplicatorService(nullptr, settings); }), QStringLiteral("osUiSettingsFacade"));
    EXPECT_EQ(nameOf([&] { ThemeApplicatorService(desktop, nullptr); }), QStringLiteral("appSettings"));
    EXPECT_EQ(nameOf([&] { service->Register(nullptr, ThemeSystemElementThemePalette::Light); }),
              QStringLiteral("rootElement"));
}

// Only the outer item registers. The label nested two levels below must find that root's theme,
// and its colour bindings must run again when the setting changes.
TEST_F(ThemeApplicatorTest, QmlSubtreeTakesItsRootsPaletteAndFollowsIt)
{
    // Needed before the component is created, since its import and its attached properties rely on
    // the type being registered.
    KvTheme::Register();
    // registerRoot() in the QML names no service, so the one to use has to be made current before
    // the root completes.
    ThemeApplicatorService::SetCurrent(service);
    SetTheme(ThemeSystemTheme::LightMode);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Kestrova.Themes
        Item {
            id: root
            property alias label: label
            property color own: KvTheme.colour("Theme.Colour.Background")
            Component.onCompleted: KvTheme.registerRoot()
            Item { Text { id: label; text: "x"; color: KvTheme.colour("Theme.Colour.Foreground") } }
        })", QUrl());
    // Creation runs onCompleted, so the root is registered by the time this returns.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* label = root->property("label").value<QObject*>();
    EXPECT_EQ(label->property("color").value<QColor>(), Themes::ThemePalette::Colour(false, "Theme.Colour.Foreground"));

    SetTheme(ThemeSystemTheme::DarkMode);

    EXPECT_TRUE(KvTheme::For(label)->Dark());
    EXPECT_EQ(root->property("own").value<QColor>(), Themes::ThemePalette::Colour(true, "Theme.Colour.Background"));
    EXPECT_EQ(label->property("color").value<QColor>(), Themes::ThemePalette::Colour(true, "Theme.Colour.Foreground"));
    auto* rootItem = qobject_cast<QQuickItem*>(root.get());
    // The item's own palette follows as well, which is where controls below it take their colours
    // from.
    EXPECT_EQ(rootItem->property("palette").value<QObject*>()->property("window").value<QColor>(),
              Themes::ThemePalette::Colour(true, "Theme.Colour.Background"));
    // The current service is shared by the process; clearing it keeps this one from reaching later
    // tests.
    ThemeApplicatorService::SetCurrent(nullptr);
}

// A frame drawn in a fixed theme (a modal panel) gives its subtree that
// theme under any root, and follows its root again once it lets go.
TEST_F(ThemeApplicatorTest, AnElementsOwnThemeHoldsForItsSubtreeUntilItLetsGo)
{
    KvTheme::Register();
    ThemeApplicatorService::SetCurrent(service);
    SetTheme(ThemeSystemTheme::LightMode);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The frame's theme is bound to a property of the root, so the test can switch it from
    // outside: 0 follows the root, 1 is light and 2 is dark.
    component.setData(R"(
        import QtQuick
        import Kestrova.Themes
        Item {
            property alias frame: frame
            property alias label: label
            property int frameTheme: 0
            Component.onCompleted: KvTheme.registerRoot()
            Item {
                id: frame
                KvTheme.elementTheme: parent.frameTheme
                Item { Text { id: label; text: "x"; color: KvTheme.colour("Theme.Colour.Foreground") } }
            }
        })", QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* frame = root->property("frame").value<QObject*>();
    auto* label = root->property("label").value<QObject*>();
    // Reads the palette that controls inside the item inherit, which must agree with the colours
    // given by KvTheme.
    const auto paletteText = [](QObject* item) {
        return item->property("palette").value<QObject*>()->property("text").value<QColor>();
    };
    const auto foreground = [](bool dark) { return Themes::ThemePalette::Colour(dark, "Theme.Colour.Foreground"); };
    // What to set on the frame and in the settings, and whether the subtree should then be dark.
    struct Step
    {
        const char* Name;
        int FrameTheme;
        ThemeSystemTheme Setting;
        bool Dark;
    };
    // The steps share one tree and start from where the last one ended. In the third the frame is
    // held dark while the root goes from light to dark; the fifth releases it under that dark
    // root, and the sixth shows that it follows again.
    const Step steps[] = {
        {"following a light root", 0, ThemeSystemTheme::LightMode, false},
        {"dark under a light root", 2, ThemeSystemTheme::LightMode, true},
        {"dark still when the root turns dark", 2, ThemeSystemTheme::DarkMode, true},
        {"light under a dark root", 1, ThemeSystemTheme::DarkMode, false},
        {"letting go follows the dark root", 0, ThemeSystemTheme::DarkMode, true},
        {"and its change to light", 0, ThemeSystemTheme::LightMode, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        // The frame's theme is set before the setting, so a held theme is already in place when
        // the root changes.
        root->setProperty("frameTheme", step.FrameTheme);
        SetTheme(step.Setting);
        EXPECT_EQ(KvTheme::For(frame)->Dark(), step.Dark);
        EXPECT_EQ(KvTheme::For(label)->Dark(), step.Dark);
        EXPECT_EQ(label->property("color").value<QColor>(), foreground(step.Dark));
        EXPECT_EQ(paletteText(frame), foreground(step.Dark)) << "the subtree's controls palette";
        // Holding a theme must not turn the frame into a registered root, or a later pass could
        // overwrite it.
        EXPECT_FALSE(KvTheme::For(frame)->IsRoot()) << "the applicator never writes it";
    }
    ThemeApplicatorService::SetCurrent(nullptr);
}

// Answers the beta question as told; the other members return empty values just to complete the
// interface.
class FakePackage : public Services::IPackageService
{
public:
    explicit FakePackage(bool beta) : _beta(beta) {}
    QString ProcessorArchitecture() const override { return {}; }
    QString AppId() const override { return {}; }
    QVersionNumber AppVersion() const override { return {}; }
    bool IsAppBetaRelease() const override { return _beta; }
    QString RuntimeEnvironmentName() const override { return {}; }
    QStringList GettingStartedFileNames() const override { return {}; }
    int LatestReadmeVersion() const override { return 0; }

private:
    bool _beta;
};

// Offers the package service alone. The remaining services are null, so code run under this
// locator must not depend on them.
class FakeLocator : public Services::IServiceLocator
{
public:
    explicit FakeLocator(bool beta) : _package(std::make_shared<FakePackage>(beta)) {}
    std::shared_ptr<Services::IPackageService> PackageService() const override { return _package; }
    std::shared_ptr<Services::IPdfFileService> PdfFileService() const override { return nullptr; }
    std::shared_ptr<Services::IThumbnailDumpService> ThumbnailDumpService() const override { return nullptr; }
    std::shared_ptr<Services::ICameraService> CameraService() const override { return nullptr; }
    std::shared_ptr<Services::IMarkupLibraryService> MarkupLibraryService() const override { return nullptr; }
    std::shared_ptr<Services::TestingOverrides> TestingOverrides() const override { return nullptr; }
    std::shared_ptr<Services::IOperatingSystemInfo> OperatingSystemInfo() const override { return nullptr; }

private:
    std::shared_ptr<FakePackage> _package;
};

// Compares addresses, not colours: Current must hand back the very instance Beta or Original
// gives. Initialising the locator a second time with the other build kind shows that the choice is
// made anew and not kept from the first call.
TEST(ThemeControllerTest, CurrentIsOneInstancePerBuildKind)
{
    using Controls::RadialMenu::ThemeController;
    Services::ServiceLocator::Initialise(std::make_shared<FakeLocator>(true));
    const auto* beta = &ThemeController::Current();
    EXPECT_EQ(beta, &ThemeController::Beta());
    EXPECT_EQ(&ThemeController::Current(), beta);
    Services::ServiceLocator::Initialise(std::make_shared<FakeLocator>(false));
    EXPECT_EQ(&ThemeController::Current(), &ThemeController::Original());
    EXPECT_EQ(&ThemeController::Current(), &ThemeController::Original());

    // Samples two colours from each set, which would catch the two being swapped.
    EXPECT_EQ(ThemeController::Original().OuterBackground().Value(), 0xFF212730u);
    EXPECT_EQ(ThemeController::Original().CollapsedForeground().Value(), 0xFF0000FFu);
    EXPECT_EQ(ThemeController::Beta().OuterBorder().Value(), 0x00000000u);
    EXPECT_EQ(ThemeController::Beta().InnerLogo().Value(), 0xFF505A6Bu);
}

TEST(ThemeSystemThemeViewItemTest, CaptionsAndPreviewsOfTheFourChoices)
{
    using Views::Diagnostics::Settings::ThemeSystemThemeViewItem;
    // The captions in the words a user reads, whatever texts an earlier test
    // of the process left behind.
    const Kestrova::Testing::ScopedAppStrings strings;
    // The four settings a user can choose between, with the English captions expected for them.
    const std::pair<ThemeSystemTheme, const char*> rows[] = {
        {ThemeSystemTheme::FromWindowsSettings, "Use the desktop's setting"},
        {ThemeSystemTheme::LightMode, "Light"},
        {ThemeSystemTheme::DarkMode, "Dark"},
        {ThemeSystemTheme::KVPDFClassic, "Classic"},
    };
    for (const auto& [value, title] : rows) {
        const ThemeSystemThemeViewItem item(value);
        EXPECT_EQ(item.Value(), value);
        EXPECT_EQ(item.Title(), QString::fromLatin1(title));
        // Puts a colon before the URL's path to get the resource form QFile understands, so that
        // /a.png is looked up as :/a.png. This catches an image that was never added to the
        // resources.
        EXPECT_TRUE(QFile::exists(u':' + item.ThemePreviewImage().path())) << item.ThemePreviewImage().toString().toStdString();
    }
    // Following the desktop has no picture of its own and shares the one for the classic theme.
    EXPECT_EQ(ThemeSystemThemeViewItem(ThemeSystemTheme::FromWindowsSettings).ThemePreviewImage(),
              ThemeSystemThemeViewItem(ThemeSystemTheme::KVPDFClassic).ThemePreviewImage());
    // The customised themes are not among the choices offered, so they have neither a caption nor
    // a preview, and asking for them must still work.
    for (const auto value : {ThemeSystemTheme::CustomisedDarkTheme, ThemeSystemTheme::CustomisedLightTheme}) {
        EXPECT_TRUE(ThemeSystemThemeViewItem(value).Title().isNull());
        EXPECT_TRUE(ThemeSystemThemeViewItem(value).ThemePreviewImage().isEmpty());
    }
}

} // namespace theme_applicator_test
