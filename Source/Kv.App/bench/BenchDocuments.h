/*
 * Builds a context around three collaborators, a source file, a scratch factory and an editor
 * factory, and then blocks through two preparation steps, so the caller gets it only when both
 * waits are over. The kit is shared with the scratch factory, while the author settings are held
 * by reference and must outlive the returned context.
 */
#pragma once

// What the window benchmarks open: a PDF file made ready in a context over
// the kit, as the documents controller makes it.
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/SharedTaskWait.h"

#include <QString>

#include <memory>

namespace Kestrova::Bench {

// An open, ready context over the file at path, its scratch copy in scratch.
inline std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc>
OpenContext(const QString& path, const QString& scratch, const std::shared_ptr<Services::PdfTron::PdfFileService>& kit,
            Services::AuthorSettings& author, const QString& name)
{
    using Shared::Services::Storage::StorageType;
    namespace ContextDocs = Shared::Canvas::Model::Data::ContextDoc;
    // The source file is external and the scratch directory local state; the token is made from
    // the name, so "plan" gives "token-plan".
    auto source = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
        std::make_shared<Shared::Services::Storage::FileWrapper>(path, StorageType::External),
        QStringLiteral("token-") + name);
    auto doc = std::make_shared<ContextDocs::ContextDoc>(
        Services::ContextDocs::Stub(name), std::move(source), std::make_shared<Services::NoOnlineDocuments>(),
        [kit](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
            return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, kit);
        },
        [&author](ContextDocs::IDataEditorDelegate& editorDelegate, bool unsaved) {
            return std::make_unique<ContextDocs::DataEditor>(editorDelegate, unsaved, author);
        });
    Testing::WaitFor(doc->InitializeScratchDirectoryAsync(
        std::make_shared<Shared::Services::Storage::DirectoryWrapper>(scratch, StorageType::LocalState)));
    // Comes second, after the wait on the scratch directory, so that the document is made ready
    // with its directory in place.
    Testing::WaitFor(doc->EnsurePdfDocIsReady());
    return doc;
}

} // namespace Kestrova::Bench
