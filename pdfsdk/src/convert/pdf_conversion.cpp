#include "convert/pdf_conversion.h"

#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "sdk/pdf_pdfsdk_progress_control.h"
#include "sdk/pdf_text.h"
#include "streams/ps_file_parser_stream.h"
#include "streams/ps_stream.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

void CPdfConversion::destroy()
{
    if (_doc)
        _doc->destroy_conversion(this);
}

void CPdfConversion::add_page(int index)
{
    constexpr const char* kFunction = "CPdfConversion::AddPage";
    if (!_doc || index < 0 || index >= _doc->page_count())
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    _pages.insert(index);
}

void CPdfConversion::save_file(const char16_t* path, PdfCancelProc cancel_proc, void* cancel_data)
{
    constexpr const char* kFunction = "CPdfConversion::Save";
    if (!path || !_doc)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    const std::string target = to_utf8_bytestring(path);
    std::string temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        KV_PDF_RAISE(kFunction, kPdfErrorWriteData);
    struct stat existing {};
    fchmod(fd, ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);
    try {
        CPsFileStream file(std::make_shared<CPsFileParserStream>(fd));
        CPdfSDKProgressControl progress(cancel_proc, cancel_data, 0, 1, 1);
        save(&target, file, progress);
        if (!file.flush())
            KV_PDF_RAISE(kFunction, kPdfErrorWriteData);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        KV_PDF_RAISE(kFunction, kPdfErrorWriteData);
    }
}

void CPdfConversion::save_stream(PsStream* stream, PdfCancelProc cancel_proc, void* cancel_data)
{
    constexpr const char* kFunction = "CPdfConversion::SaveToStream";
    if (!_doc || !stream)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    CPsStream* basic = CPsStream::cast_to_basic(stream);
    CPdfSDKProgressControl progress(cancel_proc, cancel_data, 0, 1, 1);
    save(nullptr, *basic, progress);
}

const std::set<int>& CPdfConversion::pages_to_convert()
{
    if (_pages.empty() && _doc)
        for (int i = 0, n = _doc->page_count(); i < n; ++i)
            _pages.insert(i);
    return _pages;
}
