// The product formulation editor: composes a product from up to seven raw materials with their
// percentages, names it, protects it with an optional password (kept as a salted hash) and saves
// it as a product file; it also opens an existing product and deletes product files. No command
// opens it.
#pragma once

#include "platform/win.h"
#include "products/product_file.h"

// Which field the help explains: 0 name, 1 description, 2 file name, 3..9 the raw-material rows
// 1..7, 10..16 their percentages, 17 the CALC % button.
extern int ProductFieldPosition;
// 1 once a product was opened for editing: enables the delete button.
extern int ProductOpened;

// The form in the template for the screen's height (328 up to 800 pixels, 29 up to 1000, 329
// above). Returns the dialog's result.
INT_PTR OpenProductForm(HWND owner);
INT_PTR CALLBACK InputFormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// A weight fraction the form takes: from 0.0001 to 1.01 (percentages 0.01 to 101).
bool FormFractionValid(float fraction);

// Moves the form into the working product: names, fractions (others become 0), component count,
// the totals shown and the password. False when a new password could not be hashed (nothing of
// the password changed then).
bool ReadProductForm(HWND dialog);
// Shows the rows of the working product, the totals and, for a protected product, a placeholder
// in the password control (never the stored password).
void FillComponentRows(HWND dialog);
// Fills the row of the field position from the raw-material list.
void PickRawMaterial(HWND dialog);
// Deletes the opened product's file after asking (the delete button of the forms).
void DeleteProduct(HWND dialog);
// Opens a product: 0 opened, -1 none chosen, -2 wrong password or prompt cancelled.
int OpenProductForEdit(HWND dialog);
int ShowProductFieldHelp(HWND dialog);
// The help text of a field position.
const char* ProductFieldHelpText(int position);

// The working product into the undo copy (AnyProductSelected 0, the working product reset), and
// back.
void SaveComponentSlots();
void RestoreComponentSlots();

// Asks for the working product's password (template 39). Non-zero when it was wrong or the prompt
// was cancelled. A right older plain password is replaced by its hash.
int AskProductPassword(HWND owner);
INT_PTR CALLBACK PasswordDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Completes and writes the working product (StoreProductFile) and shows the outcome. Returns 0 when
// written, -1 otherwise; status, when given, receives how it ended. A file name too short to use
// writes nothing and is reported like a refused one.
int SaveProductFile(HWND owner, ProductFileStatus* status = nullptr);
