/*
 * Holds the state behind two controls: one for a document's layout, page fit, invert mode and zoom
 * lock, the other for its page background. Pure helpers translate between a layout or fit and the
 * buttons that show it, and the value setters store a change, bring the checks up to date and then
 * signal. The application settings supply the defaults and the invert mode; the current layout and
 * fit are written to them only by saveAsDefault. Setters return early on an equal value, which
 * ends the round trip when a listener writes back what it was just told.
 */
#include "Kv.App/Components/PageSettings.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"

#include "Kv.App/Converters/EnumLocalizeConverter.h"

#include "Kv.Shared.Document/DocumentExtensions.h"

namespace Kestrova::Components {

using Shared::Document::DocumentExtensions;
using DocLayoutMode = Shared::Document::Enumerations::DocLayoutMode;
using PageFitMode = Shared::Document::Enumerations::PageFitMode;
using PageOverlayMode = Shared::Document::Enumerations::PageOverlayMode;

namespace {

using IntChange = Shared::Foundation::Collections::ValueChangedEventArgs<int32_t>;

// A plain range check: it relies on the enum keeping Single lowest and CoverContinuous highest,
// with no other values in between.
bool IsDefinedLayout(DocLayoutMode mode)
{
    const int value = static_cast<int>(mode);
    return value >= static_cast<int>(DocLayoutMode::Single) && value <= static_cast<int>(DocLayoutMode::CoverContinuous);
}

} // namespace

// An undefined current layout gives nothing, and ConfigurePageSettings::Choose then leaves the
// layout as it is.
std::optional<DocLayoutMode> PageLayoutChoices::Choose(DocLayoutMode current, Pages pages)
{
    if (!IsDefinedLayout(current))
        return std::nullopt;
    switch (pages) {
    case Pages::Single: return DocumentExtensions::AsSinglePage(current);
    case Pages::Double: return DocumentExtensions::AsDoublePage(current);
    case Pages::Cover: return DocumentExtensions::AsCoverPage(current);
    }
    return std::nullopt;
}

// Changes only whether the layout is continuous and keeps the page arrangement: Double with true
// gives DoubleContinuous, and DoubleContinuous with false gives Double. An unknown layout comes
// back unchanged.
DocLayoutMode PageLayoutChoices::WithContinuous(DocLayoutMode current, bool continuous)
{
    switch (current) {
    case DocLayoutMode::Single:
    case DocLayoutMode::SingleContinuous: return continuous ? DocLayoutMode::SingleContinuous : DocLayoutMode::Single;
    case DocLayoutMode::Double:
    case DocLayoutMode::DoubleContinuous: return continuous ? DocLayoutMode::DoubleContinuous : DocLayoutMode::Double;
    case DocLayoutMode::Cover:
    case DocLayoutMode::CoverContinuous: return continuous ? DocLayoutMode::CoverContinuous : DocLayoutMode::Cover;
    default: return current;
    }
}

std::optional<PageLayoutChoices::Pages> PageLayoutChoices::CheckedPages(DocLayoutMode layout)
{
    switch (layout) {
    case DocLayoutMode::Single:
    case DocLayoutMode::SingleContinuous: return Pages::Single;
    case DocLayoutMode::Double:
    case DocLayoutMode::DoubleContinuous: return Pages::Double;
    case DocLayoutMode::Cover:
    case DocLayoutMode::CoverContinuous: return Pages::Cover;
    default: return std::nullopt;
    }
}

// Empty is a third answer beside true and false; ApplyLayoutChecks takes it as a reason to leave
// the buttons alone.
std::optional<bool> PageLayoutChoices::IsContinuousOn(DocLayoutMode layout)
{
    if (!IsDefinedLayout(layout))
        return std::nullopt;
    return DocumentExtensions::IsContinuous(layout);
}

std::optional<PageFitMode> PageLayoutChoices::CheckedFit(PageFitMode fit)
{
    switch (fit) {
    case PageFitMode::FitPage:
    case PageFitMode::FitWidth:
    case PageFitMode::FitHeight: return fit;
    default: return std::nullopt;
    }
}

// Takes a plain number, so values outside the enum can be tested too and give false. A mode added
// to this list also turns up in Available, provided its number is below MemberCount.
bool PageBackgrounds::IsSupported(int value)
{
    switch (static_cast<PageOverlayMode>(value)) {
    case PageOverlayMode::None:
    case PageOverlayMode::Notebook:
    case PageOverlayMode::GreggRuled:
    case PageOverlayMode::PitmanRuled:
    case PageOverlayMode::GridEngineering:
    case PageOverlayMode::GridLightBlueOneQuarterInch:
    case PageOverlayMode::GridLightBlueOneEighthInch:
    case PageOverlayMode::GridLightBlueOneCentimeter:
    case PageOverlayMode::GridLightBlueOneHalfCentimeter:
    case PageOverlayMode::IsometricLightBlueOneHalfInch:
    case PageOverlayMode::IsometricLightBlueOneCentimeter: return true;
    default: return false;
    }
}

const std::vector<PageOverlayMode>& PageBackgrounds::Available()
{
    // Built on the first call and shared by later ones, in rising order of the modes' numbers.
    static const std::vector<PageOverlayMode> available = [] {
        std::vector<PageOverlayMode> modes;
        for (int value = 0; value < MemberCount; ++value) {
            if (IsSupported(value))
                modes.push_back(static_cast<PageOverlayMode>(value));
        }
        return modes;
    }();
    return available;
}

// Without an application model the object starts unbound and works on its own fields until
// SetSettings is called.
ConfigurePageSettings::ConfigurePageSettings(QObject* parent) : QObject(parent)
{
    // Made by markup: the application's settings, once the application has them.
    if (const auto model = AppData::AppModel::Instance(); model && model->App())
        SetSettings(model->App()->Settings());
}

ConfigurePageSettings::~ConfigurePageSettings() = default;

void ConfigurePageSettings::SetSettings(std::shared_ptr<AppData::Settings::AppSettings> settings)
{
    // The connections to the former settings go first, since their handlers write into this
    // object. Passing null ends here: the defaults and invert mode last received stay in place.
    _connections.clear();
    _settings = std::move(settings);
    if (!_settings)
        return;
    namespace Keys = AppData::Settings::Keys;
    _connections.push_back(_settings->ObservableInt(Keys::DefaultDocLayoutMode.Property)
                               ->AttachAndNotify([this](const IntChange& e) {
                                   const auto value = static_cast<DocLayoutMode>(e.NewValue());
                                   // Saving a default that is already held therefore raises no
                                   // signal.
                                   if (value == _defaultLayout)
                                       return;
                                   _defaultLayout = value;
                                   Q_EMIT defaultsChanged();
                               }));
    _connections.push_back(_settings->ObservableInt(Keys::DefaultPageViewMode.Property)
                               ->AttachAndNotify([this](const IntChange& e) {
                                   const auto value = static_cast<PageFitMode>(e.NewValue());
                                   if (value == _defaultFit)
                                       return;
                                   _defaultFit = value;
                                   Q_EMIT defaultsChanged();
                               }));
    _connections.push_back(_settings->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String(Keys::InvertModeDocumentView.Property))
            SynchroniseInvertMode();
    }));
    // The handler above runs only when a change is announced, so the value in force now is fetched
    // once here.
    SynchroniseInvertMode();
}

void ConfigurePageSettings::SynchroniseInvertMode()
{
    if (_settings)
        SetInvertMode(_settings->Get(AppData::Settings::Keys::InvertModeDocumentView));
}

void ConfigurePageSettings::SetDocumentLayout(DocLayoutMode value)
{
    if (_layout == value)
        return;
    _layout = value;
    // The checks come before the layout's own signal, so a listener to documentLayoutChanged
    // already finds the buttons matching the new layout.
    ApplyLayoutChecks();
    Q_EMIT documentLayoutChanged();
}

void ConfigurePageSettings::SetDocumentLayoutValue(int value)
{
    SetDocumentLayout(static_cast<DocLayoutMode>(value));
}

// SingleContinuous, for example, checks Single and turns continuous on, with one signal for both.
// A layout that is not defined leaves the former checks standing, whereas ApplyFitChecks clears
// its check in the like case.
void ConfigurePageSettings::ApplyLayoutChecks()
{
    const auto pages = PageLayoutChoices::CheckedPages(_layout);
    const auto continuous = PageLayoutChoices::IsContinuousOn(_layout);
    if (!pages || !continuous)
        return;
    const int checked = static_cast<int>(*pages);
    if (checked == _checkedPages && *continuous == _continuousOn)
        return;
    _checkedPages = checked;
    _continuousOn = *continuous;
    Q_EMIT checksChanged();
}

void ConfigurePageSettings::SetPageFitMode(PageFitMode value)
{
    if (_fit == value)
        return;
    _fit = value;
    ApplyFitChecks();
    Q_EMIT pageFitModeChanged();
}

void ConfigurePageSettings::ApplyFitChecks()
{
    const auto fit = PageLayoutChoices::CheckedFit(_fit);
    // No button stands for any other fit, and -1 means that none is checked.
    const int checked = fit ? static_cast<int>(*fit) : -1;
    if (checked == _checkedFit)
        return;
    _checkedFit = checked;
    Q_EMIT checksChanged();
}

void ConfigurePageSettings::SetInvertMode(bool value)
{
    if (_invertMode == value)
        return;
    _invertMode = value;
    Q_EMIT invertModeChanged();
}

void ConfigurePageSettings::SetIsZoomLocked(bool value)
{
    if (_isZoomLocked == value)
        return;
    _isZoomLocked = value;
    Q_EMIT isZoomLockedChanged();
}

void ConfigurePageSettings::SetIsPopupOpen(bool value)
{
    if (_isPopupOpen == value)
        return;
    _isPopupOpen = value;
    Q_EMIT isPopupOpenChanged();
}

// Despite its name this is a toggle: a second call closes the popup, and interacted is raised both
// times.
void ConfigurePageSettings::openPageSettingsPopup()
{
    SetIsPopupOpen(!_isPopupOpen);
    Q_EMIT interacted();
}

void ConfigurePageSettings::Choose(PageLayoutChoices::Pages pages)
{
    if (const auto layout = PageLayoutChoices::Choose(_layout, pages))
        SetDocumentLayout(*layout);
}

// Raises interacted even when that fit was already chosen, unlike the layout choice above, which
// never raises it.
void ConfigurePageSettings::ChooseFit(PageFitMode fit)
{
    SetPageFitMode(fit);
    Q_EMIT interacted();
}

void ConfigurePageSettings::toggleContinuousMode(bool on)
{
    SetDocumentLayout(PageLayoutChoices::WithContinuous(_layout, on));
}

void ConfigurePageSettings::invertModeToggled(bool on)
{
    // Stored here before it goes to the settings: when the write below comes back through
    // PropertyChanged, SetInvertMode finds an equal value and does not signal again.
    SetInvertMode(on);
    if (!_settings)
        return;
    _settings->Set(AppData::Settings::Keys::InvertModeDocumentView, _invertMode);
    _settings->IncrementUseCountByName(QStringLiteral("InvertMode"));
}

// Goes back to the saved layout and fit, but a locked zoom keeps its fit. Invert mode goes off on
// this object only; unlike invertModeToggled, nothing is written to the settings here.
void ConfigurePageSettings::reset()
{
    SetDocumentLayout(_defaultLayout);
    SetInvertMode(false);
    if (!_isZoomLocked)
        SetPageFitMode(_defaultFit);
}

// With settings present only they are written, and the handlers attached in SetSettings carry the
// new values into the default fields. Without them no handler would run, so the fields are set and
// signalled directly.
void ConfigurePageSettings::saveAsDefault()
{
    if (!_settings) {
        _defaultLayout = _layout;
        _defaultFit = _fit;
        Q_EMIT defaultsChanged();
        return;
    }
    namespace Keys = AppData::Settings::Keys;
    _settings->ObservableInt(Keys::DefaultDocLayoutMode.Property)->SetValue(static_cast<int32_t>(_layout));
    _settings->ObservableInt(Keys::DefaultPageViewMode.Property)->SetValue(static_cast<int32_t>(_fit));
}

// Keeps whatever number it is given, without checking it against Available; backgroundName gives
// empty text for one outside the members.
void ChoosePageBackground::SetSelected(int value)
{
    if (_selected == value)
        return;
    _selected = value;
    Q_EMIT selectedPageBackgroundChanged();
}

void ChoosePageBackground::SetIsPopupOpen(bool value)
{
    if (_isPopupOpen == value)
        return;
    _isPopupOpen = value;
    Q_EMIT isPopupOpenChanged();
}

QVariantList ChoosePageBackground::AvailableValues() const
{
    QVariantList values;
    for (const PageOverlayMode mode : PageBackgrounds::Available())
        values << static_cast<int>(mode);
    return values;
}

// Names any member's number, including those that Available leaves out.
QString ChoosePageBackground::backgroundName(int value) const
{
    if (value < 0 || value >= PageBackgrounds::MemberCount)
        return QString();
    return Converters::EnumLocalizeConverter::Convert(static_cast<PageOverlayMode>(value));
}

// Closing returns early, so only opening raises interacted.
void ChoosePageBackground::togglePopup()
{
    if (_isPopupOpen) {
        SetIsPopupOpen(false);
        return;
    }
    SetIsPopupOpen(true);
    Q_EMIT interacted();
}

} // namespace Kestrova::Components
