// Octree colour quantisation: every colour is pushed down a tree that halves
// the red, green and blue ranges at each level; whenever there are more
// coloured leaves than wanted, an inner node of the deepest level is folded
// into one leaf. Nodes live in one growable pool addressed by index and are
// recycled through a free list, so a run allocates only when the pool grows.
// The palette classes and the one-image GIF writer share it; they differ only
// in how a leaf's mean colour is rounded (OctreeMean).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct OctreeColor {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const OctreeColor&) const = default;
};

// How a leaf's mean colour is made whole: rounded half to even (the palette
// classes), or truncated (the one-image GIF writer).
enum class OctreeMean { RoundHalfEven, Truncate };

class OctreeQuantiser {
public:
    // Empties the tree for a run of `levels` (1 to 8) levels below the root.
    // A channel goes to the upper half of a box when its value times its
    // weight lies above the box's midpoint; weights of 1 split plainly.
    void Reset(int32_t levels, float redWeight = 1.0f, float greenWeight = 1.0f, float blueWeight = 1.0f);
    // Files one colour, then folds while more than `maxLeaves` leaves exist
    // (stopping when nothing can be folded).
    void AddColor(uint8_t red, uint8_t green, uint8_t blue, int32_t maxLeaves);
    // Leaves holding pixels.
    int32_t LeafCount() const { return leafCount_; }
    // The average colour of every leaf, in the order of the nodes in the pool.
    std::vector<OctreeColor> LeafColors(OctreeMean mean = OctreeMean::RoundHalfEven) const;

private:
    struct Node {
        bool isLeaf = false;
        bool listed = false;
        int64_t redSum = 0, greenSum = 0, blueSum = 0;
        int64_t count = 0;  // leaf: pixels; inner node: children made
        std::array<int32_t, 8> children{};
        int32_t next = 0;
    };

    void AddBelow(int32_t node, int32_t depth, std::array<uint8_t, 6> bounds, uint8_t r, uint8_t g, uint8_t b);
    bool ReduceTree();
    int32_t AllocNode();
    void ReleaseNode(int32_t node);

    std::vector<Node> pool_;  // index 0 unused: 0 means no node
    int32_t nodeCount_ = 0;
    int32_t levels_ = 0;
    int32_t recycled_ = 0;
    int32_t leafCount_ = 0;
    std::array<int32_t, 9> reducible_{};  // heads by depth 1..8
    std::array<float, 3> weights_{1.0f, 1.0f, 1.0f};  // red, green, blue
};
