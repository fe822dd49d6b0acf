/*
 * Keeps tiles and groups in step with a document model and offers the edits made on them. Edits
 * change only the model; its StructureChanged event then runs OnModelChanged, which reuses tiles
 * by page Id, rebuilds the groups that differ, brings the shown list up to date and recounts.
 * Between those passes, handlers on each tile and group adjust the selection count and the shown
 * list in small steps. _documents holds every tile, whereas _pages holds only the shown ones: all
 * of an expanded group, but just the first of a collapsed one.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/Enumerations/EnumerationExtensions.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace Kestrova::DocumentBuilder::Views {

using Data::DocBuilderDocumentModel;
using Data::DocBuilderDocumentPtr;
using Kestrova::Views::Screens::NewDocumentBuilder::DBColors::DocBuilderColors;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::InvalidOperationException;

PagesViewBuild::PagesViewBuild(std::shared_ptr<Services::IFileSystemService> fileSystemService,
                               std::shared_ptr<Services::IPdfFileService> pdfFileService,
                               std::shared_ptr<Services::Modal::IModalService> modalService,
                               std::shared_ptr<AppSettings> appSettings, BuildPtr model)
{
    // All arguments are checked before the first one is moved from.
    Guard::IsNotNull(fileSystemService, "fileSystemService");
    Guard::IsNotNull(pdfFileService, "pdfFileService");
    Guard::IsNotNull(modalService, "modalService");
    Guard::IsNotNull(appSettings, "appSettings");
    Guard::IsNotNull(model, "model");
    _fileSystemService = std::move(fileSystemService);
    _pdfFileService = std::move(pdfFileService);
    _modalService = std::move(modalService);
    _appSettings = std::move(appSettings);
    _model = std::move(model);
    // Set directly and not through SetZoom, so reading the stored zoom does not write it back.
    _zoom = _appSettings->Get(AppData::Settings::Keys::DocBuilderZoom);
    _modelConnection = _model->StructureChanged.Subscribe([this](const Data::DocBuilderBuildModel&) { OnModelChanged(); });
    // The model raises no event for what it already holds, so the first tiles are built by hand.
    OnModelChanged();
}

PagesViewBuild::~PagesViewBuild()
{
    // Tiles and groups can outlive the view (the grid may still hold them).
    for (const auto& group : _documents) {
        // The handlers behind these connections capture a raw this, which is about to become
        // invalid.
        group->SetOwnerConnection({});
        for (const auto& page : group->Pages())
            page->SetOwnerConnection({});
    }
}

void PagesViewBuild::Dispose()
{
    // Ends only the link to the model: the tiles stay readable, but later changes of the model no
    // longer reach them.
    _modelConnection.Disconnect();
}

QList<PagesViewPagePtr> PagesViewBuild::AllPages() const
{
    // Group by group in build order, including the pages hidden in collapsed groups.
    QList<PagesViewPagePtr> pages;
    pages.reserve(_totalPageCount);
    for (const auto& group : _documents)
        pages.append(group->Pages());
    return pages;
}

QList<PagesViewPagePtr> PagesViewBuild::SelectedPages() const
{
    QList<PagesViewPagePtr> pages;
    // Hidden tiles count too, so rotating, removing and duplicating also act on selected pages
    // inside a collapsed group.
    for (const auto& group : _documents)
        for (const auto& page : group->Pages())
            if (page->IsSelected())
                pages.push_back(page);
    return pages;
}

void PagesViewBuild::SetZoom(int value)
{
    // The callback writes the zoom to the same setting the constructor reads, so the next view
    // made with these settings starts from it.
    SetValue(_zoom, value, [this](int zoom) { _appSettings->Set(AppData::Settings::Keys::DocBuilderZoom, zoom); },
             "Zoom");
}

void PagesViewBuild::ChangeZoom(int delta)
{
    // Added in 64 bits, so that even an extreme delta cannot overflow before it is clamped; one
    // step up from MaxZoomLevel stays there.
    const long long wanted = static_cast<long long>(_zoom) + delta;
    SetZoom(static_cast<int>(std::clamp<long long>(wanted, MinZoomLevel, MaxZoomLevel)));
}

void PagesViewBuild::Listen(const PagesViewPagePtr& page)
{
    // The handler is kept by the tile's own event, so a strong pointer in it would make the tile
    // keep itself alive.
    std::weak_ptr<PagesViewPage> weak = page;
    page->SetOwnerConnection(page->PropertyChanged.Subscribe([this, weak](const QString& name) {
        if (name == u"IsSelected")
            if (const auto tile = weak.lock())
                OnPageSelectionChanged(*tile);
    }));
}

void PagesViewBuild::Listen(const PagesViewDocumentPtr& group)
{
    // Weak for the same reason as with the tiles. The locked pointer is passed on because the
    // handler looks the group up in _documents.
    std::weak_ptr<PagesViewDocument> weak = group;
    group->SetOwnerConnection(group->PropertyChanged.Subscribe([this, weak](const QString& name) {
        if (name == u"IsGroupCollapsed")
            if (const auto document = weak.lock())
                OnDocumentCollapseChanged(document);
    }));
}

void PagesViewBuild::OnModelChanged()
{
    // 1. The tiles there are, by their page's Id.
    QHash<QString, PagesViewPagePtr> oldTiles;
    oldTiles.reserve(_totalPageCount);
    for (const auto& group : _documents)
        for (const auto& page : group->Pages()) {
            // Tiles are silent during the rebuild, so nothing adjusts the selection count halfway;
            // they are listened to again once the groups stand, and the count is taken afresh.
            page->SetOwnerConnection({});
            oldTiles.insert(page->Model()->Id(), page);
        }
    QHash<QString, PagesViewDocumentPtr> oldGroups;
    oldGroups.reserve(_documents.size());
    for (const auto& group : _documents)
        oldGroups.insert(group->Model()->Id(), group);

    // 2. A group per run, kept when its run is unchanged.
    QList<PagesViewDocumentPtr> groups;
    groups.reserve(_model->Documents().size());
    for (const auto& run : _model->Documents()) {
        const auto existing = oldGroups.value(run->Id());
        // A run counts as unchanged only if it has the same number of pages and each one matches
        // at its position; a reordered run gets a new group.
        bool same = existing && existing->Pages().size() == run->Pages().size();
        for (qsizetype k = 0; same && k < run->Pages().size(); ++k)
            same = Data::SamePage(existing->Pages().at(k)->Model(), run->Pages().at(k));
        if (same) {
            // Matching pages may still be other objects than before, so each tile is pointed at
            // the run's current one.
            for (qsizetype k = 0; k < run->Pages().size(); ++k)
                existing->Pages().at(k)->SetModel(run->Pages().at(k));
            // A kept group needs no new Listen, because only the connections of the tiles were cut
            // above.
            groups.push_back(existing);
            continue;
        }
        QList<PagesViewPagePtr> reused;
        reused.reserve(run->Pages().size());
        QList<std::pair<qsizetype, Data::DocBuilderPagePtr>> fresh;
        std::shared_ptr<PagesViewDocument> origin;
        for (const auto& page : run->Pages()) {
            // Taking the tile out of the map ensures that no two groups can claim it.
            if (const auto tile = oldTiles.take(page->Id())) {
                if (!origin)
                    origin = tile->Document();
                tile->SetModel(page);
                reused.push_back(tile);
            } else {
                // The sum is the page's index in the run. For A, B, C, D with B and D new, this
                // records 1 for B and 3 for D.
                fresh.push_back({reused.size() + fresh.size(), page});
            }
        }
        PagesViewDocumentPtr group;
        if (reused.isEmpty()) {
            group = PagesViewDocument::Create(run, this);
        } else {
            // A placeholder group owns the new tiles until the real one takes them.
            const auto holder = PagesViewDocument::Create(run, this, QList<PagesViewPagePtr>{});
            // Positions rise, so each insert finds everything before it in place: A, C becomes A,
            // B, C and then A, B, C, D.
            for (const auto& [position, page] : fresh)
                reused.insert(position, std::make_shared<PagesViewPage>(page, holder));
            // The new group takes its collapsed state from the group its reused tiles came from,
            // so splitting an expanded group leaves both parts expanded. If none of them has a
            // group any more, it starts collapsed.
            group = PagesViewDocument::Create(run, this, std::move(reused), !origin || origin->IsGroupCollapsed());
        }
        Listen(group);
        groups.push_back(group);
    }
    // 3. Groups of runs that went are dropped with the old list.
    _documents = std::move(groups);

    // 4.
    SynchroniseVisiblePages();

    // 5. and 6.
    int total = 0;
    for (const auto& group : _documents)
        for (const auto& page : group->Pages()) {
            ++total;
            Listen(page);
            // RotateSelected and undoable edits alike change only the page model; this is where
            // the tile takes the rotation over.
            page->SetRotation(page->Model()->GetPageRotation());
        }
    SetValue(_totalPageCount, total, "TotalPageCount");

    // 7.
    SynchroniseSelectedPageCount();
}

void PagesViewBuild::SynchroniseVisiblePages()
{
    // The target order: the first tile of each group, and the others only if the group is
    // expanded.
    QList<PagesViewPagePtr> wanted;
    wanted.reserve(_totalPageCount);
    for (const auto& group : _documents) {
        const auto& pages = group->Pages();
        for (qsizetype k = 0; k < pages.size(); ++k)
            if (k == 0 || !group->IsGroupCollapsed())
                wanted.push_back(pages.at(k));
    }
    // Gives each wanted tile's row without a search; the removal and the single-row move below
    // both rely on it.
    QHash<const PagesViewPage*, int> wantedAt;
    wantedAt.reserve(wanted.size());
    for (int k = 0; k < wanted.size(); ++k)
        wantedAt.insert(wanted.at(k).get(), k);

    // Rows no longer shown go first, from the end, so that what stays only moves.
    for (int k = _pages.Count() - 1; k >= 0; --k)
        if (!wantedAt.contains(_pages.At(k).get()))
            _pages.RemoveAt(k);

    // After step k the rows 0 to k are final, so later steps only touch rows behind them. Existing
    // rows are moved rather than replaced, which lets the grid keep their delegates.
    for (int k = 0; k < wanted.size(); ++k) {
        const auto& tile = wanted.at(k);
        if (k < _pages.Count() && _pages.At(k) == tile)
            continue;
        // One row out of place ahead of the right one: move that row instead.
        if (k + 1 < _pages.Count() && _pages.At(k + 1) == tile) {
            // With rows A, B, C and B, C, A wanted, A goes straight to row 2, one move instead of
            // two. The target is capped because rows still to be inserted can make the list
            // shorter than the wanted one.
            const int target = std::min(wantedAt.value(_pages.At(k).get()), _pages.Count() - 1);
            _pages.Move(k, target);
            if (_pages.At(k) == tile)
                continue;
        }
        int from = -1;
        // Rows before k are settled, so the search starts behind it. A tile not found there is not
        // shown yet and is inserted.
        for (int j = k + 1; j < _pages.Count(); ++j)
            if (_pages.At(j) == tile) {
                from = j;
                break;
            }
        if (from >= 0)
            _pages.Move(from, k);
        else
            _pages.Insert(k, tile);
    }
    while (_pages.Count() > wanted.size())
        _pages.RemoveAt(_pages.Count() - 1);
}

void PagesViewBuild::SynchroniseSelectedPageCount()
{
    int selected = 0;
    for (const auto& group : _documents)
        for (const auto& page : group->Pages())
            selected += page->IsSelected() ? 1 : 0;
    // Remembered so that IsAnySelected is touched only when the count has changed, and always
    // after it.
    const int before = _selectedPageCount;
    SetValue(_selectedPageCount, selected, "SelectedPageCount");
    if (before != _selectedPageCount)
        SetValue(_isAnySelected, _selectedPageCount > 0, "IsAnySelected");
}

void PagesViewBuild::OnPageSelectionChanged(const PagesViewPage& page)
{
    // The tile reports after its change, so its new state says whether to add or subtract one.
    // This spares a full count for each click; the floor of 0 keeps the number valid.
    const int selected = std::max(0, _selectedPageCount + (page.IsSelected() ? 1 : -1));
    SetValue(_selectedPageCount, selected, "SelectedPageCount");
    SetValue(_isAnySelected, _selectedPageCount > 0, "IsAnySelected");
}

void PagesViewBuild::OnDocumentCollapseChanged(const std::shared_ptr<PagesViewDocument>& group)
{
    const auto& pages = group->Pages();
    // A group that the last model change replaced may still raise this event; it no longer has
    // rows to change.
    if (pages.isEmpty() || !_documents.contains(group))
        return;
    // MovePages recognises a collapsed group by this mark on its shown tile.
    pages.first()->SetIsBeginningOfGroup(true);
    const int p = _pages.IndexOf(pages.first());
    if (p < 0)
        return;
    // When collapsing, the row after the first tile is removed again and again, as the rest moves
    // up. With X, A1, A2, A3, Y and A1 at row 1, row 2 is removed twice, leaving X, A1, Y. The
    // comparison stops it from removing a neighbour's tile.
    if (group->IsGroupCollapsed()) {
        // Only the group's own tail goes.
        for (qsizetype k = 1; k < pages.size(); ++k)
            if (p + 1 < _pages.Count() && _pages.At(p + 1) == pages.at(k))
                _pages.RemoveAt(p + 1);
    } else {
        // If the second tile already follows the first, the tail is shown and inserting it again
        // would double it.
        if (p + 1 < _pages.Count() && pages.size() > 1 && _pages.At(p + 1) == pages.at(1))
            return;
        // Inserted in one call, so the list does not grow tile by tile.
        _pages.Insert(p + 1, pages.mid(1));
    }
}

void PagesViewBuild::MovePages(const QList<PagesViewPagePtr>& pages, const PagesViewPagePtr& target)
{
    // Each page once, in drag order.
    QList<DocBuilderPagePtr> moved;
    QSet<QString> movedIds;
    for (const auto& page : pages)
        if (page && !movedIds.contains(page->Model()->Id())) {
            movedIds.insert(page->Model()->Id());
            moved.push_back(page->Model());
        }
    if (moved.isEmpty())
        return;
    // No target means the end of the list. A target that is not shown gives -1 and nothing is
    // moved.
    const int i = target ? _pages.IndexOf(target) : _pages.Count();
    if (i < 0)
        return;

    // The nearest page before the drop that is not itself moved; a collapsed
    // group counts with its last page.
    DocBuilderPagePtr anchor;
    // With A, B, C, D shown and C dropped before D, the walk skips C and stops at B. If it runs
    // out of rows, the anchor stays null and the pages go to the start.
    for (int j = i - 1; j >= 0 && !anchor; --j) {
        const auto& shown = _pages.At(j);
        const auto group = shown->Document();
        if (group && group->IsGroupCollapsed() && shown->IsBeginningOfGroup()) {
            // Only the first tile of a collapsed group is shown, so landing after it must mean
            // after its whole content, not between its first and second page.
            const auto& tiles = group->Pages();
            for (auto it = tiles.crbegin(); it != tiles.crend() && !anchor; ++it)
                if (!movedIds.contains((*it)->Model()->Id()))
                    anchor = (*it)->Model();
        } else if (!movedIds.contains(shown->Model()->Id())) {
            anchor = shown->Model();
        }
    }

    // Checked whole before anything moves.
    QSet<QString> inBuild;
    for (const auto& run : _model->Documents())
        for (const auto& page : run->Pages())
            inBuild.insert(page->Id());
    for (const auto& page : moved)
        if (!inBuild.contains(page->Id()))
            throw InvalidOperationException(QStringLiteral("A page to move is not part of the build."));
    auto after = anchor;
    // Each page is checked against the one it will follow: the first against the anchor, the next
    // against the page before it.
    for (const auto& page : moved) {
        Data::DocBuilderBuildModel::MovePageSanityCheck(page, after);
        after = page;
    }

    _model->StartMultipleOperation();
    try {
        // The check above left this at the last moved page, so it starts over. Moving C and D
        // behind A puts C after A and then D after C, which keeps their order.
        after = anchor;
        for (const auto& page : moved) {
            _model->MovePage(page, after);
            after = page;
        }
    } catch (...) {
        // The operation must be closed on failure too, or the model would stay inside it; the
        // exception then goes on to the caller.
        _model->EndMultipleOperation();
        throw;
    }
    _model->EndMultipleOperation();
}

void PagesViewBuild::RotateSelected(PageRotation angle, RotationDirection direction)
{
    // A copy of the list, which keeps the tiles alive even if a model change regroups them
    // meanwhile.
    const auto selected = SelectedPages();
    if (selected.isEmpty())
        return;
    _model->StartMultipleOperation();
    for (const auto& page : selected)
        page->Model()->SetPageRotation(
            Shared::Document::Enumerations::PageRotationExtensions::Rotate(page->Model()->GetPageRotation(), angle,
                                                                           direction));
    _model->EndMultipleOperation();
}

void PagesViewBuild::RemoveSelected()
{
    const auto selected = SelectedPages();
    if (selected.isEmpty())
        return;
    // Collected first so that the model removes them in a single call.
    QList<DocBuilderPagePtr> pages;
    pages.reserve(selected.size());
    for (const auto& page : selected)
        pages.push_back(page->Model());
    _model->RemovePages(pages);
}

DocBuilderColorTheme PagesViewBuild::UniqueColorForDuplicate(const PagesViewDocument& group) const
{
    const auto& runs = _model->Documents();
    qsizetype index = -1;
    for (qsizetype k = 0; k < runs.size(); ++k)
        if (Data::SameDocument(runs.at(k), group.Model())) {
            index = k;
            break;
        }
    // A missing neighbour stays empty, and an empty optional differs from every theme, so it rules
    // nothing out.
    std::optional<DocBuilderColorTheme> before;
    std::optional<DocBuilderColorTheme> after;
    if (index > 0)
        before = runs.at(index - 1)->ColorTheme().ColorTheme();
    if (index >= 0 && index + 1 < runs.size())
        after = runs.at(index + 1)->ColorTheme().ColorTheme();
    constexpr std::array themes{DocBuilderColorTheme::Lavender, DocBuilderColorTheme::Aqua,
                                DocBuilderColorTheme::Orange,   DocBuilderColorTheme::Carmine,
                                DocBuilderColorTheme::Yellow,   DocBuilderColorTheme::Green};
    // The first theme neither neighbour has: between Lavender and Aqua that is Orange. Two
    // neighbours exclude at most two of the six, so one is always left.
    for (const auto theme : themes)
        if (theme != before && theme != after)
            return theme;
    return DocBuilderColorTheme::Lavender;
}

void PagesViewBuild::DuplicateSelected()
{
    const auto selected = SelectedPages();
    if (selected.isEmpty())
        return;
    // A list and not a hash, so that the copied runs keep the order in which their groups appear
    // in the build.
    QList<std::pair<PagesViewDocumentPtr, QList<DocBuilderPagePtr>>> byGroup;
    for (const auto& page : selected) {
        const auto group = page->Document();
        if (!group)
            continue;
        // The copy points at the same target and starts with the current rotation, but is a page
        // model of its own and can be rotated separately.
        auto copy = std::make_shared<Data::DocBuilderPageModel>(page->Model()->GetTarget(), page->Model()->GetPageRotation(),
                                                                QString());
        auto it = std::find_if(byGroup.begin(), byGroup.end(), [&](const auto& entry) { return entry.first == group; });
        if (it == byGroup.end())
            byGroup.push_back({group, {copy}});
        else
            it->second.push_back(copy);
    }
    QList<DocBuilderDocumentPtr> runs;
    for (const auto& [group, copies] : byGroup) {
        auto run = std::make_shared<DocBuilderDocumentModel>(*group->Model(), copies);
        // Only a collapsed group's copy gets another colour; whether colours are shown is carried
        // over from the original.
        if (group->IsGroupCollapsed())
            run->SetColorTheme(
                DocBuilderColors(UniqueColorForDuplicate(*group), group->Model()->ColorTheme().IsShowingColors()));
        runs.push_back(run);
    }
    _model->InsertDocuments(runs, selected.last()->Model());
}

std::shared_ptr<PagesViewBuild> PagesViewBuild::CloneFromSelected() const
{
    auto build = std::make_shared<Data::DocBuilderBuildModel>();
    QList<DocBuilderDocumentPtr> whole;
    for (const auto& group : _documents) {
        const auto& tiles = group->Pages();
        if (tiles.isEmpty())
            continue;
        if (group->IsGroupCollapsed()) {
            // For a collapsed group the first tile, the only one shown, decides for all: a group
            // of five with it selected is copied with all five pages.
            if (!tiles.first()->IsSelected())
                continue;
            QList<DocBuilderPagePtr> copies;
            for (const auto& tile : tiles)
                copies.push_back(std::make_shared<Data::DocBuilderPageModel>(
                    tile->Model()->GetTarget(), tile->Model()->GetPageRotation(), QString()));
            auto run = std::make_shared<DocBuilderDocumentModel>(*group->Model(), copies);
            whole.push_back(run);
            build->AddDocument(run);
        } else {
            // An expanded group gives one single-page run for each selected page, so three
            // selected pages are added as three documents.
            for (const auto& tile : tiles)
                if (tile->IsSelected())
                    build->AddDocument(std::make_shared<DocBuilderDocumentModel>(
                        *group->Model(), QList<DocBuilderPagePtr>{tile->Model()->Clone()}));
        }
    }
    // Its history starts with it.
    build->ClearUndoRedoStack();
    auto view = std::make_shared<PagesViewBuild>(_fileSystemService, _pdfFileService, _modalService, _appSettings, build);
    // Groups exist only once the view is built, so the collapsed state is applied afterwards. It
    // goes through the view's own handler, which takes the hidden tiles out of the shown list.
    for (const auto& group : view->Documents())
        if (whole.contains(group->Model()))
            group->SetIsGroupCollapsed(true);
    return view;
}

std::shared_ptr<PagesViewBuild> PagesViewBuild::ExtractPages(const QSet<std::uint32_t>& pageNumbers) const
{
    auto build = std::make_shared<Data::DocBuilderBuildModel>();
    if (!_documents.isEmpty()) {
        // Page numbers are looked up in the first group only. The result follows that group's
        // order, and numbers without a tile are passed over.
        const auto& group = _documents.first();
        for (const auto& tile : group->Pages())
            if (pageNumbers.contains(tile->PageNumber()))
                build->AddDocument(std::make_shared<DocBuilderDocumentModel>(
                    *group->Model(), QList<DocBuilderPagePtr>{tile->Model()->Clone()}));
    }
    return std::make_shared<PagesViewBuild>(_fileSystemService, _pdfFileService, _modalService, _appSettings, build);
}

PagesViewBuild::DocBuilderPagePtr PagesViewBuild::GetPageToInsert(const InsertPageTargetItem& place, bool isBefore) const
{
    // Searches hidden pages as well, so a place inside a collapsed group is found.
    const auto pages = AllPages();
    qsizetype i = -1;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        const auto group = pages.at(k)->Document();
        if (group && group->Model()->Id() == place.Key().Id &&
            static_cast<std::int64_t>(pages.at(k)->PageNumber()) == place.PageNumber()) {
            i = k;
            break;
        }
    }
    // The result is the page to insert after, so "before" means the page one earlier, possibly in
    // the previous group. For index 3 that is page 2; for index 0 it is null, the start of the
    // build.
    if (i >= 0 && isBefore)
        --i;
    return i < 0 ? nullptr : pages.at(i)->Model();
}

const Shared::Foundation::Qml::BindingTable<PagesViewBuild>& PagesViewBuild::Bindings()
{
    using VM = PagesViewBuild;
    // Built on first use and shared by all views, which is why the entries take the view as an
    // argument. Only Zoom has a setter; the counts can just be read.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .List("Pages", [](const VM& vm) -> const Tiles& { return vm.Pages(); })
                                  .Property("TotalPageCount", &VM::TotalPageCount)
                                  .Property("SelectedPageCount", &VM::SelectedPageCount)
                                  .Property("IsAnySelected", &VM::IsAnySelected)
                                  .Property("Zoom", &VM::Zoom, &VM::SetZoom);
    return table;
}

} // namespace Kestrova::DocumentBuilder::Views
