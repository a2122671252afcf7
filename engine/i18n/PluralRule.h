#pragma once
// The plural rule of a catalogue: the C expression of its "Plural-Forms" header (n, integers, the
// arithmetic, comparison and logical operators, ?: and parentheses), parsed once into a small tree.
#include <memory>
#include <string>

namespace engine {

class PluralRule {
public:
    // The rule of "nplurals=N; plural=EXPR;"; false (and the English rule kept) when the header is
    // malformed, so a damaged catalogue still shows its singular forms.
    bool Parse(const std::string& header, std::string& error);
    // The form for count n, always within [0, forms).
    int Form(unsigned long n) const;
    int Forms() const { return _forms; }

    struct Node;

private:
    std::shared_ptr<const Node> _expr;
    int _forms = 2;
};

}  // namespace engine
