#include "sdk/ps_regex.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_log.h"
#include "sdk/ps_regex_grammar.h"

#include <unicode/uregex.h>

#include <string>

void CPsRegex::Close::operator()(URegularExpression* regex) const noexcept
{
    uregex_close(regex);
}

CPsRegex::CPsRegex() = default;
CPsRegex::~CPsRegex() = default;

void CPsRegex::Destroy()
{
    CPdfSDK::instance().destroy_regex(this);
}

void CPsRegex::clear_results() noexcept
{
    _match.clear();
    _position = -1;
    _length = 0;
    _groups.clear();
}

bool CPsRegex::SetPattern(const char16_t* pattern)
{
    if (!pattern)
        KV_PDF_RAISE("CPsRegex::SetPattern", kPdfErrorMalformedInput);
    _pattern = wide_view(pattern);
    const std::u16string icu = ps_regex_to_icu(_pattern);
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    std::unique_ptr<URegularExpression, Close> made(
        uregex_open(icu.data(), static_cast<int32_t>(icu.size()), UREGEX_CASE_INSENSITIVE, &where, &status));
    if (U_SUCCESS(status))
        uregex_setTimeLimit(made.get(), kTimeLimit, &status);
    if (U_SUCCESS(status))
        uregex_setStackLimit(made.get(), kStackLimit, &status);
    if (U_FAILURE(status) || !made) {
        ps_log(PsLogLevel::Warning, std::string("regular expression refused: ") + u_errorName(status));
        KV_PDF_RAISE("CPsRegex::SetPattern", kPdfErrorUnknown);
    }
    _regex = std::move(made);
    clear_results();
    return true;
}

bool CPsRegex::Search(const char16_t* text, int position)
{
    constexpr const char* kFunction = "CPsRegex::Search";
    if (!text)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    clear_results();
    std::u16string_view view = wide_view(text);
    if (view.empty() || _pattern.empty() || !_regex)
        return false;
    if (position < 0 || static_cast<std::size_t>(position) >= view.size())
        KV_PDF_RAISE(kFunction, kPdfErrorIndexOutOfBounds);
    _text.assign(view.substr(static_cast<std::size_t>(position)));
    if (_text.size() > static_cast<std::size_t>(INT32_MAX))
        KV_PDF_RAISE(kFunction, kPdfErrorIndexOutOfBounds);
    URegularExpression* regex = _regex.get();
    UErrorCode status = U_ZERO_ERROR;
    uregex_setText(regex, _text.data(), static_cast<int32_t>(_text.size()), &status);
    const bool found = U_SUCCESS(status) && uregex_find(regex, 0, &status);
    const int32_t groups = U_SUCCESS(status) ? uregex_groupCount(regex, &status) : 0;
    std::vector<std::u16string> parts;
    for (int32_t i = 0; found && U_SUCCESS(status) && i <= groups; ++i) {
        const int32_t start = uregex_start(regex, i, &status);
        const int32_t end = uregex_end(regex, i, &status);
        if (U_SUCCESS(status) && start >= 0 && end >= start)
            parts.emplace_back(_text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
        else
            parts.emplace_back(); // a group that took no part
    }
    const int32_t first = found && U_SUCCESS(status) ? uregex_start(regex, 0, &status) : -1;
    // Nothing points at the text once the search is done.
    UErrorCode reset = U_ZERO_ERROR;
    uregex_setText(regex, u"", 0, &reset);
    if (U_FAILURE(status)) {
        ps_log(PsLogLevel::Error, std::string("regular expression search failed: ") + u_errorName(status));
        KV_PDF_RAISE(kFunction, kPdfErrorRegexSearch);
    }
    if (!found)
        return false;
    _groups = std::move(parts);
    _match = _groups.front();
    _position = first;
    _length = static_cast<int>(_match.size());
    return true;
}

int CPsRegex::GetText(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(_match, buffer, len);
}

int CPsRegex::GetMatchText(int index, char16_t* buffer, int len)
{
    if (index < 0 || index >= static_cast<int>(_groups.size()))
        KV_PDF_RAISE("CPsRegex::GetMatchText", kPdfErrorIndexOutOfBounds);
    return copy_wstring_to_buffer(_groups[static_cast<std::size_t>(index)], buffer, len);
}
