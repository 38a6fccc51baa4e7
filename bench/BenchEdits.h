// imgbench edits: what an edit costs on a large photo. The photo is opened
// and composed at the given size with the default settings otherwise, then
// ten edits that leave the source's placement as it was (corners, frame
// line, back shape, shadow, reflection, torn edges, tag corner, overlay,
// effect, element) and ten that change it (output size, picture area, crop,
// rotation, mirroring, fitting, crop position, margin, opacity, a new
// opening) are each made from that state, composed, timed in wall and CPU
// time, and undone; beside them Refresh (F5) and Reload (Shift+F5), which
// opens the source again and places it anew. Every edit runs with what a
// composition keeps for the next (the placed source, the work area's
// background and rulers) and with everything made anew every time, in
// turns. Prints each edit's times and the placement's share, the
// medians of each kind and the ratios to Reload.
#pragma once
#include <string>
#include <vector>

// args: PHOTO --size WxH. 0 on success, 2 for a usage error.
int EditsBenchCommand(const std::vector<std::string>& args, int repeat);
