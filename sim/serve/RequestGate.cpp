/*
 * Judges header and address text by strict parsing alone, with no name lookup and no stored state.
 * LoopbackHost splits a Host into name and port before comparing the name, while LoopbackAddress
 * compares a bare address with neither brackets nor port. Both leave 127.x.y.z to DottedQuadOn127,
 * which checks its parts through Decimal.
 */
#include "sim/serve/RequestGate.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace zsim::serve {

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A decimal number from `low` to `high`, without a sign or leading zeros.
bool Decimal(std::string_view s, unsigned low, unsigned high) {
    // Five digits are enough for 65535 and can't overflow `value`, which is why the from_chars
    // result below needs no check.
    if (!AllDigits(s) || s.size() > 5 || (s.size() > 1 && s.front() == '0'))
        return false;
    unsigned value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value >= low && value <= high;
}

bool DottedQuadOn127(std::string_view s) {
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = s.find('.');
        // A dot must follow the first three parts and not the fourth: "127.1" stops at its second
        // part, "127.0.0.1.5" at its fourth.
        if ((dot == std::string_view::npos) != (part == 3))
            return false;
        const std::string_view number = s.substr(0, dot);
        if (!Decimal(number, part == 0 ? 127 : 0, part == 0 ? 127 : 255))
            return false;
        s = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

bool LoopbackHost(std::string_view host) {
    std::string_view name = host;
    // The bracketed form goes first because its own colons would be taken for the start of a port.
    if (host.substr(0, 5) == "[::1]") {
        name = host.substr(0, 5);
        host.remove_prefix(5);
    } else {
        const std::size_t colon = host.find(':');
        name = host.substr(0, colon);
        host = colon == std::string_view::npos ? std::string_view() : host.substr(colon);
    }
    // `host` now holds only what followed the name: nothing, or a colon and port. "localhost:" is
    // refused, as Decimal takes no empty number.
    if (!host.empty() && (host.front() != ':' || !Decimal(host.substr(1), 1, 65535)))
        return false;
    return name == "[::1]" || EqualNoCase(name, "localhost") || DottedQuadOn127(name);
}

bool SameOrigin(std::string_view origin, std::string_view host) {
    if (origin.empty())
        return true;
    const std::string_view scheme = "http://";
    return origin.size() > scheme.size() && EqualNoCase(origin.substr(0, scheme.size()), scheme) &&
           EqualNoCase(origin.substr(scheme.size()), host);
}

bool JsonContentType(std::string_view contentType) {
    return EqualNoCase(Trim(contentType.substr(0, contentType.find(';'))), "application/json");
}

bool LoopbackAddress(std::string_view address) {
    return address == "::1" || EqualNoCase(address, "localhost") || DottedQuadOn127(address);
}

}  // namespace zsim::serve
