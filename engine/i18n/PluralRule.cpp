/*
 * Compiles a plural expression into a tree of constant nodes and evaluates it for a count.
 * PluralRule::Parse cuts two fields out of the header, lets Parser build the tree, and stores the
 * results only when both are valid. Form runs Eval over the stored tree, or uses English's n != 1
 * while there is none. Copies of a rule share one tree, which works because nodes do not change
 * once built.
 */
#include "engine/i18n/PluralRule.h"

#include <cctype>
#include <vector>

namespace engine {

// The operator fixes the length of args: none for "n" and "num", one for "!", two for a binary
// operator, and condition, then, else for "?:". Eval indexes args without checking, so whatever
// builds a node must keep to this.
struct PluralRule::Node {
    std::string op;  // "n", "num", "?:", "!", or a binary operator
    unsigned long value = 0;
    std::vector<std::shared_ptr<const Node>> args;
};

namespace {

using NodeP = std::shared_ptr<const PluralRule::Node>;

// Recursive descent over C's precedence levels; depth is bounded so a hostile header cannot overflow
// the stack.
class Parser {
public:
    explicit Parser(const std::string& s) : _s(s) {}

    NodeP Parse() {
        NodeP e = Ternary();
        Skip();
        // The whole string must be used up: "n != 1 )" is refused for its leftover parenthesis.
        if (!e || _pos != _s.size()) return nullptr;
        return e;
    }

private:
    static constexpr int kMaxDepth = 64;

    void Skip() {
        while (_pos < _s.size() && std::isspace(static_cast<unsigned char>(_s[_pos]))) ++_pos;
    }
    bool Eat(const char* tok) {
        Skip();
        const std::string t(tok);
        if (_s.compare(_pos, t.size(), t) != 0) return false;
        // "<" must not swallow the start of "<=", nor "!" of "!=", nor "|" / "&" be taken alone.
        if (t.size() == 1 && _pos + 1 < _s.size() && _s[_pos + 1] == '=' &&
            (t == "<" || t == ">" || t == "!" || t == "="))
            return false;
        _pos += t.size();
        return true;
    }
    static NodeP Make(std::string op, std::vector<NodeP> args, unsigned long v = 0) {
        auto n = std::make_shared<PluralRule::Node>();
        n->op = std::move(op);
        n->args = std::move(args);
        n->value = v;
        return n;
    }
    // Ternary and Unary both count towards the depth, so each parenthesis costs two levels and 31
    // nested pairs around an operand just fit in 64. Failing paths need not lower _depth again,
    // because a null result ends the whole parse.
    NodeP Ternary() {
        if (++_depth > kMaxDepth) return nullptr;
        NodeP c = Binary(0);
        if (c && Eat("?")) {
            NodeP a = Ternary();
            if (!a || !Eat(":")) return nullptr;
            // Recursing here groups to the right as in C: "a ? b : c ? d : e" puts the second
            // choice in the else branch.
            NodeP b = Ternary();
            if (!b) return nullptr;
            c = Make("?:", {c, a, b});
        }
        --_depth;
        return c;
    }
    // Levels from loosest to tightest binding.
    NodeP Binary(int level) {
        // Within a level the first match wins, so "<=" and ">=" stand before "<" and ">".
        static const std::vector<std::vector<const char*>> kLevels = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        if (level == static_cast<int>(kLevels.size())) return Unary();
        NodeP left = Binary(level + 1);
        while (left) {
            const char* found = nullptr;
            for (const char* op : kLevels[static_cast<size_t>(level)])
                if (Eat(op)) {
                    found = op;
                    break;
                }
            if (!found) break;
            NodeP right = Binary(level + 1);
            if (!right) return nullptr;
            // Folding into left makes operators of one level group to the left: "7-3-2" is (7-3)-2
            // = 2, not 6.
            left = Make(found, {left, right});
        }
        return left;
    }
    NodeP Unary() {
        if (++_depth > kMaxDepth) return nullptr;
        NodeP r;
        if (Eat("!")) {
            NodeP a = Unary();
            r = a ? Make("!", {a}) : nullptr;
        } else if (Eat("(")) {
            r = Ternary();
            if (r && !Eat(")")) r = nullptr;
        } else if (Eat("n")) {
            r = Make("n", {});
        } else {
            Skip();
            if (_pos < _s.size() && std::isdigit(static_cast<unsigned char>(_s[_pos]))) {
                unsigned long v = 0;
                // Stops after at most nine significant digits, which fit a 32-bit unsigned long. A
                // tenth stays unread and makes Parse refuse the expression.
                while (_pos < _s.size() && std::isdigit(static_cast<unsigned char>(_s[_pos])) &&
                       v < 100000000ul)
                    v = v * 10 + static_cast<unsigned long>(_s[_pos++] - '0');
                r = Make("num", {}, v);
            }
        }
        --_depth;
        return r;
    }

    // A reference, so the string must outlive the parser.
    const std::string& _s;
    size_t _pos = 0;
    int _depth = 0;
};

// Comparisons and logical operators yield 0 or 1. With "n%10==1 ? 0 : n%10<5 ? 1 : 2", n = 23
// leaves 3, fails the first test, passes the second and gives 1.
unsigned long Eval(const PluralRule::Node& e, unsigned long n) {
    const std::string& op = e.op;
    if (op == "n") return n;
    if (op == "num") return e.value;
    if (op == "!") return !Eval(*e.args[0], n);
    if (op == "?:") return Eval(*e.args[0], n) ? Eval(*e.args[1], n) : Eval(*e.args[2], n);
    const unsigned long a = Eval(*e.args[0], n);
    if (op == "&&") return a && Eval(*e.args[1], n);
    if (op == "||") return a || Eval(*e.args[1], n);
    const unsigned long b = Eval(*e.args[1], n);
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == ">") return a > b;
    if (op == "<=") return a <= b;
    if (op == ">=") return a >= b;
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    // Division and remainder by zero are undefined in C++, so both yield 0 here.
    if (op == "/") return b ? a / b : 0;
    if (op == "%") return b ? a % b : 0;
    return 0;
}

std::string Field(const std::string& header, const std::string& name) {
    // Searching with the "=" keeps "plural" from matching inside "nplurals=", where an "s" comes
    // before the sign.
    const size_t at = header.find(name + "=");
    if (at == std::string::npos) return {};
    const size_t from = at + name.size() + 1;
    const size_t end = header.find(';', from);
    return header.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

bool PluralRule::Parse(const std::string& header, std::string& error) {
    const std::string forms = Field(header, "nplurals");
    const std::string expr = Field(header, "plural");
    int count = 0;
    for (char c : forms) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        // Testing count before the multiplication keeps it at 109 or less however many digits
        // follow. A missing field leaves 0, which the range check refuses.
        if (!std::isdigit(static_cast<unsigned char>(c)) || count > 10) return error = "bad nplurals", false;
        count = count * 10 + (c - '0');
    }
    if (count < 1 || count > 6) return error = "nplurals must be 1 to 6", false;
    NodeP tree = Parser(expr).Parse();
    if (!tree) return error = "cannot read the plural expression '" + expr + "'", false;
    _forms = count;
    _expr = std::move(tree);
    return true;
}

int PluralRule::Form(unsigned long n) const {
    const unsigned long f = _expr ? Eval(*_expr, n) : (n != 1);
    // Arithmetic is unsigned, so "n-2" for n = 1 wraps to a huge value; like any form out of range
    // it becomes 0.
    return f < static_cast<unsigned long>(_forms) ? static_cast<int>(f) : 0;
}

}  // namespace engine
