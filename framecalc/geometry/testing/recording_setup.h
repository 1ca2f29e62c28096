#pragma once
// What the drawing tests share: a recording device with fixed text metrics
// and a drawing context mapped so that world (0, 0) is device (50, 500),
// 50 device units a metre, symbol unit 1.
#include <vector>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/testing/drawing_fixture.h"
#include "framecalc/geometry/testing/fixed_text_measure.h"
#include "platform/core/recording_dc.h"

namespace framecalc::geometry::testing {

// Fresh process-wide state before the context takes its pointers.
struct DrawingStateReset {
  DrawingStateReset() { ResetDrawingState(); }
};

struct RecordingSetup {
  RecordingSetup() = default;
  ~RecordingSetup() { ResetDrawingState(); }
  RecordingSetup(const RecordingSetup&) = delete;
  RecordingSetup& operator=(const RecordingSetup&) = delete;

  void Map(double textScale = 1) { ctx.Mapping = {-1, 50, 10, 50, textScale}; }

  // The drawings of one kind, in order.
  std::vector<platform::DcRecord> Calls(platform::DcCall call) const {
    std::vector<platform::DcRecord> out;
    for (const platform::DcRecord& r : dc.Drawings()) {
      if (r.call == call) out.push_back(r);
    }
    return out;
  }
  // The first text drawn that equals `text`, or nullptr.
  const platform::DcRecord* Text(const std::string& text) const {
    for (const platform::DcRecord& r : dc.Records()) {
      if (r.call == platform::DcCall::TextOut && r.text == text) return &r;
    }
    return nullptr;
  }

  DrawingStateReset reset;
  FixedTextMeasure metrics{7};
  platform::RecordingDc dc{metrics};
  DrawingContext ctx;
};

}  // namespace framecalc::geometry::testing
