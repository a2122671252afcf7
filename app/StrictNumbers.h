#pragma once
// Command-line numbers read whole and range-checked: digits (and for reals a decimal or exponent form)
// with nothing before or after, no NaN, no infinity, nothing out of range. A bad value stops the parse
// with "<flag>: must be ..., got "<value>"" (the value escaped and cut).
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/CharConv.h"
#include "engine/log/MessageText.h"

namespace pinfall {

class StrictNumbers {
public:
    // A whole number in [lo, hi] into an integer or an std::optional of one.
    template <class T>
    static CLI::Option* AddWhole(CLI::App* app, const std::string& name, T& target, long long lo,
                                 unsigned long long hi, const std::string& help) {
        auto read = [&target, name, lo, hi](const std::string& s) {
            unsigned long long m = 0;
            bool negative = false;
            if (!WholeIn(s, lo, hi, m, negative))
                throw CLI::ValidationError(name, "must be a whole number from " + std::to_string(lo) +
                                                     " to " + std::to_string(hi) + ", got " +
                                                     engine::MessageText::Quote(s));
            const long long below = negative ? -static_cast<long long>(m) : 0;
            if constexpr (std::is_integral_v<T>)
                target = negative ? static_cast<T>(below) : static_cast<T>(m);
            else  // std::optional of an integer type
                target = static_cast<typename T::value_type>(negative ? below : static_cast<long long>(m));
        };
        return AddChecked(app, name, read, help, "N");
    }

    // A finite number in [lo, hi] (above lo when lowOpen) into a double or an std::optional of one.
    template <class T>
    static CLI::Option* AddReal(CLI::App* app, const std::string& name, T& target, double lo, double hi,
                                bool lowOpen, const std::string& help) {
        auto read = [&target, name, lo, hi, lowOpen](const std::string& s) {
            double v = 0;
            if (!RealIn(s, lo, hi, lowOpen, v)) {
                char range[96];
                std::snprintf(range, sizeof range, lowOpen ? "above %g and at most %g" : "from %g to %g", lo,
                              hi);
                throw CLI::ValidationError(name, std::string("must be a number ") + range + ", got " +
                                                     engine::MessageText::Quote(s));
            }
            target = v;
        };
        return AddChecked(app, name, read, help, "SECONDS");
    }

    // The checks themselves; `magnitude` and `negative` give the number read.
    static bool WholeIn(const std::string& s, long long lo, unsigned long long hi,
                        unsigned long long& magnitude, bool& negative);
    static bool RealIn(const std::string& s, double lo, double hi, bool lowOpen, double& out);

private:
    // An option whose value is read by `read`, which throws CLI::ValidationError for a bad one.
    static CLI::Option* AddChecked(CLI::App* app, const std::string& name,
                                   std::function<void(const std::string&)> read, const std::string& help,
                                   const std::string& typeName);
};

}  // namespace pinfall
