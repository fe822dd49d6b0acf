/*
 * Provides the library's single root object, which holds the streams it creates and the registered
 * event handlers. GetPdfSDK is the way in: it brings the root up and returns it. The lower-case
 * stream methods work on the stream list, and the interface methods wrap the creators, with
 * CreateFileStream adding an argument check and raised errors.
 */
#include "pdf_pdfsdk.h"

#include "pdf_api_frame.h"
#include "pdf_error_table.h"
#include "pdf_text.h"
#include "ps_custom_stream.h"
#include "ps_file_parser_stream.h"

CPdfSDK& CPdfSDK::instance()
{
    // Built on the first call, thread-safely by the language, and destroyed at program exit.
    static CPdfSDK root;
    return root;
}

CPdfSDK::~CPdfSDK()
{
    free_objects();
}

PdfSDK* CPdfSDK::bring_up()
{
    std::lock_guard lock(get_api_mutex());
    _brought_up = true;
    return this;
}

void CPdfSDK::free_objects() noexcept
{
    // Documents go first once they are listed here: they may still read from
    // streams, and their pages from everything after.
    _streams.free_all();
}

void CPdfSDK::Destroy()
{
    // The root itself is static and survives, and the registered events are not touched; a later
    // GetPdfSDK returns the same object.
    free_objects();
    _brought_up = false;
}

int CPdfSDK::GetErrorType()
{
    return api_error_code();
}

const char* CPdfSDK::GetError()
{
    const char* text = pdf_error_text(api_error_code());
    // A code without a text yields an empty string, so callers never get null.
    return text ? text : "";
}

void CPdfSDK::SetError(int type, const char* error)
{
    // A negative type or a null text is ignored, and the previous error stands.
    if (type >= 0 && error)
        set_api_error(type, error);
}

CPsFileStream* CPdfSDK::create_file_stream(const std::string& path, PsFileMode mode)
{
    std::shared_ptr<CPsFileParserStream> file = CPsFileParserStream::open(path, mode);
    // A failed open is only reported as null here; CreateFileStream turns it into error 5.
    if (!file)
        return nullptr;
    return _streams.add(new CPsFileStream(std::move(file)));
}

CPsMemoryStream* CPdfSDK::create_mem_stream()
{
    return _streams.add(new CPsMemoryStream());
}

CPsCustomStream* CPdfSDK::create_custom_stream(PsStreamReadProc read_proc, void* client_data)
{
    return _streams.add(new CPsCustomStream(read_proc, client_data));
}

void CPdfSDK::destroy_stream(CPsStream* stream)
{
    _streams.free(stream);
}

PsFileStream* CPdfSDK::CreateFileStream(const char16_t* path, PsFileMode mode)
{
    if (!path)
        KV_PDF_RAISE("CPdfSDK::CreateFileStream", 3);
    CPsFileStream* stream = create_file_stream(to_utf8_bytestring(path), mode);
    if (!stream)
        KV_PDF_RAISE("CPdfSDK::CreateFileStream", 5);
    return stream;
}

PsMemoryStream* CPdfSDK::CreateMemStream()
{
    return create_mem_stream();
}

PsCustomStream* CPdfSDK::CreateCustomStream(PsStreamReadProc read_proc, void* client_data)
{
    return create_custom_stream(read_proc, client_data);
}

bool CPdfSDK::RegisterEvent(PdfEventType type, PdfEventProc proc, void* data)
{
    if (!proc)
        KV_PDF_RAISE("CPdfSDK::RegisterEvent", 3);
    return _events.add_event(type, proc, data);
}

bool CPdfSDK::UnregisterEvent(PdfEventType type, PdfEventProc proc, void* data)
{
    if (!proc)
        KV_PDF_RAISE("CPdfSDK::UnregisterEvent", 3);
    return _events.remove_event(type, proc, data);
}

PsEvent* CPdfSDK::GetEvent()
{
    return _events.get_event();
}

extern "C" KV_PDFSDK_EXPORT PdfSDK* GetPdfSDK(void)
{
    // Exceptions must not cross into C callers, so each becomes null; those other than
    // PdfException have their error recorded here.
    try {
        return CPdfSDK::instance().bring_up();
    } catch (const PdfException&) {
        return nullptr; // the exception recorded why
    } catch (...) {
        set_general_error(std::source_location::current());
        return nullptr;
    }
}
