#include "platform/updates/version_comparison.h"

#include <vector>

namespace korvanta {

namespace {

enum class PartKind { number, separator, tag };

struct Part {
    PartKind kind;
    QStringView text;
};

PartKind kindOf(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return PartKind::number;
    if (c == u'.')
        return PartKind::separator;
    return PartKind::tag;
}

std::vector<Part> partsOf(QStringView version)
{
    std::vector<Part> parts;
    qsizetype start = 0;
    for (qsizetype i = 1; i <= version.size(); ++i) {
        // Each separator stands alone, so that "1..2" does not line up with "1.2".
        if (i == version.size() || kindOf(version[i]) != kindOf(version[start]) ||
            kindOf(version[i]) == PartKind::separator) {
            parts.push_back({kindOf(version[start]), version.mid(start, i - start)});
            start = i;
        }
    }
    return parts;
}

// Digit runs of any length, without converting them: a feed may write a
// number no integer holds.
std::strong_ordering compareNumbers(QStringView left, QStringView right)
{
    while (left.size() > 1 && left.front() == u'0')
        left = left.mid(1);
    while (right.size() > 1 && right.front() == u'0')
        right = right.mid(1);
    if (left.size() != right.size())
        return left.size() <=> right.size();
    return left.compare(right) <=> 0;
}

bool isZero(const Part& part)
{
    return part.kind == PartKind::number && compareNumbers(part.text, u"0") == 0;
}

// A release outranks its pre-release tags; a number outranks a separator.
int rank(PartKind kind)
{
    switch (kind) {
    case PartKind::tag:
        return 0;
    case PartKind::separator:
        return 1;
    case PartKind::number:
        return 2;
    }
    return 0;
}

} // namespace

std::strong_ordering compareVersions(QStringView left, QStringView right)
{
    const auto leftParts = partsOf(left);
    const auto rightParts = partsOf(right);
    const std::size_t common = std::min(leftParts.size(), rightParts.size());
    for (std::size_t i = 0; i < common; ++i) {
        const Part& a = leftParts[i];
        const Part& b = rightParts[i];
        if (a.kind != b.kind)
            return rank(a.kind) <=> rank(b.kind);
        switch (a.kind) {
        case PartKind::number:
            if (const auto order = compareNumbers(a.text, b.text); order != 0)
                return order;
            break;
        case PartKind::tag:
            if (const int order = a.text.compare(b.text); order != 0)
                return order <=> 0;
            break;
        case PartKind::separator:
            break;
        }
    }
    // One goes on: a tag there marks a pre-release of the shorter one, a
    // non-zero number a later release; separators and zeros add nothing.
    const bool leftLonger = leftParts.size() > rightParts.size();
    const auto& longer = leftLonger ? leftParts : rightParts;
    for (std::size_t i = common; i < longer.size(); ++i) {
        if (longer[i].kind == PartKind::tag)
            return leftLonger ? std::strong_ordering::less : std::strong_ordering::greater;
        if (longer[i].kind == PartKind::number && !isZero(longer[i]))
            return leftLonger ? std::strong_ordering::greater : std::strong_ordering::less;
    }
    return std::strong_ordering::equal;
}

} // namespace korvanta
