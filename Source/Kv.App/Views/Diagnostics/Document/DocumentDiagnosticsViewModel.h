#pragma once

#include "Kv.App/Views/Diagnostics/Document/AnnotationDiagnosticViewItem.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace Kestrova::AppData::UI {
class IDocumentHost;
class DocumentHostDisplay;
} // namespace Kestrova::AppData::UI
namespace Kestrova::Services {
class ClipboardService;
class IUIThreadService;
} // namespace Kestrova::Services
namespace Kestrova::Shared::Document {
class IDocument;
class IPage;
} // namespace Kestrova::Shared::Document

namespace Kestrova::Views::Diagnostics {

// The active tab's document: its pages, the annotations of the selected
// page and the selected annotation's bounds. The annotations are gathered
// on the pool, page by page, and published on the UI thread only while
// their document is still the one shown. Create it with std::make_shared.
class DocumentDiagnosticsViewModel final : public Shared::Foundation::ViewModelBase2,
                                           public std::enable_shared_from_this<DocumentDiagnosticsViewModel>
{
public:
    using DocumentPtr = std::shared_ptr<Shared::Document::IDocument>;
    using PagePtr = std::shared_ptr<Shared::Document::IPage>;
    using ItemPtr = std::shared_ptr<Document::AnnotationDiagnosticViewItem>;
    using ItemList = std::shared_ptr<const QList<ItemPtr>>;
    // The document a tab shows, or none.
    using DocumentSource = std::function<DocumentPtr(const std::shared_ptr<AppData::UI::IDocumentHost>&)>;
    // Runs an annotation pass off the UI thread; by default on the pool.
    using PassRunner = std::function<void(std::function<void()>)>;

    static constexpr auto LocalDocument = "Local Document";

    // Throws ArgumentNullException naming "clipboardService",
    // "uiThreadService" or "main", in that order. Call Start next.
    DocumentDiagnosticsViewModel(std::shared_ptr<Services::ClipboardService> clipboardService,
                                 std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                 std::shared_ptr<AppData::UI::DocumentHostDisplay> main,
                                 DocumentSource documentSource = {}, PassRunner passRunner = {});
    ~DocumentDiagnosticsViewModel() override;
    // Shows the active tab's document and follows the tabs from now on.
    void Start();

    const DocumentPtr& Document() const { return _document; }
    const QString& Title() const { return _title; }
    std::int32_t PageCount() const { return _pageCount; }
    const QList<PagePtr>& Pages() const { return _pages; }
    const PagePtr& SelectedPage() const { return _selectedPage; }
    void SetSelectedPage(const PagePtr& page);
    // Null until the selected page's list is known.
    const ItemList& Annotations() const { return _annotations; }
    const ItemPtr& SelectedAnnotation() const { return _selectedAnnotation; }
    void SetSelectedAnnotation(const ItemPtr& item) { SetValue(_selectedAnnotation, item, "SelectedAnnotation"); }
    // -1 while counting.
    std::int32_t TotalAnnotations() const { return _totalAnnotations; }
    const QString& CloudId() const { return _cloudId; }
    bool IsOnline() const { return _isOnline; }
    const QString& PageId() const { return _pageId; }
    Shared::Foundation::RelayCommand<>& CopyIdCommand() { return _copyIdCommand; }
    Shared::Foundation::RelayCommand<>& CopyPageIdCommand() { return _copyPageIdCommand; }

    // The tab's document by its context; none without one.
    static DocumentPtr DocumentOfHost(const std::shared_ptr<AppData::UI::IDocumentHost>& host);
    // Every page's annotations, read page by page (each page under its own
    // short read lock). Any thread.
    static QList<ItemList> GatherAnnotations(const DocumentPtr& document, std::int32_t& total);

    // What the page shows.
    QStringList PageNumbers() const;
    int SelectedPageIndex() const;
    void SetSelectedPageIndex(int index);
    QStringList AnnotationRows() const;
    int SelectedAnnotationIndex() const;
    void SetSelectedAnnotationIndex(int index);
    QString BoundsText() const;
    QString AppearanceBoundsText() const;
    QString AnnotationDtoText() const;

    static const Shared::Foundation::Qml::BindingTable<DocumentDiagnosticsViewModel>& Bindings();

private:
    void OnOwnPropertyChanged(const QString& name);
    void UpdateDocument();
    void StartPass();
    void SynchronizeAnnotations();
    void SynchronizePageData();
    void SetAnnotations(ItemList list);

    std::shared_ptr<Services::ClipboardService> _clipboardService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _main;
    DocumentSource _documentSource;
    PassRunner _passRunner;
    QList<ItemList> _allAnnotations;
    DocumentPtr _document;
    QString _title;
    std::int32_t _pageCount = 0;
    QList<PagePtr> _pages;
    PagePtr _selectedPage;
    ItemList _annotations;
    ItemPtr _selectedAnnotation;
    std::int32_t _totalAnnotations = 0;
    QString _cloudId;
    bool _isOnline = false;
    QString _pageId;
    Shared::Foundation::RelayCommand<> _copyIdCommand;
    Shared::Foundation::RelayCommand<> _copyPageIdCommand;
    Shared::Types::Framework::EventConnection _hostChanged;
    Shared::Types::Framework::EventConnection _ownChanged;
};

} // namespace Kestrova::Views::Diagnostics
