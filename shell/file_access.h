// Making sure a file exists and can be written before the program relies on it.
#pragma once

// Opens the file for reading; when that fails creates it (hidden, then normal); when it still
// cannot be had shows `subject` followed by the "can not be opened or created" message (caption
// "ERROR") and returns -1. Otherwise gives the file normal attributes and returns 0. A file that
// did not exist is left empty. A name that is a symbolic link is left alone (returns 0): nothing is
// created or changed through it.
int EnsureFileWritable(const char* path, const char* subject);
