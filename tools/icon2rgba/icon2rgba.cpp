// Decodes a PNG at build time into raw 8-bit RGBA and writes it as a C++ source defining the default window
// icon.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon2rgba <icon.png> <out.cpp>\n");
    return 2;
  }
  GError* error = nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(argv[1], &error);
  if (pixbuf == nullptr) {
    std::fprintf(stderr, "icon2rgba: %s\n", error->message);
    return 1;
  }
  // Both branches yield a reference owned here, so the two unrefs at the end balance even when
  // rgba and pixbuf are the same object.
  GdkPixbuf* rgba =
      gdk_pixbuf_get_has_alpha(pixbuf) ? g_object_ref(pixbuf) : gdk_pixbuf_add_alpha(pixbuf, FALSE, 0, 0, 0);
  const int width = gdk_pixbuf_get_width(rgba);
  const int height = gdk_pixbuf_get_height(rgba);
  const int stride = gdk_pixbuf_get_rowstride(rgba);
  const guchar* pixels = gdk_pixbuf_read_pixels(rgba);

  std::ofstream out(argv[2]);
  out << "#include \"config/default_icon.hpp\"\n\nnamespace velkora::config {\n\n"
      << "platform::Icon default_window_icon() {\n  static const unsigned char kPixels[] = {";
  // Rows may be padded in memory, so reads step by stride, while the emitted array is packed at
  // width * 4 bytes per row.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width * 4; ++x) {
      // Counts values across rows: at width 5, row 1 breaks at x = 4, since 20 + 4 = 24.
      if ((y * width * 4 + x) % 24 == 0) out << "\n     ";
      // Without the cast, the stream would write a raw character instead of a decimal number.
      out << ' ' << static_cast<int>(pixels[y * stride + x]) << ',';
    }
  }
  out << "\n  };\n  return platform::Icon{" << width << ", " << height
      << ", std::vector<std::uint8_t>(std::begin(kPixels), std::end(kPixels))};\n}\n\n}  // namespace "
         "velkora::config\n";
  g_object_unref(rgba);
  g_object_unref(pixbuf);
  return out.good() ? 0 : 1;
}
