// The "SCROLLBAR" class as a QScrollBar that never moves by itself: a click or drag becomes
// WM_HSCROLL/WM_VSCROLL to the parent (SB_LINEUP ... SB_THUMBTRACK, SB_THUMBPOSITION on release,
// then SB_ENDSCROLL), and the bar then shows whatever position the parent set meanwhile.
// SetScrollPos/SetScrollRange and their Get forms address such a bar with SB_CTL.
#include "platform/controls_p.h"

#include <QScrollBar>

namespace {

// Turns user actions on a Qt scroll bar into scroll messages and leaves the decision about the
// position to the parent. A Qt signal leads to Send, the parent's handler may answer with
// SBM_SETPOS while that call is still running, and the bar is then put back to position, changed
// or not. The fields position, minimum and maximum are the real state and Qt's own values only
// mirror them, so whoever changes a field must call Show afterwards. The global scroll functions
// reach the same state by sending SBM_ messages.
class ScrollBarWidget : public QScrollBar {
public:
    ScrollBarWidget(HWND control, Qt::Orientation orientation, QWidget* parent)
        : QScrollBar(orientation, parent), control_(control) {}

    int position = 0; // the program's position
    int minimum = 0;
    int maximum = 100;

    // Copies the fields into Qt's slider. Signals are blocked because moving the slider during a
    // drag emits sliderMoved, which would send the parent another SB_THUMBTRACK from within its
    // own handler. The earlier blocking state is put back, so a caller that had blocked signals
    // keeps them blocked.
    void Show() {
        const bool quiet = signalsBlocked();
        blockSignals(true);
        // The range goes first, since Qt clamps the position to the range in force.
        setRange(minimum, maximum);
        setSliderPosition(position);
        setValue(position);
        blockSignals(quiet);
    }
    void Send(WORD code, int thumb) {
        UINT message = orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
        WindowData* data = FindWindowData(control_);
        if (!data || !data->parent)
            return;
        // The high word carries 16 bits: -5 travels as 0xFFFB and reads as -5 again when taken as
        // a SHORT. Positions outside -32768 to 32767 do not survive this.
        SendMessageA(data->parent, message,
                     MAKEWPARAM(code, static_cast<WORD>(static_cast<SHORT>(thumb))),
                     reinterpret_cast<LPARAM>(control_));
    }

private:
    HWND control_;
};

QWidget* CreateScrollBar(HWND control, QWidget* parent) {
    DWORD style = ControlStyle(control);
    auto* bar =
        new ScrollBarWidget(control, (style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    // Without WS_TABSTOP a click on the bar leaves the focus where it was.
    bar->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::NoFocus);
    // With tracking on, a drag step would raise actionTriggered as well as sliderMoved and so
    // reach the parent twice.
    bar->setTracking(false);
    // How far Qt would step does not matter, as only the kind of action is passed on; the page
    // step still affects the length of the thumb.
    bar->setPageStep(1);
    bar->Show();
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [bar](int action) {
        WORD code = SB_ENDSCROLL;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        case QAbstractSlider::SliderMove:
            // With tracking off this comes once, when the thumb is let go.
            code = bar->isSliderDown() ? SB_THUMBTRACK : SB_THUMBPOSITION;
            break;
        default:
            return;
        }
        // Read before sending: the parent's handler may call Show, which overwrites the slider
        // position.
        int thumb = bar->sliderPosition();
        bar->Send(code, code == SB_THUMBPOSITION || code == SB_THUMBTRACK ? thumb : 0);
        // A drag still under way is not finished, so SB_ENDSCROLL follows the other codes only.
        if (code != SB_THUMBTRACK)
            bar->Send(SB_ENDSCROLL, 0);
        // Qt applies the slider position after this signal: make it the program's position.
        bar->setSliderPosition(bar->position);
    });
    QObject::connect(bar, &QAbstractSlider::sliderMoved,
                     [bar](int thumb) { bar->Send(SB_THUMBTRACK, thumb); });
    TrackControlFocus(control, bar);
    return bar;
}

ScrollBarWidget* Bar(HWND window) {
    return ControlWidget<ScrollBarWidget>(window);
}

LRESULT ScrollBarProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    ScrollBarWidget* bar = Bar(control);
    if (!bar)
        return DefWindowProcA(control, message, wParam, lParam);
    switch (message) {
    case SBM_SETPOS: {
        int old = bar->position;
        // The position is kept in range: with 0 to 100, a request for 150 stores 100. std::clamp
        // needs its upper bound not below the lower one, so a reversed range such as 10 to 5 is
        // treated as 10 to 10.
        bar->position = std::clamp(static_cast<int>(static_cast<std::intptr_t>(wParam)),
                                   bar->minimum, std::max(bar->minimum, bar->maximum));
        bar->Show();
        return old;
    }
    case SBM_GETPOS:
        return bar->position;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        bar->minimum = static_cast<int>(static_cast<std::intptr_t>(wParam));
        bar->maximum = static_cast<int>(lParam);
        // A narrower range pulls the position along: 80 becomes 50 when the range changes to 0 to
        // 50.
        bar->position =
            std::clamp(bar->position, bar->minimum, std::max(bar->minimum, bar->maximum));
        bar->Show();
        return bar->position;
    }
    case SBM_GETRANGE:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = bar->minimum;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = bar->maximum;
        return 0;
    default:
        return DefWindowProcA(control, message, wParam, lParam);
    }
}

} // namespace

void RegisterScrollBarClass() {
    RegisterWidgetClass("SCROLLBAR", ScrollBarProc, CreateScrollBar);
}

// Returns 0 for anything but a scroll bar control, which a caller cannot tell from a previous
// position of 0.
int SetScrollPos(HWND window, int bar, int position, BOOL) {
    if (bar != SB_CTL || !Bar(window))
        return 0;
    // A negative position survives the unsigned WPARAM, because SBM_SETPOS converts it back
    // through a signed type.
    return static_cast<int>(SendMessageA(window, SBM_SETPOS, static_cast<WPARAM>(position), 0));
}

int GetScrollPos(HWND window, int bar) {
    if (bar != SB_CTL || !Bar(window))
        return 0;
    return static_cast<int>(SendMessageA(window, SBM_GETPOS, 0, 0));
}

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL) {
    if (bar != SB_CTL || !Bar(window))
        return FALSE;
    SendMessageA(window, SBM_SETRANGE, static_cast<WPARAM>(minimum), maximum);
    return TRUE;
}

// On FALSE neither output is written; on success a null pointer just skips that value.
BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
    if (bar != SB_CTL || !Bar(window))
        return FALSE;
    SendMessageA(window, SBM_GETRANGE, reinterpret_cast<WPARAM>(minimum),
                 reinterpret_cast<LPARAM>(maximum));
    return TRUE;
}
