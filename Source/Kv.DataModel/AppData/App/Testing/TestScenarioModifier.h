#pragma once

#include "Kv.DataModel/AppData/App/Testing/DiagnosticData.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>
#include <QVersionNumber>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Services::Storage {
class IDirectory;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::AppData::Testing {

// Applies "TestScenarioModifications.json" of the local data folder: one-shot
// actions as process-wide flags, and settings values. A missing file is
// created as a template that changes nothing.
class TestScenarioModifier
{
public:
    static constexpr const char* FileName = "TestScenarioModifications.json";

    TestScenarioModifier(std::shared_ptr<Settings::AppSettings> appSettings,
                         std::shared_ptr<Shared::Services::Storage::IDirectory> localStorage);

    // Properties apply in file order. Throws ArgumentNullException naming
    // "appSettings" or "localStorage"; a "LastShown" that is no date, and
    // storage failures, reach the caller with what came before applied.
    Shared::Types::Async::SharedTask<void> ApplyModifications();
    Shared::Types::Async::SharedTask<void> CreateTemplateFileOnDisk();

    // Process-wide switches the features read at their own time.
    static bool IsActionClearLoadedDocuments();
    static void SetIsActionClearLoadedDocuments(bool value);
    static bool IsActionForceUploadFail();
    static void SetIsActionForceUploadFail(bool value);
    static std::optional<QVersionNumber> MandatoryUpdateVersion();
    static void SetMandatoryUpdateVersion(std::optional<QVersionNumber> version);
    static DiagnosticData& Diagnostics();

    // Applies the file's text; what ApplyModifications does once it has it.
    void Apply(const QString& text);

private:
    std::shared_ptr<Settings::AppSettings> _settings;
    std::shared_ptr<Shared::Services::Storage::IDirectory> _localStorage;
};

// The document viewer's diagnostic switches.
class CanvasTestingScenarios final : public Shared::Foundation::NotifyBase2
{
public:
    bool ShowDocumentViewerPageSegmentBorders() const { return _showBorders; }
    void SetShowDocumentViewerPageSegmentBorders(bool value)
    {
        SetValue(_showBorders, value, "ShowDocumentViewerPageSegmentBorders");
    }
    bool ForceDocumentChangeFail() const { return _forceDocumentChangeFail; }
    void SetForceDocumentChangeFail(bool value) { SetValue(_forceDocumentChangeFail, value, "ForceDocumentChangeFail"); }

private:
    bool _showBorders = false;
    bool _forceDocumentChangeFail = false;
};

} // namespace Kestrova::AppData::Testing
