// Dialogs from templates: the dialog window class, modal and modeless creation, the dialog
// manager's calls and the keyboard interface.
#include "platform/dialogs.h"

#include "platform/controls_p.h"
#include "platform/dialog_template.h"
#include "platform/gdi.h"
#include "platform/modal_hooks_p.h"
#include "platform/window_bridge_p.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <strings.h>

namespace {

constexpr const char* kDialogClass = "#32770";

// What the layer keeps for one dialog, from CreateDialogWindow until WM_NCDESTROY removes it.
struct DialogState {
    DLGPROC proc = nullptr;
    int templateNumber = 0;
    bool modal = false;
    // Set by EndDialog. The window and this state outlive it, until the modal loop has noticed and
    // the dialog is destroyed.
    bool ended = false;
    INT_PTR result = 0;
    int baseX = 6; // dialog base units of the template font
    int baseY = 12;
    // 0 stands for no default button: DM_GETDEFID then answers 0 and PressDefault falls back to
    // IDOK.
    int defaultId = 0;
    QFont font;
    int fontPoints = 8;
    std::string fontFace;
    HFONT fontHandle = nullptr; // made at the first WM_GETFONT, deleted with the dialog
};

// Inserting into a std::map leaves references to other entries valid, so a dialog opened from
// within another's procedure does not disturb the outer dialog's state.
std::map<HWND, DialogState>& Dialogs() {
    static std::map<HWND, DialogState> dialogs;
    return dialogs;
}

// The pointer is good until the dialog's entry is erased at WM_NCDESTROY. Code that has let a
// dialog procedure run must look the state up again.
DialogState* FindDialog(HWND dialog) {
    auto it = Dialogs().find(dialog);
    return it == Dialogs().end() ? nullptr : &it->second;
}

// Base units the platform's way: the average width of the 52 letters, rounded, and the height.
void BaseUnitsOf(const QFont& font, int& x, int& y) {
    QFontMetrics metrics(font);
    int width = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Halving after adding one rounds the average: 312 pixels give 12, then 13 / 2 = 6; 338 pixels
    // (6.5 a letter) give 13, then 14 / 2 = 7.
    x = (width / 26 + 1) / 2;
    y = metrics.height();
}

// Check boxes, radio buttons and group boxes share the class "BUTTON", so the type bits have to be
// tested as well as the name.
bool IsPushButton(HWND control) {
    char name[16] = {};
    GetClassNameA(control, name, sizeof name);
    DWORD type = ControlStyle(control) & BS_TYPEMASK;
    return std::strcmp(name, "BUTTON") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// Enter: the focused push button, else the default button, else IDOK.
void PressDefault(HWND dialog) {
    HWND focus = GetFocus();
    int id = 0;
    if (focus && GetParent(focus) == dialog && IsPushButton(focus)) {
        id = GetDlgCtrlID(focus);
    } else {
        LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
        // The high word tells whether the low word holds an id at all, so an answer of 0 is not
        // taken for a button with id 0.
        id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    }
    // The button may be missing. The command is then still sent, with a null handle, so Enter
    // reaches a procedure whose dialog has no OK button.
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

// Esc and the close box: IDCANCEL, unless the Cancel button is there and disabled.
void PressCancel(HWND dialog) {
    // Only a disabled Cancel button blocks the command; a dialog without one still gets IDCANCEL,
    // so Esc can close it.
    HWND button = GetDlgItem(dialog, IDCANCEL);
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

// The focus moved by the keyboard (Tab): from now on the dialog shows which control has it, as
// desktop dialogs do once the keyboard is in use; the style draws the cue only then.
void FocusByKeyboard(HWND control) {
    SetFocus(control);
    // Looked up after SetFocus, because the focus change can run message handlers that alter or
    // destroy the control.
    WindowData* data = FindWindowData(control);
    if (!data || !data->widget)
        return;
    // The attribute sits on the top-level widget, so it holds for the whole dialog; the repaint
    // makes the cue show on the control that has just got the focus.
    data->widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    data->widget->update();
}

// Keys that a child window of the program's own class would swallow: Tab, Enter and Esc belong
// to the dialog unless the child asks for them (WM_GETDLGCODE).
class ChildKeyFilter : public QObject {
public:
    ChildKeyFilter(HWND dialog, HWND child, QObject* parent)
        : QObject(parent), dialog_(dialog), child_(child) {}

protected:
    // Returning true keeps the key from the child's widget, and false lets it through as if there
    // were no filter.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        // Asked anew at each key press, so a child may change its answer with its state.
        LRESULT code = SendMessageA(child_, WM_GETDLGCODE, 0, 0);
        // kWantTab exempts Tab and Shift+Tab alone; kWantAllKeys exempts Enter and Esc as well.
        constexpr LRESULT kWantTab = 0x0002, kWantAllKeys = 0x0004;
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (code & (kWantTab | kWantAllKeys))
                return false;
            // Qt reports Shift+Tab as Key_Backtab, so the key itself gives the direction. Tab is
            // consumed even when no tab stop is found.
            if (HWND next = GetNextDlgTabItem(dialog_, child_, key->key() == Qt::Key_Backtab))
                FocusByKeyboard(next);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (code & kWantAllKeys)
                return false;
            PressDefault(dialog_);
            return true;
        case Qt::Key_Escape:
            if (code & kWantAllKeys)
                return false;
            PressCancel(dialog_);
            return true;
        default:
            return false;
        }
    }

private:
    HWND dialog_;
    HWND child_;
};

// When the focus is not on a direct child of the dialog, null is passed and the search starts at
// the first stop, or at the last one when going back.
void MoveTabFocus(HWND dialog, bool previous) {
    HWND focus = GetFocus();
    if (HWND next = GetNextDlgTabItem(dialog, focus && GetParent(focus) == dialog ? focus : nullptr,
                                      previous ? TRUE : FALSE))
        FocusByKeyboard(next);
}

// The dialog procedure sees each message first. A non-zero answer is returned as the message's
// result and ends the handling; zero lets the dialog manager's own handling below run.
LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* state = FindDialog(dialog);
    if (state && state->proc) {
        if (INT_PTR handled = state->proc(dialog, message, wParam, lParam))
            return handled;
        // The procedure may have destroyed the dialog and with it the state, so the earlier
        // pointer cannot be used again.
        state = FindDialog(dialog);
    }
    switch (message) {
    case WM_CLOSE:
        PressCancel(dialog);
        return 0;
    case WM_KEYDOWN:
        // Keys the controls leave (and keys while the dialog itself has the focus).
        if (wParam == VK_RETURN)
            PressDefault(dialog);
        else if (wParam == VK_ESCAPE)
            PressCancel(dialog);
        else if (wParam == VK_TAB)
            MoveTabFocus(dialog, (QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
        return 0;
    case DM_GETDEFID:
        return state && state->defaultId
                   ? MAKELONG(static_cast<WORD>(state->defaultId), DC_HASDEFID)
                   : 0;
    case DM_SETDEFID:
        if (state) {
            // The old button is demoted while defaultId still names it; storing the new id first
            // would leave two buttons drawn as default. The IsPushButton tests keep a check box or
            // group box from being turned into a push button.
            if (HWND old = GetDlgItem(dialog, state->defaultId); old && IsPushButton(old))
                SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            state->defaultId = static_cast<int>(wParam);
            if (HWND now = GetDlgItem(dialog, state->defaultId); now && IsPushButton(now))
                SendMessageA(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        }
        return TRUE;
    // The height is points * 96 / 72, rounded: 8 points give (768 + 36) / 72 = 11. It is passed as
    // -11 because a negative height asks CreateFontA for the character height and not the cell
    // height.
    case WM_GETFONT:
        // The dialog's font, as its controls draw with it: the program's own child windows
        // draw their texts with it too.
        if (state && !state->fontHandle)
            state->fontHandle = CreateFontA(-((state->fontPoints * 96 + 36) / 72), 0, 0, 0,
                                            FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                                            state->fontFace.c_str());
        return state ? reinterpret_cast<LRESULT>(state->fontHandle) : 0;
    // The font has to be deleted before the erase, which destroys the state holding its handle.
    // Nothing may touch state after that.
    case WM_NCDESTROY:
        if (state && state->fontHandle)
            DeleteObject(state->fontHandle);
        Dialogs().erase(dialog);
        return DefWindowProcA(dialog, message, wParam, lParam);
    default:
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

// Registers once per process. The standard control classes come along, since templates name them
// when their controls are created.
void EnsureDialogClass() {
    static bool done = false;
    if (done)
        return;
    done = true;
    EnsureStandardControlClasses();
    // A class of the program's own kind: its client area is backed by an image, so a dialog
    // procedure may paint in it (the About box draws its logo), with the controls on top.
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DialogWindowProc;
    // Win32 takes a system colour index plus one in place of a brush handle, so that index 0 does
    // not look like a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kDialogClass;
    RegisterClassA(&wc);
}

// A template number arrives either packed into the pointer or as text, where "#104" means 104.
// Other names find nothing.
const DialogTemplate* TemplateOf(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        return FindDialogTemplate(static_cast<int>(reinterpret_cast<std::uintptr_t>(name)));
    if (name && name[0] == '#')
        return FindDialogTemplate(std::atoi(name + 1));
    return nullptr;
}

// Case is ignored, as it is for Win32 class names. The name must not be null; ControlStyleOf
// passes "" instead.
bool IsStandardClass(const char* name) {
    for (const char* standard : {"BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR"})
        if (strcasecmp(name, standard) == 0)
            return true;
    return false;
}

// The style bits a control gets beyond the template's: WS_CHILD and WS_VISIBLE always, and the
// tab stop that the resource compiler gives buttons, edits, list and combo boxes. Qt widgets draw
// their own frames, so a border bit does not shrink them.
DWORD ControlStyleOf(const DialogItemTemplate& item) {
    DWORD style = item.style | WS_CHILD | WS_VISIBLE;
    std::string cls = item.className ? item.className : "";
    bool button = strcasecmp(cls.c_str(), "BUTTON") == 0;
    // A group box is a BUTTON by class but takes no input, so it is left out of the tab order.
    if ((button && (style & BS_TYPEMASK) != BS_GROUPBOX) || strcasecmp(cls.c_str(), "EDIT") == 0 ||
        strcasecmp(cls.c_str(), "LISTBOX") == 0 || strcasecmp(cls.c_str(), "COMBOBOX") == 0)
        style |= WS_TABSTOP;
    if (IsStandardClass(cls.c_str()) && strcasecmp(cls.c_str(), "STATIC") != 0)
        style &= ~WS_BORDER;
    return style;
}

// The edges are converted, not the size, so that controls touching in dialog units also touch in
// pixels. With baseX 7, x 5 and cx 5 give left 35 / 4 = 8 and right 70 / 4 = 17, which is exactly
// where a neighbour at x 10 starts; converting cx alone would give a width of 8 and leave a gap.
RECT ToPixels(const DialogState& state, int x, int y, int cx, int cy) {
    RECT r{x, y, x + cx, y + cy};
    r.left = r.left * state.baseX / 4;
    r.right = r.right * state.baseX / 4;
    r.top = r.top * state.baseY / 8;
    r.bottom = r.bottom * state.baseY / 8;
    return r;
}

// Needs the base units and font in state, and fills in its defaultId. Controls are created in the
// template's order.
void CreateControls(HWND dialog, const DialogTemplate& t, DialogState& state, HINSTANCE instance) {
    for (const DialogItemTemplate& item : t.items) {
        RECT r = ToPixels(state, item.x, item.y, item.cx, item.cy);
        // For a child window the menu argument carries the control id, which is what GetDlgItem
        // later searches for.
        HWND control = CreateWindowExA(
            item.exStyle, item.className, item.text ? item.text : "", ControlStyleOf(item), r.left,
            r.top, r.right - r.left, r.bottom - r.top, dialog,
            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), instance, nullptr);
        // A control that cannot be made is reported and skipped, so the rest of the dialog still
        // comes up.
        if (!control) {
            std::fprintf(stderr, "keldor: dialog %d: control %d of class %s cannot be created\n",
                         t.number, item.id, item.className ? item.className : "?");
            continue;
        }
        WindowData* data = FindWindowData(control);
        if (!data || !data->widget)
            continue;
        if (data->ImageBacked()) {
            // A window of the program's own class: the dialog still owns Tab, Enter and Esc.
            data->widget->installEventFilter(new ChildKeyFilter(dialog, control, data->widget));
            if (item.style & WS_TABSTOP)
                data->widget->setFocusPolicy(Qt::StrongFocus);
        } else {
            // The font is set before the combo box is fitted, since its height depends on it.
            data->widget->setFont(state.font);
            if (strcasecmp(item.className, "COMBOBOX") == 0)
                FitComboBoxHeight(control); // again, for the dialog's font
        }
        data->widget->setObjectName(QString("id%1").arg(item.id));
        // The first default push button in the template wins; later ones leave defaultId alone.
        if (strcasecmp(item.className, "BUTTON") == 0 &&
            (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && state.defaultId == 0)
            state.defaultId = item.id;
    }
    // Done after the loop, when the controls that follow a label exist too.
    LinkLabelBuddies(dialog);
}

// Places the dialog: the template's position relative to the owner's client area (or centred),
// kept on the screen, with a client area of the template's size.
void PlaceDialog(HWND dialog, HWND owner, const DialogTemplate& t, const DialogState& state) {
    RECT client = ToPixels(state, 0, 0, t.cx, t.cy);
    RECT window, inner;
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &inner);
    // The frame's share is the difference between the window's and the client area's present size,
    // and is added to the wanted client size. A window 100 wide with a client width of 94 adds 6,
    // so a 300 pixel client area needs 306.
    int width = client.right + (window.right - window.left) - inner.right;
    int height = client.bottom + (window.bottom - window.top) - inner.bottom;
    RECT screen;
    GetWindowRect(GetDesktopWindow(), &screen);
    // Without an owner this position is taken as screen coordinates.
    POINT at{t.x * state.baseX / 4, t.y * state.baseY / 8};
    if (owner && IsWindow(owner))
        ClientToScreen(owner, &at);
    // Centring is on the screen, not on the owner, and overrides the template's position.
    if (t.style & DS_CENTER) {
        at.x = screen.left + (screen.right - screen.left - width) / 2;
        at.y = screen.top + (screen.bottom - screen.top - height) / 2;
    }
    // The left and top limits are applied last, so a dialog larger than the screen keeps its top
    // left corner visible: on a screen from 0 to 800, a width of 900 gives min(x, -100), which is
    // then raised to 0.
    at.x = std::max<LONG>(screen.left, std::min<LONG>(at.x, screen.right - width));
    at.y = std::max<LONG>(screen.top, std::min<LONG>(at.y, screen.bottom - height));
    SetWindowPos(dialog, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND FirstTabStop(HWND dialog) {
    return GetNextDlgTabItem(dialog, nullptr, FALSE);
}

// Shared by the modal and modeless calls: makes a hidden window, records its state, sizes it, adds
// the controls, lets the procedure initialise them and then shows it. Null when the window cannot
// be made or the procedure destroys it during WM_INITDIALOG.
HWND CreateDialogWindow(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc,
                        LPARAM param, bool modal) {
    EnsureDialogClass();
    // WS_VISIBLE is held back so that the dialog appears after WM_INITDIALOG has filled the
    // controls, and not half built.
    DWORD style = (t.style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
    DWORD exStyle = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    if (owner && !IsWindow(owner))
        owner = nullptr;
    // The position and size are provisional: PlaceDialog needs an existing window to measure its
    // frame.
    HWND dialog = CreateWindowExA(exStyle, kDialogClass, t.caption ? t.caption : "", style, 0, 0,
                                  100, 100, owner, nullptr, instance, nullptr);
    if (!dialog)
        return nullptr;
    // Messages sent during CreateWindowExA found no state and went to the default handling. From
    // here on the dialog procedure receives them.
    DialogState& state = Dialogs()[dialog];
    state.proc = proc;
    state.templateNumber = t.number;
    state.modal = modal;
    state.fontPoints = t.fontPoints > 0 ? t.fontPoints : 8;
    state.fontFace = t.fontFace ? t.fontFace : "MS Sans Serif";
    state.font = DialogTemplateFont(state.fontPoints, state.fontFace.c_str());
    // PlaceDialog and CreateControls convert with these units, so they must be set first.
    BaseUnitsOf(state.font, state.baseX, state.baseY);
    if (WindowData* data = FindWindowData(dialog)) {
        data->widget->setFont(state.font);
        data->widget->setFocusPolicy(Qt::NoFocus); // a click beside the controls keeps the focus
        // Modality is set while the window is still hidden, because Qt does not apply a change to
        // a window already shown.
        if (data->frame) {
            data->frame->setObjectName(QString("dialog%1").arg(t.number));
            if (modal)
                data->frame->setWindowModality(Qt::ApplicationModal);
        }
    }
    PlaceDialog(dialog, owner, t, state);
    CreateControls(dialog, t, state, instance);

    // The procedure gets the first tab stop as wParam, as on Windows, and may set the focus
    // elsewhere and return 0 to keep it there.
    HWND first = FirstTabStop(dialog);
    LRESULT focusDefault =
        SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    // If the procedure destroyed the dialog, the reference state is dangling; hence the new lookup
    // below.
    if (!IsWindow(dialog))
        return nullptr;
    DialogState* after = FindDialog(dialog);
    // A dialog that its procedure has already ended is not shown, so it does not flash up. A modal
    // one is shown even without WS_VISIBLE, as nobody could answer it otherwise.
    if (after && !after->ended && ((t.style & WS_VISIBLE) || modal))
        ShowWindow(dialog, SW_SHOWNORMAL);
    // TRUE leaves the focus to the dialog manager: the first tab stop as the procedure left the
    // controls (it may have disabled or hidden some) takes the keys.
    if (focusDefault && IsWindow(dialog) && !(after && after->ended))
        if (HWND focus = FirstTabStop(dialog))
            SetFocus(focus);
    return dialog;
}

} // namespace

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                        LPARAM param) {
    const DialogTemplate* t = TemplateOf(templateName);
    if (!t)
        return -1;
    HWND dialog = CreateDialogWindow(instance, *t, owner, proc, param, true);
    if (!dialog)
        return -1;
    DialogState* state = FindDialog(dialog);
    // When the hook returns false and modal windows are unattended, the dialog is reported and
    // cancelled here, so the loop below ends instead of waiting for an answer.
    if (state && !state->ended && !RunModalDialogHook(dialog, t->number) &&
        ModalWindowsUnattended()) {
        ReportUnansweredModal("dialog " + std::to_string(t->number) + " \"" +
                              (t->caption ? t->caption : "") + "\"");
        EndDialog(dialog, IDCANCEL);
    }
    // The state is looked up at each check, as a handler inside the loop may destroy the dialog; a
    // missing state ends the loop too.
    RunModalLoop([dialog] {
        DialogState* s = FindDialog(dialog);
        return !s || s->ended;
    });
    // The result must be read before DestroyWindow, which removes the state. A dialog destroyed
    // without EndDialog counts as cancelled.
    state = FindDialog(dialog);
    INT_PTR result = state ? state->result : IDCANCEL;
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    if (owner && IsWindow(owner))
        SetActiveWindow(owner);
    return result;
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                        LPARAM param) {
    const DialogTemplate* t = TemplateOf(templateName);
    return t ? CreateDialogWindow(instance, *t, owner, proc, param, false) : nullptr;
}

// Marks and hides but does not destroy, so the procedure that calls it can still read its controls
// before returning. A second call replaces the result. FALSE when the window is not a dialog.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* state = FindDialog(dialog);
    if (!state)
        return FALSE;
    state->ended = true;
    state->result = result;
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

// FALSE tells a message loop that the message was not handled and is still to be dispatched.
BOOL IsDialogMessageA(HWND, MSG*) {
    return FALSE;
}

bool ModalWindowUp() {
    if (QtModalLoopRunning())
        return true;
    // A dialog that has ended but still awaits its destruction no longer counts.
    for (const auto& [dialog, state] : Dialogs())
        if (state.modal && !state.ended && IsWindow(dialog))
            return true;
    return false;
}

// False also for a window that is not a dialog or has already been destroyed.
bool DialogHasEnded(HWND dialog) {
    DialogState* state = FindDialog(dialog);
    return state && state->ended;
}

// Searches direct children only. If several share an id, as labels with -1 do, the first in
// AllWindows order is returned.
HWND GetDlgItem(HWND dialog, int controlId) {
    for (HWND w : AllWindows()) {
        WindowData* data = FindWindowData(w);
        if (data && data->parent == dialog && (data->style & WS_CHILD) && ControlId(w) == controlId)
            return w;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND control) {
    WindowData* data = FindWindowData(control);
    return data && (data->style & WS_CHILD) ? ControlId(control) : 0;
}

BOOL SetDlgItemTextA(HWND dialog, int controlId, LPCSTR text) {
    HWND control = GetDlgItem(dialog, controlId);
    return control ? SetWindowTextA(control, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int controlId, LPSTR buffer, int size) {
    HWND control = GetDlgItem(dialog, controlId);
    // The buffer is emptied so that a caller ignoring the return value does not read uninitialised
    // text.
    if (!control) {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(control, buffer, size));
}

// The same bits print by sign: 0xFFFFFFFF becomes "-1" or "4294967295". The longest text,
// "-2147483648", takes 12 bytes with its terminator.
BOOL SetDlgItemInt(HWND dialog, int controlId, UINT value, BOOL isSigned) {
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemTextA(dialog, controlId, text);
}

UINT GetDlgItemInt(HWND dialog, int controlId, BOOL* translated, BOOL isSigned) {
    char text[64] = {};
    GetDlgItemTextA(dialog, controlId, text, sizeof text);
    // Set to FALSE up front so that each early return below reports failure; without this pointer
    // a caller cannot tell failure from a real 0.
    if (translated)
        *translated = FALSE;
    const char* p = text;
    while (*p == ' ')
        ++p;
    // For an unsigned read the minus sign is not skipped and fails the digit test below.
    bool negative = isSigned && *p == '-';
    if (negative)
        ++p;
    if (*p < '0' || *p > '9')
        return 0;
    unsigned long long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + static_cast<unsigned>(*p++ - '0');
        // Tested after each digit, so value is at most 4294967295 before the next multiplication
        // and cannot overflow its 64 bits however long the text is.
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    while (*p == ' ')
        ++p;
    if (*p != '\0')
        return 0;
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
    if (isSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        return 0;
    if (translated)
        *translated = TRUE;
    // Negated in 64 bits, since 2147483648 has no int counterpart; "-5" comes back as 0xFFFFFFFB,
    // which the caller casts to int.
    return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

// A missing control gives 0, which looks the same as a message that answers 0.
LRESULT SendDlgItemMessageA(HWND dialog, int controlId, UINT message, WPARAM wParam,
                            LPARAM lParam) {
    HWND control = GetDlgItem(dialog, controlId);
    return control ? SendMessageA(control, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int controlId, UINT check) {
    HWND control = GetDlgItem(dialog, controlId);
    if (!control)
        return FALSE;
    SendMessageA(control, BM_SETCHECK, check, 0);
    return TRUE;
}

// A missing control reads as BST_UNCHECKED.
UINT IsDlgButtonChecked(HWND dialog, int controlId) {
    HWND control = GetDlgItem(dialog, controlId);
    return control ? static_cast<UINT>(SendMessageA(control, BM_GETCHECK, 0, 0)) : 0;
}

// Ids in the range without a control are skipped. A checkId outside the range leaves the whole
// group unchecked.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id)
        if (HWND control = GetDlgItem(dialog, id))
            SendMessageA(control, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    WindowData* data = FindWindowData(window);
    if (!data)
        return FALSE;
    bool wasDisabled = (data->style & WS_DISABLED) != 0;
    if (enable)
        data->style &= ~WS_DISABLED;
    else
        data->style |= WS_DISABLED;
    // A window with a frame is switched through that outer widget; Qt passes the disabled state on
    // to the widgets inside.
    QWidget* qt = data->frame ? data->frame.data() : data->widget.data();
    if (qt)
        qt->setEnabled(enable != FALSE);
    // Equal values mean a real change: disabled before and enabled now, or the reverse. Repeating
    // the present state sends nothing. The style is already updated, so a WM_ENABLE handler sees
    // the new state.
    if (wasDisabled == (enable != FALSE))
        SendMessageA(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own style, not at its parent's. An unknown window counts as disabled.
BOOL IsWindowEnabled(HWND window) {
    WindowData* data = FindWindowData(window);
    return data && !(data->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    DialogState* state = FindDialog(dialog);
    if (!state || !rect)
        return FALSE;
    *rect =
        ToPixels(*state, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    return TRUE;
}

// Uses the font that a template naming none gets in CreateDialogWindow; the starting values are
// overwritten.
LONG GetDialogBaseUnits() {
    int x = 6, y = 12;
    BaseUnitsOf(DialogTemplateFont(8, "MS Sans Serif"), x, y);
    return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    // A control counts by its own visibility, not its dialog's: while WM_INITDIALOG runs the
    // dialog is not shown yet, and its first tab stop is what takes the keys once it is.
    std::vector<HWND> stops;
    for (HWND w : AllWindows()) {
        WindowData* data = FindWindowData(w);
        if (data && data->parent == dialog && (data->style & WS_TABSTOP) && data->visible &&
            !(data->style & WS_DISABLED))
            stops.push_back(w);
    }
    if (stops.empty())
        return nullptr;
    auto at = std::find(stops.begin(), stops.end(), control);
    // A control that is no stop itself, such as null, a label or a disabled button, starts the
    // search from the end that the direction calls for.
    if (at == stops.end())
        return previous ? stops.back() : stops.front();
    // With stops A, B, C, going back from A gives C and going on from C gives A. A lone stop
    // returns itself.
    if (previous)
        return at == stops.begin() ? stops.back() : *(at - 1);
    return at + 1 == stops.end() ? stops.front() : *(at + 1);
}
