/*
 * Gathers colours into a tree of boxes and gives back the mean colour of each leaf. AddColor sends
 * a colour down through AddBelow, which makes missing nodes and links each inner node it passes
 * into a list for its depth. ReduceTree then turns nodes from the deepest list into leaves until
 * the count fits or no listed node is left. Links are pool indices, and 0 ends a list or marks an
 * absent child.
 */
#include "image/OctreeQuantiser.h"

#include "base/Numbers.h"

void OctreeQuantiser::Reset(int32_t levels, float redWeight, float greenWeight, float blueWeight) {
    pool_.assign(51, Node{});
    weights_ = {redWeight, greenWeight, blueWeight};
    reducible_.fill(0);
    levels_ = levels < 1 ? 1 : (levels > 8 ? 8 : levels);
    nodeCount_ = 1;  // the root
    recycled_ = 0;
    leafCount_ = 0;
}

void OctreeQuantiser::AddColor(uint8_t red, uint8_t green, uint8_t blue, int32_t maxLeaves) {
    if (pool_.empty()) Reset(8);
    AddBelow(1, 1, {0, 255, 0, 255, 0, 255}, red, green, blue);
    // One fold may not lower the count: a node with a single child trades one leaf for one. The
    // root is never listed, so up to eight leaves can remain whatever maxLeaves says.
    while (leafCount_ > maxLeaves)
        if (!ReduceTree()) break;
}

void OctreeQuantiser::AddBelow(int32_t a, int32_t depth, std::array<uint8_t, 6> bounds, uint8_t r, uint8_t g,
                               uint8_t b) {
    // Walks down iteratively; each step is one level of the tree.
    for (;;) {
        const uint8_t values[3] = {r, g, b};
        int32_t child = 0;
        for (int c = 0; c < 3; ++c) {
            uint8_t& low = bounds[c * 2];
            uint8_t& high = bounds[c * 2 + 1];
            // The first box, 0 to 255, has its midpoint at 127.5, rounded to 128; with weight 1 a
            // value of 128 goes to the lower half and 129 to the upper.
            const uint8_t mid = static_cast<uint8_t>(RoundHalfEven(low / 2.0 + high / 2.0));
            if (values[c] * weights_[c] > mid) {
                child |= 1 << c;
                low = mid;
            } else {
                high = mid;
            }
        }
        if (pool_[a].children[child] == 0) {
            // The index is taken first because AllocNode may resize the pool, which would leave
            // earlier references into it dangling.
            const int32_t n = AllocNode();
            pool_[a].children[child] = n;
            pool_[a].count += 1;
            Node& fresh = pool_[n];
            fresh.isLeaf = depth == levels_;
            fresh.next = 0;
            fresh.count = 0;
            fresh.redSum = fresh.greenSum = fresh.blueSum = 0;
        }
        const int32_t n = pool_[a].children[child];
        Node& node = pool_[n];
        if (node.isLeaf) {
            if (node.count == 0) ++leafCount_;
            node.count += 1;
            node.redSum += r;
            node.greenSum += g;
            node.blueSum += b;
            return;
        }
        if (!node.listed) {
            node.next = reducible_[depth];
            reducible_[depth] = n;
            node.listed = true;
        }
        a = n;
        ++depth;
    }
}

bool OctreeQuantiser::ReduceTree() {
    int32_t d = levels_;
    while (d >= 1 && reducible_[d] == 0) --d;
    if (d < 1) return false;
    const int32_t a = reducible_[d];
    reducible_[d] = pool_[a].next;
    int64_t count = 0, red = 0, green = 0, blue = 0;
    // No deeper list holds a node, so these children are all leaves. With three of them, 9 leaves
    // become 9 - 3 + 1 = 7.
    for (int c = 0; c < 8; ++c) {
        const int32_t k = pool_[a].children[c];
        if (k == 0) continue;
        count += pool_[k].count;
        red += pool_[k].redSum;
        green += pool_[k].greenSum;
        blue += pool_[k].blueSum;
        ReleaseNode(k);
        --leafCount_;
        pool_[a].children[c] = 0;
    }
    ++leafCount_;
    Node& node = pool_[a];
    node.isLeaf = true;
    node.count = count;
    node.redSum = red;
    node.greenSum = green;
    node.blueSum = blue;
    return true;
}

int32_t OctreeQuantiser::AllocNode() {
    ++nodeCount_;
    if (recycled_ != 0) {
        const int32_t n = recycled_;
        recycled_ = pool_[n].next;
        pool_[n].children.fill(0);
        return n;
    }
    // With the free list empty, every index up to the old count is in use, so the raised count is
    // itself the next new index. At 51 nodes the pool grows to 57 entries, index 0 included.
    if (static_cast<int32_t>(pool_.size()) - 1 < nodeCount_)
        pool_.resize(static_cast<size_t>(RoundHalfEven(nodeCount_ * 1.1)) + 1);
    return nodeCount_;
}

void OctreeQuantiser::ReleaseNode(int32_t k) {
    pool_[k].next = recycled_;
    recycled_ = k;
    // Clearing isLeaf keeps LeafColors from reporting a freed node.
    pool_[k].isLeaf = false;
    pool_[k].listed = false;
    --nodeCount_;
}

std::vector<OctreeColor> OctreeQuantiser::LeafColors(OctreeMean mean) const {
    std::vector<OctreeColor> colors;
    for (size_t i = 1; i < pool_.size(); ++i) {
        const Node& n = pool_[i];
        if (!n.isLeaf || n.count == 0) continue;
        auto average = [&](int64_t sum) {
            // A sum of 7 over 2 pixels gives 3 here and 4 when rounded.
            if (mean == OctreeMean::Truncate) return static_cast<uint8_t>(sum / n.count);
            return static_cast<uint8_t>(RoundHalfEven(static_cast<double>(sum) / static_cast<double>(n.count)));
        };
        colors.push_back({average(n.redSum), average(n.greenSum), average(n.blueSum)});
    }
    return colors;
}
