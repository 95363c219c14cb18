// Times the instance view's content (the texts and highlights it shows) for the first, a
// middle and the last instance of a word found on every few words of one long target, the
// way a huge segment reaches the review. The growth from one size to the next shows whether
// the time grows with the text or faster.
//
//   instance_view_bench [CHARACTERS...]      (default: 200000 6000000 60000000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/segment_data.h"
#include "model/unknown_word.h"
#include "ui/instance_view_model.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> sizes;
  for (int i = 1; i < argc; ++i)
    sizes.push_back(static_cast<std::size_t>(std::atoll(argv[i])));
  if (sizes.empty())
    sizes = {200000, 6000000, 60000000};
  std::printf("%12s %10s %10s %12s %10s\n", "characters", "instances", "instance", "seconds",
              "shown");
  for (const std::size_t size : sizes) {
    const std::u16string unit = u"the colour of teh harbour ";
    std::u16string target;
    target.reserve(size + unit.size());
    while (target.size() < size)
      target += unit;
    const qv::TSegmentData segment(1, u"source", target);
    qv::TUnknownWord word(u"teh");
    const std::size_t instances = target.size() / unit.size();
    for (std::size_t i = 0; i < instances; ++i)
      word.Add(&segment);
    for (const std::size_t number : {std::size_t{1}, instances / 2, instances}) {
      const Clock::time_point start = Clock::now();
      const qv::TInstanceContent content =
          qv::InstanceContent({&word, static_cast<std::int32_t>(number), u"teh"});
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      std::printf("%12zu %10zu %10zu %12.3f %10zu\n", target.size(), instances, number, seconds,
                  content.Target.size());
      std::fflush(stdout);
    }
  }
  return 0;
}
