/*
 * Turns content text, encoded images, font families and pages of other documents into objects of
 * one PDF document, mostly for use by form XObjects. Images and fonts are added first and get
 * short resource names, which the caller writes into its content; finish then looks those names up
 * in the writer's maps and builds the Resources dictionary from them. Text must be encoded with a
 * font the same writer has added, since the codes are that face's glyph numbers. The static
 * helpers that take an fz_context are written in MuPDF's fz_try style and run through KIT_FZ while
 * the document's mutex is held. Fonts are shared across writers through the document core, while
 * the resource names belong to one writer.
 */
#include "kit_content_writer.h"

#include "kit_error.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace kit {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Serialises the fontconfig calls in find_font_face, which work on the process-wide current
// configuration. add_font takes it while already holding the document's mutex, so code under this
// lock must not go on to lock a document.
std::mutex g_fontconfig;

// Code points of UTF-8 text; a malformed sequence gives U+FFFD.
std::vector<int> code_points(std::string_view text)
{
    std::vector<int> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = p + text.size();
    while (p < end) {
        // The lead byte tells how many continuation bytes follow: 0 for ASCII, 1 to 3 for longer
        // sequences, -1 for a byte that cannot start one. The euro sign E2 82 AC gives 2.
        const unsigned char c = *p;
        int need = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // More than `need` bytes must remain, counting the lead byte, so the loop below cannot
        // read past the end of the view.
        if (need < 0 || end - p <= need) {
            out.push_back(0xFFFD);
            ++p;
            continue;
        }
        // Keeps only the payload bits of the lead byte; each continuation byte then adds six. For
        // E2 82 AC the value goes 0x2, 0x82, 0x20AC.
        int value = need == 0 ? c : need == 1 ? (c & 0x1F) : need == 2 ? (c & 0x0F) : (c & 0x07);
        bool good = true;
        for (int i = 1; i <= need; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                good = false;
                break;
            }
            value = (value << 6) | (p[i] & 0x3F);
        }
        // Surrogates and values above U+10FFFF are no characters even when the bytes are well
        // formed. Only the lead byte is skipped, so what follows is looked at again: E2 41 gives
        // U+FFFD and then 'A'.
        if (!good || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++p;
            continue;
        }
        out.push_back(value);
        p += need + 1;
    }
    return out;
}

// Folds a family name for comparison by dropping white space, hyphens and underscores and lowering
// the case, so "Liberation Sans" and "liberation-sans" both become "liberationsans". The unsigned
// char loop variable matters: std::isspace and std::tolower are undefined for negative values.
std::string squeeze(std::string_view name)
{
    std::string out;
    for (const unsigned char c : name)
        if (!std::isspace(c) && c != '-' && c != '_')
            out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

// An encoded image (and its mask as DeviceGray) added to the document;
// MuPDF's own style, called through KIT_FZ.
pdf_obj* add_image_object(fz_context* ctx, pdf_document* doc, const unsigned char* data, size_t size,
                          const unsigned char* mask, size_t mask_size, int* width, int* height)
{
    fz_buffer* buffer = nullptr;
    fz_image* image = nullptr;
    fz_buffer* mask_buffer = nullptr;
    fz_image* mask_image = nullptr;
    fz_pixmap* mask_pixmap = nullptr;
    fz_pixmap* gray = nullptr;
    fz_image* gray_image = nullptr;
    pdf_obj* ref = nullptr;
    pdf_obj* mask_ref = nullptr;
    // fz_try is built on setjmp, so a local changed inside it may have a stale value after an
    // error unless fz_var marks it. The clean-up below relies on each pointer being either null or
    // current.
    fz_var(buffer);
    fz_var(image);
    fz_var(mask_buffer);
    fz_var(mask_image);
    fz_var(mask_pixmap);
    fz_var(gray);
    fz_var(gray_image);
    fz_var(ref);
    fz_var(mask_ref);
    fz_try(ctx)
    {
        buffer = fz_new_buffer_from_copied_data(ctx, data, size);
        image = fz_new_image_from_buffer(ctx, buffer);
        // Checked before the image is added to the document. The product is taken in 64 bits
        // because 65536 x 65536 would overflow an int; 8192 x 8192 is exactly the limit and still
        // passes.
        if (image->w <= 0 || image->h <= 0 || static_cast<long long>(image->w) * image->h > kMaxImagePixels)
            fz_throw(ctx, FZ_ERROR_GENERIC, "image size out of bounds");
        if (mask) {
            mask_buffer = fz_new_buffer_from_copied_data(ctx, mask, mask_size);
            mask_image = fz_new_image_from_buffer(ctx, mask_buffer);
            if (mask_image->w <= 0 || mask_image->h <= 0 ||
                static_cast<long long>(mask_image->w) * mask_image->h > kMaxImagePixels)
                fz_throw(ctx, FZ_ERROR_GENERIC, "soft mask size out of bounds");
            // A soft mask has to be a DeviceGray image, so the mask is decoded and converted,
            // whatever colour space it came in. This needs the pixels in memory, hence the size
            // check on the mask comes first.
            mask_pixmap = fz_get_pixmap_from_image(ctx, mask_image, nullptr, nullptr, nullptr, nullptr);
            gray = fz_convert_pixmap(ctx, mask_pixmap, fz_device_gray(ctx), nullptr, nullptr, fz_default_color_params, 0);
            gray_image = fz_new_image_from_pixmap(ctx, gray, nullptr);
        }
        ref = pdf_add_image(ctx, doc, image);
        if (gray_image) {
            // The mask becomes an image object of its own, and the SMask entry ties it to the
            // picture. The dictionary takes its own reference, so mask_ref is dropped below on
            // success too.
            mask_ref = pdf_add_image(ctx, doc, gray_image);
            pdf_dict_put(ctx, ref, PDF_NAME(SMask), mask_ref);
        }
        *width = image->w;
        *height = image->h;
    }
    fz_always(ctx)
    {
        pdf_drop_obj(ctx, mask_ref);
        fz_drop_image(ctx, gray_image);
        fz_drop_pixmap(ctx, gray);
        fz_drop_pixmap(ctx, mask_pixmap);
        fz_drop_image(ctx, mask_image);
        fz_drop_buffer(ctx, mask_buffer);
        fz_drop_image(ctx, image);
        fz_drop_buffer(ctx, buffer);
    }
    fz_catch(ctx)
    {
        // Only a failure drops `ref`; on success that reference passes to the caller. It can
        // already be set here, because adding the mask comes after adding the picture and may
        // still throw.
        pdf_drop_obj(ctx, ref);
        fz_rethrow(ctx);
    }
    return ref;
}

// Tells a TIFF by its byte-order mark and the number 42 in that byte order. The size test comes
// first, so empty or very short data is answered without being read.
bool is_tiff(const unsigned char* data, size_t size)
{
    return size >= 4 && ((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
                         (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42));
}

// Page `frame` of a TIFF added as an image; the pixel limit is checked on
// what MuPDF decoded.
pdf_obj* add_tiff_frame_object(fz_context* ctx, pdf_document* doc, const unsigned char* data, size_t size, int frame,
                               int* width, int* height)
{
    fz_pixmap* pixmap = nullptr;
    fz_image* image = nullptr;
    pdf_obj* ref = nullptr;
    fz_var(pixmap);
    fz_var(image);
    fz_var(ref);
    fz_try(ctx)
    {
        pixmap = fz_load_tiff_subimage(ctx, data, size, frame);
        if (pixmap->w <= 0 || pixmap->h <= 0 || static_cast<long long>(pixmap->w) * pixmap->h > kMaxImagePixels)
            fz_throw(ctx, FZ_ERROR_GENERIC, "image size out of bounds");
        // The image holds its own reference to the pixmap, so both are dropped below whether or
        // not the object was made.
        image = fz_new_image_from_pixmap(ctx, pixmap, nullptr);
        ref = pdf_add_image(ctx, doc, image);
        *width = pixmap->w;
        *height = pixmap->h;
    }
    fz_always(ctx)
    {
        fz_drop_image(ctx, image);
        fz_drop_pixmap(ctx, pixmap);
    }
    fz_catch(ctx)
    {
        fz_rethrow(ctx);
    }
    return ref;
}

// Embeds face `index` of a font file as a CID font, whose text is shown as two-byte glyph codes;
// encode produces those. The font object is needed only for embedding and is dropped here, so
// encode works with a separately loaded copy of the same face.
pdf_obj* add_font_object(fz_context* ctx, pdf_document* doc, const char* path, int index)
{
    fz_font* font = nullptr;
    pdf_obj* ref = nullptr;
    fz_var(font);
    fz_var(ref);
    fz_try(ctx)
    {
        font = fz_new_font_from_file(ctx, nullptr, path, index, 0);
        ref = pdf_add_cid_font(ctx, doc, font);
    }
    fz_always(ctx) { fz_drop_font(ctx, font); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return ref;
}

// The page's contents as one text: each stream decoded, a newline between.
fz_buffer* page_contents(fz_context* ctx, pdf_obj* page)
{
    fz_buffer* out = nullptr;
    fz_buffer* part = nullptr;
    fz_var(out);
    fz_var(part);
    fz_try(ctx)
    {
        out = fz_new_buffer(ctx, 1024);
        pdf_obj* contents = pdf_dict_get(ctx, page, PDF_NAME(Contents));
        // Contents may be one stream or an array of them; a single one is handled as a list of
        // length 1. A page without Contents also takes one turn, fails the stream test and gives
        // an empty buffer.
        const int n = pdf_is_array(ctx, contents) ? pdf_array_len(ctx, contents) : 1;
        for (int i = 0; i < n; ++i) {
            pdf_obj* stream = pdf_is_array(ctx, contents) ? pdf_array_get(ctx, contents, i) : contents;
            if (!pdf_is_stream(ctx, stream))
                continue;
            part = pdf_load_stream(ctx, stream);
            fz_append_buffer(ctx, out, part);
            // Without a separator the last token of one stream and the first of the next would run
            // together: "RG" followed by "5 w" would read as "RG5 w".
            fz_append_byte(ctx, out, '\n');
            fz_drop_buffer(ctx, part);
            // Cleared after the drop, or the fz_always block would drop the same buffer a second
            // time when a later stream fails to load.
            part = nullptr;
        }
    }
    fz_always(ctx) { fz_drop_buffer(ctx, part); }
    fz_catch(ctx)
    {
        fz_drop_buffer(ctx, out);
        fz_rethrow(ctx);
    }
    return out;
}

// Copies the page's resources, with the objects they refer to, into the target document. The
// lookup climbs the page tree, since Resources may be inherited from a parent node. The graft map
// lasts for one call: an object referred to twice within it is copied once, but a second call
// copies it again. A page with no resources gets an empty dictionary.
pdf_obj* graft_resources(fz_context* ctx, pdf_document* target, pdf_obj* page)
{
    pdf_graft_map* map = nullptr;
    pdf_obj* out = nullptr;
    fz_var(map);
    fz_var(out);
    fz_try(ctx)
    {
        map = pdf_new_graft_map(ctx, target);
        pdf_obj* resources = pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources));
        out = resources ? pdf_graft_mapped_object(ctx, map, resources) : pdf_new_dict(ctx, target, 1);
    }
    fz_always(ctx) { pdf_drop_graft_map(ctx, map); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return out;
}

// Orders the corners as lower left, then upper right, whichever way the rectangle was given:
// x1=100, y1=50, x2=20, y2=80 becomes [20 50 100 80].
Obj rect_array(Document& doc, const Rect& r)
{
    Obj a = doc.new_array(4);
    for (const double v : {std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::max(r.x1, r.x2), std::max(r.y1, r.y2)})
        a.push(doc.new_real(v));
    return a;
}

// Writes the six numbers in the order a PDF matrix array has them, the translation e, f last.
Obj matrix_array(Document& doc, const Matrix& m)
{
    Obj a = doc.new_array(6);
    for (const double v : {m.a, m.b, m.c, m.d, m.e, m.f})
        a.push(doc.new_real(v));
    return a;
}

// The dictionary both finish methods give their stream. The matrix maps form space to the space of
// whoever draws the form, and the box is in form space, so it is not transformed here.
Obj form_dict(Document& doc, const Rect& bbox, const Matrix& matrix, const Obj& resources)
{
    Obj dict = doc.new_dict(6);
    dict.put("BBox", rect_array(doc, bbox));
    dict.put("Matrix", matrix_array(doc, matrix));
    dict.put("FormType", doc.new_int(1));
    dict.put("Subtype", doc.new_name("Form"));
    dict.put("Type", doc.new_name("XObject"));
    dict.put("Resources", resources);
    return dict;
}

} // namespace

// Asks fontconfig for its best match and accepts it only if one of the match's family names equals
// the asked one after squeeze. `path` and `index` are written only on success, so a caller can try
// several families with the same variables.
bool find_font_face(const std::string& family, std::string_view text, std::string& path, int& index)
{
    std::lock_guard lock(g_fontconfig);
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcCharSet* wanted = FcCharSetCreate();
    for (const int ucs : code_points(text))
        if (ucs > 0x20)
            FcCharSetAddChar(wanted, static_cast<FcChar32>(ucs));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Substitution applies the user's configuration and the defaults; fontconfig expects both to
    // be done before FcFontMatch.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    bool ok = false;
    if (found) {
        FcChar8* name = nullptr;
        FcChar8* file = nullptr;
        // fontconfig always answers with some face: only the asked family counts.
        for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            if (squeeze(reinterpret_cast<const char*>(name)) == squeeze(family))
                ok = true;
        if (ok && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file) {
            // The string belongs to `found`, so it is copied before that pattern is destroyed.
            path = reinterpret_cast<const char*>(file);
            index = 0;
            // The index picks a face inside a collection file; it stays 0 when the pattern has
            // none.
            FcPatternGetInteger(found, FC_INDEX, 0, &index);
        } else {
            ok = false;
        }
        FcPatternDestroy(found);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return ok;
}

// A face kept open for encode, apart from the copy embedded in the document. It remembers its
// context because fz_drop_font needs one, so the context has to outlive it.
struct ContentWriter::LoadedFont {
    fz_context* ctx = nullptr;
    fz_font* font = nullptr;
    ~LoadedFont() { fz_drop_font(ctx, font); }
};

// Keeps a reference only, so the document must outlive the writer.
ContentWriter::ContentWriter(Document& document) : _document(document) {}

ContentWriter::~ContentWriter() = default;

ImageResource ContentWriter::add_image(const std::vector<unsigned char>& bytes, const std::vector<unsigned char>* soft_mask)
{
    if (bytes.empty())
        KIT_FAIL(Error::kArgument, "no image bytes");
    const CorePtr& core = _document.core();
    Lock hold(core->mutex);
    core->touch();
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    const unsigned char* data = bytes.data();
    const size_t size = bytes.size();
    // An empty mask vector counts as no mask, just like a null pointer.
    const unsigned char* mask = soft_mask && !soft_mask->empty() ? soft_mask->data() : nullptr;
    const size_t mask_size = mask ? soft_mask->size() : 0;
    int width = 0;
    int height = 0;
    int* w = &width;
    int* h = &height;
    Obj image(core, KIT_FZ(ctx, add_image_object(ctx, doc, data, size, mask, mask_size, w, h)));
    // The map only grows, and add_image_frame numbers from the same one, so names run Im0, Im1 and
    // on without repeating. A failed image raises above and uses up no number. The same bytes
    // added twice make two objects.
    ImageResource made{"Im" + std::to_string(_images.size()), width, height};
    _images.emplace(made.name, std::move(image));
    return made;
}

int ContentWriter::image_frame_count(const std::vector<unsigned char>& bytes)
{
    // Anything but a TIFF, empty bytes included, is answered without the lock or MuPDF.
    if (!is_tiff(bytes.data(), bytes.size()))
        return 1;
    const CorePtr& core = _document.core();
    Lock hold(core->mutex);
    fz_context* ctx = core->ctx();
    const unsigned char* data = bytes.data();
    const size_t size = bytes.size();
    const int count = KIT_FZ(ctx, fz_load_tiff_subimage_count(ctx, data, size));
    return count < 1 ? 1 : count;
}

ImageResource ContentWriter::add_image_frame(const std::vector<unsigned char>& bytes, int frame)
{
    // Anything but a TIFF has just one picture, so `frame` is ignored for it. Frame 0 of a TIFF
    // goes this way too and is added from its encoded bytes rather than from a decoded pixmap.
    if (frame == 0 || !is_tiff(bytes.data(), bytes.size()))
        return add_image(bytes, nullptr);
    if (frame < 0)
        KIT_FAIL(Error::kArgument, "no such picture in the image");
    const CorePtr& core = _document.core();
    Lock hold(core->mutex);
    core->touch();
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    const unsigned char* data = bytes.data();
    const size_t size = bytes.size();
    int width = 0;
    int height = 0;
    int* w = &width;
    int* h = &height;
    Obj image(core, KIT_FZ(ctx, add_tiff_frame_object(ctx, doc, data, size, frame, w, h)));
    ImageResource made{"Im" + std::to_string(_images.size()), width, height};
    _images.emplace(made.name, std::move(image));
    return made;
}

// Works in three steps: choose a family, embed it unless the document core already has it, then
// give it a name and an open face in this writer. A second call for the same family returns the
// same name and embeds nothing.
FontResource ContentWriter::add_font(const std::string& family, std::string_view text)
{
    const CorePtr& core = _document.core();
    Lock hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    // A list ("Helvetica, Arial, Sans-Serif") is tried in its order.
    std::vector<std::string> families;
    // Cuts the list at commas and trims blanks. In "Helvetica, Arial" the comma is at 9, so the
    // second piece starts at 10 and loses its leading space; the end is then 16 and `start`
    // becomes 17, which ends the loop. Empty pieces are skipped, so an empty family leaves just
    // the fallback.
    for (std::size_t start = 0; start <= family.size();) {
        std::size_t end = family.find(',', start);
        if (end == std::string::npos)
            end = family.size();
        std::string one = family.substr(start, end - start);
        one.erase(0, one.find_first_not_of(" \t"));
        one.erase(one.find_last_not_of(" \t") + 1);
        if (!one.empty())
            families.push_back(one);
        start = end + 1;
    }
    families.emplace_back(kFallbackFontFamily);
    std::string used;
    std::string path;
    int index = 0;
    auto known = core->embedded_fonts.end();
    for (const std::string& one : families) {
        used = one;
        known = core->embedded_fonts.find(used);
        // A family already embedded is taken without asking fontconfig, whatever the text. It is
        // looked up by its exact trimmed spelling, not the squeezed form. When neither test
        // succeeds `used` is cleared, so an empty `used` after the loop means nothing was found.
        if (known != core->embedded_fonts.end() || find_font_face(used, text, path, index))
            break;
        used.clear();
    }
    if (used.empty())
        KIT_FAIL(Error::kArgument, "no font for the family " + family + " nor the fallback");
    if (known == core->embedded_fonts.end()) {
        core->touch();
        const char* file = path.c_str();
        Obj ref(core, KIT_FZ(ctx, add_font_object(ctx, doc, file, index)));
        // Records the object number with the file and index, so that later calls, from other
        // writers too, can refer to the same object and reopen the same face.
        known = core->embedded_fonts.emplace(used, EmbeddedFont{ref.object_number(), path, index}).first;
    }
    const EmbeddedFont& embedded = known->second;
    const int number = embedded.object;
    FontResource made{"F" + std::to_string(_fonts.size()), used};
    // Looks for the object among this writer's fonts; if it is there, its earlier name replaces
    // the new "F" number, so one font does not appear under two names.
    for (const auto& [name, obj] : _fonts)
        if (obj.object_number() == number)
            made.name = name;
    if (!_fonts.count(made.name))
        _fonts.emplace(made.name, Obj(core, KIT_FZ(ctx, pdf_new_indirect(ctx, doc, number, 0))));
    // Tested apart from _fonts: if loading the face raises after the name was entered, the next
    // call finds the name and tries the load again.
    if (!_faces.count(made.name)) {
        auto loaded = std::make_shared<LoadedFont>();
        loaded->ctx = ctx;
        const char* file = embedded.path.c_str();
        const int index = embedded.index;
        // This must be the embedded file and index, because encode's glyph numbers mean nothing in
        // another face.
        loaded->font = KIT_FZ(ctx, fz_new_font_from_file(ctx, nullptr, file, index, 0));
        _faces.emplace(made.name, std::move(loaded));
    }
    return made;
}

std::string ContentWriter::encode(const std::string& font, std::string_view text) const
{
    const auto face = _faces.find(font);
    if (face == _faces.end())
        KIT_FAIL(Error::kArgument, "unknown font resource " + font);
    const CorePtr& core = _document.core();
    Lock hold(core->mutex);
    fz_context* ctx = core->ctx();
    fz_font* f = face->second->font;
    std::string out;
    for (const int ucs : code_points(text)) {
        const int gid = KIT_FZ(ctx, fz_encode_character(ctx, f, ucs));
        // High byte first, as the embedded CID font reads its codes: glyph 0x0123 becomes the
        // bytes 01 23. A character the face lacks gives glyph 0, so the result has two bytes for
        // each code point.
        out += static_cast<char>((gid >> 8) & 0xFF);
        out += static_cast<char>(gid & 0xFF);
    }
    return out;
}

// Builds the resources first and adds the stream last, so a name the writer does not know raises
// before the form exists. Only resources the content lists go in; the writer's maps stay as they
// are, so several forms can share its fonts and images.
Obj ContentWriter::finish(const pc_content& content, const Rect& bbox, const Matrix& matrix)
{
    Document& doc = _document;
    Lock hold(doc.mutex());
    Obj resources = doc.new_dict(3);
    if (!content.ext_gstates.empty()) {
        Obj states = doc.new_dict(static_cast<int>(content.ext_gstates.size()));
        for (const pc_ext_gstate& g : content.ext_gstates) {
            Obj state = doc.new_dict(4);
            state.put("Type", doc.new_name("ExtGState"));
            state.put("CA", doc.new_real(g.stroke_alpha));
            state.put("ca", doc.new_real(g.fill_alpha));
            state.put("BM", doc.new_name(g.multiply ? "Multiply" : "Normal"));
            states.put(g.name, state);
        }
        resources.put("ExtGState", states);
    }
    // Fills one resource category from the names the content uses; a category with no names gets
    // no entry at all.
    auto named = [&](const std::vector<std::string>& names, const std::map<std::string, Obj>& made, const char* key) {
        if (names.empty())
            return;
        Obj dict = doc.new_dict(static_cast<int>(names.size()));
        for (const std::string& name : names) {
            const auto it = made.find(name);
            if (it == made.end())
                KIT_FAIL(Error::kArgument, "the content names an unknown resource " + name);
            dict.put(name, it->second);
        }
        resources.put(key, dict);
    };
    named(content.fonts, _fonts, "Font");
    named(content.images, _images, "XObject");
    const std::vector<unsigned char> bytes(content.bytes.begin(), content.bytes.end());
    return doc.add_stream(form_dict(doc, bbox, matrix, resources), bytes, true);
}

// The page's streams are joined into one and its resources copied over, so the resource names in
// the text still match. Text is read with the source's context, while copying and creating use the
// target's.
Obj ContentWriter::finish_with_page(const Document& source, int page_index, const Matrix& matrix)
{
    Document& doc = _document;
    // Takes both mutexes together with deadlock avoidance, so two threads copying between the same
    // documents in opposite directions do not block each other.
    std::scoped_lock hold(doc.mutex(), source.mutex());
    const Page page = source.page(page_index);
    const Rect bbox = page.box(Box::Crop);
    fz_context* ctx = doc.core()->ctx();
    fz_context* source_ctx = source.core()->ctx();
    pdf_document* target = doc.core()->live();
    pdf_obj* page_obj = page.object().handle();
    fz_buffer* text = KIT_FZ(source_ctx, page_contents(source_ctx, page_obj));
    // Frees the joined text on every way out, including a failed graft. It is declared after the
    // lock, so it is destroyed while the source's mutex is still held.
    struct Drop {
        fz_context* ctx;
        fz_buffer* buffer;
        ~Drop() { fz_drop_buffer(ctx, buffer); }
    } drop{source_ctx, text};
    unsigned char* data = nullptr;
    const size_t size = fz_buffer_storage(source_ctx, text, &data);
    doc.core()->touch();
    Obj resources(doc.core(), KIT_FZ(ctx, graft_resources(ctx, target, page_obj)));
    // `data` points into the buffer's own storage, so the bytes are copied while `drop` keeps it
    // alive.
    const std::vector<unsigned char> bytes(data, data + size);
    return doc.add_stream(form_dict(doc, bbox, matrix, resources), bytes, true);
}

// Works like add_image without a mask, but outside a writer: the image gets no resource name, so
// the caller has to refer to the returned object itself. The size goes into locals and is
// discarded, because add_image_object writes it through its pointers unconditionally.
Obj new_image(Document& document, const std::vector<unsigned char>& bytes)
{
    if (bytes.empty())
        KIT_FAIL(Error::kArgument, "no image bytes");
    const CorePtr& core = document.core();
    Lock hold(core->mutex);
    core->touch();
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    const unsigned char* data = bytes.data();
    const size_t size = bytes.size();
    int width = 0;
    int height = 0;
    int* w = &width;
    int* h = &height;
    return Obj(core, KIT_FZ(ctx, add_image_object(ctx, doc, data, size, nullptr, 0, w, h)));
}

} // namespace kit
