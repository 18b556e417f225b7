/*
 * Splits the query at '&' and at the first '=' before decoding, so an encoded %26 or %3D stays
 * part of its key or value.
 */
#include "app/UrlOptions.h"

#include <cctype>
#include <sstream>

namespace wb {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A '%' without two hex digits after it is kept as it stands: "%41" gives 4 * 16 + 1 = 65, 'A',
// but "%4" stays "%4".
std::string Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        int hi = 0, lo = 0;
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && (hi = HexDigit(s[i + 1])) >= 0 &&
                   (lo = HexDigit(s[i + 2])) >= 0) {
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> UrlQueryToArgs(const std::string& query) {
    std::vector<std::string> args;
    std::string q = !query.empty() && query[0] == '?' ? query.substr(1) : query;
    std::istringstream parts(q);
    for (std::string part; std::getline(parts, part, '&');) {
        size_t eq = part.find('=');
        std::string key = Decode(part.substr(0, eq));
        if (key.empty()) continue;
        args.push_back("--" + key);
        // "a=" still passes an empty argument, while "a" passes none; "a=b=c" passes "b=c".
        if (eq != std::string::npos) args.push_back(Decode(part.substr(eq + 1)));
    }
    return args;
}

}  // namespace wb
