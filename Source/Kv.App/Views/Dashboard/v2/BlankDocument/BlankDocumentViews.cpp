/*
 * Builds the QML items for three modal pages and ties each to its view model. BlankDocumentFace
 * loads the markup with a bridge as its viewModel, after which the page registers the item with
 * the theme service. The colour picker and the insert dialog also follow their item's window,
 * calling Initialize when it enters one and Dispose when it leaves. Destructors cut the
 * connections they hold before retiring the items, so a handler cannot run into a page that is
 * going away.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViews.h"

#include "Kv.App/Components/ComponentTypes.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPicker.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/InsertTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageColorPickerViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageCustomColorViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageStandardColorViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/TemplatePictures.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

using Shared::Diagnostics::Guard;
using Shared::Foundation::Qml::ViewModelBridge;
using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

namespace {

// Returns null when the markup gives no item, so callers test the result before using it.
QQuickItem* BlankDocumentFace(const char* file, QObject* bridge, const QString& description)
{
    auto& engine = *Shared::Services::Controls::TemplateEngine::For(nullptr);
    // Both installs precede CreateFace because bindings are evaluated while the markup loads and
    // may already ask for these pictures.
    TemplatePictures::Install(engine);
    Components::InstallPageOverlayImages(engine);
    auto* face = CreateFace(&engine, QUrl(QString::fromLatin1(BlankDocumentViewsUrl) + QString::fromLatin1(file)),
                            QStringLiteral("viewModel"), bridge, description);
    // C++ holds the item and retires it, so the QML garbage collector must not be allowed to
    // delete it first.
    if (face)
        QQmlEngine::setObjectOwnership(face, QQmlEngine::CppOwnership);
    return face;
}

} // namespace

BlankDocumentView::BlankDocumentView(std::shared_ptr<BlankDocumentViewModel> viewModel) : _viewModel(std::move(viewModel))
{
    // Tests the member and not the parameter, which has been moved from by now and would be null
    // for valid input too.
    Guard::IsNotNull(_viewModel, "viewModel");
    _item = BlankDocumentFace("BlankDocumentView.qml", new ViewModelBridge(_viewModel), QStringLiteral("blank document dialog"));
    if (_item && _viewModel->ThemeApplicatorService())
        _viewModel->ThemeApplicatorService()->Register(_item, ThemeSystemElementThemePalette::Light);
}

BlankDocumentView::~BlankDocumentView()
{
    // _item is a QPointer, so if Qt has already destroyed the item this passes null instead of a
    // dangling address.
    Shared::Services::Controls::RetireItem(_item);
}

QString BlankDocumentView::BackNavigationName() const
{
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("NewDocument"));
}

PageColorPickerView::PageColorPickerView(std::shared_ptr<PageColorPickerViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Guard::IsNotNull(_viewModel, "viewModel");
    _item = BlankDocumentFace("PageColorPicker/PageColorPickerView.qml", new ViewModelBridge(_viewModel),
                              QStringLiteral("page colour picker"));
    if (!_item)
        return;
    if (_viewModel->ThemeApplicatorService())
        _viewModel->ThemeApplicatorService()->Register(_item, ThemeSystemElementThemePalette::Light);
    // The window handler keeps a weak reference, so the item does not prolong the view model's
    // life and a late signal finds nothing to call.
    const std::weak_ptr<PageColorPickerViewModel> weak = _viewModel;
    // Subscribed before Initialize can run below, so that a SelectedTemplate change raised there
    // already builds the section. The handler captures this, hence the explicit disconnect in the
    // destructor.
    _sectionChanged = _viewModel->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"SelectedTemplate")
            ShowSection();
    });
    // Loaded while in a window: each showing starts on the Standard tab.
    _windowChanged = QObject::connect(_item, &QQuickItem::windowChanged, _item, [weak](QQuickWindow* window) {
        if (const auto viewModel = weak.lock()) {
            if (window)
                viewModel->Initialize();
            else
                viewModel->Dispose();
        }
    });
    // An item that is already in a window sends no windowChanged for it, so the first Initialize
    // is made by hand.
    if (_item->window())
        _viewModel->Initialize();
}

PageColorPickerView::~PageColorPickerView()
{
    // Both connections go before the items: the subscription uses this, and retiring an item may
    // change its window.
    _sectionChanged.Disconnect();
    QObject::disconnect(_windowChanged);
    // A colour picked in a section closes the picker from inside that click.
    Shared::Services::Controls::RetireItem(_section);
    Shared::Services::Controls::RetireItem(_item);
}

// Replaces the section view by a new one for the selected tab. Custom without a CustomSection
// falls through to the standard section, and with neither the host stays empty.
void PageColorPickerView::ShowSection()
{
    Shared::Services::Controls::RetireItem(_section);
    // Cleared at once so that the early returns below do not leave SectionItem() pointing at a
    // retired view.
    _section = nullptr;
    if (!_item)
        return;
    QQuickItem* face = nullptr;
    // The mixer of the custom section is the application's colour picker.
    ColorPicker::Register();
    if (_viewModel->SelectedTemplate() == PageColorSectionType::Custom && _viewModel->CustomSection())
        face = BlankDocumentFace("PageColorPicker/PageCustomColorView.qml", new ViewModelBridge(_viewModel->CustomSection()),
                                 QStringLiteral("custom page colours"));
    else if (_viewModel->StandardSection())
        face = BlankDocumentFace("PageColorPicker/PageStandardColorView.qml",
                                 new ViewModelBridge(_viewModel->StandardSection()), QStringLiteral("standard page colours"));
    if (!face)
        return;
    _section = face;
    auto* host = _item->findChild<QQuickItem*>(QStringLiteral("SectionHost"));
    // Without a SectionHost the page itself takes the section. setParentItem sets the visual
    // parent but not the QObject owner, so _section still has to be retired separately.
    face->setParentItem(host ? host : _item.data());
    if (_viewModel->ThemeApplicatorService())
        _viewModel->ThemeApplicatorService()->Register(face, ThemeSystemElementThemePalette::Light);
}

InsertTemplateView::InsertTemplateView(std::shared_ptr<CreateTemplate::InsertTemplateViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Guard::IsNotNull(_viewModel, "viewModel");
    _item = BlankDocumentFace("CreateTemplate/InsertTemplateView.qml", new ViewModelBridge(_viewModel),
                              QStringLiteral("insert pages dialog"));
    if (!_item)
        return;
    if (_viewModel->ThemeApplicatorService())
        _viewModel->ThemeApplicatorService()->Register(_item, ThemeSystemElementThemePalette::Light);
    const std::weak_ptr<CreateTemplate::InsertTemplateViewModel> weak = _viewModel;
    // A picker page on top unloads the dialog; its return loads it again.
    _windowChanged = QObject::connect(_item, &QQuickItem::windowChanged, _item, [weak](QQuickWindow* window) {
        if (const auto viewModel = weak.lock()) {
            if (window)
                viewModel->Initialize();
            else
                viewModel->Dispose();
        }
    });
    // Covers an item that was in a window before the connection was made, for which no signal
    // comes.
    if (_item->window())
        _viewModel->Initialize();
}

InsertTemplateView::~InsertTemplateView()
{
    // Cut first, so that retiring the item does not reach the view model through the window
    // handler.
    QObject::disconnect(_windowChanged);
    Shared::Services::Controls::RetireItem(_item);
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
