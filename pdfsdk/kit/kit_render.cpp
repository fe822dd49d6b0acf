#include "kit_render.h"

#include "kit_context.h"
#include "kit_error.h"
#include "kit_glyph_store.h"
#include "kit_text_split.h"

#include "pr_repaired_file.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <future>
#include <thread>

namespace kit {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Drops MuPDF objects on the way out, whatever raised.
struct DropList {
    fz_context* ctx;
    fz_display_list* list;
    ~DropList()
    {
        if (list)
            fz_drop_display_list(ctx, list);
    }
    fz_display_list* release()
    {
        fz_display_list* out = list;
        list = nullptr;
        return out;
    }
};

struct DropDevice {
    fz_context* ctx;
    fz_device* device;
    ~DropDevice() { fz_drop_device(ctx, device); }
};

struct DropRenderPage {
    fz_context* ctx;
    pdf_page* page;
    ~DropRenderPage() { fz_drop_page(ctx, &page->super); }
};

struct DropPixmap {
    fz_context* ctx;
    fz_pixmap* pixmap;
    ~DropPixmap() { fz_drop_pixmap(ctx, pixmap); }
};

struct DropPath {
    fz_context* ctx;
    fz_path* path;
    ~DropPath() { fz_drop_path(ctx, path); }
};

using RunPage = void (*)(fz_context*, pdf_page*, fz_device*, fz_matrix, fz_cookie*);

fz_display_list* record(fz_context* ctx, pdf_page* page, fz_matrix to_user, RunPage run)
{
    DropList list{ctx, KIT_FZ(ctx, fz_new_display_list(ctx, fz_infinite_rect))};
    fz_display_list* target = list.list;
    DropDevice device{ctx, KIT_FZ(ctx, fz_new_list_device(ctx, target))};
    // Text goes into the list in runs, so a tile draws only the glyphs it covers.
    DropDevice split{ctx, KIT_FZ(ctx, new_text_split_device(ctx, device.device))};
    fz_device* dev = split.device;
    KIT_FZ(ctx, run(ctx, page, dev, to_user, nullptr));
    KIT_FZ(ctx, fz_close_device(ctx, dev));
    return list.release();
}

fz_matrix to_fz(const Matrix& m)
{
    return fz_make_matrix(static_cast<float>(m.a), static_cast<float>(m.b), static_cast<float>(m.c),
                          static_cast<float>(m.d), static_cast<float>(m.e), static_cast<float>(m.f));
}

bool aborted(const RenderCancel* cancel)
{
    return cancel && cancel->cancelled();
}

struct DropRenderBuffer {
    fz_context* ctx;
    fz_buffer* buffer;
    ~DropRenderBuffer() { fz_drop_buffer(ctx, buffer); }
};

void draw_lists(fz_context* ctx, const PageDisplayLists& lists, fz_pixmap* pix, const fz_matrix& ctm,
                const RenderOptions& options, RenderCancel* cancel)
{
    fz_cookie* cookie = cancel ? cancel->cookie() : nullptr;
    DropDevice draw{ctx, KIT_FZ(ctx, fz_new_draw_device(ctx, fz_identity, pix))};
    fz_device* dev = draw.device;
    const fz_rect area = fz_make_rect(0, 0, static_cast<float>(pix->w), static_cast<float>(pix->h));
    KIT_FZ(ctx, fz_run_display_list(ctx, lists.contents, dev, ctm, area, cookie));
    if (options.annotations && !aborted(cancel)) {
        KIT_FZ(ctx, fz_run_display_list(ctx, lists.annotations, dev, ctm, area, cookie));
        if (!aborted(cancel))
            KIT_FZ(ctx, fz_run_display_list(ctx, lists.widgets, dev, ctm, area, cookie));
    }
    if (options.highlight_forms && !lists.widget_rects.empty() && !aborted(cancel)) {
        DropPath path{ctx, KIT_FZ(ctx, fz_new_path(ctx))};
        fz_path* shape = path.path;
        for (const Rect& r : lists.widget_rects) {
            const float x0 = static_cast<float>(r.x1), y0 = static_cast<float>(r.y1);
            const float x1 = static_cast<float>(r.x2), y1 = static_cast<float>(r.y2);
            KIT_FZ(ctx, fz_rectto(ctx, shape, x0, y0, x1, y1));
        }
        static const float tint[3] = {0.6f, 0.75f, 1.0f};
        KIT_FZ(ctx, fz_fill_path(ctx, dev, shape, 0, ctm, fz_device_rgb(ctx), tint, 0.35f, fz_default_color_params));
    }
    KIT_FZ(ctx, fz_close_device(ctx, dev));
}

// Records the lists of page index of doc, loading the page for them alone:
// the kit keeps no pdf_page, so MuPDF reads the annotation array as it
// stands now.
std::shared_ptr<PageDisplayLists> record_page(fz_context* ctx, const CorePtr& core, pdf_document* doc, int index,
                                              std::uint64_t edits)
{
    auto lists = std::make_shared<PageDisplayLists>();
    lists->base = core->base;
    lists->edits = edits;
    PageMemoryScope bounded;
    DropRenderPage page{ctx, KIT_FZ(ctx, pdf_load_page(ctx, doc, index))};
    pdf_page* loaded = page.page;
    fz_matrix page_ctm = fz_identity;
    fz_matrix* into = &page_ctm;
    KIT_FZ(ctx, pdf_page_transform(ctx, loaded, nullptr, into));
    const fz_matrix to_user = fz_invert_matrix(page_ctm);
    lists->contents = record(ctx, loaded, to_user, &pdf_run_page_contents);
    lists->annotations = record(ctx, loaded, to_user, &pdf_run_page_annots);
    lists->widgets = record(ctx, loaded, to_user, &pdf_run_page_widgets);
    for (pdf_annot* widget = KIT_FZ(ctx, pdf_first_widget(ctx, loaded)); widget;
         widget = KIT_FZ(ctx, pdf_next_widget(ctx, widget))) {
        fz_rect rect{};
        fz_rect* out = &rect;
        KIT_FZ(ctx, (void)(*out = pdf_dict_get_rect(ctx, pdf_annot_obj(ctx, widget), PDF_NAME(Rect))));
        if (!fz_is_empty_rect(rect))
            lists->widget_rects.push_back(Rect{rect.x0, rect.y0, rect.x1, rect.y1});
    }
    lists->over_memory_bound = bounded.refused();
    return lists;
}

// Copies beside the document: as many as can build at once with it.
int max_replicas()
{
    static const int count = [] {
        const unsigned cores = std::thread::hardware_concurrency();
        return static_cast<int>(std::clamp(cores, 1u, 8u)) - 1;
    }();
    return count;
}

pdf_document* open_replica(fz_context* ctx, const Replicas& replicas, const DocumentCore& core)
{
    pdf_document* doc = nullptr;
    if (replicas.from_bytes) {
        const unsigned char* data = core.source.data();
        const std::size_t size = core.source.size();
        fz_stream* stream = KIT_FZ(ctx, fz_open_memory(ctx, data, size));
        struct Drop {
            fz_context* ctx;
            fz_stream* stream;
            ~Drop() { fz_drop_stream(ctx, stream); }
        } drop{ctx, stream};
        doc = KIT_FZ(ctx, pdf_open_document_with_stream(ctx, stream));
    } else {
        const char* name = replicas.path.c_str();
        doc = KIT_FZ(ctx, pdf_open_document(ctx, name));
    }
    if (doc->file_size != replicas.size || doc->startxref != replicas.startxref) {
        pdf_drop_document(ctx, doc);
        KIT_FAIL(Error::kState, "the file changed since it was opened");
    }
    // Read as the document itself was.
    settle_repaired_file(ctx, doc);
    return doc;
}

// A copy for this thread's build, or null when none can be had now.
pdf_document* take_replica(fz_context* ctx, DocumentCore& core)
{
    Replicas& replicas = core.replicas;
    {
        std::lock_guard<std::mutex> hold(replicas.mutex);
        if (!replicas.idle.empty()) {
            pdf_document* doc = replicas.idle.back();
            replicas.idle.pop_back();
            return doc;
        }
        if (replicas.failed || replicas.made >= max_replicas())
            return nullptr;
        ++replicas.made;
    }
    try {
        return open_replica(ctx, replicas, core);
    } catch (...) {
        // The document itself still builds every page.
        std::lock_guard<std::mutex> hold(replicas.mutex);
        --replicas.made;
        replicas.failed = true;
        return nullptr;
    }
}

// Gives a copy back, or drops it once the document has changed: it then
// no longer shows the document's pages.
void give_back(fz_context* ctx, DocumentCore& core, pdf_document* doc)
{
    if (core.edits.load(std::memory_order_acquire) == 0) {
        std::lock_guard<std::mutex> hold(core.replicas.mutex);
        core.replicas.idle.push_back(doc);
        return;
    }
    pdf_drop_document(ctx, doc);
    core.drop_idle_replicas();
}

// The copy this thread builds on and the fonts its fellow copies share.
struct ReplicaBuild {
    pdf_document* doc = nullptr;
    Replicas* replicas = nullptr;
};

thread_local ReplicaBuild replica_build;

struct BuildingOn {
    ReplicaBuild before;
    BuildingOn(pdf_document* doc, Replicas& replicas) : before(replica_build) { replica_build = {doc, &replicas}; }
    ~BuildingOn() { replica_build = before; }
    BuildingOn(const BuildingOn&) = delete;
    BuildingOn& operator=(const BuildingOn&) = delete;
};

// The lists built on a copy, or null when no copy may or can build them.
std::shared_ptr<const PageDisplayLists> build_on_replica(DocumentCore& core, const CorePtr& owner, int index)
{
    if (!core.replicas.enabled || core.edits.load(std::memory_order_acquire) != 0)
        return nullptr;
    fz_context* ctx = core.ctx();
    pdf_document* doc = take_replica(ctx, core);
    if (!doc)
        return nullptr;
    struct GiveBack {
        fz_context* ctx;
        DocumentCore& core;
        pdf_document* doc;
        ~GiveBack() { give_back(ctx, core, doc); }
    } lent{ctx, core, doc};
    if (index < 0 || index >= KIT_FZ(ctx, pdf_count_pages(ctx, doc)))
        KIT_FAIL(Error::kArgument, "page index out of range");
    std::shared_ptr<const PageDisplayLists> lists;
    {
        BuildingOn building(doc, core.replicas);
        lists = record_page(ctx, owner, doc, index, 0);
    }
    // A write meanwhile: the copy's page may not be the document's any more.
    if (core.edits.load(std::memory_order_acquire) != 0)
        return nullptr;
    return lists;
}

// The lists built on the document itself, under its mutex.
std::shared_ptr<const PageDisplayLists> build_on_document(const Document& document, const CorePtr& core, int index)
{
    Lock hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    if (index < 0 || index >= document.page_count())
        KIT_FAIL(Error::kArgument, "page index out of range");
    const int number = KIT_FZ(ctx, pdf_to_num(ctx, pdf_lookup_page_obj(ctx, doc, index)));
    const std::uint64_t edits = core->edits.load(std::memory_order_relaxed);
    if (number > 0) {
        auto found = core->display_lists.find(number);
        if (found != core->display_lists.end() && found->second->edits == edits)
            return found->second;
    }
    std::shared_ptr<const PageDisplayLists> lists = record_page(ctx, core, doc, index, edits);
    if (number > 0)
        core->display_lists[number] = lists;
    return lists;
}

std::shared_ptr<const PageDisplayLists> build(const Document& document, const CorePtr& core, int index)
{
    if (std::shared_ptr<const PageDisplayLists> lists = build_on_replica(*core, core, index))
        return lists;
    return build_on_document(document, core, index);
}

// The fonts doc shares with its fellow copies, when this thread builds on
// doc as a copy.
Replicas* sharing_fonts(const pdf_document* doc) noexcept
{
    const ReplicaBuild& build = replica_build;
    return build.doc && build.doc == doc ? build.replicas : nullptr;
}

struct SharedFont {
    pdf_font_desc* desc = nullptr; // kept for the caller
    bool load = false;             // the caller loads and hands it over
};

// The font of object number, once a copy loaded it; waits while another
// thread loads it. Neither found nor to load: the caller loads its own.
SharedFont find_shared_font(fz_context* ctx, Replicas& replicas, int number) noexcept
{
    try {
        std::unique_lock<std::mutex> hold(replicas.fonts_mutex);
        for (;;) {
            const auto found = replicas.fonts.find(number);
            if (found == replicas.fonts.end()) {
                replicas.fonts.emplace(number, Replicas::Font{nullptr, std::this_thread::get_id()});
                return {nullptr, true};
            }
            if (found->second.desc)
                return {pdf_keep_font(ctx, found->second.desc), false};
            if (found->second.own)
                return {};
            // This thread loading it already (a font drawing with fonts).
            if (found->second.loader == std::this_thread::get_id())
                return {};
            replicas.font_loaded.wait(hold);
        }
    } catch (...) {
        return {};
    }
}

// Hands over what this thread loaded (null when it failed: the next copy
// to ask loads it again; a font the kit does not bound stays the loader's).
void share_font(fz_context* ctx, Replicas& replicas, int number, pdf_font_desc* desc) noexcept
{
    {
        std::lock_guard<std::mutex> hold(replicas.fonts_mutex);
        const auto found = replicas.fonts.find(number);
        if (found != replicas.fonts.end() && !found->second.desc) {
            if (!desc)
                replicas.fonts.erase(found);
            else if (bounds_kept(desc->font))
                found->second.desc = pdf_keep_font(ctx, desc);
            else
                found->second.own = true;
        }
    }
    replicas.font_loaded.notify_all();
}

} // namespace

PageDisplayLists::~PageDisplayLists()
{
    if (!base)
        return;
    try {
        fz_context* ctx = base->thread_context();
        fz_drop_display_list(ctx, contents);
        fz_drop_display_list(ctx, annotations);
        fz_drop_display_list(ctx, widgets);
    } catch (...) {
        // No context on this thread: the lists leak rather than crash.
    }
}

void RenderCancel::cancel() noexcept
{
    __atomic_store_n(&_cookie.abort, 1, __ATOMIC_RELAXED);
}

bool RenderCancel::cancelled() const noexcept
{
    return __atomic_load_n(&_cookie.abort, __ATOMIC_RELAXED) != 0;
}

void RenderCancel::reset() noexcept
{
    __atomic_store_n(&_cookie.abort, 0, __ATOMIC_RELAXED);
    _cookie.progress = 0;
    _cookie.progress_max = 0;
    _cookie.errors = 0;
    _cookie.incomplete = 0;
}

struct PendingLists {
    std::uint64_t edits = 0;
    // Null when a build ahead found no copy to build on: the waiter builds.
    std::shared_future<std::shared_ptr<const PageDisplayLists>> lists;
};

namespace {

using Promise = std::promise<std::shared_ptr<const PageDisplayLists>>;

// Registers this thread as the builder of index's lists, or gives the lists
// or build already there.
struct Claim {
    std::shared_ptr<const PageDisplayLists> built;
    std::shared_ptr<PendingLists> theirs;
    std::shared_ptr<PendingLists> ours;
};

Claim claim(DocumentCore& core, int index, Promise& promise)
{
    // Every write counts in edits, so lists of an index at the current
    // count are that page's, whatever moved since.
    std::lock_guard<std::mutex> quick(core.lists_mutex);
    const std::uint64_t edits = core.edits.load(std::memory_order_acquire);
    const auto found = core.lists_by_index.find(index);
    if (found != core.lists_by_index.end() && found->second->edits == edits)
        return {found->second, nullptr, nullptr};
    std::shared_ptr<PendingLists>& slot = core.building[index];
    if (slot && slot->edits == edits)
        return {nullptr, slot, nullptr};
    slot = std::make_shared<PendingLists>();
    slot->edits = edits;
    slot->lists = promise.get_future().share();
    return {nullptr, nullptr, slot};
}

void release(DocumentCore& core, int index, const std::shared_ptr<PendingLists>& ours,
             const std::shared_ptr<const PageDisplayLists>& lists)
{
    std::lock_guard<std::mutex> quick(core.lists_mutex);
    const auto slot = core.building.find(index);
    if (slot != core.building.end() && slot->second == ours)
        core.building.erase(slot);
    // Lists of an older count are not kept: a write came meanwhile.
    if (lists && lists->edits == core.edits.load(std::memory_order_acquire))
        core.lists_by_index[index] = lists;
}

// Pages ahead a thread waiting for another's build may build meanwhile.
constexpr int kBuildAhead = 8;

// While another thread builds the page it waits for, a thread builds the
// next pages on copies of the document, one after another while that build
// lasts and copies are free: a viewer's next tiles are mostly of the next
// pages, and otherwise the threads would wait for each page's build in turn.
// next is the first page to try; it returns the one after the page it
// built, or past the range when nothing was left to build.
int build_ahead(const CorePtr& core, int index, int next)
{
    if (!core->replicas.enabled || core->edits.load(std::memory_order_acquire) != 0)
        return index + kBuildAhead + 1;
    for (; next <= index + kBuildAhead; ++next) {
        Promise promise;
        Claim claimed = claim(*core, next, promise);
        if (!claimed.ours)
            continue;
        std::shared_ptr<const PageDisplayLists> lists;
        try {
            lists = build_on_replica(*core, core, next);
        } catch (...) {
            // Past the last page, or a page that fails: its own caller sees why.
        }
        promise.set_value(lists);
        release(*core, next, claimed.ours, lists);
        // No copy was free: the others are all building.
        return lists ? next + 1 : index + kBuildAhead + 1;
    }
    return next;
}

} // namespace

std::shared_ptr<const PageDisplayLists> display_lists(const Document& document, int index)
{
    const CorePtr& core = document.core();
    for (;;) {
        Promise promise;
        Claim claimed = claim(*core, index, promise);
        if (claimed.built)
            return claimed.built;
        if (claimed.theirs) {
            // A page's lists are built once; other pages' builds go on beside.
            for (int next = index + 1;
                 next <= index + kBuildAhead &&
                 claimed.theirs->lists.wait_for(std::chrono::seconds(0)) != std::future_status::ready;)
                next = build_ahead(core, index, next);
            if (std::shared_ptr<const PageDisplayLists> lists = claimed.theirs->lists.get())
                return lists;
            continue;
        }
        std::shared_ptr<const PageDisplayLists> lists;
        try {
            lists = build(document, core, index);
        } catch (...) {
            promise.set_exception(std::current_exception());
            release(*core, index, claimed.ours, nullptr);
            throw;
        }
        promise.set_value(lists);
        release(*core, index, claimed.ours, lists);
        return lists;
    }
}

bool render(const PageDisplayLists& lists, const Matrix& device, unsigned char* pixels, int width, int height,
            std::size_t stride, const RenderOptions& options, RenderCancel* cancel, RenderReport* report)
{
    if (width <= 0 || height <= 0 || !pixels || stride < static_cast<std::size_t>(width) * 4 ||
        stride > static_cast<std::size_t>(INT_MAX))
        KIT_FAIL(Error::kArgument, "bad pixel buffer");
    fz_context* ctx = lists.base->thread_context();
    const int row = static_cast<int>(stride);
    DropPixmap pixmap{ctx, KIT_FZ(ctx, fz_new_pixmap_with_data(ctx, fz_device_bgr(ctx), width, height, nullptr, 1,
                                                               row, pixels))};
    PageMemoryScope bounded;
    draw_lists(ctx, lists, pixmap.pixmap, to_fz(device), options, cancel);
    if (report)
        report->over_memory_bound = lists.over_memory_bound || bounded.refused();
    return !aborted(cancel);
}

std::vector<unsigned char> render_png(const PageDisplayLists& lists, const Matrix& device, int width, int height,
                                      const RenderOptions& options, bool invert, RenderCancel* cancel,
                                      RenderReport* report)
{
    if (width <= 0 || height <= 0)
        KIT_FAIL(Error::kArgument, "bad image size");
    fz_context* ctx = lists.base->thread_context();
    DropPixmap pixmap{ctx, KIT_FZ(ctx, fz_new_pixmap(ctx, fz_device_rgb(ctx), width, height, nullptr, 0))};
    fz_pixmap* pix = pixmap.pixmap;
    KIT_FZ(ctx, fz_clear_pixmap_with_value(ctx, pix, 255));
    {
        PageMemoryScope bounded;
        draw_lists(ctx, lists, pix, to_fz(device), options, cancel);
        if (report)
            report->over_memory_bound = lists.over_memory_bound || bounded.refused();
    }
    if (aborted(cancel))
        return {};
    if (invert)
        KIT_FZ(ctx, fz_invert_pixmap(ctx, pix));
    DropRenderBuffer png{ctx, KIT_FZ(ctx, fz_new_buffer_from_pixmap_as_png(ctx, pix, fz_default_color_params))};
    unsigned char* data = nullptr;
    unsigned char** into = &data;
    const std::size_t size = KIT_FZ(ctx, fz_buffer_storage(ctx, png.buffer, into));
    return std::vector<unsigned char>(data, data + size);
}

} // namespace kit

// The interpreter loads a page's fonts through pdf_load_font, which the kit
// links wrapped (CMakeLists.txt): a copy building lists takes the font its
// fellow copies loaded. MuPDF raises by longjmp, so no frame here holds
// anything to unwind across its calls.
extern "C" {
pdf_font_desc* __real_pdf_load_font(fz_context* ctx, pdf_document* doc, pdf_obj* rdb, pdf_obj* obj);

pdf_font_desc* __wrap_pdf_load_font(fz_context* ctx, pdf_document* doc, pdf_obj* rdb, pdf_obj* obj)
{
    kit::Replicas* replicas = kit::sharing_fonts(doc);
    if (!replicas || !pdf_is_indirect(ctx, obj) ||
        pdf_name_eq(ctx, pdf_dict_get(ctx, obj, PDF_NAME(Subtype)), PDF_NAME(Type3)))
        return __real_pdf_load_font(ctx, doc, rdb, obj);
    const int number = pdf_to_num(ctx, obj);
    const kit::SharedFont shared = kit::find_shared_font(ctx, *replicas, number);
    if (shared.desc)
        return shared.desc;
    if (!shared.load)
        return __real_pdf_load_font(ctx, doc, rdb, obj);
    pdf_font_desc* volatile desc = nullptr;
    fz_try(ctx) { desc = __real_pdf_load_font(ctx, doc, rdb, obj); }
    fz_catch(ctx)
    {
        kit::share_font(ctx, *replicas, number, nullptr);
        fz_rethrow(ctx);
    }
    kit::share_font(ctx, *replicas, number, desc);
    return desc;
}
}
