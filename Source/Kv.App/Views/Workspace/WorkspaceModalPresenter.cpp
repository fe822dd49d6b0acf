#include "Kv.App/Views/Workspace/WorkspaceModalPresenter.h"

#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/LegacyModalService.h"
#include "Kv.App/Services/Modal/ModalHost.h"
#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Views/Modals/ModalDialog.h"
#include "Kv.App/Views/Workspace/LegacyFormViews.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>

namespace Kestrova::Views::Workspace {

using Shared::Diagnostics::Logging::Logger;

namespace {

QQuickItem* FindModalRegion(QQuickItem* under, const QString& name)
{
    if (under->objectName() == name)
        return under;
    for (auto* child : under->childItems()) {
        if (auto* found = FindModalRegion(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem* RequireModalRegion(QQuickItem& root, const char* name)
{
    auto* region = FindModalRegion(&root, QString::fromLatin1(name));
    if (!region)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The workspace view has no region %1.")
                                                                 .arg(QString::fromLatin1(name)));
    return region;
}

} // namespace

WorkspaceModalPresenter::WorkspaceModalPresenter(QQuickItem& workspaceRoot, QQmlEngine& engine,
                                                 std::shared_ptr<AppData::UI::ActiveScreenState> screen,
                                                 std::shared_ptr<Services::ILegacyModalService> legacyModals,
                                                 QObject* parent)
    : QObject(parent), _engine(engine), _screen(std::move(screen)), _legacyModals(std::move(legacyModals))
{
    Shared::Diagnostics::Guard::IsNotNull(_screen, "screen");
    Shared::Diagnostics::Guard::IsNotNull(_legacyModals, "legacyModals");
    _modalPlaceholder = RequireModalRegion(workspaceRoot, "_ModalViewPlaceholder");
    _legacyRegion = RequireModalRegion(workspaceRoot, "_LegacyModalDialog");
    RequireModalRegion(workspaceRoot, "_ContextTipPlaceholder");
    _document = RequireModalRegion(workspaceRoot, "DocumentArea");

    _host = new Services::Modal::ModalHost(_screen, this);
    QQmlComponent component(&_engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Services/Modal/ModalLayer.qml")));
    QObject* created =
        component.createWithInitialProperties({{QStringLiteral("host"), QVariant::fromValue<QObject*>(_host)}});
    _modalLayer = qobject_cast<QQuickItem*>(created);
    if (!_modalLayer) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(component.errorString());
    }
    QQmlEngine::setObjectOwnership(_modalLayer, QQmlEngine::CppOwnership);
    _modalLayer->setParent(_modalPlaceholder);
    _modalLayer->setParentItem(_modalPlaceholder);
    QQmlProperty(_modalLayer, QStringLiteral("anchors.fill")).write(QVariant::fromValue(_modalPlaceholder.data()));
    QObject::connect(_host, &Services::Modal::ModalHost::Changed, this,
                     [this] { _modalPlaceholder->setProperty("active", _host->IsActive()); });
    _modalPlaceholder->setProperty("active", _host->IsActive());

    using Framework::Views::ViewType;
    std::map<int, Modals::ModalDialog::ViewFactory> views;
    // 0: forms that name no kind of their own yet.
    for (const int kind : {0, static_cast<int>(ViewType::TextEntryModal), static_cast<int>(ViewType::BookmarkModal),
                           static_cast<int>(ViewType::SaveAdvancedModal), static_cast<int>(ViewType::PrintAdvancedModal)})
        views.emplace(kind, &CreateLegacyFormView);
    _dialog = new Modals::ModalDialog(_legacyRegion, _engine, std::move(views), this);

    // The queue may move on from any thread; its form is shown on the UI
    // thread, after the change has left the queue's lock.
    _currentChanged = _legacyModals->Current().Changed.Subscribe([this](auto*, const auto&) {
        QMetaObject::invokeMethod(this, [this] { ShowCurrentForm(); }, Qt::QueuedConnection);
    });
    ShowCurrentForm();
}

WorkspaceModalPresenter::~WorkspaceModalPresenter()
{
    _currentChanged.Disconnect();
    delete _formView.data();
    delete _modalLayer.data();
    // Nobody can answer a form of a window that is gone.
    if (auto queue = std::dynamic_pointer_cast<Services::LegacyModalService>(_legacyModals))
        queue->CancelAll();
    else if (_shownForm)
        _shownForm->Cancel();
}

void WorkspaceModalPresenter::ShowCurrentForm()
{
    auto form = _legacyModals->Current().Value();
    if (form != _shownForm) {
        _shownForm = form;
        try {
            _dialog->SetDataContext(form);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to show a form"));
        }
        if (form && !_dialog->View()) {
            // The caller is told, and the next form in line gets its turn.
            Logger::AsWarning(QStringLiteral("A form without a view was cancelled")).Write();
            _shownForm = nullptr;
            _dialog->SetDataContext(nullptr);
            form->Cancel();
        } else if (auto* view = _dialog->View(); view && view != _formView) {
            QQmlProperty(view, QStringLiteral("anchors.centerIn")).write(QVariant::fromValue(_legacyRegion.data()));
        }
        _formView = _dialog->View();
    }
    _legacyRegion->setProperty("active", _formView != nullptr);
    if (_document)
        _document->setEnabled(_formView == nullptr);
}

} // namespace Kestrova::Views::Workspace
