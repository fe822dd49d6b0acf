#include "kit_render.h"

#include "kit_error.h"
#include "kit_text_split.h"

#include <climits>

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

struct DropPage {
    fz_context* ctx;
    pdf_page* page;
    ~DropPage() { fz_drop_page(ctx, &page->super); }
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

struct DropBuffer {
    fz_context* ctx;
    fz_buffer* buffer;
    ~DropBuffer() { fz_drop_buffer(ctx, buffer); }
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

void remember(DocumentCore& core, int index, const std::shared_ptr<const PageDisplayLists>& lists)
{
    std::lock_guard<std::mutex> quick(core.lists_mutex);
    core.lists_by_index[index] = lists;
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

std::shared_ptr<const PageDisplayLists> display_lists(const Document& document, int index)
{
    const CorePtr& core = document.core();
    {
        // Every write counts in edits, so lists of an index at the current
        // count are that page's, whatever moved since.
        std::lock_guard<std::mutex> quick(core->lists_mutex);
        const auto found = core->lists_by_index.find(index);
        if (found != core->lists_by_index.end() && found->second->edits == core->edits.load(std::memory_order_acquire))
            return found->second;
    }
    Lock hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    if (index < 0 || index >= document.page_count())
        KIT_FAIL(Error::kArgument, "page index out of range");
    const int number = KIT_FZ(ctx, pdf_to_num(ctx, pdf_lookup_page_obj(ctx, doc, index)));
    const std::uint64_t edits = core->edits.load(std::memory_order_relaxed);
    if (number > 0) {
        auto found = core->display_lists.find(number);
        if (found != core->display_lists.end() && found->second->edits == edits) {
            remember(*core, index, found->second);
            return found->second;
        }
    }
    auto lists = std::make_shared<PageDisplayLists>();
    lists->base = core->base;
    lists->edits = edits;
    // A page loaded for these lists alone: the kit keeps no pdf_page, so
    // MuPDF reads the annotation array as it stands now.
    DropPage page{ctx, KIT_FZ(ctx, pdf_load_page(ctx, doc, index))};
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
    if (number > 0) {
        core->display_lists[number] = lists;
        remember(*core, index, lists);
    }
    return lists;
}

bool render(const PageDisplayLists& lists, const Matrix& device, unsigned char* pixels, int width, int height,
            std::size_t stride, const RenderOptions& options, RenderCancel* cancel)
{
    if (width <= 0 || height <= 0 || !pixels || stride < static_cast<std::size_t>(width) * 4 ||
        stride > static_cast<std::size_t>(INT_MAX))
        KIT_FAIL(Error::kArgument, "bad pixel buffer");
    fz_context* ctx = lists.base->thread_context();
    const int row = static_cast<int>(stride);
    DropPixmap pixmap{ctx, KIT_FZ(ctx, fz_new_pixmap_with_data(ctx, fz_device_bgr(ctx), width, height, nullptr, 1,
                                                               row, pixels))};
    draw_lists(ctx, lists, pixmap.pixmap, to_fz(device), options, cancel);
    return !aborted(cancel);
}

std::vector<unsigned char> render_png(const PageDisplayLists& lists, const Matrix& device, int width, int height,
                                      const RenderOptions& options, bool invert, RenderCancel* cancel)
{
    if (width <= 0 || height <= 0)
        KIT_FAIL(Error::kArgument, "bad image size");
    fz_context* ctx = lists.base->thread_context();
    DropPixmap pixmap{ctx, KIT_FZ(ctx, fz_new_pixmap(ctx, fz_device_rgb(ctx), width, height, nullptr, 0))};
    fz_pixmap* pix = pixmap.pixmap;
    KIT_FZ(ctx, fz_clear_pixmap_with_value(ctx, pix, 255));
    draw_lists(ctx, lists, pix, to_fz(device), options, cancel);
    if (aborted(cancel))
        return {};
    if (invert)
        KIT_FZ(ctx, fz_invert_pixmap(ctx, pix));
    DropBuffer png{ctx, KIT_FZ(ctx, fz_new_buffer_from_pixmap_as_png(ctx, pix, fz_default_color_params))};
    unsigned char* data = nullptr;
    unsigned char** into = &data;
    const std::size_t size = KIT_FZ(ctx, fz_buffer_storage(ctx, png.buffer, into));
    return std::vector<unsigned char>(data, data + size);
}

} // namespace kit
