#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickItem;

namespace Kestrova::Shared::Foundation::Qml {
class ViewModelBridge;
}

namespace Kestrova::Views::Workspace {

class AccessDeniedViewModel;
class ActiveDocumentOperationManagerViewModel;
class ConvertingViewModel;
class DocumentMigratingViewModel;
class LoadingViewModel;
class UnavailableViewModel;

// The status view models of one window; any may be missing.
struct DocumentStatusViewModels
{
    std::shared_ptr<LoadingViewModel> Loading;
    std::shared_ptr<ConvertingViewModel> Converting;
    std::shared_ptr<UnavailableViewModel> Unavailable;
    std::shared_ptr<AccessDeniedViewModel> AccessDenied;
    std::shared_ptr<DocumentMigratingViewModel> Migrating;
    std::shared_ptr<ActiveDocumentOperationManagerViewModel> Operation;
};

// Puts the status views into their slots of the workspace markup, each bound
// once to its view model. Most starts show none of them, so each is made
// when it is first shown: its slot becomes visible (the converting view's
// slot always is: when its view model first shows it), or it is looked up.
// The views go with this object.
class DocumentStatusViews final
{
public:
    // The slot each view goes into, by object name.
    static constexpr const char* LoadingSlot = "LoadingLayer";
    static constexpr const char* ConvertingSlot = "StatusConverting";
    static constexpr const char* UnavailableSlot = "StatusUnavailable";
    static constexpr const char* AccessDeniedSlot = "StatusAccessDenied";
    static constexpr const char* MigratingSlot = "StatusMigrating";
    static constexpr const char* OperationSlot = "activeDocumentOperationStatusViewPlaceholder";

    // Throws ArgumentNullException ("workspaceRoot"); a slot that is missing
    // throws InvalidOperationException. A view whose markup fails is logged
    // and leaves its slot empty.
    DocumentStatusViews(QQmlEngine& engine, QQuickItem* workspaceRoot, const DocumentStatusViewModels& viewModels);
    ~DocumentStatusViews();

    DocumentStatusViews(const DocumentStatusViews&) = delete;
    DocumentStatusViews& operator=(const DocumentStatusViews&) = delete;

    // The view for a slot, made now when it was not yet; null when its view
    // model was missing or its markup failed.
    QQuickItem* ViewIn(const QString& slotName);

private:
    struct Placed
    {
        QString Slot;
        QPointer<QQuickItem> SlotItem;
        QString File;
        std::shared_ptr<void> ViewModel;
        // Wraps the view model for the markup.
        std::function<Shared::Foundation::Qml::ViewModelBridge*()> MakeBridge;
        bool Made = false;
        QPointer<QQuickItem> View;
        QPointer<Shared::Foundation::Qml::ViewModelBridge> Bridge;
        QMetaObject::Connection SlotShown;
        Shared::Types::Framework::EventConnection ViewModelShown;
    };

    template <typename TViewModel>
    void Add(QQuickItem* root, const char* slotName, const char* file, const std::shared_ptr<TViewModel>& viewModel);
    void Make(Placed& placed);

    QPointer<QQmlEngine> _engine;
    // Stable addresses: the triggers point at their entries.
    QList<std::shared_ptr<Placed>> _placed;
};

} // namespace Kestrova::Views::Workspace
