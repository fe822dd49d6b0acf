/*
 * Builds context documents over PDFs written to the work folder, and disk models to follow them,
 * for tests of page models and their editors. Opened writes the bytes, has MakeContext wrap the
 * file's path and token, then prepares a scratch directory and waits until the PDF is ready, so a
 * test gets a context it can attach at once. Model is separate: it shares the fixture's Store, and
 * the test joins the two with SetContextDoc. The context's callbacks draw on the fixture's
 * PdfService and Author.
 */
#pragma once

#include "Concepts/FileManagement/Disk/Services/DiskStoreFixture.h"

#include "Kv.App/Concepts/FileManagement/Disk/Documents/CloudPdfDocument.h"
#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocument.h"
#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocumentEditor.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/Services/IOnlineDocumentFactory.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Document.PdfTron/Concepts/DocumentManagement/Disk/DiskPdfDocumentRenderer.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>

namespace Kestrova::FileManagement::Testing {

// Fills the factory parameter of ContextDoc for tests that stay on disk. A path that asks for an
// online document gets an exception instead of a task, so the request shows up as a failure.
class ModelsOffline final : public Kestrova::Services::IOnlineDocumentFactory
{
public:
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString, std::shared_ptr<Shared::Document::IDocument>, QString) override
    {
        throw std::runtime_error("no cloud here");
    }
};

class ModelsAuthor final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
};

// Context documents over real PDFs opened through the kit, and the models
// that follow them.
class DocumentModelsFixture : public DiskStoreFixture
{
protected:
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using ContextDocStub = Shared::Canvas::Model::Data::ContextDoc::ContextDocStub;

    // An empty path gives a context whose source file is null; token, name and times are set all
    // the same.
    std::shared_ptr<ContextDoc> MakeContext(const QString& token, const QString& path, const QString& name)
    {
        using Shared::Services::Storage::StorageType;
        const QDateTime at(QDate(2024, 3, 5), QTime(10, 20, 30));
        // The scratch callback captures this copy of the shared pointer, so it keeps the PDF
        // service alive by itself and does not reach back into the fixture.
        auto pdf = PdfService;
        return std::make_shared<ContextDoc>(
            ContextDocStub(false, false, token, QUuid::createUuid(), {}, QStringLiteral("user-1"), name, at, at),
            path.isEmpty() ? nullptr
                           : Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
                                 std::make_shared<Shared::Services::Storage::FileWrapper>(path, StorageType::External),
                                 token),
            std::make_shared<ModelsOffline>(),
            [pdf](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
                return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, pdf);
            },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& d, bool unsaved) {
                // Author is reached through the captured fixture, so this callback must not run
                // once the fixture is destroyed.
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(d, unsaved, Author);
            });
    }

    std::shared_ptr<ContextDoc> Opened(const QString& name, const QByteArray& bytes)
    {
        using Shared::Services::Storage::StorageType;
        const QString path = MakeFile(WorkPath("docs/" + name), bytes);
        auto context = MakeContext(TokenOf(path), path, name);
        // mkpath also succeeds when the folder exists, so a second Opened in one test uses the
        // same scratch folder.
        QDir().mkpath(WorkPath("scratch"));
        // Each step is waited for before the next: the scratch directory is in place before the
        // PDF is asked for.
        Kestrova::Testing::WaitFor(context->InitializeScratchDirectoryAsync(
            std::make_shared<Shared::Services::Storage::DirectoryWrapper>(WorkPath("scratch"), StorageType::LocalState)));
        Kestrova::Testing::WaitFor(context->EnsurePdfDocIsReady());
        return context;
    }

    // Each call makes a new model with a renderer of its own.
    std::shared_ptr<DiskPdfDocument> Model(const QString& token)
    {
        return std::make_shared<DiskPdfDocument>(
            Store, token, std::make_shared<Shared::Document::PdfTron::Concepts::DocumentManagement::Disk::DiskPdfDocumentRenderer>());
    }

    ModelsAuthor Author;
    std::shared_ptr<Kestrova::Services::PdfTron::PdfFileService> PdfService =
        std::make_shared<Kestrova::Services::PdfTron::PdfFileService>();
};

} // namespace Kestrova::FileManagement::Testing
