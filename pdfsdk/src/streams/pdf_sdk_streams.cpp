// The root's streams and commands, and its settings read from a stream.
#include "sdk/pdf_pdfsdk.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_text.h"
#include "streams/ps_command.h"
#include "streams/ps_custom_stream.h"
#include "streams/ps_file_parser_stream.h"
#include "streams/ps_stream.h"
#include "streams/ps_stream_text.h"

#include <string>

// Answers null when the open fails and leaves raising an error to the caller, as CreateFileStream
// does.
CPsFileStream* CPdfSDK::create_file_stream(const std::string& path, PsFileMode mode)
{
    std::shared_ptr<CPsFileParserStream> file = CPsFileParserStream::open(path, mode);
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

// Freeing a custom stream also runs the caller's destroy procedure, since that stream's destructor
// calls it.
void CPdfSDK::destroy_stream(CPsStream* stream)
{
    _streams.free(stream);
}

PsFileStream* CPdfSDK::CreateFileStream(const char16_t* path, PsFileMode mode)
{
    if (!path)
        KV_PDF_RAISE("CPdfSDK::CreateFileStream", kPdfErrorMalformedInput);
    // A missing file, a refused permission and a path that names a directory all raise the same
    // error below, because a failed open reports nothing but null.
    CPsFileStream* stream = create_file_stream(to_utf8_bytestring(path), mode);
    if (!stream)
        KV_PDF_RAISE("CPdfSDK::CreateFileStream", kPdfErrorFileNotFound);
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

bool CPdfSDK::LoadSettingsFromStream(PsStream* settings, PsDataFormat format)
{
    if (!settings)
        KV_PDF_RAISE("CPdfSDK::LoadSettingsFromStream", kPdfErrorMalformedInput);
    // The cast result is dereferenced at once, so null has to be turned away before this line.
    load_settings_from_stream(*CPsStream::cast_to_basic(settings), format);
    return true;
}

void CPdfSDK::load_settings_from_stream(CPsStream& stream, PsDataFormat format)
{
    constexpr const char* kFunction = "CPdfSDK::load_settings_from_stream";
    // The text is read in full before load_settings sees any of it, so a raise while reading
    // leaves the settings as they were.
    load_settings(read_stream_text(stream, format, kFunction), format);
}

PsCommand* CPdfSDK::CreateCommand(const char16_t* name)
{
    // The name has no effect: commands made under different names start out alike, with an empty
    // tree.
    kv_unused(name);
    return _commands.add(new CPsCommand());
}

void CPdfSDK::destroy_command(CPsCommand* command)
{
    _commands.free(command);
}

// Both deletes need the full stream and command types that this file includes; deleting through a
// merely declared type would not run the destructor properly.
void CPsLayerDelete::operator()(CPsStream* object) const noexcept
{
    delete object;
}

void CPsLayerDelete::operator()(CPsCommand* object) const noexcept
{
    delete object;
}
