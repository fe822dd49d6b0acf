// CPdfCreator: the engine's own document writer for full saves. MuPDF 1.21
// cannot write object streams, so this writer walks the document from its
// roots, writes only what the walks reach and, from PDF 1.5 on, packs the
// structure tree and the outlines into object streams and ends the file
// with a cross-reference stream; older versions end with a classic
// cross-reference table. Object numbers stay as they are, so every
// handle names the same object after the save.
//
// MuPDF objects have no room for the writer's marks: they are kept here,
// by object number, for the life of one writer. The document itself is not
// changed by a save.
#ifndef KESTROVA_PDFSDK_PDF_CREATOR_H
#define KESTROVA_PDFSDK_PDF_CREATOR_H

#include "api/pdf_interfaces.h"

#include <mupdf/pdf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CPdfCustomSecurityHandler;
class CPdfPackedStreams;

class CPdfCreator {
public:
    // Encryption through a custom handler's procedures in place of the
    // document's own: every string and stream goes through them, object
    // streams as a whole, the cross-reference stream and the trailer stay
    // in the clear.
    struct CustomEncryption {
        CPdfCustomSecurityHandler* handler = nullptr;
        pdf_obj* encrypt = nullptr; // the trailer's Encrypt, written direct
        pdf_obj* id = nullptr;      // the trailer's ID the dictionary was made for
        int clear_object = 0;       // an object kept unencrypted (metadata), 0 for none
        int replaced_object = 0;    // the document's old Encrypt object, not written
    };

    static constexpr std::size_t kMaxObjectStreamMembers = 200;

    struct ObjectStreamGroup {
        std::uint32_t number = 0;
        std::vector<int> members; // ascending object numbers
        std::uint32_t offset = 0;
    };

    // from_file: the document was read from a file, whose trailer entries
    // are carried over; otherwise /Root and /Info are written.
    CPdfCreator(fz_context* ctx, pdf_document* doc, bool from_file, PdfSaveFlags flags, int version);
    CPdfCreator(const CPdfCreator&) = delete;
    CPdfCreator& operator=(const CPdfCreator&) = delete;

    // A new standard encryption in place of the document's own, made by
    // MuPDF's pdf_new_encrypt for the identifier id.
    struct NewEncryption {
        pdf_crypt* crypt = nullptr;
        pdf_obj* encrypt = nullptr; // the trailer's Encrypt, written direct
        pdf_obj* id = nullptr;
        int replaced_object = 0;    // the document's old Encrypt object, not written
    };

    // Before write: the objects they pass are borrowed until write returns.
    void set_custom_encryption(const CustomEncryption& encryption) noexcept { _custom = encryption; }
    void set_new_encryption(const NewEncryption& encryption) noexcept { _new = encryption; }
    // The document's memory of the object streams it compressed before;
    // null compresses every one.
    void set_packed_streams(CPdfPackedStreams* packs) noexcept { _packs = packs; }

    // Writes the whole file into out, which stands at offset 0. Raises
    // kPdfErrorWriteDocument when writing fails,
    // kPdfErrorCastPositiveOverflow for a file past 4 GiB,
    // kPdfErrorMalformedInput when a custom procedure answers outside its
    // buffer.
    void write(fz_output* out);

private:
    void init_security();
    void collect_objects(pdf_obj* obj, bool grouping);
    void build_object_streams();
    void write_header();
    void write_objects();
    void write_indirect_object(int num);
    void write_object_streams();
    void write_object_stream(ObjectStreamGroup& group);
    void write_xref_stream();
    void write_xref_table();
    // The trailer's entries (no "<<", /Size or ">>"); new_id is the
    // identifier given to a file that has none.
    void write_trailer_entries(const std::string& new_id);
    std::string digest_of(const std::string& layout);
    // The text of object num as the file has it, for objects MuPDF could
    // not parse, and the references in such a text.
    std::string source_text(int num);
    std::vector<std::pair<int, int>> references_in(const std::string& text) const;
    std::int64_t tell();
    void write_text(const std::string& text);
    int generation(int num);
    bool is_marked(int num) const noexcept { return _creator_mark[static_cast<std::size_t>(num)] == _creator_id; }

    fz_context* _ctx;
    pdf_document* _doc;
    bool _from_file;
    int _version;
    fz_output* _out = nullptr;

    std::vector<ObjectStreamGroup> _object_stream_groups;
    std::set<int> _pending_object_numbers;
    PdfSaveFlags _save_flags;
    int _creator_id;
    int _last_object_number = 0;
    // By object number: the id of the last writer whose walk reached it,
    // the group holding it (0 for none), where it was written (-1 not).
    std::vector<int> _creator_mark;
    std::vector<std::uint32_t> _object_stream_number;
    std::vector<std::int64_t> _offset;

    std::map<int, std::string> _verbatim; // unparsed objects: their text

    pdf_crypt* _crypt = nullptr; // the kept security of the source, or null
    int _encrypt_number = 0;     // the /Encrypt dictionary's object, 0 for none or direct
    CustomEncryption _custom;
    NewEncryption _new;
    bool _openssl_aes256 = false; // stream data of a new AES-256 encryption
    CPdfPackedStreams* _packs = nullptr;
};

#endif // KESTROVA_PDFSDK_PDF_CREATOR_H
