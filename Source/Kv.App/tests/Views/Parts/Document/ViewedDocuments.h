/*
 * Builds small PDFs in memory and wraps an open document in a host that a display can show.
 * PdfOfPages turns content streams into a file's text; once that is opened as a ContextDoc,
 * ViewedHost takes identity and name from it and offers a page model that is ready from
 * construction on.
 */
#pragma once

// Before the document headers, whose namespaces would hide its own look-ups.
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <string>
#include <vector>

// Small PDFs for the viewer and the host a tab shows them through.
namespace Kestrova::Views::Parts::Document::Testing {

// Letter pages, one content stream each, Helvetica as F1.
inline std::string PdfOfPages(const std::vector<std::string>& contents)
{
    // An object's number is its index plus one. The second slot stays empty until the loop has
    // collected the page list, while the pages already refer to it as object 2.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "",
                                        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string kids;
    for (const auto& content : contents) {
        // Each page takes two objects: the first page is 4 with its content in 5, the second is 6
        // with its content in 7.
        const int page = static_cast<int>(objects.size()) + 1;
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> "
                          ">> /Contents " +
                          std::to_string(page + 1) + " 0 R >>");
        objects.push_back(kit_test::stream_object("", content));
        kids += std::to_string(page) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(contents.size()) + " >>";
    return kit_test::pdf_of_objects(objects);
}

// A tab's host over an open context, with the page model the display reads.
class ViewedHost final : public Kestrova::Services::IDocumentHost, public Shared::Foundation::NotifyBase2
{
public:
    template <typename T = void>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    explicit ViewedHost(std::shared_ptr<ContextDoc> doc) : _doc(std::move(doc))
    {
        // Set before the model reports itself available, so a reader that waits for that finds the
        // page count in place.
        _model->SetPageCount(static_cast<int32_t>(_doc->PageCount().Value()));
        _model->SetIsAvailable(true);
    }
    QUuid DocId() const override { return _doc->DocId(); }
    QUuid UniqueDocId() const override { return _doc->UniqueDocId(); }
    QString CloudId() const override { return {}; }
    QString SourceFileAccessToken() const override { return {}; }
    QString DisplayName() const override { return _doc->DisplayName(); }
    bool IsCloud() const override { return false; }
    std::shared_ptr<ContextDoc> Doc() const override { return _doc; }
    std::optional<ContextDocStub> PendingStub() const override { return std::nullopt; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return _model; }
    // There is nothing to load, as the document is already open; both tasks end without waiting.
    SharedTask<void> Initialise() override { co_return; }
    SharedTask<void> WaitForInitialization() override { co_return; }
    void Dispose() override {}

private:
    std::shared_ptr<ContextDoc> _doc;
    std::shared_ptr<Kestrova::Services::FakeDisplayedPages> _model = std::make_shared<Kestrova::Services::FakeDisplayedPages>();
};

} // namespace Kestrova::Views::Parts::Document::Testing
