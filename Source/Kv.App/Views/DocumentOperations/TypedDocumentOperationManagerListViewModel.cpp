#include "Kv.App/Views/DocumentOperations/TypedDocumentOperationManagerListViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QHash>
#include <QVariantMap>

namespace Kestrova::Views::DocumentOperations {

using ::Kestrova::Services::DocumentOperationManager;
using ::Kestrova::Services::DocumentOperationType;

namespace {

QString ErrorHeadingOf(const DocumentOperationManager& m)
{
    const QString key = DocumentOperationManager::GetErrorForType(m.Type());
    return key.isEmpty() ? QString() : Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(key);
}

QVariantMap RowOf(const DocumentOperationManager& m)
{
    return {
        {QStringLiteral("title"), m.Title()},
        {QStringLiteral("type"), static_cast<int>(m.Type())},
        {QStringLiteral("progress"), m.Progress()},
        {QStringLiteral("progressText"), m.ProgressText()},
        {QStringLiteral("completionText"), m.CompletionStatusText()},
        {QStringLiteral("isSucceeded"), m.IsOperationSucceeded()},
        {QStringLiteral("isFailed"), m.IsOperationFailed()},
        {QStringLiteral("isAborted"), m.IsOperationAborted()},
        {QStringLiteral("errorHeading"), ErrorHeadingOf(m)},
        {QStringLiteral("isFailureReason"), m.IsFailureReason()},
        {QStringLiteral("failureReason"), m.FailureReason()},
        {QStringLiteral("isFurtherAction"), m.IsFurtherAction() && !m.IsFurtherActionComplete()},
        {QStringLiteral("furtherActionText"), m.FurtherActionText()},
    };
}

QVariantList RowsOf(const QList<std::shared_ptr<DocumentOperationManager>>& managers)
{
    QVariantList rows;
    rows.reserve(managers.size());
    for (const auto& manager : managers)
        rows.append(RowOf(*manager));
    return rows;
}

template <typename Action>
void AtIndex(const QList<std::shared_ptr<DocumentOperationManager>>& managers, int index, Action action)
{
    if (index >= 0 && index < managers.size())
        action(*managers[index]);
}

} // namespace

TypedDocumentOperationManagerListViewModel::TypedDocumentOperationManagerListViewModel(
    std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService)
    : CancelCommand([this](int index) {
        AtIndex(_inProgress, index, [](DocumentOperationManager& m) { m.CancelCommand.Execute(QVariant()); });
    })
    , FurtherActionCommand([this](int index) {
        AtIndex(_completed, index, [](DocumentOperationManager& m) { m.FurtherActionCommand.Execute(QVariant()); });
    })
    , ShowHelpCommand([this](int index) {
        AtIndex(_completed, index, [](DocumentOperationManager& m) { m.ShowHelpCommand.Execute(QVariant()); });
    })
    , _uiThreadService(std::move(uiThreadService))
{
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
}

TypedDocumentOperationManagerListViewModel::~TypedDocumentOperationManagerListViewModel()
{
    _listConnection.Disconnect();
}

void TypedDocumentOperationManagerListViewModel::SetData(std::shared_ptr<List> list)
{
    _listConnection.Disconnect();
    _list = std::move(list);
    _inProgress.clear();
    _completed.clear();
    if (_list) {
        // The list raises on the UI thread, but a reset moves a manager on its
        // caller's thread: what QML binds changes on the UI thread only.
        _listConnection = _list->PropertyChanged.Subscribe(
            [this, ui = _uiThreadService, alive = std::weak_ptr<bool>(_alive)](const QString& name) {
                ui->Invoke(
                    [this, alive, name] {
                        if (alive.lock())
                            OnListChanged(name);
                    },
                    false);
            });
        SetValue(_type, _list->Type(), "Type");
        _inProgress = _list->InProgress();
        _completed = _list->Completed();
    }
    RaisePropertyChanged(u"InProgressItems");
    RaisePropertyChanged(u"CompletedItems");
    RaisePropertyChanged(u"ShowDivider");
}

void TypedDocumentOperationManagerListViewModel::OnListChanged(const QString& propertyName)
{
    if (!_list)
        return;
    if (propertyName == QLatin1String("Type")) {
        SetValue(_type, _list->Type(), "Type");
    } else if (propertyName == QLatin1String("Items")) {
        // A listed manager changed in place.
        Mirror();
        RaisePropertyChanged(u"InProgressItems");
        RaisePropertyChanged(u"CompletedItems");
    } else if (propertyName == QLatin1String("Count") || propertyName == QLatin1String("CompletedCount")) {
        Mirror();
    }
}

void TypedDocumentOperationManagerListViewModel::Mirror()
{
    const bool divider = ShowDivider();
    if (MirrorGroup(_inProgress, _list->InProgress()))
        RaisePropertyChanged(u"InProgressItems");
    if (MirrorGroup(_completed, _list->Completed()))
        RaisePropertyChanged(u"CompletedItems");
    if (divider != ShowDivider())
        RaisePropertyChanged(u"ShowDivider");
}

bool TypedDocumentOperationManagerListViewModel::MirrorGroup(QList<ManagerPtr>& own, const QList<ManagerPtr>& source)
{
    const qsizetype before = own.size();
    const qsizetype removed = own.removeIf([&source](const ManagerPtr& m) { return !source.contains(m); });
    bool added = false;
    for (const auto& manager : source) {
        if (!own.contains(manager)) {
            own.append(manager);
            added = true;
        }
    }
    return removed > 0 || added || own.size() != before;
}

QVariantList TypedDocumentOperationManagerListViewModel::InProgressItems() const
{
    return RowsOf(_inProgress);
}

QVariantList TypedDocumentOperationManagerListViewModel::CompletedItems() const
{
    return RowsOf(_completed);
}

QString TypedDocumentOperationManagerListViewModel::GetImage(OperationType type)
{
    switch (type) {
    case DocumentOperationType::Uploading: return QStringLiteral("Theme.Symbol.Uploading.25x25");
    case DocumentOperationType::Exporting: return QStringLiteral("Theme.Symbol.Exporting.25x25");
    case DocumentOperationType::Retrieving: return QStringLiteral("Theme.Symbol.Retrieving.25x25");
    case DocumentOperationType::SendToDocBuilder: return QStringLiteral("Theme.Symbol.DocBuilder.15x14");
    }
    return {};
}

QUrl TypedDocumentOperationManagerListViewModel::ImageSource(const QString& key)
{
    static const QHash<QString, QString> glyphs{
        {QStringLiteral("Theme.Symbol.Uploading.25x25"), QStringLiteral("Upload")},
        {QStringLiteral("Theme.Symbol.Exporting.25x25"), QStringLiteral("Save")},
        {QStringLiteral("Theme.Symbol.Retrieving.25x25"), QStringLiteral("Download")},
        {QStringLiteral("Theme.Symbol.DocBuilder.15x14"), QStringLiteral("Document")},
    };
    const QString glyph = glyphs.value(key);
    return glyph.isEmpty() ? QUrl() : QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Symbols/Glyphs/") + glyph + QStringLiteral(".svg"));
}

const Shared::Foundation::Qml::BindingTable<TypedDocumentOperationManagerListViewModel>&
TypedDocumentOperationManagerListViewModel::Bindings()
{
    using M = TypedDocumentOperationManagerListViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("Type", &M::Type)
                                  .Property("Image", [](const M& m) { return ImageSource(GetImage(m.Type())); })
                                  .Property("InProgressItems", &M::InProgressItems)
                                  .Property("CompletedItems", &M::CompletedItems)
                                  .Property("ShowDivider", [](const M& m) { return m.ShowDivider(); })
                                  .Command("CancelCommand", &M::CancelCommand)
                                  .Command("FurtherActionCommand", &M::FurtherActionCommand)
                                  .Command("ShowHelpCommand", &M::ShowHelpCommand);
    return table;
}

} // namespace Kestrova::Views::DocumentOperations
