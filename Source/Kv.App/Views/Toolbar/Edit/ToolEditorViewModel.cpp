/*
 * Keeps an editor and its tool in step through two subscriptions. A tool change goes to
 * OnToolPropertyChanged, and a change of the editor's own goes to OnEditorPropertyChanged unless a
 * read from the tool is under way. Derived editors override both and copy the tool's values inside
 * ReadFromTool, which stops a value from being echoed back.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

#include "Kv.DataModel/AppData/AppModel.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include <cmath>

namespace Kestrova::Views::Toolbar::Edit {

namespace {
// Single precision puts 0.53 a hair under 53 percent.
constexpr double kPercentTolerance = 0.0001;
} // namespace

ToolEditorViewModel::ToolEditorViewModel(std::shared_ptr<KvPdfTool> tool,
                                         std::shared_ptr<AppData::IToolsState> toolsState)
    : _tool(std::move(tool)), _toolsState(std::move(toolsState))
{
    Shared::Diagnostics::Guard::IsNotNull(_tool, "tool");
    ReloadFavouriteColours();
    _toolChanged = _tool->PropertyChanged.Subscribe([this](const QString& name) {
        // The list is renewed before the derived editor hears of the new type.
        if (name == QLatin1String("Type"))
            ReloadFavouriteColours();
        OnToolPropertyChanged(name);
    });
    _ownChanged = PropertyChanged.Subscribe([this](const QString& name) {
        if (!IsReadingFromTool())
            OnEditorPropertyChanged(name);
    });
}

ToolEditorViewModel::~ToolEditorViewModel() = default;

void ToolEditorViewModel::Dispose()
{
    if (_isDisposed)
        return;
    // Set before the rest, so a call to Dispose from within OnDispose returns at once.
    _isDisposed = true;
    _toolChanged.Disconnect();
    _ownChanged.Disconnect();
    OnDispose();
}

void ToolEditorViewModel::OnToolPropertyChanged(const QString&) {}

void ToolEditorViewModel::OnEditorPropertyChanged(const QString&) {}

void ToolEditorViewModel::ReloadFavouriteColours()
{
    if (!_toolsState)
        return;
    const ColourList* colours = &_toolsState->GetFavouriteColours(_tool->Type());
    // Compares addresses, not contents: two types that share one list raise nothing.
    if (colours == _favouriteColours)
        return;
    _favouriteColours = colours;
    RaisePropertyChanged("FavouriteColours");
}

int ToolEditorViewModel::ToPercent(float proportion)
{
    // The tolerance comes before the cut: 0.53 in single precision gives about 52.999997, which is
    // lifted just past 53.
    return static_cast<int>(std::trunc(static_cast<double>(proportion) * 100.0 + kPercentTolerance));
}

Shared::Types::Numerics::ProportionF ToolEditorViewModel::FromPercent(int percent)
{
    if (percent < 0 || percent > 100)
        throw Shared::Diagnostics::ArgumentOutOfRangeException("value", percent, "Value must be between 0 and 1.");
    return Shared::Types::Numerics::ProportionF(static_cast<float>(percent) / 100.0f);
}

} // namespace Kestrova::Views::Toolbar::Edit
