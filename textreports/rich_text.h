// Rich text: the document preamble and close that frame a report in rich-text mode, and the
// merging of a new report document into a rich-text file that this program wrote before.
#pragma once

#include <string>

// The preamble every rich-text report starts with (Courier New 10 points, margins of 720
// twips); it opens the document group that AppendRtfClose closes.
const std::string& RtfPreambleText();
// Writes the preamble into the ReportBuffer unless the document is already open.
void WriteRtfPreamble();
// Writes "\par }" at the write position, ends the text with a NUL and closes the document.
void AppendRtfClose();

// The contents a rich-text file gets when a new document is saved into it. A file that starts
// with this program's preamble and ends with its closing brace keeps its reports: the new body
// goes in before that brace. Any other file (or none) is replaced by the new document.
std::string MergeRichTextDocument(const std::string& existingFile, const std::string& document);
