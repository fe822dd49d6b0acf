/*
 * Builds, tracks and tears down the form controls laid over document pages. Viewer events lead to
 * ShowFormElements, which turns a page's widgets into controls under one host item and records
 * them by page number; HideFormElements takes the record out again, writes pending input, disposes
 * the controls and deletes the host, in that order. The record map decides whether a page already
 * has its controls, while _showingForm says whether form display is on at all. While controls are
 * shown, the document's request to commit pending edits is answered with a task that goes through
 * their fields.
 */
#include "Kv.App/Controls/DocumentViewer/Features/FormManager.h"

#include "Kv.App/Controls/DocumentViewer/Forms/DocumentCheckBox.h"
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentComboBox.h"
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentPasswordBox.h"
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentRadioButton.h"
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentSignatureBox.h"
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentTextBox.h"
#include "Kv.App/Controls/DocumentViewer/Forms/FormControlSupport.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/GestureInputDispatcher.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Tools/ToolBase.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetCheckbox.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetComboBox.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetRadioButton.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetSignature.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetTextBox.h"
#include "Kv.Shared.Document/IPage.h"

#include <QKeyEvent>
#include <QTimer>

namespace Kestrova::Controls::DocumentViewerFeatures {

namespace {

namespace Annots = Shared::Document::Annotations;
using Annots::AnnotationType;
using Shared::Diagnostics::Logging::Logger;

// Tab and Shift+Tab move through one page's fields in document order and
// wrap around inside the page.
class FormTabCycle final : public QObject
{
public:
    // The items are held as QPointers, so a control deleted before the filter reads as null and is
    // passed over.
    FormTabCycle(std::vector<QPointer<QQuickItem>> items, QObject* parent) : QObject(parent), _items(std::move(items)) {}

protected:
    // Returning false lets the key go on to the field; returning true ends its delivery here.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Tab can arrive as Key_Backtab or as Key_Tab with the Shift modifier, so both count
        // as backwards.
        const bool back = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (!back && key->key() != Qt::Key_Tab)
            return false;
        // Ctrl+Tab and Alt+Tab are not field navigation and pass through.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const auto at = std::find(_items.begin(), _items.end(), QPointer<QQuickItem>(qobject_cast<QQuickItem*>(watched)));
        if (at == _items.end())
            return false;
        const auto count = static_cast<std::ptrdiff_t>(_items.size());
        std::ptrdiff_t index = at - _items.begin();
        // Adding count - 1 modulo count steps back without going negative: with 3 fields, going
        // back from index 0 gives (0 + 2) % 3 = 2, and going forward from 2 gives (2 + 1) % 3 = 0.
        // Disabled, hidden or deleted fields are skipped. At most count steps are made, so the
        // search ends at the starting field when no other can take focus.
        for (std::ptrdiff_t step = 0; step < count; ++step) {
            index = (index + (back ? count - 1 : 1)) % count;
            QQuickItem* next = _items[static_cast<std::size_t>(index)];
            if (next && next->isEnabled() && next->isVisible()) {
                next->forceActiveFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                break;
            }
        }
        // The key is consumed even if no field could take focus, so Tab does not leave the page's
        // form.
        event->accept();
        return true;
    }

private:
    std::vector<QPointer<QQuickItem>> _items;
};

// Gives null when the annotation does not implement the record type its Type() suggests; callers
// then create no control for it.
template <typename T>
std::shared_ptr<T> AsRecord(const std::shared_ptr<Annots::IDocumentAnnotation>& annotation)
{
    return std::dynamic_pointer_cast<T>(annotation);
}

} // namespace

// Each pointer is tested before it is moved from, and a null one throws from the initialiser, so
// both services can be used unchecked later. The factory may be empty and is tested where it is
// called.
FormManager::FormManager(SignatureBoxFactory documentSignatureBoxFactory,
                         std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
                         std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> canvasDocumentHost)
    : _documentSignatureBoxFactory(std::move(documentSignatureBoxFactory)),
      _threadDispatcher(threadDispatcher ? std::move(threadDispatcher)
                                         : throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("threadDispatcher"))),
      _canvasDocumentHost(canvasDocumentHost
                              ? std::move(canvasDocumentHost)
                              : throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("canvasDocumentHost")))
{
}

FormManager::~FormManager()
{
    // The subscribed handlers capture this, so the viewer and host display must stop calling them
    // before the object goes.
    DetachViewer();
}

bool FormManager::SupportsForms(const std::shared_ptr<IDocumentInputHandler>& handler)
{
    using Shared::Canvas::KestrovaCanvas::IToolSupportsFormElements;
    // No handler counts as no form support, so changing to a null tool hides the forms.
    if (!handler)
        return false;
    if (std::dynamic_pointer_cast<IToolSupportsFormElements>(handler))
        return true;
    // The tools' handlers carry the mark on the tool they drive.
    if (const auto dispatcher = std::dynamic_pointer_cast<GestureInputDispatcher>(handler))
        return std::dynamic_pointer_cast<IToolSupportsFormElements>(dispatcher->Tool()) != nullptr;
    return false;
}

void FormManager::AttachViewer(DocumentViewer* viewer)
{
    // Removes the hooks of an earlier viewer, so that one event does not run a handler twice.
    DetachViewer();
    _viewer = viewer;
    if (_viewer) {
        _viewerHooks.push_back(_viewer->Tapped.Subscribe([this](bool handled) { ViewerOnTapped(handled); }));
        _viewerHooks.push_back(_viewer->WidgetTapped.Subscribe(
            [this](const std::shared_ptr<DocumentViewerPage>& page, const std::shared_ptr<Annots::IDocumentWidget>& widget) {
                ShowAllFormElements(page, widget);
            }));
        _viewerHooks.push_back(_viewer->ToolChanged.Subscribe(
            [this](const std::shared_ptr<IDocumentInputHandler>& oldTool, const std::shared_ptr<IDocumentInputHandler>& newTool) {
                NotifyToolChanged(oldTool, newTool);
            }));
        // Controls left from an earlier viewer are committed and removed here, since detaching
        // keeps them. Attaching null skips this step.
        HideAllForms();
    }
    // Subscribed even without a viewer; the handler itself returns while _viewer is null.
    _displayHook = _canvasDocumentHost->PropertyChanged.Subscribe(
        [this](const QString& name) { CanvasDocumentHostOnPropertyChanged(name); });
}

void FormManager::DetachViewer()
{
    // Controls already shown stay where they are.
    _viewerHooks.clear();
    _viewer = nullptr;
    _displayHook.Disconnect();
}

std::vector<std::uint32_t> FormManager::VisiblePageNumbers() const
{
    // A copy, so callers can create controls while looping without depending on the viewer's own
    // collection. It is empty when there is no viewer or no visible set.
    std::vector<std::uint32_t> numbers;
    if (_viewer && _viewer->VisiblePages())
        numbers.assign(_viewer->VisiblePages()->begin(), _viewer->VisiblePages()->end());
    return numbers;
}

void FormManager::ShowAllFormElements(const std::shared_ptr<DocumentViewerPage>& currentPage,
                                      const std::shared_ptr<Annots::IDocumentWidget>& startingElement)
{
    if (!_viewer)
        return;
    for (const std::uint32_t number : VisiblePageNumbers()) {
        const auto page = _viewer->GetPage(number);
        if (!page)
            continue;
        // Only the tapped page receives the starting widget; the other pages get their controls
        // without a focus request.
        ShowFormElements(page, page == currentPage ? startingElement : nullptr);
    }
}

void FormManager::ShowFormElements(const std::shared_ptr<DocumentViewerPage>& page,
                                   const std::shared_ptr<Annots::IDocumentWidget>& startingElement)
{
    // A page that already has controls is left untouched, so typed input survives repeated calls.
    // A starting element passed for such a page does not move the focus.
    if (!page || !_viewer || _pagesWithShownForms.contains(page->PageNumber()))
        return;
    const auto context = _viewer->Document();
    const auto documentPage = page->Page();
    // Controls are created in the viewer's QML engine; without one nothing is built or recorded,
    // and a later call can try again.
    QQmlEngine* engine = FormControlSupport::EngineOf(_viewer);
    if (!context || !documentPage || !engine)
        return;
    // The editor lives as long as its open document.
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor(context, &context->DataEditor());

    Shared::Document::AnnotationQuery query;
    // This order carries through to FormElements and from there to the Tab cycle.
    query.SetPreserveAnnotationsOrder(true);
    query.IsAppliedToWidgetAnnotations();
    const auto widgets = documentPage->SearchAnnotations(query);

    ShownFormPage shown{page, nullptr, {}};
    // Radio buttons with the same name share one group, so two buttons named "Size" belong
    // together. The map is local to this call, so equal names on different pages form separate
    // groups.
    std::map<QString, std::shared_ptr<DocumentRadioGroup>> groups;
    QQuickItem* focus = nullptr;
    for (const auto& widget : widgets) {
        std::shared_ptr<IDocumentFormElement> control;
        // The type selects which record to cast to. A failed cast or an unlisted type leaves
        // control null, and the widget is skipped below.
        switch (widget->Type()) {
        case AnnotationType::WidgetCheckBox:
            if (auto record = AsRecord<Annots::IDocumentWidgetCheckbox>(widget))
                control = DocumentCheckBox::Create(*engine, _threadDispatcher, editor, record);
            break;
        case AnnotationType::WidgetTextBox:
            if (auto record = AsRecord<Annots::IDocumentWidgetTextBox>(widget)) {
                // Password fields share the text box widget type and are told apart only by this
                // flag.
                if (record->IsPassword())
                    control = DocumentPasswordBox::Create(*engine, _threadDispatcher, editor, record);
                else
                    control = DocumentTextBox::Create(*engine, _threadDispatcher, editor, record);
            }
            break;
        case AnnotationType::WidgetComboBox:
            if (auto record = AsRecord<Annots::IDocumentWidgetComboBox>(widget))
                control = DocumentComboBox::Create(*engine, _threadDispatcher, editor, record);
            break;
        case AnnotationType::WidgetRadioButton:
            if (auto record = AsRecord<Annots::IDocumentWidgetRadioButton>(widget)) {
                auto& group = groups[record->Name()];
                if (!group)
                    group = std::make_shared<DocumentRadioGroup>(record->Name());
                control = DocumentRadioButton::Create(*engine, _threadDispatcher, editor, record, group);
            }
            break;
        case AnnotationType::WidgetSignature:
            if (auto record = AsRecord<Annots::IDocumentWidgetSignature>(widget); record && _documentSignatureBoxFactory)
                control = _documentSignatureBoxFactory(*engine, record);
            break;
        default:
            break;
        }
        // A control without a visual item cannot be placed or focused, so it is not recorded.
        if (!control || !control->Element())
            continue;
        shown.FormElements.push_back(control);
        // Matches by object identity, with both sides brought to the same base class so that the
        // addresses are comparable.
        if (startingElement && widget.get() == static_cast<Annots::IDocumentAnnotation*>(startingElement.get()))
            focus = control->Element();
    }
    // Without controls the page gets no host and no record, so the next call searches it again.
    if (shown.FormElements.empty())
        return;

    // The page's crop box in page units; an invalid one gives 0 × 0.
    const auto crop = documentPage->CropBounds();
    const double width = crop.IsValid() ? static_cast<double>(crop.Width()) : 0.0;
    const double height = crop.IsValid() ? static_cast<double>(crop.Height()) : 0.0;
    // The host has no QObject parent, so HideFormElements deletes it explicitly; the container is
    // its child and goes with it.
    auto* host = new QQuickItem();
    host->setObjectName(QString::fromLatin1(HostName));
    host->setFlag(QQuickItem::ItemIsFocusScope);
    host->setSize(QSizeF(width, height));
    auto* container = new QQuickItem(host);
    container->setObjectName(QString::fromLatin1(ContainerName));
    container->setSize(QSizeF(width, height));
    std::vector<QPointer<QQuickItem>> order;
    for (const auto& control : shown.FormElements) {
        // Sets only the visual parent. QObject ownership does not change, so deleting the
        // container does not delete the controls.
        control->Element()->setParentItem(container);
        order.emplace_back(control->Element());
    }
    // The filter is a child of the host and is deleted with it; Qt then removes it from the
    // controls by itself.
    auto* cycle = new FormTabCycle(order, host);
    for (const auto& item : order)
        item->installEventFilter(cycle);
    page->Attach(host);
    shown.FormHostElement = host;

    WatchPendingEdits(context);
    const std::uint32_t number = page->PageNumber();
    // The record is moved into the map, so shown must not be used after this line.
    _pagesWithShownForms.emplace(number, std::move(shown));
    _showingForm = true;
    // Stored under the page number so that HideFormElements can drop it together with the record.
    _pageDisposed[number] = page->Disposed.Subscribe([this](const std::shared_ptr<DocumentViewerPage>& disposed) {
        PageOnDisposed(disposed);
    });

    // The keyboard lands in the tapped field once layout has run.
    if (focus)
        QTimer::singleShot(0, focus, [target = QPointer<QQuickItem>(focus)] {
            if (target)
                target->forceActiveFocus(Qt::MouseFocusReason);
        });
}

void FormManager::WatchPendingEdits(const std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IContextDocForView>& context)
{
    // The stored pointer serves only for this comparison and is never dereferenced. One
    // subscription covers all pages of the document, so showing a second page adds none.
    if (_pendingEditsOf == context.get())
        return;
    _pendingEditsOf = context.get();
    // Gathers the controls when the event is raised, not when it is subscribed, so pages shown
    // later are included. Controls not derived from DocumentFormElementBase have nothing to add.
    _pendingEditsHook = context->CommittingPendingEdits.Subscribe([this](QList<Shared::Types::Async::SharedTask<>>& edits) {
        std::vector<std::shared_ptr<DocumentFormElementBase>> elements;
        for (const auto& [number, shown] : _pagesWithShownForms)
            for (const auto& control : shown.FormElements)
                if (auto editing = std::dynamic_pointer_cast<DocumentFormElementBase>(control))
                    elements.push_back(std::move(editing));
        if (!elements.empty())
            edits << CommitEdits(std::move(elements));
    });
}

// Static and taking the list by value: the coroutine frame owns the controls, so they outlive a
// page being hidden while a commit is awaited, and the manager itself is not touched.
Shared::Types::Async::SharedTask<> FormManager::CommitEdits(std::vector<std::shared_ptr<DocumentFormElementBase>> elements)
{
    for (const auto& element : elements) {
        // Fields are committed one after another, and the try sits inside the loop so that one
        // failure is logged and the rest are still written.
        try {
            auto committing = element->CommitPendingAsync();
            co_await std::move(committing);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("CommitPendingEdits"));
        }
    }
}

void FormManager::HideFormElements(const std::shared_ptr<DocumentViewerPage>& page)
{
    if (!page)
        return;
    const auto found = _pagesWithShownForms.find(page->PageNumber());
    if (found == _pagesWithShownForms.end())
        return;
    // The record leaves the map before any control code runs, so a nested call for the same page
    // finds nothing to do. The local copy keeps the page and controls alive until the end.
    ShownFormPage shown = std::move(found->second);
    _pagesWithShownForms.erase(found);
    _pageDisposed.erase(page->PageNumber());
    // What was typed is written while the document is still open, before
    // the controls go.
    for (const auto& control : shown.FormElements) {
        if (auto editing = std::dynamic_pointer_cast<DocumentFormElementBase>(control)) {
            try {
                // The synchronous form is used because the controls are disposed right after; a
                // failure is logged and does not stop the teardown.
                editing->CommitPending();
            } catch (...) {
                Logger::Write(std::current_exception(), true, QStringLiteral("OnUnloaded"));
            }
        }
    }
    for (const auto& control : shown.FormElements)
        control->Dispose();
    // The QPointer is null if the host was already deleted elsewhere, and there is nothing left to
    // detach then.
    if (shown.FormHostElement) {
        shown.Page->Detach(shown.FormHostElement);
        shown.FormHostElement->setParentItem(nullptr);
        // The controls are the field objects' to delete.
        for (const auto& control : shown.FormElements)
            if (control->Element())
                control->Element()->setParentItem(nullptr);
        delete shown.FormHostElement.data();
    }
}

void FormManager::HideAllForms()
{
    // HideFormElements erases from the map, which would invalidate an iterator over it, so the
    // pages are collected first.
    std::vector<std::shared_ptr<DocumentViewerPage>> pages;
    for (const auto& [number, shown] : _pagesWithShownForms)
        pages.push_back(shown.Page);
    for (const auto& page : pages)
        HideFormElements(page);
    // Only this method turns the flag off. Hiding a single page, as when it is disposed, leaves it
    // on, so a change of the active page can still bring up controls.
    _showingForm = false;
}

void FormManager::NotifyToolChanged(const std::shared_ptr<IDocumentInputHandler>& oldTool,
                                    const std::shared_ptr<IDocumentInputHandler>& newTool)
{
    if (!_viewer)
        return;
    // Controls appear only on the step from a tool without form support to one with it. Between
    // two supporting tools nothing changes, so input in progress stays; any tool without support
    // hides them.
    const bool newSupports = SupportsForms(newTool);
    const bool oldSupports = SupportsForms(oldTool);
    if (newSupports && !oldSupports) {
        for (const std::uint32_t number : VisiblePageNumbers()) {
            const auto page = _viewer->GetPage(number);
            if (!page)
                break;
            ShowFormElements(page, nullptr);
        }
    } else if (!newSupports) {
        HideAllForms();
    }
}

void FormManager::ViewerOnTapped(bool handled)
{
    // A tap something else handled keeps the forms open; only an unhandled one closes them.
    if (!handled && _showingForm)
        HideAllForms();
}

void FormManager::CanvasDocumentHostOnPropertyChanged(const QString& name)
{
    // While forms are on display, the page that becomes active gets its controls too. Pages shown
    // earlier keep theirs.
    if (name != QLatin1String("ActivePageNumber") || !_showingForm || !_viewer)
        return;
    if (const auto page = _viewer->GetPage(_canvasDocumentHost->ActivePageNumber()))
        ShowFormElements(page, nullptr);
}

void FormManager::PageOnDisposed(const std::shared_ptr<DocumentViewerPage>& page)
{
    // Runs the full teardown, so input on a page the viewer lets go is still committed.
    HideFormElements(page);
}

} // namespace Kestrova::Controls::DocumentViewerFeatures
