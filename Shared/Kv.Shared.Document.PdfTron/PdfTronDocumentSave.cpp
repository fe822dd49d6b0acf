// Saving a kit document: Save, SaveAs and CopyTo.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/StorageWork.h"

#include "kit_certification.h"
#include "kit_file.h"

#include <set>

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::ArgumentException;
using Diagnostics::InvalidOperationException;
using Diagnostics::IOException;
using Diagnostics::Logging::Logger;
using Diagnostics::Logging::SeverityLevel;
using Shared::Services::Storage::ByteStream;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::IFile;
using Shared::Services::Storage::StorageWork;

namespace {

// Fields nest through /Kids; a hostile file may loop or nest without end.
constexpr int kSignedFieldMaxDepth = 32;

// The signed field's name, inherited through its parents' names.
std::optional<std::string> SignedField(const kit::Obj& field, const std::string& inheritedType,
                                       const std::string& inheritedName, int depth, std::set<int>& seen)
{
    // Depths 0 to 32 are examined and 33 ends the descent. This also bounds direct objects, which
    // have no object number to remember.
    if (depth > kSignedFieldMaxDepth || field.type() != kit::ObjType::Dict)
        return std::nullopt;
    // An indirect field already visited is not walked again, which stops loops through /Kids. The
    // set is shared by the whole walk, so this holds across branches too.
    if (field.is_indirect() && !seen.insert(field.object_number()).second)
        return std::nullopt;
    // A field's own type wins over the inherited one; kids often leave FT to their parent.
    const kit::Obj ownType = field.get("FT");
    const std::string type = ownType.type() == kit::ObjType::Name ? ownType.to_name() : inheritedType;
    const kit::Obj ownName = field.get("T");
    // Partial names join with dots: a parent "Form" and a kid "Approval" give "Form.Approval". A
    // kid with no T keeps "Form", and a top-level field starts with its own name alone.
    const std::string name = ownName.type() != kit::ObjType::String ? inheritedName
                             : inheritedName.empty()                ? ownName.to_text()
                                                                    : inheritedName + "." + ownName.to_text();
    // A signature field counts as signed only when its value is a dictionary. One still waiting
    // for a signature falls through to its kids.
    if (type == "Sig" && field.get("V").type() == kit::ObjType::Dict)
        return name;
    const kit::Obj kids = field.get("Kids");
    // The resolved type and name are passed down, not the field's raw entries. The first signed
    // field found ends the search.
    for (int i = 0; i < kids.size(); ++i) {
        if (std::optional<std::string> found = SignedField(kids.at(i), type, name, depth + 1, seen))
            return found;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> PdfTronDocument::SignedSignatureField(const kit::Document& tron)
{
    const kit::Obj fields = tron.catalog().get("AcroForm").get("Fields");
    // One set serves all top-level fields, so an object reachable from two of them is walked once.
    std::set<int> seen;
    for (int i = 0; i < fields.size(); ++i) {
        if (std::optional<std::string> found = SignedField(fields.at(i), {}, {}, 0, seen))
            return QString::fromStdString(*found);
    }
    return std::nullopt;
}

bool PdfTronDocument::HoldsSignedSignatureField(const kit::Document& tron)
{
    return SignedSignatureField(tron).has_value();
}

// Tells in advance what a save would break, and writes nothing itself. A lost signature is
// reported ahead of a broken certification, and the certification is looked at only on request.
// The default result also comes back when the lock or document is absent, or when the kit raises
// an error, which is logged.
SignedSave PdfTronDocument::CheckSignedSave(bool withCertification)
{
    PdfTronLockScope scope = GetReadLock("CheckSignedSave");
    if (!scope || !_tronDocument)
        return {};
    kit::Document& tron = *_tronDocument;
    try {
        const std::optional<QString> field = SignedSignatureField(tron);
        if (!field)
            return {};
        // A repaired, redacted or linearised file is written whole.
        if (!tron.can_append())
            return {SignedSave::Outcome::BreaksSignature, *field};
        if (!withCertification)
            return {};
        // Compares the changes made since the certification with what its permission allows. A
        // signed document that is not certified passes.
        const std::optional<kit::Certification> certification = kit::certification_of(tron);
        if (certification &&
            !kit::permits(certification->permission, kit::changes_since(tron, *certification)))
            return {SignedSave::Outcome::BreaksCertification, QString::fromStdString(certification->field)};
    } catch (const kit::Error& error) {
        Extensions::TronExtensions::Log(error);
    }
    return {};
}

void PdfTronDocument::SaveNow(SaveOptions saveOptions)
{
    // The whole write holds a read scope: no edit can tear the file.
    PdfTronLockScope scope = GetReadLock("Save");
    if (!scope || !_tronDocument)
        return;
    if (_readOnly)
        throw IOException(QStringLiteral("The document was opened read-only."));
    // An open full-save period turns the default option into a full write, while an explicit
    // choice such as Linearize stands.
    if (_countOperationsMarkingFullSavePeriod.load() >= 1 && saveOptions == SaveOptions::None)
        saveOptions = SaveOptions::ReduceFileSize;
    kit::Document& tron = *_tronDocument;
    // A signature covers the bytes of the revision it signed: any rewrite
    // breaks it, so a signed file only ever grows by appended updates.
    const bool holdsSignature = HoldsSignedSignatureField(tron);
    // This comes after the period check so that it overrides both the period and the caller:
    // Linearize asked for on a signed file becomes None and goes to the incremental save.
    if (holdsSignature)
        saveOptions = SaveOptions::None;
    switch (saveOptions) {
    case SaveOptions::None:
        // Only a save the user chose after being asked (CheckSignedSave),
        // or of a copy, writes a signed file whole.
        if (tron.save_incremental() != kit::SaveKind::Incremental && holdsSignature)
            Logger::Write(SeverityLevel::Warning, QStringLiteral("A signed document was written whole"));
        break;
    case SaveOptions::ReduceFileSize:
        tron.save_full(tron.file_path());
        break;
    case SaveOptions::Linearize:
        tron.save_linearized(tron.file_path());
        break;
    }
}

Types::Async::SharedTask<> PdfTronDocument::Save(SaveOptions saveOptions, bool /*eraseMarkedContent*/,
                                                 std::stop_token token)
{
    // Keeps the document alive while the coroutine is suspended, whatever its callers release
    // meanwhile.
    auto self = shared_from_this();
    // Numbers the requests so that waiting ones can share a write. Say request 1 is writing when 2
    // and 3 arrive. If 2 gets the lock next, it reads 3 as the latest request, writes, and sets
    // the covered mark to 3; request 3 then finds 3 >= 3 and returns without writing.
    const std::uint64_t request = ++_saveRequests;
    auto releaser = co_await _saveLocker.Lock(std::move(token));
    // A save that began after this request was made wrote its edits.
    if (_savesCovered >= request)
        co_return;
    // Must be read before the write starts: a request made during the write may bring edits the
    // file lacks, so it must not count as covered.
    const std::uint64_t covers = _saveRequests.load();
    auto saving = StorageWork::Run([self, saveOptions] { self->SaveNow(saveOptions); });
    co_await std::move(saving);
    // An exception from the await skips this line, so requests still waiting do their own write.
    _savesCovered = covers;
}

Types::Async::SharedTask<> PdfTronDocument::SaveAs(Ptr<IFile> target)
{
    auto self = shared_from_this();
    auto wrapper = std::dynamic_pointer_cast<FileWrapper>(target);
    if (!wrapper)
        throw ArgumentException(QStringLiteral("The target must be a file on disk."), QStringLiteral("target"));
    const std::string path = wrapper->File().toStdString();
    // The lock shared with Save keeps the two from writing at the same time.
    auto releaser = co_await _saveLocker.Lock();
    auto saving = StorageWork::Run([self, path] {
        PdfTronLockScope scope = self->GetReadLock("SaveAs");
        if (!scope || !self->_tronDocument)
            return;
        // The target gets the whole document, renamed into place.
        self->_tronDocument->save_incremental_as(path);
        // Cleared only after the write has returned without throwing; from then on SaveNow no
        // longer refuses the document.
        self->_readOnly = false;
    });
    co_await std::move(saving);
}

// Works in two steps: the file's bytes are read under the document lock on the storage worker,
// then written to the target with that lock released. A slow target therefore does not block the
// document.
Types::Async::SharedTask<> PdfTronDocument::CopyTo(Ptr<IFile> target)
{
    auto self = shared_from_this();
    auto reading = StorageWork::Run([self]() -> std::shared_ptr<QByteArray> {
        PdfTronLockScope scope = self->GetWriteLock("CopyTo");
        if (!scope || !self->_tronDocument)
            return nullptr;
        if (!self->_tronDocument->has_file())
            throw InvalidOperationException(QStringLiteral("The document has no file of its own to copy."));
        const std::vector<unsigned char> bytes = self->_tronDocument->file_bytes();
        // QByteArray copies the bytes here, so the vector may go when the lambda returns.
        return std::make_shared<QByteArray>(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
    });
    const std::shared_ptr<QByteArray> bytes = co_await std::move(reading);
    // Null means there was no lock or no document; the target is then left untouched and no error
    // is raised.
    if (!bytes)
        co_return;
    auto copying = target->CopyFrom(ByteStream::FromBytes(*bytes));
    co_await std::move(copying);
}

} // namespace Kestrova::Shared::Document::PdfTron
