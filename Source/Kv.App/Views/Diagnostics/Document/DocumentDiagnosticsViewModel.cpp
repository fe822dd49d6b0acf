/*
 * Drives the page through a chain of property changes: a tab switch replaces _document, whose
 * notification runs UpdateDocument, which resets the lists, selects the first page and starts a
 * background pass. The pass comes back to the UI thread and fills _allAnnotations, a list parallel
 * to _pages, from which SynchronizeAnnotations takes the entry for the selected page. Page and
 * annotation selection travel the same way through OnOwnPropertyChanged, which raises the index
 * and text properties derived from them. Start has to run once a shared_ptr owns the object,
 * because the pass reports back through a weak reference.
 */
#include "Kv.App/Views/Diagnostics/Document/DocumentDiagnosticsViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Cloud/IOnlineDocument.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

#include <QThreadPool>

namespace Kestrova::Views::Diagnostics {

using Document::AnnotationDiagnosticViewItem;

// An empty documentSource or passRunner falls back to the default, so a caller can replace either
// one without supplying the other.
DocumentDiagnosticsViewModel::DocumentDiagnosticsViewModel(std::shared_ptr<Services::ClipboardService> clipboardService,
                                                           std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                                           std::shared_ptr<AppData::UI::DocumentHostDisplay> main,
                                                           DocumentSource documentSource, PassRunner passRunner)
    : _clipboardService(std::move(clipboardService)), _uiThreadService(std::move(uiThreadService)),
      _main(std::move(main)), _documentSource(documentSource ? std::move(documentSource) : DocumentSource(&DocumentOfHost)),
      _passRunner(passRunner ? std::move(passRunner)
                             : PassRunner([](std::function<void()> pass) { QThreadPool::globalInstance()->start(std::move(pass)); })),
      _copyIdCommand([this] {
          // The id is read when the command runs. It is empty until a document has been shown, and
          // then the clipboard keeps its content.
          if (!_cloudId.isEmpty())
              _clipboardService->ClearAndSetText(_cloudId);
      }),
      _copyPageIdCommand([this] { _clipboardService->ClearAndSetText(_pageId); })
{
    // The members are tested, not the parameters, which the initializer list has already moved
    // from.
    Shared::Diagnostics::Guard::IsNotNull(_clipboardService, "clipboardService");
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Shared::Diagnostics::Guard::IsNotNull(_main, "main");
}

DocumentDiagnosticsViewModel::~DocumentDiagnosticsViewModel()
{
    // Both handlers hold a raw this, so they are disconnected before the rest of the object goes
    // away.
    _hostChanged = {};
    _ownChanged = {};
}

// Separate from the constructor because weak_from_this yields an empty pointer until a shared_ptr
// owns the object, and a pass started then could never deliver its lists.
void DocumentDiagnosticsViewModel::Start()
{
    _document = _documentSource(_main->DocumentHost());
    // SetValue announces "Document", and the subscription below turns that into UpdateDocument.
    // The first document is assigned directly, without a notification, which is why Start ends
    // with its own call.
    _hostChanged = _main->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("DocumentHost"))
            SetValue(_document, _documentSource(_main->DocumentHost()), "Document");
    });
    _ownChanged = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
    UpdateDocument();
}

// Gives null for a null host, a host that is not a Services::IDocumentHost, a tab without a
// context, and a missing or corrupt document. Callers need to test for null only.
DocumentDiagnosticsViewModel::DocumentPtr
DocumentDiagnosticsViewModel::DocumentOfHost(const std::shared_ptr<AppData::UI::IDocumentHost>& host)
{
    const auto tab = std::dynamic_pointer_cast<Services::IDocumentHost>(host);
    const auto context = tab ? tab->Doc() : nullptr;
    if (!context)
        return nullptr;
    // Taken from the context, not through its first page: a document
    // without pages still shows.
    auto document = context->Document();
    if (!document || document->IsCorrupt())
        return nullptr;
    return document;
}

// Keeps dependent properties in step with the one that changed. The bounds, DTO and index getters
// compute their values on demand, so they have no setter that could announce them and are raised
// here instead.
void DocumentDiagnosticsViewModel::OnOwnPropertyChanged(const QString& name)
{
    if (name == QLatin1String("Document")) {
        UpdateDocument();
    } else if (name == QLatin1String("SelectedPage")) {
        SynchronizeAnnotations();
        SynchronizePageData();
        RaisePropertyChanged("SelectedPageIndex");
    } else if (name == QLatin1String("SelectedAnnotation")) {
        RaisePropertyChanged("SelectedAnnotationIndex");
        RaisePropertyChanged("BoundsText");
        RaisePropertyChanged("AppearanceBoundsText");
        RaisePropertyChanged("AnnotationDtoText");
    }
}

// The order matters: the old lists are dropped, then _pages is replaced, and only then is a page
// selected, since SetSelectedPage refuses a page that is not in _pages. A null document returns
// early and leaves the last values in place.
void DocumentDiagnosticsViewModel::UpdateDocument()
{
    if (!_document)
        return;
    // The last document's lists go first: selecting page 1 below must not
    // show its annotations.
    _allAnnotations.clear();
    SetAnnotations(nullptr);
    SetValue(_title, _document->Title(), "Title");
    SetValue(_pageCount, static_cast<std::int32_t>(_document->PageCount()), "PageCount");
    _pages = _document->GetPages();
    RaisePropertyChanged("Pages");
    RaisePropertyChanged("PageNumbers");
    SetSelectedPage(_pages.isEmpty() ? nullptr : _pages.first());
    // Set to -1 before the pass starts, so that a runner which finishes at once cannot have its
    // total overwritten by the counting mark.
    SetValue(_totalAnnotations, -1, "TotalAnnotations");
    StartPass();
    // Id128 writes the id as 32 hex digits without braces or hyphens. A document that is not an
    // online one shows the LocalDocument label in its place.
    const auto online = std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlineDocument>(_document);
    SetValue(_cloudId, online ? online->CloudId().toString(QUuid::Id128) : QString::fromLatin1(LocalDocument),
             "CloudId");
}

// A page outside the current list is ignored and the selection stays; null is accepted and clears
// it.
void DocumentDiagnosticsViewModel::SetSelectedPage(const PagePtr& page)
{
    if (page && !_pages.contains(page))
        return;
    SetValue(_selectedPage, page, "SelectedPage");
}

// Returns one list per page in page order, adding an empty list for a page without annotations so
// that positions still match the pages. Pages with 2, 0 and 3 annotations give three lists and a
// total of 5. It uses no members, which lets it run off the UI thread.
QList<DocumentDiagnosticsViewModel::ItemList> DocumentDiagnosticsViewModel::GatherAnnotations(const DocumentPtr& document,
                                                                                              std::int32_t& total)
{
    QList<ItemList> lists;
    total = 0;
    for (const auto& page : document->GetPages()) {
        auto items = std::make_shared<QList<ItemPtr>>();
        for (const auto& annotation : page->SearchAnnotations(Shared::Document::AnnotationQuery()))
            items->append(std::make_shared<AnnotationDiagnosticViewItem>(annotation));
        total += static_cast<std::int32_t>(items->size());
        lists.append(std::move(items));
    }
    return lists;
}

// The work captures the document and the UI service by shared_ptr but this object only weakly, so
// a long pass does not keep a closed page alive. If reading throws, the error is logged, nothing
// is published and TotalAnnotations stays at -1.
void DocumentDiagnosticsViewModel::StartPass()
{
    const std::weak_ptr<DocumentDiagnosticsViewModel> weak = weak_from_this();
    _passRunner([weak, document = _document, ui = _uiThreadService] {
        QList<ItemList> lists;
        std::int32_t total = 0;
        try {
            lists = GatherAnnotations(document, total);
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                        QStringLiteral("Unable to read the document's annotations"));
            return;
        }
        // Published on the UI thread only, and only for the document shown.
        ui->Invoke(
            [weak, document, lists = std::move(lists), total] {
                const auto self = weak.lock();
                if (!self)
                    return;
                // Another tab may have been chosen while the pass ran; its result is then dropped,
                // as it belongs to pages no longer shown.
                if (self->_document == document) {
                    self->_allAnnotations = lists;
                    self->SetValue(self->_totalAnnotations, total, "TotalAnnotations");
                }
                self->SynchronizeAnnotations();
            },
            true);
    });
}

// Matches lists to pages by position: with the third page selected, index 2 is used. Until the
// pass has published, _allAnnotations is empty, the size test fails and the current list stays as
// it is.
void DocumentDiagnosticsViewModel::SynchronizeAnnotations()
{
    const auto index = _pages.indexOf(_selectedPage);
    if (!_selectedPage || index < 0)
        return;
    if (index < _allAnnotations.size())
        SetAnnotations(_allAnnotations[index]);
}

void DocumentDiagnosticsViewModel::SynchronizePageData()
{
    // Pages of cloud documents are not told apart here yet: every page is
    // a local one, and the page id keeps its value.
    SetValue(_isOnline, false, "IsOnline");
}

// Lists are compared by pointer, so setting the same list again raises nothing. The selected
// annotation is cleared if the new list does not hold that very item, which keeps the bounds and
// DTO texts from describing an annotation of another page.
void DocumentDiagnosticsViewModel::SetAnnotations(ItemList list)
{
    if (list == _annotations)
        return;
    _annotations = std::move(list);
    RaisePropertyChanged("Annotations");
    RaisePropertyChanged("AnnotationRows");
    if (_selectedAnnotation && (!_annotations || !_annotations->contains(_selectedAnnotation)))
        SetSelectedAnnotation(nullptr);
}

QStringList DocumentDiagnosticsViewModel::PageNumbers() const
{
    QStringList numbers;
    for (const auto& page : _pages)
        numbers << QString::number(page->PageNumber());
    return numbers;
}

int DocumentDiagnosticsViewModel::SelectedPageIndex() const
{
    return _selectedPage ? static_cast<int>(_pages.indexOf(_selectedPage)) : -1;
}

// An index outside the list clears the selection: with 4 pages, both -1 and 4 select no page.
void DocumentDiagnosticsViewModel::SetSelectedPageIndex(int index)
{
    SetSelectedPage(index >= 0 && index < _pages.size() ? _pages[index] : nullptr);
}

// Rows are labelled by position from 1, so index 0 reads "Annotation 1". A null list, meaning not
// known yet, gives no rows just as an empty one does.
QStringList DocumentDiagnosticsViewModel::AnnotationRows() const
{
    QStringList rows;
    if (!_annotations)
        return rows;
    for (int i = 0; i < _annotations->size(); ++i)
        rows << QStringLiteral("Annotation %1").arg(i + 1);
    return rows;
}

// Gives -1 when there is no list or no selection, the value SetSelectedAnnotationIndex turns back
// into a null selection.
int DocumentDiagnosticsViewModel::SelectedAnnotationIndex() const
{
    return _annotations && _selectedAnnotation ? static_cast<int>(_annotations->indexOf(_selectedAnnotation)) : -1;
}

void DocumentDiagnosticsViewModel::SetSelectedAnnotationIndex(int index)
{
    SetSelectedAnnotation(_annotations && index >= 0 && index < _annotations->size() ? _annotations->at(index) : nullptr);
}

QString DocumentDiagnosticsViewModel::BoundsText() const
{
    return _selectedAnnotation ? _selectedAnnotation->Bounds().ToString(3) : QString();
}

QString DocumentDiagnosticsViewModel::AppearanceBoundsText() const
{
    return _selectedAnnotation ? _selectedAnnotation->AppearanceBounds().ToString(3) : QString();
}

// Empty both without a selection and for an annotation that has no cloud record.
QString DocumentDiagnosticsViewModel::AnnotationDtoText() const
{
    return _selectedAnnotation ? _selectedAnnotation->AnnotationDto().value_or(QString()) : QString();
}

// Built once, on the first call, and shared by all instances. Pages and annotations are offered as
// text rows and indexes, not as objects. The names have to match those given to SetValue and
// RaisePropertyChanged.
const Shared::Foundation::Qml::BindingTable<DocumentDiagnosticsViewModel>& DocumentDiagnosticsViewModel::Bindings()
{
    using M = DocumentDiagnosticsViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<M>()
            .Property("Title", &M::Title)
            .Property("PageCount", &M::PageCount)
            .Property("PageNumbers", &M::PageNumbers)
            .Property("SelectedPageIndex", &M::SelectedPageIndex, &M::SetSelectedPageIndex)
            .Property("AnnotationRows", &M::AnnotationRows)
            .Property("SelectedAnnotationIndex", &M::SelectedAnnotationIndex, &M::SetSelectedAnnotationIndex)
            .Property("BoundsText", &M::BoundsText)
            .Property("AppearanceBoundsText", &M::AppearanceBoundsText)
            .Property("AnnotationDtoText", &M::AnnotationDtoText)
            .Property("TotalAnnotations", &M::TotalAnnotations)
            .Property("CloudId", &M::CloudId)
            .Property("IsOnline", &M::IsOnline)
            .Property("PageId", &M::PageId)
            .Command("CopyIdCommand", &M::CopyIdCommand)
            .Command("CopyPageIdCommand", &M::CopyPageIdCommand);
    return table;
}

} // namespace Kestrova::Views::Diagnostics
