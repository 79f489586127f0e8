// This file is not part of the layer's API. It exists purely as an implementation detail: handing
// a finished document to the print system (CUPS) as a job of a queue.
#pragma once

#include <QPrinter>

#include <string>

struct PrintSubmission {
    int jobId = 0;            // the print system's job number; 0 when it did not take the job
    bool unreachable = false; // the print system did not answer (not running, gone)
    std::string reason;       // the print system's own words when it did not take the job
    // The queue took the job but its printer is stopped (disabled): the job waits in the queue.
    bool stopped = false;
    std::string stopMessage; // why the printer was stopped, when the print system says
};

// Sends the PDF document in file to the queue that printer prints on, with the printer's
// settings (paper, orientation, copies, collation, sides and the options of the desktop's print
// dialog), under the job name title. The file stays where it is. A job taken by a queue whose
// printer is stopped comes back with stopped set.
PrintSubmission SubmitPrintJob(const QPrinter& printer, const std::string& file,
                               const std::string& title);
