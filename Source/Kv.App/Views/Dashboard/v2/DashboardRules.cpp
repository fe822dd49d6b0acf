/*
 * Gives QML a way into rules that are written in C++. Each call turns loose QML values into typed
 * ones, a sort option or a view model taken out of its bridge, and hands them to the class that
 * holds the rule. Values that do not fit become empty and lead to a harmless default, since QML
 * may call while its bindings are still unset.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardRules.h"

#include "Kv.App/Controls/GridRows.h"

#include "Kv.App/Views/Dashboard/v2/DashboardMultiSelect.h"
#include "Kv.App/Views/Dashboard/v2/DashboardSortIndicatorState.h"
#include "Kv.App/Views/Dashboard/v2/DashboardThumbnail.h"
#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/FileViewItem.h"
#include "Kv.App/Views/Dashboard/v2/Tags/TagsHeaderModel.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQmlEngine>

#include <mutex>

namespace Kestrova::Views::Dashboard::v2 {

namespace {

using SortOption = Enumerations::DashboardDocumentSortOptions;

// An undefined value fails the conversion and -1 fails the range, so both mean no option; 9 is
// accepted and 10 is not. The bounds must grow with the enumeration, or a new option would count
// as none.
std::optional<SortOption> SortOptionOf(const QVariant& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < 0 || number > 9)
        return std::nullopt;
    return static_cast<SortOption>(number);
}

// Null for an unset value or another type, so callers must test the result.
template <typename T>
std::shared_ptr<T> UnwrapBridge(const QVariant& value)
{
    const QVariant unwrapped = Shared::Foundation::Qml::ViewModelBridge::Unwrap(value);
    return unwrapped.canConvert<std::shared_ptr<T>>() ? unwrapped.value<std::shared_ptr<T>>() : nullptr;
}

} // namespace

void DashboardRules::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr const char* uri = "Kestrova.Dashboard";
        qmlRegisterType<DashboardThumbnail>(uri, 1, 0, "DashboardThumbnail");
        qmlRegisterType<Controls::GridRows>(uri, 1, 0, "GridRows");
        qmlRegisterType<Tags::TagsHeaderModel>(uri, 1, 0, "TagsHeaderModel");
        qmlRegisterSingletonType<DashboardRules>(uri, 1, 0, "DashboardRules",
                                                 [](QQmlEngine*, QJSEngine*) -> QObject* { return new DashboardRules(); });
    });
}

QVariantMap DashboardRules::sortIndicator(const QVariant& own, const QVariant& selected) const
{
    // With own at -1 the result is both arrows, inactive, with margin 3, 4, 0, 4.
    const auto state = DashboardSortIndicatorState::For(SortOptionOf(own), SortOptionOf(selected));
    return {{QStringLiteral("up"), state.IsUpVisible},
            {QStringLiteral("down"), state.IsDownVisible},
            {QStringLiteral("active"), state.IsActive},
            {QStringLiteral("margin"), QVariantList{state.Margin.left(), state.Margin.top(), state.Margin.right(),
                                                    state.Margin.bottom()}}};
}

void DashboardRules::selectAllToggle(const QVariant& viewModel) const
{
    if (auto model = UnwrapBridge<DashboardViewModel>(viewModel))
        DashboardMultiSelect::SelectAllToggle(*model);
}

bool DashboardRules::checkBoxPressed(const QVariant& viewModel, const QVariant& item, int modifiers) const
{
    auto model = UnwrapBridge<DashboardViewModel>(viewModel);
    auto file = UnwrapBridge<Files::FileViewItem>(item);
    // Tested before the null check: a Shift press belongs to the tile, whatever the arguments are.
    if (Qt::KeyboardModifiers(modifiers).testFlag(Qt::ShiftModifier))
        return false;
    // Counts as handled, so the press does not reach the tile.
    if (!model || !file)
        return true;
    return DashboardMultiSelect::CheckBoxPressed(*model, file, Qt::KeyboardModifiers(modifiers));
}

void DashboardRules::endMultiSelect(const QVariant& viewModel) const
{
    if (auto model = UnwrapBridge<DashboardViewModel>(viewModel))
        DashboardMultiSelect::EndMultiSelect(*model);
}

} // namespace Kestrova::Views::Dashboard::v2
