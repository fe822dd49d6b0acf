// The analytics facade: the session's dimensions, the tool labels and the
// suspend, over a service that records every call.
#include "Kv.DataModel/Controllers/AnalyticsController.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Analytics/DebugAnalyticsService.h"
#include "Kv.DataModel/Services/Analytics/IAnalyticsService.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QTemporaryDir>
#include <QVersionNumber>

#include <gtest/gtest.h>

#include <thread>

namespace analytics_controller_test {

using namespace Kestrova;
using Controllers::AnalyticsController;
using Enumerations::AnalyticsCategory;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::Logging::SeverityLevel;

// Writes each call as a short line in order of arrival: cd for a dimension, cm for a metric, a
// plain word for the session calls and the flush. Tests compare these lines, so changing a format
// here means changing the expected lists.
class RecordingService final : public Services::IAnalyticsService
{
public:
    void StartSession() override
    {
        Calls << QStringLiteral("start");
        // Comes after the start line, which makes cd17=anon the last line of a session start; a
        // test below cuts the list at this marker.
        SetDimension(17, QStringLiteral("anon"));
    }
    void EndSession() override { Calls << QStringLiteral("end"); }
    void SetDimension(int32_t index, const QString& value) override
    {
        std::lock_guard lock(Mutex);
        Calls << QStringLiteral("cd%1=%2").arg(index).arg(value);
    }
    void SetMetric(int32_t index, int64_t value) override { Calls << QStringLiteral("cm%1=%2").arg(index).arg(value); }
    void TrackScreen(const QString& name) override { Calls << QStringLiteral("screen ") + name; }
    void TrackEvent(const QString& category, const QString& action, const QString& label) override
    {
        std::lock_guard lock(Mutex);
        // The three texts are filled in by one call, so a percent marker inside one of them is not
        // replaced again. An event without a label ends in a slash.
        Calls << QStringLiteral("event %1/%2/%3").arg(category, action, label);
    }
    // The fourth text is not recorded, so a timing line shows category, variable and milliseconds
    // only.
    void TrackTiming(const QString& category, const QString& variable, std::chrono::milliseconds time,
                     const QString&) override
    {
        Calls << QStringLiteral("timing %1/%2/%3").arg(category, variable).arg(time.count());
    }
    // Awaits nothing, so it gives Suspend no reason to be still pending when a test looks at its
    // task.
    Shared::Types::Async::SharedTask<void> Flush() override
    {
        Calls << QStringLiteral("flush");
        co_return;
    }
    std::mutex Mutex;
    QStringList Calls;
};

class Package final : public Services::IPackageService
{
public:
    QString ProcessorArchitecture() const override { return QStringLiteral("x64"); }
    QString AppId() const override { return QStringLiteral("app"); }
    // Appears twice among the dimensions: as 6.48.2, and as 006.048.002. with each part padded to
    // three digits.
    QVersionNumber AppVersion() const override { return QVersionNumber(6, 48, 2); }
    bool IsAppBetaRelease() const override { return true; }
    QString RuntimeEnvironmentName() const override { return QStringLiteral("test"); }
    QStringList GettingStartedFileNames() const override { return {}; }
    int LatestReadmeVersion() const override { return 1; }
};

class Device final : public Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    QString DeviceManufacturer() const override { return QStringLiteral("Maker"); }
    QString DeviceModel() const override { return QStringLiteral("Model 5"); }
    // The fourth part, 7, must not reach the service: the dimension reads 10.0.19041.
    QVersionNumber OperatingSystemVersion() const override { return QVersionNumber({10, 0, 19041, 7}); }
};

std::shared_ptr<KvPdfTool> MakeTool(KvPdfToolType type, float opacity, float thickness, uint32_t argb)
{
    using namespace Shared::Types;
    return KvPdfTool::Create(type, Numerics::ProportionF(opacity), Numerics::UFloat(thickness),
                             Color::ColorComponents(argb), nullptr, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None, Color::ColorComponents(),
                             Numerics::ProportionF(1.0f));
}

// GoogleTest builds a new fixture object for each test, so every test here begins with a
// controller that has not started a session.
class AnalyticsControllerTest : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    void SetUp() override
    {
        Settings = std::make_shared<AppData::Settings::AppSettings>(Dir.filePath(QStringLiteral("local.json")),
                                                                     Dir.filePath(QStringLiteral("roaming.json")));
        Service = std::make_shared<RecordingService>();
        Controller = std::make_shared<AnalyticsController>(Settings, Service, std::make_shared<Device>(),
                                                           std::make_shared<Package>());
    }

    // Declared before Settings, so it is destroyed after it, and the settings files have their
    // directory for as long as this fixture holds the settings.
    QTemporaryDir Dir;
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    std::shared_ptr<RecordingService> Service;
    std::shared_ptr<AnalyticsController> Controller;
};

TEST_F(AnalyticsControllerTest, TheFirstCallSetsTheDimensionsInOrderThenStartsTheSessionOnce)
{
    // The first call is preceded by seven dimensions and the session start; the second adds its
    // own event and nothing else.
    Controller->TrackEvent(AnalyticsCategory::Document, QStringLiteral("Print Document"), std::nullopt);
    Controller->TrackEvent(AnalyticsCategory::App, QStringLiteral("Resuming"), QStringLiteral("x"));
    const QStringList expected{
        QStringLiteral("cd1=Maker Model 5"),     QStringLiteral("cd5=10.0.19041"),
        QStringLiteral("cd13=True"),             QStringLiteral("cd16=Radial"),
        QStringLiteral("cd7=StoreDownload"),     QStringLiteral("cd11=6.48.2"),
        QStringLiteral("cd14=006.048.002."),     QStringLiteral("start"),
        QStringLiteral("cd17=anon"),             QStringLiteral("event Document/Print Document/"),
        QStringLiteral("event App/Resuming/x"),
    };
    EXPECT_EQ(Service->Calls, expected);
}

TEST_F(AnalyticsControllerTest, TwoFirstCallsAtOnceBuildOneSession)
{
    std::thread other([this] { Controller->TrackScreen(QStringLiteral("A")); });
    Controller->TrackEvent(AnalyticsCategory::App, QStringLiteral("B"), std::nullopt);
    other.join();
    // Either thread may be the one that starts the session, so the lines are counted rather than
    // compared in order.
    EXPECT_EQ(Service->Calls.count(QStringLiteral("start")), 1);
    EXPECT_EQ(Service->Calls.count(QStringLiteral("cd1=Maker Model 5")), 1);
}

TEST_F(AnalyticsControllerTest, SuspendBeforeAnyCallSendsNothingAndAfterOneSendsTheEventAndFlushes)
{
    // With no session there is nothing to suspend: the task is complete at once and no session is
    // started for it.
    EXPECT_TRUE(Controller->Suspend().IsCompletedSuccessfully());
    EXPECT_TRUE(Service->Calls.isEmpty());
    Controller->TrackScreen(QStringLiteral("Settings"));
    Service->Calls.clear();
    EXPECT_TRUE(Controller->Suspend().IsCompletedSuccessfully());
    EXPECT_EQ(Service->Calls, (QStringList{QStringLiteral("event App/Suspending/"), QStringLiteral("flush")}));
}

TEST_F(AnalyticsControllerTest, TheToolSelectionLabelFollowsTheToolType)
{
    // The type decides which values go into the label. Pens and shapes give thickness, opacity and
    // colour, the eraser its thickness alone, a text underline opacity and colour behind a
    // TextReview prefix, and Pan just its name. A value may contain a dot itself: 12.5 and 0.5
    // give HighlightPen.12.5.0.5.#FFEE00. The colour drops the alpha byte, so 0x80FFEE00 becomes
    // #FFEE00.
    const struct
    {
        KvPdfToolType type;
        float opacity;
        float thickness;
        uint32_t argb;
        const char* label;
    } cases[] = {
        {KvPdfToolType::Pen1, 1.0f, 2.0f, 0xFF808080u, "Pen.2.1.#808080"},
        {KvPdfToolType::HighlightPen, 0.5f, 12.5f, 0x80FFEE00u, "HighlightPen.12.5.0.5.#FFEE00"},
        {KvPdfToolType::Eraser, 1.0f, 3.0f, 0xFF000000u, "Eraser.3"},
        {KvPdfToolType::TextUnderline, 0.25f, 1.0f, 0xFF0000FFu, "TextReview.TextUnderline.0.25.#0000FF"},
        {KvPdfToolType::TextReviewEraser, 1.0f, 1.0f, 0xFF000000u, "TextReview.Eraser"},
        {KvPdfToolType::ShapeArrow, 1.0f, 4.0f, 0xFF102030u, "ShapeArrow.4.1.#102030"},
        {KvPdfToolType::Pan, 1.0f, 1.0f, 0xFF000000u, "Pan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto tool = MakeTool(c.type, c.opacity, c.thickness, c.argb);
        ASSERT_NE(tool, nullptr);
        Service->Calls.clear();
        Controller->TrackToolSelection(*tool);
        ASSERT_FALSE(Service->Calls.isEmpty());
        // Only the last line counts, because in the first case the session start comes ahead of
        // the event.
        EXPECT_EQ(Service->Calls.last(), QStringLiteral("event Workspace/Tool.SelectionChanged/") + QLatin1String(c.label));
    }
}

TEST_F(AnalyticsControllerTest, AToolTypeNotReportedOnlyWarns)
{
    const auto log = AttachSink(SeverityLevel::Verbose);
    // Starts the session beforehand, so that after the clear an empty list proves that the tool
    // selection sent nothing.
    Controller->TrackScreen(QStringLiteral("first"));
    Service->Calls.clear();
    Controller->TrackToolSelection(*MakeTool(KvPdfToolType::Snapshot, 1.0f, 1.0f, 0xFF000000u));
    EXPECT_TRUE(Service->Calls.isEmpty());
    int warnings = 0;
    for (const auto& entry : log->Entries)
        if (entry.Level == SeverityLevel::Warning && entry.Message == QStringLiteral("Unsupported tool type: Snapshot"))
            ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnalyticsControllerTest, TheOtherCallsSendTheirCategoryActionAndLabel)
{
    // Makes the later TrackToolMenuState send cd16=Blade, where untouched settings gave Radial in
    // the first test.
    Settings->Set(AppData::Settings::Keys::IsToolsBladeDefault, true);
    Controller->TrackDocumentOpen(Enumerations::FileOpenMethod::Desktop);
    Controller->TrackTiming(AnalyticsCategory::App, QStringLiteral("AppLaunchDuration"), std::chrono::milliseconds(812));
    // False stands for the radial menu as the new layout, hence BladeToRadial. The call leaves the
    // setting alone: the dimension sent next is still Blade.
    Controller->TrackToolMenuStateChange(false);
    Controller->TrackToolMenuState();
    // Drops the session start up to and including its last line. Were the marker absent, indexOf
    // would give -1 and mid(0) would keep the whole list, so the comparison would fail visibly.
    const QStringList tail = Service->Calls.mid(Service->Calls.indexOf(QStringLiteral("cd17=anon")) + 1);
    EXPECT_EQ(tail, (QStringList{QStringLiteral("event Document/Open/Desktop"), QStringLiteral("timing App/AppLaunchDuration/812"),
                                 QStringLiteral("event Workspace/ToolMenu.LayoutChange/BladeToRadial"),
                                 QStringLiteral("cd16=Blade")}));
    EXPECT_TRUE(Service->Calls.contains(QStringLiteral("cd16=Blade")));
}

TEST_F(AnalyticsControllerTest, EachMissingArgumentIsNamed)
{
    const auto device = std::make_shared<Device>();
    const auto package = std::make_shared<Package>();
    // Each case leaves out one argument and passes the other three, so the name in the exception
    // can only refer to that one.
    const struct
    {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"appSettings", [&] { AnalyticsController(nullptr, Service, device, package); }},
        {"analyticsService", [&] { AnalyticsController(Settings, nullptr, device, package); }},
        {"operatingSystemInfo", [&] { AnalyticsController(Settings, Service, nullptr, package); }},
        {"packageService", [&] { AnalyticsController(Settings, Service, device, nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.make();
            // Unlike FAIL, this does not return, so the remaining cases still run.
            ADD_FAILURE() << "no failure";
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), QLatin1String(c.name));
        }
    }
}

TEST(DebugAnalyticsServiceTest, EachCallFormatsItsLine)
{
    Services::DebugAnalyticsService service(true, SeverityLevel::Warning);
    // An empty label takes its separator with it: the line ends at Go, while the timing below,
    // which has a label, ends in / l.
    service.TrackEvent(QStringLiteral("App"), QStringLiteral("Go"), QString());
    EXPECT_EQ(service.LastLine, QStringLiteral("TrackEvent: App / Go"));
    service.TrackTiming(QStringLiteral("App"), QStringLiteral("T"), std::chrono::milliseconds(5), QStringLiteral("l"));
    EXPECT_EQ(service.LastLine, QStringLiteral("TrackTiming: App / T / 5ms / l"));
    service.SetDimension(3, QStringLiteral("v"));
    EXPECT_EQ(service.LastLine, QStringLiteral("SetDimension [3] = \"v\""));
    service.SetMetric(2, 9);
    EXPECT_EQ(service.LastLine, QStringLiteral("SetMetric [2] = 9"));
}

} // namespace analytics_controller_test
