/*
 * Stands in where a constructor or function demands a file service that the test never expects to
 * be used. Each override throws through the shared Fail(), so an unexpected call shows up at once
 * instead of passing with an empty result. The class can be derived from when a test needs one
 * call to work.
 */
#pragma once

#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"

#include <stdexcept>

namespace Kestrova::Testing::Document {

// A file service for tests that only pass one around: every call fails.
class UnusedPdfFileService : public Kestrova::Services::IPdfFileService
{
public:
    // The overrides returning a Task are plain functions, not coroutines, so the exception leaves
    // the call itself and no task is ever created to await.
    template <class T>
    using Task = Shared::Types::Async::SharedTask<T>;

    void Initialize(const QString&) override { Fail(); }
    // No return statement is needed, because Fail() is marked noreturn. A subclass overriding just
    // one Open hides the other for calls through the subclass type; calls through the interface
    // still find both.
    std::shared_ptr<IDocument> Open(const QByteArray&) override { Fail(); }
    Task<std::shared_ptr<IDocument>> Open(std::shared_ptr<IFile>, bool) override { Fail(); }
    Task<void> CreateThumbnails(std::shared_ptr<IFile>, int, QList<Dimensions>, ThumbnailTarget) override { Fail(); }
    Task<void> CreatePdfFromImage(std::shared_ptr<IFile>, QString, QString, int, std::shared_ptr<IFile>) override
    {
        Fail();
    }
    Task<void> CreatePdfFromOfficeDocument(std::shared_ptr<IFile>, QString, QString, std::shared_ptr<IFile>) override
    {
        Fail();
    }
    Task<void> CreatePdf(std::shared_ptr<IFile>, QString, QString, int, Shared::Document::PaperSize,
                         ColorComponents) override
    {
        Fail();
    }
    Task<void> CreatePdf(std::shared_ptr<IFile>, QString, QString, int, Shared::Document::PaperSize,
                         Shared::Document::Enumerations::PageOverlayMode, ColorComponents) override
    {
        Fail();
    }
    Task<void> CreateTemplatePdf(std::shared_ptr<IFile>, QString, QString, Shared::Document::PaperSize,
                                 std::shared_ptr<IPage>, bool) override
    {
        Fail();
    }
    Task<void> BuildDocument(std::shared_ptr<IFile>, QString, QString, Shared::Document::BuildDocumentsData,
                             std::stop_token, std::function<void(double)>) override
    {
        Fail();
    }
    Task<std::shared_ptr<Shared::Document::Objects::IDocumentObject>> OpenAsSnapshot(std::shared_ptr<IFile>) override
    {
        Fail();
    }
    Task<void> SaveSnapshotAsDocument(std::shared_ptr<IFile>, std::shared_ptr<Shared::Document::Data::DataSnapshot>) override
    {
        Fail();
    }
    Task<std::shared_ptr<Shared::Document::ImageContent>>
    CreateSnapshotImage(std::shared_ptr<Shared::Document::Data::DataSnapshot>, double) override
    {
        Fail();
    }

private:
    // Throws a std::logic_error, which a handler for std::runtime_error does not catch.
    [[noreturn]] static void Fail() { throw std::logic_error("The file service is not used by this test."); }
};

} // namespace Kestrova::Testing::Document
