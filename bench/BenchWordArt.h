// imgbench wordart: word art as while an element is dragged: a two-line
// caption of 30 characters in each of the seven word-art styles on a
// 1000 x 1000 canvas, every frame at a new place.
#pragma once

// Prints, per style, the frames per second with a new object, layout and
// drawing every frame, and with the layout kept (only moved and drawn).
// `frames` per measurement. The exit code of the command.
int WordArtCommand(int frames);
