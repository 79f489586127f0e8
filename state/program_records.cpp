// ResetProgramRecords: the kept start-up values of every record written back.
#include "state/program_records.h"

#include "engine/start_values.h"
#include "platform/kernel.h"
#include "state/report_text_buffer.h"

void ResetProgramRecords() {
    // The report text buffer's block belongs to its record: freed, not lost with its handle.
    if (ReportBuffer.block) {
        if (ReportBuffer.text)
            GlobalUnlock(ReportBuffer.block);
        GlobalFree(ReportBuffer.block);
    }
    RestoreStartValues(RecordGroup::Program);
    ResetEngineRecords();
}
