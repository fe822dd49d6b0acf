/*
 * Makes QML faces for the template creation page, its confirmation page and the rename and delete
 * overlays, and turns dropped URLs into files for the creation view model. A face gets its view
 * model through a ViewModelBridge set as its "viewModel" property. The view classes hold their
 * view model by shared pointer, while the drop target and the window handler hold it weakly. Faces
 * are marked as owned by C++, so each view's destructor has to retire its item. When a face can't
 * be made the item stays null, and the code that follows has to allow for that.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViews.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/DeleteTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/EditTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/TemplateCreatedSuccessViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/TemplatePictures.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Foundation::Qml::ViewModelBridge;
using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

namespace {

QUrl CreateTemplateMarkup(const char* file)
{
    return QUrl(QString::fromLatin1(CreateTemplateViewsUrl) + QString::fromLatin1(file));
}

QQuickItem* CreateTemplateFace(QQmlEngine& engine, const char* file, QObject* bridge, const QString& description)
{
    // Installed before the face is made, so that the engine has it by the time the markup loads.
    TemplatePictures::Install(engine);
    auto* face = CreateFace(&engine, CreateTemplateMarkup(file), QStringLiteral("viewModel"), bridge, description);
    if (face)
        QQmlEngine::setObjectOwnership(face, QQmlEngine::CppOwnership);
    return face;
}

} // namespace

CreateTemplateDropTarget::CreateTemplateDropTarget(std::weak_ptr<CreateTemplateViewModel> viewModel, QObject* parent)
    : QObject(parent), _viewModel(std::move(viewModel))
{
}

// Keeps the order of the input and any duplicates. A value that is not a list gives an empty
// result, and an entry that is not a URL is skipped because an empty URL is not a local file.
QList<QUrl> CreateTemplateDropTarget::PdfFiles(const QVariant& urls)
{
    QList<QUrl> files;
    for (const QVariant& value : urls.toList()) {
        const QUrl url = value.toUrl();
        if (!url.isLocalFile())
            continue;
        const QFileInfo info(url.toLocalFile());
        // The name must be longer than the suffix: "a.pdf" has 5 characters and passes, as does
        // "Scan.PDF", while a file named just ".pdf" has 4 and is refused. A folder called
        // "old.pdf" is refused too. A path that does not exist is not a folder, so it still passes
        // here.
        if (!info.isDir() && info.fileName().size() > 4 &&
            info.fileName().endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            files.append(url);
    }
    return files;
}

// Uses the same filter as drop, so both agree on which URLs count. An exception is logged and
// answered with false rather than passed on into the QML call.
bool CreateTemplateDropTarget::acceptsDrag(const QVariant& urls) const
{
    try {
        return !PdfFiles(urls).isEmpty();
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("DocumentView_OnDragEnter")).Write();
        return false;
    }
}

bool CreateTemplateDropTarget::drop(const QVariant& urls)
{
    try {
        const auto viewModel = _viewModel.lock();
        const QList<QUrl> pdfs = PdfFiles(urls);
        if (!viewModel || pdfs.isEmpty())
            return false;
        // Passes on all PDFs found; the choice of one is left to the view model.
        QList<std::shared_ptr<Shared::Services::Storage::IFile>> files;
        for (const QUrl& url : pdfs)
            files.append(std::make_shared<Shared::Services::Storage::FileWrapper>(
                url.toLocalFile(), Shared::Services::Storage::StorageType::External));
        auto adding = viewModel->AddDragNDropPdfFiles(std::move(files));
        // The task is not awaited, so true means the drop was taken up, not that the file was
        // added.
        Shared::Types::Async::FireAndForget(std::move(adding), QStringLiteral("DocumentView_OnDrop"));
        return true;
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("DocumentView_OnDrop")).Write();
        return false;
    }
}

CreateTemplateView::CreateTemplateView(std::shared_ptr<CreateTemplateViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Guard::IsNotNull(_viewModel, "viewModel");
    auto* bridge = new ViewModelBridge(_viewModel);
    auto& engine = *Shared::Services::Controls::TemplateEngine::For(nullptr);
    _item = CreateTemplateFace(engine, "CreateTemplateView.qml", bridge, QStringLiteral("template creation"));
    if (!_item)
        return;
    // The target is a child of the item and is deleted with it.
    _item->setProperty("dropTarget", QVariant::fromValue<QObject*>(new CreateTemplateDropTarget(_viewModel, _item)));
    if (const auto& themes = _viewModel->ThemeApplicatorService())
        themes->Register(_item, ThemeSystemElementThemePalette::Light);
    // A weak pointer, so that the connection does not keep the view model alive.
    const std::weak_ptr<CreateTemplateViewModel> weak = _viewModel;
    _windowChanged = QObject::connect(_item, &QQuickItem::windowChanged, _item, [weak](QQuickWindow* window) {
        // Moving to another window passes a non-null window and changes nothing; only a null one
        // releases the view model's resources.
        if (window)
            return;
        if (const auto viewModel = weak.lock())
            viewModel->Dispose();
    });
}

CreateTemplateView::~CreateTemplateView()
{
    // Cut before the item is retired, so that a window change during retirement no longer reaches
    // Dispose.
    QObject::disconnect(_windowChanged);
    Shared::Services::Controls::RetireItem(_item);
}

QString CreateTemplateView::BackNavigationName() const
{
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("CreateTemplate"));
}

TemplateCreatedSuccessView::TemplateCreatedSuccessView(std::shared_ptr<TemplateCreatedSuccessViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Guard::IsNotNull(_viewModel, "viewModel");
    auto* bridge = new ViewModelBridge(_viewModel);
    auto& engine = *Shared::Services::Controls::TemplateEngine::For(nullptr);
    _item = CreateTemplateFace(engine, "TemplateCreatedSuccessView.qml", bridge, QStringLiteral("template confirmation"));
}

TemplateCreatedSuccessView::~TemplateCreatedSuccessView()
{
    Shared::Services::Controls::RetireItem(_item);
}

namespace {

// Has no general body, so a view model type without its own specialization below does not build.
template <typename TViewModel>
const char* TemplateDialogMarkup();
template <>
const char* TemplateDialogMarkup<EditTemplateViewModel>()
{
    return "EditTemplateView.qml";
}
template <>
const char* TemplateDialogMarkup<DeleteTemplateViewModel>()
{
    return "DeleteTemplateView.qml";
}

} // namespace

template <typename TViewModel>
TemplateDialogOverlay<TViewModel>::TemplateDialogOverlay(QQmlEngine& engine, QQuickItem* parent)
{
    TemplatePictures::Install(engine);
    QQmlComponent component(&engine, CreateTemplateMarkup(TemplateDialogMarkup<TViewModel>()));
    auto* item = qobject_cast<QQuickItem*>(component.create());
    // Null when creation fails and also when the markup's root is not a QQuickItem.
    if (!item) {
        Logger::AsError(QStringLiteral("The template dialog could not be made"))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
        return;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    _item = item;
    if (parent) {
        item->setParentItem(parent);
        item->setSize(parent->size());
        // The item takes the parent's size once above and then follows it. With the item as
        // context, the connection ends when either object is destroyed, so neither captured
        // pointer is used after that.
        QObject::connect(parent, &QQuickItem::widthChanged, item, [item, parent] { item->setWidth(parent->width()); });
        QObject::connect(parent, &QQuickItem::heightChanged, item, [item, parent] { item->setHeight(parent->height()); });
    }
}

template <typename TViewModel>
TemplateDialogOverlay<TViewModel>::~TemplateDialogOverlay()
{
    // The bridge goes with the face, after the bindings that read it.
    Shared::Services::Controls::RetireItem(_item, _bridge);
}

// Can be called repeatedly, and with null to unbind the face. If the face was never made, the view
// model is still kept but no bridge is made.
template <typename TViewModel>
void TemplateDialogOverlay<TViewModel>::SetViewModel(std::shared_ptr<TViewModel> viewModel)
{
    _viewModel = std::move(viewModel);
    if (!_item)
        return;
    QObject* old = _bridge.data();
    _bridge = _viewModel ? new ViewModelBridge(_viewModel) : nullptr;
    _item->setProperty("viewModel", QVariant::fromValue<QObject*>(_bridge.data()));
    // Deleted only after the face points at the new bridge, so its bindings don't read a deleted
    // object. On the first call this is null and does nothing.
    delete old;
    if (_viewModel && _viewModel->ThemeApplicatorService())
        _viewModel->ThemeApplicatorService()->Register(_item, ThemeSystemElementThemePalette::Light);
}

// The member bodies are in this file, so other files can link only to the types instantiated here.
// A further overlay type needs a line here and a TemplateDialogMarkup specialization.
template class TemplateDialogOverlay<EditTemplateViewModel>;
template class TemplateDialogOverlay<DeleteTemplateViewModel>;

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
