/*
 * Backs the POSIX calls with a heap-allocated std::regex kept behind the untyped pointer in
 * regex_t: regcomp creates it, regexec searches with it and regfree destroys it, so each
 * successful compile needs a matching free.
 */
#include "regex.h"

#include <regex>

extern "C" int regcomp(regex_t* preg, const char* pattern, int cflags) {
    if (preg == nullptr || pattern == nullptr) {
        return REG_BADPAT;
    }
    // Cleared before compiling, so a pattern that std::regex rejects leaves null here, which
    // regexec answers with REG_NOMATCH and regfree deletes harmlessly.
    preg->compiled = nullptr;
    preg->re_nsub = 0;
    auto flags = (cflags & REG_EXTENDED) != 0 ? std::regex::extended : std::regex::basic;
    if ((cflags & REG_ICASE) != 0) {
        flags |= std::regex::icase;
    }
    if ((cflags & REG_NOSUB) != 0) {
        flags |= std::regex::nosubs;
    }
    try {
        auto* compiled = new std::regex(pattern, flags);
        preg->re_nsub = compiled->mark_count();
        preg->compiled = compiled;
        return 0;
    } catch (const std::regex_error&) {
        return REG_BADPAT;
    }
}

extern "C" int regexec(const regex_t* preg, const char* string, size_t nmatch, regmatch_t* pmatch,
                       int /*eflags*/) {
    if (preg == nullptr || preg->compiled == nullptr || string == nullptr) {
        return REG_NOMATCH;
    }
    std::cmatch match;
    if (!std::regex_search(string, match, *static_cast<const std::regex*>(preg->compiled))) {
        return REG_NOMATCH;
    }
    for (size_t i = 0; pmatch != nullptr && i < nmatch; ++i) {
        // Slot 0 is the whole match; groups that took no part and slots past the last group get
        // -1. Searching "ab12" for "[0-9]+" gives 2 and 4, the end being exclusive.
        if (i < match.size() && match[i].matched) {
            pmatch[i].rm_so = static_cast<regoff_t>(match.position(i));
            pmatch[i].rm_eo = static_cast<regoff_t>(match.position(i) + match.length(i));
        } else {
            pmatch[i].rm_so = -1;
            pmatch[i].rm_eo = -1;
        }
    }
    return 0;
}

extern "C" void regfree(regex_t* preg) {
    if (preg != nullptr) {
        delete static_cast<std::regex*>(preg->compiled);
        preg->compiled = nullptr;
    }
}
