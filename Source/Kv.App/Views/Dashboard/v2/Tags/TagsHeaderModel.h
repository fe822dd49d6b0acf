#pragma once

// The meta-object compiler cannot read the standard library's concepts.
#ifndef Q_MOC_RUN
#include "Kv.App/Views/Dashboard/v2/Tags/Tag.h"

#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#endif

#include <QSet>

#include <QObject>
#include <QVariant>

#include <functional>
#include <vector>

namespace Kestrova::Views::Dashboard::v2::Tags {

// One strip of tag chips: the tap rules, and the fit-and-hide layout over
// the chips' reported widths (the chips that do not fit go, custom ones into
// the more-button's flyout). The view reports widths; this decides.
class TagsHeaderModel : public QObject
{
    Q_OBJECT
    // The home screen's view model as its bridge, and which of its strips.
    Q_PROPERTY(QVariant viewModel READ ViewModelValue WRITE SetViewModelValue NOTIFY tagsChanged)
    Q_PROPERTY(bool custom READ IsCustom WRITE SetIsCustom NOTIFY tagsChanged)
    Q_PROPERTY(bool collapseOnSizeChanged MEMBER _isCollapseOnSizeChanged NOTIFY layoutChanged)
    // name, type, selected, count, zeroCount, hasIcon and visible of each
    // chip, in order.
    Q_PROPERTY(QVariantList chips READ Chips NOTIFY chipsChanged)
    Q_PROPERTY(QVariantList hiddenChips READ HiddenChips NOTIFY layoutChanged)
    Q_PROPERTY(bool moreButtonVisible READ IsMoreButtonVisible NOTIFY layoutChanged)
    Q_PROPERTY(bool anyHiddenTagSelected READ IsAnyHiddenTagSelected NOTIFY layoutChanged)

public:
    using TagList = Shared::Types::Collections::ObservableCollection<TagPtr>;
    using Filter = std::function<void(const TagPtr&)>;
    // Space the strip keeps beside its chips and the more-button.
    static constexpr double TagPadding = 40;

    explicit TagsHeaderModel(QObject* parent = nullptr);
    ~TagsHeaderModel() override;

    void SetTags(TagList* tags, Filter filter);
    const QList<TagPtr>& HiddenTags() const { return _hiddenTags; }
    bool IsMoreButtonVisible() const { return _isMoreButtonVisible; }
    bool IsAnyHiddenTagSelected() const { return _isAnyHiddenTagSelected; }
    bool IsChipVisible(const QString& name) const { return !_collapsed.contains(name); }

    // A chip tapped by name; a name of no tag does nothing.
    Q_INVOKABLE void tap(const QString& name);
    // Lays the chips out in a header `headerWidth` wide; `chipWidths` holds
    // each chip's width in order, by name.
    Q_INVOKABLE void fit(double headerWidth, double moreButtonWidth, const QVariantList& chipWidths);
    void Fit(double headerWidth, double moreButtonWidth, const QList<std::pair<QString, double>>& chipWidths);
    // A header width change; under one pixel changes nothing. True when a
    // layout is due.
    Q_INVOKABLE bool widthChanged(double width);
    // Every chip re-applies its selection in the new theme.
    Q_INVOKABLE void themeChanged();

    QVariant ViewModelValue() const { return _viewModelValue; }
    void SetViewModelValue(const QVariant& value);
    bool IsCustom() const { return _isCustom; }
    void SetIsCustom(bool value);
    QVariantList Chips() const;
    QVariantList HiddenChips() const;

Q_SIGNALS:
    void tagsChanged();
    void chipsChanged();
    void layoutChanged();

private:
    void Bind();
    void Follow();
    TagPtr Find(const QString& name) const;
    void UpdateAnyHiddenSelected();

    QVariant _viewModelValue;
    bool _isCustom = false;
    TagList* _tags = nullptr;
    Filter _filter;
    bool _isCollapseOnSizeChanged = true;
    QList<TagPtr> _hiddenTags;
    QSet<QString> _collapsed;
    bool _isMoreButtonVisible = false;
    bool _isAnyHiddenTagSelected = false;
    double _previousWidth = 0;
    Shared::Types::Framework::EventConnection _tagsChanged;
    std::vector<Shared::Types::Framework::EventConnection> _tagConnections;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Dashboard::v2::Tags
