// This file is not part of the layer's API. It exists purely as an implementation detail: the PDF
// file a print job writes, which goes through the kernel's replace routine (a temporary file
// beside the target while the pages are painted; checked, synced and renamed over the target at
// the end of the job), and the message that names the file when that fails.
#pragma once

#include "platform/kernel.h"

#include <string>

// True when the file at nativePath ends as a whole PDF does: a cross-reference table where its
// "startxref" says, and "%%EOF" after it. A file cut short (a full disk) does not.
bool PdfFileComplete(const std::string& nativePath);

class PrintFile {
public:
    PrintFile() = default;
    PrintFile(const PrintFile&) = delete;
    PrintFile& operator=(const PrintFile&) = delete;
    ~PrintFile() { Abandon(); }

    // Creates the temporary file for finalPath (native); false after the message when it cannot.
    bool Begin(const std::string& finalPath);
    bool Open() const { return replacement_.file != HFILE_ERROR; }
    // Where the pages are painted while the job runs.
    const std::string& TemporaryPath() const { return replacement_.temporary; }
    // The file the document becomes.
    const std::string& FinalPath() const { return finalPath_; }
    // After the last page: the file takes the target's place when it is complete and on the disk;
    // otherwise false after the message, and nothing stays behind under either name.
    bool Finish();
    // The job ended without its document: the temporary file goes.
    void Abandon();
    // The document could not be made: the temporary file goes and the message says why. False.
    bool Fail(const std::string& reason);
    // The printer's engine could not write the document (a full disk): as Fail, with the
    // system's reason found by writing to the file again. False.
    bool FailWriting();

private:
    ReplacementFile replacement_;
    std::string finalPath_;
};
