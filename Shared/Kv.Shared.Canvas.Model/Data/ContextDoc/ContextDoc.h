#pragma once

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDocStub.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocControllerAccess.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditorDelegate.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ITestableContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Enums.h"

#include "Kv.Shared.Document/DocumentAnnotationsChangedByPageArgs.h"
#include "Kv.Shared.Document/DocumentSearchResult.h"
#include "Kv.Shared.Document/MarkupHistoryData.h"
#include "Kv.Shared.Document/MarkupHistoryFilters.h"
#include "Kv.Shared.Document/PageSearchQuery.h"
#include "Kv.Shared.Document/PaperSize.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/IDisposable.h"
#include "Kv.Shared.Types/LazySequence.h"

#include <QDateTime>

#include <atomic>
#include <functional>
#include <mutex>
#include <stop_token>
#include <vector>

namespace Kestrova::Services {
class IOnlineDocumentFactory;
}
namespace Kestrova::Shared::Services::Storage {
class IDirectory;
class IFile;
}
namespace Kestrova::Shared::Document::Objects {
class IDocumentBookmark;
}
namespace Kestrova::Shared::Canvas::Model::Data::Scratch {
class DocumentScratch;
class IDocScratch;
}
namespace Kestrova::Shared::Canvas::Model::Data::Storage {
class UserPdfFile;
}
namespace Kestrova::Shared::Canvas::Model::Services::Thumbnail {
class ThumbCache;
}

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

using ContextDataEditor = DataEditor;
using SaveState = Data::LoadingState;
using ThumbnailCache = Services::Thumbnail::ThumbCache;

// One open document as the application sees it: the document opened from a
// private scratch copy of the user's file, the gated editor, the thumbnail
// cache, the file facts tabs show and the loading and saving states. It
// alone writes onto the user's file. Create it with std::make_shared.
//
// Locks: _savingLock (saves) before _dataLock (the source file, the
// document pointer and the forwarding calls). No blocking lock is held
// across a suspension.
class ContextDoc final : public Foundation::NotifyBase2,
                         public Types::IDisposable,
                         public IContextDocForView,
                         public IDataEditorDelegate,
                         public ITestableContextDoc,
                         public IContextDocControllerAccess,
                         public std::enable_shared_from_this<ContextDoc>
{
public:
    using IDirectory = Shared::Services::Storage::IDirectory;
    using IFile = Shared::Services::Storage::IFile;
    using IDocument = Shared::Document::IDocument;
    using IPage = Shared::Document::IPage;
    using IDocumentBookmark = Shared::Document::Objects::IDocumentBookmark;
    using UserPdfFile = Storage::UserPdfFile;
    using ScratchDirectoryFactory = std::function<std::shared_ptr<Scratch::DocumentScratch>(std::shared_ptr<IDirectory>)>;
    using DataEditorFactory = std::function<std::unique_ptr<ContextDataEditor>(IDataEditorDelegate&, bool)>;
    template <typename T>
    using Source = Foundation::Observable<ContextDoc*, T>;

    ContextDoc(const ContextDocStub& stub, std::shared_ptr<UserPdfFile> sourceFile,
               std::shared_ptr<Kestrova::Services::IOnlineDocumentFactory> onlineDocumentFactory,
               ScratchDirectoryFactory scratchDirectoryFactory, DataEditorFactory dataEditorFactory);
    // Keeps the scratch copy: a context open when the application ends is
    // reused at the next start. Dispose deletes it.
    ~ContextDoc() override;

    // Observables tabs and lists follow.
    const View<QString>& Title() const { return _titleView; }
    const View<std::uint32_t>& PageCount() const override { return _pageCountView; }
    const View<DocLoadingState>& LoadingState() const override { return _loadingStateView; }
    const View<SaveState>& SavingState() const { return _savingStateView; }
    const View<QDateTime>& DateCreated() const { return _dateCreatedView; }
    const View<QDateTime>& DateFileModified() const { return _dateModifiedView; }
    const View<std::uint64_t>& FileSize() const { return _fileSizeView; }
    const View<QString>& SourceName() const { return _sourceNameView; }
    const View<QString>& SourcePath() const { return _sourcePathView; }

    QUuid DocId() const override { return _docId; }
    QUuid UniqueDocId() const override { return _uniqueDocId; }
    QString CloudId() const;
    QString UserId() const;
    QString DisplayName() const;
    void SetDisplayName(const QString& value);
    bool AreToolsEnabled() const { return _areToolsEnabled; }
    bool HasAccess() const override { return _hasPermission; }
    void SetHasAccess(bool value) override;
    bool IsPasswordProtected() const override { return _isPasswordProtected; }
    bool IsCorrupt() const override { return _isCorrupt; }
    bool IsSharable() const { return _isSharable; }
    bool IsMigrating() const { return _isMigrating; }
    bool HasUnsavedChanges() const { return _hasUnsavedChanges; }
    // The user is told once of a file that was damaged and repaired to open
    // (a save writes the repaired copy), and once of changes that come back
    // unsaved from the last session: true the first time each is asked for.
    bool TakeRepairNotice() { return _repairNoticeDue.exchange(false); }
    bool TakeRecoveredWorkNotice() { return _recoveredWorkNoticeDue.exchange(false); }
    // A tab of the last session brought back with its unsaved changes.
    void MarkRecoveredWork() { _recoveredWorkNoticeDue = true; }
    void SetHasUnsavedChanges(bool value);
    bool IsOnline() const;
    bool IsReadOnly() const override;
    void SetIsReadOnly(bool value) override;
    bool IsModified() const;
    QString Author() const;
    bool IsTemporary() const;
    QString SourceFileAccessToken() const;
    std::shared_ptr<UserPdfFile> SourceFile() const;
    void SetSourceFile(std::shared_ptr<UserPdfFile> value) override;
    std::shared_ptr<Scratch::IDocScratch> Scratch() const;
    std::shared_ptr<ThumbnailCache> ThumbCache() const;
    QDateTime LastAccessed() const;
    void SetLastAccessed(const QDateTime& value);
    QDateTime DateDocumentModified() const;
    void SetDateDocumentModified(const QDateTime& value);

    IGatedDataEditor& DataEditor() override { return *_editor; }
    std::shared_ptr<IDocument> Document() const override;
    Types::Async::AsyncLock<>& ActivationLocker() override { return _activationLocker; }

    // Opening: the scratch folder under the application's one, then the
    // document's preparation, then Unlock while a password is wanted.
    Types::Async::SharedTask<void> InitializeScratchDirectoryAsync(std::shared_ptr<IDirectory> scratchDirectory);
    Types::Async::SharedTask<void> EnsurePdfDocIsReady();
    Types::Async::SharedTask<bool> Unlock(QString password) override;
    void SetLoadingState(DocLoadingState state) override;

    // Saving, serialised by the save lock the save service takes.
    Types::Async::AsyncLock<>::LockAwaiter LockSave() { return _savingLock.Lock(); }
    Types::Async::SharedTask<void> WaitForOutstandingSaves();
    void SetSavingState(SaveState state);
    // Writes the scratch copy, then copies it onto file through the file's
    // own copy, which replaces file only once the copy is complete.
    Types::Async::SharedTask<void> SaveScratchAndCopyTo(std::shared_ptr<IFile> file);
    Types::Async::SharedTask<void> SaveScratchOptimizedAndCopyTo(std::shared_ptr<IFile> file);
    // Onto the source file, then the file facts and the save point.
    Types::Async::SharedTask<void> SaveToSourceAndRefresh();
    void UpdateSourceFile(const QString& newSourceKey, std::shared_ptr<UserPdfFile> source);
    // Completes once no write of the scratch copy is running or queued.
    Types::Async::SharedTask<void> WaitForScratchWrites();

    // Access.
    std::shared_ptr<IPage> GetPage(std::uint32_t pageNumber) override;
    std::optional<QList<std::shared_ptr<IPage>>> GetPages() override;
    QList<std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>>
    GetAllAnnotationsForPage(std::int32_t pageNumber) override;
    Shared::Document::PaperSize GetPaperSize(std::uint32_t pageNumber);
    QList<Shared::Document::DocumentPageDetails> GetScratchPageDetails() override;
    Shared::Document::DocumentPageDetails GetScratchPageDetails(std::int32_t pageNumber);
    // The document's lazy search; the document is read when the walk starts.
    Shared::Types::LazySequence<Shared::Document::DocumentSearchResult> SearchText(const QString& pattern,
                                                                                   bool isCaseSensitive, bool matchWord);
    QList<std::shared_ptr<IDocumentBookmark>> SearchBookmarks(const std::shared_ptr<IDocumentBookmark>& parent);
    QList<std::shared_ptr<IPage>> SearchPages(const Shared::Document::PageSearchQuery& query);
    QString ExportXfdf();
    Types::Async::SharedTask<void> Print(std::function<void()> printCompletedCallback);
    Types::Async::SharedTask<Shared::Document::MarkupHistoryData> GetMarkupHistory(Shared::Document::MarkupHistoryFilters filters,
                                                                                   std::stop_token token);

    // The cache's render function: no stream for a page past the end, a zero
    // size or any failure of the rendering.
    Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t pageId, std::uint32_t width, std::uint32_t height,
                                                         std::stop_token token);

    // IDataEditorDelegate
    std::shared_ptr<IDocument> GetPdf() override { return Document(); }
    void InvalidatePageAppearance(const QList<std::uint32_t>& pages) override;
    void InvalidateDocStructure(const Shared::Document::StructureChangedArgs& args) override;
    void DocumentDataChanged(bool unsaved) override;
    void DataEditorCommandFailed() override;

    // Lets go of the document under the data lock, after the cache's work
    // is cancelled; then disposes it and deletes the scratch copy and the
    // thumbnails, at once or, while an edit still runs on it, when the
    // last one ends; a scratch write under way lands first. The folder stays.
    void Dispose() override;
    // For a document that never opened: Dispose, then its folder goes too,
    // so nothing of it is left for a later start to find.
    Types::Async::SharedTask<void> DisposeAndRemoveFolder();

    Types::Framework::Event<const std::shared_ptr<ContextDoc>&, const QList<std::uint32_t>&> PageAppearanceChanged;
    Types::Framework::Event<> DocDataChanged;
    Types::Framework::Event<const std::shared_ptr<IDocumentBookmark>&> BookmarkModified;
    Types::Framework::Event<const std::shared_ptr<IDocumentBookmark>&> BookmarkRemoved;
    Types::Framework::Event<const std::shared_ptr<IDocumentBookmark>&> BookmarkAdded;
    Types::Framework::Event<const Shared::Document::DocumentAnnotationsChangedByPageArgs&> AnnotationsChanged;

private:
    Types::Async::SharedTask<bool> TryInitScratchData(std::shared_ptr<IDirectory> directory, std::stop_token token);
    void InitThumbCache(std::shared_ptr<IDirectory> thumbDir);
    void Subscribe(const std::shared_ptr<IDocument>& pdf);
    void SubscribeOnline(const std::shared_ptr<IDocument>& pdf);
    void ApplyPermissions();
    void OnOnlineDocumentChanged(const QString& propertyName);
    void SetIsCorrupt(bool value);
    void SetIsPasswordProtected(bool value);
    void SetAreToolsEnabled(bool value);
    void SetIsMigrating(bool value);
    std::shared_ptr<Scratch::DocumentScratch> ScratchCopy() const;

    void ScheduleScratchWrite(bool layoutChanged);
    Types::Async::SharedTask<void> RunScratchWrites(std::shared_ptr<ContextDoc> self);
    Types::Async::SharedTask<void> MakeScratchDurable();
    Types::Async::SharedTask<void> SaveAndCopy(std::shared_ptr<IFile> file, Shared::Document::SaveOptions options);
    Types::Async::SharedTask<void> InvalidatePageAppearanceFlow(std::shared_ptr<ContextDoc> self, QList<std::uint32_t> pages);
    Types::Async::SharedTask<void> InvalidateDocStructureFlow(std::shared_ptr<ContextDoc> self,
                                                             Shared::Document::StructureChangedArgs args);

    std::shared_ptr<Source<QString>> _title;
    View<QString> _titleView{this, _title};
    std::shared_ptr<Source<std::uint32_t>> _pageCount;
    View<std::uint32_t> _pageCountView{this, _pageCount, 0};
    QString _password;
    ScratchDirectoryFactory _scratchDirectoryFactory;
    std::unique_ptr<ContextDataEditor> _dataEditor;
    std::unique_ptr<GatedDataEditor> _editor;
    mutable std::recursive_mutex _dataLock;
    std::shared_ptr<IDocument> _pdf;
    std::shared_ptr<Kestrova::Services::IOnlineDocumentFactory> _onlineDocumentFactory;
    bool _areToolsEnabled = true;
    bool _hasPermission = true;
    Types::Async::AsyncLock<> _activationLocker;
    std::shared_ptr<Source<DocLoadingState>> _loadingState;
    View<DocLoadingState> _loadingStateView{this, _loadingState, DocLoadingState::Closed};
    std::shared_ptr<Source<SaveState>> _savingState;
    View<SaveState> _savingStateView{this, _savingState, SaveState::Idle};
    Types::Async::AsyncLock<> _savingLock;
    // The opener and thumbnail renders on pool threads may prepare at once.
    Types::Async::AsyncLock<> _preparingLock;
    QUuid _docId;
    QUuid _uniqueDocId;
    // The folder the document's own folder was made in.
    std::shared_ptr<IDirectory> _scratchParent;
    std::shared_ptr<ThumbnailCache> _thumbCache;
    bool _isPasswordProtected = false;
    bool _isCorrupt = false;
    QString _cloudId;
    QString _userId;
    bool _isSharable = false;
    bool _hasUnsavedChanges = false;
    QString _displayName;
    bool _isMigrating = false;
    std::shared_ptr<Source<QDateTime>> _dateCreated;
    View<QDateTime> _dateCreatedView{this, _dateCreated};
    std::shared_ptr<Source<QDateTime>> _dateModified;
    View<QDateTime> _dateModifiedView{this, _dateModified};
    std::shared_ptr<Source<std::uint64_t>> _fileSize;
    View<std::uint64_t> _fileSizeView{this, _fileSize, 0};
    std::shared_ptr<Source<QString>> _sourceName;
    View<QString> _sourceNameView{this, _sourceName};
    std::shared_ptr<Source<QString>> _sourcePath;
    View<QString> _sourcePathView{this, _sourcePath};
    std::shared_ptr<UserPdfFile> _sourceFile;
    std::shared_ptr<Scratch::DocumentScratch> _scratch;
    bool _isTemporary = false;
    QString _sourcefileAccessToken;
    QDateTime _lastAccessed;
    QDateTime _dateDocumentModified;

    // One write of the scratch copy runs at a time and at most one more is
    // queued behind it; saves copy the scratch copy only under _scratchLock.
    std::recursive_mutex _scratchWriteMutex;
    bool _scratchWriteRunning = false;
    bool _scratchWritePending = false;
    bool _scratchWriteLayout = false;
    Types::Async::SharedTask<void> _scratchWrites;
    Types::Async::AsyncLock<> _scratchLock;

    std::vector<Types::Framework::EventConnection> _documentConnections;
    std::atomic<bool> _disposed = false;
    std::atomic<bool> _repairNoticeDue = false;
    std::atomic<bool> _recoveredWorkNoticeDue = false;
    // Stopped by Dispose: ends the wait for a cloud document's record.
    std::stop_source _lifetime;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
