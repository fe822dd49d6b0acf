#include "pdf_pdfsdk.h"

#include "pdf_api_frame.h"
#include "pdf_error_table.h"
#include "ps_fz_context.h"

CPdfSDK& CPdfSDK::instance()
{
    static CPdfSDK root;
    return root;
}

int CPdfSDK::GetErrorType()
{
    return api_error_code();
}

const char* CPdfSDK::GetError()
{
    const char* text = pdf_error_text(api_error_code());
    return text ? text : "";
}

void CPdfSDK::SetError(int type, const char* error)
{
    if (type >= 0 && error)
        set_api_error(type, error);
}

extern "C" KV_PDFSDK_EXPORT PdfSDK* GetPdfSDK(void)
{
    try {
        CPsFzContext::base();
        return &CPdfSDK::instance();
    } catch (const PdfException&) {
        return nullptr; // the exception recorded why
    } catch (...) {
        set_general_error(std::source_location::current());
        return nullptr;
    }
}
