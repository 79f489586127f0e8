// The "STATIC" class: text as QLabel (word-wrapped unless SS_LEFTNOWORDWRAP or SS_SIMPLE; a
// "&" mnemonic works through the next control, SS_NOPREFIX shows "&" as it is), rectangles and
// frames as QFrame, pictures (SS_BITMAP, SS_ICON) as an empty label.
#include "platform/controls_p.h"

#include "platform/codec_p.h"
#include "platform/gdi_p.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// Shows fixed text, a coloured area, a frame or a picture in one label, with the style's type
// number deciding which. CreateStatic sets up the look once, and StaticProc fills in the content
// later, text through SetStaticText and pictures through STM_SETIMAGE. Text and picture share the
// one label and replace each other in Qt, so SetStaticText leaves non-text types alone. Facts that
// QLabel has no field for, such as the unstripped text and the bitmap handle, are kept as dynamic
// properties on the label.
class StaticWidget : public QLabel {
public:
    StaticWidget(HWND control, QWidget* parent) : QLabel(parent), control_(control) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if ((ControlStyle(control_) & SS_NOTIFY) && e->button() == Qt::LeftButton)
            NotifyParent(control_, STN_CLICKED);
        QLabel::mouseReleaseEvent(e);
    }

private:
    HWND control_;
};

QWidget* CreateStatic(HWND control, QWidget* parent) {
    DWORD style = ControlStyle(control);
    auto* label = new StaticWidget(control, parent);
    label->setFocusPolicy(Qt::NoFocus);
    // Otherwise QLabel guesses the format, and text that looks like HTML would be rendered as
    // markup.
    label->setTextFormat(Qt::PlainText);
    // The type is a number in the low five bits, not a set of flags, so it has to be masked and
    // compared whole: 0x102 is SS_RIGHT (2) with SS_NOTIFY, although SS_WHITERECT (6) contains bit
    // 2 as well.
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        break;
    case SS_RIGHT:
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label->setWordWrap(true);
        break;
    case SS_LEFT:
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        break;
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT: {
        // A label does not paint its background by default; without this the Window colour set
        // below would not show.
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        DWORD type = style & SS_TYPEMASK;
        palette.setColor(QPalette::Window, type == SS_BLACKRECT  ? QColor(Qt::black)
                                           : type == SS_GRAYRECT ? QColor(Qt::gray)
                                                                 : QColor(Qt::white));
        label->setPalette(palette);
        break;
    }
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    case SS_ETCHEDFRAME:
        label->setFrameStyle(QFrame::Box | QFrame::Sunken);
        break;
    // Types not listed above, among them SS_SIMPLE and SS_LEFTNOWORDWRAP, end here and stay
    // without word wrap.
    default:
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        break;
    }
    // Comes after the switch because setFrameStyle replaces the whole frame style: these bits
    // override a frame chosen by type, and SS_SUNKEN wins over WS_BORDER.
    if (style & SS_SUNKEN)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else if (style & WS_BORDER)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setProperty("keldorNoPrefix", (style & SS_NOPREFIX) != 0);
    return label;
}

bool ShowsText(DWORD style) {
    DWORD type = style & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
           type == SS_LEFTNOWORDWRAP;
}

// For rectangles, frames and pictures the label is left untouched, since setText would throw away
// a pixmap already shown. The caller has stored the window text by then, so it can still be read
// back.
void SetStaticText(HWND control, QLabel* label, const std::string& text) {
    if (!label || !ShowsText(ControlStyle(control)))
        return;
    QString raw = DecodeAnsi(text.c_str());
    // The text with its "&" is kept, as the shown text may have lost it and could not give it
    // back.
    label->setProperty("keldorRawText", raw);
    if (ControlStyle(control) & SS_NOPREFIX)
        label->setText(raw);
    else if (label->buddy())
        label->setText(raw);
    else
        label->setText(StripMnemonic(raw));
}

LRESULT StaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowData* data = FindWindowData(control);
    auto* label = data ? qobject_cast<QLabel*>(data->widget.data()) : nullptr;
    switch (message) {
    case WM_CREATE:
        SetStaticText(control, label, data->text);
        return 0;
    case WM_SETTEXT:
        StoreWindowText(control, TextIn(lParam));
        SetStaticText(control, label, TextIn(lParam));
        return TRUE;
    case WM_SETFONT:
        SetControlFont(control, label, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetControlFont(control));
    case STM_SETIMAGE: {
        // A picture: the bitmap as it is now, shown at the control's top-left corner.
        if (wParam != IMAGE_BITMAP || !label)
            return 0;
        // The property is unset before the first picture, which makes the previous handle 0.
        LRESULT previous = label->property("keldorImage").value<qintptr>();
        auto* bitmap =
            FindGdi<GdiBitmap>(reinterpret_cast<HGDIOBJ>(lParam), GdiObject::Kind::Bitmap);
        // The label gets a snapshot, so drawing into the bitmap later does not show until the
        // message is sent again. A handle that is not a known bitmap clears the picture.
        label->setPixmap(bitmap ? QPixmap::fromImage(bitmap->image) : QPixmap());
        // Only the handle is remembered, for STM_GETIMAGE and the next STM_SETIMAGE; the bitmap is
        // not deleted here when another one replaces it.
        label->setProperty("keldorImage", static_cast<qintptr>(lParam));
        return previous;
    }
    case STM_GETIMAGE:
        return label ? label->property("keldorImage").value<qintptr>() : 0;
    default:
        return DefWindowProcA(control, message, wParam, lParam);
    }
}

} // namespace

void RegisterStaticClass() {
    RegisterWidgetClass("STATIC", StaticProc, CreateStatic);
}
