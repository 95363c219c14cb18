// The plug-in's own copy of one host segment.
#pragma once

#include <string>

#include "host_records/host_records.h"

namespace qv {

class TSegmentData {
 public:
  TSegmentData(TSegmentId aId, std::u16string aSource, std::u16string aTarget);
  // The UTF-16 texts win over the ANSI ones; null in both forms gives empty text.
  explicit TSegmentData(const TQASegmentInfo& aSegInfo);

  TSegmentId Id() const { return FId; }
  const std::u16string& Source() const { return FSource; }
  const std::u16string& Target() const { return FTarget; }

 private:
  TSegmentId FId;
  std::u16string FSource;
  std::u16string FTarget;
};

}  // namespace qv
