/*
 * Turns two texts into a unified diff. SplitLines cuts both into lines, EditScript finds a list of
 * kept, removed and added lines that leads from one to the other, and UnifiedDiff groups the
 * changes into hunks, with Range and Line writing the header numbers and the marked lines. Lines
 * keep their newline throughout, so two texts that differ only in the final newline still show a
 * change.
 */
#include "app/LineDiff.h"

#include <algorithm>
#include <vector>

namespace pinfall {

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            out.push_back(text.substr(start));  // a last line without its newline
            break;
        }
        out.push_back(text.substr(start, nl - start + 1));
        start = nl + 1;
    }
    return out;
}

enum class Op { Keep, Remove, Add };
// For an Add, `a` is the number of before lines already passed, and for a Remove `b` counts the
// after lines in the same way when a script is found; hunk headers take their start numbers from
// these.
struct Edit {
    Op op;
    size_t a, b;  // line indices in before / after
};

// Myers' greedy algorithm with its trace kept per step, then walked back into an edit script.
// Past `kMaxSteps` differences it gives the whole text as removed and added (still a correct diff).
std::vector<Edit> EditScript(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    constexpr long kMaxSteps = 3000;
    const long n = static_cast<long>(a.size()), m = static_cast<long>(b.size());
    const long max = std::min(n + m, kMaxSteps);
    // Diagonals run from -max to max, so `off` shifts them to valid indices; the spare slot at
    // each end lets k - 1 and k + 1 be read without a bounds check.
    const long off = max + 1;
    std::vector<long> v(static_cast<size_t>(2 * max + 3), 0);
    std::vector<std::vector<long>> trace;
    long found = -1;
    for (long d = 0; d <= max && found < 0; ++d) {
        // Saved before step d writes to v, so trace[d] holds how far d - 1 edits reach, which is
        // what the walk back asks for.
        trace.push_back(v);
        for (long k = -d; k <= d; k += 2) {
            // Diagonal k is x - y. Coming from k + 1 adds a line of b, coming from k - 1 removes a
            // line of a; the one further along in a wins, and a tie goes to the removal.
            long x = (k == -d ||
                      (k != d && v[static_cast<size_t>(off + k - 1)] < v[static_cast<size_t>(off + k + 1)]))
                         ? v[static_cast<size_t>(off + k + 1)]
                         : v[static_cast<size_t>(off + k - 1)] + 1;
            long y = x - k;
            while (x < n && y < m && a[static_cast<size_t>(x)] == b[static_cast<size_t>(y)]) ++x, ++y;
            v[static_cast<size_t>(off + k)] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    std::vector<Edit> script;
    // n + m edits are always enough, so this is reached only when the step limit cut the search
    // short.
    if (found < 0) {
        for (long i = 0; i < n; ++i) script.push_back({Op::Remove, static_cast<size_t>(i), 0});
        for (long j = 0; j < m; ++j)
            script.push_back({Op::Add, static_cast<size_t>(n), static_cast<size_t>(j)});
        return script;
    }
    long x = n, y = m;
    // Repeats the forward choice at each step to find where it came from. For a,b against a,c the
    // search ends at d = 2: the walk gives Add c, then Remove b, then Keep a, and the reversal
    // puts them in reading order.
    for (long d = found; d >= 0; --d) {
        const std::vector<long>& pv = trace[static_cast<size_t>(d)];
        const long k = x - y;
        long prevK = k;
        if (d > 0)
            prevK = (k == -d ||
                     (k != d && pv[static_cast<size_t>(off + k - 1)] < pv[static_cast<size_t>(off + k + 1)]))
                        ? k + 1
                        : k - 1;
        const long prevX = d > 0 ? pv[static_cast<size_t>(off + prevK)] : 0;
        const long prevY = prevX - prevK;
        while (x > prevX && y > prevY) {
            --x, --y;
            script.push_back({Op::Keep, static_cast<size_t>(x), static_cast<size_t>(y)});
        }
        if (d > 0) {
            if (x == prevX)
                script.push_back({Op::Add, static_cast<size_t>(x), static_cast<size_t>(--y)});
            else
                script.push_back({Op::Remove, static_cast<size_t>(--x), static_cast<size_t>(y)});
        }
    }
    std::reverse(script.begin(), script.end());
    return script;
}

std::string Line(char mark, const std::string& text) {
    std::string out(1, mark);
    out += text;
    if (out.back() != '\n') out += "\n\\ No newline at end of file\n";
    return out;
}

std::string Range(size_t start, size_t count) {
    // diff -u numbers from 1; an empty side names the line before it.
    return std::to_string(count == 0 ? start : start + 1) + (count == 1 ? "" : "," + std::to_string(count));
}

}  // namespace

std::string UnifiedDiff(const std::string& before, const std::string& after, const std::string& name,
                        int context) {
    if (before == after) return "";
    const auto a = SplitLines(before), b = SplitLines(after);
    const std::vector<Edit> script = EditScript(a, b);
    const size_t ctx = static_cast<size_t>(std::max(0, context));
    std::string out = "--- a/" + name + "\n+++ b/" + name + "\n";
    size_t i = 0;
    while (i < script.size()) {
        if (script[i].op == Op::Keep) {
            ++i;
            continue;
        }
        // A hunk: from ctx lines before this change to ctx lines after the last change that is
        // no more than 2 * ctx unchanged lines away from the previous one.
        const size_t first = i >= ctx ? i - ctx : 0;
        size_t last = i;
        for (size_t j = i; j < script.size(); ++j) {
            if (script[j].op == Op::Keep) {
                // With 3 lines of context, 6 unchanged lines between two changes keep them in one
                // hunk and a 7th splits them, so neighbouring hunks do not overlap.
                if (j - last > 2 * ctx) break;
                continue;
            }
            last = j;
        }
        const size_t end = std::min(script.size(), last + ctx + 1);
        size_t countA = 0, countB = 0;
        for (size_t j = first; j < end; ++j) {
            // A kept line counts on both sides, a changed one on its own side.
            countA += script[j].op != Op::Add;
            countB += script[j].op != Op::Remove;
        }
        out += "@@ -" + Range(script[first].a, countA) + " +" + Range(script[first].b, countB) + " @@\n";
        for (size_t j = first; j < end; ++j) {
            const Edit& e = script[j];
            if (e.op == Op::Keep)
                out += Line(' ', a[e.a]);
            else if (e.op == Op::Remove)
                out += Line('-', a[e.a]);
            else
                out += Line('+', b[e.b]);
        }
        i = end;
    }
    return out;
}

}  // namespace pinfall
