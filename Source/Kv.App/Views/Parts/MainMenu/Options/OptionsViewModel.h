/*
 * Joins the view of a document menu to the workspace and to the sub-menus, with one object acting
 * both as owner of the sub-menu proxies and as the delegate they call back. Commands go from the
 * view to the OnCommand methods; facts about the document come in the other way, through the Set
 * methods of the information part. The sub-menus ask back through the delegate methods for the
 * page count, the active page, the data editor and confirmations. State flags go through
 * SetProperty with the property's name. The model exists only between loading and unloading, so
 * code that uses it has to cope with null.
 */
#pragma once

#include "Kv.App/Framework/ViewModel/ViewModelBaseLight.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IAnnotationsDelegate.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IDeletePageOptionsDelegate.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IDocOptVMDelegate.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IDocOptionsModelAdapterClient.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IInsertPageOptionsDelegate.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IOptionsViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IPageManipulationOwner.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IRotatePageOptionsDelegate.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::AppData::Chrome {
// A shared_ptr may point to a type that is only declared, so these declarations are enough here. A
// source file that creates one of the objects or calls into it needs the full header.
class AppChromeState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class IAppContext;
class IDialogService;
class IDocumentsReadOnly;
class IFlyoutManager;
class IManagedLightDismissService;
class INavigationService;
class IUIThreadService;
} // namespace Kestrova::Services
namespace Kestrova::Services::Modal {
class IModalContent;
class IModalService;
} // namespace Kestrova::Services::Modal
namespace Kestrova::Services::Ticket {
class ITicketService;
}
namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class ICanvasDocumentHostDisplay;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {
class CreateTemplateViewModel;
}
namespace Kestrova::Views::Workspace {
class IMain;
}

namespace Kestrova::Views::Parts::MainMenu::Options {

class AnnotationsProxy;
class DocInfoProxy;
class DocOptionsModelAdapter;

// The document options menu of the selected document: save, print, share
// and export commands that the workspace carries out, and the information,
// page and annotation sub-menus, whose owner it is. While locked (no
// document, or one that needs a password or is corrupt) the six document
// commands are off. Lives on its window's UI thread; make it with
// std::make_shared.
class OptionsViewModel final : public Framework::ViewModel::ViewModelBaseLight,
                               public IOptionsViewModel,
                               public IDocOptionsModelAdapterClient,
                               public IDocInfoDelegate,
                               public IDeletePageOptionsDelegate,
                               public IInsertPageOptionsDelegate,
                               public IRotatePageOptionsDelegate,
                               public IAnnotationsDelegate,
                               public IPageManipulationOwner,
                               public std::enable_shared_from_this<OptionsViewModel>
{
public:
    using Command = Shared::Foundation::DelegateCommand<>;
    using CreateTemplateViewModel = Dashboard::v2::BlankDocument::CreateTemplate::CreateTemplateViewModel;
    using CreateTemplateViewModelFactory = std::function<std::shared_ptr<CreateTemplateViewModel>()>;
    using CreateTemplateViewFactory =
        std::function<std::shared_ptr<Services::Modal::IModalContent>(std::shared_ptr<CreateTemplateViewModel>)>;

    // What the menu may do without: then the save label and the help centre
    // read no setting, the page menus count nothing and no event is
    // recorded. The template view defaults to the creation dialog.
    struct Extras
    {
        // Each pointer here is null when the caller passes no extras, since the constructor's
        // argument defaults to an empty Extras, so test it before use.
        std::shared_ptr<AppData::Settings::AppSettings> AppSettings;
        std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> CanvasSettings;
        std::shared_ptr<Services::IAppContext> AppContext;
        CreateTemplateViewFactory CreateTemplateView;
    };

    // Throws ArgumentNullException naming the first missing one of dgate,
    // ui, docsController, dialogService, ticketService, navigationService,
    // createTemplateViewModelFactory, modalService, uiThreadService,
    // chromeLightDismissService, parentDisplay, appModelChrome.
    OptionsViewModel(std::shared_ptr<IDocOptVMDelegate> dgate, std::shared_ptr<Workspace::IMain> ui,
                     std::shared_ptr<Services::IDocumentsReadOnly> docsController,
                     std::shared_ptr<Services::IDialogService> dialogService,
                     std::shared_ptr<Services::Ticket::ITicketService> ticketService,
                     std::shared_ptr<Services::INavigationService> navigationService,
                     std::shared_ptr<Services::IFlyoutManager> flyoutManager,
                     std::shared_ptr<Services::IManagedLightDismissService> chromeLightDismissService,
                     std::shared_ptr<Services::Modal::IModalService> modalService,
                     std::shared_ptr<Services::IUIThreadService> uiThreadService,
                     std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> parentDisplay,
                     std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                     CreateTemplateViewModelFactory createTemplateViewModelFactory, Extras extras = {});
    ~OptionsViewModel() override;

    // A static constant, so the id can be compared without a menu object; Id() gives the same
    // value through the interface.
    static constexpr int DocumentOptionsId = 13;
    int Id() const override { return DocumentOptionsId; }

    // Returns a reference to the member, not a copy. Code that needs the display beyond the life
    // of the menu, or across an await, has to copy the shared_ptr.
    const std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay>& ParentDisplay() const
    {
        return _parentDisplay;
    }
    // "SaveAsAndClose" while every save is a save as, else "SaveAndClose".
    QString SaveLabel() const;
    // The locked, online, read-only and docked flags can only be read from outside, as they have
    // no public setter. Whether the flyout is open, and which flyout it is, are the parts of the
    // state that a view writes.
    bool IsLocked() const { return _isLocked; }
    bool IsOnline() const override { return _isOnline; }
    bool IsReadOnly() const override { return _isReadOnly; }
    bool IsMenuDocked() const { return _isMenuDocked; }
    bool IsFlyoutOpen() const { return _isFlyoutOpen; }
    // Write the flag through this setter: a direct assignment to _isFlyoutOpen would bypass
    // SetProperty. The string has to follow the property's name if that is ever changed.
    void SetIsFlyoutOpen(bool value) { SetProperty(_isFlyoutOpen, value, "IsFlyoutOpen"); }
    // The flyout of the view that opened last; not owned.
    QObject* ActiveFlyoutBase() const { return _activeFlyoutBase; }
    // A plain assignment, so unlike the flyout flag no property change goes out. A raw QObject
    // pointer does not turn null when its object is destroyed, so whoever sets it must set it to
    // null before the flyout goes.
    void SetActiveFlyoutBase(QObject* value) { _activeFlyoutBase = value; }

    // Made on first read and kept; the page and information menus are
    // dropped by the disposal.
    std::shared_ptr<DocInfoProxy> GetDocInfoProxy();
    // The getter may create the proxy, so code that only wants to know whether one exists should
    // test the field instead.
    std::shared_ptr<AnnotationsProxy> GetAnnotationsProxy();
    std::shared_ptr<InsertPageOptionsProxy> GetInsertPageOptionsProxy() override;
    std::shared_ptr<RotatePageOptionsProxy> GetRotatePageOptionsProxy() override;
    std::shared_ptr<DeletePageOptionsProxy> GetDeletePageOptionsProxy() override;
    void SetDocInfoProxy(std::shared_ptr<DocInfoProxy> value);
    void SetAnnotationsProxy(std::shared_ptr<AnnotationsProxy> value);
    void SetInsertPageOptionsProxy(std::shared_ptr<InsertPageOptionsProxy> value);
    void SetRotatePageOptionsProxy(std::shared_ptr<RotatePageOptionsProxy> value);
    void SetDeletePageOptionsProxy(std::shared_ptr<DeletePageOptionsProxy> value);

    // Null unless loaded.
    std::shared_ptr<DocOptionsModelAdapter> Model() const;

    void RefreshState() override;
    // Another name for RefreshState with no work of its own, so a change to RefreshState changes
    // both.
    void Reset() { RefreshState(); }

    // The commands are held by value and live exactly as long as the menu. RunCommand takes one by
    // reference and switches it on again after its steps have ended, so the menu must stay alive
    // for the whole run; a shared pointer from shared_from_this held by the coroutine does that.
    Command CommandSaveAndClose;
    Command CommandSaveAs;
    Command CommandSaveAsAdvanced;
    Command CommandSaveAsTemplate;
    Command CommandPrint;
    Command CommandShare;
    Command CommandExportUserMarkup;
    Command CommandReportIssue;
    Command CommandLaunchHelpCenter;

    // The handlers return a task so that a caller can await the end of the work and see its
    // failure.
    Shared::Types::Async::SharedTask<void> OnCommandSaveAndClose();
    Shared::Types::Async::SharedTask<void> OnCommandSaveAs();
    Shared::Types::Async::SharedTask<void> OnCommandSaveAsAdvanced();
    Shared::Types::Async::SharedTask<void> OnCommandSaveAsTemplate();
    Shared::Types::Async::SharedTask<void> OnCommandPrint();
    Shared::Types::Async::SharedTask<void> OnCommandShare();
    Shared::Types::Async::SharedTask<void> OnCommandExportUserMarkup();
    // The one handler without a task: a caller has nothing to await and cannot learn from it when
    // the work is done.
    void OnCommandReportIssue();
    Shared::Types::Async::SharedTask<void> OnCommandLaunchHelpCenter();

    // IDocInfoProxy: passed on to the information menu when it exists.
    void SetPageCount(std::int32_t value) override;
    // The menu has no field of its own for these values, so one that arrives before the
    // information menu exists is not kept in this class.
    void SetFileFolder(QString value) override;
    // Counted in 64 bits because 32 bits end at 4,294,967,295, which a file of 4 GiB already
    // exceeds by one.
    void SetFileSize(std::uint64_t value) override;
    void SetDocumentTitle(QString value) override;
    void SetDateModified(QDateTime value) override;
    void SetDateCreated(QDateTime value) override;
    void SetName(QString value) override;
    void SetAuthor(QString value) override;
    void SetIsPasswordProtected(bool value) override;

    // IAnnotationsDelegate
    bool GetShowAnnotations() override;
    void SetShowAnnotations(bool show) override;
    Shared::Types::Async::SharedTask<void> FlattenAnnotations() override;
    Shared::Types::Async::SharedTask<void> ClearAnnotations() override;
    Shared::Types::Async::SharedTask<void> ImportXfdf() override;
    Shared::Types::Async::SharedTask<void> ExportXfdf() override;

    // The page menus' delegates.
    std::uint32_t GetPageCount() override;
    // Returns nothing, so the caller cannot await the deletion through this call or read a result
    // from it.
    void DeletePages(QList<std::uint32_t> pageNumbers) override;
    Shared::Types::Async::SharedTask<bool> NotificationsConfirm(QString title, QString message) override;
    std::shared_ptr<Shared::Document::IPage> GetActivePageObject() override;
    // Null tells the caller that there is no document to edit. RotatePageOptionsProxy turns it
    // into an exception, which it catches itself and shows as a failed rotation.
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() override;
    // The optional keeps two answers apart: no value means there is no list to offer, while an
    // empty list is a list without entries. Test has_value() before reading; the same goes for the
    // paper sizes.
    std::optional<QList<Data::ColorOption>> GetColorOptions() override;
    std::optional<QList<Shared::Document::PaperSize>> GetPaperSizes() override;

    // One table serves all menus of this class, so its entries must work on the object handed to
    // them and hold no state of a single menu.
    static const Shared::Foundation::Qml::BindingTable<OptionsViewModel>& Bindings();

protected:
    // Loading comes after construction, so shared_from_this() works here. In the constructor no
    // shared_ptr owns the object yet and the call would throw std::bad_weak_ptr.
    Shared::Types::Async::SharedTask<void> OnLoaded() override;
    // Model() promises null unless loaded, so the adapter has to be let go here and not only at
    // disposal.
    Shared::Types::Async::SharedTask<void> OnUnloaded() override;
    Shared::Types::Async::SharedTask<void> OnDispose() override;

private:
    using Steps = std::function<Shared::Types::Async::SharedTask<void>()>;
    // Off while it runs and on again however it ends; a failure other than
    // a cancellation is logged, resets the menu and, with a stem, is told.
    Shared::Types::Async::SharedTask<void> RunCommand(Command& command, Steps steps, QString handler, QString stem,
                                                      QString owner = QStringLiteral("DocOptionsVM"));
    // Not a one-line SetProperty like the two setters below, because the lock also decides whether
    // the document commands are on. Writing _isLocked directly would let the flag and the commands
    // drift apart.
    void SetIsLocked(bool value);
    void SetIsOnline(bool value) { SetProperty(_isOnline, value, "IsOnline"); }
    void SetIsReadOnly(bool value) { SetProperty(_isReadOnly, value, "IsReadOnly"); }
    void SynchroniseIsMenuDocked();
    // Returns its own shared_ptr, so a caller that keeps it in a local holds the same document
    // across an await, even if another one is selected meanwhile. Test it for null first.
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> Document() const;

    // The collaborators are held by shared_ptr, so the menu keeps them alive itself and does not
    // depend on another owner.
    std::shared_ptr<IDocOptVMDelegate> _parent;
    std::shared_ptr<Workspace::IMain> _ui;
    std::shared_ptr<Services::IDocumentsReadOnly> _docsController;
    std::shared_ptr<Services::IDialogService> _dialogService;
    std::shared_ptr<Services::Ticket::ITicketService> _ticketService;
    std::shared_ptr<Services::INavigationService> _navigationService;
    // Not among the arguments that the constructor rejects when missing, so it can be null and
    // needs a test before use.
    std::shared_ptr<Services::IFlyoutManager> _flyoutManager;
    std::shared_ptr<Services::IManagedLightDismissService> _chromeLightDismissService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    // An empty std::function throws std::bad_function_call when called, so a missing factory is
    // refused at construction and not first noticed when a template is saved.
    CreateTemplateViewModelFactory _createTemplateViewModelFactory;
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> _parentDisplay;
    std::shared_ptr<AppData::Chrome::AppChromeState> _appModelChrome;
    Extras _extras;
    // Mutable, so that const methods such as Model() can lock it too.
    mutable std::mutex _modelLock;
    // Model() hands out a copy of the pointer, so a caller's adapter stays valid after this field
    // has been cleared.
    std::shared_ptr<DocOptionsModelAdapter> _model;
    // The proxies stay null until first asked for. A method that merely passes a value on tests
    // the field, since calling the getter would create a menu that nobody has opened.
    std::shared_ptr<DocInfoProxy> _docInfoProxy;
    std::shared_ptr<InsertPageOptionsProxy> _insertPageOptionsProxy;
    // RotatePageOptionsProxy takes its delegate as a raw pointer and this class implements that
    // interface, so ownership can run one way, from the menu to the sub-menu, without a cycle of
    // shared pointers.
    std::shared_ptr<RotatePageOptionsProxy> _rotatePageOptionsProxy;
    std::shared_ptr<DeletePageOptionsProxy> _deletePageOptionsProxy;
    std::shared_ptr<AnnotationsProxy> _annotationsProxy;
    bool _isLocked = false;
    bool _isOnline = false;
    bool _isReadOnly = false;
    QObject* _activeFlyoutBase = nullptr;
    bool _isMenuDocked = false;
    bool _isFlyoutOpen = false;
    // Members are destroyed in reverse order of declaration, so the two connections go before the
    // services, proxies and flags above that a handler could touch. Keep them last when adding
    // fields.
    Shared::Types::Framework::EventConnection _chromeChanged;
    Shared::Types::Framework::EventConnection _ownChanged;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
