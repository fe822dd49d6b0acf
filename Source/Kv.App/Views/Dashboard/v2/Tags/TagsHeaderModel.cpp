/*
 * Shows one of the dashboard's two tag lists, custom or default, to QML as chips and turns taps
 * into filter calls. A new view model or custom flag leads through Bind to SetTags, which
 * subscribes to the list and, through Follow, to its tags; their changes then reach the view as
 * chipsChanged and layoutChanged. The view reports its measured chip widths to fit, which decides
 * which chips collapse and which custom tags go to the hidden list behind the more button.
 */
#include "Kv.App/Views/Dashboard/v2/Tags/TagsHeaderModel.h"

#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QSet>
#include <QVariantMap>

#include <cmath>

namespace Kestrova::Views::Dashboard::v2::Tags {

TagsHeaderModel::TagsHeaderModel(QObject* parent) : QObject(parent) {}

TagsHeaderModel::~TagsHeaderModel()
{
    *_alive = false;
    // The handlers capture this, while the tags are shared and may outlive the model, so they are
    // cut off here.
    _tagsChanged.Disconnect();
    for (auto& connection : _tagConnections)
        connection.Disconnect();
}

void TagsHeaderModel::SetViewModelValue(const QVariant& value)
{
    _viewModelValue = value;
    Bind();
    emit tagsChanged();
}

void TagsHeaderModel::SetIsCustom(bool value)
{
    if (_isCustom == value)
        return;
    _isCustom = value;
    Bind();
    emit tagsChanged();
}

void TagsHeaderModel::Bind()
{
    const QVariant unwrapped = Shared::Foundation::Qml::ViewModelBridge::Unwrap(_viewModelValue);
    auto viewModel = unwrapped.canConvert<std::shared_ptr<DashboardViewModel>>()
                         ? unwrapped.value<std::shared_ptr<DashboardViewModel>>()
                         : nullptr;
    // A value that holds no dashboard leaves the header with no chips and no filter.
    if (!viewModel) {
        SetTags(nullptr, {});
        return;
    }
    // The filter holds the dashboard weakly, so a tap after the dashboard is gone filters nothing.
    // The custom flag is copied, so the filter stays matched to the list chosen along with it.
    std::weak_ptr<DashboardViewModel> weak = viewModel;
    const bool custom = _isCustom;
    SetTags(custom ? &viewModel->CustomTagsHeaderList() : &viewModel->DefaultTagsHeaderList(),
            [weak, custom](const TagPtr& tag) {
                auto model = weak.lock();
                if (!model)
                    return;
                if (custom)
                    model->ExecuteFilterFilesByCustomTag(tag);
                else
                    model->ExecuteFilterFilesByDefaultTag(tag);
            });
}

void TagsHeaderModel::SetTags(TagList* tags, Filter filter)
{
    _tagsChanged.Disconnect();
    _tags = tags;
    _filter = std::move(filter);
    if (_tags) {
        std::weak_ptr<bool> alive = _alive;
        _tagsChanged = _tags->CollectionChanged.Subscribe([this, alive](const auto&) {
            if (!alive.lock())
                return;
            // Hidden chips leave with their tags.
            const auto snapshot = _hiddenTags;
            // The loop walks a copy because removeAll changes _hiddenTags.
            for (const auto& hidden : snapshot)
                if (!Find(hidden->Name()))
                    _hiddenTags.removeAll(hidden);
            // Added tags need a handler and removed ones must lose theirs, so all subscriptions
            // are made anew.
            Follow();
            UpdateAnyHiddenSelected();
            emit chipsChanged();
            emit layoutChanged();
        });
    }
    Follow();
    emit chipsChanged();
}

void TagsHeaderModel::Follow()
{
    for (auto& connection : _tagConnections)
        connection.Disconnect();
    _tagConnections.clear();
    if (!_tags)
        return;
    std::weak_ptr<bool> alive = _alive;
    for (const auto& tag : *_tags) {
        _tagConnections.push_back(tag->PropertyChanged.Subscribe([this, alive](const QString& name) {
            // An empty property name is taken as a change to everything. Changes to other
            // properties do not rebuild the chips.
            if (!alive.lock() || !(name.isEmpty() || name == u"IsSelected" || name == u"Count" || name == u"IsZeroCount"))
                return;
            UpdateAnyHiddenSelected();
            emit chipsChanged();
        }));
    }
}

TagPtr TagsHeaderModel::Find(const QString& name) const
{
    if (!_tags)
        return nullptr;
    for (const auto& tag : *_tags)
        if (tag->Name() == name)
            return tag;
    return nullptr;
}

void TagsHeaderModel::UpdateAnyHiddenSelected()
{
    bool any = false;
    for (const auto& tag : _hiddenTags)
        any = any || tag->IsSelected();
    if (any == _isAnyHiddenTagSelected)
        return;
    _isAnyHiddenTagSelected = any;
    emit layoutChanged();
}

void TagsHeaderModel::tap(const QString& name)
{
    auto tag = Find(name);
    if (!tag)
        return;
    // A selected built-in filter stays: one of them is always chosen.
    if (tag->IsSelected() && tag->Type() != TagType::Custom)
        return;
    tag->SetIsSelected(!tag->IsSelected());
    // A copy is walked, because deselecting a tag runs handlers that could change the list.
    const auto tags = _tags->ToList();
    for (const auto& other : tags) {
        if (other == tag)
            continue;
        // A single-select tag clears all others; a custom tag clears only the built-in ones. With
        // All selected, tapping custom tags a and then b leaves both selected and All cleared.
        if (tag->IsSingleSelect() ? other->Name() != tag->Name() : other->Type() != TagType::Custom)
            other->SetIsSelected(false);
    }
    // Called once the selection is settled, and also when the tap deselected a custom tag.
    if (_filter)
        _filter(tag);
    UpdateAnyHiddenSelected();
}

void TagsHeaderModel::fit(double headerWidth, double moreButtonWidth, const QVariantList& chipWidths)
{
    QList<std::pair<QString, double>> chips;
    for (const auto& entry : chipWidths) {
        const auto map = entry.toMap();
        // A missing width converts to 0, so that chip takes no room in the sum.
        chips.append({map.value(QStringLiteral("name")).toString(), map.value(QStringLiteral("width")).toDouble()});
    }
    Fit(headerWidth, moreButtonWidth, chips);
}

void TagsHeaderModel::Fit(double headerWidth, double moreButtonWidth, const QList<std::pair<QString, double>>& chipWidths)
{
    if (!_isCollapseOnSizeChanged)
        return;
    const QList<TagPtr> hiddenBefore = _hiddenTags;
    double running = 0;
    QSet<QString> collapsed;
    for (const auto& [name, width] : chipWidths) {
        // Added before the lookup, so a chip whose tag has left the list still takes up its room.
        running += width;
        auto tag = Find(name);
        if (!tag)
            continue;
        // Room for the more button is always set aside, even while it is not shown. With a header
        // of 300, a button of 40, three chips of 100 and a TagPadding taken as 10, the sums are
        // 150, 250 and 350: only the third chip collapses.
        if (moreButtonWidth + running + TagPadding > headerWidth) {
            collapsed.insert(name);
            // A built-in chip can collapse too, but it does not join the hidden list, so it does
            // not bring up the more button by itself.
            if (tag->Type() == TagType::Custom && !_hiddenTags.contains(tag))
                _hiddenTags.append(tag);
        } else {
            _hiddenTags.removeAll(tag);
        }
    }
    bool any = false;
    for (const auto& tag : _hiddenTags)
        any = any || tag->IsSelected();
    // The view lays the chips out again whenever they change: a fit that
    // changes nothing must say nothing, or the two would go on for ever.
    const bool chipsMoved = collapsed != _collapsed;
    // Compares with the fields' old values, so it must come before the assignments below. The
    // hidden list has already been changed in the loop, hence the copy taken at the start.
    const bool layoutMoved = chipsMoved || hiddenBefore != _hiddenTags || _isMoreButtonVisible != !_hiddenTags.isEmpty()
                             || _isAnyHiddenTagSelected != any;
    _collapsed = std::move(collapsed);
    _isMoreButtonVisible = !_hiddenTags.isEmpty();
    _isAnyHiddenTagSelected = any;
    if (layoutMoved)
        emit layoutChanged();
    if (chipsMoved)
        emit chipsChanged();
}

bool TagsHeaderModel::widthChanged(double width)
{
    // Measured from the last accepted width, so small steps add up: from 100, a width of 100.6 is
    // ignored, but 101.2 after it is accepted.
    if (std::abs(_previousWidth - width) < 1.0)
        return false;
    _previousWidth = width;
    return true;
}

void TagsHeaderModel::themeChanged()
{
    // The selection itself does not change; raising the property makes its listeners read it again
    // under the new theme.
    if (_tags)
        for (const auto& tag : *_tags)
            tag->RaisePropertyChanged("IsSelected");
    emit layoutChanged();
}

QVariantList TagsHeaderModel::Chips() const
{
    QVariantList chips;
    if (!_tags)
        return chips;
    for (const auto& tag : *_tags) {
        // A collapsed chip stays in the list with visible set to false.
        chips.append(QVariantMap{{QStringLiteral("name"), tag->Name()},
                                 {QStringLiteral("type"), static_cast<int>(tag->Type())},
                                 {QStringLiteral("selected"), tag->IsSelected()},
                                 {QStringLiteral("count"), tag->Count()},
                                 {QStringLiteral("zeroCount"), tag->IsZeroCount()},
                                 {QStringLiteral("hasIcon"), tag->HasIcon()},
                                 {QStringLiteral("visible"), !_collapsed.contains(tag->Name())}});
    }
    return chips;
}

QVariantList TagsHeaderModel::HiddenChips() const
{
    QVariantList chips;
    // The order is that in which the tags were hidden: when a narrowing header hides c and later
    // b, c comes first.
    for (const auto& tag : _hiddenTags)
        chips.append(QVariantMap{{QStringLiteral("name"), tag->Name()}, {QStringLiteral("selected"), tag->IsSelected()}});
    return chips;
}

} // namespace Kestrova::Views::Dashboard::v2::Tags
