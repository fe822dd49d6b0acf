/*
 * Keeps two observable collections, running and finished operations, in step with a source list so
 * that QML can show them. Property changes of the list and of each manager are passed to the UI
 * thread: a list change compares the groups with the source again, a manager change re-reads its
 * row. A manager is followed while it is in either group, and _followed holds its connection.
 * Commands come back from QML with a row number, which is resolved in the group that the command
 * belongs to.
 */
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

// A type without an error key gets an empty heading, and no lookup is made.
QString ErrorHeadingOf(const DocumentOperationManager& m)
{
    const QString key = DocumentOperationManager::GetErrorForType(m.Type());
    return key.isEmpty() ? QString() : Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(key);
}

// What a row binds, one reader per role: a change re-reads each role of its
// row alone.
struct RowRole
{
    const char* Name;
    QVariant (*Read)(const DocumentOperationManager&);
};

// Both RowOf and Bindings walk this table, so a role added here reaches both. A further action is
// reported only while it is offered and not yet complete.
const RowRole RowRoles[] = {
    {"title", [](const DocumentOperationManager& m) { return QVariant(m.Title()); }},
    {"type", [](const DocumentOperationManager& m) { return QVariant(static_cast<int>(m.Type())); }},
    {"progress", [](const DocumentOperationManager& m) { return QVariant(m.Progress()); }},
    {"progressText", [](const DocumentOperationManager& m) { return QVariant(m.ProgressText()); }},
    {"canCancel", [](const DocumentOperationManager& m) { return QVariant(m.CanCancel()); }},
    {"completionText", [](const DocumentOperationManager& m) { return QVariant(m.CompletionStatusText()); }},
    {"isSucceeded", [](const DocumentOperationManager& m) { return QVariant(m.IsOperationSucceeded()); }},
    {"isFailed", [](const DocumentOperationManager& m) { return QVariant(m.IsOperationFailed()); }},
    {"isAborted", [](const DocumentOperationManager& m) { return QVariant(m.IsOperationAborted()); }},
    {"errorHeading", [](const DocumentOperationManager& m) { return QVariant(ErrorHeadingOf(m)); }},
    {"isFailureReason", [](const DocumentOperationManager& m) { return QVariant(m.IsFailureReason()); }},
    {"failureReason", [](const DocumentOperationManager& m) { return QVariant(m.FailureReason()); }},
    {"isFurtherAction",
     [](const DocumentOperationManager& m) { return QVariant(m.IsFurtherAction() && !m.IsFurtherActionComplete()); }},
    {"furtherActionText", [](const DocumentOperationManager& m) { return QVariant(m.FurtherActionText()); }},
};

// The index comes from a row in the view and may be out of date; one outside the group is ignored.
template <typename Action>
void AtIndex(const TypedDocumentOperationManagerListViewModel::Managers& managers, int index, Action action)
{
    if (index < 0 || index >= managers.Count())
        return;
    // Held for the call: an action may take its own row off the panel.
    const auto manager = managers[index];
    action(*manager);
}

} // namespace

TypedDocumentOperationManagerListViewModel::TypedDocumentOperationManagerListViewModel(
    std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService)
    : CancelCommand([this](int index) {
        // Row numbers count within one group: cancelling looks among the running operations, the
        // other two commands among the finished ones. Row 0 is therefore a different manager for
        // each.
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
    // Stops new events. Calls already handed to the UI thread can still arrive, and those are
    // stopped by their check of _alive.
    _listConnection.Disconnect();
    for (auto& [manager, connection] : _followed)
        connection.Disconnect();
}

void TypedDocumentOperationManagerListViewModel::SetData(std::shared_ptr<List> list)
{
    _listConnection.Disconnect();
    // Read before anything changes, so that RaiseCountsSince reports only the net effect: a full
    // list swapped for another doesn't report IsAny going off and on.
    const bool divider = ShowDivider(), any = IsAny();
    _list = std::move(list);
    // Must come before the groups are cleared, since they tell which managers are followed.
    for (const auto& m : _inProgress.ToList() + _completed.ToList())
        Unfollow(m);
    _inProgress.Clear();
    _completed.Clear();
    // With no list both groups stay empty, and the type keeps its last value.
    if (_list) {
        // The list raises on the UI thread, but a reset moves a manager on its
        // caller's thread: what QML binds changes on the UI thread only.
        _listConnection = _list->PropertyChanged.Subscribe(
            [this, ui = _uiThreadService, alive = std::weak_ptr<bool>(_alive)](const QString& name) {
                // Runs against whatever list is set by then. A late call from a replaced list only
                // compares the groups with the current one again, which is harmless.
                ui->Invoke(
                    [this, alive, name] {
                        // Tested inside the call and not before it, because the view model may be
                        // destroyed between the event and its turn on the UI thread.
                        if (alive.lock())
                            OnListChanged(name);
                    },
                    false);
            });
        SetValue(_type, _list->Type(), "Type");
        MirrorGroup(_inProgress, _list->InProgress());
        MirrorGroup(_completed, _list->Completed());
    }
    RaiseCountsSince(divider, any);
}

void TypedDocumentOperationManagerListViewModel::OnListChanged(const QString& propertyName)
{
    // A call still waiting when the list was set to null ends here; Mirror needs a list.
    if (!_list)
        return;
    if (propertyName == QLatin1String("Type"))
        SetValue(_type, _list->Type(), "Type");
    else if (propertyName == QLatin1String("Count") || propertyName == QLatin1String("CompletedCount"))
        Mirror();
}

void TypedDocumentOperationManagerListViewModel::Mirror()
{
    const bool divider = ShowDivider(), any = IsAny();
    // Both groups are compared whichever count changed, since a finishing operation leaves one and
    // enters the other.
    MirrorGroup(_inProgress, _list->InProgress());
    MirrorGroup(_completed, _list->Completed());
    RaiseCountsSince(divider, any);
}

// Takes the values from before the change and must be called after it.
void TypedDocumentOperationManagerListViewModel::RaiseCountsSince(bool divider, bool any)
{
    if (divider != ShowDivider())
        RaisePropertyChanged(u"ShowDivider");
    if (any != IsAny())
        RaisePropertyChanged(u"IsAny");
}

// Changes only what differs, so rows that stay are not removed and added again. With own A, B, C
// and source B, D, it drops C and A, keeps B and appends D. A manager listed twice in the source
// gets one row.
void TypedDocumentOperationManagerListViewModel::MirrorGroup(Managers& own, const QList<ManagerPtr>& source)
{
    // Backwards, so that removing a row doesn't shift those still to be visited.
    for (int i = own.Count() - 1; i >= 0; --i) {
        if (!source.contains(own[i])) {
            // A copy, since the element is gone after RemoveAt and the pointer is needed for the
            // checks below.
            const ManagerPtr leaving = own[i];
            own.RemoveAt(i);
            // The running group is mirrored first. A manager returning to it is already there when
            // it leaves the finished group, and stays followed. One that finishes is unfollowed
            // here and followed again when the finished group takes it.
            if (!_inProgress.Contains(leaving) && !_completed.Contains(leaving))
                Unfollow(leaving);
        }
    }
    for (const auto& manager : source) {
        if (!own.Contains(manager)) {
            Follow(manager);
            own.Add(manager);
        }
    }
}

void TypedDocumentOperationManagerListViewModel::Follow(const ManagerPtr& manager)
{
    // One connection per manager, even while it is in both groups; a second would refresh its row
    // twice.
    if (_followed.contains(manager.get()))
        return;
    // The manager's own event stores this handler, so a strong pointer in it would keep the
    // manager alive for good.
    std::weak_ptr<DocumentOperationManager> weak = manager;
    _followed[manager.get()] = manager->PropertyChanged.Subscribe(
        [this, weak, ui = _uiThreadService, alive = std::weak_ptr<bool>(_alive)](const QString&) {
            ui->Invoke(
                [this, weak, alive] {
                    // By now the manager may be gone, or may have left both groups, in which case
                    // Refresh finds no row.
                    const auto changed = weak.lock();
                    if (alive.lock() && changed)
                        Refresh(changed);
                },
                false);
        });
}

void TypedDocumentOperationManagerListViewModel::Unfollow(const ManagerPtr& manager)
{
    // A manager that isn't followed is ignored, so calling twice is harmless. Erasing matters as
    // well: the key is a bare address, and a later manager at the same address would be taken as
    // already followed.
    if (const auto it = _followed.find(manager.get()); it != _followed.end()) {
        it->second.Disconnect();
        _followed.erase(it);
    }
}

// The row reads its manager again: the list model tells the view that row
// alone changed.
void TypedDocumentOperationManagerListViewModel::Refresh(const ManagerPtr& manager)
{
    // Setting the same pointer again is what announces the change; the collection's content stays
    // the same.
    for (Managers* group : {&_inProgress, &_completed})
        if (const int index = group->IndexOf(manager); index >= 0)
            group->Set(index, manager);
}

// The same roles as the list model's, as one map for a single manager.
QVariantMap TypedDocumentOperationManagerListViewModel::RowOf(const DocumentOperationManager& m)
{
    QVariantMap row;
    for (const auto& role : RowRoles)
        row.insert(QLatin1String(role.Name), role.Read(m));
    return row;
}

QString TypedDocumentOperationManagerListViewModel::GetImage(OperationType type)
{
    // Without a default case, so a compiler can warn of a new type left out here. A value outside
    // the enum falls through to the empty key.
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
    // An unknown key, the empty one included, yields an empty glyph and so an empty URL.
    // Exporting, for example, goes by way of its key to the Save glyph.
    const QString glyph = glyphs.value(key);
    return glyph.isEmpty() ? QUrl() : QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Symbols/Glyphs/") + glyph + QStringLiteral(".svg"));
}

const Shared::Foundation::Qml::BindingTable<TypedDocumentOperationManagerListViewModel>&
TypedDocumentOperationManagerListViewModel::Bindings()
{
    using M = TypedDocumentOperationManagerListViewModel;
    using Row = Shared::Foundation::Qml::ListModelRole<ManagerPtr>;
    // Each reader dereferences its manager, so the groups must never hold a null.
    static const QList<Row> rows = [] {
        QList<Row> roles;
        for (const auto& role : RowRoles)
            roles.append({QByteArray(role.Name), [read = role.Read](const ManagerPtr& m) { return read(*m); }});
        return roles;
    }();
    // Built once on first use. The two lists share the same roles, so one row delegate can read
    // either.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("Type", &M::Type)
                                  .Property("Image", [](const M& m) { return ImageSource(GetImage(m.Type())); })
                                  .List("InProgress", &M::InProgress, rows)
                                  .List("Completed", &M::Completed, rows)
                                  .Property("ShowDivider", [](const M& m) { return m.ShowDivider(); })
                                  .Property("IsAny", &M::IsAny)
                                  .Command("CancelCommand", &M::CancelCommand)
                                  .Command("FurtherActionCommand", &M::FurtherActionCommand)
                                  .Command("ShowHelpCommand", &M::ShowHelpCommand);
    return table;
}

} // namespace Kestrova::Views::DocumentOperations
