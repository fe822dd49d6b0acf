#include "Kv.DataModel/AppData/App/Testing/TestScenarioModifier.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <atomic>
#include <limits>
#include <mutex>

namespace Kestrova::AppData::Testing {
namespace {

// Properties apply in the order the file gives them.
using ordered_json = nlohmann::ordered_json;
using Shared::Diagnostics::Logging::Logger;
namespace Keys = Settings::Keys;

std::atomic<bool> clearLoadedDocuments = false;
std::atomic<bool> forceUploadFail = false;
std::mutex versionLock;
std::optional<QVersionNumber> mandatoryUpdateVersion;

// What cannot be read as a Boolean counts as false.
bool ToBool(const ordered_json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>()).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return false;
}

// What cannot be read as an unsigned count is 0.
uint32_t ToCount(const ordered_json& value)
{
    if (value.is_number_unsigned() && value.get<uint64_t>() <= std::numeric_limits<uint32_t>::max())
        return static_cast<uint32_t>(value.get<uint64_t>());
    if (value.is_string()) {
        bool ok = false;
        const uint32_t count = QString::fromStdString(value.get<std::string>()).trimmed().toUInt(&ok);
        return ok ? count : 0;
    }
    return 0;
}

std::optional<QDateTime> ToDate(const ordered_json& value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_string()) {
        const QDateTime date = QDateTime::fromString(QString::fromStdString(value.get<std::string>()), Qt::ISODateWithMs);
        if (date.isValid())
            return date.toOffsetFromUtc(date.offsetFromUtc());
    }
    throw Shared::Diagnostics::FormatException(QStringLiteral("\"LastShown\" is not a date."));
}

} // namespace

TestScenarioModifier::TestScenarioModifier(std::shared_ptr<Settings::AppSettings> appSettings,
                                           std::shared_ptr<Shared::Services::Storage::IDirectory> localStorage)
    : _settings(std::move(appSettings)), _localStorage(std::move(localStorage))
{
}

Shared::Types::Async::SharedTask<void> TestScenarioModifier::ApplyModifications()
{
    Logger::AsInformation(QStringLiteral("Applying Test Scenario Modifier...")).Write();
    if (!_settings)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("appSettings"));
    if (!_localStorage)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("localStorage"));
    const auto storage = _localStorage;
    if (!co_await storage->Exists(QString::fromLatin1(FileName))) {
        Logger::AsInformation(QStringLiteral("...Creating Test Scenario Modifier file")).Write();
        co_await CreateTemplateFileOnDisk();
        co_return;
    }
    Logger::AsInformation(QStringLiteral("...Loading Test Scenario Modifier file")).Write();
    const auto file = co_await storage->GetFile(QString::fromLatin1(FileName));
    Apply(co_await file->ReadText());
}

Shared::Types::Async::SharedTask<void> TestScenarioModifier::CreateTemplateFileOnDisk()
{
    const auto storage = _localStorage;
    const auto file =
        co_await storage->CreateFile(QString::fromLatin1(FileName), Shared::Services::Storage::CollisionOption::ReplaceExisting);
    co_await file->WriteText(QStringLiteral("// Test Scenario Modification file"));
}

void TestScenarioModifier::Apply(const QString& text)
{
    const ordered_json root = ordered_json::parse(text.toStdString(), nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return;
    if (const auto actions = root.find("Actions"); actions != root.end() && actions->is_object()) {
        for (const auto& [name, value] : actions->items()) {
            if (name == "ClearLoadedDocuments")
                SetIsActionClearLoadedDocuments(ToBool(value));
            else if (name == "ForceUploadFail")
                SetIsActionForceUploadFail(ToBool(value));
            else if (name == "ForceMandatoryUpdateVersion" && value.is_string()) {
                const auto version = QVersionNumber::fromString(QString::fromStdString(value.get<std::string>()));
                if (!version.isNull())
                    SetMandatoryUpdateVersion(version);
            }
        }
    }
    const auto settings = root.find("Settings");
    if (settings == root.end() || !settings->is_object())
        return;
    for (const auto& [name, value] : settings->items()) {
        if (name == "TimesLaunched") {
            _settings->Set(Keys::TimesLaunched, ToCount(value));
        } else if (name == "ContextTips" && value.is_object()) {
            for (const auto& [tip, seen] : value.items()) {
                // The other tips of the file are read but change nothing.
                if (tip == "HasSeenGettingStartedForm")
                    _settings->Set(Keys::HasSeenGettingStartedForm, ToBool(seen));
                else if (tip == "HasSeenGettingStartedSignupForm")
                    _settings->Set(Keys::HasSeenGettingStartedSignupForm, ToBool(seen));
                else if (tip == "HasSeenInAppRatingWorkflow")
                    _settings->Set(Keys::HasSeenInAppRatingWorkflow, ToBool(seen));
            }
        } else if (name == "PopOverMessages" && value.is_object()) {
            for (const auto& [entry, entryValue] : value.items()) {
                if (entry == "IsInteractedWith")
                    _settings->Set(Keys::PopOverMessageWasInteractedWithOnLastShowJoinBetaPromo, ToBool(entryValue));
                else if (entry == "IsNeverShowAgain")
                    _settings->Set(Keys::PopOverMessageNeverShowAgainJoinBetaPromo, ToBool(entryValue));
                else if (entry == "LastShown")
                    _settings->Set(Keys::PopOverMessageFromRightLastShownJoinBetaPromo, ToDate(entryValue));
            }
        }
    }
}

bool TestScenarioModifier::IsActionClearLoadedDocuments()
{
    return clearLoadedDocuments;
}

void TestScenarioModifier::SetIsActionClearLoadedDocuments(bool value)
{
    clearLoadedDocuments = value;
}

bool TestScenarioModifier::IsActionForceUploadFail()
{
    return forceUploadFail;
}

void TestScenarioModifier::SetIsActionForceUploadFail(bool value)
{
    forceUploadFail = value;
}

std::optional<QVersionNumber> TestScenarioModifier::MandatoryUpdateVersion()
{
    std::lock_guard lock(versionLock);
    return mandatoryUpdateVersion;
}

void TestScenarioModifier::SetMandatoryUpdateVersion(std::optional<QVersionNumber> version)
{
    std::lock_guard lock(versionLock);
    mandatoryUpdateVersion = std::move(version);
}

DiagnosticData& TestScenarioModifier::Diagnostics()
{
    static DiagnosticData data;
    return data;
}

} // namespace Kestrova::AppData::Testing
