/*
 * Holds a window's action handlers in slots guarded by one lock: views register them, and other
 * code calls them without knowing the views. Registration goes mostly through Store, which refuses
 * empty functions. Calls go through Take, which copies the handler out and throws if there is
 * none, so a handler must be registered before its call. The calls that send to the doc builder go
 * through TakeSend, which runs a prerequisite action first.
 */
#include "Kv.DataModel/AppData/Window/AppModelWindowRegistrar.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <utility>

namespace Kestrova::AppData::Window {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::InvalidOperationException;

// A second registration silently replaces the first. The name given is the one the exception
// reports for an empty function.
template <typename F>
void AppModelWindowRegistrar::Store(F& slot, F value, const char* argumentName)
{
    if (!value)
        throw ArgumentNullException(QString::fromLatin1(argumentName));
    const std::scoped_lock lock(_lock);
    slot = std::move(value);
}

// Returns a copy, so the handler runs after the lock is released. It may then register or call
// other actions here without blocking on its own caller, and a replacement made meanwhile does not
// disturb the running copy.
template <typename F>
F AppModelWindowRegistrar::Take(const F& slot, const char* callName) const
{
    F delegate;
    {
        const std::scoped_lock lock(_lock);
        delegate = slot;
    }
    // For an empty slot the text reads, for example, "GroupAnnotations was called before its
    // handler was registered".
    if (!delegate)
        throw InvalidOperationException(QStringLiteral("%1 was called before its handler was registered")
                                            .arg(QString::fromLatin1(callName)));
    return delegate;
}

// The order matters: the prerequisite runs to its end before the send slot is read, so a send
// handler registered during it is still found. If the slot is empty even then, the call throws
// with the prerequisite already run. A missing prerequisite throws too, under its own name, and
// nothing is sent.
template <typename F>
F AppModelWindowRegistrar::TakeSend(const F& slot, const char* callName) const
{
    Take(_docBuilderPrerequisite, "DocBuilderPrerequisiteActions")();
    return Take(slot, callName);
}

void AppModelWindowRegistrar::RegisterGetDocumentAsBitmap(GetDocumentAsBitmapFunction doGetDocumentAsBitmap)
{
    Store(_getDocumentAsBitmap, std::move(doGetDocumentAsBitmap), "doGetDocumentAsBitmap");
}

void AppModelWindowRegistrar::RegisterGroupAnnotations(Action doGroupAnnotations)
{
    Store(_groupAnnotations, std::move(doGroupAnnotations), "doGroupAnnotations");
}

void AppModelWindowRegistrar::RegisterUngroupAnnotations(Action doUngroupAnnotations)
{
    Store(_ungroupAnnotations, std::move(doUngroupAnnotations), "doUngroupAnnotations");
}

// Unlike the other slots, this one can be filled only once; a second registration throws and keeps
// the first handler.
void AppModelWindowRegistrar::RegisterShowBookmarkMenu(Action doShowBookmarkMenu)
{
    if (!doShowBookmarkMenu)
        throw ArgumentNullException(QStringLiteral("doShowBookmarkMenu"));
    const std::scoped_lock lock(_lock);
    // Tested and filled under the same lock, so of two threads registering at once only one
    // succeeds. Store would take the lock separately and leave a gap between the two steps.
    if (_showBookmarkMenu)
        throw InvalidOperationException(QStringLiteral("Show Bookmark Menu is already registered"));
    _showBookmarkMenu = std::move(doShowBookmarkMenu);
}

void AppModelWindowRegistrar::RegisterGoToBookMark(GoToBookmarkAction goToBookMark)
{
    Store(_goToBookmark, std::move(goToBookMark), "goToBookMark");
}

void AppModelWindowRegistrar::RegisterPinnedFolders(Action doPinnedFolders)
{
    Store(_showPinnedFolders, std::move(doPinnedFolders), "doPinnedFolders");
}

void AppModelWindowRegistrar::RegisterOpenFile(OpenFileFunction openFileAction)
{
    Store(_openFile, std::move(openFileAction), "openFileAction");
}

void AppModelWindowRegistrar::RegisterActivate(TaskFunction activateAction)
{
    Store(_activate, std::move(activateAction), "activateAction");
}

void AppModelWindowRegistrar::RegisterDeactivate(TaskFunction deactivateAction)
{
    Store(_deactivate, std::move(deactivateAction), "deactivateAction");
}

// Accepts an empty function, which clears the slot: sends then throw until another prerequisite is
// registered.
void AppModelWindowRegistrar::RegisterDocBuilderPrerequisiteActions(Action prerequisiteActions)
{
    const std::scoped_lock lock(_lock);
    _docBuilderPrerequisite = std::move(prerequisiteActions);
}

void AppModelWindowRegistrar::RegisterSendFileToDocBuilder(SendFileFunction sendFileToDocBuilderFunction)
{
    Store(_sendFile, std::move(sendFileToDocBuilderFunction), "sendFileToDocBuilderFunction");
}

void AppModelWindowRegistrar::RegisterSendFilesToDocBuilder(SendFilesFunction sendFilesToDocBuilderFunction)
{
    Store(_sendFiles, std::move(sendFilesToDocBuilderFunction), "sendFilesToDocBuilderFunction");
}

void AppModelWindowRegistrar::RegisterSendModelToDocBuilder(SendModelFunction sendBuildModelToDocBuilderFunction)
{
    Store(_sendModel, std::move(sendBuildModelToDocBuilderFunction), "sendBuildModelToDocBuilderFunction");
}

void AppModelWindowRegistrar::RegisterSendDocumentHostToDocBuilder(
    SendDocumentHostFunction sendDocumentHostToDocBuilderFunction)
{
    Store(_sendDocumentHost, std::move(sendDocumentHostToDocBuilderFunction), "sendDocumentHostToDocBuilderFunction");
}

void AppModelWindowRegistrar::RegisterSendDocumentHostsToDocBuilder(
    SendDocumentHostsFunction sendDocumentHostsToDocBuilderFunction)
{
    Store(_sendDocumentHosts, std::move(sendDocumentHostsToDocBuilderFunction),
          "sendDocumentHostsToDocBuilderFunction");
}

// A missing handler throws straight from this call, not through the returned task; the same holds
// for the other calls that return one.
Shared::Types::Async::SharedTask<Shared::Foundation::LightweightBitmap> AppModelWindowRegistrar::GetDocumentAsBitmap()
{
    return Take(_getDocumentAsBitmap, "GetDocumentAsBitmap")();
}

void AppModelWindowRegistrar::GroupAnnotations()
{
    Take(_groupAnnotations, "GroupAnnotations")();
}

void AppModelWindowRegistrar::UngroupAnnotations()
{
    Take(_ungroupAnnotations, "UngroupAnnotations")();
}

void AppModelWindowRegistrar::ShowBookmarkMenu()
{
    Take(_showBookmarkMenu, "ShowBookmarkMenu")();
}

// The bookmark is handed on unchecked, so a null one reaches the handler.
void AppModelWindowRegistrar::GoToBookmark(const std::shared_ptr<IDocumentBookmark>& bookmark)
{
    Take(_goToBookmark, "GoToBookmark")(bookmark);
}

void AppModelWindowRegistrar::ShowPinnedFolders()
{
    Take(_showPinnedFolders, "ShowPinnedFolders")();
}

// The handler takes over this call's share of the file, and its task is returned as it is.
Shared::Types::Async::SharedTask<IAppModelWindowRegistrar::OpenFileResult>
AppModelWindowRegistrar::OpenUserFile(std::shared_ptr<UserFile> file, bool activate)
{
    return Take(_openFile, "OpenUserFile")(std::move(file), activate);
}

Shared::Types::Async::SharedTask<void> AppModelWindowRegistrar::SendFileToDocBuilder(const FileToDocBuilderArgs& args)
{
    return TakeSend(_sendFile, "SendFileToDocBuilder")(args);
}

// The prerequisite runs once for the whole list, even an empty one, not once for each file.
Shared::Types::Async::SharedTask<void>
AppModelWindowRegistrar::SendFilesToDocBuilder(const QList<std::shared_ptr<FileToDocBuilderArgs>>& args)
{
    return TakeSend(_sendFiles, "SendFilesToDocBuilder")(args);
}

Shared::Types::Async::SharedTask<void>
AppModelWindowRegistrar::SendBuildModelToDocBuilder(const std::shared_ptr<IDocBuilderBuildModel>& model)
{
    return TakeSend(_sendModel, "SendBuildModelToDocBuilder")(model);
}

Shared::Types::Async::SharedTask<void>
AppModelWindowRegistrar::SendDocumentHostToDocBuilder(const DocumentHostToDocBuilderArgs& args)
{
    return TakeSend(_sendDocumentHost, "SendDocumentHostToDocBuilder")(args);
}

// As with files, one prerequisite run covers the list, and the handler receives all hosts in a
// single call.
Shared::Types::Async::SharedTask<void>
AppModelWindowRegistrar::SendDocumentHostsToDocBuilder(const QList<std::shared_ptr<DocumentHostToDocBuilderArgs>>& args)
{
    return TakeSend(_sendDocumentHosts, "SendDocumentHostsToDocBuilder")(args);
}

Shared::Types::Async::SharedTask<void> AppModelWindowRegistrar::ActivateMain()
{
    return Take(_activate, "ActivateMain")();
}

// Has its own slot, so registering an activate handler alone leaves this call throwing.
Shared::Types::Async::SharedTask<void> AppModelWindowRegistrar::DeactivateMain()
{
    return Take(_deactivate, "DeactivateMain")();
}

} // namespace Kestrova::AppData::Window
