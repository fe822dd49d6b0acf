/*
 * Loads the QML faces of the template picker, its overview page and its custom templates page, and
 * ties each to a view model. TemplatePageFace makes the item; the view classes then parent the
 * bridges to it, register it for the light palette and follow windowChanged, so a view model
 * listens only while its face is in a window. TemplatePickerView stands on top: when its view
 * model raises SelectedTemplate, ShowSelectedPage builds the matching page view and fits it into
 * the markup's pageHost. Destructors cut their connections first and retire the item last.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePageViews.h"

#include "Kv.App/Components/ComponentTypes.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayHolder.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateCategoryViews.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateCustomViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateOverviewViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePickerViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/TemplatePictures.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Foundation::Qml::ViewModelBridge;
using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

namespace {

// A page's face with its view model's bridge; null, and logged, when the
// markup does not load.
QQuickItem* TemplatePageFace(QQmlEngine& engine, const char* file, const QVariantMap& properties)
{
    // Both installs come before the component is loaded, so the markup can use what they add to
    // the engine.
    Components::InstallPageOverlayImages(engine);
    TemplatePictures::Install(engine);
    QQmlComponent component(&engine, QUrl(QString::fromLatin1(TemplateCategoryView::ViewsUrl) + QString::fromLatin1(file)));
    // Initial properties are set before the bindings are first evaluated, so the markup sees its
    // view model from the start instead of null.
    QObject* created = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
    auto* item = qobject_cast<QQuickItem*>(created);
    if (!item) {
        // Covers a root object that is not a QQuickItem; when nothing was created, deleting null
        // does nothing.
        delete created;
        Logger::AsError(QStringLiteral("The template page could not be made"))
            .WithProperty(QStringLiteral("Page"), QString::fromLatin1(file))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
        return nullptr;
    }
    // The view deals with the item's end itself, so the JavaScript garbage collector must not
    // delete it.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

// Keeps item the size of parent.
void FillTemplateHost(QQuickItem* item, QQuickItem* parent)
{
    // A page that failed to load, or markup without a host, leaves nothing to place.
    if (!item || !parent)
        return;
    item->setParentItem(parent);
    item->setPosition({0, 0});
    item->setSize(parent->size());
    // With item as the context object, the connection ends when item is destroyed, so the lambda
    // cannot touch a dead page. A host widened from 800 to 1000 sets the page's width to 1000.
    QObject::connect(parent, &QQuickItem::widthChanged, item, [item, parent] { item->setWidth(parent->width()); });
    QObject::connect(parent, &QQuickItem::heightChanged, item, [item, parent] { item->setHeight(parent->height()); });
}

} // namespace

// Gives QML one QObject per overlay holder: repeated calls for the same holder find the bridge
// under its address instead of making another. Bridges are children of this object and end with
// it. Null when item carries no holder.
QObject* TemplateHolderBridges::bridgeOf(const QVariant& item)
{
    auto holder = item.value<std::shared_ptr<OverlayHolder>>();
    // The item may also be a bridge around the holder, so it is unwrapped and tried once more.
    if (!holder)
        holder = ViewModelBridge::Unwrap(item).value<std::shared_ptr<OverlayHolder>>();
    if (!holder)
        return nullptr;
    // Indexing adds an empty entry for a new holder, which the check below fills.
    auto& bridge = _bridges[holder.get()];
    if (!bridge)
        bridge = new ViewModelBridge(holder, this);
    return bridge.data();
}

// Leaves Item() null when the markup does not load; the view model is then neither themed nor
// subscribed.
TemplateOverviewView::TemplateOverviewView(QQmlEngine& engine, std::shared_ptr<TemplateOverviewViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Guard::IsNotNull(_viewModel, "viewModel");
    auto* bridge = new ViewModelBridge(_viewModel);
    auto* holders = new TemplateHolderBridges();
    _item = TemplatePageFace(engine, "TemplateOverviewView.qml",
                             {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)},
                              {QStringLiteral("holderBridges"), QVariant::fromValue<QObject*>(holders)}});
    // Without a face there is no parent to own the two helpers, so they are deleted here.
    if (!_item) {
        delete bridge;
        delete holders;
        return;
    }
    // From here the bridges live exactly as long as the face whose bindings use them.
    bridge->setParent(_item);
    holders->setParent(_item);
    if (const auto& themes = _viewModel->ThemeApplicatorService())
        themes->Register(_item, ThemeSystemElementThemePalette::Light);
    // A weak pointer keeps the connection from extending the view model's life.
    const std::weak_ptr<TemplateOverviewViewModel> weak = _viewModel;
    _windowChanged = QObject::connect(_item, &QQuickItem::windowChanged, _item, [weak](QQuickWindow* window) {
        if (const auto page = weak.lock())
            window ? page->SubscribeEvents() : page->UnSubsribeEvents();
    });
    // Already shown: no change of window will come.
    if (_item->window())
        _viewModel->SubscribeEvents();
}

TemplateOverviewView::~TemplateOverviewView()
{
    // Cut first, so a window change while the item is being retired no longer reaches the view
    // model; the next line ends its listening directly.
    QObject::disconnect(_windowChanged);
    _viewModel->UnSubsribeEvents();
    Shared::Services::Controls::RetireItem(_item);
}

// Load must run before Bind, which does nothing without an item.
TemplateCustomView::TemplateCustomView(QQmlEngine& engine, std::shared_ptr<TemplateCustomViewModel> viewModel)
    : _viewModel(std::move(viewModel)), _gridViewWidth(TemplateCustomViewModel::FiveColumnTemplateGridSize)
{
    Guard::IsNotNull(_viewModel, "viewModel");
    Load(engine);
    Bind();
}

// Starts without a view model; SetDataContext supplies it later, and until then window changes are
// ignored.
TemplateCustomView::TemplateCustomView(QQmlEngine& engine)
    : _gridViewWidth(TemplateCustomViewModel::FourColumnTemplateGridSize)
{
    Load(engine);
}

TemplateCustomView::~TemplateCustomView()
{
    QObject::disconnect(_windowChanged);
    if (_viewModel)
        _viewModel->UnSubsribeEvents();
    Shared::Services::Controls::RetireItem(_item);
}

// Makes the face without a view model, since that can be set or replaced later, and passes the
// grid width that the constructor chose.
void TemplateCustomView::Load(QQmlEngine& engine)
{
    auto* holders = new TemplateHolderBridges();
    _item = TemplatePageFace(engine, "TemplateCustomView.qml",
                             {{QStringLiteral("holderBridges"), QVariant::fromValue<QObject*>(holders)},
                              {QStringLiteral("gridViewWidth"), _gridViewWidth}});
    if (!_item) {
        delete holders;
        return;
    }
    holders->setParent(_item);
    // Captures this rather than one view model, because SetDataContext can swap it: the handler
    // must reach the current one. The destructor's disconnect keeps this from being used after the
    // view is gone.
    _windowChanged = QObject::connect(_item, &QQuickItem::windowChanged, _item, [this](QQuickWindow* window) {
        if (_viewModel)
            window ? _viewModel->SubscribeEvents() : _viewModel->UnSubsribeEvents();
    });
}

void TemplateCustomView::SetDataContext(std::shared_ptr<TemplateCustomViewModel> viewModel)
{
    // Handing over the same view model again must not rebuild the bridge or end its listening.
    if (viewModel == _viewModel)
        return;
    // Once replaced, the earlier view model gets no more window changes from here, so its
    // listening has to end now.
    if (_viewModel)
        _viewModel->UnSubsribeEvents();
    _viewModel = std::move(viewModel);
    Bind();
}

// Points the face at the current view model, or at null when there is none.
void TemplateCustomView::Bind()
{
    if (!_item)
        return;
    // The old bridge is deleted only after the property holds the new one, so no binding is left
    // reading a deleted object.
    QObject* old = _bridge.data();
    _bridge = _viewModel ? new ViewModelBridge(_viewModel, _item) : nullptr;
    _item->setProperty("viewModel", QVariant::fromValue<QObject*>(_bridge.data()));
    delete old;
    if (!_viewModel)
        return;
    if (const auto& themes = _viewModel->ThemeApplicatorService())
        themes->Register(_item, ThemeSystemElementThemePalette::Light);
    // A page given its view model while on screen starts listening here; otherwise the window
    // change does it later.
    if (_item->window())
        _viewModel->SubscribeEvents();
}

TemplatePickerView::TemplatePickerView(std::shared_ptr<TemplatePickerViewModel> viewModel) : _viewModel(std::move(viewModel))
{
    Guard::IsNotNull(_viewModel, "viewModel");
    // No item exists yet to find an engine by, hence the null.
    auto& engine = *Shared::Services::Controls::TemplateEngine::For(nullptr);
    auto* bridge = new ViewModelBridge(_viewModel);
    _item = TemplatePageFace(engine, "TemplatePickerView.qml", {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)}});
    if (!_item) {
        delete bridge;
        return;
    }
    bridge->setParent(_item);
    if (const auto& themes = _viewModel->ThemeApplicatorService())
        themes->Register(_item, ThemeSystemElementThemePalette::Light);
    // The markup names the item that the rename and delete dialogs are built in.
    auto* dialogs = _item->property("dialogHost").value<QQuickItem*>();
    _editTemplateView = std::make_unique<CreateTemplate::EditTemplateView>(engine, dialogs);
    _editTemplateView->SetViewModel(_viewModel->EditTemplateViewModel());
    _deleteTemplateView = std::make_unique<CreateTemplate::DeleteTemplateView>(engine, dialogs);
    _deleteTemplateView->SetViewModel(_viewModel->DeleteTemplateViewModel());
    // The subscription captures this, so the destructor has to disconnect it.
    _selectedTemplateChanged = _viewModel->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"SelectedTemplate")
            ShowSelectedPage();
    });
    const std::weak_ptr<TemplatePickerViewModel> weak = _viewModel;
    // Entering a window makes the view model react to menu choices and leaving it stops that; it
    // can be subscribed again on a later showing.
    _windowChanged = QObject::connect(_item, &QQuickItem::windowChanged, _item, [weak](QQuickWindow* window) {
        if (const auto picker = weak.lock())
            window ? picker->Subscribe() : picker->Dispose();
    });
    // A page the view model already held raised its change before the subscription above, so it is
    // shown by hand.
    ShowSelectedPage();
}

TemplatePickerView::~TemplatePickerView()
{
    // Both callbacks are cut before anything is freed, so a late SelectedTemplate change cannot
    // build a page in a view that is going away.
    QObject::disconnect(_windowChanged);
    _selectedTemplateChanged.Disconnect();
    _viewModel->Dispose();
    // The dialogs and the page live in the picker's face: they go first. A
    // pick in the page may be what drops the picker: the faces go once it
    // is over.
    _editTemplateView.reset();
    _deleteTemplateView.reset();
    _page.reset();
    Shared::Services::Controls::RetireItem(_item);
}

QString TemplatePickerView::BackNavigationName() const
{
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("TemplatePicker"));
}

void TemplatePickerView::ShowSelectedPage()
{
    if (!_item)
        return;
    const auto& page = _viewModel->SelectedTemplate();
    auto* host = _item->property("pageHost").value<QQuickItem*>();
    auto& engine = *Shared::Services::Controls::TemplateEngine::For(_item);
    // The page views share no base class; shared_ptr<void> holds any of them and still runs the
    // right destructor.
    std::shared_ptr<void> made;
    QQuickItem* item = nullptr;
    // A page that throws is logged and leaves both made and item null, so the host ends up empty.
    try {
        // SyncSelectedTemplate fills at most one of these pointers, so the order of the checks
        // does not matter. With none set, no page is shown.
        if (page.Overview) {
            auto view = std::make_shared<TemplateOverviewView>(engine, page.Overview);
            item = view->Item();
            made = view;
        } else if (page.Notetaking) {
            auto view = std::make_shared<TemplateNotetakingView>(engine, page.Notetaking);
            item = view->Item();
            made = view;
        } else if (page.GridsNGraphs) {
            auto view = std::make_shared<TemplateGridsNGraphsView>(engine, page.GridsNGraphs);
            item = view->Item();
            made = view;
        } else if (page.Music) {
            auto view = std::make_shared<TemplateMusicView>(engine, page.Music);
            item = view->Item();
            made = view;
        } else if (page.Custom) {
            auto view = std::make_shared<TemplateCustomView>(engine, page.Custom);
            item = view->Item();
            made = view;
        }
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to show the template page")).Write();
    }
    // The earlier page is dropped only once the new one stands.
    _page = std::move(made);
    // The view owns the page through _page; this pointer only watches the item and turns null when
    // it is destroyed.
    _pageItem = item;
    FillTemplateHost(item, host);
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
