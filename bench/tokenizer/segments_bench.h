// The tokenizer over every target text of a segment file, as the speller runs it.
#pragma once

namespace qv::bench {

// bench_tokenizer --segments FILE [--special QVSW] [--dump]: prints the time of the special
// words' load and of tokenizing every target with each option byte, and a checksum of all
// word arrays (with --dump, every word) so that two builds can be compared.
int RunSegmentsBench(int argc, char** argv);

}  // namespace qv::bench
