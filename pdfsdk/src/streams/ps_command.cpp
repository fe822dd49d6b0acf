/*
 * Turns stream text into a command's property tree and the tree back into text. Loading reads the
 * whole stream, checks how deeply the text nests, parses it into a local tree and merges only the
 * "command" part into _tree, the one piece of state that loads and saves share. Saving renders
 * _tree in memory first and then hands the stream the finished text in a single write, so a tree
 * that cannot be rendered leaves the stream untouched.
 */
#include "streams/ps_command.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_utils.h"
#include "sdk/ps_text_nesting.h"
#include "streams/ps_stream.h"
#include "streams/ps_stream_text.h"

// Boost's parsers pull in boost/bind.hpp, which warns about its global
// placeholders unless asked for them.
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

// The root frees this object, so the pointer must not be used after the call.
void CPsCommand::Destroy()
{
    CPdfSDK::instance().destroy_command(this);
}

PsCommandStatus CPsCommand::Execute(PdfCancelProc cancel_proc, void* cancel_data)
{
    kv_unused(cancel_proc, cancel_data);
    return kAVCommandInError;
}

bool CPsCommand::LoadFromStream(PsStream* stream, PsDataFormat format)
{
    if (!stream)
        KV_PDF_RAISE("CPsCommand::LoadFromStream", kPdfErrorMalformedInput);
    load_from_stream(*CPsStream::cast_to_basic(stream), format);
    return true;
}

void CPsCommand::load_from_stream(CPsStream& stream, PsDataFormat format)
{
    constexpr const char* kFunction = "CPsCommand::load_from_stream";
    const std::string text = read_stream_text(stream, format, kFunction);
    // Boost's parsers recurse for nested values, and running out of stack is no exception the
    // catch below could turn into an error, so depth is checked before parsing. Whatever is not
    // JSON is treated as XML from here on.
    if (!(format == kDataFormatJson ? json_nesting_within(text) : xml_nesting_within(text)))
        KV_PDF_RAISE(kFunction, kPdfErrorReadData);
    // Parsing into a local keeps _tree as earlier loads left it when the text turns out to be
    // malformed.
    boost::property_tree::ptree parsed;
    try {
        std::istringstream in(text);
        if (format == kDataFormatJson)
            boost::property_tree::read_json(in, parsed);
        else
            boost::property_tree::read_xml(in, parsed);
    } catch (const boost::property_tree::ptree_error&) {
        KV_PDF_RAISE(kFunction, kPdfErrorReadData);
    }
    // Text that parses but has no top-level "command" changes nothing and still counts as loaded.
    if (const auto command = parsed.get_child_optional("command"))
        merge_ptree(_tree, *command);
}

bool CPsCommand::SaveToStream(PsStream* stream, PsDataFormat format)
{
    constexpr const char* kFunction = "CPsCommand::SaveToStream";
    kv_unused(format); // always JSON
    if (!stream)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    CPsStream& target = *CPsStream::cast_to_basic(stream);
    std::ostringstream out;
    try {
        // The tree holds plain strings, so a number loaded as 5 is saved as "5". JSON has no form
        // for a node with both text and children, such as an XML element with an attribute and
        // text; write_json throws for it.
        boost::property_tree::write_json(out, _tree, true);
    } catch (const boost::property_tree::ptree_error&) {
        KV_PDF_RAISE(kFunction, kPdfErrorUnknown);
    }
    const std::string text = out.str();
    // The stream takes its size as an int, so longer text is refused before the cast could change
    // its length.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        KV_PDF_RAISE(kFunction, kPdfErrorWriteData);
    // A stream that takes fewer bytes has not saved the command.
    if (!target.write_from(reinterpret_cast<const std::uint8_t*>(text.data()), 0, static_cast<int>(text.size())))
        KV_PDF_RAISE(kFunction, kPdfErrorWriteData);
    return true;
}

#undef BOOST_BIND_GLOBAL_PLACEHOLDERS
