/*
 * Holds the state of the calibration form and puts the chosen scale on one page or on all pages as
 * viewports. Field changes go through Set and Changed, which run the form's own reactions, then
 * tell the views and refresh the apply command. The scale comes from one of three options: typed
 * values, a preset or the stored default. Events from the workspace, the settings and the
 * default's store keep the form current. Edits run on a worker through ReplaceViewports, and the
 * coroutines check a weak flag after an await before touching the form again.
 */
#include "Kv.App/Views/Measurement/CalibrationViewModel.h"

#include "Kv.App/Extensions/DataMeasureExtensions.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/LengthUnitExtensions.h"
#include "Kv.Shared.Types/Numerics/NumberParser.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QVariant>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Kestrova::Views::Measurement {

using Extensions::DataMeasureExtensions;
using Shared::Diagnostics::NumberFormatter;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Data::DataViewport;
using Shared::Types::Async::SharedTask;
using Shared::Types::Numerics::Length;
using Shared::Types::Numerics::LengthPrecisionType;
using Shared::Types::Numerics::LengthUnitExtensions;
using Shared::Types::Numerics::NumberParser;
using LengthUnit = Shared::Types::Numerics::LengthUnit;
using LengthPrecision = Shared::Types::Numerics::LengthPrecision;

namespace {

// A coroutine with nothing to await, so that _lastAutoApply holds a task from construction on,
// before a document has been auto-scaled.
SharedTask<void> CompletedCalibrationTask()
{
    co_return;
}

// Texts made here go into the value fields and are read back by ParseNumber, so the two must agree
// on the notation.
QString FormNumberText(double value)
{
    return NumberFormatter::Format(value, u"G", QLocale());
}

// Adapts the workspace item to what the form needs. Nothing is cached: each call asks the item
// again, so a change of document shows at the next call.
class WorkspaceItemCalibration final : public ICalibrationWorkspace
{
public:
    explicit WorkspaceItemCalibration(std::shared_ptr<Workspace::WorkspaceOperationsViewItem> item)
        : _item(std::move(item))
    {
        Shared::Diagnostics::Guard::IsNotNull(_item, "item");
    }

    std::optional<Shared::Document::Data::DataMeasure> PageDataMeasure() const override
    {
        return _item->PageDataMeasure();
    }
    bool IsWorkspaceDocumentPageReady() const override { return _item->IsWorkspaceDocumentPageReady(); }
    // Without a document host the id is null, which keeps OnWorkspacePropertyChanged from
    // auto-applying.
    QUuid DocId() const override { return _item->DocumentHost() ? _item->DocumentHost()->DocId() : QUuid(); }
    double ViewerScale() const override { return _item->ViewerScale(); }
    // A negative count is raised to 0 before the cast; -1 would otherwise become 4294967295 pages.
    std::uint32_t PageCount() const override { return static_cast<std::uint32_t>(std::max(0, _item->PageCount())); }
    std::shared_ptr<Shared::Document::IPage> CurrentPage() const override { return _item->CurrentPage(); }
    std::shared_ptr<Shared::Document::IDocument> Document() const override
    {
        const auto doc = Doc();
        return doc ? doc->Document() : nullptr;
    }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> Editor() const override
    {
        auto doc = Doc();
        if (!doc)
            return nullptr;
        // The returned pointer shares ownership of the document but points at its editor, so
        // whoever holds the editor, such as the worker in DoApplyScale, keeps the document alive.
        // The address has to be taken before doc is moved from.
        auto* editor = &doc->DataEditor();
        return std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>(std::move(doc), editor);
    }
    const Shared::Types::Framework::Event<const QString&>& PropertyChanged() const override
    {
        return _item->PropertyChanged;
    }

private:
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> Doc() const
    {
        return _item->DocumentHost() ? _item->DocumentHost()->Doc() : nullptr;
    }

    std::shared_ptr<Workspace::WorkspaceOperationsViewItem> _item;
};

bool ContainsUnit(const std::vector<LengthUnit>& units, LengthUnit unit)
{
    return std::find(units.begin(), units.end(), unit) != units.end();
}

} // namespace

// A null item throws from the adapter's constructor.
std::shared_ptr<ICalibrationWorkspace> CalibrationWorkspaceOf(std::shared_ptr<Workspace::WorkspaceOperationsViewItem> item)
{
    return std::make_shared<WorkspaceItemCalibration>(std::move(item));
}

// The modal and dialog services may be null and are tested where they are used; the other four
// services are required. The steps below run in a fixed order: lists and settings first, then the
// fields that depend on them, and the asynchronous read of the default last.
CalibrationViewModel::CalibrationViewModel(
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> canvasSettings,
    std::shared_ptr<Services::Modal::IModalService> modalService, std::shared_ptr<Services::IUIThreadService> uiThreadService,
    std::shared_ptr<ICalibrationCacheService> calibrationCacheService, std::shared_ptr<ICalibrationWorkspace> workspace,
    std::shared_ptr<Services::IDialogService> dialogService, std::shared_ptr<Shared::Document::IPage> page,
    double fromValue, LengthUnit fromUnit)
    : _canvasSettings(std::move(canvasSettings))
    , _modalService(std::move(modalService))
    , _uiThreadService(std::move(uiThreadService))
    , _calibrationCacheService(std::move(calibrationCacheService))
    , _workspace(std::move(workspace))
    , _dialogService(std::move(dialogService))
{
    Shared::Diagnostics::Guard::IsNotNull(_canvasSettings, "canvasSettings");
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Shared::Diagnostics::Guard::IsNotNull(_calibrationCacheService, "calibrationCacheService");
    Shared::Diagnostics::Guard::IsNotNull(_workspace, "workspaceOperationsItem");

    // The positions in these lists are the indexes the views bind to. InitialiseForm also uses
    // them to decide whether the units in a page's label can be shown in the form.
    _fromUnits = {LengthUnit::Inches, LengthUnit::Centimeters, LengthUnit::Millimeters};
    _toUnits = {LengthUnit::Inches,      LengthUnit::Feet,        LengthUnit::Yards,  LengthUnit::Miles,
                LengthUnit::Millimeters, LengthUnit::Centimeters, LengthUnit::Meters, LengthUnit::Kilometers};
    _presetsValues = PresetCalibration::GetDefaultList();
    _isMetricDefault = _canvasSettings->IsMetric();
    _lastAutoApply = CompletedCalibrationTask();

    // Handlers hold this weak pointer beside the raw this. It expires with the form, so a call
    // that was queued earlier and runs later finds nothing to lock and does not touch the form.
    std::weak_ptr<bool> alive = _alive;
    _workspaceConnection = _workspace->PropertyChanged().Subscribe([this, alive](const QString& name) {
        // The item announces on the UI thread; the form reacts there.
        if (alive.lock())
            OnWorkspacePropertyChanged(name);
    });
    // The lambda holds the UI service itself, so it can post the call without reaching through
    // this; only the posted part touches the form, after the check.
    _settingsConnection = _canvasSettings->SettingChanged().Subscribe([this, alive, ui = _uiThreadService](QString name) {
        ui->Invoke([this, alive, name] {
            if (alive.lock())
                OnSettingChanged(name);
        }, false);
    });

    // Written straight to the field, because the sync is called directly below and needs no round
    // trip through the UI service.
    _measurement = _workspace->PageDataMeasure();
    _calibrateOption = SelectedOption::Custom;
    // Selecting a preset also switches the option to Preset. The sync that follows then picks the
    // option that fits the page; Default cannot win yet, as no default has been read. The list of
    // presets must not be empty.
    SetSelectedPreset(_presetsValues.front());
    SyncMeasurementProperties();
    SyncPrecisionChoices();

    // Subscribed before the first read below, so a save that lands while that read is under way
    // still leads to a reload.
    _storeConnection = _calibrationCacheService->Changed().Subscribe([this, alive, ui = _uiThreadService] {
        ui->Invoke([this, alive] {
            if (alive.lock())
                Shared::Types::Async::FireAndForget(ReloadDefault(), QStringLiteral("Unable to read the default calibration"));
        }, false);
    });
    _initialised = Initialise(std::move(page), fromValue, fromUnit);
}

CalibrationViewModel::~CalibrationViewModel()
{
    Dispose();
}

// Can run twice: the modal view calls it when it goes, and the destructor calls it again.
void CalibrationViewModel::Dispose()
{
    *_alive = false;
    _workspaceConnection.Disconnect();
    _settingsConnection.Disconnect();
    _storeConnection.Disconnect();
}

// An equal value ends here without a notification. That is what stops the chains of reactions in
// OnOwnPropertyChanged from circling. The field already holds the new value when Changed runs, so
// reactions can read it.
template <typename T>
void CalibrationViewModel::Set(T& field, T value, const char* name)
{
    if (field == value)
        return;
    field = std::move(value);
    Changed(QString::fromLatin1(name));
}

// The form's own reactions run before the views are told. With "SelectedPreset", for example, the
// option and the fraction box are already in step, and have been announced, when the views hear of
// the preset itself. A name that is not in the table below has no derived names.
void CalibrationViewModel::Changed(const QString& name)
{
    OnOwnPropertyChanged(name);
    RaisePropertyChanged(name);
    // What the views show of it.
    static const QHash<QString, QStringList> shown = {
        {QStringLiteral("CalibrateOption"), {QStringLiteral("CalibrateOptionValue")}},
        {QStringLiteral("SelectedPreset"), {QStringLiteral("SelectedPresetIndex")}},
        {QStringLiteral("DefaultCalibration"), {QStringLiteral("HasDefault"), QStringLiteral("DefaultText")}},
        {QStringLiteral("FromUnit"), {QStringLiteral("FromUnitIndex")}},
        {QStringLiteral("ToUnit"), {QStringLiteral("ToUnitIndex")}},
        {QStringLiteral("PrecisionValues"), {QStringLiteral("PrecisionNames"), QStringLiteral("PrecisionIndex")}},
        {QStringLiteral("SelectedPrecision"), {QStringLiteral("PrecisionIndex")}},
        {QStringLiteral("ActiveFlyoutBase"), {QStringLiteral("HasFlyout")}},
    };
    for (const auto& derived : shown.value(name))
        RaisePropertyChanged(derived);
    // The apply button follows the form on every change.
    ApplyScaleCommand.SetIsEnabled(CanApplyScale());
}

// One table, built on the first call and shared by all forms. The names must match those raised
// through Changed, or a view would not hear of the change. Properties given without a setter are
// read-only for the markup.
const Shared::Foundation::Qml::BindingTable<CalibrationViewModel>& CalibrationViewModel::Bindings()
{
    using VM = CalibrationViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("CalibrateOptionValue", &VM::CalibrateOptionValue)
                                  .Property("PresetTitles", &VM::PresetTitles)
                                  .Property("SelectedPresetIndex", &VM::SelectedPresetIndex, &VM::SetSelectedPresetIndex)
                                  .Property("HasDefault", &VM::HasDefault)
                                  .Property("DefaultText", &VM::DefaultText)
                                  .Property("FromValue", &VM::FromValue, &VM::SetFromValue)
                                  .Property("ToValue", &VM::ToValue, &VM::SetToValue)
                                  .Property("FromUnitNames", &VM::FromUnitNames)
                                  .Property("FromUnitIndex", &VM::FromUnitIndex, &VM::SetFromUnitIndex)
                                  .Property("ToUnitNames", &VM::ToUnitNames)
                                  .Property("ToUnitIndex", &VM::ToUnitIndex, &VM::SetToUnitIndex)
                                  .Property("PrecisionNames", &VM::PrecisionNames)
                                  .Property("PrecisionIndex", &VM::PrecisionIndex, &VM::SetPrecisionIndex)
                                  .Property("IsFractionalFeetAndInches", &VM::IsFractionalFeetAndInches,
                                            &VM::SetIsFractionalFeetAndInches)
                                  .Property("IsFractionalFeetAndInchesAllowed", &VM::IsFractionalFeetAndInchesAllowed)
                                  .Property("IsApplyToAllPages", &VM::IsApplyToAllPages, &VM::SetIsApplyToAllPages)
                                  .Property("IsSetAsDefault", &VM::IsSetAsDefault, &VM::SetIsSetAsDefault)
                                  .Property("IsAutoApplyToDocuments", &VM::IsAutoApplyToDocuments,
                                            &VM::SetIsAutoApplyToDocuments)
                                  .Property("IsFocusFromValueTextBox", &VM::IsFocusFromValueTextBox)
                                  .Property("IsFocusToValueTextBox", &VM::IsFocusToValueTextBox)
                                  .Property("HasFlyout", &VM::HasFlyout)
                                  .Property("ScaleText", &VM::ScaleText)
                                  .Property("ScaleIndicatorWidth", &VM::ScaleIndicatorWidth)
                                  .Property("MeasurementLabel", &VM::MeasurementLabel)
                                  .Command("ApplyScaleCommand", &VM::ApplyScaleCommand)
                                  .Command("SetPresetsSettingsCommand", &VM::SetPresetsSettingsCommand)
                                  .Command("SetDefaultCommand", &VM::SetDefaultCommand)
                                  .Command("SetCustomSettingsCommand", &VM::SetCustomSettingsCommand)
                                  .Command("CloseFlyoutCommand", &VM::CloseFlyoutCommand)
                                  .Command("FlyoutOpeningCommand", &VM::FlyoutOpeningCommand)
                                  .Command("CloseModalCommand", &VM::CloseModalCommand);
    return table;
}

// Reads the stored default, then fills in the measured length. A failed read is reported and the
// form goes on without a default. The form may be destroyed during either await, so the flag is
// checked after each before a member is touched.
SharedTask<void> CalibrationViewModel::Initialise(std::shared_ptr<Shared::Document::IPage> page, double fromValue,
                                                 LengthUnit fromUnit)
{
    _targetPage = std::move(page);
    std::weak_ptr<bool> alive = _alive;
    std::optional<CalibrationDto> stored;
    // The exception is carried out of the handler because C++ does not allow co_await inside a
    // catch block.
    std::exception_ptr failure;
    try {
        auto getting = _calibrationCacheService->Get();
        stored = co_await std::move(getting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive.lock())
        co_return;
    if (failure) {
        // The form still opens, without a default.
        auto reporting = ReportFailure(failure);
        co_await std::move(reporting);
        if (!alive.lock())
            co_return;
    }
    Set(_defaultCalibration, stored, "DefaultCalibration");
    // The fallback 1 stands for a length that cannot be converted or comes out below 0.0001 after
    // rounding to four decimals. One inch shown in millimetres gives 25.4.
    double value = 1;
    if (std::isfinite(fromValue) && Length::FactorOf(fromUnit) && Length::FactorOf(_fromUnit)) {
        value = std::round(Length::Convert(fromValue, fromUnit, _fromUnit) * 10000.0) / 10000.0;
        if (!std::isfinite(value) || value < 0.0001)
            value = 1;
    }
    // Filled in before the option is set: if the option changes to Custom below, the focus then
    // goes to the second field, as the first is no longer empty.
    SetFromValue(FormNumberText(value));
    SetActiveFlyoutBase(nullptr);
    SetOption(SelectedOption::Custom);
}

// A failed read is not caught here; it stays in the task that the caller hands to FireAndForget.
// The default already shown is then kept.
SharedTask<void> CalibrationViewModel::ReloadDefault()
{
    std::weak_ptr<bool> alive = _alive;
    auto getting = _calibrationCacheService->Get();
    auto stored = co_await std::move(getting);
    if (alive.lock())
        Set(_defaultCalibration, stored, "DefaultCalibration");
}

void CalibrationViewModel::SetOption(SelectedOption option)
{
    Set(_calibrateOption, option, "CalibrateOption");
}

void CalibrationViewModel::SetFromUnit(LengthUnit value) { Set(_fromUnit, value, "FromUnit"); }
void CalibrationViewModel::SetToUnit(LengthUnit value) { Set(_toUnit, value, "ToUnit"); }
void CalibrationViewModel::SetMeasurement(std::optional<DataMeasure> value) { Set(_measurement, std::move(value), "Measurement"); }
void CalibrationViewModel::SetIsFractionalFeetAndInches(bool value) { Set(_isFractionalFeetAndInches, value, "IsFractionalFeetAndInches"); }
void CalibrationViewModel::SetIsApplyToAllPages(bool value) { Set(_isApplyToAllPages, value, "IsApplyToAllPages"); }
void CalibrationViewModel::SetIsSetAsDefault(bool value) { Set(_isSetAsDefault, value, "IsSetAsDefault"); }
void CalibrationViewModel::SetIsAutoApplyToDocuments(bool value) { Set(_isAutoApplyToDocuments, value, "IsAutoApplyToDocuments"); }
void CalibrationViewModel::SetFromValue(const QString& value) { Set(_fromValue, value, "FromValue"); }
void CalibrationViewModel::SetToValue(const QString& value) { Set(_toValue, value, "ToValue"); }
void CalibrationViewModel::SetSelectedPreset(std::optional<PresetCalibration> value) { Set(_selectedPreset, std::move(value), "SelectedPreset"); }
void CalibrationViewModel::SetSelectedPrecision(std::optional<LengthPrecision> value) { Set(_selectedPrecision, std::move(value), "SelectedPrecision"); }

void CalibrationViewModel::SetActiveFlyoutBase(QObject* flyout)
{
    if (_activeFlyoutBase.data() == flyout)
        return;
    _activeFlyoutBase = flyout;
    Changed(QStringLiteral("ActiveFlyoutBase"));
}

// Maps a changed property to what must follow from it. The calls here lead back through Set and
// Changed, so one change can run several levels deep before it returns.
void CalibrationViewModel::OnOwnPropertyChanged(const QString& name)
{
    if (name == u"CalibrateOption") {
        // Leaving Custom drops both focus flags. Entering it raises exactly one: the first field
        // if that is blank, otherwise the second.
        Set(_isFocusFromValueTextBox, false, "IsFocusFromValueTextBox");
        Set(_isFocusToValueTextBox, false, "IsFocusToValueTextBox");
        if (_calibrateOption == SelectedOption::Custom) {
            if (_fromValue.trimmed().isEmpty())
                Set(_isFocusFromValueTextBox, true, "IsFocusFromValueTextBox");
            else
                Set(_isFocusToValueTextBox, true, "IsFocusToValueTextBox");
        }
        SyncIsFractionalFeetAndInches();
    } else if (name == u"Measurement") {
        std::weak_ptr<bool> alive = _alive;
        // A measurement can be set after an await in DoApplyScale, so the sync is passed to the UI
        // service and checks that the form still exists.
        _uiThreadService->Invoke([this, alive] {
            if (alive.lock())
                SyncMeasurementProperties();
        }, true);
    } else if (name == u"FromUnit" || name == u"ToUnit") {
        SyncIsFractionalFeetAndInches();
    } else if (name == u"IsFractionalFeetAndInches") {
        SyncPrecisionChoices();
    } else if (name == u"IsSetAsDefault") {
        // Ticking or clearing the box takes the auto-apply choice from the settings again.
        SetIsAutoApplyToDocuments(_canvasSettings->EnableAutoApplyCalibration());
    } else if (name == u"IsAutoApplyToDocuments") {
        // The comparison breaks the loop between the two: a write to the settings comes back
        // through OnSettingChanged, which sets this same property.
        if (_canvasSettings->EnableAutoApplyCalibration() != _isAutoApplyToDocuments)
            _canvasSettings->SetEnableAutoApplyCalibration(_isAutoApplyToDocuments);
    } else if (name == u"SelectedPreset") {
        // Any change of preset selects the Preset option, so code that wants another option has to
        // set it after the preset.
        SetOption(SelectedOption::Preset);
        SyncIsFractionalFeetAndInches();
    }
}

void CalibrationViewModel::OnSettingChanged(const QString& name)
{
    if (name == u"EnableAutoApplyCalibration")
        SetIsAutoApplyToDocuments(_canvasSettings->EnableAutoApplyCalibration());
}

// Follows the workspace. A page's new measure replaces the form's, a newly ready document may get
// the default scale, and a new zoom only redraws the scale bar.
void CalibrationViewModel::OnWorkspacePropertyChanged(const QString& name)
{
    if (name == u"PageDataMeasure") {
        SetMeasurement(_workspace->PageDataMeasure());
    } else if (name == u"IsWorkspaceDocumentPageReady") {
        if (!_workspace->IsWorkspaceDocumentPageReady())
            return;
        // Readiness can be reported more than once for a document; the remembered id lets the
        // steps below run once for each change of document. The id is stored before the auto-apply
        // starts, so a repeated report meanwhile does not start a second one.
        const QUuid id = _workspace->DocId();
        if (id == _docId)
            return;
        SetMeasurement(_workspace->PageDataMeasure());
        _docId = id;
        if (_canvasSettings->EnableAutoApplyCalibration() && !_docId.isNull())
            _lastAutoApply = DoAutoApplyScale();
    } else if (name == u"ViewerScale") {
        SyncMeasurementIndicatorBar();
    }
}

// Resets units and precision to the metric or imperial starting values, then picks the option that
// fits the page's measure. A typed length is kept; only an empty one becomes "1".
void CalibrationViewModel::SetBlankDefaultFormValues()
{
    if (_isMetricDefault) {
        SetSelectedPrecision(LengthPrecision(2, LengthPrecisionType::Decimal));
        SetFromUnit(LengthUnit::Millimeters);
        SetToUnit(LengthUnit::Meters);
    } else {
        // Sixteenths of an inch are fractions: the choice and its list follow.
        SetFromUnit(LengthUnit::Inches);
        // Comes before the fraction box, because a change of unit under the Custom option clears
        // that box while the target unit is not imperial. The box in turn resets the precision,
        // which is therefore set last.
        SetToUnit(LengthUnit::Feet);
        SetIsFractionalFeetAndInches(true);
        SetSelectedPrecision(LengthPrecision(4, LengthPrecisionType::Fractional));
    }
    if (_fromValue.isEmpty())
        SetFromValue(QStringLiteral("1"));
    // The default is tested first, so a page whose scale equals both the stored default and a
    // preset shows as Default.
    if (IsDefaultCalibration())
        SetOption(SelectedOption::Default);
    else if (IsPresetCalibration())
        SetOption(SelectedOption::Preset);
    else
        SetOption(SelectedOption::Custom);
}

// Puts the form in step with _measurement, which may be empty. The units and precision get their
// starting values in both cases; the page's own numbers reach the fields later, when
// InitialiseForm runs on opening the flyout.
void CalibrationViewModel::SyncMeasurementProperties()
{
    SetBlankDefaultFormValues();
    if (_measurement) {
        Set(_measurementLabel, _measurement->RatioLabel(), "MeasurementLabel");
        SyncMeasurementIndicatorBar();
    } else {
        // An uncalibrated page shows no scale, not the previous page's.
        Set(_measurementLabel, QString(), "MeasurementLabel");
        Set(_scaleText, QString(), "ScaleText");
        Set(_scaleIndicatorWidth, 0.0, "ScaleIndicatorWidth");
    }
}

// Brings a value to 1, 2, 5 or 10 times its power of ten, judged by its first two significant
// digits. So 0.034 has exponent -2 and digits 3 and 4; the 3 goes up to 4, which picks 5, and the
// result is 0.05. Zero has no leading digit and throws; SyncMeasurementIndicatorBar catches that.
double CalibrationViewModel::RoundUpToDenomination(double value)
{
    const int exponent = value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::abs(value))));
    char buffer[64];
    // The shortest decimal text is used so that the digits are those a reader would see, not the
    // tail of the binary fraction.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::vector<int> digits;
    for (const char* c = buffer; ec == std::errc() && c < end; ++c) {
        if (*c >= '0' && *c <= '9')
            digits.push_back(*c - '0');
    }
    // Skips leading zeros: "0.034" yields the digits 0, 0, 3, 4, of which 3 and 4 count.
    const auto first = std::find_if(digits.begin(), digits.end(), [](int d) { return d != 0; });
    const std::vector<int> significant(first, digits.end());
    int f = significant.empty() ? 0 : significant[0];
    // A second digit of 0, 1 or 2 does not raise the first, so the result can lie slightly below
    // the value: 1.25 gives 1, while 1.37 gives 2.
    if (significant.size() > 1 && significant[1] > 2)
        ++f;
    double multiplier = 0;
    if (f == 1)
        multiplier = 1;
    else if (f == 2)
        multiplier = 2;
    else if (f >= 3 && f <= 5)
        multiplier = 5;
    else if (f >= 6 && f <= 10)
        multiplier = 10;
    else
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("value"), value,
                                                               QStringLiteral("No leading digit to round."));
    return std::pow(10.0, exponent) * multiplier;
}

// Splits text such as "10ft" into its number and unit. The first run of letters is the unit; a
// number that cannot be read becomes 0.
std::pair<double, LengthUnit> CalibrationViewModel::ConvertToValueNUnit(const QString& text)
{
    static const QRegularExpression letters(QStringLiteral("([a-zA-Z]+)"));
    const auto match = letters.match(text);
    const QString unitText = match.hasMatch() ? match.captured(1) : QString();
    qsizetype start = 0;
    qsizetype stop = text.size();
    // Strips single characters that occur in the unit from either end, so the unit may stand
    // before or after the number. For "10ft" the end loop drops "t" and "f" and leaves "10". An
    // empty unit strips nothing.
    while (start < stop && unitText.contains(text[start]))
        ++start;
    while (stop > start && unitText.contains(text[stop - 1]))
        --stop;
    const auto value = NumberParser::TryParseDouble(QStringView(text).mid(start, stop - start));
    return {value.value_or(0), LengthUnitExtensions::ToLengthUnit(unitText)};
}

// Works out the scale bar: a round real-world length and the width that stands for it. It depends
// on the zoom and the measure, so it runs on a change of either. On unusable numbers it leaves the
// last text and width in place.
void CalibrationViewModel::SyncMeasurementIndicatorBar()
{
    if (!_measurement)
        return;
    try {
        const double scale = _workspace->ViewerScale();
        const auto& scaleX = _measurement->ScaleX();
        // Written as !(scale > 0) so that NaN is caught too; the division below needs a positive
        // zoom.
        if (!(scale > 0) || !std::isfinite(scale) || !scaleX || scaleX->isEmpty())
            return;
        // 50 screen units at this zoom, one unit at zoom 1 being one point;
        // worked out from the measure's numbers, not from its text.
        const double points = 50.0 / scale;
        // Without a distance entry the factor is 1, so the X scale alone gives the length.
        const double distanceFactor =
            _measurement->Distance() && !_measurement->Distance()->isEmpty() ? _measurement->Distance()->first().Multiplier() : 1.0;
        const double v = points * scaleX->first().Multiplier() * distanceFactor;
        const LengthUnit u = LengthUnitExtensions::ToLengthUnit(scaleX->first().Units());
        if (!std::isfinite(v))
            return;
        // At zoom 2 the bar covers 25 points. With an X multiplier of 0.1 and a distance factor of
        // 1, v is 2.5, which rounds to 5, and the width is 20 * 5 / 2.5 = 40. The width is capped
        // at 100.
        const double r = RoundUpToDenomination(v);
        Set(_scaleText, FormNumberText(r) + PresetCalibration::UnitShortName(u), "ScaleText");
        Set(_scaleIndicatorWidth, std::min(100.0, 20.0 * r / v), "ScaleIndicatorWidth");
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to round up number to denomination"));
    }
}

// The match goes by the label text alone; a null label matches no preset.
bool CalibrationViewModel::IsPresetCalibration() const
{
    return _measurement && !_measurement->RatioLabel().isNull()
           && PresetCalibration::GetMatch(_measurement->RatioLabel()).has_value();
}

// Converts the stored default just as CreateMeasure does, with millimetres, so that a page scaled
// from it compares equal. Equal labels are not enough: the first distance entry has to be the same
// as well, and both measures must have one.
bool CalibrationViewModel::IsDefaultCalibration() const
{
    if (!_measurement || !_measurement->Distance() || _measurement->Distance()->isEmpty() || !_defaultCalibration)
        return false;
    const auto converted = DataMeasureExtensions::ToDataMeasure(*_defaultCalibration, LengthUnit::Millimeters);
    return _measurement->RatioLabel() == converted.RatioLabel() && converted.Distance()
           && !converted.Distance()->isEmpty() && _measurement->Distance()->first() == converted.Distance()->first();
}

// Fills the form from the page's measure when the flyout opens. It tries a preset, then the stored
// default, and last reads the numbers out of the label. Without a measure or a label the form
// keeps what it holds.
void CalibrationViewModel::InitialiseForm()
{
    if (!_measurement || _measurement->RatioLabel().trimmed().isEmpty())
        return;
    if (!_measurement->Distance() || _measurement->Distance()->isEmpty()) {
        SetBlankDefaultFormValues();
        return;
    }
    const auto d = _measurement->Distance()->first();
    if (IsPresetCalibration()) {
        const auto preset = PresetCalibration::GetMatch(_measurement->RatioLabel());
        // The preset goes first: selecting it can switch the fraction box, which resets the
        // precision to a standard value. The preset's own precision must come after that.
        SetSelectedPreset(preset);
        SetSelectedPrecision(LengthPrecision(static_cast<std::uint32_t>(preset->Precision),
                                             preset->IsFractional() ? LengthPrecisionType::Fractional
                                                                    : LengthPrecisionType::Decimal));
        SetOption(SelectedOption::Preset);
        return;
    }
    if (IsDefaultCalibration()) {
        const auto converted = DataMeasureExtensions::ToDataMeasure(*_defaultCalibration, LengthUnit::Millimeters);
        if (const auto precision = DataMeasureExtensions::ToLengthPrecision(converted.Distance()->first()))
            SetSelectedPrecision(precision);
        SetOption(SelectedOption::Default);
        return;
    }
    try {
        QString label = _measurement->RatioLabel();
        // A label "1 in = 10 ft" becomes "1in=10ft" and splits into "1in" and "10ft". A label
        // without exactly one equals sign leaves the fields untouched.
        label.remove(QLatin1Char(' '));
        const QStringList parts = label.split(QLatin1Char('='));
        if (parts.size() != 2)
            return;
        const auto [fromValue, fromUnit] = ConvertToValueNUnit(parts[0]);
        const auto [toValue, toUnit] = ConvertToValueNUnit(parts[1]);
        // The form can only show units from its own lists; with another unit it falls back to the
        // starting values.
        if (!ContainsUnit(_fromUnits, fromUnit) || !ContainsUnit(_toUnits, toUnit)) {
            SetBlankDefaultFormValues();
            return;
        }
        SetFromValue(FormNumberText(fromValue));
        SetToValue(FormNumberText(toValue));
        SetFromUnit(fromUnit);
        SetToUnit(toUnit);
        // Follows the units, since changing them can clear the fraction box. The precision is set
        // last, because a change of this box replaces the list of precisions and selects a
        // standard one.
        SetIsFractionalFeetAndInches(d.Format() == Shared::Document::Data::NumberFormatType::Fraction);
        SetOption(SelectedOption::Custom);
        if (const auto precision = DataMeasureExtensions::ToLengthPrecision(d))
            SetSelectedPrecision(precision);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to parse content from Measurement RatioLabel"));
        SetBlankDefaultFormValues();
    }
}

// Derives from the active option whether feet-and-inch fractions can be chosen, and corrects the
// box to suit. Fractions are allowed only for an imperial target unit.
void CalibrationViewModel::SyncIsFractionalFeetAndInches()
{
    const auto sync = [this](LengthUnit toUnit, std::optional<bool> fractional) {
        const bool imperial = LengthUnitExtensions::IsImperialUnit(toUnit);
        // A given value is taken as it is. Without one, the box is cleared for a non-imperial unit
        // and otherwise keeps the user's choice.
        if (fractional)
            SetIsFractionalFeetAndInches(*fractional);
        else if (!imperial)
            SetIsFractionalFeetAndInches(false);
        Set(_isFractionalFeetAndInchesAllowed, imperial, "IsFractionalFeetAndInchesAllowed");
    };
    switch (_calibrateOption) {
    case SelectedOption::Custom:
        sync(_toUnit, std::nullopt);
        break;
    case SelectedOption::Preset:
        // A preset states for itself whether it is fractional, so it overrides the box.
        if (_selectedPreset)
            sync(_selectedPreset->ToUnit, _selectedPreset->IsFractional());
        break;
    case SelectedOption::Default:
        if (_defaultCalibration)
            sync(_defaultCalibration->ToUnit, std::nullopt);
        break;
    }
}

// Swaps the list of precisions to suit the fraction box and selects that list's standard entry. An
// earlier choice is lost, so callers with a precision of their own set it afterwards.
void CalibrationViewModel::SyncPrecisionChoices()
{
    if (_isFractionalFeetAndInches) {
        _precisionValues = LengthPrecision::GetDefaultFractionPrecisions();
        // The list is announced before the new selection is made, so the index the views then read
        // is looked up in the new list. This goes straight to Changed, as the list is assigned
        // without a comparison.
        Changed(QStringLiteral("PrecisionValues"));
        SetSelectedPrecision(LengthPrecision(4, LengthPrecisionType::Fractional));
    } else {
        _precisionValues = LengthPrecision::GetDefaultDecimalPrecisions();
        Changed(QStringLiteral("PrecisionValues"));
        SetSelectedPrecision(LengthPrecision(2, LengthPrecisionType::Decimal));
    }
}

// Accepts negative numbers and 0; the callers that need a length above 0 test that themselves.
std::optional<double> CalibrationViewModel::ParseNumber(const QString& text) const
{
    const auto value = NumberParser::TryParseDouble(text.trimmed());
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// Decides both the state of the apply button and whether ApplyScale goes ahead. It is false while
// an apply is running, so a second one cannot start over the first.
bool CalibrationViewModel::CanApplyScale() const
{
    if (_isApplying)
        return false;
    if (_calibrateOption == SelectedOption::Custom) {
        const auto from = ParseNumber(_fromValue);
        const auto to = ParseNumber(_toValue);
        return from && to && *from > 0 && *to > 0;
    }
    return _selectedPreset.has_value();
}

// Builds the measure from the active option without changing the form. The Default option falls
// through to the selected preset when no default is stored. Nothing is returned when the typed
// lengths are not above 0 or no preset is selected.
std::optional<Shared::Document::Data::DataMeasure> CalibrationViewModel::CreateMeasure() const
{
    if (_calibrateOption == SelectedOption::Custom) {
        const auto from = ParseNumber(_fromValue);
        const auto to = ParseNumber(_toValue);
        if (!from || !to || !(*from > 0) || !(*to > 0))
            return std::nullopt;
        // Two digits are used when no precision is selected.
        return DataMeasure::CreateNew(*from, _fromUnit, *to, _toUnit, _selectedPrecision ? _selectedPrecision->Precision() : 2,
                                      LengthUnit::Millimeters, _isFractionalFeetAndInches, QString());
    }
    if (_calibrateOption == SelectedOption::Default && _defaultCalibration)
        return DataMeasureExtensions::ToDataMeasure(*_defaultCalibration, LengthUnit::Millimeters);
    if (!_selectedPreset)
        return std::nullopt;
    const auto& p = *_selectedPreset;
    return DataMeasure::CreateNew(p.FromValue, p.FromUnit, p.ToValue, p.ToUnit, static_cast<std::uint32_t>(p.Precision),
                                  LengthUnit::Millimeters, p.IsFractional(), p.GetTitle());
}

// Saves the chosen scale as the default if the box is ticked. The record is complete before the
// first await, so later edits in the form do not alter it. A failed save leaves through the task
// and stops DoApplyScale before it touches a page.
SharedTask<void> CalibrationViewModel::SynchronizeDefault()
{
    if (!_isSetAsDefault)
        co_return;
    CalibrationDto record;
    const double precision = _selectedPrecision ? static_cast<double>(_selectedPrecision->Precision()) : 2.0;
    if (_calibrateOption == SelectedOption::Custom) {
        const auto from = ParseNumber(_fromValue);
        const auto to = ParseNumber(_toValue);
        if (!from || !to)
            co_return;
        record.FromValue = *from;
        record.FromUnit = _fromUnit;
        record.ToValue = *to;
        record.ToUnit = _toUnit;
        record.Precision = precision;
        // Fractions are shown in feet and inches whatever imperial unit was typed; otherwise the
        // target unit is also the display unit.
        record.DisplayUnit = _isFractionalFeetAndInches ? LengthUnit::FeetFractionalInch : _toUnit;
    } else if (_calibrateOption == SelectedOption::Default && _defaultCalibration) {
        record = *_defaultCalibration;
    } else {
        if (!_selectedPreset)
            co_return;
        record.FromValue = _selectedPreset->FromValue;
        record.FromUnit = _selectedPreset->FromUnit;
        record.ToValue = _selectedPreset->ToValue;
        record.ToUnit = _selectedPreset->ToUnit;
        record.Precision = precision;
        record.DisplayUnit = _isFractionalFeetAndInches ? LengthUnit::FeetFractionalInch : _toUnit;
    }
    auto saving = _calibrationCacheService->Save(record);
    co_await std::move(saving);
}

// Gives each page a viewport over its crop box that carries the measure, as one undoable
// operation. It works only with its arguments, so it can run on a worker without the form. On
// failure it takes back what was done and throws on.
void CalibrationViewModel::ReplaceViewports(Shared::Canvas::Model::Data::ContextDoc::IDataEditor& editor,
                                            const std::vector<std::shared_ptr<Shared::Document::IPage>>& pages,
                                            const DataMeasure& measure, const QString& name)
{
    Shared::Canvas::Model::Data::ContextDoc::IDataEditor::ElementList updated;
    QList<std::shared_ptr<Shared::Document::Data::DataPageElementBase>> replacements;
    QList<std::shared_ptr<Shared::Document::Data::DataPageElementBase>> added;
    for (const auto& page : pages) {
        auto viewport = std::make_shared<DataViewport>();
        viewport->SetPage(page);
        viewport->SetIndex(-1);
        viewport->SetId(QUuid::createUuid().toString(QUuid::WithoutBraces));
        viewport->SetBounds(page->CropBounds());
        viewport->SetName(name);
        viewport->SetMeasurement(measure);
        // A page's first viewport is its scale: a page that has one gets it
        // replaced, so the new scale holds.
        const auto existing = page->SearchViewports();
        if (existing.isEmpty()) {
            added.append(std::move(viewport));
        } else {
            // The replacement takes over the old element's id. The two lists run in parallel: each
            // entry in updated belongs to the one at the same place in replacements.
            viewport->SetId(existing.first()->Id());
            updated.append(existing.first());
            replacements.append(std::move(viewport));
        }
    }
    editor.StartMultiCommandOperation();
    // Records whether the editor has changed anything. Without it, a failure before the first
    // change would undo an earlier step of the user.
    bool done = false;
    try {
        if (!updated.isEmpty()) {
            editor.UpdateElements(updated, replacements);
            done = true;
        }
        if (!added.isEmpty()) {
            const auto made = editor.AddElements(added);
            done = done || !made.isEmpty();
            // Fewer elements back than were passed in counts as a failure, so a scale is not left
            // on only some of the pages.
            if (made.size() != added.size())
                throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The page scale was not added."));
        }
    } catch (...) {
        // The group has to be closed before Undo, so that the undo takes back the group as a
        // whole. Both paths close it exactly once.
        editor.CompleteMultiCommandOperation();
        // Nothing half done stays.
        if (done && editor.CanUndo())
            editor.Undo();
        throw;
    }
    editor.CompleteMultiCommandOperation();
}

// Logs first, so the error is recorded even without a dialog service. The task ends when the
// message has been dealt with, and the form may be gone by then; callers that go on must check for
// that.
SharedTask<void> CalibrationViewModel::ReportFailure(std::exception_ptr error)
{
    Logger::Write(error, false, QStringLiteral("The page scale could not be applied or kept"));
    if (!_dialogService)
        co_return;
    // The dialog shows texts as given: the keys are looked up here.
    auto shown = _dialogService->ShowMessageOkOnly(Shared::Services::Localization::Localizer::Localize(QStringLiteral("CalibrationFailed")),
                                                   Shared::Services::Localization::Localizer::Localize(QStringLiteral("CalibrationFailedContactSupport")));
    co_await std::move(shown);
}

// Applies the scale shown in the form: saves it as default if asked, edits the pages on a worker,
// then updates and closes the form. The measure is fixed before the first await, so changes made
// meanwhile have no effect on it.
SharedTask<void> CalibrationViewModel::DoApplyScale()
{
    const auto measure = CreateMeasure();
    if (!measure || _isApplying)
        co_return;
    std::weak_ptr<bool> alive = _alive;
    // The notification makes Changed re-evaluate CanApplyScale, which disables the apply button
    // for the duration.
    _isApplying = true;
    Changed(QStringLiteral("IsApplying"));
    std::exception_ptr failure;
    try {
        auto synchronising = SynchronizeDefault();
        co_await std::move(synchronising);
        const auto document = _workspace->Document();
        const auto editor = _workspace->Editor();
        // Resolved here, not on the worker.
        const auto target = _targetPage ? _targetPage : _workspace->CurrentPage();
        if (!document || !editor || !target)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No page to calibrate."));
        std::vector<std::shared_ptr<Shared::Document::IPage>> pages;
        if (_isApplyToAllPages) {
            // Page numbers start at 1. The smaller of the two counts is used, as the workspace and
            // the document may disagree for a moment.
            const std::uint32_t count = std::min(_workspace->PageCount(), document->PageCount());
            for (std::uint32_t number = 1; number <= count; ++number)
                pages.push_back(document->GetPage(number));
        } else {
            pages.push_back(target);
        }
        // The lambda captures nothing and takes all it needs as parameters. Parameters live in the
        // coroutine's frame, while captures would go with the temporary lambda object at the end
        // of this statement, with the worker still using them.
        auto adding = [](std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor,
                         std::vector<std::shared_ptr<Shared::Document::IPage>> pages, DataMeasure measure,
                         QString name) -> SharedTask<void> {
            co_await Shared::Types::Async::ResumeOnThreadPool();
            ReplaceViewports(*editor, pages, measure, name);
        }(editor, std::move(pages), *measure, _viewportName);
        co_await std::move(adding);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive.lock())
        co_return;
    // Cleared before the failure is reported, so the form can be used again once the message is
    // closed.
    _isApplying = false;
    Changed(QStringLiteral("IsApplying"));
    if (failure) {
        // The form stays open with what the user chose.
        auto reporting = ReportFailure(failure);
        co_await std::move(reporting);
        co_return;
    }
    // The page's new scale is shown at once. The target page is then dropped, so a later apply
    // from this form goes to the workspace's current page.
    SetMeasurement(measure);
    _targetPage.reset();
    DoCloseFlyout();
    if (_modalService)
        _modalService->Close();
}

// Puts the stored default on a newly opened document that has no scale yet. Everything the worker
// needs is copied into its parameters, and no member is read after the await, so the form may go
// while it runs.
SharedTask<void> CalibrationViewModel::DoAutoApplyScale()
{
    // The item's page measure and count may still be the previous
    // document's when the new one reports ready: the scan of the document's
    // own pages decides, and no page of it is kept for a later apply.
    if (!_canvasSettings->EnableAutoApplyCalibration())
        co_return;
    try {
        const auto document = _workspace->Document();
        const auto editor = _workspace->Editor();
        if (!document || !editor || document->PageCount() == 0)
            co_return;
        const std::uint32_t count = document->PageCount();
        const QString name = _viewportName;
        auto cache = _calibrationCacheService;
        auto applying = [](std::shared_ptr<Shared::Document::IDocument> document,
                           std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor,
                           std::shared_ptr<ICalibrationCacheService> cache, std::uint32_t count,
                           QString name) -> SharedTask<void> {
            co_await Shared::Types::Async::ResumeOnThreadPool();
            std::vector<std::shared_ptr<Shared::Document::IPage>> pages;
            pages.reserve(count);
            for (std::uint32_t number = 1; number <= count; ++number) {
                auto page = document->GetPage(number);
                // ReplaceViewports dereferences its pages, so a page that cannot be had is left
                // out.
                if (!page)
                    continue;
                const auto viewports = page->SearchViewports();
                // One page with a scale of its own ends the whole run, and no page gets the
                // default. Only the first viewport counts, as that is the one ReplaceViewports
                // would replace.
                if (!viewports.isEmpty() && viewports.first()->Measurement())
                    co_return;
                pages.push_back(std::move(page));
            }
            // The default is read only after the scan has found no scale; without a stored one
            // nothing is changed.
            auto getting = cache->Get();
            const auto dto = co_await std::move(getting);
            if (!dto)
                co_return;
            ReplaceViewports(*editor, pages, DataMeasureExtensions::ToDataMeasure(*dto, LengthUnit::Millimeters), name);
        }(document, editor, std::move(cache), count, name);
        co_await std::move(applying);
    } catch (...) {
        // Only logged: the user did not ask for this step, so no dialog interrupts the opening of
        // a document.
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to auto apply page scale"));
    }
}

// The flyout is a QML object, so its close method is called by name. Without an open flyout, as in
// the modal form, nothing happens.
void CalibrationViewModel::DoCloseFlyout()
{
    if (_activeFlyoutBase)
        QMetaObject::invokeMethod(_activeFlyoutBase.data(), "close");
}

// Checks again for itself, since a call need not come through the button that CanApplyScale
// enables. The work goes on after this returns.
void CalibrationViewModel::ApplyScale()
{
    if (!CanApplyScale())
        return;
    Shared::Types::Async::FireAndForget(DoApplyScale(), QStringLiteral("Unable to apply page scale"));
}

// The form is filled on each opening, so it starts from the page's present scale and not from
// edits left over from last time.
void CalibrationViewModel::OnFlyoutOpening(QObject* flyout)
{
    SetActiveFlyoutBase(flyout);
    InitialiseForm();
}

void CalibrationViewModel::CloseModal()
{
    if (_modalService)
        _modalService->Close();
}

QStringList CalibrationViewModel::PresetTitles() const
{
    QStringList titles;
    for (const auto& preset : _presetsValues)
        titles.append(preset.Title());
    return titles;
}

// Gives -1, the views' "nothing selected", when there is no preset or it is not in the list.
int CalibrationViewModel::SelectedPresetIndex() const
{
    if (!_selectedPreset)
        return -1;
    const auto found = std::find(_presetsValues.begin(), _presetsValues.end(), *_selectedPreset);
    return found == _presetsValues.end() ? -1 : static_cast<int>(found - _presetsValues.begin());
}

// An index outside the list, such as -1 from a cleared selection, leaves the preset as it is.
void CalibrationViewModel::SetSelectedPresetIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(_presetsValues.size()))
        return;
    SetSelectedPreset(_presetsValues[static_cast<size_t>(index)]);
    // Picking the same preset again still chooses the preset option.
    SetOption(SelectedOption::Preset);
}

// Shows the default by the label its measure would have on a page, so the text matches the page's
// own label once applied.
QString CalibrationViewModel::DefaultText() const
{
    if (!_defaultCalibration)
        return QString();
    return DataMeasureExtensions::ToDataMeasure(*_defaultCalibration, LengthUnit::Millimeters).RatioLabel();
}

QStringList CalibrationViewModel::FromUnitNames() const
{
    QStringList names;
    for (const auto unit : _fromUnits)
        names.append(PresetCalibration::UnitShortName(unit));
    return names;
}

int CalibrationViewModel::FromUnitIndex() const
{
    const auto found = std::find(_fromUnits.begin(), _fromUnits.end(), _fromUnit);
    return found == _fromUnits.end() ? -1 : static_cast<int>(found - _fromUnits.begin());
}

// Indexes outside the list are ignored, so the unit is one of those offered.
void CalibrationViewModel::SetFromUnitIndex(int index)
{
    if (index >= 0 && index < static_cast<int>(_fromUnits.size()))
        SetFromUnit(_fromUnits[static_cast<size_t>(index)]);
}

QStringList CalibrationViewModel::ToUnitNames() const
{
    QStringList names;
    for (const auto unit : _toUnits)
        names.append(PresetCalibration::UnitShortName(unit));
    return names;
}

// Looked up on each call instead of being stored, so it cannot drift from _toUnit; -1 if the unit
// is not in the list.
int CalibrationViewModel::ToUnitIndex() const
{
    const auto found = std::find(_toUnits.begin(), _toUnits.end(), _toUnit);
    return found == _toUnits.end() ? -1 : static_cast<int>(found - _toUnits.begin());
}

void CalibrationViewModel::SetToUnitIndex(int index)
{
    if (index >= 0 && index < static_cast<int>(_toUnits.size()))
        SetToUnit(_toUnits[static_cast<size_t>(index)]);
}

// In the order of _precisionValues, so a position here is the index that SetPrecisionIndex
// expects.
QStringList CalibrationViewModel::PrecisionNames() const
{
    QStringList names;
    for (const auto& precision : _precisionValues)
        names.append(precision.DisplayName());
    return names;
}

// Can be -1 for a moment while SyncPrecisionChoices has replaced the list but not yet the
// selection.
int CalibrationViewModel::PrecisionIndex() const
{
    if (!_selectedPrecision)
        return -1;
    const auto found = std::find(_precisionValues.begin(), _precisionValues.end(), *_selectedPrecision);
    return found == _precisionValues.end() ? -1 : static_cast<int>(found - _precisionValues.begin());
}

void CalibrationViewModel::SetPrecisionIndex(int index)
{
    // Indexes refer to the list in force now, fractional or decimal, so the same index can mean
    // another precision after the fraction box changes.
    if (index >= 0 && index < static_cast<int>(_precisionValues.size()))
        SetSelectedPrecision(_precisionValues[static_cast<size_t>(index)]);
}

} // namespace Kestrova::Views::Measurement
