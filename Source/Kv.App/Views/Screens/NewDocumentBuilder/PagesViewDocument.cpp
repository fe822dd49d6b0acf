/*
 * Keeps the group of tiles that stands for one run: it takes over or builds the tiles, marks the
 * first and last, and raises property changes when the run's colour or the collapsed state
 * changes. Create is the way in, constructing the group and then filling it through TakePages. The
 * binding table offers QML the group's state along with the run's file name and colours.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewDocument.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/ThumbCacheHelpers.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::DocumentBuilder::Views {

std::shared_ptr<PagesViewDocument> PagesViewDocument::Create(DocBuilderDocumentPtr document, PagesViewBuild* build,
                                                             std::optional<QList<PagesViewPagePtr>> pages,
                                                             bool isGroupCollapsed)
{
    auto group = std::make_shared<PagesViewDocument>(Token{}, std::move(document), build, isGroupCollapsed);
    // Separate from the constructor because TakePages calls shared_from_this, which throws
    // std::bad_weak_ptr until a shared_ptr owns the group.
    group->TakePages(std::move(pages));
    return group;
}

PagesViewDocument::PagesViewDocument(Token, DocBuilderDocumentPtr document, PagesViewBuild* build,
                                     bool isGroupCollapsed)
{
    Shared::Diagnostics::Guard::IsNotNull(document, "document");
    Shared::Diagnostics::Guard::IsNotNull(build, "build");
    _model = std::move(document);
    _build = build;
    _isGroupCollapsed = isGroupCollapsed;
    _thumbCache = Data::ThumbCacheHelpers::GetThumbCache(*_model);
    // The tiles' colours follow the run's.
    _modelConnection = _model->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"ColorTheme")
            RaisePropertyChanged("ColorTheme");
    });
}

void PagesViewDocument::TakePages(std::optional<QList<PagesViewPagePtr>> pages)
{
    const auto self = shared_from_this();
    // Tiles passed in are reused as they are; new ones are made only when no list is given. An
    // empty list counts as given and leaves the group without tiles.
    if (pages) {
        _pages = std::move(*pages);
    } else {
        _pages.reserve(_model->Pages().size());
        for (const auto& page : _model->Pages())
            _pages.push_back(std::make_shared<PagesViewPage>(page, self));
    }
    // Tiles for pages 3, 4 and 5 give a start of 3 and an end of 5.
    if (!_pages.isEmpty()) {
        _groupStartPage = static_cast<int>(_pages.first()->PageNumber());
        _groupEndPage = static_cast<int>(_pages.last()->PageNumber());
    }
    // Reused tiles may carry marks and a group from before, so all are reset before the ends are
    // marked.
    for (const auto& page : _pages) {
        page->SetIsBeginningOfGroup(false);
        page->SetIsEndOfGroup(false);
        page->SetDocument(self);
    }
    if (!_pages.isEmpty()) {
        // A single tile gets both marks.
        _pages.first()->SetIsBeginningOfGroup(true);
        _pages.last()->SetIsEndOfGroup(true);
    }
}

void PagesViewDocument::SetIsGroupCollapsed(bool value)
{
    // IsSelected depends on the collapsed state: with the first tile selected, collapsing turns it
    // from false to true, and that needs its own notification.
    const bool wasSelected = IsSelected();
    SetValue(_isGroupCollapsed, value, "IsGroupCollapsed");
    if (IsSelected() != wasSelected)
        RaisePropertyChanged("IsSelected");
}

bool PagesViewDocument::IsSelected() const
{
    // An expanded group never counts as selected; a collapsed one goes by its first tile.
    return _isGroupCollapsed && !_pages.isEmpty() && _pages.first()->IsSelected();
}

QString PagesViewDocument::FormatPageRange(int start, int end)
{
    // 3 and 7 give "3-7", 3 and 3 give "3"; an end below the start also shows just the start.
    if (end <= start)
        return QString::number(start);
    return QString::number(start) + u'-' + QString::number(end);
}

const Shared::Foundation::Qml::BindingTable<PagesViewDocument>& PagesViewDocument::Bindings()
{
    using VM = PagesViewDocument;
    // Built on the first call and shared by all groups.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("IsGroupCollapsed", &VM::IsGroupCollapsed, &VM::SetIsGroupCollapsed)
                                  .Property("GroupStartPage", &VM::GroupStartPage)
                                  .Property("GroupEndPage", &VM::GroupEndPage)
                                  .Property("IsSelected", &VM::IsSelected)
                                  .Property("PageRange", &VM::PageRange)
                                  .Property("FileName", [](const VM& vm) { return vm.Model()->FileName(); })
                                  .Property("ColorTheme",
                                            [](const VM& vm) {
                                                return static_cast<int>(vm.Model()->ColorTheme().ColorTheme());
                                            })
                                  .Property("IsShowingColors",
                                            [](const VM& vm) { return vm.Model()->ColorTheme().IsShowingColors(); });
    return table;
}

} // namespace Kestrova::DocumentBuilder::Views
