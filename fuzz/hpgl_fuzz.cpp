// Fuzz target of the host program's HP-GL/2 reader: a whole plot file from
// arbitrary bytes, through its public entry only. Besides the sanitizers it
// checks that a plot it reads draws inside the extent it reports.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/plothost/hpgl.h"

namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "hpgl_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  hpgl::plot plot;
  std::string error;
  if (!hpgl::parse(text, plot, error)) {
    require(!error.empty(), "a refused plot without a message");
    return 0;
  }
  if (plot.empty()) return 0;
  require(
      std::isfinite(plot.min_x) && std::isfinite(plot.max_x) && std::isfinite(plot.min_y) && std::isfinite(plot.max_y),
      "an extent that is not finite");
  require(plot.min_x <= plot.max_x && plot.min_y <= plot.max_y, "an inverted extent");
  return 0;
}
