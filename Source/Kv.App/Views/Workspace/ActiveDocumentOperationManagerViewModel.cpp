#include "Kv.App/Views/Workspace/ActiveDocumentOperationManagerViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QVariantMap>

namespace Kestrova::Views::Workspace {

using ::Kestrova::Services::DocumentOperationManager;
using ::Kestrova::Services::DocumentOperationType;
using ::Kestrova::Services::TypedDocumentOperationManagerList;

namespace {

QString HeadingOf(const DocumentOperationManager& m)
{
    const QString key = m.IsOperationFailed() ? DocumentOperationManager::GetErrorForType(m.Type()) : QString();
    return key.isEmpty() ? QString() : Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(key);
}

QVariantMap Describe(const DocumentOperationManager& m)
{
    QString mark;
    if (m.IsOperationSucceeded())
        mark = QStringLiteral("Succeeded");
    else if (m.IsOperationFailed())
        mark = QStringLiteral("Failed");
    else if (m.IsOperationAborted())
        mark = QStringLiteral("Aborted");
    return {
        {QStringLiteral("title"), m.Title()},
        {QStringLiteral("progress"), m.Progress()},
        {QStringLiteral("progressText"), m.ProgressText()},
        {QStringLiteral("completionText"), m.CompletionStatusText()},
        {QStringLiteral("mark"), mark},
        {QStringLiteral("failureHeading"), HeadingOf(m)},
        {QStringLiteral("failureReason"), m.FailureReason()},
        {QStringLiteral("isFurtherAction"), m.IsFurtherAction() && !m.IsFurtherActionComplete()},
        {QStringLiteral("furtherActionText"), m.FurtherActionText()},
    };
}

QVariantList DescribeAll(const QList<std::shared_ptr<DocumentOperationManager>>& managers)
{
    QVariantList items;
    for (const auto& manager : managers)
        items.append(Describe(*manager));
    return items;
}

template <typename Action>
void AtIndex(const QList<std::shared_ptr<DocumentOperationManager>>& managers, int index, Action action)
{
    if (index >= 0 && index < managers.size())
        action(*managers[index]);
}

} // namespace

ActiveDocumentOperationManagerViewModel::ActiveDocumentOperationManagerViewModel(
    std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService, std::function<void()> doClose)
    : CloseCommand(
          [this] {
              _doClose();
              _list->Clear();
              _operationManager.reset();
          },
          [this] { return _list && _list->CompletedCount() > 0; })
    , CancelCommand([this](int index) {
        AtIndex(_list->InProgress(), index, [](DocumentOperationManager& m) { m.CancelCommand.Execute(QVariant()); });
    })
    , FurtherActionCommand([this](int index) {
        AtIndex(_list->Completed(), index,
                [](DocumentOperationManager& m) { m.FurtherActionCommand.Execute(QVariant()); });
    })
    , ShowHelpCommand([this](int index) {
        AtIndex(_list->Completed(), index, [](DocumentOperationManager& m) { m.ShowHelpCommand.Execute(QVariant()); });
    })
    , _doClose(std::move(doClose))
    , _uiThreadService(std::move(uiThreadService))
{
    Shared::Diagnostics::Guard::IsNotNull(_doClose, "doClose");
    _list = std::make_unique<TypedDocumentOperationManagerList>(_uiThreadService, DocumentOperationType::Exporting);
    _listConnection = _list->PropertyChanged.Subscribe(
        [this, ui = _uiThreadService, alive = std::weak_ptr<bool>(_alive)](const QString& name) {
            ui->Invoke(
                [this, alive, name] {
                    if (alive.lock())
                        OnListChanged(name);
                },
                false);
        });
}

ActiveDocumentOperationManagerViewModel::~ActiveDocumentOperationManagerViewModel()
{
    _listConnection.Disconnect();
}

void ActiveDocumentOperationManagerViewModel::SetOperationManager(ManagerPtr manager)
{
    _list->Clear();
    _operationManager = std::move(manager);
    if (_operationManager) {
        _list->SetType(_operationManager->Type());
        _list->AddItem(_operationManager);
    }
}

void ActiveDocumentOperationManagerViewModel::OnListChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("CompletedCount")) {
        CloseCommand.Refresh();
        SetValue(_isOperationFinished, _list->CompletedCount() > 0, "IsOperationFinished");
    } else if (propertyName == QLatin1String("Items")) {
        RaisePropertyChanged(u"InProgressItems");
        RaisePropertyChanged(u"CompletedItems");
    } else if (propertyName == QLatin1String("Type")) {
        RaisePropertyChanged(u"OperationType");
    }
}

QVariantList ActiveDocumentOperationManagerViewModel::InProgressItems() const
{
    return DescribeAll(_list->InProgress());
}

QVariantList ActiveDocumentOperationManagerViewModel::CompletedItems() const
{
    return DescribeAll(_list->Completed());
}

const Shared::Foundation::Qml::BindingTable<ActiveDocumentOperationManagerViewModel>&
ActiveDocumentOperationManagerViewModel::Bindings()
{
    using M = ActiveDocumentOperationManagerViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("IsOperationFinished", &M::IsOperationFinished)
                                  .Property("InProgressItems", &M::InProgressItems)
                                  .Property("CompletedItems", &M::CompletedItems)
                                  .Property("OperationType", &M::OperationType)
                                  .Command("CloseCommand", &M::CloseCommand)
                                  .Command("CancelCommand", &M::CancelCommand)
                                  .Command("FurtherActionCommand", &M::FurtherActionCommand)
                                  .Command("ShowHelpCommand", &M::ShowHelpCommand);
    return table;
}

} // namespace Kestrova::Views::Workspace
