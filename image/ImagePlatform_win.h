// The image layer's system part on Windows: DIB sections as the memory of new
// images, AlphaBlend, GDI and GDI+ for drawing onto devices, GDI+ codecs and
// metadata. Every Windows program and test program calls this once at start,
// before it makes its first image.
#pragma once

void InstallWin32ImagePlatform();
