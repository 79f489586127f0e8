// Menus over QMenuBar, QMenu and QAction. The menu model (items, ids, flags, texts) is ours; the
// Qt objects are rebuilt from it whenever it changes, so the program's state calls and the Qt
// menus cannot drift apart.
#include "platform/menus.h"

#include "platform/codec_p.h"
#include "platform/menu_resource.h"
#include "platform/menus_p.h"
#include "platform/window_p.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

// Keeps the menus in a map from handle to item list and mirrors into Qt only the trees that hang
// from a menu attached to a window. LoadMenuA and AppendMenuA fill the lists; Attach then makes a
// QMenuBar, which FillQtMenu and AddItem fill by calling each other down through the popups.
// Changes of structure or text go through Refresh, which rebuilds the whole bar, while check and
// gray changes go through RefreshItem, which touches one QAction in place. In the other direction,
// a triggered action posts WM_COMMAND and a popup about to show sends WM_INITMENUPOPUP to the
// window.
struct MenuItem {
    UINT id = 0;
    UINT flags = 0; // MF_ bits, MF_POPUP for a popup
    std::string text;
    HMENU popup = nullptr;
    QPointer<QAction> action; // what shows the item while its menu is some window's bar
};

// One menu, bar or popup. Popups are linked only by the handles in items, so a link may outlive
// the menu it names and has to be looked up with FindMenu each time. A null window means that the
// menu is not attached itself, though it may still show as a popup of a bar that is.
struct MenuData {
    bool isBar = false;
    std::vector<MenuItem> items;
    HWND window = nullptr; // the window it is the menu bar of (bars only)
    // Qt owns and deletes the widget; QPointer turns null when that happens, which Refresh and
    // DestroyMenu test for.
    QPointer<QMenuBar> bar;
};

std::map<HMENU, std::unique_ptr<MenuData>>& Menus() {
    static std::map<HMENU, std::unique_ptr<MenuData>> menus;
    return menus;
}
// Not reset: the desktop layer's next handle number; a live menu may hold any number given so
// far, so the numbers never go back.
std::uintptr_t nextMenuId = 0x10000;

// Null and destroyed handles both give nullptr, since handle numbers start at 0x10000 and erased
// ones are not given out again. The public calls rely on this to reject bad handles.
MenuData* FindMenu(HMENU menu) {
    auto it = Menus().find(menu);
    return it == Menus().end() ? nullptr : it->second.get();
}

HMENU NewMenu(bool isBar) {
    HMENU menu = reinterpret_cast<HMENU>(nextMenuId);
    nextMenuId += 4;
    auto data = std::make_unique<MenuData>();
    data->isBar = isBar;
    Menus()[menu] = std::move(data);
    return menu;
}

// The item named by id (searching popups) or position; its menu in *owner.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags, HMENU* owner = nullptr) {
    MenuData* data = FindMenu(menu);
    if (!data)
        return nullptr;
    // A position counts within this menu alone, separators included, and never descends into
    // popups.
    if (flags & MF_BYPOSITION) {
        if (item >= data->items.size())
            return nullptr;
        if (owner)
            *owner = menu;
        return &data->items[item];
    }
    // Commands of this level are tried before any popup is entered, so with duplicate ids the
    // shallower one wins. Popups and separators are skipped because their id is not a command: a
    // separator added with id 0 must not answer a search for command 0. The pointer returned
    // points into items and is good only until that vector changes.
    for (MenuItem& it : data->items) {
        if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
            if (owner)
                *owner = menu;
            return &it;
        }
    }
    for (MenuItem& it : data->items) {
        if (it.flags & MF_POPUP)
            if (MenuItem* found = FindItem(it.popup, item, flags, owner))
                return found;
    }
    return nullptr;
}

// The bar (and its window) a menu shows in, if any.
MenuData* BarShowing(HMENU menu) {
    for (auto& [handle, data] : Menus()) {
        if (!data->isBar || !data->window)
            continue;
        if (handle == menu)
            return data.get();
        // Walks the tree below this bar with an explicit stack. A handle whose menu has been
        // destroyed yields an empty list and is passed over.
        std::vector<HMENU> pending{handle};
        while (!pending.empty()) {
            MenuData* m = FindMenu(pending.back());
            pending.pop_back();
            for (MenuItem& it : m ? m->items : std::vector<MenuItem>{}) {
                if (it.popup == menu)
                    return data.get();
                if (it.popup)
                    pending.push_back(it.popup);
            }
        }
    }
    return nullptr;
}

void FillQtMenu(HWND window, HMENU menu, QWidget* target);

// A letter typed in an open popup: the one item that can be chosen and carries it is chosen; when
// several carry it, each press selects the next of them (grayed items are passed over, so a
// grayed "&Save File" does not hide "What's &Stored"). Letters no item carries are left to Qt.
class PopupLetters : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true keeps the key from QMenu's own mnemonic handling; false lets Qt treat it as
    // usual.
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* popup = dynamic_cast<QMenu*>(watched);
        if (!popup || e->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        // The keypad flag is dropped so that keypad digits count as plain digits. Ctrl and Meta
        // combinations, and Shift with Alt together, are left to Qt.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->text().size() != 1 || !key->text()[0].isLetterOrNumber() ||
            (mods != Qt::NoModifier && mods != Qt::AltModifier && mods != Qt::ShiftModifier))
            return false;
        const QChar wanted = key->text()[0].toUpper();
        std::vector<QAction*> matches;
        for (QAction* action : popup->actions())
            if (MenuItemChoosable(action) && MenuMnemonic(action->text()) == wanted)
                matches.push_back(action);
        if (matches.empty())
            return false;
        // Steps to the match after the active one and wraps round: with matches A and B, active A
        // gives B, active B gives A, and no active match gives A.
        auto current = std::find(matches.begin(), matches.end(), popup->activeAction());
        QAction* next = current == matches.end() || current + 1 == matches.end() ? matches.front()
                                                                                 : *(current + 1);
        popup->setActiveAction(next);
        if (matches.size() == 1) {
            // Chosen as Return chooses it: a popup item opens its popup, a command closes the
            // menus and is sent.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // The event passes through this filter again, but it carries no text, so the length
            // test above lets it through to QMenu.
            QApplication::sendEvent(popup, &enter);
        }
        return true;
    }
};

// An action is checkable only while it is checked, so unchecked items show no empty check box. The
// order matters: Qt ignores setChecked(true) on an action that is not checkable yet. Either of
// MF_GRAYED and MF_DISABLED disables the action.
void ShowState(const MenuItem& item, QAction* action) {
    const bool checked = (item.flags & MF_CHECKED) != 0;
    action->setCheckable(checked);
    action->setChecked(checked);
    action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
}

QAction* MakeAction(HWND window, const MenuItem& item, QWidget* parent) {
    auto* action = new QAction(DecodeAnsi(item.text.c_str()), parent);
    ShowState(item, action);
    // ChooseMenuCommand finds the action by this name; id 101 gives "id101".
    action->setObjectName(QString("id%1").arg(item.id));
    const UINT id = item.id;
    QObject::connect(action, &QAction::triggered, [window, id, action] {
        // Qt has already toggled a checkable action by the time it emits triggered. Since
        // checkable here means checked in the model, this puts the mark back until CheckMenuItem
        // changes it.
        action->setChecked(action->isCheckable()); // the program decides the check marks
        // Posted rather than sent, so the window procedure runs from the message loop and not
        // inside Qt's menu handling. WM_COMMAND carries only the low 16 bits of the id: 0x12345
        // arrives as 0x2345.
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    });
    return action;
}

// Builds the Qt side of one item under target, which becomes the parent and so the owner of what
// is made. item.action is written back into the model for RefreshItem; a separator gets none.
void AddItem(HWND window, MenuItem& item, QWidget* target) {
    auto* bar = dynamic_cast<QMenuBar*>(target);
    auto* menu = dynamic_cast<QMenu*>(target);
    if (item.flags & MF_SEPARATOR) {
        if (menu)
            menu->addSeparator();
        else if (bar)
            bar->addSeparator();
        return;
    }
    if (item.flags & MF_POPUP) {
        auto* popup = new QMenu(DecodeAnsi(item.text.c_str()), target);
        popup->installEventFilter(new PopupLetters(popup));
        popup->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        item.action = popup->menuAction();
        FillQtMenu(window, item.popup, popup);
        HMENU handle = item.popup;
        QObject::connect(popup, &QMenu::aboutToShow, [window, handle] {
            // Sent, not posted: the handler has to finish before the popup appears, so that the
            // check and gray states it sets are already shown.
            SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(handle), 0);
        });
        if (menu)
            menu->addMenu(popup);
        else if (bar)
            bar->addMenu(popup);
        return;
    }
    item.action = MakeAction(window, item, target);
    target->addAction(item.action);
}

// An unknown handle adds nothing, so an item whose popup is gone shows as an empty popup.
void FillQtMenu(HWND window, HMENU menu, QWidget* target) {
    if (MenuData* data = FindMenu(menu))
        for (MenuItem& item : data->items)
            AddItem(window, item, target);
}

// Shows a changed state of one item: in place when it has its Qt action.
void RefreshItem(MenuItem& item) {
    // Null while the item's menu is not shown, or once its Qt objects are deleted; the flags in
    // the model then take effect at the next build. Working in place lets a WM_INITMENUPOPUP
    // handler change states without the opening popup being discarded by a rebuild.
    if (!item.action)
        return;
    if (item.popup)
        item.action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    else
        ShowState(item, item.action);
}

// Rebuilds the Qt menu bar of the bar that shows menu, after a change.
void Refresh(HMENU menu) {
    MenuData* bar = BarShowing(menu);
    if (!bar || !bar->bar)
        return;
    bar->bar->clear();
    // Only direct children are listed, because nested popups are deleted along with their parents.
    // Deletion is deferred since the call may come from a handler that one of these popups' own
    // signals is running.
    for (auto* child : bar->bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        child->deleteLater();
    HMENU handle = nullptr;
    // BarShowing gives the bar's data, but FillQtMenu takes a handle, so the handle is looked up
    // again. It may differ from menu, which can be a popup deep inside the bar.
    for (auto& [h, data] : Menus())
        if (data.get() == bar)
            handle = h;
    FillQtMenu(bar->window, handle, bar->bar);
}

// Replaces whatever bar the window has. The old menu is released before win->menu is overwritten,
// because that field is the only way from the window to it; it stays alive and can be attached
// again.
void Attach(HWND window, HMENU menu) {
    WindowData* win = FindWindowData(window);
    if (!win)
        return;
    if (MenuData* old = FindMenu(win->menu); old && old->window == window) {
        old->window = nullptr;
        old->bar = nullptr;
    }
    win->menu = menu;
    MenuData* data = FindMenu(menu);
    // A null handle and an unknown one both end here, leaving the window without a bar.
    if (!data) {
        SetWindowMenuBar(window, nullptr);
        return;
    }
    // A menu made by CreatePopupMenu may be attached too; without the flag BarShowing would skip
    // it and later changes would not show.
    data->isBar = true;
    data->window = window;
    auto* bar = new QMenuBar;
    // Keeps the bar inside the window on platforms that would otherwise move it to a global menu
    // bar.
    bar->setNativeMenuBar(false);
    data->bar = bar;
    FillQtMenu(window, menu, bar);
    SetWindowMenuBar(window, bar);
}

// The class-menu hook of the window core.
void AttachClassMenu(HWND window, HMENU menu, LPCSTR classMenuName) {
    // A menu given at creation wins over the class's; the resource is loaded only when there is
    // none.
    if (!menu && classMenuName) {
        WindowData* data = FindWindowData(window);
        menu = LoadMenuA(data ? data->instance : nullptr, classMenuName);
    }
    if (menu)
        Attach(window, menu);
}

} // namespace

void InstallClassMenuHook() {
    SetClassMenuHook(AttachClassMenu);
}

HMENU LoadMenuA(HINSTANCE, LPCSTR name) {
    // The integer form has to be tested first, as such a name is a number and not a pointer that
    // can be read. "#10" gives 10, and other strings give -1.
    int number = IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<std::uintptr_t>(name))
                 : (name && name[0] == '#') ? std::atoi(name + 1)
                                            : -1;
    const MenuTemplate* t = FindMenuTemplate(number);
    if (!t)
        return nullptr;
    HMENU root = CreateMenu();
    // The menu open at each level while the flat table is read.
    std::vector<HMENU> open{root};
    for (const MenuItemTemplate& row : t->items) {
        if (row.level < 0 || static_cast<size_t>(row.level) >= open.size())
            continue; // a row deeper than any open popup: the table is malformed
        // Closes the popups deeper than this row, so the last open menu is its parent. With open =
        // {root, file}, a level 1 row keeps both and goes into file, while a level 0 row cuts the
        // list to {root} and goes into root.
        open.resize(static_cast<size_t>(row.level) + 1);
        HMENU parent = open.back();
        if (row.flags & MF_POPUP) {
            HMENU popup = CreatePopupMenu();
            // The popup is linked while still empty; the rows after it fill it through its handle.
            AppendMenuA(parent, row.flags, reinterpret_cast<UINT_PTR>(popup), row.text);
            open.push_back(popup);
        } else {
            AppendMenuA(parent, row.flags, row.id, row.text);
        }
    }
    return root;
}

HMENU CreateMenu() {
    return NewMenu(true);
}
HMENU CreatePopupMenu() {
    return NewMenu(false);
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
    MenuData* data = FindMenu(menu);
    if (!data)
        return FALSE;
    MenuItem item;
    // MF_BYPOSITION tells how to address an item and is not part of its state.
    item.flags = flags & ~MF_BYPOSITION;
    // A std::string cannot be built from a null pointer, so missing text becomes empty.
    item.text = text && !(flags & MF_SEPARATOR) ? text : "";
    if (flags & MF_POPUP)
        item.popup = reinterpret_cast<HMENU>(idOrPopup);
    else
        item.id = static_cast<UINT>(idOrPopup);
    // May move the whole vector, so a MenuItem pointer obtained earlier must not be used after
    // this.
    data->items.push_back(item);
    Refresh(menu);
    return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
    MenuData* data = FindMenu(menu);
    if (!data)
        return FALSE;
    // The window is detached only if it still names this menu, so that a bar it has been given
    // since is left alone.
    if (data->window)
        if (WindowData* win = FindWindowData(data->window); win && win->menu == menu) {
            win->menu = nullptr;
            SetWindowMenuBar(data->window, nullptr);
        }
    if (data->bar)
        data->bar->deleteLater();
    // The handles are copied out first because erase frees data and its items. Erasing before the
    // recursion also means that a popup linked twice is destroyed once, the second call just
    // returning FALSE.
    std::vector<HMENU> popups;
    for (MenuItem& item : data->items)
        if (item.popup)
            popups.push_back(item.popup);
    Menus().erase(menu);
    for (HMENU popup : popups)
        DestroyMenu(popup);
    return TRUE;
}

BOOL SetMenu(HWND window, HMENU menu) {
    WindowData* win = FindWindowData(window);
    // Child windows are refused here and in GetMenu: they have no menu bar.
    if (!win || (win->style & WS_CHILD))
        return FALSE;
    Attach(window, menu);
    return TRUE;
}

HMENU GetMenu(HWND window) {
    WindowData* win = FindWindowData(window);
    // The handle is checked against the live menus, so a window still naming a destroyed menu
    // reports none.
    return win && !(win->style & WS_CHILD) && FindMenu(win->menu) ? win->menu : nullptr;
}

HMENU GetSubMenu(HMENU menu, int position) {
    MenuData* data = FindMenu(menu);
    if (!data || position < 0 || static_cast<size_t>(position) >= data->items.size())
        return nullptr;
    return data->items[static_cast<size_t>(position)].popup;
}

// Counts the direct items, separators included, but not what their popups hold; -1 for an unknown
// menu.
int GetMenuItemCount(HMENU menu) {
    MenuData* data = FindMenu(menu);
    return data ? static_cast<int>(data->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    MenuData* data = FindMenu(menu);
    if (!data || position < 0 || static_cast<size_t>(position) >= data->items.size())
        return static_cast<UINT>(-1);
    const MenuItem& item = data->items[static_cast<size_t>(position)];
    return item.popup ? static_cast<UINT>(-1) : item.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItem* found = FindItem(menu, item, flags);
    if (!found)
        return static_cast<UINT>(-1);
    UINT state = found->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
    // A plain popup with 3 items gives 0x0010 | 3 << 8 = 0x0310. This applies to lookups by
    // position only, since a search by command does not match popups.
    if (found->popup)
        state |= static_cast<UINT>(GetMenuItemCount(found->popup)) << 8;
    return state;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* found = FindItem(menu, item, flags);
    if (!found)
        return -1;
    // Both bits are replaced together: graying an item that was MF_DISABLED returns 2 and leaves
    // 1. As MF_ENABLED is 0, passing neither bit enables the item.
    UINT previous = found->flags & (MF_GRAYED | MF_DISABLED);
    found->flags =
        (found->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    RefreshItem(*found);
    return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* found = FindItem(menu, item, flags);
    if (!found)
        return static_cast<DWORD>(-1);
    DWORD previous = found->flags & MF_CHECKED;
    // Only the check bit changes; MF_UNCHECKED is 0, so leaving out MF_CHECKED clears the mark.
    found->flags = (found->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    RefreshItem(*found);
    return previous;
}

BOOL ModifyMenuA(HMENU menu, UINT item, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
    MenuItem* found = FindItem(menu, item, flags);
    if (!found)
        return FALSE;
    // The old flags are dropped whole, so a check mark or graying is lost unless passed again.
    found->flags = flags & ~MF_BYPOSITION;
    found->text = text && !(flags & MF_SEPARATOR) ? text : "";
    if (flags & MF_POPUP) {
        found->popup = reinterpret_cast<HMENU>(idOrPopup);
        found->id = 0;
    } else {
        found->popup = nullptr;
        found->id = static_cast<UINT>(idOrPopup);
    }
    // The item may sit in a popup below menu, but the same bar shows both, so rebuilding from menu
    // covers it.
    Refresh(menu);
    return TRUE;
}

BOOL DrawMenuBar(HWND window) {
    HMENU menu = GetMenu(window);
    if (!menu)
        return FALSE;
    Refresh(menu);
    return TRUE;
}

QChar MenuMnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return text[i + 1].toUpper();
        // Skips the second half of "&&". Without this, "R&&D" would give D, its second ampersand
        // being read as a mark.
        ++i;
    }
    return QChar();
}

bool MenuItemChoosable(const QAction* action) {
    return !action->isSeparator() && action->isVisible() && action->isEnabled();
}

// --- For the test driver (menus_p.h) -------------------------------------------------------------

bool ChooseMenuCommand(HWND window, UINT id) {
    HMENU menu = GetMenu(window);
    MenuItem* item = FindItem(menu, id, MF_BYCOMMAND);
    MenuData* bar = FindMenu(menu);
    // The model is asked first, then the Qt action. No popup opens, so WM_INITMENUPOPUP is not
    // sent and the states are those last set.
    if (!item || (item->flags & (MF_GRAYED | MF_DISABLED)) || !bar || !bar->bar)
        return false;
    // The search is recursive and so reaches actions in nested popups, which are descendants of
    // the bar.
    for (QAction* action : bar->bar->findChildren<QAction*>(QString("id%1").arg(id))) {
        if (action->isEnabled()) {
            // Only queues WM_COMMAND; true does not mean that the window has handled it yet.
            action->trigger();
            return true;
        }
    }
    return false;
}

namespace {

// Writes from the model, not from the Qt objects, and keeps the ampersands: a checked, grayed
// "&Grid" at depth 1 gives "  [x] &Grid (grayed)". An unknown menu writes nothing.
void DescribeMenu(HMENU menu, int depth, std::string& out) {
    MenuData* data = FindMenu(menu);
    if (!data)
        return;
    for (const MenuItem& item : data->items) {
        out.append(static_cast<size_t>(depth) * 2, ' ');
        if (item.flags & MF_SEPARATOR) {
            out += "-\n";
            continue;
        }
        if (item.flags & MF_CHECKED)
            out += "[x] ";
        out += item.text;
        if (item.flags & (MF_GRAYED | MF_DISABLED))
            out += " (grayed)";
        out += "\n";
        if (item.popup)
            DescribeMenu(item.popup, depth + 1, out);
    }
}

} // namespace

std::string DescribeMenuBar(HWND window) {
    std::string out;
    DescribeMenu(GetMenu(window), 0, out);
    return out;
}
