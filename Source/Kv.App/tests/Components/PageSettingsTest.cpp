// Page layout, fit and background choices, the defaults every window
// shares, and the drawers' sizes.
#include "Kv.App/Components/Drawers/DrawerMetrics.h"
#include "Kv.App/Components/PageOverlayImageProvider.h"
#include "Kv.App/Components/PageSettings.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/PagePatterns/PageRuledLinePatternCache.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kestrova::Components {
namespace page_settings_test {

namespace {

using Shared::Document::Enumerations::DocLayoutMode;
using Shared::Document::Enumerations::PageFitMode;
using Shared::Document::Enumerations::PageOverlayMode;
using Pages = PageLayoutChoices::Pages;
namespace Keys = AppData::Settings::Keys;

TEST(PageLayoutChoices, PagesKeepContinuityAndTheSwitchMapsBothWays)
{
    // An expected nullopt means that the choice has no result, because the current layout is
    // undefined or not a known value.
    struct Case {
        DocLayoutMode current;
        Pages pages;
        std::optional<DocLayoutMode> expected;
    };
    // Only the pages change and the continuity stays: SingleContinuous with Double gives
    // DoubleContinuous, while Cover with Single gives Single. Choosing the pages already shown
    // gives the same layout back.
    for (const Case& c : {Case{DocLayoutMode::SingleContinuous, Pages::Double, DocLayoutMode::DoubleContinuous},
                          Case{DocLayoutMode::Cover, Pages::Single, DocLayoutMode::Single},
                          Case{DocLayoutMode::Double, Pages::Cover, DocLayoutMode::Cover},
                          Case{DocLayoutMode::CoverContinuous, Pages::Cover, DocLayoutMode::CoverContinuous},
                          Case{DocLayoutMode::Undefined, Pages::Single, std::nullopt},
                          Case{static_cast<DocLayoutMode>(42), Pages::Double, std::nullopt}})
        EXPECT_EQ(PageLayoutChoices::Choose(c.current, c.pages), c.expected) << static_cast<int>(c.current);

    struct Switch {
        DocLayoutMode current;
        bool on;
        DocLayoutMode expected;
    };
    // Unlike Choose, this always has a layout to return: an undefined one comes back as it is, and
    // so does one that already matches the switch.
    for (const Switch& c : {Switch{DocLayoutMode::CoverContinuous, false, DocLayoutMode::Cover},
                            Switch{DocLayoutMode::Cover, true, DocLayoutMode::CoverContinuous},
                            Switch{DocLayoutMode::Single, true, DocLayoutMode::SingleContinuous},
                            Switch{DocLayoutMode::DoubleContinuous, true, DocLayoutMode::DoubleContinuous},
                            Switch{DocLayoutMode::Undefined, true, DocLayoutMode::Undefined}})
        EXPECT_EQ(PageLayoutChoices::WithContinuous(c.current, c.on), c.expected) << static_cast<int>(c.current);

    // A free zoom, FitAll and an unknown number have no button of their own, so none is checked
    // for them.
    EXPECT_EQ(PageLayoutChoices::CheckedFit(PageFitMode::Zoom), std::nullopt);
    EXPECT_EQ(PageLayoutChoices::CheckedFit(PageFitMode::FitAll), std::nullopt);
    EXPECT_EQ(PageLayoutChoices::CheckedFit(static_cast<PageFitMode>(9)), std::nullopt);
    EXPECT_EQ(PageLayoutChoices::CheckedFit(PageFitMode::FitHeight), PageFitMode::FitHeight);
}

TEST(ConfigurePageSettings, AChoiceWhileTheLayoutIsUndefinedIsIgnored)
{
    ConfigurePageSettings settings;
    settings.SetDocumentLayout(DocLayoutMode::Undefined);
    settings.setLayoutDoublePage();
    settings.toggleContinuousMode(false);
    EXPECT_EQ(settings.DocumentLayout(), DocLayoutMode::Undefined);
    // 0 stands for no checked page button, so an undefined layout leaves all of them off.
    EXPECT_EQ(settings.CheckedPages(), 0);
}

TEST(ConfigurePageSettings, TheControlsFollowTheLayoutAndFit)
{
    ConfigurePageSettings settings;
    QSignalSpy interacted(&settings, &ConfigurePageSettings::interacted);
    settings.SetDocumentLayout(DocLayoutMode::Cover);
    EXPECT_EQ(settings.CheckedPages(), static_cast<int>(Pages::Cover));
    EXPECT_FALSE(settings.IsContinuousOn());
    settings.toggleContinuousMode(true);
    EXPECT_EQ(settings.DocumentLayout(), DocLayoutMode::CoverContinuous);
    EXPECT_TRUE(settings.IsContinuousOn());
    // The switch was turned on before this, so choosing the single page ends in SingleContinuous
    // and not Single.
    settings.setLayoutSinglePage();
    EXPECT_EQ(settings.DocumentLayout(), DocLayoutMode::SingleContinuous);
    EXPECT_EQ(interacted.count(), 0) << "layout choices raise nothing";

    settings.zoomToWidth();
    EXPECT_EQ(settings.CheckedFit(), static_cast<int>(PageFitMode::FitWidth));
    settings.SetPageFitMode(PageFitMode::Zoom);
    // No fit is checked, which is -1 here, where the pages use 0.
    EXPECT_EQ(settings.CheckedFit(), -1);
    // The one signal is from zoomToWidth; setting the fit from outside raises none.
    EXPECT_EQ(interacted.count(), 1);

    // The same call opens and then closes the popup. With the earlier signal from the fit that
    // makes three.
    settings.openPageSettingsPopup();
    settings.openPageSettingsPopup();
    EXPECT_FALSE(settings.IsPopupOpen());
    EXPECT_EQ(interacted.count(), 3) << "opening and closing both raise";
}

// Each test gets a fresh temporary directory, so no setting stored by one test reaches the next.
// The directory belongs to the fixture and outlives the stores that a test body makes in it.
class SharedSettings : public ::testing::Test
{
protected:
    std::shared_ptr<AppData::Settings::AppSettings> Make()
    {
        return std::make_shared<AppData::Settings::AppSettings>(dir.filePath("local.json"), dir.filePath("roaming.json"));
    }

    QTemporaryDir dir;
};

TEST_F(SharedSettings, ResetWhileZoomLockedKeepsTheFit)
{
    auto store = Make();
    ConfigurePageSettings settings;
    settings.SetSettings(store);
    settings.SetDocumentLayout(DocLayoutMode::Double);
    settings.SetPageFitMode(PageFitMode::FitHeight);
    settings.SetInvertMode(true);
    settings.SetIsZoomLocked(true);
    // The lock protects only the fit: layout and inversion go back to their defaults while
    // FitHeight stays.
    settings.reset();
    EXPECT_EQ(settings.DocumentLayout(), DocLayoutMode::SingleContinuous);
    EXPECT_FALSE(settings.InvertMode());
    EXPECT_EQ(settings.GetPageFitMode(), PageFitMode::FitHeight);

    settings.SetIsZoomLocked(false);
    // The same reset without the lock brings the fit back too, which shows that the lock alone
    // held it.
    settings.reset();
    EXPECT_EQ(settings.GetPageFitMode(), PageFitMode::FitPage);
}

TEST_F(SharedSettings, SavedDefaultsAndTheInvertSettingReachEveryWindow)
{
    auto store = Make();
    // Stored before either window gets the settings, so they have to read the value when they join
    // and can't wait for a change.
    store->Set(Keys::InvertModeDocumentView, true);
    ConfigurePageSettings first;
    ConfigurePageSettings second;
    first.SetSettings(store);
    second.SetSettings(store);
    EXPECT_TRUE(second.InvertMode()) << "taken from the stored setting at once";

    first.SetDocumentLayout(DocLayoutMode::Cover);
    first.SetPageFitMode(PageFitMode::FitWidth);
    // Only first saves. The other window learns the new defaults through the store they share,
    // which keeps the layout as a plain number.
    first.saveAsDefault();
    EXPECT_EQ(second.DefaultDocumentLayout(), DocLayoutMode::Cover);
    EXPECT_EQ(second.DefaultPageFitMode(), PageFitMode::FitWidth);
    EXPECT_EQ(store->Get(Keys::DefaultDocLayoutMode), static_cast<int32_t>(DocLayoutMode::Cover));

    // A user's toggle is written to the store and counted once. The second window follows the
    // stored value without counting another use.
    first.invertModeToggled(false);
    EXPECT_FALSE(store->Get(Keys::InvertModeDocumentView));
    EXPECT_FALSE(second.InvertMode());
    EXPECT_EQ(store->GetUseCountByName(QStringLiteral("InvertMode")), 1);

    // A change made elsewhere moves the switch and writes nothing back.
    QSignalSpy changed(&second, &ConfigurePageSettings::invertModeChanged);
    // Both windows were off, so each moves once. The use count stays at 1: a window that handled
    // this like a toggle would raise it and write the value again.
    store->Set(Keys::InvertModeDocumentView, true);
    EXPECT_TRUE(first.InvertMode());
    EXPECT_TRUE(second.InvertMode());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(store->GetUseCountByName(QStringLiteral("InvertMode")), 1);
}

TEST(PageBackgrounds, ElevenFromNoneToTheIsometricCentimetre)
{
    const auto& available = PageBackgrounds::Available();
    ASSERT_EQ(available.size(), 11u);
    EXPECT_EQ(available.front(), PageOverlayMode::None);
    EXPECT_EQ(available.back(), PageOverlayMode::IsometricLightBlueOneCentimeter);
    // 4 and 22 have a picture in the converter and are still refused here, so having a picture
    // doesn't make a background available. -1, 23 and 1000 lie outside the modes.
    for (const int refused : {4, 10, 11, 12, 15, 22, -1, 23, 1000})
        EXPECT_FALSE(PageBackgrounds::IsSupported(refused)) << refused;
}

TEST(ChoosePageBackground, TheButtonOpensWithAnInteractionAndClosesWithout)
{
    ChoosePageBackground chooser;
    QSignalSpy interacted(&chooser, &ChoosePageBackground::interacted);
    QSignalSpy selected(&chooser, &ChoosePageBackground::selectedPageBackgroundChanged);
    chooser.togglePopup();
    EXPECT_TRUE(chooser.IsPopupOpen());
    chooser.togglePopup();
    EXPECT_FALSE(chooser.IsPopupOpen());
    // Only the opening counts, unlike the page settings popup, which raises the signal both ways.
    EXPECT_EQ(interacted.count(), 1);
    // A new chooser already has 0 selected, so selecting it again must not emit a change.
    chooser.SetSelected(0);
    EXPECT_EQ(selected.count(), 0) << "the selected background writes nothing";
    EXPECT_EQ(chooser.AvailableValues().size(), 11);
}

TEST(PageOverlayImages, ABackgroundDrawsItsPatternAndNoneStaysWhite)
{
    Services::PageRuledLinePatternCache cache;
    // Counts the pixels that aren't pure white, so the soft edges of a line count too.
    const auto countInk = [](const QImage& image) {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixel(x, y) != qRgb(255, 255, 255);
        return ink;
    };
    const QSize size(68, 88);
    EXPECT_EQ(countInk(PageOverlayImageProvider::Draw(cache, 0, size)), 0);
    EXPECT_GT(countInk(PageOverlayImageProvider::Draw(cache, static_cast<int>(PageOverlayMode::Notebook), size)), 50);
    // An unknown number gives a blank page of the size asked for instead of failing.
    EXPECT_EQ(countInk(PageOverlayImageProvider::Draw(cache, 999, size)), 0);

    PageOverlayImageProvider provider;
    QSize given;
    // At four bytes a pixel, 100000 by 100000 would take 40 GB, so each side is cut to
    // MaximumSide. The reported size must be the reduced one.
    const QImage huge = provider.requestImage(QStringLiteral("8/full"), &given, QSize(100000, 100000));
    EXPECT_EQ(given, QSize(PageOverlayImageProvider::MaximumSide, PageOverlayImageProvider::MaximumSide));
    // An id that can't be read and an invalid size still give an image, at the default 68 by 88.
    EXPECT_EQ(provider.requestImage(QStringLiteral("junk"), &given, QSize()).size(), QSize(68, 88));
}

TEST(DrawerMetrics, TargetSizesFromDeclaredSizesAndMargins)
{
    // Each extent is margin, size, margin: 4 + 40 + 4 is 48, and two make 96. The left drawer adds
    // 16, also when it is empty; the down drawer adds nothing and is 0 when empty.
    const std::vector<DrawerExtent> two = {{4, 40, 4}, {4, 40, 4}};
    EXPECT_EQ(DrawerMetrics::LeftTargetWidth(two), 112);
    EXPECT_EQ(DrawerMetrics::DownTargetHeight(two), 96);
    EXPECT_EQ(DrawerMetrics::LeftTargetWidth({}), 16);
    EXPECT_EQ(DrawerMetrics::DownTargetHeight({}), 0);
    // A sum with NaN in it is NaN, which no layout could use, so the size is left out and only the
    // margins remain: 2 + 2.
    const std::vector<DrawerExtent> undeclared = {{2, std::numeric_limits<double>::quiet_NaN(), 2}};
    EXPECT_EQ(DrawerMetrics::DownTargetHeight(undeclared), 4) << "an undeclared size counts as nothing";
    EXPECT_EQ(DrawerMetrics::ExpanderIconBeginTime, 150);
}

} // namespace

} // namespace page_settings_test
} // namespace Kestrova::Components
