// The root's clipboard handlers of annotations and actions, registered by
// Subtype or action type.
#include "sdk/pdf_pdfsdk.h"

#include "annots/pdf_action_handler.h"
#include "api/pdf_exception.h"
#include "forms/pdf_annot_handler.h"
#include "sdk/pdf_text.h"

#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Puts a handler under its type and moves the one it replaces to the retired list, where it stays
// alive for callers that still hold its pointer. The type_identity_t keeps Handler from being
// deduced from made, so a pointer of a convertible type can be passed.
template <class Handler>
Handler& register_handler(std::map<std::string, CPsLayerPtr<Handler>, std::less<>>& registry,
                          std::vector<CPsLayerPtr<Handler>>& retired, std::type_identity_t<CPsLayerPtr<Handler>> made)
{
    Handler& result = *made;
    // Space is reserved before the registry changes, so the push_back below cannot fail and
    // destroy the old handler.
    retired.reserve(retired.size() + 1);
    // For a new type this creates an empty slot, and old is then null. The type must be read
    // before made is moved from.
    CPsLayerPtr<Handler>& slot = registry[made->type()];
    CPsLayerPtr<Handler> old = std::move(slot);
    slot = std::move(made);
    // The old one goes once the registry holds the new: its destroy
    // procedure finds the registry as it now stands.
    if (old) {
        old->retire();
        retired.push_back(std::move(old));
    }
    return result;
}

// The registry keeps ownership of the result; an unknown name gives null.
template <class Handler>
Handler* find_handler(const std::map<std::string, CPsLayerPtr<Handler>, std::less<>>& registry,
                      const std::string& name)
{
    const auto found = registry.find(name);
    return found == registry.end() ? nullptr : found->second.get();
}

// Takes the entry out of the registry before retiring it, so a lookup made during retire() no
// longer finds it. An unknown name changes nothing.
template <class Handler>
void remove_handler(std::map<std::string, CPsLayerPtr<Handler>, std::less<>>& registry,
                    std::vector<CPsLayerPtr<Handler>>& retired, const std::string& name)
{
    // Reserved first for the same reason as in register_handler: once extracted, the handler must
    // reach the retired list.
    retired.reserve(retired.size() + 1);
    auto node = registry.extract(name);
    if (node.empty())
        return;
    CPsLayerPtr<Handler> old = std::move(node.mapped());
    old->retire();
    retired.push_back(std::move(old));
}

} // namespace

// Registering a subtype again replaces its handler; references returned earlier then point to the
// retired one.
CPdfAnnotHandler& CPdfSDK::register_annot_handler(const std::string& subtype)
{
    return register_handler(_annot_handlers, _retired_annot_handlers, make_annot_handler(subtype));
}

CPdfAnnotHandler* CPdfSDK::find_annot_handler(const std::string& subtype) const
{
    return find_handler(_annot_handlers, subtype);
}

void CPdfSDK::remove_annot_handler(const std::string& subtype)
{
    remove_handler(_annot_handlers, _retired_annot_handlers, subtype);
}

CPdfActionHandler& CPdfSDK::register_action_handler(const std::string& type)
{
    return register_handler(_action_handlers, _retired_action_handlers, std::make_unique<CPdfActionHandler>(type));
}

CPdfActionHandler* CPdfSDK::find_action_handler(const std::string& type) const
{
    return find_handler(_action_handlers, type);
}

void CPdfSDK::remove_action_handler(const std::string& type)
{
    remove_handler(_action_handlers, _retired_action_handlers, type);
}

PdfAnnotHandler* CPdfSDK::RegisterAnnotHandler(const char16_t* type)
{
    // Checked before the conversion to UTF-8, which reads the string.
    if (!type)
        KV_PDF_RAISE("CPdfSDK::RegisterAnnotHandler", kPdfErrorMalformedInput);
    return &register_annot_handler(to_utf8_bytestring(type));
}

PdfActionHandler* CPdfSDK::RegisterActionHandler(const char16_t* type)
{
    if (!type)
        KV_PDF_RAISE("CPdfSDK::RegisterActionHandler", kPdfErrorMalformedInput);
    return &register_action_handler(to_utf8_bytestring(type));
}

void CPsLayerDelete::operator()(CPdfAnnotHandler* object) const noexcept
{
    delete object;
}
