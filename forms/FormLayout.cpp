/*
 * Turns layout text into a tree of LayoutNode and back. ParseFormLayout goes through the text line
 * by line and keeps the open blocks on a stack: Begin pushes a node, a key line fills the node on
 * top, and End moves the finished node into its parent's children. WriteFormLayout descends the
 * tree through WriteNode, a node's properties ahead of its children. Find searches a finished
 * tree.
 */
#include "forms/FormLayout.h"

#include <optional>

#include "app/SettingText.h"
#include "base/Text.h"

namespace {
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view Trim(std::u16string_view t) { return TrimBlanks(t); }

bool IsNameChar(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'.';
}

bool IsName(std::u16string_view t) {
    // Digits may follow but not lead: Button5 is a name, 5Button is not.
    if (t.empty() || (t[0] >= u'0' && t[0] <= u'9')) return false;
    for (char16_t c : t)
        if (!IsNameChar(c)) return false;
    return true;
}

// The first word and the rest after blanks.
std::pair<std::u16string_view, std::u16string_view> FirstWord(std::u16string_view t) {
    size_t i = 0;
    while (i < t.size() && !IsBlank(t[i])) ++i;
    return {t.substr(0, i), Trim(t.substr(i))};
}

// "Begin kind name" or "Begin kind name(index)"; nothing when malformed.
std::optional<LayoutNode> ParseBegin(std::u16string_view rest) {
    const auto [kind, nameText] = FirstWord(rest);
    if (!IsName(kind) || nameText.empty()) return std::nullopt;
    LayoutNode node;
    node.kind = std::u16string(kind);
    std::u16string_view name = nameText;
    const size_t open = name.find(u'(');
    if (open != std::u16string_view::npos) {
        if (name.back() != u')') return std::nullopt;
        // For Button5(0), open is 7 and the length 10, so one character, the 0, is read as the
        // index. With ( at open and ) at the end the length is at least open + 2, and the
        // subtraction cannot wrap.
        const auto index = TextToLong(name.substr(open + 1, name.size() - open - 2));
        // Negative indexes are refused, which keeps -1 free for kNoIndex; 32767 is the most an
        // int16_t holds.
        if (!index || *index < 0 || *index > 32767) return std::nullopt;
        node.index = static_cast<int16_t>(*index);
        name = Trim(name.substr(0, open));
    }
    if (!IsName(name)) return std::nullopt;
    node.name = std::u16string(name);
    return node;
}

void WriteNode(const LayoutNode& node, int depth, std::u16string& out) {
    const std::u16string indent(static_cast<size_t>(depth) * 4, u' ');
    out += indent + u"Begin " + node.kind + u" " + node.name;
    if (node.index != kNoIndex) out += u"(" + NumberText(node.index) + u")";
    out += u"\r\n";
    for (const PropertySet::Entry& e : node.properties.Entries()) out += indent + u"    " + e.key + u" = " + e.value + u"\r\n";
    for (const LayoutNode& child : node.children) WriteNode(child, depth + 1, out);
    out += indent + u"End\r\n";
}
}  // namespace

const LayoutNode* LayoutNode::Find(std::u16string_view n, int16_t i) const {
    // Depth first, in creation order: a child is tested before what lies below it, so the first
    // match wins. The node itself is not tested.
    for (const LayoutNode& child : children) {
        if (child.index == i && EqualsIgnoringCase(child.name, n)) return &child;
        if (const LayoutNode* below = child.Find(n, i)) return below;
    }
    return nullptr;
}

LayoutNode ParseFormLayout(std::u16string_view text) {
    // Open blocks; a dropped block still takes its lines up to its End.
    struct Open {
        LayoutNode node;
        bool dropped = false;
    };
    std::vector<Open> stack;
    std::optional<LayoutNode> root;
    // Takes the innermost block off the stack first, so that the new top is its parent. The first
    // top-level block kept becomes the root; later ones are discarded.
    auto close = [&] {
        Open top = std::move(stack.back());
        stack.pop_back();
        const bool keep = !top.dropped;
        if (!keep) return;
        if (stack.empty()) {
            if (!root) root = std::move(top.node);
        } else if (!stack.back().dropped) {
            stack.back().node.children.push_back(std::move(top.node));
        }
    };
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find(u'\n', pos);
        if (end == std::u16string_view::npos) end = text.size();
        std::u16string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        line = Trim(line);
        if (line.empty() || line.front() == u'#') continue;
        const auto [word, rest] = FirstWord(line);
        if (EqualsIgnoringCase(word, u"Begin")) {
            auto node = ParseBegin(rest);
            // A malformed Begin is pushed too, so that its End closes it and not the block around
            // it.
            stack.push_back(node ? Open{std::move(*node), false} : Open{{}, true});
        } else if (EqualsIgnoringCase(line, u"End")) {
            if (!stack.empty()) close();
        } else if (!stack.empty()) {
            // The first = splits the line, so a value may hold further ones.
            const size_t eq = line.find(u'=');
            if (eq == std::u16string_view::npos) continue;
            const std::u16string_view key = Trim(line.substr(0, eq));
            if (!IsName(key)) continue;
            stack.back().node.properties.SetValueText(key, Trim(line.substr(eq + 1)));
        }
    }
    while (!stack.empty()) close();
    return root ? std::move(*root) : LayoutNode{};
}

std::u16string WriteFormLayout(const LayoutNode& root) {
    std::u16string out;
    WriteNode(root, 0, out);
    return out;
}
