// CPdfConversion: what every conversion of a document shares: its
// document, the set of pages to convert and the PdfConversion operations;
// a subclass does the work in save. The document owns its conversions.
//
//   class CPdfTiffConversion final : public CPdfConversionOf<CPdfTiffConversionBase> {
//       void save(const std::string* path, CPsStream& stream, CPdfSDKProgressControl& progress) override;
//   };
#ifndef KESTROVA_PDFSDK_PDF_CONVERSION_H
#define KESTROVA_PDFSDK_PDF_CONVERSION_H

#include "api/pdf_interface_defaults.h"

#include <set>
#include <string>

class CPdfDoc;
class CPdfSDKProgressControl;
class CPsStream;

class CPdfConversion {
public:
    explicit CPdfConversion(CPdfDoc* doc) noexcept : _doc(doc) {}
    virtual ~CPdfConversion() = default;
    CPdfConversion(const CPdfConversion&) = delete;
    CPdfConversion& operator=(const CPdfConversion&) = delete;

    CPdfDoc* doc() const noexcept { return _doc; }
    // Out of the document's list and destroyed; nothing when not listed.
    void destroy();
    void add_page(int index);
    // The file is written to a temporary file beside path and renamed over
    // it once save has succeeded.
    void save_file(const char16_t* path, PdfCancelProc cancel_proc, void* cancel_data);
    void save_stream(PsStream* stream, PdfCancelProc cancel_proc, void* cancel_data);
    // The pages added, in order; every page when none was added.
    const std::set<int>& pages_to_convert();

protected:
    // The conversion's work: into stream, which is the file at path when
    // path is given.
    virtual void save(const std::string* path, CPsStream& stream, CPdfSDKProgressControl& progress) = 0;

private:
    CPdfDoc* _doc;
    std::set<int> _pages;
};

template <class Interface>
class CPdfConversionOf : public Interface, public CPdfConversion {
public:
    void Destroy() override { destroy(); }
    bool AddPage(int index, PdfCancelProc cancel_proc, void* cancel_data) override
    {
        kv_unused(cancel_proc, cancel_data);
        add_page(index);
        return true;
    }
    bool Save(const char16_t* path, PdfCancelProc cancel_proc, void* cancel_data) override
    {
        save_file(path, cancel_proc, cancel_data);
        return true;
    }
    bool SaveToStream(PsStream* stream, PdfCancelProc cancel_proc, void* cancel_data) override
    {
        save_stream(stream, cancel_proc, cancel_data);
        return true;
    }

protected:
    using CPdfConversion::CPdfConversion;
};

#endif // KESTROVA_PDFSDK_PDF_CONVERSION_H
