#pragma once

#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"

#include <mutex>

namespace Kestrova::AppData::Window {

// One per window. A later registration replaces the earlier one, except for
// the bookmark menu, which its one owner registers once. The sends run the
// document builder's prerequisite action first, so its view exists.
class AppModelWindowRegistrar final : public IAppModelWindowRegistrar
{
public:
    void RegisterGetDocumentAsBitmap(GetDocumentAsBitmapFunction doGetDocumentAsBitmap) override;
    void RegisterGroupAnnotations(Action doGroupAnnotations) override;
    void RegisterUngroupAnnotations(Action doUngroupAnnotations) override;
    void RegisterShowBookmarkMenu(Action doShowBookmarkMenu) override;
    void RegisterGoToBookMark(GoToBookmarkAction goToBookMark) override;
    void RegisterPinnedFolders(Action doPinnedFolders) override;
    void RegisterOpenFile(OpenFileFunction openFileAction) override;
    void RegisterActivate(TaskFunction activateAction) override;
    void RegisterDeactivate(TaskFunction deactivateAction) override;
    void RegisterDocBuilderPrerequisiteActions(Action prerequisiteActions) override;
    void RegisterSendFileToDocBuilder(SendFileFunction sendFileToDocBuilderFunction) override;
    void RegisterSendFilesToDocBuilder(SendFilesFunction sendFilesToDocBuilderFunction) override;
    void RegisterSendModelToDocBuilder(SendModelFunction sendBuildModelToDocBuilderFunction) override;
    void RegisterSendDocumentHostToDocBuilder(SendDocumentHostFunction sendDocumentHostToDocBuilderFunction) override;
    void RegisterSendDocumentHostsToDocBuilder(SendDocumentHostsFunction sendDocumentHostsToDocBuilderFunction) override;

    SharedTask<LightweightBitmap> GetDocumentAsBitmap() override;
    void GroupAnnotations() override;
    void UngroupAnnotations() override;
    void ShowBookmarkMenu() override;
    void GoToBookmark(const std::shared_ptr<IDocumentBookmark>& bookmark) override;
    void ShowPinnedFolders() override;
    SharedTask<OpenFileResult> OpenUserFile(std::shared_ptr<UserFile> file, bool activate) override;
    SharedTask<void> SendFileToDocBuilder(const FileToDocBuilderArgs& args) override;
    SharedTask<void> SendFilesToDocBuilder(const QList<std::shared_ptr<FileToDocBuilderArgs>>& args) override;
    SharedTask<void> SendBuildModelToDocBuilder(const std::shared_ptr<IDocBuilderBuildModel>& model) override;
    SharedTask<void> SendDocumentHostToDocBuilder(const DocumentHostToDocBuilderArgs& args) override;
    SharedTask<void>
    SendDocumentHostsToDocBuilder(const QList<std::shared_ptr<DocumentHostToDocBuilderArgs>>& args) override;
    SharedTask<void> ActivateMain() override;
    SharedTask<void> DeactivateMain() override;

private:
    template <typename F>
    void Store(F& slot, F value, const char* argumentName);
    // The delegate as it stands now; a slot never registered is the
    // caller's mistake and fails naming the call.
    template <typename F>
    F Take(const F& slot, const char* callName) const;
    // The send delegate, after the prerequisite action has run.
    template <typename F>
    F TakeSend(const F& slot, const char* callName) const;

    // Views register on the UI thread while services may call from the
    // pool: the slots are read and written under the lock, never run under it.
    mutable std::mutex _lock;
    GetDocumentAsBitmapFunction _getDocumentAsBitmap;
    Action _groupAnnotations;
    Action _ungroupAnnotations;
    Action _showBookmarkMenu;
    GoToBookmarkAction _goToBookmark;
    Action _showPinnedFolders;
    OpenFileFunction _openFile;
    TaskFunction _activate;
    TaskFunction _deactivate;
    Action _docBuilderPrerequisite;
    SendFileFunction _sendFile;
    SendFilesFunction _sendFiles;
    SendModelFunction _sendModel;
    SendDocumentHostFunction _sendDocumentHost;
    SendDocumentHostsFunction _sendDocumentHosts;
};

} // namespace Kestrova::AppData::Window
