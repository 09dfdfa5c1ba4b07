// Prints the pointer image the X server shows now, as one line: its size, hot spot and a hash
// of its pixels. Two shapes print the same line only when they look the same.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xcursor: cannot open the display\n");
        return 2;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "xcursor: the X server has no XFIXES\n");
        XCloseDisplay(display);
        return 2;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) {
        std::fprintf(stderr, "xcursor: no cursor image\n");
        XCloseDisplay(display);
        return 2;
    }
    // FNV-1a over the ARGB values; Xlib hands each one over in an unsigned long.
    std::uint64_t hash = 14695981039346656037ULL;
    const int count = image->width * image->height;
    for (int i = 0; i < count; ++i) {
        const auto argb = static_cast<std::uint32_t>(image->pixels[i]);
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (argb >> shift) & 0xffU;
            hash *= 1099511628211ULL;
        }
    }
    std::printf("%dx%d+%d+%d %016llx\n", image->width, image->height, image->xhot, image->yhot,
                static_cast<unsigned long long>(hash));
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
