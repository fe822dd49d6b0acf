/*
 * Writes small PDFs, opens them through the kit and cuts them into runs that tests put into a
 * build. A source has to be written to disk, opened and initialized before a run can be made from
 * it. The path and storage helpers then let a test save that build and look at what landed in the
 * work folder.
 */
#pragma once

#include "Services/FileRoadFixture.h"

#include "Views/Screens/NewDocumentBuilder/Data/DocBuilderFixture.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/DocBuilderSerializationService.h"
#include "Kv.Shared.Document/IDocument.h"

#include <string>
#include <vector>

// Builds over PDFs the test writes, opened through the PDF kit, in a folder
// of the test's own.
namespace Kestrova::Services::FileRoad::DocBuilderTesting {

using DocumentBuilder::Data::DocBuilderBuildModel;
using DocumentBuilder::Data::DocBuilderDocumentModel;
using DocumentBuilder::Data::DocBuilderDocumentPtr;
using DocumentBuilder::Data::DocBuilderIds;
using DocumentBuilder::Data::DocBuilderPageModel;
using DocumentBuilder::Serialization::DocBuilderSerializationService;

// pages Letter pages, each printing "<tag>p<n>" in large type.
inline std::string MarkedPdf(const std::string& tag, int pages)
{
    // Position in this vector decides the object number, starting at 1: catalog 1, page tree 2,
    // font 3, then a page and its content in turn. Page i is object 4 + 2i and its content 5 + 2i,
    // so two pages give kids 4 and 6 with contents 5 and 7. An object inserted earlier would shift
    // these references.
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(4 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int i = 0; i < pages; ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> "
                          ">> /Contents " +
                          std::to_string(5 + 2 * i) + " 0 R >>");
        // The tag goes unescaped into a PDF literal string, so it must hold no backslash or
        // unbalanced parenthesis.
        objects.push_back(kit_test::stream_object(
            "", "BT /F1 36 Tf 72 700 Td (" + tag + "p" + std::to_string(i + 1) + ") Tj ET"));
    }
    return kit_test::pdf_of_objects(objects);
}

class DocBuilderPdfFixture : public FileRoadFixture
{
public:
    // An opened source file "<name>.pdf" in the user's folder.
    std::shared_ptr<Shared::Document::IDocument> OpenSource(const QString& name, int pages)
    {
        const QString path = UserPath(name);
        const std::string bytes = MarkedPdf(name.toStdString(), pages);
        Put(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        auto document = WaitFor(kit->Open(std::make_shared<FileWrapper>(path, StorageType::External), true));
        document->Initialize();
        return document;
    }

    // A run of the source's pages first ... last (one-based; 0: all of them).
    DocBuilderDocumentPtr Run(const std::shared_ptr<Shared::Document::IDocument>& source, const QString& name,
                              const QString& pdfId, int first = 0, int last = 0)
    {
        return DocumentBuilder::Data::Testing::MakeRun(source, name, pdfId, first, last);
    }

    // An empty argument gives the builder folder itself, without a trailing slash.
    QString BuilderPath(const QString& relative = {}) const
    {
        return WorkPath("app/DocBuilder") + (relative.isEmpty() ? QString() : u'/' + relative);
    }

    // Each call makes a new service over the same files and kit, so a second one can know a saved
    // build only from disk.
    std::shared_ptr<DocBuilderSerializationService> MakeStorage()
    {
        return std::make_shared<DocBuilderSerializationService>(files, kit);
    }
};

} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
