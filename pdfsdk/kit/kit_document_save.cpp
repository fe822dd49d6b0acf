// kit::Document's saves: the kit's own incremental update, and full,
// linearised and in-memory rewrites through MuPDF's writer.
#include "kit_document.h"

#include "kit_error.h"
#include "kit_file.h"
#include "kit_linearize.h"
#include "kit_update_writer.h"

namespace kit {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

pdf_write_options full_options()
{
    pdf_write_options options = pdf_default_write_options;
    // 1 drops unreachable objects and keeps numbers; 2 and up renumber.
    options.do_garbage = 1;
    return options;
}

// The update can go onto the file only when the file is what MuPDF read or
// the kit last wrote, under the document's numbers.
bool needs_full_save(DocumentCore& core)
{
    fz_context* ctx = core.ctx();
    pdf_document* doc = core.live();
    if (core.file.next_save_full || core.file.startxref <= 0)
        return true;
    if (KIT_FZ(ctx, pdf_was_repaired(ctx, doc)))
        return true;
    // Not pdf_can_be_saved_incrementally: it also refuses a file whose
    // sections mix cross-reference streams and tables, which only MuPDF's
    // own writer cannot extend. The kit's update is a classic section with
    // /Prev, which extends either kind.
    return doc->redacted != 0;
}

void write_full(DocumentCore& core, const std::string& path, const pdf_write_options& options)
{
    fz_context* ctx = core.ctx();
    pdf_document* doc = core.live();
    const char* name = path.c_str();
    const pdf_write_options* opts = &options;
    KIT_FZ(ctx, pdf_save_document(ctx, doc, name, opts));
}

} // namespace

bool Document::can_append() const
{
    Lock hold(_core->mutex);
    return !_core->file.path.empty() && !needs_full_save(*_core);
}

SaveKind Document::save_incremental()
{
    Lock hold(_core->mutex);
    if (_core->file.path.empty())
        KIT_FAIL(Error::kState, "the document has no file of its own");
    if (needs_full_save(*_core)) {
        save_full(_core->file.path);
        return SaveKind::Full;
    }
    const Update update = build_update(*_core);
    if (!update.empty)
        append_durably(_core->file.path, _core->file.size, update.bytes.data(), update.bytes.size());
    apply_update(_core->file, update);
    return SaveKind::Incremental;
}

SaveKind Document::save_incremental_as(const std::string& path)
{
    Lock hold(_core->mutex);
    if (needs_full_save(*_core)) {
        save_full(path);
        return SaveKind::Full;
    }
    const std::vector<unsigned char> current =
        _core->file.path.empty() ? std::vector<unsigned char>(_core->source.begin(), _core->source.begin() + _core->file.size)
                                 : read_file(_core->file.path, _core->file.size);
    const Update update = build_update(*_core);
    TempFile temp(path);
    temp.write(current.data(), current.size());
    temp.write(update.bytes.data(), update.bytes.size());
    temp.commit();
    _core->file.path = path;
    apply_update(_core->file, update);
    return SaveKind::Incremental;
}

void Document::save_full(const std::string& path)
{
    Lock hold(_core->mutex);
    TempFile temp(path);
    write_full(*_core, temp.path(), full_options());
    temp.commit();
    _core->file.path = path;
    record_full_save(*_core, file_size(path), find_startxref(path));
}

void Document::save_linearized(const std::string& path)
{
    Lock hold(_core->mutex);
    // Linearising renumbers: it works on a copy, so this document keeps
    // its numbers and the file no longer matches them.
    TempFile temp(path);
    write_linearized(save_to_buffer(), _core->password, temp.path());
    temp.commit();
    FileState& file = _core->file;
    file.path = path;
    file.size = file_size(path);
    file.startxref = find_startxref(path);
    file.objects_known = false;
    file.reachable.clear();
    file.written.clear();
    file.next_save_full = true;
}

std::vector<unsigned char> Document::file_bytes() const
{
    Lock hold(_core->mutex);
    if (_core->file.path.empty())
        KIT_FAIL(Error::kState, "the document has no file of its own");
    return read_file(_core->file.path, _core->file.size);
}

std::vector<unsigned char> Document::save_to_buffer() const
{
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    fz_buffer* buffer = KIT_FZ(ctx, fz_new_buffer(ctx, 1 << 16));
    struct DropBuffer {
        fz_context* ctx;
        fz_buffer* buffer;
        ~DropBuffer() { fz_drop_buffer(ctx, buffer); }
    } drop_buffer{ctx, buffer};
    fz_output* out = KIT_FZ(ctx, fz_new_output_with_buffer(ctx, buffer));
    struct DropOutput {
        fz_context* ctx;
        fz_output* out;
        ~DropOutput() { fz_drop_output(ctx, out); }
    } drop_output{ctx, out};
    const pdf_write_options options = full_options();
    const pdf_write_options* opts = &options;
    KIT_FZ(ctx, pdf_write_document(ctx, doc, out, opts));
    KIT_FZ(ctx, fz_close_output(ctx, out));
    unsigned char* data = nullptr;
    const std::size_t size = fz_buffer_storage(ctx, buffer, &data);
    return std::vector<unsigned char>(data, data + size);
}

} // namespace kit
