// Writes what the display shows as raw 8-bit RGB, three bytes a pixel, row by
// row: what `import -window root -depth 8 rgb:FILE` writes, in a hundredth of
// its time, since window tests look at the screen after nearly every step.
// Usage: grabscreen FILE.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <vector>

namespace {
// The 8 bits of a channel from a pixel and the channel's mask.
unsigned channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!(mask & 1)) {
    mask >>= 1;
    shift++;
  }
  unsigned long v = (pixel >> shift) & mask;
  int bits = 0;
  for (unsigned long m = mask; m; m >>= 1) bits++;
  return bits >= 8 ? (unsigned)(v >> (bits - 8)) : (unsigned)(v * 255 / mask);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: grabscreen FILE\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "grabscreen: cannot open the display\n");
    return 1;
  }
  Window root = DefaultRootWindow(d);
  XWindowAttributes at;
  XGetWindowAttributes(d, root, &at);
  XImage* img = XGetImage(d, root, 0, 0, at.width, at.height, AllPlanes, ZPixmap);
  if (!img) {
    std::fprintf(stderr, "grabscreen: cannot read the display\n");
    return 1;
  }
  std::vector<unsigned char> rgb((size_t)at.width * at.height * 3);
  unsigned char* out = rgb.data();
  for (int y = 0; y < at.height; y++)
    for (int x = 0; x < at.width; x++) {
      unsigned long p = XGetPixel(img, x, y);
      *out++ = channel(p, img->red_mask);
      *out++ = channel(p, img->green_mask);
      *out++ = channel(p, img->blue_mask);
    }
  XDestroyImage(img);
  XCloseDisplay(d);
  FILE* f = std::fopen(argv[1], "wb");
  if (!f || std::fwrite(rgb.data(), 1, rgb.size(), f) != rgb.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "grabscreen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
