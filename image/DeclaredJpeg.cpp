// The header walk's JPEG reader: its frame and scans, weighed against what
// their data can hold (DeclaredPictureSize.h).
#include "image/DeclaredPictureWalk.h"

#include <vector>

#include "base/ByteOrder.h"

namespace declared_walk {
namespace {
// A JPEG frame: its size and the sampling of its components.
struct JpegFrame {
    struct Component {
        int id, h, v;
        bool coded;  // in a scan whose data were weighed (a progressive frame: a first DC scan)
    };
    int marker = 0;
    int64_t width = 0, height = 0;
    int hmax = 1, vmax = 1;
    std::vector<Component> components;

    // The component's samples and 8 x 8 blocks, without an MCU's padding.
    int64_t Samples(const Component& c) const {
        return (width * c.h + hmax - 1) / hmax * ((height * c.v + vmax - 1) / vmax);
    }
    int64_t Blocks(const Component& c) const {
        return ((width * c.h + hmax - 1) / hmax + 7) / 8 * (((height * c.v + vmax - 1) / vmax + 7) / 8);
    }
    int64_t AllBlocks() const {
        int64_t n = 0;
        for (const Component& c : components) n += Blocks(c);
        return n;
    }
    Component* Find(int id) {
        for (Component& c : components)
            if (c.id == id) return &c;
        return nullptr;
    }
};

bool IsFrameMarker(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Where the entropy-coded data from `at` end: the next marker that is no
// restart, stuffed byte or fill; -1 when the data end first.
int64_t EndOfEntropyData(BlockReader& r, int64_t at) {
    for (;;) {
        at = r.Find(at, 0xFF);
        if (at < 0) return -1;
        const int next = r.Byte(at + 1);
        if (next < 0) return -1;
        if (next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7)) return at;
        at += next == 0xFF ? 1 : 2;
    }
}

// What a scan's entropy-coded bytes must hold at the least, and the blocks
// it passes over. Huffman codes are a bit long at the least: a sequential
// scan codes each block's DC difference and an end of block, a progressive
// frame's first DC scans code each block once, a lossless scan each
// sample. A progressive frame's other scans need next to no data (runs of
// ends of block): they are counted by the blocks they pass over.
void WeighScan(JpegFrame& frame, const std::vector<int>& ids, int ss, int ah, int64_t entropyBytes,
               int64_t& passedBlocks, Found& found) {
    int64_t bits = 0;
    for (int id : ids) {
        JpegFrame::Component* c = frame.Find(id);
        if (!c) continue;
        passedBlocks += frame.Blocks(*c);
        switch (frame.marker) {
            case 0xC0:
            case 0xC1:
                bits += 2 * frame.Blocks(*c);
                c->coded = true;
                break;
            case 0xC2:
                if (ss == 0 && ah == 0) {
                    bits += frame.Blocks(*c);
                    c->coded = true;
                }
                break;
            case 0xC3:
                bits += frame.Samples(*c);
                c->coded = true;
                break;
            default:
                c->coded = true;
                break;
        }
    }
    if (entropyBytes < (bits + 7) / 8)
        found.Refuse(ReadRefusal::TooLarge, Say("a scan of ", entropyBytes, " bytes for ", bits,
                                                " bits at the least (", Sides(frame.width, frame.height), ")"));
}

}  // namespace

// The frame header (SOF0 to SOF15 but DHT, JPG and DAC) up to the first
// scan, then every scan against what its data must hold and the passes
// over the blocks all of them make, to the end of the picture. Bytes
// between segments are skipped to the next marker, as the decoder does;
// data that end before the end marker, or before every component was
// coded, are a picture cut short.
void ReadJpeg(BlockReader& r, Found& found) {
    JpegFrame frame;
    bool scanned = false;
    int64_t passedBlocks = 0, scans = 0;
    for (int64_t at = 2;;) {
        at = r.Find(at, 0xFF);
        const int marker = at < 0 ? -1 : r.Byte(at + 1);
        if (marker < 0) break;  // the data end before the end marker
        if (marker == 0xD9) {
            bool all = true;
            for (const JpegFrame::Component& c : frame.components) all = all && c.coded;
            if (!all) found.Refuse(ReadRefusal::Truncated, "a component without a scan that codes it");
            if (frame.marker == 0 || frame.components.empty()) found.unproven = true;
            return;
        }
        if (marker == 0xFF || marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            ++at;  // fill, a stuffed byte or a marker without a segment
            continue;
        }
        uint8_t seg[8];  // length, then a frame header's precision, height, width and count
        if (!r.Get(at + 2, seg, 2)) break;
        const int64_t length = ReadBE16(seg);
        if (length < 2) return;  // no picture the decoder would read
        if (IsFrameMarker(marker) && !scanned) {
            if (!r.Get(at + 2, seg, 8)) {
                found.Refuse(ReadRefusal::Truncated, "the data end inside the frame header");
                return;
            }
            const int64_t height = ReadBE16(seg + 3), width = ReadBE16(seg + 5);
            found.Note(width, height);
            if (frame.marker == 0) {
                frame.marker = marker;
                frame.height = height;
                frame.width = width;
                for (int i = 0; i < seg[7]; ++i) {
                    uint8_t c[3];
                    if (!r.Get(at + 10 + 3 * i, c, 3)) break;
                    const int h = std::max(1, c[1] >> 4), v = std::max(1, c[1] & 15);
                    frame.components.push_back({c[0], h, v, false});
                    frame.hmax = std::max(frame.hmax, h);
                    frame.vmax = std::max(frame.vmax, v);
                }
                if (height == 0) {
                    found.CannotWeigh(-1, Say("a frame of width ", width, " whose height a later line count gives"));
                } else if (marker > 0xC3) {
                    found.CannotWeigh(Times(width, height), Say("frame SOF", marker - 0xC0, " of ",
                                                                Sides(width, height), " (arithmetic or hierarchical coding)"));
                }
            }
        }
        if (marker == 0xDA) {
            scanned = true;
            ++scans;
            uint8_t head[1 + 2 * 4 + 3];  // count, up to 4 selectors, spectral start and end, approximation
            const int count = r.Byte(at + 4);
            if (count < 1 || count > 4 || !r.Get(at + 4, head, 1 + 2 * count + 3)) return;
            std::vector<int> ids;
            for (int i = 0; i < count; ++i) ids.push_back(head[1 + 2 * i]);
            const int ss = head[1 + 2 * count], ah = head[3 + 2 * count] >> 4;
            const int64_t start = at + 2 + length, end = EndOfEntropyData(r, start);
            if (end < 0) break;
            WeighScan(frame, ids, ss, ah, end - start, passedBlocks, found);
            const int64_t allowed = std::max(Times(kMostScanPassesPerBlock, frame.AllBlocks()), kScanBlocksAnyPictureMay);
            if (passedBlocks > allowed) {
                found.Refuse(ReadRefusal::TooLarge,
                             Say(scans, " scans passing over ", passedBlocks, " blocks, more than ",
                                 kMostScanPassesPerBlock, " passes over the ", frame.AllBlocks(), " blocks of ",
                                 Sides(frame.width, frame.height)));
                return;
            }
            at = end;
            continue;
        }
        at += 2 + length;
    }
    if (frame.marker != 0) found.Refuse(ReadRefusal::Truncated, "the data end before the end marker");
}

}  // namespace declared_walk
