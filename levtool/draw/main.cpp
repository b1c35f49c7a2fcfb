// The drawing module's entry: the one symbol levtool looks up when it loads
// levtool-draw.so (levtool/drawing.h). Each command runs on the module's own
// streams over standard output and error, and ends inside the module: no
// exception leaves it.
#include "levtool/draw/diffpicture.h"
#include "levtool/draw/render.h"
#include "levtool/drawing.h"
#include "levtool/output.h"

namespace {

int render(const char* file, const char* output, double scale, bool labels, const char* archive) noexcept {
  render_options opt;
  opt.output = output;
  opt.scale = scale;
  opt.labels = labels;
  opt.archive = archive;
  return with_standard_streams(
      [&](std::ostream& out, std::ostream& err) { return run_render(file, opt, out, err); });
}

int diff_picture(const char* a, const char* b, const char* output, double scale,
                 const char* archive) noexcept {
  picture_options opt;
  opt.output = output;
  opt.scale = scale;
  opt.archive = archive;
  return with_standard_streams(
      [&](std::ostream&, std::ostream& err) { return run_diff_picture(a, b, opt, err); });
}

}  // namespace

extern "C" __attribute__((visibility("default")))
const drawing_calls levtool_drawing = {DRAWING_INTERFACE, LEVTOOL_VERSION, render, diff_picture};
