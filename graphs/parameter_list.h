// The parameter list: a modal list of 66 lines (four group headings and the parameters under
// them, each with its GraphKind code) from which PickParameter returns one parameter. Nothing in
// the program opens it.
#pragma once

#include "platform/win.h"

#include <string>

// The lines as the list shows them: headings (lines 0, 16, 22 and 38) as they are, the others
// indented by two blanks.
constexpr int ParameterListLineCount = 66;
std::string ParameterListLine(int line);
bool IsParameterListHeading(int line);
// The GraphKind code of a line; -1 for a heading or a line outside the list.
int ParameterListCode(int line);

INT_PTR CALLBACK ParameterListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Opens template 37 owned by owner. OK or a double click on a parameter returns its code and puts
// its text (without the indentation) into text; Cancel returns -1 and an empty text. A heading
// confirmed moves the selection to the line after it and keeps the list open.
int PickParameter(HWND owner, std::string* text);
