// What a kit document's handles share: the MuPDF document, the context it
// was made with, the mutex held around every MuPDF call on it, and what the
// kit knows of the file an incremental save appends to.
#ifndef KESTROVA_PDFSDK_KIT_DOCUMENT_CORE_H
#define KESTROVA_PDFSDK_KIT_DOCUMENT_CORE_H

#include "kit_context.h"

#include <mupdf/pdf.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace kit {

using Digest = std::array<unsigned char, 16>;

// The file the document's incremental saves go to, as the kit last wrote or
// read it.
struct FileState {
    // Empty while the document reads the bytes it was opened from.
    std::string path;
    std::int64_t size = 0;
    std::int64_t startxref = 0;
    // After a full save the kit knows every object the file holds
    // (reachable); before it, the file holds what MuPDF read from it.
    bool objects_known = false;
    std::vector<bool> reachable;
    // Digests of objects MuPDF holds as changed, as the file holds them.
    std::unordered_map<int, Digest> written;
    // Set when the file no longer matches the document's numbering
    // (repaired, linearised) or the document has no file.
    bool next_save_full = false;
};

struct PageDisplayLists;

// A font the content writer embedded, by family.
struct EmbeddedFont {
    int object = 0;
    std::string path;
    int index = 0;
};

// Copies of a document as it was opened, each used by one thread at a time
// to build display lists beside the others. MuPDF reads a document on one
// thread at a time, so lists of different pages of one document could only
// be built one after another; copies read the same bytes and give the same
// pages while the kit has made no write.
struct Replicas {
    // What the copies open: the path with the size and startxref MuPDF read
    // there (a file that changed since gives no copies), or the bytes the
    // document reads.
    std::string path;
    std::int64_t size = 0;
    std::int64_t startxref = 0;
    bool from_bytes = false;
    bool enabled = false;

    std::mutex mutex;
    std::vector<pdf_document*> idle;
    int made = 0;
    bool failed = false;

    // Fonts the copies load, by object number: every copy reads the same
    // font objects, and each loading its own made a FreeType face and
    // looked up the encoding's glyph names again, one copy after another
    // under FreeType's lock. The first copy to ask loads; the others wait
    // for it. Type 3 fonts are each copy's own (they draw from its objects).
    // Fonts whose glyph bounds MuPDF would compute itself are each copy's
    // too: it fills their bounds cache without a lock.
    struct Font {
        pdf_font_desc* desc = nullptr; // kept; null while loading
        std::thread::id loader;
        bool own = false; // each copy loads its own
    };
    std::mutex fonts_mutex;
    std::condition_variable font_loaded;
    std::unordered_map<int, Font> fonts;
};

struct PendingLists;

struct DocumentCore {
    std::shared_ptr<BaseContext> base;
    mutable std::recursive_mutex mutex;
    pdf_document* doc = nullptr;
    // Bytes a document opened from memory reads from; they outlive doc.
    std::vector<unsigned char> source;
    FileState file;
    // Asked once at open: pdf_needs_password tries the empty password
    // again, which leaves a document unlocked by another password with the
    // wrong key (its strings then read as garbage).
    bool needs_password = false;
    bool unlocked = false;
    // The password that opened it, for the copy a linearised save reopens.
    std::string password;
    // Counts the kit's writes; display lists built at an older count are
    // rebuilt, since any write may have touched their page or annotations.
    std::atomic<std::uint64_t> edits{0};
    // Display lists of pages by page object number, under mutex.
    std::unordered_map<int, std::shared_ptr<const PageDisplayLists>> display_lists;
    // The same lists by page index, under lists_mutex alone: a tile of a
    // page whose lists are built waits for no other page's build.
    mutable std::mutex lists_mutex;
    std::unordered_map<int, std::shared_ptr<const PageDisplayLists>> lists_by_index;
    // Pages whose lists a thread is building, by index, under lists_mutex:
    // a thread wanting the same page waits for that build alone.
    std::unordered_map<int, std::shared_ptr<PendingLists>> building;
    Replicas replicas;
    // Fonts of appearances, embedded once per family, under mutex.
    std::unordered_map<std::string, EmbeddedFont> embedded_fonts;

    DocumentCore() : base(BaseContext::acquire()) {}
    ~DocumentCore();
    DocumentCore(const DocumentCore&) = delete;
    DocumentCore& operator=(const DocumentCore&) = delete;

    fz_context* ctx() const { return base->thread_context(); }
    // The document, or kit::Error when it was closed.
    pdf_document* live() const;
    // Called by every kit write.
    void touch() { edits.fetch_add(1, std::memory_order_relaxed); }
    // Drops the copies no thread is using; later ones are dropped as they
    // come back.
    void drop_idle_replicas() noexcept;
};

using CorePtr = std::shared_ptr<DocumentCore>;

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_DOCUMENT_CORE_H
