/*
 * Reads a number with std::from_chars and accepts it only when the whole text was used and the
 * value is in range; AddChecked hooks such a reader into a CLI11 option.
 */
#include "app/StrictNumbers.h"

namespace pinfall {

bool StrictNumbers::WholeIn(const std::string& s, long long lo, unsigned long long hi,
                            unsigned long long& magnitude, bool& negative) {
    negative = !s.empty() && s[0] == '-';
    const char* begin = s.data() + (negative ? 1 : 0);
    const char* end = s.data() + s.size();
    const auto res = std::from_chars(begin, end, magnitude);
    // Refuses an empty text, a lone "-", a number too big for the type and anything left over, as
    // in "12x".
    if (begin == end || res.ec != std::errc() || res.ptr != end) return false;
    // Negating lo + 1 instead of lo avoids overflow at the lowest long long. For lo = -5 the limit
    // is 4 + 1 = 5.
    if (negative) return lo < 0 && magnitude <= static_cast<unsigned long long>(-(lo + 1)) + 1;
    return magnitude <= hi && (lo <= 0 || magnitude >= static_cast<unsigned long long>(lo));
}

bool StrictNumbers::RealIn(const std::string& s, double lo, double hi, bool lowOpen, double& out) {
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    const bool ok = !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size() &&
                    std::isfinite(v) && (lowOpen ? v > lo : v >= lo) && v <= hi;
    // A refused value leaves `out` as it was.
    if (ok) out = v;
    return ok;
}

CLI::Option* StrictNumbers::AddChecked(CLI::App* app, const std::string& name,
                                       std::function<void(const std::string&)> read, const std::string& help,
                                       const std::string& typeName) {
    auto* opt = app->add_option(
        name,
        [read](const CLI::results_t& r) {
            read(r.empty() ? std::string() : r.back());
            return true;
        },
        help);
    opt->type_name(typeName);
    return opt;
}

}  // namespace pinfall
