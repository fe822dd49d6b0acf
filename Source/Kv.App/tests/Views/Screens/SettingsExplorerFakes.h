// Fakes of the services the settings screen and the explorer use.
#pragma once

#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserDirectory.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserItemBase.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Testing::SettingsExplorer {

using Shared::Types::Async::SharedTask;
using UserDirectory = Shared::Canvas::Model::Data::Storage::UserDirectory;

// The wrapper is held as an IDirectory pointer first, so Create is called with the interface type
// and not with DirectoryWrapper.
inline std::shared_ptr<UserDirectory> MakeDirectory(const QString& path)
{
    const std::shared_ptr<Shared::Services::Storage::IDirectory> folder =
        std::make_shared<Shared::Services::Storage::DirectoryWrapper>(path, Shared::Services::Storage::StorageType::External);
    return Shared::Canvas::Model::Data::Storage::UserItemBase::Create(folder);
}

// Opens nothing: each request finishes at once, and settings and blank-document requests are
// recorded in the order they run. Generic modals, Close and GoBack leave no trace.
class FakeModals final : public Services::Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<Services::Modal::IModalContent>, bool) override { co_return; }
    SharedTask<void> ShowSettingsModal(Views::Screens::SectionType section) override
    {
        SettingsShown.append(section);
        co_return;
    }
    // Only the template flag is kept; the overlay holder is ignored.
    SharedTask<void> ShowBlankDocumentModal(bool isTemplate,
                                            std::shared_ptr<Views::Dashboard::v2::BlankDocument::OverlayHolder>) override
    {
        BlankDocumentShown.append(isTemplate);
        co_return;
    }
    void Close() override {}
    void GoBack() override {}
    QList<Views::Screens::SectionType> SettingsShown;
    QList<bool> BlankDocumentShown;

protected:
    // Stays null even after a modal was requested, so code that asks for visible content sees
    // none.
    std::shared_ptr<Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

class FakeThemeApplicator final : public Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService
{
public:
    void ApplyCurrentTheme() override {}
    // Keeps the palette but not the object, so a test can check which palettes were asked for, and
    // how often, but not by whom.
    void Register(QObject*, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette palette) override
    {
        Registered.append(palette);
    }
    QList<Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette> Registered;
};

// Counts help requests only. Links and file explorer requests complete without being recorded.
class FakeNavigation final : public Services::INavigationService
{
public:
    SharedTask<void> LaunchUri(QString) override { co_return; }
    SharedTask<void> LaunchUri(QUrl) override { co_return; }
    SharedTask<void> OpenFileExplorer(QString) override { co_return; }
    SharedTask<void> ShowHelp() override
    {
        ++HelpShown;
        co_return;
    }
    int HelpShown = 0;
};

// The pinned folders in a live list the test changes; the picker answers
// what the test put in Picks, in turn (nothing left: cancelled).
class FakeFiles final : public Services::AppLaunch::NullServices::Files
{
public:
    using Directories = Services::IFiles::DirectoryCollection;
    using Host = std::shared_ptr<Services::IDocumentHost>;

    // GetDirectories hands out this very collection rather than a copy, so a folder added by the
    // test or by AddDirectory shows up for whoever already holds it.
    std::shared_ptr<Directories> Pinned = std::make_shared<Directories>();
    // Answers are used from the front, one per AddDirectory call. A successful one must carry its
    // directory, because that result is added to Pinned.
    QList<Controllers::ContextResponseOf<std::shared_ptr<UserDirectory>>> Picks;
    // What the file browser opens; a function so a test can fail it.
    std::function<QList<Host>()> Browse = [] { return QList<Host>(); };
    int BrowseCount = 0;

    SharedTask<Controllers::ContextResponseOf<std::shared_ptr<const DirectoryCollection>>> GetDirectories() override
    {
        co_return Controllers::ContextResponseOf<std::shared_ptr<const DirectoryCollection>>(
            Controllers::ContextResponseType::Successful, Pinned);
    }
    SharedTask<Controllers::ContextResponseOf<std::shared_ptr<UserDirectory>>> AddDirectory() override
    {
        using Response = Controllers::ContextResponseOf<std::shared_ptr<UserDirectory>>;
        if (Picks.isEmpty())
            co_return Response::Create(Controllers::ContextResponseType::Canceled);
        auto answer = Picks.takeFirst();
        // A cancelled or failed answer is passed on as queued and leaves Pinned alone.
        if (answer.Status() == Controllers::ContextResponseType::Successful) {
            // The add is awaited before the answer is returned, so a caller that receives a
            // success already finds the folder in Pinned.
            auto adding = Pinned->Add(answer.Result());
            co_await std::move(adding);
        }
        co_return answer;
    }
    // The per-document callback, the flag and the accepted file types are ignored, so documents
    // reach the caller only through the returned list.
    SharedTask<QList<Host>> OpenFilesViaFileBrowser(std::function<void(const Host&)>, bool,
                                                    Enumerations::AcceptedFiles) override
    {
        // Counted before Browse runs, so a call that fails in Browse is counted too.
        ++BrowseCount;
        co_return Browse();
    }
};

// Holds one context at a time rather than a stack: setting a new one replaces the last, and
// removing it does not bring an earlier one back. Disable and Enable do nothing, so Press still
// runs actions after Disable.
template <typename TContext, typename TCommand>
class FakeShortcuts final : public Shared::Services::Keyboard::IKeyboardShortcutManager<TContext, TCommand>
{
public:
    using Set = Shared::Services::Keyboard::ShortcutCommandActionSet<TContext, TCommand>;
    void SetCurrentContext(const Set& set, bool) override { Current = set; HasContext = true; }
    void RemoveContext(TContext context) override
    {
        // Removing a context other than the current one must not clear the current one, as when a
        // screen leaves after its successor has set its own. The request is recorded either way.
        if (HasContext && Current.Context() == context)
            HasContext = false;
        Removed.append(context);
    }
    void Disable() override {}
    void Enable() override {}
    void ShowDebugMessages() override {}
    void HideDebugMessages() override {}
    void SetDefaultFocusControl(QObject*) override {}

    // Runs the current context's action of the command; false without one.
    bool Press(TCommand command) const
    {
        // The action table can be null even with a context set, so it is checked before the
        // lookup.
        if (!HasContext || !Current.ShortcutCommandActions())
            return false;
        const auto found = Current.ShortcutCommandActions()->find(command);
        if (found == Current.ShortcutCommandActions()->end())
            return false;
        found->second();
        return true;
    }

    Set Current;
    // Current keeps its last value after removal, so this flag, not Current, tells whether a
    // context is active.
    bool HasContext = false;
    QList<TContext> Removed;
};

} // namespace Kestrova::Testing::SettingsExplorer
