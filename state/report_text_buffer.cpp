/*
 * Holds the report buffer's record, which starts without a block.
 */
#include "state/report_text_buffer.h"

#include "engine/start_values.h"

ReportBufferRecord ReportBuffer = {};
const StartValues kStartValues(RecordGroup::Program, ReportBuffer);
