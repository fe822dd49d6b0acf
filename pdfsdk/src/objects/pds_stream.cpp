/*
 * Reads and replaces the data of a stream object, which it addresses in MuPDF by object number.
 * Raw bytes are loaded afresh on each request, while decoded bytes are kept in _decoded, which
 * GetSize, IsEof and Read share. set_data drops that cache, so a reference from decoded_data must
 * not be held across a change. Data is limited to what an int can count, since the interface
 * reports sizes as int.
 */
#include "objects/pds_stream.h"

#include "sdk/pdf_utils.h"
#include "objects/pds_change_tracking.h"
#include "objects/pds_object_registry.h"
#include "objects/pds_object_value.h"
#include "objects/pds_undo_entry.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// A unique_ptr deleter gets only the pointer, so the context comes from CPsFzContext::base().
struct FzBufferDrop {
    void operator()(fz_buffer* buffer) const noexcept { fz_drop_buffer(CPsFzContext::base(), buffer); }
};
using FzBufferPtr = std::unique_ptr<fz_buffer, FzBufferDrop>;

struct FzStreamDrop {
    void operator()(fz_stream* stream) const noexcept { fz_drop_stream(CPsFzContext::base(), stream); }
};
using FzStreamPtr = std::unique_ptr<fz_stream, FzStreamDrop>;

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::size_t kMaxSize = std::numeric_limits<int>::max();

} // namespace

CPdsStream* as_stream(CPdsObject* object) noexcept
{
    return object && object->kind() == kPdsStream ? static_cast<CPdsStream*>(object) : nullptr;
}

CPdsStream::CPdsStream(CPdsObjectRegistry& registry, pdf_obj* obj, int id, int gen, bool modified)
    : CPdsObjectOf(registry, obj, kPdsStream, id, gen, modified)
    , _dict(std::make_unique<CPdsDictionary>(registry, obj, 0, 0, modified))
{
    // The dictionary wrapper shares the stream's pdf_obj but has id and generation 0; the object
    // number stays with the stream, and these links lead back to it.
    _dict->set_parent(this);
    _dict->set_stream(this);
}

std::vector<std::uint8_t> CPdsStream::raw_data() const
{
    fz_context* c = ctx();
    pdf_document* doc = registry().doc();
    FzBufferPtr buffer(fz_guard(c, "CPdsStream::raw_data", kPdfErrorUnknown, [&]() noexcept {
        return pdf_load_raw_stream_number(c, doc, id());
    }));
    unsigned char* data = nullptr;
    const std::size_t size = fz_guard(c, "CPdsStream::raw_data", kPdfErrorUnknown, [&]() noexcept {
        return fz_buffer_storage(c, buffer.get(), &data);
    });
    // The bytes belong to buffer, which is dropped on return, so they are copied out.
    return std::vector<std::uint8_t>(data, data + size);
}

const std::vector<std::uint8_t>& CPdsStream::decoded_data()
{
    if (_decoded)
        return *_decoded;
    fz_context* c = ctx();
    pdf_document* doc = registry().doc();
    FzStreamPtr stream(fz_guard(c, "CPdsStream::decode", kPdfErrorUnknown, [&]() noexcept {
        return pdf_open_stream_number(c, doc, id());
    }));
    // Read in chunks rather than all at once, so a stream that inflates
    // past what the interface can count stops there.
    std::vector<std::uint8_t> data;
    for (;;) {
        const std::size_t used = data.size();
        // Tested before each growth: exactly 2147483647 bytes still pass, one more raises.
        // _decoded is assigned only after the loop, so a failure leaves no partial cache.
        if (used > kMaxSize)
            KV_PDF_RAISE("CPdsStream::decode", kPdfErrorCastPositiveOverflow);
        data.resize(used + kReadChunk);
        std::uint8_t* target = data.data() + used;
        const std::size_t read = fz_guard(c, "CPdsStream::decode", kPdfErrorUnknown, [&]() noexcept {
            return fz_read(c, stream.get(), target, kReadChunk);
        });
        data.resize(used + read);
        // Only a read of nothing ends the loop: 100000 bytes arrive as 65536, 34464 and 0.
        if (read == 0)
            break;
    }
    data.shrink_to_fit();
    _decoded = std::move(data);
    return *_decoded;
}

bool CPdsStream::is_in_memory() const
{
    fz_context* c = ctx();
    pdf_document* doc = registry().doc();
    return fz_guard(c, "CPdsStream::is_in_memory", kPdfErrorUnknown, [&]() noexcept {
        return pdf_get_xref_entry_no_null(c, doc, id())->stm_buf != nullptr;
    });
}

void CPdsStream::set_data(std::span<const std::uint8_t> data, bool record)
{
    if (data.size() > kMaxSize)
        KV_PDF_RAISE("CPdsStream::set_data", kPdfErrorCastPositiveOverflow);
    fz_context* c = ctx();
    pdf_document* doc = registry().doc();
    emit(kEventWillChange, {}, -1);
    // The old state must be captured before pdf_update_stream replaces it. Filter is deep-copied
    // so that later edits of the dictionary do not alter the entry.
    if (CPdsUndoRecorder* step = record ? CPdsChangeTracking::recording_step() : nullptr) {
        pdf_obj* filter = dict().raw_element("Filter");
        step->add_entry(std::make_unique<CPdsStreamUndoEntry>(
            *this, raw_data(), is_in_memory(), filter ? pds_deep_copy(c, filter) : PdfObjPtr()));
    }
    FzBufferPtr buffer(fz_guard(c, "CPdsStream::set_data", kPdfErrorUnknown, [&]() noexcept {
        return fz_new_buffer_from_copied_data(c, data.data(), data.size());
    }));
    const bool had_length = dict().has_key("Length");
    // Kept, because pdf_update_stream overwrites Length and so releases the dictionary's own
    // reference to the old value.
    PdfObjPtr old_length = pdf_keep(dict().raw_element("Length"));
    PdfObjPtr reference = pds_new_reference(c, doc, id(), gen());
    fz_guard(c, "CPdsStream::set_data", kPdfErrorUnknown, [&]() noexcept {
        // The last argument marks the data as already encoded, so MuPDF leaves Filter in place.
        pdf_update_stream(c, doc, reference.get(), buffer.get(), 1);
        // MuPDF writes "Length" itself; the old value goes back so that the
        // dictionary change below is the one that is recorded and announced.
        if (had_length)
            pdf_dict_put(c, obj(), PDF_NAME(Length), old_length.get());
        else
            pdf_dict_del(c, obj(), PDF_NAME(Length));
    });
    invalidate_decoded();
    PdfObjPtr length = pds_new_int(c, static_cast<int>(data.size()));
    // Taken before the move, which empties length.
    pdf_obj* length_element = length.get();
    registry().adopt(std::move(length), &dict());
    dict().set_element("Length", length_element);
    mark_modified();
    emit(kEventDidChange, {}, -1);
}

PdsDictionary* CPdsStream::GetStreamDict()
{
    return &dict();
}

int CPdsStream::GetRawDataSize()
{
    return num_cast<int>(raw_data().size());
}

bool CPdsStream::IsEof()
{
    return decoded_data().empty();
}

int CPdsStream::GetSize()
{
    return num_cast<int>(decoded_data().size());
}

bool CPdsStream::Read(int offset, uint8_t* buffer, int size)
{
    if (!buffer)
        KV_PDF_RAISE("CPdsStream::Read", kPdfErrorMalformedInput);
    if (offset < 0)
        KV_PDF_RAISE("CPdsStream::Read", kPdfErrorIndexOutOfBounds);
    const auto& data = decoded_data();
    const auto start = static_cast<std::size_t>(offset);
    // Nothing to copy counts as success and leaves buffer untouched. The test also keeps the
    // subtraction below from wrapping.
    if (size <= 0 || start >= data.size())
        return true;
    // With 10 bytes of data, offset 8 and size 5 copy 2 bytes; the count is not reported, so
    // callers need GetSize to work it out.
    const std::size_t count = std::min(static_cast<std::size_t>(size), data.size() - start);
    std::memcpy(buffer, data.data() + start, count);
    return true;
}
