#pragma once

#include "Kv.App/Views/Measurement/ICalibrationCacheService.h"
#include "Kv.App/Views/Measurement/PresetCalibration.h"

#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Numerics/LengthPrecision.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IDataEditor;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Shared::Document {
class IDocument;
class IPage;
}
namespace Kestrova::Services {
class IDialogService;
class IUIThreadService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Views::Workspace {
class WorkspaceOperationsViewItem;
}

namespace Kestrova::Views::Measurement {

// What the form reads of the window's current document and where it edits
// it. PropertyChanged carries "PageDataMeasure",
// "IsWorkspaceDocumentPageReady" and "ViewerScale".
class ICalibrationWorkspace
{
public:
    virtual ~ICalibrationWorkspace() = default;
    virtual std::optional<Shared::Document::Data::DataMeasure> PageDataMeasure() const = 0;
    virtual bool IsWorkspaceDocumentPageReady() const = 0;
    // Null without a document.
    virtual QUuid DocId() const = 0;
    virtual double ViewerScale() const = 0;
    virtual std::uint32_t PageCount() const = 0;
    virtual std::shared_ptr<Shared::Document::IPage> CurrentPage() const = 0;
    virtual std::shared_ptr<Shared::Document::IDocument> Document() const = 0;
    virtual std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> Editor() const = 0;
    virtual const Shared::Types::Framework::Event<const QString&>& PropertyChanged() const = 0;
};

// The workspace item of a window as the form sees it.
std::shared_ptr<ICalibrationWorkspace> CalibrationWorkspaceOf(
    std::shared_ptr<Workspace::WorkspaceOperationsViewItem> item);

// The page-scale calibration form: a preset, the stored default or custom
// values, applied to one page or all as one undoable step (the pages' old
// viewports go, the new ones come), kept as the default on request, and the
// default applied to a newly opened document without any scale. Also the
// calibration bar's scale indicator. Lives on its window's UI thread.
class CalibrationViewModel final : public Shared::Foundation::NotifyBase2,
                                   public std::enable_shared_from_this<CalibrationViewModel>
{
public:
    enum class SelectedOption : int { Preset = 0, Default = 1, Custom = 2 };

    using LengthUnit = Shared::Types::Numerics::LengthUnit;
    using LengthPrecision = Shared::Types::Numerics::LengthPrecision;
    using DataMeasure = Shared::Document::Data::DataMeasure;
    using CalibrationDto = Cloud::Data::CalibrationDto;

    // One PostScript point in metres.
    static constexpr double PointLength = 0.0003527777777778;

    // Settings, UI thread, store and workspace required (argument-null
    // errors naming them); the modal and dialog services may be missing.
    CalibrationViewModel(std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> canvasSettings,
                         std::shared_ptr<Services::Modal::IModalService> modalService,
                         std::shared_ptr<Services::IUIThreadService> uiThreadService,
                         std::shared_ptr<ICalibrationCacheService> calibrationCacheService,
                         std::shared_ptr<ICalibrationWorkspace> workspace,
                         std::shared_ptr<Services::IDialogService> dialogService = nullptr,
                         std::shared_ptr<Shared::Document::IPage> page = nullptr, double fromValue = 0,
                         LengthUnit fromUnit = LengthUnit::Millimeters);
    ~CalibrationViewModel() override;
    CalibrationViewModel(const CalibrationViewModel&) = delete;
    CalibrationViewModel& operator=(const CalibrationViewModel&) = delete;

    // What the views bind, under the names above; the lists and choices as
    // texts and positions.
    static const Shared::Foundation::Qml::BindingTable<CalibrationViewModel>& Bindings();

    // The 1-2-5 length at or above the value's leading digits; throws
    // ArgumentOutOfRangeException for 0 or a value without a digit.
    static double RoundUpToDenomination(double value);
    // "12.5 mm" as (12.5, Millimeters), in the current culture; 0 for no number.
    static std::pair<double, LengthUnit> ConvertToValueNUnit(const QString& text);

    // The task of the start-up read of the default.
    Shared::Types::Async::SharedTask<void> Initialised() const { return _initialised; }
    void InitialiseForm();
    void SetOption(SelectedOption option);
    // The apply command; the task ends when the scale is in force (or the
    // apply failed, which is reported).
    Shared::Types::Async::SharedTask<void> DoApplyScale();
    Shared::Types::Async::SharedTask<void> DoAutoApplyScale();
    Shared::Types::Async::SharedTask<void> SynchronizeDefault();
    std::optional<DataMeasure> CreateMeasure() const;
    bool IsDefaultCalibration() const;
    bool IsPresetCalibration() const;
    void SyncMeasurementProperties();
    void SetBlankDefaultFormValues();
    void SyncIsFractionalFeetAndInches();
    void SyncPrecisionChoices();
    void SyncMeasurementIndicatorBar();
    void DoCloseFlyout();
    // Detaches from the workspace, the settings and the store.
    void Dispose();
    // The last automatic application's task (done when none ran).
    Shared::Types::Async::SharedTask<void> LastAutoApply() const { return _lastAutoApply; }

    const std::optional<CalibrationDto>& DefaultCalibration() const { return _defaultCalibration; }
    bool IsMetricDefault() const { return _isMetricDefault; }
    const std::vector<LengthUnit>& FromUnits() const { return _fromUnits; }
    const std::vector<LengthUnit>& ToUnits() const { return _toUnits; }
    LengthUnit FromUnit() const { return _fromUnit; }
    void SetFromUnit(LengthUnit value);
    LengthUnit ToUnit() const { return _toUnit; }
    void SetToUnit(LengthUnit value);
    const std::vector<LengthPrecision>& PrecisionValues() const { return _precisionValues; }
    const std::vector<PresetCalibration>& PresetsValues() const { return _presetsValues; }
    const QString& ViewportName() const { return _viewportName; }
    void SetViewportName(const QString& value) { _viewportName = value; }
    const std::optional<DataMeasure>& Measurement() const { return _measurement; }
    void SetMeasurement(std::optional<DataMeasure> value);
    QString ScaleText() const { return _scaleText; }
    double ScaleIndicatorWidth() const { return _scaleIndicatorWidth; }
    QString MeasurementLabel() const { return _measurementLabel; }
    bool IsPreset() const { return _calibrateOption == SelectedOption::Preset; }
    bool IsDefault() const { return _calibrateOption == SelectedOption::Default; }
    bool IsCustomSettings() const { return _calibrateOption == SelectedOption::Custom; }
    SelectedOption CalibrateOption() const { return _calibrateOption; }
    bool IsFractionalFeetAndInches() const { return _isFractionalFeetAndInches; }
    void SetIsFractionalFeetAndInches(bool value);
    bool IsFractionalFeetAndInchesAllowed() const { return _isFractionalFeetAndInchesAllowed; }
    bool IsApplyToAllPages() const { return _isApplyToAllPages; }
    void SetIsApplyToAllPages(bool value);
    bool IsSetAsDefault() const { return _isSetAsDefault; }
    void SetIsSetAsDefault(bool value);
    bool IsAutoApplyToDocuments() const { return _isAutoApplyToDocuments; }
    void SetIsAutoApplyToDocuments(bool value);
    QString FromValue() const { return _fromValue; }
    void SetFromValue(const QString& value);
    QString ToValue() const { return _toValue; }
    void SetToValue(const QString& value);
    const std::optional<PresetCalibration>& SelectedPreset() const { return _selectedPreset; }
    void SetSelectedPreset(std::optional<PresetCalibration> value);
    const std::optional<LengthPrecision>& SelectedPrecision() const { return _selectedPrecision; }
    void SetSelectedPrecision(std::optional<LengthPrecision> value);
    bool IsFocusFromValueTextBox() const { return _isFocusFromValueTextBox; }
    bool IsFocusToValueTextBox() const { return _isFocusToValueTextBox; }
    QObject* ActiveFlyoutBase() const { return _activeFlyoutBase.data(); }
    void SetActiveFlyoutBase(QObject* flyout);
    bool CanApplyScale() const;

    Shared::Foundation::DelegateCommand<void> ApplyScaleCommand{[this] { ApplyScale(); }, false};
    Shared::Foundation::DelegateCommand<void> SetPresetsSettingsCommand{[this] { SetOption(SelectedOption::Preset); }};
    Shared::Foundation::DelegateCommand<void> SetDefaultCommand{[this] { SetOption(SelectedOption::Default); }};
    Shared::Foundation::DelegateCommand<void> SetCustomSettingsCommand{[this] { SetOption(SelectedOption::Custom); }};
    Shared::Foundation::DelegateCommand<void> CloseFlyoutCommand{[this] { DoCloseFlyout(); }};
    // The flyout that opens on the form (OnFlyoutOpening).
    Shared::Foundation::DelegateCommand<QVariant> FlyoutOpeningCommand{
        [this](const QVariant& flyout) { OnFlyoutOpening(flyout.value<QObject*>()); }};
    // Escape in the modal form.
    Shared::Foundation::DelegateCommand<void> CloseModalCommand{[this] { CloseModal(); }};

    void ApplyScale();
    void OnFlyoutOpening(QObject* flyout);
    void CloseModal();

    // The texts and positions the views show.
    int CalibrateOptionValue() const { return static_cast<int>(_calibrateOption); }
    QStringList PresetTitles() const;
    int SelectedPresetIndex() const;
    void SetSelectedPresetIndex(int index);
    bool HasDefault() const { return _defaultCalibration.has_value(); }
    QString DefaultText() const;
    QStringList FromUnitNames() const;
    int FromUnitIndex() const;
    void SetFromUnitIndex(int index);
    QStringList ToUnitNames() const;
    int ToUnitIndex() const;
    void SetToUnitIndex(int index);
    QStringList PrecisionNames() const;
    int PrecisionIndex() const;
    void SetPrecisionIndex(int index);
    bool HasFlyout() const { return !_activeFlyoutBase.isNull(); }

private:
    template <typename T>
    void Set(T& field, T value, const char* name);
    void Changed(const QString& name);
    void OnOwnPropertyChanged(const QString& name);
    void OnWorkspacePropertyChanged(const QString& name);
    void OnSettingChanged(const QString& name);
    Shared::Types::Async::SharedTask<void> Initialise(std::shared_ptr<Shared::Document::IPage> page, double fromValue,
                                                      LengthUnit fromUnit);
    Shared::Types::Async::SharedTask<void> ReloadDefault();
    Shared::Types::Async::SharedTask<void> ReportFailure(std::exception_ptr error);
    std::optional<double> ParseNumber(const QString& text) const;
    // Replaces the pages' viewports by ones carrying the measure, as one
    // undoable step; each page keeps its own crop box.
    static void ReplaceViewports(Shared::Canvas::Model::Data::ContextDoc::IDataEditor& editor,
                                 const std::vector<std::shared_ptr<Shared::Document::IPage>>& pages,
                                 const DataMeasure& measure, const QString& name);

    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> _canvasSettings;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<ICalibrationCacheService> _calibrationCacheService;
    std::shared_ptr<ICalibrationWorkspace> _workspace;
    std::shared_ptr<Services::IDialogService> _dialogService;

    std::shared_ptr<Shared::Document::IPage> _targetPage;
    QUuid _docId;

    std::optional<CalibrationDto> _defaultCalibration;
    bool _isMetricDefault = false;
    std::vector<LengthUnit> _fromUnits;
    std::vector<LengthUnit> _toUnits;
    LengthUnit _fromUnit = LengthUnit::Millimeters;
    LengthUnit _toUnit = LengthUnit::Meters;
    std::vector<LengthPrecision> _precisionValues;
    std::vector<PresetCalibration> _presetsValues;
    QString _viewportName = QStringLiteral("New Viewport");
    std::optional<DataMeasure> _measurement;
    QString _scaleText;
    double _scaleIndicatorWidth = 0;
    QString _measurementLabel;
    SelectedOption _calibrateOption = SelectedOption::Custom;
    bool _isFractionalFeetAndInches = false;
    bool _isFractionalFeetAndInchesAllowed = false;
    bool _isApplyToAllPages = false;
    bool _isSetAsDefault = false;
    bool _isAutoApplyToDocuments = false;
    QString _fromValue;
    QString _toValue;
    std::optional<PresetCalibration> _selectedPreset;
    std::optional<LengthPrecision> _selectedPrecision;
    bool _isFocusFromValueTextBox = false;
    bool _isFocusToValueTextBox = false;
    QPointer<QObject> _activeFlyoutBase;
    bool _isApplying = false;

    Shared::Types::Async::SharedTask<void> _initialised;
    Shared::Types::Async::SharedTask<void> _lastAutoApply;
    Shared::Types::Framework::EventConnection _workspaceConnection;
    Shared::Types::Framework::EventConnection _settingsConnection;
    Shared::Types::Framework::EventConnection _storeConnection;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Measurement
