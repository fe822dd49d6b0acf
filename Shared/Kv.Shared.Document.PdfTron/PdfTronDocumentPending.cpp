// Members of the document that pages, annotations, bookmarks, text and
// printing provide; until they are built they fail as not supported.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"

namespace Kestrova::Shared::Document::PdfTron {

namespace {

[[noreturn]] void NotYet(const char* member)
{
    throw Diagnostics::NotSupportedException(QString::fromLatin1(member) + QStringLiteral(" is not supported."));
}

} // namespace

QList<IDocument::Ptr<Objects::IDocumentBookmark>> PdfTronDocument::SearchBookmarks(const Ptr<Objects::IDocumentBookmark>&)
{
    NotYet("SearchBookmarks");
}
QList<IDocument::Ptr<Objects::IDocumentImage>> PdfTronDocument::GetImages(const Ptr<Elements::IDocumentAppearance>&)
{
    NotYet("GetImages");
}

} // namespace Kestrova::Shared::Document::PdfTron
