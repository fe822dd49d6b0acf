// What the root's clipboard handlers share, whatever they copy: the type
// name they answer for, the procedures the application sets one by one,
// and their retirement from the root's registry.
#ifndef KESTROVA_PDFSDK_PS_CLIPBOARD_HANDLER_H
#define KESTROVA_PDFSDK_PS_CLIPBOARD_HANDLER_H

#include "api/pdf_exception.h"
#include "sdk/pdf_text.h"

#include <string>
#include <utility>

template <typename Interface, typename DestroyProc>
class CPsClipboardHandler : public Interface {
public:
    CPsClipboardHandler(const CPsClipboardHandler&) = delete;
    CPsClipboardHandler& operator=(const CPsClipboardHandler&) = delete;

    const std::string& type() const noexcept { return _type; }
    // Out of the registry: the destroy procedure runs now, once, and the
    // object stays as a dead handle (its address is never handed out
    // again) that refuses new procedures with the invalid-handler code;
    // destroying it again does nothing.
    void retire() noexcept
    {
        if (_retired)
            return;
        _retired = true;
        if (DestroyProc destroy = std::exchange(_destroy, nullptr))
            destroy();
    }
    bool retired() const noexcept { return _retired; }

    int GetType(char16_t* buffer, int len) override { return copy_pdf_text_to_buffer(_type, buffer, len); }

protected:
    // invalid_handler: the code a retired handler refuses procedures with.
    CPsClipboardHandler(std::string type, int invalid_handler)
        : _type(std::move(type))
        , _invalid_handler(invalid_handler)
    {
    }
    // Calls the destroy procedure, when one is set.
    ~CPsClipboardHandler() { retire(); }

    // One procedure of the application's: refused on a retired handler and
    // when null. where: the operation's name in the error.
    template <typename Proc>
    void set_proc(Proc& field, Proc proc, const char* where) const
    {
        if (_retired)
            KV_PDF_RAISE(where, _invalid_handler);
        if (!proc)
            KV_PDF_RAISE(where, kPdfErrorMalformedInput);
        field = proc;
    }

    DestroyProc _destroy = nullptr;

private:
    std::string _type;
    int _invalid_handler;
    bool _retired = false;
};

#endif // KESTROVA_PDFSDK_PS_CLIPBOARD_HANDLER_H
