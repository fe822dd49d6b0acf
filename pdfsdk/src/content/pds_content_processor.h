// The MuPDF processor behind the content parser: one callback per
// operator, each handing its operator to the parser. Nothing thrown by
// the parser crosses MuPDF's frames: a failure waits in the parser until
// the interpreter returns.
#ifndef KESTROVA_PDFSDK_PDS_CONTENT_PROCESSOR_H
#define KESTROVA_PDFSDK_PDS_CONTENT_PROCESSOR_H

#include <mupdf/pdf.h>

#include <cstring>

class CPdsContentParser;

// A processor whose operators go to parser; dropped with pdf_drop_processor.
pdf_processor* pds_new_content_processor(fz_context* ctx, CPdsContentParser& parser);

// MuPDF throws (and reports) "unknown keyword" for an operator it does
// not know, then goes on with the stream without it: while one of these
// lives, the parser hears of it.
struct UnknownOperatorHook {
    fz_context* ctx;
    fz_error_cb* previous_error;
    void* previous_error_user;
    fz_warning_cb* previous_warning;
    void* previous_warning_user;
    CPdsContentParser* parser;

    void note(const char* message) const noexcept;
    static void error(void* user, const char* message)
    {
        auto* hook = static_cast<UnknownOperatorHook*>(user);
        hook->note(message);
        if (hook->previous_error)
            hook->previous_error(hook->previous_error_user, message);
    }
    static void warning(void* user, const char* message)
    {
        auto* hook = static_cast<UnknownOperatorHook*>(user);
        hook->note(message);
        if (hook->previous_warning)
            hook->previous_warning(hook->previous_warning_user, message);
    }
    UnknownOperatorHook(fz_context* c, CPdsContentParser* p)
        : ctx(c)
        , parser(p)
    {
        // A repeat of the last warning would not reach the hook.
        fz_flush_warnings(ctx);
        previous_error = fz_error_callback(ctx, &previous_error_user);
        previous_warning = fz_warning_callback(ctx, &previous_warning_user);
        fz_set_error_callback(ctx, error, this);
        fz_set_warning_callback(ctx, warning, this);
    }
    ~UnknownOperatorHook()
    {
        fz_flush_warnings(ctx);
        fz_set_error_callback(ctx, previous_error, previous_error_user);
        fz_set_warning_callback(ctx, previous_warning, previous_warning_user);
    }
    UnknownOperatorHook(const UnknownOperatorHook&) = delete;
    UnknownOperatorHook& operator=(const UnknownOperatorHook&) = delete;
};

#endif // KESTROVA_PDFSDK_PDS_CONTENT_PROCESSOR_H
