#include "state/report_text_buffer.h"

ReportBufferRecord ReportBuffer = {};
