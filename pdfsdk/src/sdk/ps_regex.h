// CPsRegex: a search object over ICU's regular expressions, compiled
// case-insensitively, run on UTF-16 text under a time and a stack limit
// so a pattern that backtracks without end, or a long text, fails the
// search (331) instead of hanging or running out of stack.
#ifndef KESTROVA_PDFSDK_PS_REGEX_H
#define KESTROVA_PDFSDK_PS_REGEX_H

#include "api/pdf_interface_defaults.h"

#include <memory>
#include <string>
#include <vector>

struct URegularExpression;

class CPsRegex final : public CPsRegexBase {
public:
    // Steps of ICU's matcher (each on the order of a millisecond) a search
    // may take, and the bytes its backtracking stack may grow to.
    static constexpr int kTimeLimit = 2000;
    static constexpr int kStackLimit = 8 * 1024 * 1024;

    CPsRegex();
    ~CPsRegex();
    CPsRegex(const CPsRegex&) = delete;
    CPsRegex& operator=(const CPsRegex&) = delete;

    void Destroy() override;
    // Raises 1 for a pattern that does not compile, keeping the one before.
    bool SetPattern(const char16_t* pattern) override;
    bool Search(const char16_t* text, int position) override;
    int GetText(char16_t* buffer, int len) override;
    int GetPosition() override { return _position; }
    int GetLength() override { return _length; }
    int GetNumMatches() override { return static_cast<int>(_groups.size()); }
    int GetMatchText(int index, char16_t* buffer, int len) override;

private:
    struct Close {
        void operator()(URegularExpression* regex) const noexcept;
    };
    void clear_results() noexcept;

    std::unique_ptr<URegularExpression, Close> _regex;
    std::u16string _pattern;
    std::u16string _text; // the text ICU searches is held here
    std::u16string _match;
    int _position = -1;
    int _length = 0;
    std::vector<std::u16string> _groups;
};

#endif // KESTROVA_PDFSDK_PS_REGEX_H
