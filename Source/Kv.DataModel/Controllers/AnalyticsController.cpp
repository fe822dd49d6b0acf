/*
 * Turns what the user does into screens, events, timings and dimensions on the analytics service.
 * The tracking methods and Flush first go through EnsureSession, which sets the dimensions and
 * starts the session once, so events follow the attempt to start it. Suspend is the exception: it
 * reports only if a session was already built. Failures while building are logged and not passed
 * on, so a tracking call still goes ahead after them.
 */
#include "Kv.DataModel/Controllers/AnalyticsController.h"

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Analytics/AnalyticsServiceExtensions.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/EnumName.h"

#include <QMetaEnum>
#include <QVersionNumber>

#include <charconv>

namespace Kestrova::Controllers {

using Enumerations::AnalyticsCategory;
using Services::AnalyticsDimension;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

namespace {

// The shortest text that reads back as the same float: "2", "0.5".
QString Decimal(float value)
{
    // The shortest form of a float fits well within 32 characters, so the error code is not looked
    // at. to_chars ignores the locale, which keeps the point a ".", and writes no terminator, so
    // the length has to come from the returned pointer.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

// RRGGBB of an ARGB value: the alpha is dropped.
QString Rgb(uint32_t argb)
{
    // Padded to six digits: 0x8000FF0A gives "00FF0A", where plain hexadecimal would lose the
    // leading zeros.
    return QStringLiteral("%1").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

// A value without a key makes valueToKey return null, which becomes a null QString instead of an
// error.
QString ToolTypeName(KvPdfToolType type)
{
    return QString::fromLatin1(QMetaEnum::fromType<KvPdfToolType>().valueToKey(static_cast<int>(type)));
}

// Anything after the third number is dropped and nothing is padded: 10.0.19045.1 gives
// "10.0.19045". A missing number reads as 0.
QString ThreeComponents(const QVersionNumber& version)
{
    return QStringLiteral("%1.%2.%3").arg(version.majorVersion()).arg(version.minorVersion()).arg(version.microVersion());
}

} // namespace

AnalyticsController::AnalyticsController(std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                         std::shared_ptr<Services::IAnalyticsService> analyticsService,
                                         std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo,
                                         std::shared_ptr<Services::IPackageService> packageService,
                                         DistributionChannelSource distributionChannel)
    : _appSettings(std::move(appSettings))
    , _analyticsService(std::move(analyticsService))
    , _operatingSystemInfo(std::move(operatingSystemInfo))
    , _packageService(std::move(packageService))
    , _distributionChannel(std::move(distributionChannel))
{
    using Shared::Diagnostics::Guard;
    // The arguments have been moved from by now, so the members are checked. The distribution
    // channel source is left out because SetInstallType copes with an empty one.
    Guard::IsNotNull(_appSettings, "appSettings");
    Guard::IsNotNull(_analyticsService, "analyticsService");
    Guard::IsNotNull(_operatingSystemInfo, "operatingSystemInfo");
    Guard::IsNotNull(_packageService, "packageService");
}

QString AnalyticsController::PaddedVersion(const QVersionNumber& version)
{
    // The fixed width makes text order agree with version order up to 999: 5.12.3 gives
    // "005.012.003.", which sorts after "005.002.000.". The width is a minimum, so a larger number
    // keeps all its digits.
    return QStringLiteral("%1.%2.%3.")
        .arg(version.majorVersion(), 3, 10, QLatin1Char('0'))
        .arg(version.minorVersion(), 3, 10, QLatin1Char('0'))
        .arg(version.microVersion(), 3, 10, QLatin1Char('0'));
}

void AnalyticsController::EnsureSession()
{
    // A second caller waits here until the first has finished building, so its event cannot
    // overtake the start of the session. Nothing called from BuildSession may come back to
    // EnsureSession, as it would wait on itself.
    std::call_once(_sessionOnce, [this] {
        BuildSession();
        // Set after the build, even when a step of it failed and was logged, since BuildSession
        // catches those exceptions itself.
        _isSession = true;
    });
}

// Three separate try blocks, so a failure in one does not keep the next from running. The
// dimensions come before StartSession so that they are in place when the session begins.
void AnalyticsController::BuildSession()
{
    auto& service = *_analyticsService;
    try {
        // The first four values are all read before any is set, so a failing read here leaves this
        // block's dimensions unset, not half of them.
        const QString deviceType =
            _operatingSystemInfo->DeviceManufacturer() + QLatin1Char(' ') + _operatingSystemInfo->DeviceModel();
        const QString osVersion = ThreeComponents(_operatingSystemInfo->OperatingSystemVersion());
        const QString beta = _packageService->IsAppBetaRelease() ? QStringLiteral("True") : QStringLiteral("False");
        const QString menu = QString::fromLatin1(
            _appSettings->Get(AppData::Settings::Keys::IsToolsBladeDefault) ? BladeMenuState : RadialMenuState);
        Services::SetDimension(service, AnalyticsDimension::DeviceType, deviceType);
        Services::SetDimension(service, AnalyticsDimension::OsVersion, osVersion);
        Services::SetDimension(service, AnalyticsDimension::BetaUser, beta);
        Services::SetDimension(service, AnalyticsDimension::ToolMenuState, menu);
        SetInstallType();
        Services::SetDimension(service, AnalyticsDimension::ApplicationVersion,
                               ThreeComponents(_packageService->AppVersion()));
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("BuildSession"));
    }
    try {
        Services::SetDimension(service, AnalyticsDimension::ApplicationVersion2, PaddedVersion(_packageService->AppVersion()));
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("BuildSession"));
    }
    // Runs even if both blocks above failed: a session with missing dimensions is still started.
    try {
        service.StartSession();
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("BuildSession"));
    }
}

void AnalyticsController::SetInstallType()
{
    using Enumerations::DistributionChannelType;
    // An absent source counts as the store. The store, like any channel other than Enterprise and
    // Web, then depends on whether the device type came with the app installed.
    const auto channel = _distributionChannel ? _distributionChannel() : DistributionChannelType::Store;
    QString type;
    if (channel == DistributionChannelType::Enterprise)
        type = QStringLiteral("SideloadedEnterprise");
    else if (channel == DistributionChannelType::Web)
        type = QStringLiteral("WebDownload");
    else
        type = _operatingSystemInfo->IsPreInstalledDeviceType() ? QStringLiteral("PreInstalled")
                                                                : QStringLiteral("StoreDownload");
    Services::SetDimension(*_analyticsService, AnalyticsDimension::InstallType, type);
}

void AnalyticsController::TrackScreen(const QString& name)
{
    EnsureSession();
    _analyticsService->TrackScreen(name);
}

void AnalyticsController::TrackEvent(AnalyticsCategory category, const QString& action,
                                     const std::optional<QString>& label)
{
    EnsureSession();
    // The service call takes a plain string, so an absent label is passed as a null QString.
    Services::TrackEvent(*_analyticsService, category, action, label.value_or(QString()));
}

void AnalyticsController::TrackTiming(AnalyticsCategory category, const QString& variable,
                                      std::chrono::milliseconds time)
{
    EnsureSession();
    _analyticsService->TrackTiming(Services::AnalyticsCategoryName(category), variable, time, QString());
}

void AnalyticsController::TrackDocumentOpen(Enumerations::FileOpenMethod method)
{
    // The session is ensured inside TrackEvent, so it is not asked for here.
    TrackEvent(AnalyticsCategory::Document, QStringLiteral("Open"),
               QString::fromLatin1(QMetaEnum::fromType<Enumerations::FileOpenMethod>().valueToKey(static_cast<int>(method))));
}

// Builds the label from the tool's own settings: a pen of thickness 2, opacity 0.5 and colour
// 0xFFFF0000 gives "Pen.2.0.5.#FF0000". The decimals contain points too, so splitting a label at
// its points does not give back its fields.
std::optional<QString> AnalyticsController::ToolLabel(const Shared::Canvas::Tools::Model::KvPdfTool& tool)
{
    const QString thickness = Decimal(tool.Thickness().Value());
    const QString opacity = Decimal(static_cast<float>(tool.Opacity().Value()));
    const QString colour = Rgb(tool.Color().Value());
    const KvPdfToolType type = tool.Type();
    switch (type) {
    // Both pens share one prefix, so the label does not tell which of them was chosen.
    case KvPdfToolType::Pen1:
    case KvPdfToolType::Pen2:
        return QStringLiteral("Pen.%1.%2.#%3").arg(thickness, opacity, colour);
    case KvPdfToolType::HighlightPen:
        return QStringLiteral("HighlightPen.%1.%2.#%3").arg(thickness, opacity, colour);
    case KvPdfToolType::Eraser:
        return QStringLiteral("Eraser.%1").arg(thickness);
    // Thickness is left out for these, and the type name stands second:
    // "TextReview.TextUnderline.1.#00FF00".
    case KvPdfToolType::TextHighlight:
    case KvPdfToolType::TextSquiggly:
    case KvPdfToolType::TextUnderline:
    case KvPdfToolType::TextStrikeout:
        return QStringLiteral("TextReview.%1.%2.#%3").arg(ToolTypeName(type), opacity, colour);
    case KvPdfToolType::TextReviewEraser:
        return QStringLiteral("TextReview.Eraser");
    case KvPdfToolType::TextInsert:
    case KvPdfToolType::ShapeArrow:
    case KvPdfToolType::ShapeEllipse:
    case KvPdfToolType::ShapeLine:
    case KvPdfToolType::ShapeRectangle:
    case KvPdfToolType::LaserPen:
    case KvPdfToolType::ShapePolygon:
    case KvPdfToolType::ShapeRectangleCloud:
    case KvPdfToolType::MeasureLinear:
    case KvPdfToolType::MeasureAreaRectangle:
    case KvPdfToolType::MeasureAreaPolygon:
    case KvPdfToolType::ShapePolyLine:
    case KvPdfToolType::MeasureLinearPolyLine:
    case KvPdfToolType::Callout:
        return QStringLiteral("%1.%2.%3.#%4").arg(ToolTypeName(type), thickness, opacity, colour);
    // Only the type name is reported for these; their thickness, opacity and colour are ignored.
    case KvPdfToolType::Signature:
    case KvPdfToolType::Pan:
    case KvPdfToolType::ImageInsertFromCamera:
    case KvPdfToolType::ImageInsertFromFile:
    case KvPdfToolType::TextSelect:
    case KvPdfToolType::RectangleSelect:
    case KvPdfToolType::NoteInsert:
    case KvPdfToolType::SoundInsert:
    case KvPdfToolType::Bookmark:
    case KvPdfToolType::Link:
    case KvPdfToolType::MeasureCalibration:
    case KvPdfToolType::LassoSelect:
    case KvPdfToolType::Redaction:
    case KvPdfToolType::TextRedaction:
        return ToolTypeName(type);
    // A type added to the enumeration ends up here until it is given a case, and
    // TrackToolSelection then logs a warning and sends no event.
    default:
        return std::nullopt;
    }
}

void AnalyticsController::TrackToolSelection(const Shared::Canvas::Tools::Model::KvPdfTool& tool)
{
    EnsureSession();
    const auto label = ToolLabel(tool);
    if (!label) {
        Logger::Write(Shared::Diagnostics::Logging::SeverityLevel::Warning,
                      QStringLiteral("Unsupported tool type: %1").arg(ToolTypeName(tool.Type())));
        return;
    }
    Services::TrackEvent(*_analyticsService, AnalyticsCategory::Workspace, QStringLiteral("Tool.SelectionChanged"), *label);
}

SharedTask<void> AnalyticsController::Flush()
{
    EnsureSession();
    auto flushing = _analyticsService->Flush();
    co_await std::move(flushing);
}

// Sends the event only. The session's ToolMenuState dimension keeps its value until
// TrackToolMenuState reads the setting again.
void AnalyticsController::TrackToolMenuStateChange(bool toolbar)
{
    EnsureSession();
    Services::TrackEvent(*_analyticsService, AnalyticsCategory::Workspace, QStringLiteral("ToolMenu.LayoutChange"),
                         toolbar ? QStringLiteral("RadialToBlade") : QStringLiteral("BladeToRadial"));
}

void AnalyticsController::TrackToolMenuState()
{
    // If this is the first call, building the session already sets the dimension, and the lines
    // below set it a second time from the same setting.
    EnsureSession();
    Services::SetDimension(*_analyticsService, AnalyticsDimension::ToolMenuState,
                           QString::fromLatin1(_appSettings->Get(AppData::Settings::Keys::IsToolsBladeDefault)
                                                   ? BladeMenuState
                                                   : RadialMenuState));
}

SharedTask<void> AnalyticsController::Suspend()
{
    // Suspending must not start a session just to report its end, so the flag is read instead of
    // calling EnsureSession. It is still false while another thread is building the session, and
    // then nothing is sent either.
    if (!_isSession.load())
        co_return;
    // Tracked before the flush so that the event is part of what the flush covers.
    Services::TrackEvent(*_analyticsService, AnalyticsCategory::App, QStringLiteral("Suspending"), QString());
    auto flushing = _analyticsService->Flush();
    co_await std::move(flushing);
}

} // namespace Kestrova::Controllers
