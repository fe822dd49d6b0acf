/*
 * Extends the style editor fixture so that one factory table also makes the option editors. The
 * inherited SetUp creates the split colours state and fills the table; this one then builds the
 * font service and the text container and registers the further factories with them. The
 * application model stub answers for the shape recognition flag and throws from its other
 * interface members, so an editor that begins to read another setting fails at that call instead
 * of working with an invented value.
 */
#pragma once

// The text, pen, link, sound and eraser editors over real tools, the real
// font service and text container, the window's display and a UI thread
// service over this thread; an application model whose shape recognition
// can be switched.
#include "ToolEditorsTestFixture.h"

#include "Kv.App/Services/Fonts/FontService.h"
#include "Kv.App/TextBoxUIContainer.h"
#include "Kv.App/Views/Toolbar/Edit/ToolOptionEditors.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"

#include "Kv.Shared.Document/TextStyle.h"

#include <stdexcept>

namespace Kestrova::Views::Toolbar::Testing {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
// Only the shape recognition flag is read here.
class InkToShapeAppModel final : public AppData::IAppModelApp, public Shared::Foundation::NotifyBase2
{
public:
    bool IsInkToShapeEnabled() const override { return Enabled; }
    // Passes the field and the property's name through SetValue; assigning Enabled directly
    // bypasses that step.
    void SetIsInkToShapeEnabled(bool value) override { SetValue(Enabled, value, "IsInkToShapeEnabled"); }
    bool Enabled = true;

    // Throwing spares the getters that return references from having an object to refer to.
    const std::shared_ptr<AppData::Configuration::IAppConfiguration>& Configuration() const override { throw Unused(); }
    const std::shared_ptr<AppData::Settings::AppSettings>& Settings() const override { throw Unused(); }
    const std::shared_ptr<AppData::IAppModelFeatureFlags>& FeatureFlags() const override { throw Unused(); }
    bool IsStartupComplete() const override { throw Unused(); }
    bool IsStartupDeferredTasksComplete() const override { throw Unused(); }
    int32_t NumberOfAvailableReleaseNotes() const override { throw Unused(); }
    QString TermsAndConditionsUrl() const override { throw Unused(); }
    ::Kestrova::Enumerations::MarketingScreen MarketingScreen() const override { throw Unused(); }
    bool IsXamlLayoutCycleExceptionFired() const override { throw Unused(); }
    bool IsSelectingDefaultApplication() const override { throw Unused(); }
    ::Kestrova::Enumerations::DistributionChannelType DistributionChannel() const override { throw Unused(); }
    QString MsixCampaignId() const override { throw Unused(); }
    bool IsStoreAndShareAvailable() const override { throw Unused(); }
    bool IsWindowsStoreAvailable() const override { throw Unused(); }
    void SetStartupCompleted() override { throw Unused(); }
    void SetStartupDeferredTasksCompleted() override { throw Unused(); }
    void SetDistributionChannel(::Kestrova::Enumerations::DistributionChannelType channel) override { throw Unused(); }
    void SetNumberOfAvailableReleaseNotes(int32_t count) override { throw Unused(); }
    void SetTermsAndConditionsUrl(const QString& url) override { throw Unused(); }
    void SetMarketingScreen(::Kestrova::Enumerations::MarketingScreen screen) override { throw Unused(); }
    void SetMsixCampaignId(const QString& id) override { throw Unused(); }
    void SetIsSelectingDefaultApplication(bool value) override { throw Unused(); }
    void SetXamlLayoutCycleExceptionFired() override { throw Unused(); }

private:
    // Returns the exception instead of throwing it, so the throw stands in each member and those
    // with a result need no return statement.
    static std::logic_error Unused() { return std::logic_error("not read by the tool editors"); }
};
#pragma GCC diagnostic pop

class ToolOptionEditorsFixture : public ToolEditorsFixture
{
protected:
    void SetUp() override
    {
        // Runs first because the registration below uses the split state and adds to the factory
        // table, both prepared there.
        ToolEditorsFixture::SetUp();
        // As the application sets them at start: its sans-serif, written
        // into files as Arial.
        Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Liberation Sans"), QStringLiteral("Arial"));
        fonts = std::make_shared<Services::FontService>();
        // The container is built on the font service, so the service is created before it.
        textBoxes = std::make_shared<::Kestrova::TextBoxUIContainer>(fonts);
        // The services are handed over at this point, so fonts and textBoxes must already be set;
        // app is set when the fixture is constructed.
        Edit::AddToolOptionEditors(factories,
                                   Edit::ToolOptionEditorServices{split, app, textBoxes, uiThread, fonts, display});
    }

    // The first catalogue font that the cloud cannot keep and that draws
    // its own name.
    Font UncompatibleFont() const
    {
        for (const auto& font : fonts->GetAllFonts()) {
            // Both conditions matter: a symbol font would draw its name as pictures, and a cloud
            // compatible one would not exercise the case asked for. The font is returned by value,
            // so the caller does not depend on the list.
            if (!font.IsCloudCompatible && !font.IsSymbolBased)
                return font;
        }
        ADD_FAILURE() << "every font is cloud compatible";
        // Reached when no font qualifies; the test is marked as failed and continues with a
        // default font.
        return {};
    }

    // GoogleTest constructs a new fixture for each test, so each starts with shape recognition on,
    // whatever an earlier test switched.
    std::shared_ptr<InkToShapeAppModel> app = std::make_shared<InkToShapeAppModel>();
    std::shared_ptr<Services::FontService> fonts;
    std::shared_ptr<::Kestrova::TextBoxUIContainer> textBoxes;
};

} // namespace Kestrova::Views::Toolbar::Testing
