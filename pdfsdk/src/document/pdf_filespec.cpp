/*
 * Reads the file name and embedded data of a file specification dictionary and writes that data to
 * disk. Saving loads the data first, then reduces the name to its last component, and touches the
 * folder only after both have succeeded. Loaded data is cached in the object, so repeated saves
 * decode the stream once.
 */
#include "document/pdf_filespec.h"

#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

CPdfFileSpec::CPdfFileSpec(CPdfDoc& doc, pdf_obj* dict)
    : _doc(doc)
    , _dict(pdf_keep(dict))
{
}

std::u16string CPdfFileSpec::get_file_name()
{
    fz_context* ctx = _doc.ctx();
    // The string is borrowed from the dictionary, so nothing is dropped. An entry of another type
    // counts as absent.
    pdf_obj* name = fz_guard(ctx, "CPdfFileSpec::get_file_name", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* value = pdf_resolve_indirect_chain(ctx, pdf_dict_get(ctx, _dict.get(), PDF_NAME(F)));
        return pdf_is_string(ctx, value) ? value : nullptr;
    });
    return name ? pdfdoc_text_to_utf16(pds_string_bytes(ctx, name)) : std::u16string();
}

const std::string& CPdfFileSpec::load_data()
{
    constexpr const char* kFunction = "CPdfFileSpec::load_data";
    // The cached string is not replaced once set, so the returned reference stays valid as long as
    // this object.
    if (_data)
        return *_data;
    fz_context* ctx = _doc.ctx();
    pdf_obj* stream = fz_guard(ctx, kFunction, kPdfErrorInvalidObject, [&]() noexcept -> pdf_obj* {
        pdf_obj* ef = pdf_dict_get(ctx, _dict.get(), PDF_NAME(EF));
        pdf_obj* file = pdf_is_dict(ctx, ef) ? pdf_dict_get(ctx, ef, PDF_NAME(F)) : nullptr;
        return pdf_is_stream(ctx, file) ? file : nullptr;
    });
    if (!stream)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidObject);
    fz_buffer* buffer = fz_guard(ctx, kFunction, kPdfErrorInvalidObject,
                                 [&]() noexcept { return pdf_load_stream(ctx, stream); });
    unsigned char* bytes = nullptr;
    const std::size_t size = fz_buffer_storage(ctx, buffer, &bytes);
    // Copied out, with its length given so that zero bytes survive, because the buffer is dropped
    // next.
    _data = std::string(reinterpret_cast<const char*>(bytes), size);
    fz_drop_buffer(ctx, buffer);
    return *_data;
}

void CPdfFileSpec::save(const std::u16string& folder)
{
    constexpr const char* kFunction = "CPdfFileSpec::save";
    const std::string& data = load_data();
    // Only the last component: a name never leads out of the folder.
    const std::u16string name = get_file_name();
    // Both separators count: "a/b\c.txt" gives "c.txt", while "docs/" gives an empty name and is
    // refused.
    const std::size_t slash = name.find_last_of(u"/\\");
    const std::u16string last = slash == std::u16string::npos ? name : name.substr(slash + 1);
    if (last.empty() || last == u"." || last == u"..")
        KV_PDF_RAISE(kFunction, kPdfErrorWriteData);
    const std::string path = to_utf8(folder) + "/" + to_utf8(last);
    // The temporary file sits in the target folder because rename works only within one file
    // system. Readers see either the old file or the complete new one.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        KV_PDF_RAISE(kFunction, kPdfErrorWriteData);
    // mkstemp creates the file readable by its owner only; this opens reading to others.
    fchmod(fd, 0644);
    bool written = true;
    for (std::size_t done = 0; written && done < data.size();) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped. Empty
        // data skips the loop and gives an empty file.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n <= 0)
            written = false;
        else
            done += static_cast<std::size_t>(n);
    }
    // close comes first in the expression so that the descriptor is released even after a failed
    // write. An error from close counts as a failed write.
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        KV_PDF_RAISE(kFunction, kPdfErrorWriteData);
    }
}
