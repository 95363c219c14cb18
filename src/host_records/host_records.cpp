/*
 * Returns a segment's texts in the encoding asked for, as copies that don't depend on the host's
 * buffers. The pointer already in that encoding is tried first and the other is converted only
 * when the first is null.
 */
#include "host_records/host_records.h"

#include "platform/codepage.h"

namespace qv {

namespace {

// An empty but non-null text counts as present, so the other field is not consulted. Both must end
// in a zero.
std::u16string Wide(const char16_t* wide, const char* ansi) {
  if (wide != nullptr)
    return std::u16string(wide);
  if (ansi != nullptr)
    return platform::AnsiToUtf16(ansi);
  return {};
}

std::string Ansi(const char* ansi, const char16_t* wide) {
  if (ansi != nullptr)
    return std::string(ansi);
  if (wide != nullptr)
    return platform::Utf16ToAnsi(wide);
  return {};
}

}  // namespace

std::u16string TQASegmentInfo::SourceAsString() const {
  return Wide(WSource, Source);
}
std::u16string TQASegmentInfo::TargetAsString() const {
  return Wide(WTarget, Target);
}
std::string TQASegmentInfo::SourceAsAnsiString() const {
  return Ansi(Source, WSource);
}
std::string TQASegmentInfo::TargetAsAnsiString() const {
  return Ansi(Target, WTarget);
}

}  // namespace qv
