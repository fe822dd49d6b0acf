/*
 * Builds document contexts for tests on top of a work folder that holds real files. Open is the
 * whole path: it writes the PDF bytes to the user folder, Make joins the stub, that file and the
 * fakes into a context, and Prepare runs the steps that give it a scratch directory and an open
 * document. Edit then needs such a prepared context. The factories handed to a context call back
 * into the fixture, so the fixture has to outlive the contexts it made.
 */
#pragma once

#include "Data/FakePdfFileService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"

#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Data/DataPageElementBase.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include <QDir>

namespace Kestrova::Shared::Canvas::Model::Testing {

class AuthorSettings final : public Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
};

// Contexts over real folders: the user's files in "user", the application's
// scratch folder in "scratch", fake PDFs opened by the fake file service.
class ContextDocFixture : public Shared::Services::Storage::Testing::StorageTestFolder
{
protected:
    using ContextDoc = Data::ContextDoc::ContextDoc;
    using ContextDocStub = Data::ContextDoc::ContextDocStub;
    using DirectoryWrapper = Shared::Services::Storage::DirectoryWrapper;
    using FileWrapper = Shared::Services::Storage::FileWrapper;
    using StorageType = Shared::Services::Storage::StorageType;

    void SetUp() override
    {
        // The base class goes first, since the paths below are built on its work folder.
        StorageTestFolder::SetUp();
        QDir().mkpath(WorkPath("user"));
        QDir().mkpath(WorkPath("scratch"));
        // Wrapped only once the folder exists on disk. Until then scratchRoot is null, so Prepare
        // can't run before SetUp.
        scratchRoot = std::make_shared<DirectoryWrapper>(WorkPath("scratch"), StorageType::LocalState);
    }

    // The bytes are on disk before the wrapper is made, so the caller gets a file that is ready to
    // read. A name such as "Report.pdf" ends up at "user/Report.pdf" in the work folder.
    std::shared_ptr<FileWrapper> PutUserFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = WorkPath("user/" + name);
        Put(path, bytes);
        return std::make_shared<FileWrapper>(path, StorageType::External);
    }

    // Default arguments are evaluated at each call, so two plain Stub() calls give two ids and
    // therefore two scratch folders. Pass an id to make a second context that shares the folder of
    // the first.
    static ContextDocStub Stub(bool temporary = false, bool modified = false, const QString& cloudId = {},
                               QUuid id = QUuid::createUuid())
    {
        const auto now = QDateTime::currentDateTime();
        // The token is the same literal that Make gives to the user file; change both together.
        return ContextDocStub(temporary, modified, QStringLiteral("token-1"), id, cloudId, QStringLiteral("user-1"),
                              QStringLiteral("Report"), now, now);
    }

    std::shared_ptr<ContextDoc> Make(const ContextDocStub& stub, const std::shared_ptr<FileWrapper>& userFile)
    {
        // A null userFile gives a context with no source file, for documents that have nothing in
        // the user folder.
        auto source = userFile ? Data::Storage::UserPdfFile::Create(userFile, QStringLiteral("token-1")) : nullptr;
        auto service = pdfService;
        // The online factory is picked here, once, so setting onlineFactoryInstead later doesn't
        // affect this context.
        return std::make_shared<ContextDoc>(
            stub, source, onlineFactoryInstead ? onlineFactoryInstead : onlineFactory,
            [this, service](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
                // wrapScratchFolder is looked up when the context calls this factory, while the
                // PDF service was captured by value when the context was made.
                return std::make_shared<Data::Scratch::DocumentScratch>(wrapScratchFolder ? wrapScratchFolder(directory) : directory,
                                                                        service);
            },
            [this](Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                return std::make_unique<Data::ContextDoc::DataEditor>(editorDelegate, unsaved, settings);
            });
    }

    // The order matters: the scratch directory is set up before the PDF is asked for.
    void Prepare(const std::shared_ptr<ContextDoc>& context)
    {
        Kestrova::Testing::WaitFor(context->InitializeScratchDirectoryAsync(scratchRoot));
        Kestrova::Testing::WaitFor(context->EnsurePdfDocIsReady());
    }

    // The user file is always "Report.pdf", so a second Open in one test writes to the same path
    // again, while its default stub brings a new id and a separate scratch folder.
    std::shared_ptr<ContextDoc> Open(const FakePdf& pdf, const ContextDocStub& stub = Stub())
    {
        auto context = Make(stub, PutUserFile(QStringLiteral("Report.pdf"), pdf.Bytes()));
        Prepare(context);
        return context;
    }

    QString ScratchFolder(const ContextDoc& context) const
    {
        // WithoutBraces leaves 32 hex digits and four hyphens, a 36-character folder name. It has
        // to match the name the context itself gives its scratch folder.
        return WorkPath("scratch/" + context.UniqueDocId().toString(QUuid::WithoutBraces));
    }
    QString ScratchPath(const ContextDoc& context) const { return ScratchFolder(context) + "/Document.pdf"; }
    QString UserPath() const { return WorkPath("user/Report.pdf"); }

    // One edit through the gated editor: a rectangle added to page 1.
    static void Edit(ContextDoc& context)
    {
        // Works on documents opened by the fake service; the casts here and below are not checked.
        auto document = std::dynamic_pointer_cast<FileDocument>(context.Document());
        auto page = document->Inner().GetPage(1);
        auto existing = page->GetAllAnnotations();
        // Page 1 must already hold an annotation to serve as the pattern. On failure ASSERT
        // returns from Edit alone, and the calling test runs on.
        ASSERT_FALSE(existing.isEmpty());
        // The new bounds go on a copy, so the existing annotation keeps its place.
        auto record = std::dynamic_pointer_cast<Shared::Document::Data::DataMarkupBase>(
            Shared::Document::Data::DataPageElementBase::CreateCopy(existing.front()));
        record->SetBounds(Types::Geometry::Rectangle2D(40, 40, 50, 50));
        context.DataEditor().AddAnnotation(record);
    }

    // Shared with the contexts, so a test can ask it which documents they opened.
    std::shared_ptr<FakePdfFileService> pdfService = std::make_shared<FakePdfFileService>();
    std::shared_ptr<RefusingOnlineDocumentFactory> onlineFactory = std::make_shared<RefusingOnlineDocumentFactory>();
    // Given to the contexts made from then on, when set.
    std::shared_ptr<Kestrova::Services::IOnlineDocumentFactory> onlineFactoryInstead;
    // When empty, contexts get the real scratch folder. A test can return a wrapper here, for
    // instance one whose file reads fail.
    std::function<std::shared_ptr<Shared::Services::Storage::IDirectory>(std::shared_ptr<Shared::Services::Storage::IDirectory>)>
        wrapScratchFolder;
    std::shared_ptr<DirectoryWrapper> scratchRoot;
    AuthorSettings settings;
};

} // namespace Kestrova::Shared::Canvas::Model::Testing
