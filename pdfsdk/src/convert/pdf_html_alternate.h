// CPdfHtmlAlternate: an HTML alternate: its content file and the named
// resource files of its /AltParams /Resources name tree.
#ifndef KESTROVA_PDFSDK_PDF_HTML_ALTERNATE_H
#define KESTROVA_PDFSDK_PDF_HTML_ALTERNATE_H

#include "convert/pdf_alternate.h"

class CPdfHtmlAlternate final : public CPdfHtmlAlternateBase, public CPdfAlternate {
public:
    using CPdfAlternate::CPdfAlternate;

    PdfAlternate* handle() noexcept override { return this; }

    // Without /EmbeddedFile nothing is written and the name is empty.
    void save_content(const std::u16string& folder) override;
    std::u16string get_file_name() override;
    // Raises 482 when the name tree has no /Filespec of that name.
    void save_resource(const std::u16string& name, const std::u16string& folder);

    PdfAlternateType GetSubtype() override { return kAlternateHtml; }
    int GetName(char16_t* buffer, int len) override;
    int GetDescription(char16_t* buffer, int len) override;
    int GetFileName(char16_t* buffer, int len) override;
    bool SaveContent(const char16_t* path) override;
    int Release() override { return release(); }
    bool SaveResource(const char16_t* resource_name, const char16_t* path) override;
};

// The alternate behind a handle, or null.
CPdfAlternate* alternate_from_handle(PdfAlternate* handle) noexcept;

#endif // KESTROVA_PDFSDK_PDF_HTML_ALTERNATE_H
