// kit::Document: one PDF document over MuPDF. Every operation holds the
// document's recursive mutex around its MuPDF calls and raises kit::Error on
// failure. Handles (Obj, Page) keep the document's state alive.
#ifndef KESTROVA_PDFSDK_KIT_DOCUMENT_H
#define KESTROVA_PDFSDK_KIT_DOCUMENT_H

#include "kit_obj.h"
#include "kit_page.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

enum class SaveKind { Incremental, Full, Linearized };

class Document {
public:
    // Opens a file; its incremental saves append to it.
    static Document open(const std::string& path);
    // Opens bytes the document keeps; it has no file until saved to one.
    static Document open_bytes(std::vector<unsigned char> bytes);
    // A new document without pages.
    static Document create();

    Document(Document&&) noexcept = default;
    Document& operator=(Document&&) noexcept = default;
    ~Document() = default;

    // Frees the MuPDF document; every later call raises kit::Error.
    void close();
    bool is_closed() const;

    // Whether MuPDF had to rebuild the cross-reference table to read it.
    bool was_repaired() const;
    bool needs_password() const;
    // The standard security handler with this password; true when it
    // opens the document (always for an unencrypted one).
    bool authenticate(const std::string& password);
    bool is_unlocked() const;

    // Info: whether a dictionary is there, and its entries as text.
    bool has_info() const;
    std::optional<std::string> info_text(std::string_view key) const;
    void set_info_text(std::string_view key, std::string_view utf8);

    int page_count() const;
    Page page(int index) const; // 0-based

    Obj trailer() const;
    Obj catalog() const;
    int object_count() const;
    Obj object(int number) const; // a reference to an indirect object

    Obj new_null() const;
    Obj new_bool(bool value) const;
    Obj new_int(long long value) const;
    Obj new_real(double value) const;
    Obj new_name(std::string_view name) const;
    Obj new_string(std::string_view bytes) const;
    Obj new_text(std::string_view utf8) const;
    Obj new_array(int capacity = 4) const;
    Obj new_dict(int capacity = 4) const;
    // Makes value an indirect object of its own; returns the reference.
    Obj add_object(const Obj& value);
    Obj add_stream(const Obj& dict, const std::vector<unsigned char>& bytes, bool compressed);

    // Saves. An incremental save appends one update to the document's file
    // (fsync'd; a failed write leaves the file as it was) and turns into a
    // full save where the file cannot take one. Full saves write a
    // temporary file beside the target and rename it; the target becomes
    // the document's file. Each returns what it wrote.
    SaveKind save_incremental();
    // Whether save_incremental appends to the file, not rewrites it.
    bool can_append() const;
    // The document's current file bytes plus the update, as a new file.
    SaveKind save_incremental_as(const std::string& path);
    // Rewrites everything reachable, dropping the rest; numbers are kept.
    void save_full(const std::string& path);
    // A linearised copy; the next save of this document is full.
    void save_linearized(const std::string& path);
    // A full rewrite into memory; the document's file is not touched.
    std::vector<unsigned char> save_to_buffer() const;

    const std::string& file_path() const;
    bool has_file() const;
    // The document's file as the kit last wrote or read it (unsaved edits
    // are not in it).
    std::vector<unsigned char> file_bytes() const;

    std::recursive_mutex& mutex() const { return _core->mutex; }
    const CorePtr& core() const { return _core; }

private:
    explicit Document(CorePtr core) : _core(std::move(core)) {}
    CorePtr _core;
};

// MuPDF calls the kit made so far, on all threads (for tests).
unsigned long long mupdf_calls();

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_DOCUMENT_H
