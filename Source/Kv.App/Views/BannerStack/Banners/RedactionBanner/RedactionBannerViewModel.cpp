/*
 * Keeps an ordered list of the redaction previews in the active document and lets the user step
 * through them, show or hide them, and apply some or all. Document, layout and annotation events
 * lead to Rebuild, which searches page by page on the thread pool and swaps in a new list;
 * selection events lead to SynchroniseSelectedAnnotations, which derives the flags, number and
 * title from it. Start must be called once a shared_ptr owns the object, and Dispose ends the
 * subscriptions. Later work is held off by the _alive token, the _disposed flag and the rebuild
 * generation.
 */
#include "Kv.App/Views/BannerStack/Banners/RedactionBanner/RedactionBannerViewModel.h"

#include "Kv.App/Services/DocumentRedactionPreviewLayersOrchestrator.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/RedactionUIActivationService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/DocumentAnnotationsChangedByPageArgs.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Localization/ILocalizationService.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <algorithm>

namespace Kestrova::Views::BannerStack::Banners {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Async::SharedTask;

namespace {

using AnnotationList = QList<std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>>;

// Returns the element as an annotation if it is one of the two preview types, else null. The cast
// also gives null for a null element, so callers need no check of their own.
std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>
AsPreview(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>& element)
{
    auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element);
    if (annotation
        && (annotation->Type() == AnnotationType::RedactionPreview
            || annotation->Type() == AnnotationType::TextRedactionPreview))
        return annotation;
    return nullptr;
}

// Page and query are taken by value, because the coroutine frame must own them once it has moved
// to a pool thread. References could dangle there.
SharedTask<AnnotationList> SearchPageOnPool(std::shared_ptr<Shared::Document::IPage> page,
                                            Shared::Document::AnnotationQuery query)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    co_return page->SearchAnnotations(query, std::source_location::current());
}

SharedTask<void> ApplyPreviewsOnPool(std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> document,
                                     AnnotationList previews)
{
    // Everything after this line runs on a pool thread, so nothing below may touch the view model
    // or the UI. An exception from the editor travels to the awaiting DoApplyRedactions.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    document->DataEditor().ApplyRedactionPreviews(previews);
}

} // namespace

RedactionBannerViewModel::RedactionBannerViewModel(
    std::shared_ptr<Services::IRedactionDocumentTracker> documentHostDisplay,
    std::shared_ptr<Services::IUIThreadService> uiThreadService,
    std::shared_ptr<Services::IDocumentRedactionPreviewLayersOrchestrator> orchestrator,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<Shared::Services::Localization::ILocalizationService> localizationService, RedactionBannerPorts ports)
    : _documentHostDisplay(std::move(documentHostDisplay))
    , _uiThreadService(std::move(uiThreadService))
    , _orchestrator(std::move(orchestrator))
    , _canvasModelUI(std::move(canvasModelUI))
    , _localizationService(std::move(localizationService))
    , _ports(std::move(ports))
    , _togglePreviewModeCommand([this] { DoTogglePreviewMode(); })
    , _applySelectedCommand([this] { ApplySelected(); })
    , _applyAllCommand([this] { ApplyAll(); })
    , _selectPreviousCommand([this] { DoSelectPrevious(); })
    , _selectNextCommand([this] { DoSelectNext(); })
{
    // The names given for the ports are those of the services behind them, not of the fields.
    // ShowApplyFailed is not checked: it is optional, and DoApplyRedactions tests it before use.
    Guard::IsNotNull(_documentHostDisplay, "documentHostDisplay");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_ports.ConfirmApply, "managedDialogService");
    Guard::IsNotNull(_orchestrator, "documentRedactionPreviewLayersOrchestrator");
    Guard::IsNotNull(_canvasModelUI, "canvasModelUI");
    Guard::IsNotNull(_ports.IsRedactionBannerShowing, "activeScreenState");
    Guard::IsNotNull(_ports.DoSelectAnnotation, "workspaceOperations");
    Guard::IsNotNull(_localizationService, "localizationService");
}

RedactionBannerViewModel::~RedactionBannerViewModel()
{
    Dispose();
}

void RedactionBannerViewModel::Start()
{
    // Work passed to onUi may run after Dispose. It therefore carries a weak token and looks at it
    // when it runs, not when it is handed over; Dispose resets _alive, and work that comes late
    // does nothing instead of using a dead this.
    std::weak_ptr<bool> alive = _alive;
    auto onUi = [this, alive](std::function<void()> work) {
        _uiThreadService->Invoke(
            [alive, work = std::move(work)] {
                if (!alive.expired())
                    work();
            },
            false);
    };
    // The handlers capture a bare this, which holds because Dispose, also called by the
    // destructor, drops the connections before the members go.
    _connections.push_back(_orchestrator->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("IsReady"))
            RefreshRedactionPreview();
    }));
    _connections.push_back(_orchestrator->RefreshRequested.Subscribe([this] { RefreshRedactionPreview(); }));
    _connections.push_back(_documentHostDisplay->DocumentHostChanged.Subscribe([this, onUi] {
        onUi([this] { SynchroniseActiveDocument(); });
    }));
    _connections.push_back(_documentHostDisplay->DocumentChanged.Subscribe([this, onUi] {
        onUi([this] { SynchroniseActiveDocument(); });
    }));
    _connections.push_back(_canvasModelUI->SelectedAnnotations().CollectionChanged.Subscribe(
        [this, onUi](const auto&) { onUi([this] { SynchroniseSelectedAnnotations(false); }); }));
    // The view model listens to itself: DoTogglePreviewMode just flips the value, and showing or
    // hiding the previews follows from here. The title is tied to the count in the same way.
    _connections.push_back(PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("IsPreviewMode")) {
            if (_isPreviewMode)
                _orchestrator->ShowRedactionPreviews();
            else
                _orchestrator->HideRedactionPreviews();
        } else if (name == QLatin1String("RedactionPreviewCount")) {
            SynchroniseTitle();
        }
    }));
    // The first fill comes after the subscriptions, so a change that arrives in between is not
    // missed.
    SynchroniseActiveDocument();
    SynchroniseSelectedAnnotations(false);
}

void RedactionBannerViewModel::Dispose()
{
    // Makes a second call harmless, which is needed since both the view and the destructor call
    // this.
    if (_disposed)
        return;
    _disposed = true;
    // A rebuild in progress owns the view model through self and so outlives this call. The stop
    // request ends it after the page it is searching, and _disposed keeps it from publishing a
    // list.
    _cancellation.request_stop();
    _connections.clear();
    _documentConnections.clear();
    _alive.reset();
}

void RedactionBannerViewModel::SynchroniseActiveDocument()
{
    // The old document's handlers go first; otherwise its later changes would still set off
    // rebuilds for the new one.
    _documentConnections.clear();
    const auto document = _documentHostDisplay->ActiveDocument();
    if (document) {
        std::weak_ptr<bool> alive = _alive;
        auto onUi = [this, alive](std::function<void()> work) {
            _uiThreadService->Invoke(
                [alive, work = std::move(work)] {
                    if (!alive.expired())
                        work();
                },
                false);
        };
        // The host may have no document model yet. Annotation changes are then not watched, but
        // layout changes below still are.
        if (auto model = document->Document())
            _documentConnections.push_back(model->AnnotationsChanged.Subscribe(
                [this, onUi](const Shared::Document::DocumentAnnotationsChangedByPageArgs&) {
                    onUi([this] { SynchroniseViewItemCache(); });
                }));
        // A layout change can alter both which previews exist and how they are drawn, so the list
        // is rebuilt and the previews are shown again.
        _documentConnections.push_back(document->DocLayoutModified.Subscribe([this, onUi] {
            onUi([this] {
                SynchroniseViewItemCache();
                RefreshRedactionPreview();
            });
        }));
    }
    // Runs without a document too: Rebuild then finds no pages and publishes an empty list with
    // count 0, which clears what the last document left.
    SynchroniseViewItemCache();
}

void RedactionBannerViewModel::SynchroniseViewItemCache()
{
    // While DoSelectAnnotationByIndex is at work the list must stay as it is, since the index in
    // use refers to it.
    if (_isNavigating || _disposed)
        return;
    Shared::Types::Async::FireAndForget(Rebuild(shared_from_this()),
                                        QStringLiteral("Unable to count the redaction previews"));
}

SharedTask<void> RedactionBannerViewModel::Rebuild(std::shared_ptr<RedactionBannerViewModel> self)
{
    // A newer rebuild stops this one after its current page.
    self->_cancellation.request_stop();
    // A stop source cannot be reset once stopped, so each rebuild needs a new one. The token is
    // copied out because a later rebuild replaces the member.
    self->_cancellation = std::stop_source();
    const std::stop_token token = self->_cancellation.get_token();
    // If rebuild 4 is still searching when rebuild 5 starts, the member reads 5 while 4 holds mine
    // == 4, and the check before publishing drops the older result.
    const int mine = ++self->_generation;
    ++self->_rebuilds;

    std::vector<RedactionPreviewViewItem> built;
    const auto document = self->_documentHostDisplay->ActiveDocument();
    const auto pages = document ? document->GetPages() : std::nullopt;
    if (pages) {
        Shared::Document::AnnotationQuery query;
        query.DoFilterForAnnotationTypes({AnnotationType::RedactionPreview, AnnotationType::TextRedactionPreview});
        for (const auto& page : *pages) {
            // Skips the hop to the pool for pages that have nothing to find.
            if (!page || !page->HasAnnotations())
                continue;
            auto search = SearchPageOnPool(page, query);
            const auto found = co_await std::move(search);
            if (token.stop_requested())
                co_return;
            // The index is the list's size before the insert, so it equals the item's position:
            // two previews on page 1 and one on page 3 get 0, 1 and 2. DoSelectAnnotationByIndex
            // relies on this, so sorting or removing items later would need new indexes.
            for (const auto& annotation : found)
                built.push_back({page->PageNumber(), annotation, static_cast<int>(built.size())});
        }
    }
    // Covers runs in which no page was searched as well, and so the token was never tested.
    if (self->_disposed || self->_generation != mine)
        co_return;
    // Swapped in whole: navigation never reads a list half built.
    self->_redactionPreviewViewItems = std::move(built);
    const int count = static_cast<int>(self->_redactionPreviewViewItems.size());
    self->SetValue(self->_redactionPreviewCount, count, "RedactionPreviewCount");
    self->SetValue(self->_isOnlyOne, count == 1, "IsOnlyOneRedactionPreviewInDocument");
    // The selected item's index refers to the old list, so it has to be looked up again in the new
    // one.
    self->SynchroniseSelectedAnnotations(false);
}

QList<RedactionBannerViewModel::AnnotationPtr> RedactionBannerViewModel::RedactionPreviewsInSelection() const
{
    QList<AnnotationPtr> previews;
    for (const auto& element : _canvasModelUI->SelectedAnnotations())
        if (auto preview = AsPreview(element))
            previews.append(preview);
    return previews;
}

void RedactionBannerViewModel::SynchroniseSelectedAnnotations(bool isForcedAfterNavigation)
{
    int count = 0;
    // After a navigation the selection is known to be the one item just chosen. The count is taken
    // as 1 and the index set by DoSelectAnnotationByIndex is kept, instead of reading a canvas
    // selection that may not have caught up.
    if (isForcedAfterNavigation) {
        count = 1;
    } else if (!_isNavigating) {
        const auto selected = RedactionPreviewsInSelection();
        count = static_cast<int>(selected.size());
        // Stays -1 unless exactly one preview is selected and found in the list, which may lag
        // behind the document during a rebuild.
        _selectedRedactionPreviewIndex = -1;
        if (count == 1) {
            const auto& first = _canvasModelUI->SelectedAnnotations();
            const auto firstElement = first.Count() > 0 ? first[0] : nullptr;
            for (const auto& item : _redactionPreviewViewItems)
                if (item.Annotation == firstElement) {
                    _selectedRedactionPreviewIndex = item.Index;
                    break;
                }
        }
    }
    SetValue(_isSingle, count == 1, "IsSingleRedactionPreviewSelected");
    SetValue(_isAny, count > 0, "IsAnyRedactionPreviewsSelected");
    SetValue(_isMultiple, count > 1, "IsMultipleRedactionPreviewSelected");
    SetValue(_applyCountText, Localise(QStringLiteral("ApplySelectionWithCount"), count), "ApplyCountSelectedTextDisplay");
    // Turns the index into a number for display: index 0 shows as 1, index 2 as 3, and -1 as 0 for
    // no single preview.
    SetValue(_selectedNumber, _selectedRedactionPreviewIndex + 1, "SelectedRedactionPreviewNumber");
    SynchroniseTitle();
}

void RedactionBannerViewModel::SynchroniseTitle()
{
    QString title;
    // A single selection passes the document's total, several pass how many are selected. With 5
    // previews in all, one selected gives 5 and three selected give 3; none selected gives 5 again
    // under another text.
    if (_isSingle)
        title = Localise(QStringLiteral("SelectedRedcationSingle"), _redactionPreviewCount);
    else if (_isMultiple)
        title = Localise(QStringLiteral("SelectedRedactionsMultiple"), static_cast<int>(RedactionPreviewsInSelection().size()));
    else
        title = Localise(QStringLiteral("RedactionTitle"), _redactionPreviewCount);
    SetValue(_redactionTitle, title, "RedactionTitle");
}

QString RedactionBannerViewModel::Localise(const QString& key, int count) const
{
    return _localizationService->LocalizeByKeyOrDefaultRaw(key, {count});
}

void RedactionBannerViewModel::DoTogglePreviewMode()
{
    SetValue(_isPreviewMode, !_isPreviewMode, "IsPreviewMode");
}

void RedactionBannerViewModel::RefreshRedactionPreview()
{
    // Previews are shown again when three things hold together: the orchestrator is ready, the
    // banner is on screen and preview mode is on. Events that arrive outside that state are
    // dropped here.
    if (!_orchestrator->IsReady() || !_ports.IsRedactionBannerShowing() || !_isPreviewMode)
        return;
    std::weak_ptr<bool> alive = _alive;
    // The lambda holds the orchestrator itself and not this, so it needs no view model member; the
    // token still stops it after Dispose.
    auto orchestrator = _orchestrator;
    _uiThreadService->Invoke(
        [alive, orchestrator] {
            if (!alive.expired())
                orchestrator->ShowRedactionPreviews();
        },
        true);
}

void RedactionBannerViewModel::DoSelectNext()
{
    const int count = static_cast<int>(_redactionPreviewViewItems.size());
    if (count == 0)
        return;
    int target = 0;
    // With several selected there is no current index, so the step lands on the first of them in
    // list order. count serves as the start value because it is above any index: with 4 items and
    // 1 and 3 selected, the target goes from 4 to 1. If it is still 4, none was in the list and
    // the first item is taken.
    if (_isAny && !_isSingle) {
        target = count;
        const auto selected = RedactionPreviewsInSelection();
        for (const auto& item : _redactionPreviewViewItems)
            if (selected.contains(item.Annotation))
                target = std::min(target, item.Index);
        if (target == count)
            target = 0;
    } else {
        // Wraps at the end: of 3 items, index 0 leads to 1 and index 2 back to 0. With nothing
        // selected the index is -1, which leads to 0.
        target = _selectedRedactionPreviewIndex < count - 1 ? _selectedRedactionPreviewIndex + 1 : 0;
    }
    DoSelectAnnotationByIndex(target);
}

void RedactionBannerViewModel::DoSelectPrevious()
{
    const int count = static_cast<int>(_redactionPreviewViewItems.size());
    if (count == 0)
        return;
    // Serves both as the wrap from the first item and as the start when nothing is selected: of 3
    // items, index 0 and index -1 both lead to 2.
    int target = count - 1;
    // Mirror of DoSelectNext: the highest selected index wins, with -1 as the start value that
    // means none was found. With 1 and 3 selected the target is 3.
    if (_isAny && !_isSingle) {
        target = -1;
        const auto selected = RedactionPreviewsInSelection();
        for (const auto& item : _redactionPreviewViewItems)
            if (selected.contains(item.Annotation))
                target = std::max(target, item.Index);
        if (target < 0)
            target = count - 1;
    } else if (_selectedRedactionPreviewIndex > 0) {
        target = _selectedRedactionPreviewIndex - 1;
    }
    DoSelectAnnotationByIndex(target);
}

void RedactionBannerViewModel::DoSelectAnnotationByIndex(int index)
{
    if (_redactionPreviewViewItems.empty() || index < 0 || index >= static_cast<int>(_redactionPreviewViewItems.size()))
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"));
    // Choosing the annotation changes the canvas selection, which can call back into this class.
    // The flag keeps such a call from resetting the index or starting a rebuild.
    _isNavigating = true;
    try {
        _ports.DoSelectAnnotation(_redactionPreviewViewItems[index].Annotation);
    } catch (...) {
        // An exception must not leave this method here, or _isNavigating would stay set and block
        // later rebuilds.
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to select the redaction preview"));
    }
    // Stored before the forced pass below, which reads it for the displayed number.
    _selectedRedactionPreviewIndex = index;
    _isNavigating = false;
    SynchroniseSelectedAnnotations(true);
}

void RedactionBannerViewModel::ApplyAll()
{
    // A copy of the list as it stands now; a rebuild that finishes while the user is being asked
    // does not change what gets applied.
    AnnotationList previews;
    for (const auto& item : _redactionPreviewViewItems)
        previews.append(item.Annotation);
    Shared::Types::Async::FireAndForget(DoApplyRedactions(shared_from_this(), previews),
                                        QStringLiteral("Unable to apply all redactions"));
}

void RedactionBannerViewModel::ApplySelected()
{
    Shared::Types::Async::FireAndForget(DoApplyRedactions(shared_from_this(), RedactionPreviewsInSelection()),
                                        QStringLiteral("Unable to apply selected redactions"));
}

SharedTask<void> RedactionBannerViewModel::DoApplyRedactions(std::shared_ptr<RedactionBannerViewModel> self,
                                                             QList<AnnotationPtr> redactionPreviews)
{
    auto asking = self->_ports.ConfirmApply();
    // The dialog can stay open for long, and the banner may be disposed meanwhile, so _disposed is
    // tested again after the wait.
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || self->_disposed)
        co_return;
    // redactionPreviews is a list of its own, so clearing the canvas selection does not empty it,
    // even when it came from that selection.
    self->_canvasModelUI->SelectedAnnotations().Clear();
    const auto document = self->_documentHostDisplay->ActiveDocument();
    // No active document counts as a failure: the user agreed to apply and nothing was applied.
    bool failed = !document;
    if (document) {
        try {
            auto applying = ApplyPreviewsOnPool(document, redactionPreviews);
            co_await std::move(applying);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to apply the redactions"));
            failed = true;
        }
    }
    if (self->_disposed)
        co_return;
    // A failure must not pass for success: the user is told, and the list
    // shows what is still there.
    if (failed && self->_ports.ShowApplyFailed)
        self->_ports.ShowApplyFailed();
    // Runs after success and failure alike, since an attempt that threw may have applied part of
    // the list.
    self->SynchroniseViewItemCache();
}

const Shared::Foundation::Qml::BindingTable<RedactionBannerViewModel>& RedactionBannerViewModel::Bindings()
{
    using VM = RedactionBannerViewModel;
    // The property names here must match the strings given to SetValue above, letter for letter,
    // as they are what ties a change to its binding.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("RedactionPreviewCount", &VM::RedactionPreviewCount)
                                  .Property("IsOnlyOneRedactionPreviewInDocument", &VM::IsOnlyOneRedactionPreviewInDocument)
                                  .Property("SelectedRedactionPreviewNumber", &VM::SelectedRedactionPreviewNumber)
                                  .Property("IsSingleRedactionPreviewSelected", &VM::IsSingleRedactionPreviewSelected)
                                  .Property("IsMultipleRedactionPreviewSelected", &VM::IsMultipleRedactionPreviewSelected)
                                  .Property("IsAnyRedactionPreviewsSelected", &VM::IsAnyRedactionPreviewsSelected)
                                  .Property("IsPreviewMode", &VM::IsPreviewMode)
                                  .Property("ApplyCountSelectedTextDisplay", &VM::ApplyCountSelectedTextDisplay)
                                  .Property("RedactionTitle", &VM::RedactionTitle)
                                  .Command("TogglePreviewModeCommand", &VM::TogglePreviewModeCommand)
                                  .Command("ApplySelectedCommand", &VM::ApplySelectedCommand)
                                  .Command("ApplyAllCommand", &VM::ApplyAllCommand)
                                  .Command("SelectPreviousCommand", &VM::SelectPreviousCommand)
                                  .Command("SelectNextCommand", &VM::SelectNextCommand);
    return table;
}

} // namespace Kestrova::Views::BannerStack::Banners
