// The plug-in's declaration object and the driver of a check run.
#pragma once

#include "plugin/declare_info.h"

namespace qv {

class TDeclareSpeller : public TDeclareInfo {
 public:
  TDeclareSpeller();
  ~TDeclareSpeller() override;

 private:
  // Staging: the handlers return null and do nothing until the check-run driver lands.
  void ProcessBegin(void* aParams);
  void ProcessEnd();
  void* ProcessSegment(const TQASegmentInfo& aSegInfo);
  TQAPluginResult* GetFirstResult();
  TQAPluginResult* GetNextResult();
};

}  // namespace qv
