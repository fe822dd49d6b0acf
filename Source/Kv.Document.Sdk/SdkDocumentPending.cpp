// Members of the engine document that bookmark editing provides; until
// they are built they fail as not supported.
#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"

namespace Kestrova::Sdk {

using namespace Shared::Document;

namespace {

namespace Diagnostics = Shared::Diagnostics;
namespace Types = Shared::Types;

[[noreturn]] void NotYet(const char* member)
{
    throw Diagnostics::NotSupportedException(QString::fromLatin1(member) + QStringLiteral(" is not supported."));
}

} // namespace

IDocument::Ptr<Objects::IDocumentBookmark> SdkDocument::Add(const Data::DataBookmark&) { NotYet("Add"); }
void SdkDocument::Remove(const Ptr<Objects::IDocumentBookmark>&) { NotYet("Remove"); }
void SdkDocument::Update(const Ptr<Objects::IDocumentBookmark>&, const Data::DataBookmark&) { NotYet("Update"); }

} // namespace Kestrova::Sdk
