#pragma once

#include <memory>

namespace Kestrova::Shared::Document {
class IDocument;
}

namespace Kestrova::DocumentBuilder::Data {

// Keeps a source PDF of a build open while any run holds it, in the build or
// in its undo history; the last holder to let go closes it. One per open
// document, so runs made apart from each other still share it.
class DocBuilderSourceDocument
{
public:
    using IDocument = Shared::Document::IDocument;

    static std::shared_ptr<DocBuilderSourceDocument> For(std::shared_ptr<IDocument> document);

    explicit DocBuilderSourceDocument(std::shared_ptr<IDocument> document) : _document(std::move(document)) {}
    ~DocBuilderSourceDocument();
    DocBuilderSourceDocument(const DocBuilderSourceDocument&) = delete;
    DocBuilderSourceDocument& operator=(const DocBuilderSourceDocument&) = delete;

    const std::shared_ptr<IDocument>& Document() const { return _document; }

private:
    std::shared_ptr<IDocument> _document;
};

} // namespace Kestrova::DocumentBuilder::Data
